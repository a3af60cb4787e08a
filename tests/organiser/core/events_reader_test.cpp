#include "organiser/core/event_records.h"
#include "organiser/core/events_reader.h"
#include "organiser/core/scheme_builder.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace organiser;
using namespace organiser::testing;

namespace {

// A scheme with a renamed calculated row (the season carries its date once placed), a one-off
// of another year and an inactive row.
QStringList ReaderScheme(const QString &firstName)
{
    return SchemeLines(CurrentSchemeVersion, {Rec(firstName, "25", "7", "0"), Calculated("Spring Begins", 47),
                                              Rec("Trip", "14", "7", "1", "0", "True", "False", "17", "True", "2031"),
                                              Rec("Off", "3", "7", "2", "0", "False")});
}

struct HeldState {
    TEventTable table{};
    int count = 0;
    TYearEvents year{};
};

// What the program held before a read: edits of its own in the table and a sorted list whose
// fillers carry categories of earlier years.
void DisturbHeld(HeldState &s)
{
    s.table[1].Name = QStringLiteral("edited, not saved");
    s.table[7].Name = QStringLiteral("beyond the count");
    for (int i = 1; i < int(s.year.size()); ++i)
        s.year[std::size_t(i)].Category = 100 + i;
    std::swap(s.year[1], s.year[2]);
}

class EventsReaderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Scheme601.TXT"));
    YearContext ctx{2025, 51.5, 0, 0};
    EventsReader reader;
    HeldState s;

    QString firstName() const { return s.table[1].Name; }
};

}  // namespace

TEST_F(EventsReaderTest, AnUnchangedFileIsNotReadAgainAndGivesWhatAReadGives)
{
    WriteLines(path, ReaderScheme(QStringLiteral("Burns Night")));
    reader.read(path, s.table, s.count, ctx, s.year);
    ASSERT_EQ(reader.fileReads(), 1);
    DisturbHeld(s);
    HeldState fresh = s;

    const ReadEventsResult kept = reader.read(path, s.table, s.count, ctx, s.year);
    EXPECT_EQ(reader.fileReads(), 1);
    const ReadEventsResult read = ReadEvents(path, fresh.table, fresh.count, ctx, fresh.year);
    EXPECT_EQ(s.count, fresh.count);
    for (std::size_t i = 0; i < s.table.size(); ++i)
        EXPECT_TRUE(s.table[i] == fresh.table[i]) << "record " << i;
    EXPECT_EQ(s.year, fresh.year);
    EXPECT_EQ(kept.File.Version, read.File.Version);
    EXPECT_EQ(kept.File.Problems, read.File.Problems);
    EXPECT_EQ(kept.Year.ActiveEventCount, read.Year.ActiveEventCount);
    EXPECT_EQ(kept.Year.InactiveEventCount, read.Year.InactiveEventCount);
    EXPECT_EQ(kept.Year.CopyRows, read.Year.CopyRows);
    EXPECT_EQ(kept.Year.EditorRows, read.Year.EditorRows);
    EXPECT_EQ(kept.Year.Problems, read.Year.Problems);
    // The season row carries its date after placement, in the kept records as in a read.
    EXPECT_NE(s.table[2].Name, QStringLiteral("Spring Begins"));
}

TEST_F(EventsReaderTest, AFileChangedOnTheDiskIsReadAgain)
{
    struct Change {
        const char *how;
        std::function<void(const QString &)> write;
        const char *expected;
    };
    const Change changes[] = {
        // Through the program's own writer, the same size, at once: no clock could tell.
        {"own writer",
         [](const QString &p) {
             TEventTable t{};
             int n = 0;
             ReadSchemeFile(p, t, n);
             t[1].Name = QStringLiteral("Burns Day!!");
             ASSERT_TRUE(WriteSchemeFile(p, CurrentSchemeVersion, t, n));
         },
         "Burns Day!!"},
        // By another program, in place: another size.
        {"in place, longer", [](const QString &p) { WriteLines(p, ReaderScheme(QStringLiteral("Burns Supper"))); },
         "Burns Supper"},
        // In place, the same size, with another modification time.
        {"in place, same size",
         [](const QString &p) {
             WriteLines(p, ReaderScheme(QStringLiteral("Robbie Burns")));
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC),
                                       QFileDevice::FileModificationTime));
         },
         "Robbie Burns"},
    };
    WriteLines(path, ReaderScheme(QStringLiteral("Burns Night")));
    reader.read(path, s.table, s.count, ctx, s.year);
    ASSERT_EQ(firstName(), QStringLiteral("Burns Night"));
    int reads = reader.fileReads();
    for (const Change &c : changes) {
        c.write(path);
        reader.read(path, s.table, s.count, ctx, s.year);
        EXPECT_EQ(firstName(), QLatin1String(c.expected)) << c.how;
        EXPECT_EQ(reader.fileReads(), ++reads) << c.how;
        EXPECT_EQ(s.year[1].Name, QLatin1String(c.expected)) << c.how;
    }
    // A file gone: the read reports it and changes nothing; once back it is read.
    ASSERT_TRUE(QFile::remove(path));
    const ReadEventsResult gone = reader.read(path, s.table, s.count, ctx, s.year);
    EXPECT_FALSE(gone.File.Opened);
    EXPECT_EQ(firstName(), QStringLiteral("Robbie Burns"));
    WriteLines(path, ReaderScheme(QStringLiteral("Burns Night")));
    reader.read(path, s.table, s.count, ctx, s.year);
    EXPECT_EQ(firstName(), QStringLiteral("Burns Night"));
}

TEST_F(EventsReaderTest, AnotherYearOrFileIsPlacedAnew)
{
    WriteLines(path, ReaderScheme(QStringLiteral("Burns Night")));
    reader.read(path, s.table, s.count, ctx, s.year);
    EXPECT_EQ(s.year[3].DayText, QStringLiteral(">>"));  // the trip of 2031 in 2025
    ctx.Year = 2031;
    reader.read(path, s.table, s.count, ctx, s.year);
    EXPECT_EQ(s.year[3].Day, 14);  // 14 February 2031
    EXPECT_EQ(s.year[3].Month, 2);

    const QString other = dir.filePath(QStringLiteral("Scheme602.TXT"));
    WriteLines(other, ReaderScheme(QStringLiteral("Hogmanay")));
    reader.read(other, s.table, s.count, ctx, s.year);
    EXPECT_EQ(firstName(), QStringLiteral("Hogmanay"));
    reader.forget();
    reader.read(other, s.table, s.count, ctx, s.year);
    EXPECT_EQ(reader.fileReads(), 4);
}

TEST_F(EventsReaderTest, AnOlderFileIsRewrittenOnceAndThenKept)
{
    WriteLines(path, SchemeLines(QStringLiteral("6.00"), {Rec("US DST Begins (02:00, US)", "1", "6", "3")}));
    reader.read(path, s.table, s.count, ctx, s.year);
    EXPECT_EQ(ReadLines(path).value(0), CurrentSchemeVersion);
    reader.read(path, s.table, s.count, ctx, s.year);
    reader.read(path, s.table, s.count, ctx, s.year);
    EXPECT_EQ(reader.fileReads(), 2);
    EXPECT_EQ(s.table[1].Day, QStringLiteral("2"));  // the corrected rule, read back
}
