// The new-city checks and record, the user-defined ring, the rule refresh from the master list,
// and the small map's label placement.
#include "support/qt_print.h"
#include "worldtime/core/map_labels.h"
#include "worldtime/core/new_city.h"
#include "worldtime/core/rule_refresh.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace worldtime;

namespace {

// A sound place: 45.5 N, 30 E, the 16th zone of 30, no daylight saving.
NewCityEntry soundEntry()
{
    NewCityEntry e;
    e.City = QStringLiteral("Testville");
    e.Country = QStringLiteral("Testland");
    e.LatitudeText = QStringLiteral("45.5");
    e.LongitudeText = QStringLiteral("30");
    // The bearings are chooser positions: the record test below reads 0 here as "N" and 1 on the
    // next line as "E".
    e.BearingNSIndex = 0;
    e.BearingWEIndex = 1;
    // Counted from zero, while the record stores the zone counted from one, so 15 becomes "16" in
    // TheRecordItBuilds.
    e.TimeZoneIndex = 15;
    e.TimeZoneCount = 30;
    return e;
}

// Switches the sound entry to degrees and minutes. The decimal texts 45.5 and 30 stay in place and
// are valid, so a range message from such an entry can only come from the four texts given here.
NewCityEntry withDegrees(const char *latDeg, const char *latMin, const char *lonDeg, const char *lonMin)
{
    NewCityEntry e = soundEntry();
    e.DegreesMinutes = true;
    e.LatDegText = QLatin1String(latDeg);
    e.LatMinText = QLatin1String(latMin);
    e.LonDegText = QLatin1String(lonDeg);
    e.LonMinText = QLatin1String(lonMin);
    return e;
}

// The arguments are chooser positions, not the stored numbers. Days count from "Last" at 0, so 15
// is the 15th; weekday 6 is Sunday and 7 is "N/A"; months count from zero, so 3 is April and is
// stored as "4".
NewCityEntry withRule(int sd, int sw, int sm, int ed, int ew, int em)
{
    NewCityEntry e = soundEntry();
    e.RuleChosen = true;
    e.StartDay = sd;
    e.StartWeekday = sw;
    e.StartMonth = sm;
    e.EndDay = ed;
    e.EndWeekday = ew;
    e.EndMonth = em;
    return e;
}

}  // namespace

