// Location records, the list files and the zone labels.
#include "base/text_file_io.h"
#include "worldtime/core/dst_rules.h"
#include "worldtime/core/location_lists.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

using namespace worldtime;

namespace {

// A list of `n` records named "A0", "A1", ..., each record `lines` long; field f of record k
// reads "k.f", the last line of every record is blank.
QStringList makeList(int count, int n, int lines)
{
    QStringList out{QString::number(count), QString()};
    for (int k = 0; k < n; ++k) {
        out << QStringLiteral("A%1").arg(k);
        for (int f = 1; f < lines - 1; ++f)
            out << QStringLiteral("%1.%2").arg(k).arg(f);
        out << QString();
    }
    return out;
}

}  // namespace

TEST(LocationListTable, ThirteenListsWithTheirFilesAndRecordLengths)
{
    ASSERT_EQ(LocationListCount, 13);
    EXPECT_STREQ(LocationList(0).fileName, "UK.TXT");
    EXPECT_STREQ(LocationList(3).caption, "South America");
    EXPECT_STREQ(LocationList(9).fileName, "User Defined.TXT");
    EXPECT_STREQ(LocationList(10).caption, "MEMORISED");
    EXPECT_STREQ(LocationList(11).fileName, "CAPITALS_2.TXT");
    EXPECT_STREQ(LocationList(12).fileName, "ALPHA_2.TXT");
    for (int i = 0; i < LocationListCount; ++i) {
        EXPECT_EQ(LocationList(i).linesPerRecord, ListHasSlot(i) ? 16 : 15) << i;
        EXPECT_EQ(ListHasSlot(i), i == 9 || i == 10) << i;
    }
    EXPECT_EQ(LocationListPath(8), QStringLiteral("Data\\Caribbean.TXT"));
}

TEST(LocationListRead, RecordKSkipsWholeRecordsOfItsListLength)
{
    const QStringList user = makeList(8, 8, 16);
    const TLocationRec third = ReadListRecord(user, 2, 16);
    EXPECT_EQ(third.City, "A2");
    EXPECT_EQ(third.Country, "2.1");
    EXPECT_EQ(third.Slot, "2.14");  // the 16-line record carries its slot

    const QStringList region = makeList(5, 5, 15);
    const TLocationRec r = ReadListRecord(region, 3, 15);
    EXPECT_EQ(r.City, "A3");
    EXPECT_EQ(r.EndMonth, "3.13");
    EXPECT_TRUE(r.Slot.isEmpty());  // the record's blank line

    // A record cut short by the end of the file reads its missing fields as empty.
    QStringList cut = makeList(2, 2, 15);
    cut = cut.mid(0, cut.size() - 10);
    const TLocationRec last = ReadListRecord(cut, 1, 15);
    EXPECT_EQ(last.City, "A1");
    EXPECT_EQ(last.BearingNS, "1.3");
    EXPECT_TRUE(last.TimeZone.isEmpty());
    EXPECT_TRUE(last.EndMonth.isEmpty());
}

TEST(LocationListRead, NamesAreReadInBlocksOfTheCountUntilTheFileEnds)
{
    EXPECT_EQ(ReadListCityNames(makeList(3, 3, 15), 15), (QStringList{"A0", "A1", "A2"}));
    EXPECT_EQ(ReadListCityNames(makeList(2, 4, 16), 16), (QStringList{"A0", "A1", "A2", "A3"}));
    EXPECT_TRUE(ReadListCityNames(makeList(0, 3, 15), 15).isEmpty());
    EXPECT_TRUE(ReadListCityNames(makeList(-1, 3, 15), 15).isEmpty());
    EXPECT_TRUE(ReadListCityNames(QStringList{}, 15).isEmpty());
}

TEST(LocationListWrite, FormatsCountBlankAndRecordsWithCrLf)
{
    LocationListFile file;
    file.count = 8;  // written as read, whatever the records
    TLocationRec rec;
    for (int f = 0; f < LocationFieldCount; ++f)
        LocationField(rec, f) = QString::number(f);
    file.records = {rec};

    QString expected = "8\r\n\r\n";
    for (int f = 0; f < 15; ++f)
        expected += QString::number(f) + "\r\n";
    expected += "\r\n";
    EXPECT_EQ(FormatLocationList(file, true), expected.toUtf8());

    QString noSlot = "8\r\n\r\n";
    for (int f = 0; f < 14; ++f)
        noSlot += QString::number(f) + "\r\n";
    noSlot += "\r\n";
    EXPECT_EQ(FormatLocationList(file, false), noSlot.toUtf8());
}

