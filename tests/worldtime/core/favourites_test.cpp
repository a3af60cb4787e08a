// The favourites file's model: loading it, "Original Store", "Use", and the home texts.
#include "base/text_file_io.h"
#include "worldtime/core/favourites.h"
#include "worldtime/core/system_zone.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace worldtime;

namespace {

const QString kFixtures = QStringLiteral(VELMIRO_TEST_DATA_DIR "/worldtime/");
// The degree sign is built from its code point, so the expected texts don't depend on how this
// source is encoded.
const QString kDegree = QString(QChar(0x00B0));

QStringList fixtureLines(const QString &name)
{
    QStringList lines;
    // EXPECT and not ASSERT, because a fatal assertion returns void and can't stand in a function
    // that returns a value. After a failed read the test goes on with whatever lines holds.
    EXPECT_TRUE(base::ReadTextLines(kFixtures + name, lines)) << name.toStdString();
    return lines;
}

// The fixture's eight favourites, by city: Berlin, Delhi, Kuala Lumpur, London (home,
// slot 8), New York (slot 5), Paris, Sydney (slot 1), Tokyo.
struct FavouritesFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so the lists are parsed afresh and a store or
    // swap in one test can't reach the next.
    QStringList zones = fixtureLines("zones_fixture.TXT");
    LocationListFile file = ParseLocationList(fixtureLines("favourites_fixture.TXT"), 16, 8, 8);
    QDateTime july2009{QDate(2009, 7, 1), QTime(12, 0), Qt::UTC};
    WorldTimeSettings settings;
    HomeLocation home;
    FavouriteLocations favs;

    FavouritesFixture()
    {
        // MemLocationSlot is the home's row in the list, counted from 1, and not the Slot text of
        // the record: London is row 4 with Slot "8". LocationCode is the same row counted from 0,
        // hence 3.
        settings.MemLocationSlot = 4;
        settings.LocationListIndex = settings.MemLocationList = MemorisedList;
        settings.LocationCode = 3;
    }

    // Fills home and favs from the records and the settings. Tests that need the tables call it
    // first; it leaves home.Placed false until ApplyHomePlace or a successful use().
    void load() { LoadFavourites(file.records, zones, july2009, settings, home, favs); }
    // calendarYear is the year the calendar shows. It is separate from july2009, which stands for
    // the present moment, so a test can let the two differ.
    UseResult use(const QString &city, int calendarYear = 2009)
    {
        return UseFavouriteAsHome(file, record(city), zones, july2009, calendarYear, settings, home, favs);
    }

    // Returns a copy, so a record fetched before a store or a swap doesn't show the change; the
    // tests look the city up again afterwards. An unknown city fails the test and gives an empty
    // record.
    TLocationRec record(const QString &city) const
    {
        for (const TLocationRec &r : file.records)
            if (r.City == city)
                return r;
        ADD_FAILURE() << "no " << city.toStdString();
        return {};
    }

    QStringList cities() const
    {
        QStringList c;
        for (const TLocationRec &r : file.records)
            c << r.City;
        return c;
    }
};

}  // namespace

