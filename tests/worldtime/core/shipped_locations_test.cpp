// The location lists that ship in the factory folder: their format, and every place's
// daylight-saving rule and zone offset against the real zone as Qt's time-zone data has it.
#include "base/text_file_io.h"
#include "support/test_files.h"
#include "worldtime/core/dst_rules.h"
#include "worldtime/core/location_lists.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace worldtime {
// Readable records in failure messages.
void PrintTo(const TLocationRec &r, std::ostream *os)
{
    QStringList fields;
    for (int f = 0; f < LocationFieldCount; ++f)
        fields << LocationField(r, f);
    *os << fields.join(QLatin1String(" | ")).toStdString();
}
}  // namespace worldtime

using namespace worldtime;

namespace {

using testsupport::kFactoryData;
constexpr int kFirstYear = 2020;
constexpr int kLastYear = 2035;

// Years in which a zone's real changes do not follow the weekday rule its places ship with,
// as the tz database's rules give them.
const std::map<QString, std::set<int>> kKnownMismatches = {
    // Egypt kept no daylight saving before 2023. It ends on the Friday after the last
    // Thursday of October, which is the last Friday unless 31 October is a Thursday.
    {"Africa/Cairo", {2020, 2021, 2022, 2024, 2030}},
    // Moved from Mountain to Central time in autumn 2022, ending summer time a week early.
    {"America/Ciudad_Juarez", {2022}},
    // Greenland moved its standard time an hour east in March 2023, without summer time.
    {"America/Nuuk", {2023}},
    // Chile changes on the first Sunday on or after 2 September and 2 April: a week after the
    // first Sunday when the 1st is a Sunday (September 2024 and 2030, April 2029 and 2035);
    // 2022 started a week later for the referendum.
    {"America/Santiago", {2022, 2024, 2029, 2030, 2035}},
    {"Pacific/Easter", {2022, 2024, 2029, 2030, 2035}},
    // Israel starts on the Friday before the last Sunday of March: the fifth Friday when
    // 31 March is a Sunday.
    {"Asia/Jerusalem", {2024, 2030}},
    // Palestine changes on the last Saturday on or before the 30th (a week before the last
    // Saturday when the 31st is one: October 2026, March 2029 and 2035); up to 2025 it
    // followed other dates, starting after Ramadan in 2023-2025.
    {"Asia/Gaza", {2020, 2021, 2022, 2023, 2024, 2025, 2026, 2029, 2035}},
    {"Asia/Hebron", {2020, 2021, 2022, 2023, 2024, 2025, 2026, 2029, 2035}},
};

// Morocco moves its clocks back for Ramadan, which no weekday rule follows: its places ship
// without daylight saving.
const std::set<QString> kRamadanZones = {"Africa/Casablanca", "Africa/El_Aaiun"};

std::map<QString, QString> placeZones()
{
    std::map<QString, QString> zones;
    QStringList lines;
    EXPECT_TRUE(base::ReadTextLines(VELMIRO_TEST_DATA_DIR "/worldtime/shipped_location_zones.tsv", lines));
    for (const QString &line : lines) {
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() == 2)
            zones[cols[0]] = cols[1];
    }
    return zones;
}

LocationListFile readList(int index)
{
    QStringList lines;
    EXPECT_TRUE(base::ReadTextLines(kFactoryData + QString::fromLatin1(LocationList(index).fileName), lines))
        << LocationList(index).fileName;
    return ParseLocationList(lines, LocationList(index).linesPerRecord);
}

// The place's own name: the two master lists name the country first.
QString cityOf(const TLocationRec &rec, int list)
{
    return list == CapitalsList || list == AlphaList ? rec.Country : rec.City;
}

struct Changes {
    std::vector<int> starts, ends;
};

// The zone's daylight-saving changes by year. A change counts on the standard-time day whose
// 02:00 lies nearest to it, the moment the program moves its clocks.
std::map<int, Changes> realChanges(const QTimeZone &zone)
{
    std::map<int, Changes> years;
    const auto list = zone.transitions(QDateTime(QDate(kFirstYear - 1, 12, 20), QTime(0, 0), Qt::UTC),
                                       QDateTime(QDate(kLastYear + 1, 1, 10), QTime(0, 0), Qt::UTC));
    for (const QTimeZone::OffsetData &t : list) {
        const QDateTime before = t.atUtc.addSecs(-1);
        const int from = zone.offsetFromUtc(before);
        const int to = t.offsetFromUtc;
        if (zone.isDaylightTime(before) == (t.daylightTimeOffset != 0) || from == to)
            continue;  // a new standard offset, not daylight saving
        const QDate day = t.atUtc.addSecs(std::min(from, to) + 10 * 3600).date();
        Changes &c = years[day.year()];
        (to > from ? c.starts : c.ends).push_back(day.dayOfYear());
    }
    return years;
}

