/*
 * Exercises event schemes as text files and as tables in memory: reading, correcting, writing,
 * deleting, sorting and converting. A scheme file has three header lines (version, event count,
 * blank) and then twelve lines per event; the expected line positions follow from that.
 * ReadSchemeFile fills the table and lists problems by line. ReadEvents also corrects the US
 * daylight-saving rows of older versions, rewrites those files as "7.00" and places the events in
 * the year. ConvertOldScheme works from file to file and leaves that correction to the next read.
 */
#include "organiser/core/event_records.h"
#include "organiser/core/scheme_builder.h"
#include "organiser/core/year_events.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace organiser;
using namespace organiser::testing;

namespace {

// GoogleTest makes a new fixture for each test, so every test starts with an empty table and its
// own temporary directory. The expected dates depend on the year 2025 in the context.
class SchemeFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("Scheme601.TXT")) const { return dir.filePath(name); }
    TEventTable table{};
    int count = 0;
    TYearEvents year{};
    YearContext ctx{2025, 51.5, 0, 0};

    const TEventRec &find(const QString &name) const
    {
        for (int i = 1; i <= count; ++i)
            if (table[static_cast<std::size_t>(i)].Name == name)
                return table[static_cast<std::size_t>(i)];
        // An empty record stands for "not found", so a comparison fails with a message. It is
        // static because it is returned by reference.
        static TEventRec none;
        return none;
    }
};

const QString kUsBegins = QStringLiteral("US DST Begins (02:00, US)");
const QString kUsEnds = QStringLiteral("US DST Ends (02:00, US)");

// A "7.00" scheme whose count line says `stated` and that holds `records` inactive events named
// E001, E002, ...
QStringList NumberedEvents(int stated, int records)
{
    // The stated count need not match the records that follow, which lets a test claim 49000
    // events and write 200.
    QStringList lines{"7.00", QString::number(stated), ""};
    // SchemeLines returns a whole file each time; mid(3) drops its three header lines and leaves
    // the record.
    for (int i = 1; i <= records; ++i)
        lines << SchemeLines("7.00",
                             {Rec(QStringLiteral("E%1").arg(i, 3, 10, QLatin1Char('0')), "1", "7", "0", "0", "False")})
                     .mid(3);
    return lines;
}

TEventRec usBeginsFirstSundayOfApril() { return Rec(kUsBegins, "1", "6", "3"); }
TEventRec usEndsLastSundayOfOctober() { return Rec(kUsEnds, "0", "6", "9"); }

}  // namespace

TEST_F(SchemeFileTest, OlderFilesGetTheUsDstRulesAndAreRewrittenAsCurrent)
{
    // The file is written afresh for each version, since the read turns it into "7.00".
    for (const char *version : {"6.00", "3.00"}) {
        WriteLines(path(), SchemeLines(version, {usBeginsFirstSundayOfApril(), usEndsLastSundayOfOctober(),
                                                 Rec("Burns Night", "25", "7", "0")}));
        const ReadEventsResult r = ReadEvents(path(), table, count, ctx, year);
        ASSERT_TRUE(r.File.Opened);
        EXPECT_TRUE(r.RewriteError.isEmpty());
        // Second Sunday of March and first Sunday of November; other fields untouched.
        EXPECT_EQ(find(kUsBegins).Day, "2");
        EXPECT_EQ(find(kUsBegins).Weekday, "6");
        EXPECT_EQ(find(kUsBegins).Month, "2");
        EXPECT_EQ(find(kUsEnds).Day, "1");
        EXPECT_EQ(find(kUsEnds).Month, "10");
        EXPECT_EQ(find(kUsBegins).Category, "11");
        // 9 March 2025 and 2 November 2025 are those Sundays.
        EXPECT_EQ(year[1].Day, 9);
        EXPECT_EQ(year[1].Month, 3);
        EXPECT_EQ(year[2].Day, 2);
        EXPECT_EQ(year[2].Month, 11);

        const QStringList disk = ReadLines(path());
        ASSERT_GE(disk.size(), 3);
        EXPECT_EQ(disk[0], "7.00") << version;
        EXPECT_EQ(disk[1], "3");
        // Index 3 is the first record's name and 4 its day, so the correction reached the file and
        // not just the table.
        EXPECT_EQ(disk[3 + 1], "2");  // the corrected day field of the first record
    }
}

