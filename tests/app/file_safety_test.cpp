// The program's files under faults: every writer on a full disk either fails, says so and leaves
// the old file exactly as it was, or succeeds and leaves exactly the new file (never an empty
// or cut-off file, never a temporary file left behind); a file that exists but cannot be read
// is reported as such, never taken for a missing one and never replaced; a file far larger
// than any the program writes is refused unread.
#include "app/form1.h"
#include "app/startup_modes.h"
#include "base/ini_file.h"
#include "base/text_file_io.h"
#include "organiser/core/event_records.h"
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "platform/registry_file.h"
#include "support/fake_platform.h"
#include "support/full_disk.h"
#include "support/program_folder.h"
#include "support/qt_app.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Outcome {
    bool ok = false;
    QString error;
};

// One writer: the file it replaces (relative to the folder it is given), a file there before
// it (valid for its reader), and the write itself, large enough (about 20 KB where the format
// allows) to outgrow the room left.
struct Writer {
    const char *name;
    const char *file;
    QByteArray old;
    std::function<Outcome(const QString &dir)> write;
};

QString payload(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral("line %1 of the new text, long enough to fill the disk").arg(i);
    return out.join(QLatin1Char(' '));
}

const std::vector<Writer> &writers()
{
    static const std::vector<Writer> all = {
        {"text file", "Data/DIARY.TXT", "1 January: the old entry\r\n",
         [](const QString &dir) {
             Outcome o;
             const QStringList lines = payload(200).split(QLatin1Char(' '));
             o.ok = base::ReplaceFile(dir + "/Data/DIARY.TXT", base::EncodeTextLines(lines), &o.error);
             return o;
         }},
        // Many files with one sync (a first start's day files): the watched one sits between two
        // others, in their own folder so that they are not taken for strays.
        {"batch of files", "Data/BATCH.TXT", "the old text\r\n",
         [](const QString &dir) {
             Outcome o;
             const QByteArray text = base::EncodeTextLines(payload(200).split(QLatin1Char(' ')));
             QDir().mkpath(dir + "/Data/Days");
             o.ok = base::ReplaceFilesTogether(
                 {{dir + "/Data/Days/A.TXT", text}, {dir + "/Data/BATCH.TXT", text}, {dir + "/Data/Days/B.TXT", text}},
                 &o.error);
             return o;
         }},
        // Files written each on its own with one sync pass (the first run's shortcuts): the watched
        // one between two others, again in their own folder.
        {"files each on its own", "Data/EACH.TXT", "the old text\r\n",
         [](const QString &dir) {
             Outcome o;
             const QByteArray text = base::EncodeTextLines(payload(200).split(QLatin1Char(' ')));
             QDir().mkpath(dir + "/Data/Each");
             const std::vector<QString> errors = base::ReplaceEachFile(
                 {{dir + "/Data/Each/A.TXT", text}, {dir + "/Data/EACH.TXT", text}, {dir + "/Data/Each/B.TXT", text}});
             o.ok = errors.at(1).isEmpty();
             o.error = errors.at(1);
             return o;
         }},
        {"settings", "VL600.INI", "[Settings]\r\nOld=1\r\n",
         [](const QString &dir) {
             Outcome o;
             base::IniFile ini;
             const QString path = dir + "/VL600.INI";
             if (!ini.load(path, &o.error))
                 return o;
             ini.writeString("Settings", "New", payload(200));
             o.ok = ini.save(path, &o.error);
             return o;
         }},
        {"event scheme", "Data/Scheme601.TXT", "7.00\r\n0\r\n\r\n",
         [](const QString &dir) {
             Outcome o;
             organiser::TEventTable table{};
             for (int i = 1; i <= organiser::MaxStoredEvents; ++i)
                 table[std::size_t(i)] = {QStringLiteral("Event number %1").arg(i),
                                          "1",
                                          "7",
                                          "0",
                                          "0",
                                          "0",
                                          "True",
                                          "False",
                                          "3",
                                          "False",
                                          "2026"};
             o.ok = organiser::WriteSchemeFile(dir + "/Data/Scheme601.TXT", "7.00", table, organiser::MaxStoredEvents,
                                               &o.error);
             return o;
         }},
        {"registry", "registry.ini", "[HKCU\\Software\\Velmiro]\nOld=1\n\n",
         [](const QString &dir) {
             Outcome o;
             platform::FileRegistry registry(dir + "/registry.ini");
             o.ok = registry.writeString(platform::RegRoot::CurrentUser, "Software\\Velmiro", "New", payload(200)) ==
                    platform::RegDone;
             if (!o.ok)
                 o.error = "RegKeyFailed";
             return o;
         }},
        {"autostart entry", "autostart/velmiro.desktop", "[Desktop Entry]\nName=old\n",
         [](const QString &dir) {
             Outcome o;
             o.ok = platform::makeXdgAutostart(dir + "/autostart", {"/usr/bin/velmiro", {}, "velmiro"})
                        ->installPermanent(&o.error);
             return o;
         }},
    };
    return all;
}

