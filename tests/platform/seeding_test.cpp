// A first start's seed of the program folder: cut short at every step and started again it
// ends identical to the factory tree; after the window ran, what the program wrote stays; a
// reader of a file not copied yet waits for it.
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "support/held_seed.h"
#include "support/program_folder.h"
#include "support/qt_print.h"
#include "support/unreadable_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::SeedOutcome;

namespace {

void putBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray bytePattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) % 251);
    return bytes;
}

// A factory tree with files of both parts of a seed: settings and data a start reads before its
// window, tips, sounds, the globe's outlines, card pictures and help it reads later, and an
// empty folder.
void makeSeedFactory(const QString &root)
{
    putBytes(root + "/VL600.INI", "[Settings]\r\nTimes VL Used: =0\r\n");
    putBytes(root + "/TIPS.TXT", "A tip.\r\n");
    putBytes(root + "/Data/DIARY.TXT", QByteArray(5000, 'd'));
    putBytes(root + "/Sounds/Drum.wav", bytePattern(9000, 3));
    putBytes(root + "/Data/world_outlines.txt", bytePattern(70000, 1));
    putBytes(root + "/Backgrounds/Type-02.bmp", bytePattern(30000, 2));
    putBytes(root + "/Backgrounds/Type-03.bmp", bytePattern(3000, 4));
    putBytes(root + "/Help/Help.txt", "Help.\r\n");
    QDir().mkpath(root + "/Snapshots");
}

// Takes the step hook away at the end of a test, also one that failed.
struct StepHook {
    explicit StepHook(std::function<bool(const QString &)> hook)
    {
        platform::setSeedStepHookForTesting(std::move(hook));
    }
    ~StepHook() { platform::setSeedStepHookForTesting(nullptr); }
};

// Every entry under root, hidden ones too: a file's bytes, a folder as "<folder>".
QMap<QString, QByteArray> seedTreeOf(const QString &root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        tree.insert(QDir(root).relativeFilePath(path), it.fileInfo().isDir()         ? QByteArray("<folder>")
                                                       : f.open(QIODevice::ReadOnly) ? f.readAll()
                                                                                     : QByteArray("<unreadable>"));
    }
    return tree;
}

// One start's seed: the part before the window, then the rest to its end. windowRan: whether
// the part before the window was done, so that a program would have shown its window.
SeedOutcome seedStart(const QString &factory, const QString &app, QString *error = nullptr,
                      const platform::SeedCopies &alsoCopy = {}, bool *windowRan = nullptr,
                      const platform::SeedPieces &pieces = {})
{
    std::unique_ptr<platform::SeedRest> rest;
    const SeedOutcome outcome = platform::seedProgramFolderForWindow(factory, app, error, &rest, alsoCopy, pieces);
    if (windowRan)
        *windowRan = outcome != SeedOutcome::Failed;
    if (rest && !rest->wait(error))
        return SeedOutcome::Failed;
    return outcome;
}

// A start killed before the step numbered `cutAt` (counted from 0); true when it was.
bool seedStartCutAt(const QString &factory, const QString &app, int cutAt, const platform::SeedCopies &alsoCopy = {},
                    bool *windowRan = nullptr, const platform::SeedPieces &pieces = {})
{
    std::atomic<int> step{0};
    std::atomic<bool> cut{false};
    const StepHook hook([&](const QString &) {
        if (step++ != cutAt)
            return true;
        cut = true;
        return false;
    });
    seedStart(factory, app, nullptr, alsoCopy, windowRan, pieces);
    return cut;
}

// A start killed at the first step that writes a path holding `part`.
void seedStartKilledAt(const QString &factory, const QString &app, const char *part)
{
    const StepHook hook([part](const QString &what) { return !what.contains(QLatin1String(part)); });
    seedStart(factory, app);
}

// A power cut after a seed was killed: every file it left loses what was not on the disk yet
// (all of its bytes, as a file system with delayed writes loses them, or the second half, or
// they read as zeros), while its name and times, in the file system's journal, stay.
enum class Loss { All, SecondHalf, Zeros };

void losePowerIn(const QString &root, Loss loss)
{
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        ASSERT_EQ(::stat(native.constData(), &st), 0) << path.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
        switch (loss) {
        case Loss::All: f.resize(0); break;
        case Loss::SecondHalf: f.resize(f.size() / 2); break;
        case Loss::Zeros: f.write(QByteArray(int(f.size()), '\0')); break;
        }
        f.close();
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0) << path.toStdString();
    }
}

// Further copies of every file under Data/, as a program may ask a seed for.
QStringList copiesOfData(const QString &rel)
{
    return rel.startsWith("Data/") ? QStringList{"Copies/" + rel} : QStringList{};
}

// The factory tree with those further copies.
QMap<QString, QByteArray> withCopiesOfData(QMap<QString, QByteArray> tree)
{
    tree.insert("Copies", "<folder>");
    tree.insert("Copies/Data", "<folder>");
    for (const QString &rel : tree.keys())
        if (rel.startsWith("Data/"))
            tree.insert("Copies/" + rel, tree.value(rel));
    return tree;
}