TEST_F(SchemeFileTest, CurrentFilesKeepTheUsersOwnUsRows)
{
    WriteLines(path(), SchemeLines("7.00", {usBeginsFirstSundayOfApril()}));
    // The file closes when the lambda returns, so this handle is no longer open while ReadEvents
    // runs.
    const QByteArray before = [&] {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ReadEvents(path(), table, count, ctx, year);
    // The version decides, not the name: in a "6.00" file the same row would become day "2" and
    // month "2".
    EXPECT_EQ(find(kUsBegins).Day, "1");
    EXPECT_EQ(find(kUsBegins).Month, "3");
    QFile f(path());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);  // not rewritten
}

TEST_F(SchemeFileTest, DeleteWritesTheCurrentVersionSoTheUsersUsRowsSurvive)
{
    // The user moved the US start row to the third Sunday of March; deleting another event must
    // not bring the old-file correction back over that edit.
    WriteLines(path(), SchemeLines("7.00", {Rec("Anniversary", "3", "7", "5"), Rec(kUsBegins, "3", "6", "2")}));
    ReadEvents(path(), table, count, ctx, year);
    ASSERT_EQ(count, 2);
    ASSERT_TRUE(RemoveEvent(table, count, 1));
    // Under an older version number the next read would correct the row again, and day "3" would
    // turn into "2".
    ASSERT_TRUE(WriteSchemeFile(path(), CurrentSchemeVersion, table, count));
    ReadEvents(path(), table, count, ctx, year);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(table[1].Day, "3");
    EXPECT_EQ(ReadLines(path()).value(0), "7.00");
}

TEST_F(SchemeFileTest, DeletingTheLastRecordInNameOrderFreesItsName)
{
    table[1] = Rec("Alpha", "1", "7", "0");
    table[2] = Rec("Beta", "2", "7", "0");
    table[3] = Rec("Zulu", "3", "7", "0");
    count = 3;
    ASSERT_TRUE(RemoveEvent(table, count, 3));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(EventNameExists(table, count, "Zulu"));
    EXPECT_TRUE(EventNameExists(table, count, "Beta"));
    // A middle record is replaced by the last one and the table sorted again.
    ASSERT_TRUE(RemoveEvent(table, count, 1));
    EXPECT_EQ(table[1].Name, "Beta");
    // Valid indices run from 1 to the count, which is 1 by now, so both 0 and 2 are refused.
    EXPECT_FALSE(RemoveEvent(table, count, 0));
    EXPECT_FALSE(RemoveEvent(table, count, 2));
}

TEST(SortEventsByName, ByteOrderAndStable)
{
    TEventTable t{};
    t[1] = Rec("easter egg hunt", "1", "7", "0");
    t[2] = Rec("Zoo trip", "1", "7", "0");
    t[3] = Rec("Dentist", "1", "7", "0", "0", "True", "False", "9");
    t[4] = Rec("Dentist", "1", "7", "0", "0", "True", "False", "13");
    t[5] = Rec("Dent", "1", "7", "0");
    // Names compare by character code: "Z" is 90 and "e" is 101, so "Zoo trip" comes before
    // "easter egg hunt".
    SortEventsByName(t, 5);
    EXPECT_EQ(t[1].Name, "Dent");   // a proper prefix first
    EXPECT_EQ(t[2].Category, "9");  // equal names keep their order
    EXPECT_EQ(t[3].Category, "13");
    EXPECT_EQ(t[4].Name, "Zoo trip");
    EXPECT_EQ(t[5].Name, "easter egg hunt");  // lower case after every upper-case initial
    EXPECT_TRUE(EventNameExists(t, 5, "Dentist"));
    // The name search respects case too, so "dentist" is still free.
    EXPECT_FALSE(EventNameExists(t, 5, "dentist"));
}

