// Probes of the door linked against base alone, as a reviewer would run them: the system calls of
// this test program pass through support/disk_steps on their way to the system, so that a probe
// can count how often the program folder is opened from its path, make a rename fail, or kill
// the process (in a child of its own) at any step that changes the disk.
#include "base/file_names.h"
#include "base/file_set.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "base/tree_copy.h"
#include "support/disk_steps.h"
#include "support/program_folder.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using base::EntryKind;
using base::OwnFolder;
namespace disksteps = testsupport::disksteps;

// A file of any name made with the system's own calls, its name as bytes.
void putRaw(const QByteArray &folder, const QByteArray &name, const QByteArray &bytes)
{
    QDir().mkpath(QFile::decodeName(folder));
    const int fd = ::open((folder + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << strerror(errno);
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}

QByteArray bytesOfRaw(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return "<missing>";
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// Every entry of the tree below folder, as bytes relative to it ("Data/name"), with what it holds.
std::map<QByteArray, QByteArray> treeOf(const QByteArray &folder, const QByteArray &relative = QByteArray())
{
    std::map<QByteArray, QByteArray> found;
    DIR *listing = ::opendir(folder.constData());
    if (!listing)
        return found;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name, inner = relative.isEmpty() ? name : relative + '/' + name;
        struct stat there {};
        ::lstat(path.constData(), &there);
        if (S_ISDIR(there.st_mode))
            found.merge(treeOf(path, inner));
        else
            found[inner] = S_ISREG(there.st_mode) ? bytesOfRaw(path) : QByteArray("<not a file>");
    }
    ::closedir(listing);
    return found;
}

// The names the table carries through every write: bytes that are no text, or break a line.
const std::vector<std::pair<const char *, QByteArray>> kOddNames = {
    {"a line break", "Notes\nfor 2009.TXT"},
    {"a carriage return", "Notes\rfor 2009.TXT"},
    {"a tab", "Notes\tfor 2009.TXT"},
    {"a Latin-1 byte", "Notizen f\xfcr 2009.TXT"},
    {"255 bytes", QByteArray(251, 'n') + ".TXT"},
    {"a leading dash", "-Notes for 2009.TXT"},
};

// The work a row runs in the program folder, on the files A.TXT, the odd name and C.TXT.
enum class SetWork { Together, Each, Restore, Backup };
const char *workName(SetWork work)
{
    switch (work) {
    case SetWork::Together: return "written together";
    case SetWork::Each: return "written each";
    case SetWork::Restore: return "restored";
    case SetWork::Backup: return "backed up";
    }
    return "";
}

// Where each work leaves its files, and whether they change as one.
QByteArray targetFolder(SetWork work) { return work == SetWork::Backup ? "Backup" : "Data"; }
bool asOne(SetWork work) { return work == SetWork::Together || work == SetWork::Restore; }

void prepareFolder(const QByteArray &top, const QByteArray &odd)
{
    for (const QByteArray &name : {QByteArray("A.TXT"), odd, QByteArray("C.TXT")}) {
        putRaw(top + "/Data", name, "old " + name + "\r\n");
        putRaw(top + "/Kept", name, "kept " + name + "\r\n");
    }
}

QByteArray newBytes(SetWork work, const QByteArray &name)
{
    return work == SetWork::Backup    ? "old " + name + "\r\n"
           : work == SetWork::Restore ? "kept " + name + "\r\n"
                                      : "new " + name + "\r\n";
}

// Runs the work, through the door, on the names as a listing of the folder gives them.
void runWork(SetWork work, const QString &top)
{
    const QString data = top + QStringLiteral("/Data"), kept = top + QStringLiteral("/Kept");
    QStringList names;
    for (const auto &[name, kind] : OwnFolder::openChosen(data, false).entries())
        names << name;
    switch (work) {
    case SetWork::Together: {
        std::vector<base::FileToReplace> files;
        for (const QString &name : names)
            files.push_back({data + QLatin1Char('/') + name, newBytes(work, base::NameBytes(name))});
        base::ReplaceFilesTogether(files);
        break;
    }
    case SetWork::Each: {
        std::vector<std::pair<QString, QByteArray>> files;
        for (const QString &name : names)
            files.emplace_back(data + QLatin1Char('/') + name, newBytes(work, base::NameBytes(name)));
        base::ReplaceEachFile(files);
        break;
    }
    case SetWork::Restore: {
        base::FileSet set;
        for (const auto &[name, kind] : OwnFolder::openChosen(kept, false).entries())
            set.copy(kept + QLatin1Char('/') + name, data + QLatin1Char('/') + name);
        set.commit();
        break;
    }
    case SetWork::Backup: {
        QStringList failures;
        base::CopyTreeInto(data, top + QStringLiteral("/Backup"), base::ExistingFiles::Replace, failures);
        break;
    }
    }
}

// A temporary folder whose files may have names of any bytes, which only the door removes whole.
struct OddFolder {
    QTemporaryDir dir;
    ~OddFolder()
    {
        const OwnFolder top = OwnFolder::openChosen(dir.path(), false);
        for (const auto &[name, kind] : top.entries())
            top.removeTree(name);
    }
    QString path() const { return dir.path(); }
};

// Runs the work in a child process, killed at killAt (0: never); answers the steps it saw.
int runInChild(SetWork work, const QString &top, int killAt)
{
    disksteps::ResetSteps();
    const pid_t child = ::fork();
    if (child == 0) {
        disksteps::KillAtStep(killAt);
        disksteps::On(true);
        runWork(work, top);
        disksteps::On(false);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return disksteps::StepsSeen();
}

class DoorProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        disksteps::ShareWithChildren();
        disksteps::ResetSteps();
    }
    void TearDown() override
    {
        disksteps::On(false);
        disksteps::KillAtStep(0);
        disksteps::FailRenameAt(0);
        disksteps::CountOpensOf(QByteArray());
    }
};

// A name is bytes from the disk to the disk: a listing gives a name back that every call takes to
// the same bytes, whatever they are, and the words shown escape what is no text.
TEST(FileNames, EveryNameOfBytesComesBackByteForByte)
{
    QByteArray all;
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '/')
            all += char(byte);
    for (const QByteArray &name : {all, QByteArray("Notizen f\xfcr 2009.TXT"), QByteArray("\xed\xa0\x80 half"),
                                   QByteArray("\xf0\x9f\x98\x80 and \xc3\xa9"), QByteArray("\xc0\xaf overlong")})
        EXPECT_EQ(base::NameBytes(base::NameText(name)), name) << name.toHex().toStdString();
    EXPECT_EQ(base::NameText(QByteArray("caf\xc3\xa9")), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(base::ShownName(base::NameText(QByteArray("Notizen f\xfcr\n2009.TXT"))),
              QStringLiteral("Notizen f\\xFCr\\x0A2009.TXT"));
    EXPECT_EQ(base::ShownName(QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80")),
              QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80"));
}

// A probe swaps the program folder's name for a link after the start: every later write, folder
// made, copy, removal and read still lands in the real folder, never where the link leads; and
// the program folder is opened from its path once, when it became known.
TEST_F(DoorProbe, TheProgramFolderIsHeldFromTheStartWhateverBecomesOfItsName)
{
    QTemporaryDir root;
    const QString app = root.filePath(QStringLiteral("app")), real = root.filePath(QStringLiteral("real"));
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(app + QStringLiteral("/Data")) && QDir().mkpath(elsewhere + QStringLiteral("/Data")));
    putRaw(QFile::encodeName(app + QStringLiteral("/Data")), "DIARY.TXT", "the user's diary\r\n");
    disksteps::CountOpensOf(QFile::encodeName(app));
    disksteps::On(true);
    const testsupport::ProgramFolderScope scope(app);
    QString error;
    ASSERT_TRUE(base::ReplaceFile(app + QStringLiteral("/VL600.INI"), "[Settings]\r\n", &error)) << error.toStdString();

    // The folder moved away and a link left in its place.
    ASSERT_EQ(::rename(QFile::encodeName(app).constData(), QFile::encodeName(real).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(app).constData()), 0);
    const std::map<QByteArray, QByteArray> outside = treeOf(QFile::encodeName(elsewhere));

    EXPECT_TRUE(base::ReplaceFile(app + QStringLiteral("/VL2003.INI"), "[Web]\r\n", &error)) << error.toStdString();
    EXPECT_TRUE(base::ReplaceFilesTogether({{app + QStringLiteral("/Data/SCHEMES.INI"), "[Schemes]\r\n"},
                                            {app + QStringLiteral("/VL600.INI"), "[Settings]\r\nNew=1\r\n"}},
                                           &error))
        << error.toStdString();
    EXPECT_TRUE(base::MakeFolder(app + QStringLiteral("/Diagnostics/Logs"), &error)) << error.toStdString();
    EXPECT_TRUE(OwnFolder::open(app + QStringLiteral("/Diagnostics"), false)
                    .append(QStringLiteral("VLERRLOG.TXT"), "a line\r\n", &error))
        << error.toStdString();
    QStringList failures;
    EXPECT_TRUE(base::CopyTreeInto(app + QStringLiteral("/Data"), app + QStringLiteral("/Backup"),
                                   base::ExistingFiles::Replace, failures))
        << failures.join('\n').toStdString();
    EXPECT_TRUE(base::RemoveFile(app + QStringLiteral("/VL2003.INI"), &error)) << error.toStdString();
    QByteArray diary;
    EXPECT_EQ(base::ReadWholeFile(app + QStringLiteral("/Data/DIARY.TXT"), 1024, diary), base::FileRead::Read);
    EXPECT_EQ(diary, "the user's diary\r\n");
    EXPECT_EQ(base::KindAt(app + QStringLiteral("/Diagnostics/Logs")), EntryKind::Folder);
    disksteps::On(false);

    EXPECT_EQ(treeOf(QFile::encodeName(elsewhere)), outside) << "a write went where the link leads";
    const std::map<QByteArray, QByteArray> expected = {
        {"Backup/DIARY.TXT", "the user's diary\r\n"}, {"Backup/SCHEMES.INI", "[Schemes]\r\n"},
        {"Data/DIARY.TXT", "the user's diary\r\n"},   {"Data/SCHEMES.INI", "[Schemes]\r\n"},
        {"Diagnostics/VLERRLOG.TXT", "a line\r\n"},   {"VL600.INI", "[Settings]\r\nNew=1\r\n"},
    };
    std::map<QByteArray, QByteArray> files = treeOf(QFile::encodeName(real));
    EXPECT_EQ(files, expected);
    EXPECT_EQ(disksteps::OpensOfPath(), 1) << "the program folder was opened from its path again";
}

// A later start reads the files of a folder one after the other (the 35 pictures of
// Backgrounds): the folder is reached once, and held, not walked again for each file.
TEST_F(DoorProbe, AFolderReadFileAfterFileIsReachedOnce)
{
    QTemporaryDir app;
    for (int i = 0; i < 35; ++i)
        putRaw(QFile::encodeName(app.filePath(QStringLiteral("Backgrounds"))), QByteArray::number(i) + ".bmp", "BM");
    const testsupport::ProgramFolderScope scope(app.path());
    disksteps::On(true);
    for (int i = 0; i < 35; ++i) {
        QByteArray bytes;
        EXPECT_EQ(base::ReadWholeFile(app.filePath(QStringLiteral("Backgrounds/%1.bmp").arg(i)), 1024, bytes),
                  base::FileRead::Read);
    }
    disksteps::On(false);
    EXPECT_EQ(disksteps::FolderOpensBelow(), 1);
}

// A table of names through every write of several files (together, each on its own, a restore,
// a backup), killed at each step that changes the disk: after the next start's clean-up every
// file is whole and in its place, each name kept byte for byte, and nothing of the cut-off write
// is left behind.
TEST_F(DoorProbe, NamesOfAnyBytesSurviveEverySetWriteKilledAtEachStep)
{
    for (const SetWork work : {SetWork::Together, SetWork::Each, SetWork::Restore, SetWork::Backup}) {
        for (const auto &[what, odd] : kOddNames) {
            SCOPED_TRACE(std::string(workName(work)) + ", a name with " + what);
            const QByteArray target = targetFolder(work);
            const std::vector<QByteArray> names = {"A.TXT", odd, "C.TXT"};
            // The work whole, once, to count its steps.
            int steps = 0;
            {
                OddFolder top;
                const QByteArray raw = QFile::encodeName(top.path());
                prepareFolder(raw, odd);
                const testsupport::ProgramFolderScope scope(top.path());
                steps = runInChild(work, top.path(), 0);
                const std::map<QByteArray, QByteArray> after = treeOf(raw + '/' + target);
                std::map<QByteArray, QByteArray> expected;
                for (const QByteArray &name : names)
                    expected[name] = newBytes(work, name);
                EXPECT_EQ(after, expected);
            }
            ASSERT_GT(steps, 0);
            for (int killAt = 1; killAt <= steps; ++killAt) {
                SCOPED_TRACE("killed at step " + std::to_string(killAt) + " of " + std::to_string(steps));
                OddFolder top;
                const QByteArray raw = QFile::encodeName(top.path());
                prepareFolder(raw, odd);
                const testsupport::ProgramFolderScope scope(top.path());
                runInChild(work, top.path(), killAt);
                base::FinishInterruptedWrites(top.path());
                const std::map<QByteArray, QByteArray> now = treeOf(raw + '/' + target);
                int asBefore = 0, asAfter = 0;
                for (const auto &[name, bytes] : now) {
                    const bool ours = std::find(names.begin(), names.end(), name) != names.end();
                    EXPECT_TRUE(ours) << "a name not of the work: " << name.toHex().toStdString();
                    if (!ours)
                        continue;
                    if (bytes == newBytes(work, name))
                        ++asAfter;
                    else if (work != SetWork::Backup && bytes == "old " + name + "\r\n")
                        ++asBefore;
                    else
                        ADD_FAILURE() << "torn: " << name.toHex().toStdString();
                }
                if (work != SetWork::Backup) {
                    EXPECT_EQ(now.size(), names.size());
                }
                if (asOne(work)) {
                    EXPECT_TRUE(asBefore == 0 || asAfter == 0) << asBefore << " as before, " << asAfter << " as after";
                }
                for (const auto &[name, bytes] : treeOf(raw))
                    EXPECT_FALSE(name.contains(base::kInterruptedWriteMark) || name.contains(".velmiro-commit-"))
                        << name.toHex().toStdString() << " is left";
            }
        }
    }
}

// A write of several files whose third rename fails (the disk fails) retires its commit record:
// a later write of the same files is never undone by the next start putting the failed write's
// older bytes back, and the failure names the file not written.
TEST_F(DoorProbe, ASetWriteWhoseRenameFailsLeavesNothingToReplayOverALaterOne)
{
    QTemporaryDir app;
    const testsupport::ProgramFolderScope scope(app.path());
    const QStringList names = {QStringLiteral("A.INI"), QStringLiteral("B.INI"), QStringLiteral("C.INI"),
                               QStringLiteral("D.INI")};
    const auto write = [&](const QByteArray &version, QString *error) {
        std::vector<base::FileToReplace> files;
        for (const QString &name : names)
            files.push_back({app.filePath(name), version});
        return base::ReplaceFilesTogether(files, error);
    };
    QString error;
    ASSERT_TRUE(write("v1", &error)) << error.toStdString();
    // The record's own rename is the first; the files' renames come after it.
    disksteps::FailRenameAt(4);
    disksteps::On(true);
    EXPECT_FALSE(write("v2", &error));
    disksteps::On(false);
    EXPECT_TRUE(error.contains(app.filePath(QStringLiteral("C.INI")) + QStringLiteral(": ") +
                               QString::fromLocal8Bit(std::strerror(EIO))))
        << error.toStdString();
    EXPECT_EQ(testsupport::FileBytes(app.filePath(QStringLiteral("C.INI"))), "v1");
    ASSERT_TRUE(write("v3", &error)) << error.toStdString();

    const base::InterruptedWrites cut = base::FinishInterruptedWrites(app.path());
    EXPECT_TRUE(cut.finished.isEmpty()) << cut.finished.join(' ').toStdString();
    for (const QString &name : names)
        EXPECT_EQ(testsupport::FileBytes(app.filePath(name)), "v3") << name.toStdString();
    EXPECT_EQ(QDir(app.path()).entryList(QDir::Files | QDir::Hidden).size(), names.size());
}

// Outside the program folder a link of the user's own is resolved as the system resolves it: a
// relative link met through a linked folder (as dotfile managers make them) leads from the folder
// that really holds it, not from the path it was reached by.
TEST(UsersLinks, ARelativeLinkMetThroughALinkedFolderLeadsWhereTheSystemSays)
{
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home")), data = root.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(data + QStringLiteral("/config/autostart")) &&
                QDir().mkpath(data + QStringLiteral("/dotfiles")) && QDir().mkpath(home + QStringLiteral("/dotfiles")));
    ASSERT_TRUE(QFile::link(data + QStringLiteral("/config"), home + QStringLiteral("/.config")));
    ASSERT_EQ(::symlink("../../dotfiles/velmiro.desktop",
                        QFile::encodeName(data + QStringLiteral("/config/autostart/velmiro.desktop")).constData()),
              0);
    testsupport::WriteFileBytes(data + QStringLiteral("/dotfiles/velmiro.desktop"), "the user's entry\n");
    testsupport::WriteFileBytes(home + QStringLiteral("/dotfiles/velmiro.desktop"), "another file\n");

    QString error;
    ASSERT_TRUE(
        base::ReplaceFile(home + QStringLiteral("/.config/autostart/velmiro.desktop"), "[Desktop Entry]\n", &error))
        << error.toStdString();
    EXPECT_EQ(testsupport::FileBytes(data + QStringLiteral("/dotfiles/velmiro.desktop")), "[Desktop Entry]\n");
    EXPECT_EQ(testsupport::FileBytes(home + QStringLiteral("/dotfiles/velmiro.desktop")), "another file\n");
    EXPECT_TRUE(testsupport::IsLink(data + QStringLiteral("/config/autostart/velmiro.desktop")));
}

// The start's clean-up walks the tree by the door's one walk: a tree 4,000 folders deep (a walk
// that opened each folder from the top cost half a minute, and grew with the square of the
// depth) costs it no more than the folders down to the depth limit, each opened once, and a
// leftover within that depth is found.
TEST_F(DoorProbe, TheCleanUpWalkIsLinearWhateverTheDepth)
{
    QTemporaryDir app;
    int fd = ::open(QFile::encodeName(app.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int depth = 0; depth < 4000; ++depth) {
        ASSERT_EQ(::mkdirat(fd, "d", 0777), 0);
        if (depth == 5) {
            const int leftover = ::openat(fd, "VL600.INI.vltmp-AbCdEf", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ::close(leftover);
        }
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    ::close(fd);
    const testsupport::ProgramFolderScope scope(app.path());
    disksteps::On(true);
    const base::InterruptedWrites cut = base::FinishInterruptedWrites(app.path());
    disksteps::On(false);
    EXPECT_EQ(cut.removed.size(), 1);
    // Each folder down to the limit opened once by its name (and the few with a leftover once
    // more, to remove it).
    EXPECT_LE(disksteps::FolderOpensBelow(), 64 + 16);
    // Deeper than a path can name: removed by rm, which walks it a folder at a time.
    EXPECT_EQ(std::system(("rm -rf '" + QFile::encodeName(app.path()) + "/d'").constData()), 0);
}

// A copy of a folder 600 folders wide holds no more descriptors than a system with a small limit
// gives (256): every folder and file copied.
TEST(TreeCopy, AWideTreeIsCopiedWithinASmallLimitOfOpenFiles)
{
    QTemporaryDir app;
    const testsupport::ProgramFolderScope scope(app.path());
    for (int i = 0; i < 600; ++i) {
        const QString folder = app.filePath(QStringLiteral("Data/d%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (i % 40 == 0)
            putRaw(QFile::encodeName(folder), "file.txt", QByteArray::number(i));
    }
    rlimit before{};
    ::getrlimit(RLIMIT_NOFILE, &before);
    rlimit lowered = before;
    lowered.rlim_cur = 256;
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    QStringList failures;
    const bool copied = base::CopyTreeInto(app.filePath(QStringLiteral("Data")), app.filePath(QStringLiteral("Copy")),
                                           base::ExistingFiles::Replace, failures);
    ::setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_TRUE(copied) << failures.mid(0, 3).join('\n').toStdString();
    for (int i = 0; i < 600; ++i) {
        EXPECT_TRUE(QFileInfo(app.filePath(QStringLiteral("Copy/d%1").arg(i))).isDir()) << i;
        if (i % 40 == 0) {
            EXPECT_EQ(testsupport::FileBytes(app.filePath(QStringLiteral("Copy/d%1/file.txt").arg(i))),
                      QByteArray::number(i))
                << i;
        }
    }
}

// A copy that runs out of descriptors says so, in the system's words; and a tree deeper than the
// depth limit is a failure told, naming where, never a copy that leaves files out and answers
// that it is done.
TEST(TreeCopy, WhatACopyCannotTakeIsToldAsWhatItIs)
{
    QTemporaryDir app;
    const testsupport::ProgramFolderScope scope(app.path());
    QByteArray deep = QFile::encodeName(app.filePath(QStringLiteral("Deep")));
    for (int depth = 0; depth < 70; ++depth)
        deep += "/f";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(deep)));
    putRaw(deep, "bottom.txt", "at the bottom");
    QStringList failures;
    EXPECT_FALSE(base::CopyTreeInto(app.filePath(QStringLiteral("Deep")), app.filePath(QStringLiteral("DeepCopy")),
                                    base::ExistingFiles::Replace, failures));
    ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures.front().contains(QStringLiteral("more than 64 folders deep")))
        << failures.front().toStdString();

    for (int i = 0; i < 40; ++i)
        putRaw(QFile::encodeName(app.filePath(QStringLiteral("Data/d%1").arg(i))), "file.txt", "bytes");
    failures.clear();
    std::vector<int> held;
    {
        rlimit before{};
        ::getrlimit(RLIMIT_NOFILE, &before);
        rlimit lowered = before;
        lowered.rlim_cur = 64;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            held.push_back(fd);
        // A few to spare: the copy starts, and runs out on its way.
        for (int spare = 0; spare < 6 && !held.empty(); ++spare) {
            ::close(held.back());
            held.pop_back();
        }
        EXPECT_FALSE(base::CopyTreeInto(app.filePath(QStringLiteral("Data")), app.filePath(QStringLiteral("Copy")),
                                        base::ExistingFiles::Replace, failures));
        for (const int fd : held)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &before);
    }
    ASSERT_FALSE(failures.isEmpty());
    for (const QString &failure : failures) {
        EXPECT_FALSE(failure.contains(QStringLiteral("is missing"))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(QString::fromLocal8Bit(std::strerror(EMFILE)))) << failure.toStdString();
    }
}

// A write of several files that cannot be made names every file not written, each with its
// reason.
TEST(SetWrites, EveryFileNotWrittenIsNamedWithItsReason)
{
    QTemporaryDir app;
    const testsupport::ProgramFolderScope scope(app.path());
    for (const char *name : {"VL2003.INI", "VL2005.INI", "VL2006.INI"})
        testsupport::WriteFileBytes(app.filePath(QLatin1String(name)), "[Old]\r\n");
    for (const char *name : {"VL2003.INI", "VL2006.INI"})
        ::chmod(QFile::encodeName(app.filePath(QLatin1String(name))).constData(), 0444);
    base::FileSet set;
    for (const char *name : {"VL2003.INI", "VL2005.INI", "VL2006.INI"})
        set.replace(app.filePath(QLatin1String(name)), "[New]\r\n");
    EXPECT_FALSE(set.commit());
    const QString told = set.failures().join(QLatin1Char('\r'));
    for (const char *name : {"VL2003.INI", "VL2006.INI"})
        EXPECT_TRUE(told.contains(app.filePath(QLatin1String(name)) + QStringLiteral(": the file is read-only")))
            << told.toStdString();
    for (const char *name : {"VL2003.INI", "VL2005.INI", "VL2006.INI"})
        EXPECT_EQ(testsupport::FileBytes(app.filePath(QLatin1String(name))), "[Old]\r\n") << name;
}

// What a kill during a save leaves is told as the user's files it concerns: a commit record's
// own temporary file is no file of the user's, and a file the save would have made, which was
// not there before, holds nothing "it held before".
TEST(SetWrites, TheCleanUpTellsOnlyTheUsersFilesThatHoldWhatTheyHeldBefore)
{
    QTemporaryDir app;
    const testsupport::ProgramFolderScope scope(app.path());
    testsupport::WriteFileBytes(app.filePath(QStringLiteral("VL600.INI")), "[Settings]\r\n");
    for (const char *leftover : {"VL600.INI.vltmp-AbCdEf", ".velmiro-commit-AbCdEf.txt.vltmp-QwErTy",
                                 "registry.ini.vltmp-x1y2z3", "Data Copy/01_03_2009/DIARY.TXT.vltmp-Zz9Yy8"}) {
        const QString path = app.filePath(QLatin1String(leftover));
        putRaw(QFile::encodeName(QFileInfo(path).absolutePath()), QFile::encodeName(QFileInfo(path).fileName()),
               "half");
    }
    const base::InterruptedWrites cut = base::FinishInterruptedWrites(app.path());
    EXPECT_EQ(cut.leftAsBefore, QStringList{app.filePath(QStringLiteral("VL600.INI"))});
    EXPECT_EQ(cut.removed.size(), 4);
    EXPECT_TRUE(cut.finished.isEmpty());
}

}  // namespace
