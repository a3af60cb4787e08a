// The file work under the backups and restores: the merged folder copy and its swap, the
// recovery after a swap cut short, the masks, and the stamp reader's range checks.
#include "support/program_folder.h"
#include "support/test_files.h"

#include "utilities/core/backup_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::FileBytes;
using testsupport::WriteFileBytes;

// Runs the backup file work on real files in a temporary folder: put() lays out a starting state,
// one call is made, and the bytes left on disk are compared. A swap works with two names beside
// its target, dst.new for the copy being built and dst.old for the previous folder set aside.
// Which of the three exist tells the recovery how far a swap had got, and neither work name may
// remain after a finished swap or a recovery.
class BackupFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir's path, so it has to be declared after dir; it is then also destroyed before
    // the folder is removed.
    testsupport::ProgramFolderScope programFolder{dir.path()};
    QString path(const char *relative) const { return dir.filePath(QLatin1String(relative)); }
    base::OwnFolder top() const { return base::OwnFolder::open(dir.path(), false); }
    void put(const char *relative, const QByteArray &bytes)
    {
        // Parent folders are made first, because writing a file does not create them.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        WriteFileBytes(path(relative), bytes);
    }
};

TEST_F(BackupFiles, AMergedCopyReplacesFilesKeepsTheOthersAndLeavesNoWorkFolders)
{
    // Three cases in one layout: a.txt is on both sides and takes the source's bytes, sub/b.txt is
    // new to the target, and only.txt exists in the target alone and must survive.
    put("src/a.txt", "new a");
    put("src/sub/b.txt", "new b");
    put("dst/a.txt", "old a");
    put("dst/only.txt", "only in the backup");
    QStringList failures;
    ASSERT_TRUE(utilities::ReplaceFolderWithMergedCopy(path("src"), top(), "dst", failures));
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(FileBytes(path("dst/a.txt")), "new a");
    EXPECT_EQ(FileBytes(path("dst/sub/b.txt")), "new b");
    EXPECT_EQ(FileBytes(path("dst/only.txt")), "only in the backup");
    EXPECT_FALSE(QFileInfo::exists(path("dst.new")));
    EXPECT_FALSE(QFileInfo::exists(path("dst.old")));
}

TEST_F(BackupFiles, AFailedCopyLeavesTheTargetAsItWas)
{
    put("src/a.txt", "new a");
    put("src/b.txt", "new b");
    put("dst/a.txt", "old a");
    // A folder where the copy needs a file: it cannot be replaced.
    QDir().mkpath(path("dst/b.txt/inside"));
    QStringList failures;
    EXPECT_FALSE(utilities::ReplaceFolderWithMergedCopy(path("src"), top(), "dst", failures));
    EXPECT_FALSE(failures.isEmpty());
    // a.txt by itself could have been copied. Its old bytes show that no part of a failed copy
    // reaches the target.
    EXPECT_EQ(FileBytes(path("dst/a.txt")), "old a");
    EXPECT_FALSE(QFileInfo::exists(path("dst.new")));
}

TEST_F(BackupFiles, AMissingSourceIsAFailure)
{
    QStringList failures;
    EXPECT_FALSE(utilities::ReplaceFolderWithMergedCopy(path("none"), top(), "dst", failures));
    // A missing source is reported once, and no empty target is left behind that could pass for a
    // backup.
    EXPECT_EQ(failures.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(path("dst")));
}

TEST_F(BackupFiles, ASwapCutShortIsPutRight)
{
    // Cut off after the old folder was set aside and before the new one was renamed.
    put("dst.old/a.txt", "last backup");
    put("dst.new/a.txt", "half");
    // With no dst present, dst.old is the last complete state and is put back, while dst.new may
    // be half written and is dropped.
    utilities::RecoverInterruptedSwap(top(), "dst");
    EXPECT_EQ(FileBytes(path("dst/a.txt")), "last backup");
    EXPECT_FALSE(QFileInfo::exists(path("dst.new")));
    EXPECT_FALSE(QFileInfo::exists(path("dst.old")));

    // Cut off after the swap, before the old folder was removed.
    put("dst.old/a.txt", "older");
    // This time dst exists, left by the recovery above, so dst.old is out of date and is removed
    // instead of being put back.
    utilities::RecoverInterruptedSwap(top(), "dst");
    EXPECT_EQ(FileBytes(path("dst/a.txt")), "last backup");
    EXPECT_FALSE(QFileInfo::exists(path("dst.old")));
}

TEST_F(BackupFiles, MasksMatchWithoutRegardToCase)
{
    put("from/Scheme601.TXT", "1");
    put("from/scheme602.txt", "2");
    put("from/SCHEMES.INI", "s");
    QDir().mkpath(path("to"));
    QStringList failures;
    // The result is the number of files copied. The mask matches both spellings of the extension,
    // while SCHEMES.INI fits "Scheme*" but not ".txt".
    EXPECT_EQ(utilities::CopyMatchingFiles(path("from"), QStringLiteral("Scheme*.txt"), path("to"), failures), 2);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(FileBytes(path("to/Scheme601.TXT")), "1");
    EXPECT_FALSE(QFileInfo::exists(path("to/SCHEMES.INI")));
}

TEST(BackupStamp, OnlyADateAndATimeOfTheFormWrittenAreTaken)
{
    // Texts that no real stamp could contain, so a fallback can be told from a value that was
    // read.
    const utilities::BackupStamp defaults{QStringLiteral("default date"), QStringLiteral("default time")};
    const struct {
        const char *date, *time, *wantDate, *wantTime;
    } cases[] = {
        {"Monday, 2 March 2009", "14:05:09", "Monday, 2 March 2009", "14:05:09"},
        {"Sunday, 31 December 2028", "0:00:00", "Sunday, 31 December 2028", "0:00:00"},
        {"Monday, 32 March 2009", "24:00:00", "default date", "default time"},
        {"Monday, 2 March 99999", "12:60:00", "default date", "default time"},
        {"2 March 2009", "12:00", "default date", "default time"},
        {"", "", "default date", "default time"},
    };
    // The refused values are just out of range or lack a part: day 32, hour 24, minute 60, a year
    // of five digits, no weekday, no seconds. An hour of one digit, as in 0:00:00, is accepted.
    for (const auto &c : cases) {
        base::IniFile ini;
        // The colon and the space belong to the key names, and the accepted cases show that the
        // reader finds its values under them.
        ini.writeString(QStringLiteral("Data Backup"), QStringLiteral("Date: "), QLatin1String(c.date));
        ini.writeString(QStringLiteral("Data Backup"), QStringLiteral("Time: "), QLatin1String(c.time));
        const utilities::BackupStamp s = utilities::ReadBackupStamp(ini, defaults);
        EXPECT_EQ(s.date, QLatin1String(c.wantDate)) << c.date;
        EXPECT_EQ(s.time, QLatin1String(c.wantTime)) << c.time;
    }
    // A file without the section gives the defaults as well.
    EXPECT_EQ(utilities::ReadBackupStamp(base::IniFile(), defaults).date, QLatin1String("default date"));
}

TEST(BackupStamp, DatedFoldersAreNamedDayMonthYear)
{
    // The arguments run year, month, day, the reverse of the name, and day and month are padded to
    // two digits.
    EXPECT_EQ(utilities::DatedFolderName(2009, 3, 5), QLatin1String("05_03_2009"));
}

}  // namespace