bool putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file a writer leaves on a disk with room: the only other acceptable result.
QByteArray writtenWithRoom(const Writer &w)
{
    QTemporaryDir dir;
    putFile(dir.path() + "/" + w.file, w.old);
    w.write(dir.path());
    return testsupport::FileBytes(dir.path() + "/" + w.file, QByteArray("<unreadable>"));
}

// Names in the writer's folder other than its file and the filler.
QStringList strayFiles(const QString &dir, const Writer &w)
{
    const QFileInfo target(dir + "/" + w.file);
    QStringList stray = QDir(target.absolutePath()).entryList(QDir::Files | QDir::Hidden);
    stray.removeAll(target.fileName());
    stray.removeAll("filler");
    return stray;
}

// Checks one write that met a full disk; answers what is wrong, or an empty string.
// reason: the system's own words for the failure, which a failed write must give (the registry
// answers a status code only).
std::string checkWrite(const Writer &w, const QString &dir, const Outcome &o, const QByteArray &newBytes, bool mustFail,
                       const char *reason)
{
    std::ostringstream wrong;
    const QByteArray now = testsupport::FileBytes(dir + "/" + w.file, QByteArray("<unreadable>"));
    if (o.ok && mustFail)
        wrong << w.name << ": the write was reported done on a full disk. ";
    if (o.ok && now != newBytes)
        wrong << w.name << ": reported done but the file holds " << now.size() << " of " << newBytes.size()
              << " bytes. ";
    if (!o.ok && now != w.old)
        wrong << w.name << ": reported failed but the old file was changed to " << now.size() << " bytes. ";
    if (!o.ok && o.error.isEmpty())
        wrong << w.name << ": the failure gives no reason. ";
    if (!o.ok && QLatin1String(w.name) != QLatin1String("registry") && !o.error.contains(QLatin1String(reason)))
        wrong << w.name << ": the failure does not say \"" << reason << "\": " << o.error.toStdString() << ". ";
    if (const QStringList stray = strayFiles(dir, w); !stray.isEmpty())
        wrong << w.name << ": left " << stray.join(", ").toStdString() << ". ";
    return wrong.str();
}

}  // namespace

// A real full file system: a small tmpfs, filled up to the room given before each write.
TEST(FullDisk, EveryWriterOnAFullTmpfsKeepsTheOldFileOrWritesTheNewOneWhole)
{
    for (const long long room : {0LL, 4096LL, 12288LL}) {
        for (const Writer &w : writers()) {
            const QByteArray newBytes = writtenWithRoom(w);
            ASSERT_GT(newBytes.size(), w.old.size()) << w.name;
            QTemporaryDir dir;
            const QString base = dir.path();
            const auto outcome = testsupport::RunOnSmallTmpfs(base, 256 * 1024, [&]() -> std::string {
                const QString folder = QFileInfo(base + "/" + w.file).absolutePath();
                if (!putFile(base + "/" + w.file, w.old) || !testsupport::FillLeaving(folder, room))
                    return "could not prepare the full disk";
                return checkWrite(w, base, w.write(base), newBytes, room == 0, "No space left on device");
            });
            if (!outcome.ran)
                GTEST_SKIP() << "no tmpfs can be mounted here: " << outcome.failure;
            EXPECT_EQ(outcome.failure, "") << "room " << room;
        }
    }
}

// The same on any file system: a file-size limit fails each write where a disk with that much
// room would.
TEST(FullDisk, EveryWriterPastTheFileSizeLimitKeepsTheOldFileOrWritesTheNewOneWhole)
{
    for (const long long room : {0LL, 4096LL}) {
        for (const Writer &w : writers()) {
            const QByteArray newBytes = writtenWithRoom(w);
            QTemporaryDir dir;
            ASSERT_TRUE(putFile(dir.path() + "/" + w.file, w.old));
            Outcome o;
            {
                testsupport::ScopedFileSizeLimit limit(room);
                o = w.write(dir.path());
            }
            EXPECT_EQ(checkWrite(w, dir.path(), o, newBytes, room == 0, "File too large"), "") << "room " << room;
        }
    }
}