TEST(BuildFavouriteName, ShortensLongNamesByTheCountry)
{
    // The limit is on the whole "city, country" text: "Kuala Lumpur, Malaysia" has 22 characters
    // and is shortened. A one-word country is cut to three letters, a longer one to the initials
    // of its words with their case kept, so "of" gives the "o" in USoA. The city is never cut in
    // these cases, even where the result stays over 20.
    const struct {
        const char *city, *country, *name;
    } cases[] = {
        {"Kuala Lumpur", "Malaysia", "Kuala Lumpur, Mal"},
        {"Rio de Janeiro", "United States", "Rio de Janeiro, US"},
        {"London", "United Kingdom", "London, UK"},
        {"New York", "United States of America", "New York, USoA"},
        {"Bratislava", "Slovakia", "Bratislava, Slovakia"},  // 20 characters: kept whole
        {"Montevideo", "Uruguay", "Montevideo, Uruguay"},
        {"Paris", "France", "Paris, France"},
        {"Sri Jayawardenepura Kotte", "Sri Lanka", "Sri Jayawardenepura Kotte, SL"},
        {"Canterbury", "Switzerland", "Canterbury, Swi"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuildFavouriteName(QString::fromUtf8(c.city), QString::fromUtf8(c.country)),
                  QString::fromUtf8(c.name));
}

TEST_F(FavouritesFixture, LoadFillsTheTablesAndTheHomeRecord)
{
    load();

    // The tables are indexed from 1 in the order of the file, so row 4 is London in each of them.
    EXPECT_EQ(favs.FavouriteNames[3], "Kuala Lumpur, Mal");
    EXPECT_EQ(favs.FavouriteNames[4], "London, UK");
    EXPECT_EQ(favs.FavouriteNames[1], "Berlin, Germany");
    EXPECT_EQ(favs.FavouriteCities[5], "New York");
    // The key is city and country joined with nothing between them.
    EXPECT_EQ(favs.FavouriteKeys[4], "LondonUnited Kingdom");
    EXPECT_EQ(favs.FavouriteCoordinates[4], "51.51" + kDegree + " N, 0.13" + kDegree + " W");
    // Minutes are truncated, not rounded: 0.1276 x 60 = 7.66 gives 07', with a leading zero.
    EXPECT_EQ(favs.FavouriteCoordinatesDMS[4], "51" + kDegree + "30' N, 0" + kDegree + "07' W");
    EXPECT_DOUBLE_EQ(favs.FavouriteLatitudes[7], -33.8688);  // Sydney, south
    EXPECT_DOUBLE_EQ(favs.FavouriteLongitudes[1], -13.405);  // Berlin, east
    // Longitudes count west as positive, the reverse of the usual map sign. The tables also keep
    // the file's full precision, where the texts show 0.13.
    EXPECT_DOUBLE_EQ(favs.FavouriteLongitudes[4], 0.1276);   // London, west
    EXPECT_EQ(favs.FavouriteZoneTexts[5], "-05.00");
    EXPECT_DOUBLE_EQ(favs.FavouriteZones[2], 5.5);

    EXPECT_EQ(home.HomeIndex, 4);
    EXPECT_EQ(favs.HomeFavouriteIndex, 4);
    EXPECT_EQ(favs.ReplaceIndex, 7);  // Sydney holds slot "1"

    EXPECT_EQ(home.HomeRecord.City, "London");
    // The home record's coordinates are already rounded to two decimals, so numbers made from it
    // are coarser than those in the favourites tables.
    EXPECT_EQ(home.HomeRecord.Latitude, "51.51");
    EXPECT_EQ(home.HomeRecord.Longitude, "0.13");
    EXPECT_EQ(home.HomeRecord.Slot, "8");
    EXPECT_EQ(home.HomeZoneLabel, zones[0]);
    EXPECT_EQ(home.HomeTitle, "London, United Kingdom");
}

TEST_F(FavouritesFixture, LoadGivesEachFavouriteItsWindowAndFlag)
{
    load();
    // 1 July 2009 is day 182. It lies inside 88..298 and 67..305, but in the gap of Sydney's
    // window, which runs from 277 over the new year to 95.
    const struct {
        int index, start, end, flag;
    } expected[] = {
        {4, 88, 298, 1},  // London
        {5, 67, 305, 1},  // New York
        {7, 277, 95, 0},  // Sydney, southern winter
        {2, 0, 0, 0},     // Delhi, no rule
        {8, 0, 0, 0},     // Tokyo, no rule
    };
    for (const auto &e : expected) {
        EXPECT_EQ(favs.FavouriteDstStart[e.index], e.start) << e.index;
        EXPECT_EQ(favs.FavouriteDstEnd[e.index], e.end) << e.index;
        EXPECT_EQ(favs.FavouriteDstFlags[e.index], e.flag) << e.index;
    }

    // The home's mode governs the flags of all eight favourites, not just the home's own.
    settings.HomeDstMode = DstNone;
    load();
    for (int i = 1; i <= FavouriteCount; ++i)
        EXPECT_EQ(favs.FavouriteDstFlags[i], 0) << i;
    EXPECT_EQ(favs.FavouriteDstStart[4], 88);  // the windows stay
}

TEST_F(FavouritesFixture, DayRollOverRecomputesFlagsFromStoredWindows)
{
    load();
    // Set by hand because this test doesn't call ApplyHomePlace; RefreshDstFlags works from the
    // stored windows and resolves no rule.
    home.HomeDstStartNow = 88;
    home.HomeDstEndNow = 298;
    // 1 December is day 335: past London's end day 298, and after Sydney's start day 277.
    RefreshDstFlags(QDateTime(QDate(2009, 12, 1), QTime(12, 0), Qt::UTC), DstAutomatic, home, favs);
    EXPECT_EQ(favs.FavouriteDstFlags[4], 0);
    EXPECT_EQ(favs.FavouriteDstFlags[7], 1);  // Sydney's summer
    EXPECT_EQ(home.DstInForceNow, 0);
}

// A program that keeps running over the new year: each place takes the next year's window when
// its own date (standard time) reaches it, and not before.
TEST_F(FavouritesFixture, WindowsFollowEachPlaceIntoTheNewYear)
{
    const QDateTime beforeNewYear(QDate(2026, 12, 31), QTime(12, 0), Qt::UTC);
    LoadFavourites(file.records, zones, beforeNewYear, settings, home, favs);
    // The home keeps its own copy of the current window beside row 4 of the tables, so both have
    // to be followed into the new year.
    ApplyHomePlace(home.HomeRecord, zones, beforeNewYear, 2026, DstAutomatic, home);
    // 2026 by hand: UK 29 March (88) .. 25 October (298); US 8 March (67) .. 1 November (305);
    // Australia 4 October (277) .. 5 April (95).
    EXPECT_EQ(home.HomeDstStartNow, 88);
    EXPECT_EQ(home.HomeDstEndNow, 298);
    EXPECT_EQ(favs.FavouriteDstStart[7], 277);
    // At 13:00 UTC Sydney's standard time is 23:00 on 31 December, though its clock with the
    // summer hour already reads midnight. Going by the clock would change the window an hour
    // early. The result tells whether a window was replaced.
    EXPECT_FALSE(RefreshDstWindows(beforeNewYear.addSecs(3600), DstAutomatic, home, favs));

    // 00:30 UTC on 1 January 2027: London, Berlin, Sydney and Tokyo are in 2027, New York not
    // yet. 2027 by hand: UK 28 March (87) .. 31 October (304); Australia 3 October (276) ..
    // 4 April (94).
    const QDateTime afterLondonsMidnight(QDate(2027, 1, 1), QTime(0, 30), Qt::UTC);
    EXPECT_TRUE(RefreshDstWindows(afterLondonsMidnight, DstAutomatic, home, favs));
    EXPECT_EQ(home.HomeDstStartNow, 87);
    EXPECT_EQ(home.HomeDstEndNow, 304);
    // The year the home's window was resolved for is kept with it.
    EXPECT_EQ(home.HomeDstYearNow, 2027);
    EXPECT_EQ(favs.FavouriteDstStart[4], 87);
    EXPECT_EQ(favs.FavouriteDstEnd[4], 304);
    EXPECT_EQ(favs.FavouriteDstStart[7], 276);
    EXPECT_EQ(favs.FavouriteDstEnd[7], 94);
    // 1 January is day 1, before the end day 94, so the new window still has daylight saving in
    // force.
    EXPECT_EQ(favs.FavouriteDstFlags[7], 1);
    EXPECT_EQ(favs.FavouriteDstStart[5], 67);  // New York: 19:30 on 31 December
    EXPECT_EQ(favs.FavouriteDstEnd[5], 305);
    EXPECT_EQ(favs.FavouriteDstStart[2], 0);  // Delhi keeps no rule
    // New York's midnight: US 2027 14 March (73) .. 7 November (311).
    EXPECT_TRUE(RefreshDstWindows(QDateTime(QDate(2027, 1, 1), QTime(5, 0), Qt::UTC), DstAutomatic, home, favs));
    EXPECT_EQ(favs.FavouriteDstStart[5], 73);
    EXPECT_EQ(favs.FavouriteDstEnd[5], 311);
    // A clock set back a year gives the old windows again.
    EXPECT_TRUE(RefreshDstWindows(beforeNewYear, DstAutomatic, home, favs));
    EXPECT_EQ(home.HomeDstStartNow, 88);
    EXPECT_EQ(favs.FavouriteDstStart[5], 67);
}

TEST_F(FavouritesFixture, HomeRecordComesOnlyFromAValidMemLocation)
{
    // Rows start at 1, so 0 names no favourite and the home record and title stay empty.
    settings.MemLocationSlot = 0;
    load();
    EXPECT_TRUE(home.HomeRecord.City.isEmpty());
    EXPECT_TRUE(home.HomeTitle.isEmpty());

    settings.MemLocationSlot = 5;
    load();
    EXPECT_EQ(home.HomeRecord.City, "New York");
    // The rule comes along with the record: "2" is the second Sunday, on which the United States
    // starts.
    EXPECT_EQ(home.HomeRecord.StartDay, "2");
}

TEST_F(FavouritesFixture, StoreOverTheOldestKeepsItsSlotAndResorts)
{
    load();
    // The last field, Slot, is empty; storing has to supply it.
    TLocationRec cairo{"Cairo", "Egypt", "30.0444", "N", "31.2357", "E", "2", "No", "0", "0", "0", "0", "0", "0", ""};
    // Sydney's row is overwritten and the list sorted again by city. The newcomer inherits Slot
    // "1", so the set of slots stays complete.
    ASSERT_EQ(StoreOverFavourite(file, cairo, favs.ReplaceIndex, home, settings), StoreResult::Stored);

    EXPECT_EQ(cities(),
              (QStringList{"Berlin", "Cairo", "Delhi", "Kuala Lumpur", "London", "New York", "Paris", "Tokyo"}));
    EXPECT_EQ(record("Cairo").Slot, "1");
    EXPECT_EQ(record("Cairo").Latitude, "30.0444");  // the stored place keeps its list text
    // Storing rewrites the coordinates of the other favourites to two decimals.
    const QRegularExpression twoDecimals(QStringLiteral("^\\d+\\.\\d\\d$"));
    for (const TLocationRec &r : file.records) {
        if (r.City == "Cairo")
            continue;
        EXPECT_TRUE(twoDecimals.match(r.Latitude).hasMatch()) << r.City.toStdString();
        EXPECT_TRUE(twoDecimals.match(r.Longitude).hasMatch()) << r.City.toStdString();
    }
    EXPECT_EQ(record("London").Latitude, "51.51");
    // Cairo sorts in above London and Sydney leaves from below it, so the home's row goes from 4
    // to 5. Left at 4, the setting would name Kuala Lumpur.
    EXPECT_EQ(settings.MemLocationSlot, 5);  // London moved down one place
    EXPECT_EQ(settings.LocationCode, 4);     // the saved list is the favourites list
}

TEST_F(FavouritesFixture, StoreKeepsTheLocationCodeOfAnotherList)
{
    load();
    // The saved location now belongs to another list, so LocationCode is no row of the favourites
    // and must not follow the sort. MemLocationSlot still does.
    settings.MemLocationList = 1;
    TLocationRec cairo;
    cairo.City = "Cairo";
    ASSERT_EQ(StoreOverFavourite(file, cairo, 7, home, settings), StoreResult::Stored);
    EXPECT_EQ(settings.MemLocationSlot, 5);
    EXPECT_EQ(settings.LocationCode, 3);
}

TEST_F(FavouritesFixture, StoringAFavouriteAgainChangesNothing)
{
    load();
    // Copies taken before the call. Comparing the formatted text covers the order, slots and
    // coordinates of the records in one step.
    const LocationListFile before = file;
    const WorldTimeSettings settingsBefore = settings;
    ASSERT_EQ(StoreOverFavourite(file, record("Paris"), 7, home, settings), StoreResult::AlreadyFavourite);
    EXPECT_EQ(FormatLocationList(file, true), FormatLocationList(before, true));
    EXPECT_EQ(settings, settingsBefore);
}

TEST_F(FavouritesFixture, UseSwapsSlotsAndMovesTheHome)
{
    load();
    ASSERT_EQ(use("New York"), UseResult::MadeHome);

    // Slots change hands but rows don't move. The two fives here are different things: "5" is the
    // Slot New York gave up, while MemLocationSlot 5 is its row.
    EXPECT_EQ(record("London").Slot, "5");  // the old home takes the new home's slot
    EXPECT_EQ(record("New York").Slot, "8");
    EXPECT_EQ(settings.MemLocationSlot, 5);
    EXPECT_EQ(settings.LocationCode, 4);
    EXPECT_EQ(settings.LocationListIndex, MemorisedList);
    EXPECT_EQ(settings.MemLocationList, MemorisedList);
    EXPECT_EQ(home.HomeIndex, 5);

    EXPECT_EQ(home.HomeTitle, "New York, United States");
    // Read from the rounded record texts, hence 40.71 and 74.01 exactly.
    EXPECT_DOUBLE_EQ(home.HomeLatitude, 40.71);
    EXPECT_DOUBLE_EQ(home.HomeLongitude, 74.01);  // west positive
    EXPECT_DOUBLE_EQ(home.HomeTimeZone, -5.0);
    EXPECT_EQ(home.HomeZoneLabel, zones[2]);
    EXPECT_EQ(home.HomeDstStartNow, 67);
    EXPECT_EQ(home.HomeDstEndNow, 305);
    EXPECT_EQ(home.DstInForceNow, 1);
    // The summary uses the shortened name, since "New York, United States" has 23 characters; the
    // title keeps the country in full.
    EXPECT_EQ(home.HomeSummaryNoDst, "New York, US [40.71" + kDegree + " N, 74.01" + kDegree + " W], TZ: -05.00");
    EXPECT_EQ(home.HomeSummary, home.HomeSummaryNoDst + ", DST: Active");
}

// The calendar resolves HomeDstRule for the year it shows; a new home must bring its own rule
// with it at once, not the old home's until the next start.
TEST_F(FavouritesFixture, UseAppliesTheNewHomesRuleToTheCalendarAtOnce)
{
    load();
    // The present is 2009 and the calendar shows 2030, so a window resolved for the wrong one of
    // the two years is noticed.
    ApplyHomePlace(home.HomeRecord, zones, july2009, 2030, DstAutomatic, home);
    ASSERT_EQ(CalendarYearDstWindow(home, DstAutomatic, 2030), (DstWindow{90, 300}));  // 31 Mar, 27 Oct

    ASSERT_EQ(use("Sydney", 2030), UseResult::MadeHome);
    // First Sundays of October and April 2030: 6 October and 7 April.
    EXPECT_EQ(home.HomeDstRule, (DstRule{6, 10, 6, 4, 1, 1}));
    // 273 days precede October and 90 precede April, so 273 + 6 = 279 and 90 + 7 = 97.
    EXPECT_EQ(CalendarYearDstWindow(home, DstAutomatic, 2030), (DstWindow{279, 97}));
    EXPECT_EQ(CalendarYearDstWindow(home, DstNone, 2030), DstWindow{});
    // HomeDstStart and HomeDstEnd belong to the calendar's year, the fields ending in Now to the
    // current one.
    EXPECT_EQ(home.HomeDstStart, 279);
    EXPECT_EQ(home.HomeDstEnd, 97);
    EXPECT_EQ(home.HomeDstStartNow, 277);  // the current year, 2009
    EXPECT_EQ(home.DstInForceNow, 0);

    ASSERT_EQ(use("Delhi", 2030), UseResult::MadeHome);
    EXPECT_EQ(home.HomeDstRule, DstRule{});
    EXPECT_EQ(CalendarYearDstWindow(home, DstAutomatic, 2031), DstWindow{});
    // A home without a rule must clear the days; Sydney's 279 and 97 may not linger.
    EXPECT_EQ(home.HomeDstStart, 0);
    EXPECT_EQ(home.HomeDstEnd, 0);
    EXPECT_EQ(home.HomeSummary.right(15), ", DST: Inactive");
}

// The home's clock, the one the calendar's today and the alarms keep to, is the home's own
// whatever the computer's zone; the expected readings are the time zone database's.
TEST_F(FavouritesFixture, HomeClockIsTheHomesOwnZoneAndSummerTime)
{
    load();
    EXPECT_FALSE(home.Placed);
    ApplyHomePlace(home.HomeRecord, zones, july2009, 2009, DstAutomatic, home);
    // Each instant falls on another date at the home than in UTC: London reads 00:30 on 2 July,
    // Delhi 01:30 on 2 July, New York 22:00 on 30 June, Sydney 01:00 on 2 July. A clock left on
    // UTC would fail on the date as well.
    const struct {
        const char *city;
        QByteArray zone;
        QDateTime utc;
    } cases[] = {
        {"London", "Europe/London", QDateTime(QDate(2009, 7, 1), QTime(23, 30), Qt::UTC)},
        {"Delhi", "Asia/Kolkata", QDateTime(QDate(2009, 7, 1), QTime(20, 0), Qt::UTC)},
        {"New York", "America/New_York", QDateTime(QDate(2009, 7, 1), QTime(2, 0), Qt::UTC)},
        {"Sydney", "Australia/Sydney", QDateTime(QDate(2009, 7, 1), QTime(15, 0), Qt::UTC)},
    };
    for (const auto &c : cases) {
        // London is the home from the start, and use() would answer AlreadyHome for it.
        if (home.HomeRecord.City != QLatin1String(c.city)) {
            ASSERT_EQ(use(QLatin1String(c.city)), UseResult::MadeHome) << c.city;
        }
        EXPECT_TRUE(home.Placed);
        const QDateTime onHomeClock = HomeTimeAt(c.utc, DstAutomatic, home);
        const QDateTime expected = c.utc.toTimeZone(QTimeZone(c.zone));
        EXPECT_EQ(onHomeClock.date(), expected.date()) << c.city;
        EXPECT_EQ(onHomeClock.time(), expected.time()) << c.city;
        // QDateTime's == compares instants and ignores how they are displayed, so this can't
        // replace the date and time checks above, nor they it.
        EXPECT_EQ(onHomeClock, c.utc) << c.city;  // still the same instant
    }
}

TEST_F(FavouritesFixture, UseRefusesTheHomeAndPlacesThatAreNotFavourites)
{
    load();
    const QByteArray before = FormatLocationList(file, true);
    const WorldTimeSettings settingsBefore = settings;
    EXPECT_EQ(use("London"), UseResult::AlreadyHome);
    TLocationRec cairo;
    cairo.City = "Cairo";
    // Called directly, because use() looks the city up in the file and would report a failure for
    // Cairo before the call.
    EXPECT_EQ(UseFavouriteAsHome(file, cairo, zones, july2009, 2009, settings, home, favs), UseResult::NotFavourite);
    EXPECT_EQ(FormatLocationList(file, true), before);
    EXPECT_EQ(settings, settingsBefore);
    EXPECT_EQ(home.HomeRecord.City, "London");
}

TEST_F(FavouritesFixture, ReplaceDialogRows)
{
    load();
    // The zone field "2" is not a number of hours; with this fixture's zones list it gives +01.00.
    TLocationRec cairo{"Cairo", "Egypt", "30.0444", "N", "31.2357", "E", "2", "No", "0", "0", "0", "0", "0", "0", ""};
    ReplaceRows rows = BuildReplaceRows(file, cairo, zones, false, favs);
    EXPECT_FALSE(rows.alreadyFavourite);
    EXPECT_EQ(rows.upper[4], "London, United Kingdom");
    EXPECT_EQ(rows.lower[4], "51.51" + kDegree + " N, 0.13" + kDegree + " W; TZ: +00.00");
    // Rows 1 to 8 are the favourites and row 9 is the candidate.
    EXPECT_EQ(rows.upper[9], "Cairo, Egypt");
    EXPECT_EQ(rows.lower[9], "30.04" + kDegree + " N, 31.24" + kDegree + " E; TZ: +01.00");

    rows = BuildReplaceRows(file, cairo, zones, true, favs);
    // The flag selects degrees and minutes, again truncated: 0.0444 x 60 = 2.66 gives 02'.
    EXPECT_EQ(rows.lower[9], "30" + kDegree + "02' N, 31" + kDegree + "14' E; TZ: +01.00");
    EXPECT_TRUE(BuildReplaceRows(file, record("Tokyo"), zones, false, favs).alreadyFavourite);
}

TEST(HomeTexts, DecimalAndDegreesForms)
{
    EXPECT_EQ(HomeLatitudeText(-33.87, false), "-33.87");
    EXPECT_EQ(HomeLongitudeText(0.5, false), "0.50");
    EXPECT_EQ(HomeLatitudeText(51.5, true), "51" + kDegree + "30'");
    // The whole degrees are 0 and can't carry a sign, so the minus must be written separately or
    // the side of the meridian is lost.
    EXPECT_EQ(HomeLongitudeText(-0.25, true), "-0" + kDegree + "15'");
}

TEST(SystemZone, StandardOffsetWhateverTheSeason)
{
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC);
    const QDateTime winter(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC);
    EXPECT_DOUBLE_EQ(GetWindowsTimeZoneHours(QTimeZone("America/New_York"), summer), -5.0);
    EXPECT_DOUBLE_EQ(GetWindowsTimeZoneHours(QTimeZone("Asia/Kolkata"), summer), 5.5);
    // January is Sydney's summer, when its clocks stand at +11; the added hour has to be left out.
    EXPECT_DOUBLE_EQ(GetWindowsTimeZoneHours(QTimeZone("Australia/Sydney"), winter), 10.0);
    // Irish summer time is the law's standard time; the lists call GMT Dublin's standard.
    EXPECT_DOUBLE_EQ(GetWindowsTimeZoneHours(QTimeZone("Europe/Dublin"), summer), 0.0);
    EXPECT_DOUBLE_EQ(GetWindowsTimeZoneHours(QTimeZone("Europe/Dublin"), winter), 0.0);
    EXPECT_DOUBLE_EQ(GetWindowsTimeZoneHours(QTimeZone("UTC"), summer), 0.0);
}