TEST(RestoreSeasonNames, OnlyTheFourSeasonCodes)
{
    TEventTable t{};
    // The code decides, not the text: 47 and 50 lose the bracketed time, 52 keeps its bracket, and
    // a plain rule keeps even a time.
    t[1] = Calculated("Spring Begins (10:01)", 47);
    t[2] = Calculated("Winter Begins (9:03)", 50);
    t[3] = Calculated("Chinese New Year (Snake)", 52);
    t[4] = Rec("Spring party (12:00)", "20", "7", "2");
    RestoreSeasonNames(t, 4);
    EXPECT_EQ(t[1].Name, "Spring Begins");
    EXPECT_EQ(t[2].Name, "Winter Begins");
    EXPECT_EQ(t[3].Name, "Chinese New Year (Snake)");
    EXPECT_EQ(t[4].Name, "Spring party (12:00)");
}

TEST_F(SchemeFileTest, WriteThenReadGivesTheSameRecords)
{
    // The accented letters make the round trip depend on the writer and the reader agreeing on the
    // encoding.
    table[1] = Rec("Caf\u00e9 with \u00c9lodie", "14", "7", "1", "2", "False", "False", "5", "True", "2031");
    table[2] = Calculated("Easter Sunday", 40, "15");
    ASSERT_TRUE(WriteSchemeFile(path(), CurrentSchemeVersion, table, 2));
    TEventTable back{};
    int n = 0;
    const SchemeReadResult r = ReadSchemeFile(path(), back, n);
    EXPECT_TRUE(r.Problems.isEmpty());
    ASSERT_EQ(n, 2);
    EXPECT_EQ(back[1], table[1]);
    EXPECT_EQ(back[2], table[2]);
    QFile f(path());
    f.open(QIODevice::ReadOnly);
    // The writer ends its lines with CR LF, and the blank third line belongs to the header.
    EXPECT_TRUE(f.readAll().startsWith("7.00\r\n2\r\n\r\n"));
}

