// The On This Day day files: their names on the leap-year scale, the split of the installed
// notes (checked against the shipped Data\OTHISDAY.TXT), and save, backup and restore.
#include "organiser/core/on_this_day.h"

#include "base/text_file_io.h"
#include "support/program_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace organiser;

namespace {

using testsupport::kFactoryData;

QStringList readLines(const QString &path)
{
    QStringList lines;
    EXPECT_TRUE(base::ReadTextLines(path, lines)) << path.toStdString();
    return lines;
}

void writeLines(const QString &path, const QStringList &lines)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(base::ReplaceFile(path, base::EncodeTextLines(lines)));
}

class OnThisDayFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path() + QStringLiteral("/On This Day"); }
    QString dayFile(const char *relative) const { return folder() + QLatin1Char('/') + QLatin1String(relative); }
    QString base() const { return dayFile("061 - 091 March/061MAR01"); }
};

}  // namespace

TEST(OnThisDayNames, FolderNumberAndNameOnTheLeapYearScale)
{
    struct Case {
        int month, day;
        const char *name;
    };
    const Case cases[] = {
        {1, 1, "001 - 031 January\\001JAN01"},
        {1, 31, "001 - 031 January\\031JAN31"},
        {2, 1, "032 - 060 February\\032FEB01"},
        {2, 28, "032 - 060 February\\059FEB28"},
        {2, 29, "032 - 060 February\\060FEB29"},
        {3, 1, "061 - 091 March\\061MAR01"},
        {4, 30, "092 - 121 April\\121APR30"},
        {5, 1, "122 - 152 May\\122MAY01"},
        {6, 30, "153 - 182 June\\182JUN30"},
        {7, 4, "183 - 213 July\\186JUL04"},
        {8, 31, "214 - 244 August\\244AUG31"},
        {9, 1, "245 - 274 September\\245SEP01"},
        {10, 31, "275 - 305 October\\305OCT31"},
        {11, 30, "306 - 335 November\\335NOV30"},
        {12, 1, "336 - 366 December\\336DEC01"},
        {12, 31, "336 - 366 December\\366DEC31"},
        // Outside the leap year: no file.
        {2, 30, ""},
        {4, 31, ""},
        {0, 1, ""},
        {13, 1, ""},
        {1, 0, ""},
        {12, 32, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OnThisDayFileName(c.month, c.day).toStdString(), c.name) << c.month << "/" << c.day;
}

TEST_F(OnThisDayFiles, TheShippedNotesSplitIntoTheirDays)
{
    const QStringList source = readLines(kFactoryData + QStringLiteral("OTHISDAY.TXT"));
    ASSERT_EQ(source.size(), OnThisDayDays * OnThisDayLinesPerDay);
    // A day file that is already there holds the user's notes.
    writeLines(dayFile("092 - 121 April/092APR01.TXT"), {"the user's own"});
    ASSERT_TRUE(SplitOnThisDayFiles(folder(), kFactoryData + QStringLiteral("OTHISDAY.TXT")).isEmpty());

    ASSERT_EQ(QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), OnThisDayMonthFolders());
    int files = 0;
    for (const QString &month : OnThisDayMonthFolders())
        files += int(QDir(folder() + QLatin1Char('/') + month).entryList(QDir::Files).size());
    EXPECT_EQ(files, 366);

    // The first note of each day as the shipped file has it (lines 1, 591, 601 and 3651).
    struct Case {
        const char *file, *first;
    };
    const Case cases[] = {
        {"001 - 031 January/001JAN01.TXT", "1735 - Paul Revere born in Boston"},
        {"032 - 060 February/060FEB29.TXT", "1704 - French and Indian raid on Deerfield MA"},
        {"061 - 091 March/061MAR01.TXT", "1565 - The city of Rio de Janeiro is founded"},
    };
    for (const Case &c : cases) {
        const QStringList lines = readLines(dayFile(c.file));
        ASSERT_EQ(lines.size(), OnThisDayLinesPerDay) << c.file;
        EXPECT_EQ(lines[0].toStdString(), c.first);
    }
    EXPECT_EQ(readLines(dayFile("336 - 366 December/366DEC31.TXT")), source.mid(3650, 10));
    EXPECT_EQ(readLines(dayFile("092 - 121 April/093APR02.TXT")), source.mid(920, 10));
    EXPECT_EQ(readLines(dayFile("092 - 121 April/092APR01.TXT")), QStringList{"the user's own"});
}