// Lower offset of the year's two seasons: the standard offset as the zone labels write it.
double standardHours(const QTimeZone &zone, int year)
{
    const int jan = zone.offsetFromUtc(QDateTime(QDate(year, 1, 15), QTime(12, 0), Qt::UTC));
    const int jul = zone.offsetFromUtc(QDateTime(QDate(year, 7, 15), QTime(12, 0), Qt::UTC));
    return std::min(jan, jul) / 3600.0;
}

struct ShippedPlace {
    TLocationRec rec;
    QString city;
    QString zone;
};

class ShippedLocations : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const auto zones = placeZones();
        for (int list = 0; list < LocationListCount; ++list) {
            for (const TLocationRec &rec : readList(list).records) {
                const QString city = cityOf(rec, list);
                if (places().count(city))
                    continue;
                const auto z = zones.find(city);
                ASSERT_NE(z, zones.end()) << "no zone for " << city.toStdString();
                places()[city] = {rec, city, z->second};
            }
        }
        QStringList lines;
        ASSERT_TRUE(base::ReadTextLines(kFactoryData + "TimeZones.TXT", lines));
        labels() = lines;
    }
    static std::map<QString, ShippedPlace> &places()
    {
        static std::map<QString, ShippedPlace> p;
        return p;
    }
    static QStringList &labels()
    {
        static QStringList l;
        return l;
    }
};

}  // namespace

TEST_F(ShippedLocations, EveryListHasExactlyItsCountOfRecordsInItsFormat)
{
    for (int list = 0; list < LocationListCount; ++list) {
        const QString name = QString::fromLatin1(LocationList(list).fileName);
        const QByteArray bytes = testsupport::FileBytes(kFactoryData + name);
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << name.toStdString() << ": CR LF ends";
        const QStringList lines = base::DecodeTextLines(bytes);
        const int lpr = LocationList(list).linesPerRecord;
        const int count = TextToInt(lines.value(0));
        EXPECT_GT(count, 0) << name.toStdString();
        EXPECT_EQ(lines.size(), 2 + count * lpr) << name.toStdString();
        EXPECT_TRUE(lines.value(1).isEmpty());
        for (int k = 0; k < count; ++k) {
            const TLocationRec r = ReadListRecord(lines, k, lpr);
            const std::string where = name.toStdString() + " record " + std::to_string(k);
            EXPECT_TRUE(lines.value(2 + (k + 1) * lpr - 1).isEmpty()) << where;
            const double lat = TextToDouble(r.Latitude), lon = TextToDouble(r.Longitude);
            EXPECT_TRUE(lat >= 0 && lat <= 90 && (r.BearingNS == "N" || r.BearingNS == "S")) << where;
            EXPECT_TRUE(lon >= 0 && lon <= 180 && (r.BearingWE == "W" || r.BearingWE == "E")) << where;
            EXPECT_FALSE(ZoneLabelAt(labels(), TimeZoneLine(r)).isEmpty()) << where;
            if (r.Dst == "No") {
                for (int f = 8; f < LocationFieldsWithoutSlot; ++f)
                    EXPECT_EQ(LocationField(r, f), "0") << where;
            } else {
                ASSERT_EQ(r.Dst, "Yes") << where;
                const DstRule rule = DstRuleOf(r);
                for (auto [code, weekday, month] : {std::tuple{rule.StartDay, rule.StartWeekday, rule.StartMonth},
                                                    std::tuple{rule.EndDay, rule.EndWeekday, rule.EndMonth}}) {
                    EXPECT_TRUE(month >= 1 && month <= 12) << where;
                    EXPECT_TRUE(weekday == FixedDateWeekday ? code >= 1 && code <= 31
                                                            : weekday >= 0 && weekday <= 6 && code >= 0 && code <= 4)
                        << where;
                }
            }
        }
    }
}