// Each row spoils one aspect of an entry that is otherwise sound and expects the exact text of one
// message, so a check that is dropped or answers with a neighbour's message shows up under the
// row's name.
TEST(NewCityCheck, EachFaultGivesItsMessage)
{
    const QString latitude = QStringLiteral("Latitude must be between 0 and 90");
    const QString longitude = QStringLiteral("Longitude must be between 0 and 180");
    const QString rule = QStringLiteral("You have not selected valid dates for Daylight Saving Time!");
    const struct {
        const char *what;
        // Takes the entry by reference so that a row can either alter single fields or replace the
        // whole entry with one from withDegrees or withRule.
        std::function<void(NewCityEntry &)> change;
        QString message;
    } cases[] = {
        {"no city", [](NewCityEntry &e) { e.City.clear(); }, QStringLiteral("You must enter a city name!")},
        {"no country", [](NewCityEntry &e) { e.Country.clear(); }, QStringLiteral("You must enter a country name!")},
        {"city named like its country", [](NewCityEntry &e) { e.City = e.Country = QStringLiteral("Malta"); },
         QStringLiteral("Please ensure the name of your city and country differ!")},
        {"empty latitude", [](NewCityEntry &e) { e.LatitudeText.clear(); }, latitude},
        {"latitude no number", [](NewCityEntry &e) { e.LatitudeText = QStringLiteral("4x"); }, latitude},
        {"longitude no number", [](NewCityEntry &e) { e.LongitudeText = QStringLiteral("east"); }, longitude},
        {"latitude above 90", [](NewCityEntry &e) { e.LatitudeText = QStringLiteral("90.01"); }, latitude},
        {"longitude below 0", [](NewCityEntry &e) { e.LongitudeText = QStringLiteral("-1"); }, longitude},
        {"longitude not finite", [](NewCityEntry &e) { e.LongitudeText = QStringLiteral("inf"); }, longitude},
        {"no north or south", [](NewCityEntry &e) { e.BearingNSIndex = -1; },
         QStringLiteral("Latitude must be North or South!")},
        {"no west or east", [](NewCityEntry &e) { e.BearingWEIndex = 2; },
         QStringLiteral("Longitude must be West or East!")},
        {"latitude minutes 60", [](NewCityEntry &e) { e = withDegrees("45", "60", "30", "00"); },
         QStringLiteral("Latitude minutes must be in range 0 to 59!")},
        {"longitude minutes 75", [](NewCityEntry &e) { e = withDegrees("45", "00", "10", "75"); },
         QStringLiteral("Longitude minutes must be in range 0 to 59!")},
        // The composed value is checked, whatever the decimal box held before.
        {"90 degrees 30 minutes", [](NewCityEntry &e) { e = withDegrees("90", "30", "30", "00"); }, latitude},
        {"180 degrees 1 minute", [](NewCityEntry &e) { e = withDegrees("45", "00", "180", "01"); }, longitude},
        {"degrees no number", [](NewCityEntry &e) { e = withDegrees("x", "00", "30", "00"); }, latitude},
        {"negative degrees", [](NewCityEntry &e) { e = withDegrees("-5", "30", "30", "00"); }, latitude},
        {"no time zone", [](NewCityEntry &e) { e.TimeZoneIndex = -1; }, QStringLiteral("You must choose a time zone!")},
        {"a rule box without a choice", [](NewCityEntry &e) { e = withRule(0, 6, 2, 0, -1, 9); }, rule},
        {"a rule ending in no month", [](NewCityEntry &e) { e = withRule(0, 6, 2, 0, 6, 12); }, rule},
        {"a fixed date on the last day", [](NewCityEntry &e) { e = withRule(0, 7, 3, 0, 6, 9); }, rule},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh entry for each row keeps one row's fault from leaking into the next.
        NewCityEntry e = soundEntry();
        c.change(e);
        EXPECT_EQ(CheckNewCity(e).error, c.message);
    }
    // The counterpart to the table: the unchanged entry passes, so each message above is due to
    // the row's change and not to something in soundEntry.
    EXPECT_TRUE(CheckNewCity(soundEntry()).ok());
}

TEST(NewCityCheck, StaleDecimalBoxesDoNotHideComposedValues)
{
    // The decimal box still holds a sound 45 from before; the degrees say 91.
    NewCityEntry e = withDegrees("91", "00", "30", "00");
    e.LatitudeText = QStringLiteral("45");
    EXPECT_EQ(CheckNewCity(e).error, QStringLiteral("Latitude must be between 0 and 90"));
}