TEST(LocationListWrite, SavedFileReadsBackAndAFailedSaveSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LocationListFile file;
    file.count = 2;
    TLocationRec a;
    a.City = QString::fromUtf8("Zürich");
    a.Slot = "8";
    TLocationRec b;
    b.City = "Bern";
    b.Slot = "1";
    file.records = {a, b};
    const QString path = dir.filePath("Memorised Locations.TXT");
    ASSERT_TRUE(SaveLocationList(path, file, true));

    QStringList lines;
    ASSERT_TRUE(base::ReadTextLines(path, lines));
    const LocationListFile back = ParseLocationList(lines, 16);
    EXPECT_EQ(back.count, 2);
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[0], a);
    EXPECT_EQ(back.records[1], b);

    QString error;
    EXPECT_FALSE(SaveLocationList(dir.filePath("missing/x.TXT"), file, true, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LocationListRead, ParsePadsAndLimitsTheRecordTable)
{
    const LocationListFile few = ParseLocationList(makeList(3, 3, 16), 16, 8, 8);
    EXPECT_EQ(few.count, 3);
    ASSERT_EQ(few.records.size(), 8u);
    EXPECT_EQ(few.records[2].City, "A2");
    EXPECT_TRUE(few.records[3].City.isEmpty());
    EXPECT_EQ(ParseLocationList(makeList(9, 9, 16), 16, 8, 8).records.size(), 8u);
}

// A coordinate read from a list is a finite number of degrees, at most 90 (latitude) or 180
// (longitude) either side of zero; anything else reads as 0, as unreadable text does, and
// names its line.
TEST(LocationListRead, CoordinatesOutOfRangeReadAsZeroAndNameTheirLine)
{
    struct Case {
        const char *latitude, *longitude;
        const char *readLatitude, *readLongitude;
        QStringList faultLines;  // the line numbers the faults name
    };
    // In a 16-line list record 1 starts at line 19: its latitude is line 21, its longitude 23.
    const Case cases[] = {
        {"51.50", "0.12", "51.50", "0.12", {}},
        {"90", "180", "90", "180", {}},
        {"-90", "-180", "-90", "-180", {}},
        {"north", "west", "north", "west", {}},  // unreadable: 0, as ever, without a message
        {"nan", "0.12", "0", "0.12", {"21"}},
        {"51.50", "1e27", "51.50", "0", {"23"}},
        {"inf", "-inf", "0", "0", {"21", "23"}},
        {"90.01", "180.01", "0", "0", {"21", "23"}},
        {"-90.5", "-181", "0", "0", {"21", "23"}},
        {"1e308", "-1e27", "0", "0", {"21", "23"}},
    };
    for (const Case &c : cases) {
        const std::string name = std::string(c.latitude) + " / " + c.longitude;
        QStringList lines = makeList(2, 2, 16);
        lines[20] = QString::fromLatin1(c.latitude);
        lines[22] = QString::fromLatin1(c.longitude);

        QStringList faults;
        const TLocationRec rec = ReadListRecord(lines, 1, 16, &faults);
        EXPECT_EQ(rec.Latitude, c.readLatitude) << name;
        EXPECT_EQ(rec.Longitude, c.readLongitude) << name;
        EXPECT_EQ(rec.City, "A1") << name;  // the rest of the record is read as it stands
        ASSERT_EQ(faults.size(), c.faultLines.size()) << name;
        for (qsizetype i = 0; i < faults.size(); ++i)
            EXPECT_TRUE(faults[i].startsWith("line " + c.faultLines[i] + ": "))
                << name << ": " << faults[i].toStdString();
        if (!faults.isEmpty()) {
            EXPECT_TRUE(faults[0].contains(QString::fromLatin1(c.latitude)) ||
                        faults[0].contains(QString::fromLatin1(c.longitude)))
                << name << ": the fault shows the value read";
        }

        // The whole-list reader checks every record alike; the first record is sound.
        QStringList parseFaults;
        const LocationListFile file = ParseLocationList(lines, 16, 0, -1, &parseFaults);
        ASSERT_EQ(file.records.size(), 2u) << name;
        EXPECT_EQ(file.records[0].Latitude, "0.2") << name;
        EXPECT_EQ(file.records[1], rec) << name;
        EXPECT_EQ(parseFaults, faults) << name;
    }
    // Without a list for the faults the values still read as 0.
    QStringList lines = makeList(1, 1, 15);
    lines[4] = "nan";
    EXPECT_EQ(ReadListRecord(lines, 0, 15).Latitude, "0");
}

TEST(LocationRecord, BearingsSignTheCoordinates)
{
    TLocationRec r;
    r.Latitude = "33.87";
    r.Longitude = "151.21";
    r.BearingNS = "S";
    r.BearingWE = "E";
    EXPECT_DOUBLE_EQ(SignedLatitude(r), -33.87);
    EXPECT_DOUBLE_EQ(SignedLongitude(r), -151.21);
    r.BearingNS = "N";
    r.BearingWE = "W";
    EXPECT_DOUBLE_EQ(SignedLatitude(r), 33.87);
    EXPECT_DOUBLE_EQ(SignedLongitude(r), 151.21);
    r.Latitude = "north";  // unreadable numbers count as 0, without a message
    EXPECT_DOUBLE_EQ(SignedLatitude(r), 0.0);
}

TEST(LocationRecord, RuleFieldsAreReadOnlyWithYes)
{
    TLocationRec r;
    r.Dst = "Yes";
    r.StartDay = "2";
    r.StartWeekday = "6";
    r.StartMonth = "3";
    r.EndDay = "1";
    r.EndWeekday = "6";
    r.EndMonth = "11";
    const DstRule rule = DstRuleOf(r);
    EXPECT_EQ(rule.StartDay, 2);
    EXPECT_EQ(rule.StartWeekday, 6);
    EXPECT_EQ(rule.StartMonth, 3);
    EXPECT_EQ(rule.EndDay, 1);
    EXPECT_EQ(rule.EndMonth, 11);
    r.Dst = "No";
    EXPECT_EQ(DstRuleOf(r), DstRule{});
    r.Dst = "yes";  // only the exact word counts
    EXPECT_FALSE(HasDstRule(r));
}

TEST(ZoneLabels, LineNumberSelectsTheLabelAndCharactersTwoToSevenTheHours)
{
    const QStringList labels{"(-03.50) UTC-03:30 St. John's", "(+00.00) UTC London", "(+05.75) UTC+05:45 Kathmandu"};
    EXPECT_EQ(ZoneLabelAt(labels, 1), labels[0]);
    EXPECT_EQ(ZoneLabelAt(labels, 3), labels[2]);
    EXPECT_TRUE(ZoneLabelAt(labels, 0).isEmpty());
    EXPECT_TRUE(ZoneLabelAt(labels, 4).isEmpty());
    EXPECT_EQ(ZoneTextOf(labels[0]), "-03.50");
    EXPECT_DOUBLE_EQ(ZoneHoursOf(labels[0]), -3.5);
    EXPECT_DOUBLE_EQ(ZoneHoursOf(labels[2]), 5.75);
    EXPECT_DOUBLE_EQ(ZoneHoursOf("(GMT+05:30) Delhi"), 0.0);
    // A damaged zone file: offsets that are no number or beyond the world's zones read as 0.
    for (const char *damaged : {"(9e9999) Far", "(-1e308) Far", "(nan   ) Nowhere", "(+14.50) Beyond"})
        EXPECT_DOUBLE_EQ(ZoneHoursOf(damaged), 0.0) << damaged;
    EXPECT_DOUBLE_EQ(ZoneHoursOf("(+14.00) UTC+14:00 Kiritimati"), 14.0);
}

TEST(DstModeSetting, StoredOneAndManualMeanAutomatic)
{
    EXPECT_EQ(DstModeFromSetting(0), DstAutomatic);
    EXPECT_EQ(DstModeFromSetting(1), DstAutomatic);
    EXPECT_EQ(DstModeFromSetting(2), DstNone);
    EXPECT_EQ(DstModeFromChooser(0), DstAutomatic);
    EXPECT_EQ(DstModeFromChooser(1), DstAutomatic);
    EXPECT_EQ(DstModeFromChooser(2), DstNone);
}