// A file split into pieces, as a program may ask a seed for: each line of the factory's
// Data/LINES.TXT a piece of its own, Lines/1.TXT to Lines/3.TXT.
platform::SeedPieces linePieces()
{
    platform::SeedPieces pieces;
    pieces.places = [](const QString &rel) {
        return rel == "Data/LINES.TXT" ? QStringList{"Lines/1.TXT", "Lines/2.TXT", "Lines/3.TXT"} : QStringList{};
    };
    pieces.make = [](const QString &, const QByteArray &bytes) {
        std::vector<QByteArray> lines;
        for (const QByteArray &line : bytes.split('\n'))
            if (!line.isEmpty())
                lines.push_back(line + "\r\n");
        return lines;
    };
    return pieces;
}

// The factory tree with the pieces of Data/LINES.TXT.
QMap<QString, QByteArray> withLinePieces(QMap<QString, QByteArray> tree)
{
    tree.insert("Lines", "<folder>");
    tree.insert("Lines/1.TXT", "one\r\n");
    tree.insert("Lines/2.TXT", "two\r\n");
    tree.insert("Lines/3.TXT", "three\r\n");
    return tree;
}

}  // namespace

TEST(SeedCut, ASeedKilledAtAnyStepIsFinishedByTheNextStart)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QMap<QString, QByteArray> expected = seedTreeOf(factory.path());
    for (int cutAt = 0;; ++cutAt) {
        ASSERT_LT(cutAt, 100) << "the seed never ran to its end";
        const QString app = parent.path() + QStringLiteral("/cut%1/Velmiro").arg(cutAt);
        const testsupport::ProgramFolderScope programFolder(app);
        if (!seedStartCutAt(factory.path(), app, cutAt)) {
            EXPECT_EQ(seedTreeOf(app), expected) << "uncut";
            break;
        }
        EXPECT_NE(seedTreeOf(app), expected) << "cut before step " << cutAt << " yet complete";
        QString error;
        EXPECT_EQ(seedStart(factory.path(), app, &error), SeedOutcome::Seeded) << cutAt << error.toStdString();
        EXPECT_EQ(seedTreeOf(app), expected) << "cut before step " << cutAt;
        // Complete now: the next start leaves it as it is.
        EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Untouched) << cutAt;
    }
}

TEST(SeedCut, ASeedKilledTwiceIsFinishedByTheThirdStart)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QMap<QString, QByteArray> expected = seedTreeOf(factory.path());
    for (int first = 0; first < 20; first += 3) {
        for (int second : {0, 1, 4}) {
            const QString app = parent.path() + QStringLiteral("/cut%1-%2/Velmiro").arg(first).arg(second);
            const testsupport::ProgramFolderScope programFolder(app);
            if (!seedStartCutAt(factory.path(), app, first))
                continue;
            seedStartCutAt(factory.path(), app, second);
            EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Seeded) << first << " " << second;
            EXPECT_EQ(seedTreeOf(app), expected) << first << " " << second;
        }
    }
}

TEST(SeedCut, AfterTheWindowRanTheRestKeepsWhatTheProgramWrote)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QString app = parent.path() + "/Velmiro";
    const testsupport::ProgramFolderScope programFolder(app);
    // Killed while copying the rest, before any of it was named.
    seedStartKilledAt(factory.path(), app, "Backgrounds");
    ASSERT_TRUE(QFileInfo::exists(app + "/VL600.INI"));
    ASSERT_FALSE(QFileInfo::exists(app + "/Backgrounds/Type-02.bmp"));
    // Meanwhile the window saved its settings and the user put a picture of their own there.
    putBytes(app + "/VL600.INI", "[Settings]\r\nTimes VL Used: =1\r\n");
    putBytes(app + "/Backgrounds/Type-03.bmp", "the user's own");

    EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Seeded);
    QMap<QString, QByteArray> expected = seedTreeOf(factory.path());
    expected["VL600.INI"] = "[Settings]\r\nTimes VL Used: =1\r\n";
    expected["Backgrounds/Type-03.bmp"] = "the user's own";
    EXPECT_EQ(seedTreeOf(app), expected);
}

