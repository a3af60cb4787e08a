// The writer's own limits: what it leaves behind when cut off, how large a file it replaces, when
// the new name reaches the disk, and how many files it holds open at once.
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "base/tree_copy.h"
#include "support/program_folder.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Every fsync(2) of this test program passes here on its way to the system, so that the test
// can tell a folder's sync from a file's.
namespace {
std::atomic<int> folderSyncs{0};
}

extern "C" int fsync(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        ++folderSyncs;
    return int(::syscall(SYS_fsync, fd));
}

namespace {

using testsupport::FileBytes;
using testsupport::WriteFileBytes;

// The soft limit of open files lowered for a scope, as a system that sets a small one does.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        rlimit lowered = before_;
        lowered.rlim_cur = soft;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &before_); }

private:
    rlimit before_{};
};

// A cut-off write leaves its temporary file beside the file it was to replace, whatever that
// file is (a download, a data file of any name); the next start removes it, and no copy of the
// folder takes it along meanwhile.
TEST(FileReplacing, ALeftoverOfAnyFileIsRemovedAndNeverCopied)
{
    QTemporaryDir program;
    const testsupport::ProgramFolderScope folder(program.path());
    const QStringList leftovers = {
        "Data/QUOTES.DAT.vltmp-Ab12Cd",       "Data/DIARY.BAK.vltmp-x9Y8z7",      "EURO.WML.vltmp-QQQQQQ",
        "temp.vlpheadlines.xml.vltmp-a1a1a1", "Updates/VL800UP.EXE.vltmp-Zz0Zz0", "Data/.velmiro-commit-Ab12Cd.txt"};
    for (const QString &name : leftovers + QStringList{"Data/QUOTES.DAT"}) {
        QDir().mkpath(QFileInfo(program.filePath(name)).absolutePath());
        WriteFileBytes(program.filePath(name), "bytes");
    }

    QStringList failures;
    ASSERT_TRUE(
        base::CopyTreeInto(program.filePath("Data"), program.filePath("Copy"), base::ExistingFiles::Replace, failures))
        << failures.join('\n').toStdString();
    EXPECT_EQ(QDir(program.filePath("Copy")).entryList(QDir::Files | QDir::Hidden), QStringList{"QUOTES.DAT"});

    QStringList removed = base::RemoveInterruptedWrites(program.path());
    removed.sort();
    QStringList expected;
    for (const QString &name : leftovers)
        if (!name.contains("commit"))  // a record without its files finishes nothing, and goes too
            expected << program.filePath(name);
    expected.sort();
    EXPECT_EQ(removed, expected);
    EXPECT_FALSE(QFileInfo::exists(program.filePath("Data/.velmiro-commit-Ab12Cd.txt")));
    EXPECT_TRUE(QFileInfo::exists(program.filePath("Data/QUOTES.DAT")));
}

// A download may be as large as the largest file the program keeps: a second update of 40 MiB
// replaces the first. A file the program reads back keeps its reader's bound: one larger than
// any the program reads was never read, and is not replaced.
TEST(FileReplacing, ADownloadReplacesOneAsLargeAsItWhereAReadFileKeepsItsBound)
{
    QTemporaryDir dir;
    const QString update = dir.filePath("VL800UP.EXE");
    const QByteArray large(40 * 1024 * 1024, 'u');
    QString error;
    ASSERT_TRUE(base::ReplaceDownloadedFile(update, large, &error)) << error.toStdString();
    EXPECT_TRUE(base::ReplaceDownloadedFile(update, large + "2", &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(update).size(), large.size() + 1);

    const QString diary = dir.filePath("DIARY.TXT");
    WriteFileBytes(diary, large);
    EXPECT_FALSE(base::ReplaceFile(diary, "entry\r\n", &error));
    EXPECT_TRUE(error.contains("far too large")) << error.toStdString();
    EXPECT_EQ(QFileInfo(diary).size(), large.size());
}

// Once a file is renamed into place its folder is synced too: else a power cut can bring the old
// file back although the write answered that it was done.
TEST(FileReplacing, AReplacedFilesNewNameIsOnTheDiskWhenTheWriteAnswers)
{
    QTemporaryDir dir;
    for (const auto &write : std::vector<std::function<bool(const QString &)>>{
             [](const QString &p) { return base::ReplaceFile(p, "new"); },
             [](const QString &p) {
                 return base::ReplaceFilesTogether({{p, "new"}});
             },
             [](const QString &p) {
                 return base::ReplaceEachFile({{p, "new"}}).front().isEmpty();
             }}) {
        const QString path = dir.filePath("VL600.INI");
        WriteFileBytes(path, "old");
        const int before = folderSyncs;
        ASSERT_TRUE(write(path));
        EXPECT_GE(folderSyncs - before, 1);
        EXPECT_EQ(FileBytes(path), "new");
    }
}

// On This Day's split writes its 366 day files as one change: it holds no more files open than a
// small limit of open files allows (512 on some systems; 128 here).
TEST(FileReplacing, ThreeHundredAndSixtySixFilesWrittenTogetherUnderASmallLimitOfOpenFiles)
{
    QTemporaryDir program;
    const testsupport::ProgramFolderScope folder(program.path());
    std::vector<base::FileToReplace> files;
    for (int day = 1; day <= 366; ++day) {
        const QString month = program.filePath(QStringLiteral("On This Day/%1").arg((day - 1) / 31, 2, 10, QChar('0')));
        QDir().mkpath(month);
        files.push_back({month + QStringLiteral("/%1.TXT").arg(day, 3, 10, QChar('0')), QByteArray::number(day)});
    }
    QString error;
    {
        const OpenFileLimit limit(128);
        ASSERT_TRUE(base::ReplaceFilesTogether(files, &error)) << error.toStdString();
    }
    for (const base::FileToReplace &file : files)
        EXPECT_EQ(FileBytes(file.path), file.bytes) << file.path.toStdString();
}

// When the descriptors run out on the way to a file, a write says so: the system's reason ends
// the words, never a colon with nothing after it.
TEST(FileReplacing, AWriteWithoutADescriptorToSpareSaysWhy)
{
    QTemporaryDir program;
    const testsupport::ProgramFolderScope folder(program.path());
    QDir().mkpath(program.filePath("On This Day/March"));
    const QString path = program.filePath("On This Day/March/147.TXT");
    QString error;
    {
        const OpenFileLimit limit(64);
        std::vector<int> held;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            held.push_back(fd);
        // One to spare: the program folder opens, and the next descriptor is the one lacking.
        ::close(held.back());
        held.pop_back();
        EXPECT_FALSE(base::ReplaceFile(path, "day", &error));
        for (const int fd : held)
            ::close(fd);
    }
    EXPECT_TRUE(error.endsWith(QString::fromLocal8Bit(std::strerror(EMFILE)))) << error.toStdString();
}

}  // namespace