// A first start on a disk too small for the program's files stops naming what it could not copy
// and why: the whole seed, and already the part copied before the window (the fonts alone
// outgrow the disk).
TEST(FullDisk, AFirstStartThatRunsOutOfSpaceSaysWhy)
{
    for (const bool beforeWindow : {false, true}) {
        QTemporaryDir dir;
        const QString base = dir.path();
        const auto outcome = testsupport::RunOnSmallTmpfs(base, 256 * 1024, [&]() -> std::string {
            QString error;
            std::unique_ptr<platform::SeedRest> rest;
            const QString factory = QStringLiteral(VELMIRO_FACTORY_DIR), app = base + "/Velmiro";
            const testsupport::ProgramFolderScope programFolder(app);
            if ((beforeWindow ? platform::seedProgramFolderForWindow(factory, app, &error, &rest)
                              : platform::seedProgramFolder(factory, app, &error)) != platform::SeedOutcome::Failed)
                return "the seed was not refused";
            if (rest)
                return "a copy after the window was begun";
            if (!error.startsWith("Could not copy ") || !error.contains("(No space left on device)"))
                return "the refusal does not say why: " + error.left(300).toStdString();
            return {};
        });
        if (!outcome.ran)
            GTEST_SKIP() << "no tmpfs can be mounted here: " << outcome.failure;
        EXPECT_EQ(outcome.failure, "") << (beforeWindow ? "before the window" : "whole");
    }
}