TEST(SeedRest, AReaderOfAFileNotCopiedYetWaitsForIt)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QMap<QString, QByteArray> expected = seedTreeOf(factory.path());
    struct Case {
        const char *asked;    // as the program names it
        const char *found;    // the path it gets
        QStringList present;  // then on the disk, whole
    };
    const Case cases[] = {
        {"DATA\\World_Outlines.TXT", "Data/world_outlines.txt", {"Data/world_outlines.txt"}},
        {"backgrounds", "Backgrounds", {"Backgrounds/Type-02.bmp", "Backgrounds/Type-03.bmp"}},
        {"Help\\help.txt", "Help/Help.txt", {"Help/Help.txt"}},
        {"sounds\\DRUM.WAV", "Sounds/Drum.wav", {"Sounds/Drum.wav"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString app = parent.path() + QStringLiteral("/%1/Velmiro/").arg(n++);
        const testsupport::ProgramFolderScope programFolder(app);
        testsupport::HeldSeed seed;
        ASSERT_EQ(seed.start(factory.path(), app), SeedOutcome::Seeded);
        ASSERT_TRUE(seed.rest());
        for (const QString &file : c.present)
            ASSERT_FALSE(QFileInfo::exists(app + file)) << c.asked;
        // Paths outside the folder being seeded never wait.
        EXPECT_FALSE(platform::awaitSeeded(factory.path() + "/Help/Help.txt"));
        EXPECT_FALSE(platform::awaitSeeded(parent.path() + "/elsewhere/Sounds"));

        QString resolved;
        std::thread reader([&] { resolved = platform::Paths::resolveUnder(app, QLatin1String(c.asked)); });
        reader.join();
        for (const QString &file : c.present)
            EXPECT_EQ(seedTreeOf(app).value(file), expected.value(file)) << c.asked << " " << file.toStdString();
        EXPECT_EQ(resolved, QDir::cleanPath(app + c.found)) << c.asked;

        seed.letGo();
        EXPECT_TRUE(seed.rest()->wait());
        EXPECT_EQ(seedTreeOf(app), expected) << c.asked;
    }
}

TEST(SeedRest, AFactoryFileThatCannotBeReadIsReportedAndTheNextStartFinishes)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QMap<QString, QByteArray> expected = seedTreeOf(factory.path());
    struct Case {
        const char *file;
        const char *app;
    };
    // One copied before the window, one after.
    for (const Case &c : {Case{"/Data/DIARY.TXT", "/a/Velmiro"}, Case{"/Help/Help.txt", "/b/Velmiro"}}) {
        const QString app = parent.path() + c.app;
        const testsupport::ProgramFolderScope programFolder(app);
        ASSERT_TRUE(testsupport::MakeUnreadable(factory.path() + c.file));
        {
            // The copy of the rest takes the starter's rights with it.
            testsupport::ScopedNoFileOverride asAUser;
            QString error;
            EXPECT_EQ(seedStart(factory.path(), app, &error), SeedOutcome::Failed) << c.file;
            EXPECT_TRUE(error.contains(QDir::cleanPath(app + c.file))) << error.toStdString();
        }
        ASSERT_TRUE(QFile::setPermissions(factory.path() + c.file, QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Seeded) << c.file;
        EXPECT_EQ(seedTreeOf(app), expected) << c.file;
    }
}

TEST(SeedRest, TheWholeFactoryTreeArrivesWhileReadersAskForItsFiles)
{
    QTemporaryDir parent;
    const QString factory = QStringLiteral(VELMIRO_FACTORY_DIR);
    const QString app = parent.path() + "/Velmiro/";
    const testsupport::ProgramFolderScope programFolder(app);
    std::unique_ptr<platform::SeedRest> rest;
    ASSERT_EQ(platform::seedProgramFolderForWindow(factory, app, nullptr, &rest), SeedOutcome::Seeded);
    const QMap<QString, QByteArray> expected = seedTreeOf(factory);
    // Every file the program asks for by name is whole when it gets its path.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (it.value() == "<folder>")
            continue;
        const QString path = platform::Paths::resolveUnder(app, it.key().toUpper());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << it.key().toStdString();
        ASSERT_EQ(f.readAll(), it.value()) << it.key().toStdString();
    }
    if (rest) {
        EXPECT_TRUE(rest->wait());
    }
    EXPECT_EQ(seedTreeOf(app), expected);
}