TEST_F(OnThisDayFiles, AMissingOrShortSourceGivesEmptyLines)
{
    ASSERT_TRUE(SplitOnThisDayFiles(folder(), dir.path() + QStringLiteral("/none.TXT")).isEmpty());
    EXPECT_EQ(readLines(dayFile("336 - 366 December/366DEC31.TXT")), QStringList(10, QString()));

    // Eleven lines reach into day 2 only; lines beyond the 366 days are not used.
    QStringList shortSource;
    for (int i = 1; i <= 11; ++i)
        shortSource << QString::number(i);
    const OnThisDayDayLines days = SplitOnThisDayLines(shortSource);
    EXPECT_EQ(days[0], shortSource.mid(0, 10));
    EXPECT_EQ(days[1], QStringList({"11", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(days[365], QStringList(10, QString()));
    const OnThisDayDayLines long_ = SplitOnThisDayLines(QStringList(4000, QStringLiteral("x")));
    EXPECT_EQ(long_[365], QStringList(10, QStringLiteral("x")));
}

TEST_F(OnThisDayFiles, ASourceThatCannotBeReadIsReportedAndReplacesNoDayText)
{
    // A folder in the file's place cannot be read, whoever runs the test.
    const QString source = dir.path() + QStringLiteral("/OTHISDAY.TXT");
    ASSERT_TRUE(QDir().mkpath(source));
    writeLines(base() + QStringLiteral(".TXT"), {"kept"});

    const QStringList problems = SplitOnThisDayFiles(folder(), source);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("OTHISDAY.TXT"))) << problems[0].toStdString();
    EXPECT_EQ(readLines(base() + QStringLiteral(".TXT")), QStringList({"kept"}));
    EXPECT_EQ(readLines(dayFile("001 - 031 January/001JAN01.TXT")), QStringList(10, QString()));
}

// Notes that are there but cannot be split (no text, or not text at all, or unreadable) are told
// first and left as they are; the day files come from the notes installed with Velmiro, and a
// day file of the user's is kept.
TEST_F(OnThisDayFiles, NotesThatCannotBeUsedAreToldAndTheInstalledOnesAreLaid)
{
    const QString installed = dir.path() + QStringLiteral("/installed.TXT");
    writeLines(installed, {"Installed note 1", "Installed note 2"});
    const QByteArray junk("\x01\x02\xff\x00junk\r\n", 9);
    struct Case {
        const char *name;
        bool folder;
        QByteArray bytes;
        const char *reason;
    };
    const Case cases[] = {
        {"empty", false, QByteArray(), "is empty"},
        {"blank lines", false, QByteArray("\r\n  \r\n"), "is empty"},
        {"not text", false, junk, "not text at all"},
        {"a folder", true, QByteArray(), "folder stands where"},
    };
    for (const Case &c : cases) {
        QTemporaryDir run;
        const QString source = run.path() + QStringLiteral("/OTHISDAY.TXT");
        if (c.folder)
            ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/inside")));
        else
            ASSERT_TRUE(base::ReplaceFile(source, c.bytes));
        const QString days = run.path() + QStringLiteral("/On This Day");
        writeLines(days + QStringLiteral("/061 - 091 March/061MAR01.TXT"), {"kept"});
        bool installedUsed = false;
        const QStringList problems = SplitOnThisDayFiles(days, source, installed, &installedUsed);
        ASSERT_EQ(problems.size(), 1) << c.name;
        EXPECT_TRUE(problems[0].contains(QDir::toNativeSeparators(source))) << problems[0].toStdString();
        EXPECT_TRUE(problems[0].contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << problems[0].toStdString();
        EXPECT_TRUE(installedUsed) << c.name;
        EXPECT_EQ(readLines(days + QStringLiteral("/001 - 031 January/001JAN01.TXT")).mid(0, 2),
                  QStringList({"Installed note 1", "Installed note 2"}))
            << c.name;
        EXPECT_EQ(readLines(days + QStringLiteral("/061 - 091 March/061MAR01.TXT")), QStringList({"kept"})) << c.name;
        if (!c.folder) {
            EXPECT_EQ(testsupport::FileBytes(source), c.bytes) << c.name << ": the notes are left as they are";
        }
    }
}

// A backup that is not text is no note of the day's: the restore refuses it, saying why, and
// the day's text and the backup stay as they are.
TEST_F(OnThisDayFiles, ABackupThatIsNotTextIsNotRestored)
{
    writeLines(base() + QStringLiteral(".TXT"), {"today's"});
    const QByteArray junk("\x01\x02\xff\x00junk\r\n", 9);
    ASSERT_TRUE(base::ReplaceFile(base() + QStringLiteral(".BAK"), junk));
    QString error;
    EXPECT_EQ(RestoreOnThisDay(base(), &error), OnThisDayRestore::Failed);
    EXPECT_TRUE(error.contains(QStringLiteral("not text at all"))) << error.toStdString();
    EXPECT_EQ(readLines(base() + QStringLiteral(".TXT")), QStringList({"today's"}));
    EXPECT_EQ(testsupport::FileBytes(base() + QStringLiteral(".BAK")), junk);
}

TEST_F(OnThisDayFiles, TwoSavesKeepTheFirstBackupAndRestoreUsesItUp)
{
    writeLines(base() + QStringLiteral(".TXT"), {"installed"});
    QString error;
    ASSERT_TRUE(SaveOnThisDay(base(), {"first edit"}, &error)) << error.toStdString();
    ASSERT_TRUE(SaveOnThisDay(base(), {"second edit", "two lines"}, &error)) << error.toStdString();
    EXPECT_EQ(readLines(base() + QStringLiteral(".TXT")), QStringList({"second edit", "two lines"}));
    EXPECT_EQ(readLines(base() + QStringLiteral(".BAK")), QStringList({"installed"}));

    EXPECT_EQ(RestoreOnThisDay(base(), &error), OnThisDayRestore::Restored);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(readLines(base() + QStringLiteral(".TXT")), QStringList({"installed"}));
    EXPECT_FALSE(QFileInfo::exists(base() + QStringLiteral(".BAK")));
    EXPECT_EQ(RestoreOnThisDay(base(), &error), OnThisDayRestore::NoBackup);

    // After a restore the next save makes a new backup.
    ASSERT_TRUE(SaveOnThisDay(base(), {"third edit"}, &error));
    EXPECT_EQ(readLines(base() + QStringLiteral(".BAK")), QStringList({"installed"}));
}

TEST_F(OnThisDayFiles, ASaveOfADayWithoutAFileMakesNoBackup)
{
    QString error;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(base()).absolutePath()));
    ASSERT_TRUE(SaveOnThisDay(base(), {"new"}, &error)) << error.toStdString();
    EXPECT_EQ(readLines(base() + QStringLiteral(".TXT")), QStringList({"new"}));
    EXPECT_EQ(RestoreOnThisDay(base(), &error), OnThisDayRestore::NoBackup);
}