TEST(NewCityCheck, TheRecordItBuilds)
{
    // 45 degrees 30 minutes become 45.50000, in the box and in the file.
    const NewCityCheck dms = CheckNewCity(withDegrees("45", "30", "30", "15"));
    ASSERT_TRUE(dms.ok()) << dms.error.toStdString();
    // Minutes are sixtieths of a degree: 45 + 30/60 = 45.5 and 30 + 15/60 = 30.25, written with
    // five decimals. The check hands the text back both on its own and inside the record, and the
    // two must agree.
    EXPECT_EQ(dms.LatitudeText, "45.50000");
    EXPECT_EQ(dms.LongitudeText, "30.25000");
    EXPECT_EQ(dms.record.Latitude, "45.50000");
    EXPECT_EQ(dms.record.Longitude, "30.25000");
    EXPECT_EQ(dms.record.BearingNS, "N");
    EXPECT_EQ(dms.record.BearingWE, "E");
    EXPECT_EQ(dms.record.TimeZone, "16");
    // No rule: "No" and six "0".
    EXPECT_EQ(dms.record.Dst, "No");
    // Fields 8 to 13 are the start and end day, weekday and month; field 14, the slot, is left out
    // on purpose.
    for (int field = 8; field < 14; ++field)
        EXPECT_EQ(LocationField(dms.record, field), "0") << field;

    // "N/A" weekday with "15th" and "April" is a fixed date: (15, 7, 4); the end is the last
    // Sunday of October.
    const NewCityCheck fixed = CheckNewCity(withRule(15, 7, 3, 0, 6, 9));
    ASSERT_TRUE(fixed.ok()) << fixed.error.toStdString();
    const TLocationRec &r = fixed.record;
    // Only the months shift between chooser and record: 3 becomes "4" and 9 becomes "10", while
    // day codes and weekdays are stored as chosen.
    EXPECT_EQ(QStringList({r.Dst, r.StartDay, r.StartWeekday, r.StartMonth, r.EndDay, r.EndWeekday, r.EndMonth}),
              QStringList({"Yes", "15", "7", "4", "0", "6", "10"}));
    EXPECT_EQ(r.City, "Testville");
    // In decimal mode the text is kept as typed; the five decimals appear only when the value is
    // composed from degrees and minutes.
    EXPECT_EQ(r.Latitude, "45.5");
    // The check leaves the slot open; AddUserPlace assigns one when the place enters the ring.
    EXPECT_TRUE(r.Slot.isEmpty());
}