TEST(SeedRest, TheFirstPartHoldsWhatAFirstStartReadsBeforeItsWindow)
{
    struct Case {
        const char *file;
        bool before;
    };
    const Case cases[] = {
        {"VL600.INI", true},  // settings at the top, those only looked for too
        {"vl2003up.ini", true},
        {"Velmiro 2009.url", true},  // the first run's shortcuts
        {"README.RTF", true},
        {"Data/SCHEMES.INI", true},  // the first page's events, diaries, places
        {"Data/Scheme601.TXT", true},
        {"data/timezones.txt", true},
        {"Data/Memorised Locations.TXT", true},
        {"Backgrounds/07 - Date.bmp", true},  // event and moon pictures
        {"backgrounds/19 - WEDDING.bmp", true},
        {"Backgrounds/MOON4b.BMP", true},
        {"Backgrounds/FQ3.BMP", true},
        {"Moons/Leftmoon.bmp", true},
        {"Backgrounds/Seashore.JPG", true},  // factory pictures whose paths are taken
        {"Resources/ImageList2.png", true},
        {"Windows/FONTS/VL5FONT.fon", false},  // compared from the factory's copies at the start
        {"Windows/FONTS/DejaVu_LICENCE.txt", false},
        {"Backgrounds/Type-01.bmp", false},  // not on the first page: the factory settings' card,
        {"Backgrounds/Type-02.bmp", false},  // other cards, schemes, packs, pages
        {"Backgrounds/type-17.BMP", false},
        {"Backgrounds/WorldZone.bmp", false},  // only looked for
        {"Sounds/CHIME.WAV", false},
        {"TIMESERVER.TXT", false},
        {"TIPS.TXT", false},
        {"Resources/ZDAY.ico", false},
        {"Data/Scheme605.TXT", false},
        {"Data/world_outlines.txt", false},
        {"Data/North America.TXT", false},
        {"Data/OTHISDAY.TXT", false},
        {"Seasons_Nature_01/May.JPG", false},  // the month's picture of the factory pack: waited for
        {"Seasons_Nature_01/Template.jpg", false},
        {"Seasons_Nature_03/Template.jpg", false},
        {"Help/Velmiro.html", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::neededBeforeWindow(QLatin1String(c.file)), c.before) << c.file;
}

// The start goes on making its window while the seed's thread lays its mark, makes its folders
// and copies the files the start reads: first the menus' images the window's constructor reads,
// then the settings and the first page's files; a reader of one waits for its copy; nothing else
// is laid before the copy of the rest is begun, and until it is laid a reader that only reads may
// take the factory's copy.
TEST(SeedRest, TheWindowsFilesAreCopiedBesideTheStartInTheOrderItReadsThem)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    putBytes(factory.path() + "/Windows/FONTS/Face.ttf", bytePattern(4000, 5));
    putBytes(factory.path() + "/Resources/ImageList1.png", bytePattern(100, 6));
    const QString app = parent.path() + "/Velmiro";
    const testsupport::ProgramFolderScope programFolder(app);
    const std::thread::id starter = std::this_thread::get_id();
    std::atomic<bool> go{false};
    std::mutex lock;
    QStringList named;
    const StepHook hook([&](const QString &what) {
        while (std::this_thread::get_id() != starter && !go)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (std::this_thread::get_id() != starter && !what.endsWith(".velmiro-seeding")) {
            std::lock_guard<std::mutex> hold(lock);
            named << what.mid(app.size() + 1);
        }
        return true;
    });
    std::unique_ptr<platform::SeedRest> rest;
    ASSERT_EQ(platform::startSeedForWindow(factory.path(), app, nullptr, &rest), SeedOutcome::Seeded);
    ASSERT_TRUE(rest);
    // Answered before the seed's mark, its folders and its copies.
    EXPECT_FALSE(QFileInfo::exists(app + "/.velmiro-seed-rest"));
    EXPECT_FALSE(QFileInfo::exists(app + "/Snapshots"));
    EXPECT_FALSE(QFileInfo::exists(app + "/VL600.INI"));
    EXPECT_TRUE(platform::seedWillLay(app + "/VL600.INI"));
    go = true;
    QFile settings(platform::Paths::resolveUnder(app, "vl600.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), QByteArray("[Settings]\r\nTimes VL Used: =0\r\n"));
    QString error;
    ASSERT_TRUE(rest->waitForWindowFiles(&error)) << error.toStdString();
    {
        std::lock_guard<std::mutex> hold(lock);
        EXPECT_EQ(named,
                  QStringList({".velmiro-seed-rest", "Resources/ImageList1.png", "VL600.INI", "Data/DIARY.TXT"}));
    }
    EXPECT_TRUE(QFileInfo(app + "/Snapshots").isDir());
    EXPECT_FALSE(QFileInfo::exists(app + "/TIPS.TXT"));
    EXPECT_FALSE(QFileInfo::exists(app + "/Windows/FONTS/Face.ttf"));
    // The factory's file or folder of the same name; none for what is laid, what lies outside the
    // seed, and the program folder itself.
    const QString from = QDir::cleanPath(factory.path());
    struct Source {
        QString path, factoryCopy;
    };
    const Source sources[] = {
        {app + "/Windows/FONTS/Face.ttf", from + "/Windows/FONTS/Face.ttf"},
        {app + "/windows/fonts", from + "/Windows/FONTS"},
        {app + "/Windows", from + "/Windows"},
        {app + "/TIPS.TXT", from + "/TIPS.TXT"},
        {app + "/VL600.INI", ""},
        {app + "/Resources", ""},
        {app, ""},
        {parent.path() + "/Other/TIPS.TXT", ""},
    };
    for (const Source &c : sources)
        EXPECT_EQ(platform::seedSourceOf(c.path), c.factoryCopy) << c.path.toStdString();
    ASSERT_TRUE(rest->wait(&error)) << error.toStdString();
    EXPECT_EQ(seedTreeOf(app), seedTreeOf(factory.path()));
}

// A program folder the seed's mark cannot be written in: nothing is copied, and the wait for the
// window's files says so as a seed done before its answer did.
TEST(SeedRest, AMarkThatCannotBeWrittenIsReportedBeforeTheWindow)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QString app = parent.path() + "/Velmiro";
    const testsupport::ProgramFolderScope programFolder(app);
    ASSERT_TRUE(QDir().mkpath(app));
    ASSERT_TRUE(QFile::setPermissions(app, QFile::ReadOwner | QFile::ExeOwner));
    {
        testsupport::ScopedNoFileOverride asAUser;
        std::unique_ptr<platform::SeedRest> rest;
        ASSERT_EQ(platform::startSeedForWindow(factory.path(), app, nullptr, &rest), SeedOutcome::Seeded);
        QString error;
        EXPECT_FALSE(rest->waitForWindowFiles(&error));
        const QString expected = "Velmiro cannot write to its folder\r" + QDir::toNativeSeparators(app) + "\r(";
        EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
        rest.reset();
        QString whole;
        EXPECT_EQ(platform::seedProgramFolderForWindow(factory.path(), app, &whole, &rest), SeedOutcome::Failed);
        EXPECT_EQ(whole, error);
        EXPECT_FALSE(rest);
    }
    ASSERT_TRUE(QFile::setPermissions(app, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_TRUE(QDir(app).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(SeedCut, APowerCutAfterAKilledSeedIsRepairedByTheNextStartAndKeepsWhatTheProgramWrote)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QMap<QString, QByteArray> factoryTree = seedTreeOf(factory.path());
    const QByteArray saved = "[Settings]\r\nTimes VL Used: =1\r\n";
    const struct {
        Loss loss;
        const char *name;
    } losses[] = {{Loss::All, "all"}, {Loss::SecondHalf, "half"}, {Loss::Zeros, "zeros"}};
    for (const auto &l : losses) {
        for (int cutAt = 0;; ++cutAt) {
            ASSERT_LT(cutAt, 100) << "the seed never ran to its end";
            const QString app = parent.path() + QStringLiteral("/%1-%2/Velmiro").arg(l.name).arg(cutAt);
            const testsupport::ProgramFolderScope programFolder(app);
            bool windowRan = false;
            if (!seedStartCutAt(factory.path(), app, cutAt, {}, &windowRan))
                break;
            QMap<QString, QByteArray> expected = factoryTree;
            losePowerIn(app, l.loss);
            // The window ran and saved its settings, on the disk, before the power went.
            if (windowRan) {
                const QString settings = app + "/VL600.INI";
                QFile::remove(settings);
                putBytes(settings, saved);
                expected["VL600.INI"] = saved;
            }
            QString error;
            EXPECT_EQ(seedStart(factory.path(), app, &error), SeedOutcome::Seeded)
                << l.name << " " << cutAt << error.toStdString();
            EXPECT_EQ(seedTreeOf(app), expected) << l.name << ", cut before step " << cutAt;
            EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Untouched) << l.name << " " << cutAt;
        }
    }
}

TEST(SeedCut, TheFurtherCopiesArriveWithTheSeedAlsoWhenItIsKilled)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    putBytes(factory.path() + "/Data/SCHEMES.INI", "[Events]\r\n");
    const QMap<QString, QByteArray> expected = withCopiesOfData(seedTreeOf(factory.path()));
    for (int cutAt = 0;; ++cutAt) {
        ASSERT_LT(cutAt, 100) << "the seed never ran to its end";
        const QString app = parent.path() + QStringLiteral("/cut%1/Velmiro").arg(cutAt);
        const testsupport::ProgramFolderScope programFolder(app);
        if (!seedStartCutAt(factory.path(), app, cutAt, copiesOfData)) {
            EXPECT_EQ(seedTreeOf(app), expected) << "uncut";
            break;
        }
        QString error;
        EXPECT_EQ(seedStart(factory.path(), app, &error, copiesOfData), SeedOutcome::Seeded)
            << cutAt << error.toStdString();
        EXPECT_EQ(seedTreeOf(app), expected) << "cut before step " << cutAt;
    }
}

TEST(SeedRest, TheFurtherCopiesComeAfterTheWindowAndAreToldWhileTheSeedLasts)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QString app = parent.path() + "/Velmiro";
    const testsupport::ProgramFolderScope programFolder(app);
    {
        testsupport::HeldSeed seed;
        ASSERT_EQ(seed.start(factory.path(), app, nullptr, copiesOfData), SeedOutcome::Seeded);
        ASSERT_TRUE(seed.rest());
        EXPECT_TRUE(QFileInfo(app + "/Copies/Data").isDir());
        EXPECT_FALSE(QFileInfo::exists(app + "/Copies/Data/DIARY.TXT"));
        const struct {
            const char *folder;
            bool laid;
        } cases[] = {
            {"/Copies/Data", true}, {"/copies", true},     {"", true},           {"/Help", true},
            {"/Snapshots", false},  {"/Elsewhere", false}, {"/../other", false},
        };
        for (const auto &c : cases)
            EXPECT_EQ(platform::seedCopiesInto(QDir::cleanPath(app + c.folder)), c.laid) << c.folder;
        seed.letGo();
        EXPECT_TRUE(seed.rest()->wait());
        EXPECT_EQ(seedTreeOf(app + "/Copies/Data"), seedTreeOf(factory.path() + "/Data"));
    }
    EXPECT_FALSE(platform::seedCopiesInto(app + "/Copies/Data"));
}

TEST(SeedRest, ANamedPipeWhereACopyGoesNeitherHoldsTheSeedNorIsReplaced)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QString app = parent.path() + "/Velmiro";
    const testsupport::ProgramFolderScope programFolder(app);
    seedStartKilledAt(factory.path(), app, "Help");  // before its help was copied
    ASSERT_TRUE(QDir().mkpath(app + "/Help"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(app + "/Help/Help.txt").constData(), 0600), 0);
    EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Seeded);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(app + "/Help/Help.txt").constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Untouched);
}