TEST_F(SchemeFileTest, AcceptsLfAndWindows1252AndCutsLongLines)
{
    // LF line ends, a Windows-1252 name, a name of 300 characters.
    WriteLines(path(), SchemeLines("7.00", {Rec("x", "1", "7", "0"), Rec("y", "2", "7", "0")}), "\n");
    QFile f(path());
    f.open(QIODevice::ReadOnly);
    QByteArray bytes = f.readAll();
    f.close();
    // Byte E9 is é in Windows-1252. Followed by a line feed it is not valid UTF-8, so the name
    // cannot be read as that.
    bytes.replace("\nx\n", "\nCaf\xe9\n");
    // The 45 characters past the limit must be dropped up to the line end; if they spilled over,
    // they would be read as the day.
    bytes.replace("\ny\n", "\n" + QByteArray(300, 'a') + "\n");
    WriteBytes(path(), bytes);

    const SchemeReadResult r = ReadSchemeFile(path(), table, count);
    EXPECT_TRUE(r.Problems.isEmpty());
    ASSERT_EQ(count, 2);
    EXPECT_EQ(table[1].Name, QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(table[1].Day, "1");
    EXPECT_EQ(table[2].Name, QString(255, QLatin1Char('a')));
    EXPECT_EQ(table[2].Day, "2");
}

TEST_F(SchemeFileTest, MalformedFilesAreReportedWithTheirLine)
{
    struct Case {
        QByteArray bytes;
        int expectedCount;
        int problemLine;
    };
    const QByteArray oneRecord = "Name\r\n1\r\n7\r\n0\r\n0\r\n0\r\nTrue\r\nFalse\r\n11\r\nFalse\r\n2002\r\n\r\n";
    const Case cases[] = {
        {"7.00\r\nlots\r\n\r\n" + oneRecord, 0, 2},
        {"7.00\r\n-4\r\n\r\n" + oneRecord, 0, 2},
        {"7.00\r\n3\r\n\r\n" + oneRecord, 3, 16},  // two records missing after line 15
        {"7.00\r\n1\r\n\r\nName\r\n1\r\n", 1, 6},
    };
    for (const Case &c : cases) {
        WriteBytes(path(), c.bytes);
        const SchemeReadResult r = ReadSchemeFile(path(), table, count);
        EXPECT_EQ(count, c.expectedCount) << c.bytes.constData();
        ASSERT_EQ(r.Problems.size(), 1) << c.bytes.constData();
        EXPECT_EQ(r.Problems[0].Line, c.problemLine) << c.bytes.constData();
        // The message names the file without its directory.
        EXPECT_TRUE(DescribeProblems(path(), r.Problems).startsWith(QStringLiteral("Scheme601.TXT, line ")));
    }
    // A record that the file does not hold reads as empty fields: an inactive event.
    WriteBytes(path(), "7.00\r\n2\r\n\r\n" + oneRecord);
    ReadEvents(path(), table, count, ctx, year);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(table[2].Name.isEmpty());
}

TEST_F(SchemeFileTest, MoreThanTwoHundredEventsReadsTheFirstTwoHundred)
{
    WriteLines(path(), NumberedEvents(205, 205));
    const SchemeReadResult r = ReadSchemeFile(path(), table, count);
    EXPECT_EQ(count, 200);
    EXPECT_EQ(table[200].Name, "E200");
    ASSERT_EQ(r.Problems.size(), 1);
    // The problem points at the count line, not at the first record left out.
    EXPECT_EQ(r.Problems[0].Line, 2);
}

// A file made outside the program may hold far more events than the 200 kept: only the lines of
// those are read, so whatever follows them costs nothing and cannot spoil them. A file larger
// than any data file the program reads (one of junk, cut off at no event) is refused unread,
// saying so.
TEST_F(SchemeFileTest, OnlyTheLinesOfTheKeptEventsAreRead)
{
    // The header and 200 records of twelve lines make 2403 lines; what a case appends comes after
    // the last line needed.
    const QStringList lines = NumberedEvents(49000, 200);
    struct Case {
        const char *what;
        QByteArray tail;     // written after the 200 events
        qint64 sparseBytes;  // then the file grown to this size with a hole, 0: not grown
    };
    // The length 4 is passed because the bytes include a zero, at which a plain C string would
    // end.
    const Case cases[] = {
        {"30 megabytes after them", "Name of event 201", qint64(30) << 20},
        {"bytes that are no text after them", QByteArray("\xFF\xFE\x00\x80", 4).repeated(1000), 0},
    };
    for (const Case &c : cases) {
        WriteLines(path(), lines);
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write(c.tail), c.tail.size());
        if (c.sparseBytes > 0) {
            ASSERT_TRUE(f.resize(c.sparseBytes));
        }
        // Closing flushes the appended bytes before the file is read through another handle.
        f.close();
        // Without this reset the second case could pass on records left by the first.
        table = {};
        count = 0;
        const SchemeReadResult r = ReadSchemeFile(path(), table, count);
        ASSERT_TRUE(r.Opened) << c.what;
        EXPECT_EQ(count, 200) << c.what;
        EXPECT_EQ(table[1].Name, "E001") << c.what;
        EXPECT_EQ(table[200].Name, "E200") << c.what;
        EXPECT_EQ(table[200].Year, "2002") << c.what;
        ASSERT_EQ(r.Problems.size(), 1) << c.what;
        EXPECT_EQ(r.Problems[0], (SchemeProblem{2, "the file holds 49000 events; only the first 200 were read"}))
            << c.what;
    }
    WriteLines(path(), lines);
    // This is 1 GiB and over the size limit, while the 30 megabytes above are within it. The
    // reason for the refusal is returned in Unread.
    ASSERT_TRUE(QFile(path()).resize(qint64(1) << 30));
    const SchemeReadResult r = ReadSchemeFile(path(), table, count);
    EXPECT_FALSE(r.Opened);
    EXPECT_TRUE(r.Unread.contains("is larger than")) << r.Unread.toStdString();
}

TEST_F(SchemeFileTest, MissingFileChangesNothing)
{
    table[1].Name = "kept";
    count = 1;
    // The scheme already in memory must survive a failed open.
    const ReadEventsResult r = ReadEvents(path("absent.TXT"), table, count, ctx, year);
    EXPECT_FALSE(r.File.Opened);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(table[1].Name, "kept");
}