TEST_F(ShippedLocations, FavouritesAndUserPlacesHoldEightDistinctSlots)
{
    for (int list : {UserDefinedList, MemorisedList}) {
        const LocationListFile file = readList(list);
        ASSERT_EQ(file.count, 8);
        std::set<QString> slotValues;
        QByteArray previous;
        for (const TLocationRec &r : file.records) {
            slotValues.insert(r.Slot);
            EXPECT_LT(previous, r.City.toUtf8()) << "sorted by city";
            previous = r.City.toUtf8();
        }
        EXPECT_EQ(slotValues, (std::set<QString>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    }
}

TEST_F(ShippedLocations, ZoneLabelsCarryTheirOffsetInCharactersTwoToSeven)
{
    ASSERT_FALSE(labels().isEmpty());
    double previous = -24;
    for (const QString &label : labels()) {
        const double hours = ZoneHoursOf(label);
        EXPECT_GT(hours, previous) << label.toStdString();
        EXPECT_TRUE(label.startsWith('(') && label.at(7) == ')') << label.toStdString();
        previous = hours;
    }
}

TEST_F(ShippedLocations, EachPlaceHasItsZonesStandardOffset)
{
    for (const auto &[city, p] : places()) {
        const QTimeZone zone(p.zone.toUtf8());
        ASSERT_TRUE(zone.isValid()) << p.zone.toStdString();
        const double expected =
            kRamadanZones.count(p.zone)
                ? zone.standardTimeOffset(QDateTime(QDate(2030, 7, 15), QTime(12, 0), Qt::UTC)) / 3600.0
                : standardHours(zone, 2030);
        EXPECT_DOUBLE_EQ(ZoneHoursOf(ZoneLabelAt(labels(), TimeZoneLine(p.rec))), expected)
            << city.toStdString() << " " << p.zone.toStdString();
    }
}

TEST_F(ShippedLocations, RulesFollowTheZonesRealChanges2020To2035)
{
    int withRule = 0;
    for (const auto &[city, p] : places()) {
        if (!HasDstRule(p.rec))
            continue;
        ++withRule;
        const auto changes = realChanges(QTimeZone(p.zone.toUtf8()));
        std::set<int> mismatches;
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            const DstWindow w = ResolveDstWindow(DstRuleOf(p.rec), year);
            const auto c = changes.find(year);
            const bool same = c != changes.end() && c->second.starts == std::vector<int>{w.Start} &&
                              c->second.ends == std::vector<int>{w.End};
            if (!same)
                mismatches.insert(year);
        }
        const auto known = kKnownMismatches.find(p.zone);
        EXPECT_EQ(mismatches, known == kKnownMismatches.end() ? std::set<int>{} : known->second)
            << city.toStdString() << " (" << p.zone.toStdString() << ")";
    }
    EXPECT_GT(withRule, 100);
}

TEST_F(ShippedLocations, PlacesWithoutARuleHaveNoDaylightSaving)
{
    for (const auto &[city, p] : places()) {
        if (HasDstRule(p.rec) || kRamadanZones.count(p.zone))
            continue;
        for (const auto &[year, c] : realChanges(QTimeZone(p.zone.toUtf8()))) {
            if (year >= 2026) {
                EXPECT_TRUE(c.starts.empty() && c.ends.empty())
                    << city.toStdString() << " (" << p.zone.toStdString() << ") changes in " << year;
            }
        }
    }
}

TEST_F(ShippedLocations, RegionalListsAgreeWithTheMasterList)
{
    std::map<QString, TLocationRec> master;
    for (TLocationRec r : readList(AlphaList).records) {
        std::swap(r.City, r.Country);
        master[r.City] = r;
    }
    for (int list = 0; list <= 8; ++list)
        for (const TLocationRec &r : readList(list).records) {
            ASSERT_TRUE(master.count(r.City)) << r.City.toStdString();
            EXPECT_EQ(master[r.City], r) << r.City.toStdString();
        }
    const LocationListFile capitals = readList(CapitalsList);
    EXPECT_GE(capitals.count, 190);
    for (TLocationRec r : capitals.records) {
        std::swap(r.City, r.Country);
        EXPECT_TRUE(master.count(r.City)) << r.City.toStdString();
    }
}