// A first start whose disk fills after its window: the window's files fit, the rest does not. The
// first run's message waits for the end of the copy and is not given; the user is told that
// the copy did not finish, why, and that the next start finishes it once there is room, which
// the next start, with room, does.
TEST(FullDisk, AFirstStartWhoseDiskFillsAfterItsWindowSaysSoAndTheNextStartFinishes)
{
    testsupport::ensureQtApp();
    const QString factory = QStringLiteral(VELMIRO_FACTORY_DIR);
    for (const long long room : {3LL << 20, 8LL << 20}) {
        auto fake = std::make_unique<testsupport::FakePlatform>(false);
        testsupport::FakePlatform &p = *fake;
        const QString app = QDir::cleanPath(p.appDir());
        const auto outcome = testsupport::RunOnSmallTmpfs(app, room, [&]() -> std::string {
            std::unique_ptr<platform::SeedRest> rest;
            QString error;
            if (platform::startSeedForWindow(factory, app, &error, &rest, app::FactoryCopyPlaces,
                                             app::OnThisDayPieces()) != platform::SeedOutcome::Seeded ||
                !rest->waitForWindowFiles(&error))
                return "the window's files did not fit: " + error.toStdString();
            auto form = std::make_unique<TForm1>(fake->take());
            form->FollowSeedRest(*rest);
            try {
                form->FormCreate(form.get());
                form->RunWorkAfterFirstPaint();
            } catch (const testsupport::ProcessExit &) {
                return "the start stopped";
            }
            if (!p.dialogs->shown.isEmpty())
                return "a message before the copy ended: " + p.dialogs->shown.first().text.toStdString();
            rest->begin();
            if (rest->wait())
                return "the copy did not fail";
            testsupport::waitFor([&] { return !p.dialogs->shown.isEmpty(); }, 30000);
            if (p.dialogs->shown.size() != 1)
                return "not one message but " + std::to_string(p.dialogs->shown.size());
            const testsupport::ShownMessage &told = p.dialogs->shown.first();
            const QString text = told.text;
            if (told.kind != platform::MsgKind::Warning || text.contains("successfully") ||
                !text.contains("not completely installed") || !text.contains("did not finish") ||
                !text.contains("(No space left on device)") || !text.contains("Free some room on the disk") ||
                !text.contains("the next start of Velmiro finishes the copy"))
                return "told: " + text.toStdString();
            form.reset();
            rest.reset();
            // The next start, with room.
            if (::mount(nullptr, QFile::encodeName(app).constData(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV,
                        "size=67108864") != 0)
                return std::string("could not make room: ") + std::strerror(errno);
            if (platform::seedProgramFolder(factory, app, &error, app::FactoryCopyPlaces, app::OnThisDayPieces()) !=
                platform::SeedOutcome::Seeded)
                return "the next start did not finish the copy: " + error.toStdString();
            if (QFileInfo::exists(app + "/.velmiro-seed-rest") ||
                testsupport::FileBytes(app + "/Backgrounds/Type-06.bmp") !=
                    testsupport::FileBytes(factory + "/Backgrounds/Type-06.bmp"))
                return "the next start left the copy unfinished";
            return {};
        });
        if (!outcome.ran)
            GTEST_SKIP() << "no tmpfs can be mounted here: " << outcome.failure;
        EXPECT_EQ(outcome.failure, "") << "room " << room;
    }
}

// Something at the path that is not a readable file: a file without read permission (also for
// root, see ScopedNoFileOverride), a folder, a link to nothing, a named pipe (which would hold
// a reader that opened it until someone writes to it), a loop of links.
enum class Obstacle { NoReadPermission, Folder, DanglingLink, Fifo, LinkLoop };
const Obstacle kObstacles[] = {Obstacle::NoReadPermission, Obstacle::Folder, Obstacle::DanglingLink, Obstacle::Fifo,
                               Obstacle::LinkLoop};

bool placeObstacle(Obstacle o, const QString &path, const QByteArray &fileBytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (o) {
    case Obstacle::NoReadPermission: return putFile(path, fileBytes) && testsupport::MakeUnreadable(path);
    case Obstacle::Folder: return QDir().mkpath(path);
    case Obstacle::DanglingLink: return QFile::link(path + ".gone", path);
    case Obstacle::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    case Obstacle::LinkLoop:
        return ::symlink(QFile::encodeName(path).constData(), QFile::encodeName(path).constData()) == 0;
    }
    return false;
}

const char *name(Obstacle o)
{
    switch (o) {
    case Obstacle::NoReadPermission: return "no read permission";
    case Obstacle::Folder: return "a folder";
    case Obstacle::DanglingLink: return "a dangling link";
    case Obstacle::Fifo: return "a named pipe";
    case Obstacle::LinkLoop: return "a loop of links";
    }
    return "";
}

TEST(UnreadableFile, ReadingTellsMissingFromUnreadableFromTooLarge)
{
    testsupport::ScopedNoFileOverride asAnyUser;
    QTemporaryDir dir;
    QByteArray bytes;
    QString error;
    const QString missing = dir.path() + "/none/DIARY.TXT";
    EXPECT_EQ(base::ReadWholeFile(missing, 100, bytes, &error), base::FileRead::Missing);
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();

    for (Obstacle o : kObstacles) {
        const QString path = dir.path() + "/" + name(o) + "/DIARY.TXT";
        ASSERT_TRUE(placeObstacle(o, path, "entry\r\n")) << name(o);
        bytes = "stale";
        error.clear();
        EXPECT_EQ(base::ReadWholeFile(path, 100, bytes, &error), base::FileRead::Unreadable) << name(o);
        EXPECT_TRUE(bytes.isEmpty()) << name(o);
        EXPECT_TRUE(error.contains(path)) << name(o) << ": " << error.toStdString();
    }

    // The limit is the largest size read; one byte more is refused unread.
    const QString limitFile = dir.path() + "/VL600.INI";
    ASSERT_TRUE(putFile(limitFile, QByteArray(100, 'a')));
    EXPECT_EQ(base::ReadWholeFile(limitFile, 100, bytes, &error), base::FileRead::Read);
    EXPECT_EQ(bytes, QByteArray(100, 'a'));
    ASSERT_TRUE(putFile(limitFile, QByteArray(101, 'a')));
    EXPECT_EQ(base::ReadWholeFile(limitFile, 100, bytes, &error), base::FileRead::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(error.contains(limitFile)) << error.toStdString();
}

// A writer that could not read the file it is about to replace does not know what it would
// destroy: every writer leaves such a file alone and says so.
TEST(UnreadableFile, NoWriterReplacesAFileThatExistsButCannotBeRead)
{
    for (Obstacle o : kObstacles) {
        for (const Writer &w : writers()) {
            QTemporaryDir dir;
            const QString path = dir.path() + "/" + w.file;
            ASSERT_TRUE(placeObstacle(o, path, w.old)) << name(o);
            Outcome out;
            {
                testsupport::ScopedNoFileOverride asAnyUser;
                out = w.write(dir.path());
            }
            EXPECT_FALSE(out.ok) << w.name << ", " << name(o);
            EXPECT_FALSE(out.error.isEmpty()) << w.name << ", " << name(o);
            const QFileInfo after(path);
            if (o == Obstacle::NoReadPermission) {
                QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                EXPECT_EQ(testsupport::FileBytes(path, QByteArray("<unreadable>")), w.old) << w.name;
            } else {
                struct stat st {};
                ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << w.name << ", " << name(o);
                EXPECT_EQ(S_ISDIR(st.st_mode), o == Obstacle::Folder) << w.name;
                EXPECT_EQ(S_ISLNK(st.st_mode), o == Obstacle::DanglingLink || o == Obstacle::LinkLoop) << w.name;
                EXPECT_EQ(S_ISFIFO(st.st_mode), o == Obstacle::Fifo) << w.name;
            }
        }
    }
}