// Adds the file of extra events that a conversion appends. It has no header, just twelve lines per
// event, so its lines can follow the source's records directly.
class ConversionTest : public SchemeFileTest {
protected:
    QString extra() const { return path("v6 Extra Events.TXT"); }
    void SetUp() override
    {
        QStringList lines;
        for (int i = 1; i <= ExtraEventCount; ++i)
            lines << QStringLiteral("Extra %1").arg(i) << "1"
                  << "7"
                  << "0"
                  << "0"
                  << "0"
                  << "True"
                  << "False"
                  << "11"
                  << "False"
                  << "2002"
                  << "";
        WriteLines(extra(), lines);
    }
};

TEST_F(ConversionTest, AThreeHundredFileBecomesSixHundredWithTheExtraEvents)
{
    WriteLines(path("Scheme301.txt"), SchemeLines("3.00", {usBeginsFirstSundayOfApril(), Rec("Old", "2", "7", "1")}));
    ASSERT_EQ(ConvertOldScheme(path("Scheme301.txt"), path("Scheme601.TXT"), extra()), ConversionResult::Converted);
    const QStringList target = ReadLines(path("Scheme601.TXT"));
    // Three header lines, two source records and 21 extra ones: 3 + 24 + 252 = 279 lines.
    ASSERT_EQ(target.size(), 3 + 2 * 12 + 21 * 12);
    // The target is marked "6.00", which is what makes the read below correct the US row. Marked
    // "7.00", it would keep the April rule.
    EXPECT_EQ(target[0], "6.00");
    EXPECT_EQ(target[1], "23");
    EXPECT_EQ(target[3], kUsBegins);
    EXPECT_EQ(target[3 + 24], "Extra 1");

    // Reading it corrects the US row and makes the file current.
    ReadEvents(path("Scheme601.TXT"), table, count, ctx, year);
    EXPECT_EQ(count, 23);
    EXPECT_EQ(find(kUsBegins).Month, "2");
    EXPECT_EQ(ReadLines(path("Scheme601.TXT")).value(0), "7.00");
}

TEST_F(ConversionTest, EdgesOfTheSource)
{
    // No events: the count reads 21.
    WriteLines(path("Scheme301.txt"), {"3.00", "0", ""});
    ASSERT_EQ(ConvertOldScheme(path("Scheme301.txt"), path("Scheme601.TXT"), extra()), ConversionResult::Converted);
    EXPECT_EQ(ReadLines(path("Scheme601.TXT")).value(1), "21");
    // Two lines only: one empty line still comes before the extra events.
    WriteLines(path("Scheme302.txt"), {"3.00", "0"});
    // This source lacks the blank third header line, so the conversion has to supply it; otherwise
    // the extra events would start one line early.
    ASSERT_EQ(ConvertOldScheme(path("Scheme302.txt"), path("Scheme602.TXT"), extra()), ConversionResult::Converted);
    const QStringList two = ReadLines(path("Scheme602.TXT"));
    EXPECT_EQ(two.value(2), "");
    EXPECT_EQ(two.value(3), "Extra 1");
    // A missing source and a source of another version leave the target as it was.
    WriteLines(path("Scheme603.TXT"), {"7.00", "0", ""});
    // Skipped covers a source that is absent or not marked "3.00"; Failed, further down, covers a
    // valid source that could not be converted.
    EXPECT_EQ(ConvertOldScheme(path("Scheme303.txt"), path("Scheme603.TXT"), extra()), ConversionResult::Skipped);
    WriteLines(path("Scheme304.txt"), {"6.00", "0", ""});
    WriteLines(path("Scheme604.TXT"), {"7.00", "0", ""});
    EXPECT_EQ(ConvertOldScheme(path("Scheme304.txt"), path("Scheme604.TXT"), extra()), ConversionResult::Skipped);
    EXPECT_EQ(ReadLines(path("Scheme603.TXT")), QStringList({"7.00", "0", ""}));
    EXPECT_EQ(ReadLines(path("Scheme604.TXT")), QStringList({"7.00", "0", ""}));
    // Without the extra events nothing is written.
    QString error;
    // Scheme301.txt from the start of this test is still valid, so the absent file of extra events
    // alone causes the failure. The reason goes to the last argument, and no partial target is
    // left behind.
    EXPECT_EQ(ConvertOldScheme(path("Scheme301.txt"), path("Scheme605.TXT"), path("none.TXT"), &error),
              ConversionResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path("Scheme605.TXT")));
}