TEST(NewCityCheck, DayCodeChoices)
{
    const QStringList items = DstDayCodeItems();
    // "Last" plus 31 days. Each day stands at the index equal to its number, which is why a
    // chooser position can be stored directly as the day code. The assertion also guards the fixed
    // indices read below.
    ASSERT_EQ(items.size(), 32);
    EXPECT_EQ(items[0], "Last");
    // The picks cover the irregular endings: 11, 12 and 13 take "th", although 21, 22, 23 and 31
    // follow their last digit.
    EXPECT_EQ(QStringList({items[1], items[2], items[3], items[4], items[11], items[12], items[13], items[21],
                           items[22], items[23], items[31]}),
              QStringList({"1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "22nd", "23rd", "31st"}));
}

namespace {

TLocationRec place(const char *city, const char *slot)
{
    TLocationRec r;
    r.City = QLatin1String(city);
    r.Country = QStringLiteral("Land");
    r.Slot = QLatin1String(slot);
    return r;
}

// Joins city and slot, as in "Alpha/3", so one comparison checks the order of the records and
// their slots together.
QStringList citiesAndSlots(const LocationListFile &list)
{
    QStringList out;
    for (const TLocationRec &r : list.records)
        out << r.City + QLatin1Char('/') + r.Slot;
    return out;
}

// A full list: eight places sorted by city, holding each slot from 1 (oldest) to 8 (newest) once.
// The slots are deliberately out of step with the positions, so code that mixes up age and
// position fails the tests.
LocationListFile ring()
{
    LocationListFile list;
    list.count = 8;
    list.records = {place("Alpha", "3"), place("Bravo", "1"),   place("Charlie", "8"), place("Delta", "2"),
                    place("Echo", "5"),  place("Foxtrot", "4"), place("Golf", "7"),    place("Hotel", "6")};
    return list;
}

}  // namespace

TEST(UserPlaceRing, ANinthPlaceReplacesTheOldest)
{
    LocationListFile list = ring();
    const int position = AddUserPlace(list, place("Cairo", ""));
    // Bravo (slot 1) gives way; the others move one nearer the oldest end; the list is sorted.
    EXPECT_EQ(citiesAndSlots(list),
              QStringList({"Alpha/2", "Cairo/8", "Charlie/7", "Delta/1", "Echo/4", "Foxtrot/3", "Golf/6", "Hotel/5"}));
    // The returned position counts from zero in the list after sorting: Alpha is 0 and Cairo 1.
    EXPECT_EQ(position, 1);
}

// Starts from two records, one with a slot that is no number, and a count that was not set. Only
// the number of places and the set of slots are checked, not which place receives which slot.
TEST(UserPlaceRing, AShortOrDamagedListStillGivesEightPlacesWithSlotsOneToEight)
{
    LocationListFile list;
    list.records = {place("Bravo", "x"), place("Alpha", "8")};
    AddUserPlace(list, place("Zulu", ""));
    ASSERT_EQ(list.records.size(), 8u);
    QStringList ringSlots;
    for (const TLocationRec &r : list.records)
        ringSlots << r.Slot;
    // The records are not in slot order, so the slots are sorted before comparing; as single
    // digits they sort correctly as text.
    ringSlots.sort();
    EXPECT_EQ(ringSlots, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
}

TEST(UserPlaceRing, AnEditKeepsThePositionAndTheSlot)
{
    LocationListFile list = ring();
    // The edited record brings an empty slot; the slot to keep is passed separately, here Echo's
    // "5".
    TLocationRec edited = place("Echo", "");
    edited.Country = QStringLiteral("Elsewhere");
    ASSERT_TRUE(AmendUserPlace(list, edited, QStringLiteral("5")));
    EXPECT_EQ(list.records[4].Country, "Elsewhere");
    EXPECT_EQ(list.records[4].Slot, "5");
    // The country is not part of these strings, so equality with an untouched ring shows that the
    // edit moved no record and changed no slot.
    EXPECT_EQ(citiesAndSlots(list), citiesAndSlots(ring()));
    // A slot in use is not enough: Bravo holds slot 1, but no place is called Nowhere, so the edit
    // is refused.
    EXPECT_FALSE(AmendUserPlace(list, place("Nowhere", ""), QStringLiteral("1")));
}

namespace {

// A list record: name, the thirteen fields after it (made from `tag`), the slot when given,
// and the blank line.
QStringList listRecord(const QString &name, const QString &tag, const QString &slot = QString())
{
    QStringList lines{name};
    for (int i = 1; i <= 13; ++i)
        lines << tag + QString::number(i);
    // Tests for null, not empty: the default argument leaves the line out and gives a 15-line
    // record, while a slot that is given, even an empty one, makes it 16 lines.
    if (!slot.isNull())
        lines << slot;
    return lines << QString();
}

}  // namespace

// The favourites are 16-line records with slots and the master list has 15-line records without
// them, so a refresh has to step through the two files at different lengths and carry each slot
// over.
TEST(RuleRefresh, FavouritesTakeTheMasterRecordsOfTheirNames)
{
    QStringList favourites{QStringLiteral("8"), QString()};
    const char *names[8] = {"Athens", "Berlin", "Cairo", "Nowhere", "Dublin", "Oslo", "Paris", "Rome"};
    for (int i = 0; i < 8; ++i)
        favourites << listRecord(QLatin1String(names[i]), QStringLiteral("old"), QString::number(i + 1));
    QStringList master{QStringLiteral("6"), QString()};
    // The tag starts with the city's first letter, as in "Anew1", so a record filled from the
    // wrong master entry is noticed.
    for (const char *n : {"Athens", "Berlin", "Cairo", "Dublin", "Oslo", "Rome"})
        master << listRecord(QLatin1String(n), QLatin1String(n).left(1) + QStringLiteral("new"));

    const RuleRefresh out = RefreshFavouriteRules(favourites, master);
    QStringList expected{QStringLiteral("8"), QString()};
    for (int i = 0; i < 8; ++i) {
        const QString name = QLatin1String(names[i]);
        // "Nowhere" is not in the master list and stays; "Paris" is searched for after Oslo,
        // not found before the list ends, and stays too.
        const bool found = name != QLatin1String("Nowhere") && name != QLatin1String("Paris");
        // A hit replaces the thirteen fields after the name; name and slot stay as they were in
        // the favourites.
        expected << listRecord(name, found ? name.left(1) + QStringLiteral("new") : QStringLiteral("old"),
                               QString::number(i + 1));
    }
    EXPECT_EQ(out.lines, expected);
    // A hit logs two messages and a miss one, so three hits and the miss on "Nowhere" give these
    // first seven.
    EXPECT_EQ(out.messages.mid(0, 7),
              QStringList({"Location: Athens", "Target found @ location: 1, Athens", "Location: Berlin",
                           "Target found @ location: 2, Berlin", "Location: Cairo", "Target found @ location: 3, Cairo",
                           "Location: Nowhere"}));
    // After a miss the search starts again at the first record.
    EXPECT_TRUE(out.messages.contains(QStringLiteral("Target found @ location: 4, Dublin")));
    // Rome is the last master record and the search for Paris has already run past it, so it is
    // found only because the search restarts after that miss.
    EXPECT_TRUE(out.messages.contains(QStringLiteral("Target found @ location: 6, Rome")));
    // Only a hit writes a comma before the name. Joining the messages lets one search look inside
    // them all, since contains() on a list matches whole entries.
    EXPECT_FALSE(out.messages.join(QLatin1Char('|')).contains(QStringLiteral(", Paris")));
}

TEST(RuleRefresh, ShortFilesReadAsEmptyLines)
{
    const RuleRefresh out = RefreshFavouriteRules({QStringLiteral("8")}, {});
    // Eight records of sixteen lines after the two header lines, all empty.
    EXPECT_EQ(out.lines.size(), 2 + 8 * 16);
    // One "Location" message for each record; a hit would add a second, so eight means the empty
    // names matched nothing.
    EXPECT_EQ(out.messages.size(), 8);
}

TEST(SmallMap, PlacesAndLabelsByTheMapsFormulas)
{
    // London 51.51 N, 0.13 W: y = round(35.49 * 1.5444 + 125) = 180, x = round(179.87 * 1.068) = 192.
    const MapPoint london = SmallMapPosition(51.51, 0.13);
    EXPECT_EQ(london.y, 180);
    EXPECT_EQ(london.x, 192);
    // Sydney 33.87 S, 151.21 E: y = round(33.87 * 1.5444 + 264) = 316, x = round(151.21 * 1.068 + 195) = 356.
    const MapPoint sydney = SmallMapPosition(-33.87, -151.21);
    EXPECT_EQ(sydney.y, 316);
    EXPECT_EQ(sydney.x, 356);

    // "' London": 3 + 4 + 7 + 7 + 7 + 7 + 7 + 7 = 49, plus 6.
    const MapLabelPlace l = PlaceSmallMapLabel(QStringLiteral("London"), 51.51, 0.13);
    EXPECT_EQ(l.caption, "' London");
    EXPECT_EQ(l.width, 55);
    // The label starts two to the left of the point and one below it: 192 - 2 and 180 + 1. With
    // 192 + 55 = 247 it stays under 390 and is not flipped.
    EXPECT_EQ(l.left, 190);
    EXPECT_EQ(l.top, 181);
    // "' Sydney": 3 + 4 + 8 + 7 + 7 + 7 + 7 + 7 = 50, plus 6 = 56; 356 + 56 > 390: flipped.
    const MapLabelPlace s = PlaceSmallMapLabel(QStringLiteral("Sydney"), -33.87, -151.21);
    EXPECT_EQ(s.caption, "Sydney '");
    // This comes to 308, so the label ends at 308 + 56 = 364. The mark moves behind the name
    // because the point now lies near the label's right end.
    EXPECT_EQ(s.left, 356 - 2 - (56 - 10));
    EXPECT_EQ(s.top, 317);

    const struct {
        char c;
        int width;
    } widths[] = {{'\'', 3}, {'l', 3}, {'t', 5},  {'r', 6},  {'0', 7}, {'z', 7},
                  {'A', 8},  {'w', 9}, {'M', 10}, {'W', 14}, {' ', 4}, {'-', 4}};
    for (const auto &w : widths)
        EXPECT_EQ(MapLabelCharWidth(QLatin1Char(w.c)), w.width) << w.c;
    // An accented letter does not get the width of its plain form; it gets 4, the same as the
    // space and the hyphen.
    EXPECT_EQ(MapLabelCharWidth(QChar(0x00E9)), 4);
}