TEST(SeedCut, ThePiecesOfASplitFileArriveWithTheSeedAlsoAfterAKillAndAPowerCut)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    putBytes(factory.path() + "/Data/LINES.TXT", "one\ntwo\nthree\n");
    const QMap<QString, QByteArray> factoryTree = withLinePieces(seedTreeOf(factory.path()));
    const QByteArray written = "the user's own\r\n";
    for (const Loss loss : {Loss::All, Loss::SecondHalf}) {
        for (int cutAt = 0;; ++cutAt) {
            ASSERT_LT(cutAt, 100) << "the seed never ran to its end";
            const QString app = parent.path() + QStringLiteral("/%1-%2/Velmiro").arg(int(loss)).arg(cutAt);
            const testsupport::ProgramFolderScope programFolder(app);
            bool windowRan = false;
            if (!seedStartCutAt(factory.path(), app, cutAt, {}, &windowRan, linePieces())) {
                EXPECT_EQ(seedTreeOf(app), factoryTree) << "uncut";
                break;
            }
            QMap<QString, QByteArray> expected = factoryTree;
            losePowerIn(app, loss);
            // The program wrote a piece of its own, on the disk, before the power went.
            if (windowRan) {
                QFile::remove(app + "/Lines/2.TXT");
                putBytes(app + "/Lines/2.TXT", written);
                expected["Lines/2.TXT"] = written;
            }
            QString error;
            EXPECT_EQ(seedStart(factory.path(), app, &error, {}, nullptr, linePieces()), SeedOutcome::Seeded)
                << cutAt << error.toStdString();
            EXPECT_EQ(seedTreeOf(app), expected) << "cut before step " << cutAt;
        }
    }
}