TEST_F(OnThisDayFiles, ADayFileThatCannotBeReadIsNeitherSavedOverNorBackedUp)
{
    // A folder in the file's place cannot be read, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(base() + QStringLiteral(".TXT")));
    QString error;
    EXPECT_FALSE(SaveOnThisDay(base(), {"typed"}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("061MAR01.TXT"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(base() + QStringLiteral(".BAK")));
    EXPECT_TRUE(QFileInfo(base() + QStringLiteral(".TXT")).isDir());

    // A backup that cannot be read is not put back either.
    ASSERT_TRUE(QDir().mkpath(dayFile("061 - 091 March/062MAR02.BAK")));
    writeLines(dayFile("061 - 091 March/062MAR02.TXT"), {"today's"});
    EXPECT_EQ(RestoreOnThisDay(dayFile("061 - 091 March/062MAR02"), &error), OnThisDayRestore::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readLines(dayFile("061 - 091 March/062MAR02.TXT")), QStringList({"today's"}));
}

// The copies among the program's own notes (the split of the installed notes into the day files,
// a day's backup made by a save, the backup put back by a restore) never take in what a link
// in the copied file's place leads to: the copy is refused, naming the file, and nothing of
// the file outside lands in the folder.
TEST_F(OnThisDayFiles, NoCopyTakesInWhatALinkInTheCopiedFilesPlaceLeadsTo)
{
    enum class Copy { Split, Save, Restore };
    struct Case {
        const char *what;
        Copy copy;
        const char *link;  // beside the folder, or a day file's name beneath it
    };
    const Case cases[] = {
        {"the installed notes", Copy::Split, "OTHISDAY.TXT"},
        {"a day saved", Copy::Save, "061MAR01.TXT"},
        {"a day restored", Copy::Restore, "061MAR01.BAK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir run, outside;
        const testsupport::ProgramFolderScope programFolder(run.path());
        const QString secret = outside.filePath(QStringLiteral("secret.txt"));
        writeLines(secret, {"the user's own words"});
        const QString notes = run.path() + QStringLiteral("/On This Day");
        const QString day = notes + QStringLiteral("/061 - 091 March/061MAR01");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(day).absolutePath()));
        const QString link = c.copy == Copy::Split ? run.filePath(QLatin1String(c.link))
                                                   : QFileInfo(day).absolutePath() + '/' + QLatin1String(c.link);
        if (c.copy == Copy::Restore)
            writeLines(day + QStringLiteral(".TXT"), {"today's"});
        ASSERT_TRUE(QFile::link(secret, link));
        QString error;
        switch (c.copy) {
        case Copy::Split: {
            const QStringList problems = SplitOnThisDayFiles(notes, link);
            error = problems.join('\n');
            break;
        }
        case Copy::Save: EXPECT_FALSE(SaveOnThisDay(day, {"typed"}, &error)); break;
        case Copy::Restore:
            EXPECT_EQ(RestoreOnThisDay(day, &error), OnThisDayRestore::Failed);
            EXPECT_EQ(readLines(day + QStringLiteral(".TXT")), QStringList({"today's"}));
            break;
        }
        EXPECT_TRUE(error.contains(QLatin1String(c.link))) << error.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link was replaced";
        QDirIterator it(run.path(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            EXPECT_FALSE(f.readAll().contains("the user's own")) << "copied into " << path.toStdString();
        }
    }
}

// The day files hold the source's lines as UTF-8 with CR LF whatever the source's line ends, its
// byte-order mark or its Windows-1252 bytes; the bytes below are worked out by hand (Windows-1252
// 0x80 is the euro sign, U+20AC = E2 82 AC; 0xE9 alone is not UTF-8 and reads as e-acute,
// U+00E9 = C3 A9).
TEST_F(OnThisDayFiles, DayFilesAreTheSourceLinesInUtf8WithCrLf)
{
    const QByteArray crlf10 = QByteArray("\r\n").repeated(10);
    struct Case {
        const char *name;
        QByteArray source, day1, day2;
    };
    const Case cases[] = {
        {"line ends and a byte-order mark", QByteArray("\xEF\xBB\xBFone\r\ntwo\nthree\rfour"),
         QByteArray("one\r\ntwo\r\nthree\r\nfour\r\n") + QByteArray("\r\n").repeated(6), crlf10},
        {"UTF-8 and Windows-1252 lines", QByteArray("caf\xC3\xA9\n\x80 1252\ncaf\xE9\n"),
         QByteArray("caf\xC3\xA9\r\n\xE2\x82\xAC 1252\r\ncaf\xC3\xA9\r\n") + QByteArray("\r\n").repeated(7), crlf10},
        {"the eleventh line opens day 2", QByteArray("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n\xC2\xB0 11"),
         QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n"),
         QByteArray("\xC2\xB0 11\r\n") + QByteArray("\r\n").repeated(9)},
        {"empty lines", QByteArray("\n\n\r\n"), crlf10, crlf10},
    };
    for (const Case &c : cases) {
        QTemporaryDir run;
        const QString source = run.path() + QStringLiteral("/OTHISDAY.TXT");
        ASSERT_TRUE(base::ReplaceFile(source, c.source));
        const QString days = run.path() + QStringLiteral("/On This Day");
        // (Notes of blank lines only are none: told, and the days get empty lines all the same.)
        const bool blank = c.source.trimmed().isEmpty();
        ASSERT_EQ(SplitOnThisDayFiles(days, source).isEmpty(), !blank) << c.name;
        QByteArray day1, day2, last;
        ASSERT_EQ(base::ReadWholeFile(days + QStringLiteral("/001 - 031 January/001JAN01.TXT"), 1 << 20, day1),
                  base::FileRead::Read);
        ASSERT_EQ(base::ReadWholeFile(days + QStringLiteral("/001 - 031 January/002JAN02.TXT"), 1 << 20, day2),
                  base::FileRead::Read);
        ASSERT_EQ(base::ReadWholeFile(days + QStringLiteral("/336 - 366 December/366DEC31.TXT"), 1 << 20, last),
                  base::FileRead::Read);
        EXPECT_EQ(day1, c.day1) << c.name;
        EXPECT_EQ(day2, c.day2) << c.name;
        EXPECT_EQ(last, crlf10) << c.name;
    }
}

// A line that starts with a byte-order mark of its own (not only the file's) reads without it,
// as every other reader of the file sees it.
TEST_F(OnThisDayFiles, ALineOpeningWithAByteOrderMarkIsWrittenAsItReads)
{
    const QString source = dir.path() + QStringLiteral("/OTHISDAY.TXT");
    const QByteArray bytes("first\r\n\xEF\xBB\xBFsecond \xC3\xA9\r\n");
    ASSERT_TRUE(base::ReplaceFile(source, bytes));
    ASSERT_TRUE(SplitOnThisDayFiles(folder(), source).isEmpty());
    QStringList expected = base::DecodeTextLines(bytes);
    expected.resize(10);
    EXPECT_EQ(readLines(dayFile("001 - 031 January/001JAN01.TXT")), expected);
}