TEST(SeedRest, BeforeTheCopyIsBegunOnlyWhatReadersWaitForIsLaid)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    putBytes(factory.path() + "/Data/LINES.TXT", "one\ntwo\nthree\n");
    const QString app = parent.path() + "/Velmiro";
    const testsupport::ProgramFolderScope programFolder(app);
    std::unique_ptr<platform::SeedRest> rest;
    ASSERT_EQ(platform::seedProgramFolderForWindow(factory.path(), app, nullptr, &rest, {}, linePieces()),
              SeedOutcome::Seeded);
    ASSERT_TRUE(rest);
    EXPECT_TRUE(platform::seedCopiesInto(app + "/Lines"));
    EXPECT_TRUE(rest->waitFor(app + "/lines/2.txt"));
    QFile piece(app + "/Lines/2.TXT");
    ASSERT_TRUE(piece.open(QIODevice::ReadOnly));
    EXPECT_EQ(piece.readAll(), "two\r\n");
    EXPECT_TRUE(rest->waitFor(app + "/Help"));
    EXPECT_TRUE(QFileInfo::exists(app + "/Help/Help.txt"));
    for (const char *later : {"/Lines/1.TXT", "/Lines/3.TXT", "/Data/world_outlines.txt", "/Backgrounds/Type-02.bmp"})
        EXPECT_FALSE(QFileInfo::exists(app + later)) << later;
    EXPECT_TRUE(QFileInfo::exists(app + "/.velmiro-seed-rest"));
    rest->begin();
    EXPECT_TRUE(rest->wait());
    EXPECT_EQ(seedTreeOf(app), withLinePieces(seedTreeOf(factory.path())));
}

TEST(SeedRest, AFileTheSeedHasStillToLayIsThereForALookWithoutItsCopy)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    ASSERT_TRUE(QDir().mkpath(factory.path() + QStringLiteral("/Données")));
    putBytes(factory.path() + QStringLiteral("/Données/Éclair.txt"), "beyond ASCII");
    const QString app = parent.path() + "/Velmiro";
    const testsupport::ProgramFolderScope programFolder(app);
    testsupport::HeldSeed seed;
    ASSERT_EQ(seed.start(factory.path(), app), SeedOutcome::Seeded);
    ASSERT_TRUE(seed.rest());
    // What stands where a copy goes before the look: the program's own file, a named pipe.
    putBytes(app + "/Backgrounds/Type-03.bmp", "the program's own");
    ASSERT_EQ(::mkfifo(QFile::encodeName(app + "/Help/Help.txt").constData(), 0600), 0);
    struct Case {
        QString path;
        bool laid;
    };
    const Case cases[] = {
        {app + "/TIPS.TXT", true},         // copied after the window
        {app + "/sounds/DRUM.wav", true},  // named in another case
        {app + QStringLiteral("/DONNÉES/ÉCLAIR.TXT"), true},
        {app + "/Data/../Data/world_outlines.txt", true},
        {app + "/VL600.INI", false},                // copied before the window: on the disk
        {app + "/Data/absent.txt", false},          // no factory file
        {app + "/Help", false},                     // a folder
        {app + "/Backgrounds/Type-03.bmp", false},  // something stands there
        {app + "/Help/Help.txt", false},
        {factory.path() + "/TIPS.TXT", false},  // outside the folder
        {app + "/../elsewhere/TIPS.TXT", false},
        {QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::seedWillLay(c.path), c.laid) << c.path.toStdString();
    // The looks copied nothing.
    for (const char *later : {"/TIPS.TXT", "/Sounds/Drum.wav", "/Data/world_outlines.txt"})
        EXPECT_FALSE(QFileInfo::exists(app + later)) << later;
    seed.letGo();
    ASSERT_TRUE(seed.rest()->wait());
    EXPECT_FALSE(platform::seedWillLay(app + "/TIPS.TXT"));
    EXPECT_TRUE(QFileInfo(app + "/TIPS.TXT").isFile());
}

// A file that cannot be copied ends the seed: one the window reads before the window (the wait
// for the window's files says why), another when the copy of the rest reaches it. The folder
// keeps its mark, nothing more is laid or taken as to be laid, and the next start finishes.
TEST(SeedRest, AFailedSeedLaysNothingMore)
{
    struct Case {
        const char *file;
        bool window;
    };
    for (const Case c : {Case{"/Help/Help.txt", false}, Case{"/Data/DIARY.TXT", true}}) {
        QTemporaryDir factory, parent;
        makeSeedFactory(factory.path());
        const QString app = parent.path() + "/Velmiro";
        const testsupport::ProgramFolderScope programFolder(app);
        ASSERT_TRUE(testsupport::MakeUnreadable(factory.path() + c.file));
        {
            testsupport::ScopedNoFileOverride asAUser;
            std::unique_ptr<platform::SeedRest> rest;
            ASSERT_EQ(platform::startSeedForWindow(factory.path(), app, nullptr, &rest), SeedOutcome::Seeded);
            QString error;
            EXPECT_EQ(rest->waitForWindowFiles(&error), !c.window) << c.file;
            if (!c.window) {
                EXPECT_TRUE(platform::seedWillLay(app + c.file));
                EXPECT_FALSE(rest->wait(&error));
            }
            EXPECT_TRUE(error.startsWith("Could not copy ") && error.contains(QDir::cleanPath(app + c.file)))
                << error.toStdString();
            // The factory tree is damaged: which file, and what mends it.
            EXPECT_TRUE(error.contains("The files installed with Velmiro are damaged: Velmiro cannot read\r" +
                                       factory.path() + c.file +
                                       " (Permission denied)\r\rPlease reinstall Velmiro; its next start then "
                                       "finishes the copy."))
                << error.toStdString();
            EXPECT_FALSE(platform::seedWillLay(app + c.file));
            EXPECT_FALSE(platform::seedWillLay(app + "/TIPS.TXT"));
            EXPECT_FALSE(rest->wait());
        }
        EXPECT_TRUE(QFileInfo::exists(app + "/.velmiro-seed-rest"));
        if (c.window) {
            EXPECT_FALSE(QFileInfo::exists(app + "/TIPS.TXT"));
        }
        ASSERT_TRUE(QFile::setPermissions(factory.path() + c.file, QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Seeded) << c.file;
        EXPECT_EQ(seedTreeOf(app), seedTreeOf(factory.path())) << c.file;
    }
}

// A folder of the factory tree that cannot be read (so for root too, see ScopedNoFileOverride)
// is named as the installation's damage, with the step that mends it, and the program folder
// is left untouched: its files would otherwise be missing without a word. Once installed again,
// the next start seeds the folder.
TEST(SeedRest, AFactoryFolderThatCannotBeReadIsNamedAndNothingIsCopied)
{
    QTemporaryDir factory, parent;
    makeSeedFactory(factory.path());
    const QString app = parent.path() + "/Velmiro";
    const testsupport::ProgramFolderScope programFolder(app);
    const QString sounds = factory.path() + "/Sounds";
    ASSERT_TRUE(QFile::setPermissions(sounds, QFileDevice::WriteOwner));
    {
        testsupport::ScopedNoFileOverride asAUser;
        std::unique_ptr<platform::SeedRest> rest;
        ASSERT_EQ(platform::startSeedForWindow(factory.path(), app, nullptr, &rest), SeedOutcome::Seeded);
        QString error;
        EXPECT_FALSE(rest->waitForWindowFiles(&error));
        EXPECT_EQ(error,
                  "Could not copy " + app + "/Sounds into the program folder\r" + app +
                      "\r\rThe files installed with Velmiro are damaged: Velmiro cannot read\r" + sounds +
                      " (Permission denied)\r\rPlease reinstall Velmiro; its next start then finishes the copy.");
    }
    EXPECT_TRUE(QDir(app).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    ASSERT_TRUE(QFile::setPermissions(sounds, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Seeded);
    EXPECT_EQ(seedTreeOf(app), seedTreeOf(factory.path()));
}

namespace {

// Writes the factory tree's list of its own files: every plain file under root, one path a line.
void writeFactoryList(const QString &root, const QStringList &also = {})
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files += also;
    files.sort();
    putBytes(root + "/" + QLatin1String(platform::kFactoryFileList),
             "# The files installed with Velmiro.\n" + files.join('\n').toUtf8() + "\n");
}

// The paths where two trees differ.
QStringList differences(const QMap<QString, QByteArray> &a, const QMap<QString, QByteArray> &b)
{
    QStringList out;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (!b.contains(it.key()) || b.value(it.key()) != it.value())
            out << it.key();
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            out << it.key();
    return out;
}

// A socket left at path by a server that is gone.
bool makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (fd < 0 || native.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

}  // namespace

// Something that is no file where a file of the factory tree should be (a named pipe, a socket,
// a link that leads nowhere or to itself), or a file the tree's own list names and the tree
// lacks: the seed copies all the rest, ends naming the file as the installation's damage with
// the step that mends it, and keeps its mark. Once the tree is mended the next start copies
// the file and the seed is complete.
TEST(SeedRest, OddEntriesAndMissingFilesOfTheFactoryTreeAreNamedAndAMendedTreeFinishes)
{
    enum Odd { Pipe, Socket, LinkToNothing, LinkLoop, Missing };
    struct Case {
        Odd odd;
        QString reason;
    };
    const Case cases[] = {{Pipe, "a named pipe (FIFO)"},
                          {Socket, "a socket"},
                          {LinkToNothing, "a link that leads nowhere"},
                          {LinkLoop, "a loop of links"},
                          {Missing, QString::fromLocal8Bit(std::strerror(ENOENT))}};
    const QString chime = "Sounds/Big Ben.wav";
    const QByteArray chimeBytes = bytePattern(7000, 9);
    for (const Case &c : cases) {
        QTemporaryDir factory, parent;
        makeSeedFactory(factory.path());
        const QString app = parent.path() + "/Velmiro";
        const testsupport::ProgramFolderScope programFolder(app);
        const QString odd = factory.path() + "/" + chime;
        const QByteArray native = QFile::encodeName(odd);
        writeFactoryList(factory.path(), {chime});
        const QMap<QString, QByteArray> whole = [&] {
            QMap<QString, QByteArray> tree = seedTreeOf(factory.path());
            tree.insert(chime, chimeBytes);
            return tree;
        }();
        switch (c.odd) {
        case Pipe: ASSERT_EQ(::mkfifo(native.constData(), 0644), 0); break;
        case Socket: ASSERT_TRUE(makeSocket(odd)); break;
        case LinkToNothing: ASSERT_EQ(::symlink("Nowhere.wav", native.constData()), 0); break;
        case LinkLoop: ASSERT_EQ(::symlink(native.constData(), native.constData()), 0); break;
        case Missing: break;
        }
        QString error;
        EXPECT_EQ(seedStart(factory.path(), app, &error), SeedOutcome::Failed) << c.reason.toStdString();
        EXPECT_EQ(error, "Could not copy " + app + "/" + chime + " into the program folder\r" + app +
                             "\r\rThe files installed with Velmiro are damaged: Velmiro cannot read\r" + odd + " (" +
                             c.reason + ")\r\rPlease reinstall Velmiro; its next start then finishes the copy.")
            << c.reason.toStdString();
        EXPECT_TRUE(QFileInfo::exists(app + "/.velmiro-seed-rest")) << c.reason.toStdString();
        QMap<QString, QByteArray> laid = seedTreeOf(app);
        laid.remove(".velmiro-seed-rest");
        QMap<QString, QByteArray> expected = whole;
        expected.remove(chime);
        EXPECT_EQ(differences(laid, expected), QStringList()) << c.reason.toStdString();
        // Installed again.
        ::unlink(native.constData());
        putBytes(odd, chimeBytes);
        EXPECT_EQ(seedStart(factory.path(), app, &error), SeedOutcome::Seeded) << error.toStdString();
        EXPECT_EQ(differences(seedTreeOf(app), whole), QStringList()) << c.reason.toStdString();
        EXPECT_EQ(seedStart(factory.path(), app), SeedOutcome::Untouched) << c.reason.toStdString();
    }
}

// The tree's list names only paths inside the tree: comments, empty lines and anything that
// would reach outside it or name no file are passed over; line ends of either kind are taken.
TEST(FactoryFileList, NamesOnlyPathsInsideTheTree)
{
    const QByteArray list = "# The files installed with Velmiro.\r\n"
                            "VL600.INI\r\n"
                            "Sounds/BIG BEN.WAV\n"
                            "\n"
                            "/etc/passwd\n"
                            "../outside.txt\n"
                            "Data/../../outside.txt\n"
                            "Data//TimeZones.TXT\n"
                            "./VL2002.INI\n"
                            "Data/\n" +
                            QByteArray(5000, 'a') + "\n" + "VL 2009 URLs/Velmiro Online.url";
    EXPECT_EQ(platform::parseFactoryFileList(list),
              (QStringList{"VL600.INI", "Sounds/BIG BEN.WAV", "VL 2009 URLs/Velmiro Online.url"}));
    EXPECT_TRUE(platform::parseFactoryFileList(QByteArray("\0\0\0", 3)).isEmpty());
}
