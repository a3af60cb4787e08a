/*
 * Checks the texts shown for a selected day: its saint, its event, and the next event with the
 * days in between. The helpers build a year table by hand. Its entries start at index 1, unused
 * places hold nameless fillers dated 31 December, and sorting puts one-off entries behind those.
 * ComposeDayLines gets such a table in date order and returns the lines with flags for whether
 * they changed. FindNextEvent is also driven directly, one call per entry, with its state kept in
 * a NextEventScan.
 */
#include "organiser/core/day_lines.h"

#include <gtest/gtest.h>

using namespace organiser;

namespace {

TYearEventRec Entry(const QString &name, int day, int month, const QString &weekday)
{
    // The empty first element lets month 1 pick "Jan"; the month must be 1 to 12.
    static const char *months[] = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return {name, weekday, QString::asprintf("%02d", day), QLatin1String(months[month]), day, month, 11};
}

// Entries in the given order, fillers after them, the way the placement leaves the table.
TYearEvents Year(std::initializer_list<TYearEventRec> entries)
{
    TYearEvents ye{};
    int i = 0;
    for (const TYearEventRec &e : entries)
        ye[static_cast<std::size_t>(++i)] = e;
    // Fillers share the date of a real 31 December event, so only something other than the date,
    // such as the empty name, tells them apart.
    for (int k = i + 1; k <= MaxActiveEvents; ++k) {
        ye[static_cast<std::size_t>(k)].Day = 31;
        ye[static_cast<std::size_t>(k)].Month = 12;
    }
    return ye;
}

}  // namespace

TEST(SaintTexts, TellingRowsAndTheLeapYearRule)
{
    for (int id : {1, 4, 59, 60, 61, 364})
        EXPECT_EQ(SaintText(id), "N/A") << id;
    EXPECT_EQ(SaintText(365), "Sylvester I");
    int named = 0;
    for (int id = 1; id <= 365; ++id) {
        EXPECT_FALSE(SaintText(id).isEmpty()) << id;
        named += SaintText(id) != QLatin1String("N/A");
    }
    EXPECT_GT(named, 150);

    // Rows follow the days of a common year. 29 February shares row 59 with the 28th, and later
    // days of a leap year step back by one: 17 March 2008 is day 77 but reads row 76, as in 2009.
    EXPECT_EQ(SaintOfDay(2008, 2, 29), SaintText(59));
    EXPECT_EQ(SaintOfDay(2008, 3, 1), SaintText(60));
    EXPECT_EQ(SaintOfDay(2009, 3, 1), SaintText(60));
    EXPECT_EQ(SaintOfDay(2008, 3, 17), "Patrick");
    EXPECT_EQ(SaintOfDay(2009, 3, 17), "Patrick");
    EXPECT_EQ(SaintOfDay(2008, 12, 31), "Sylvester I");
    EXPECT_EQ(SaintOfDay(2008, 1, 21), "Agnes");
}

TEST(SortYearEventsByDate, MonthThenDayStableWithFillersAndOneOffsLast)
{
    // Day 32 of month 12 is later than any real date, which sorts this entry behind the fillers.
    TYearEventRec oneOff{"Trip", "N/A", ">>", "2031", 32, 12, 17};
    TYearEvents ye = Year({Entry("New Year's Eve", 31, 12, "Wed"), oneOff, Entry("B", 5, 3, "Wed"),
                           Entry("A", 5, 3, "Wed"), Entry("Early", 2, 1, "Thu")});
    SortYearEventsByDate(ye);
    EXPECT_EQ(ye[1].Name, "Early");
    EXPECT_EQ(ye[2].Name, "B");  // same date: the order they had
    EXPECT_EQ(ye[3].Name, "A");
    EXPECT_EQ(ye[4].Name, "New Year's Eve");
    EXPECT_EQ(ye[5].Name, "");  // fillers after the real events of 31 December
    // Four dated entries and 45 fillers take places 1 to 49, leaving 50 for the one-off.
    EXPECT_EQ(ye[49].Name, "");
    EXPECT_EQ(ye[50].Name, "Trip");
}

TEST(ComposeDayLines, EventOnTheDayAndTheNextOne)
{
    const TYearEvents ye = Year({Entry("Valentine's Day", 14, 2, "Fri"), Entry("Pancakes", 4, 3, "Tue"),
                                 Entry("Ash Wednesday", 5, 3, "Wed"), Entry("Mothering Sunday", 30, 3, "Sun"),
                                 Entry("Mothering lunch", 30, 3, "Sun")});
    struct Case {
        int day, month;
        bool saints;
        const char *event;
        const char *next;
    };
    // Days are counted across the month end: from 14 February 2025 it is 14 days to the 28th and 4
    // more to 4 March, giving 18. A distance of 1 takes the singular, 0 the plural.
    const Case cases[] = {
        {14, 2, false, "Event - Valentine's Day: Fri, 14 Feb, 2025",
         "Next event in 18 days >> Pancakes: Tue, 04 Mar, 2025"},
        {4, 3, true, "Event - Pancakes: Tue, 04 Mar, 2025; Saint: Casimir",
         "Next event in 1 day >> Ash Wednesday: Wed, 05 Mar, 2025"},
        {3, 3, false, "Event - N/A", "Next event in 1 day >> Pancakes: Tue, 04 Mar, 2025"},
        {28, 2, true, "Event - N/A; Saint: N/A", "Next event in 4 days >> Pancakes: Tue, 04 Mar, 2025"},
        {25, 3, false, "Event - N/A", "Next event in 5 days >> Mothering Sunday: Sun, 30 Mar, 2025"},
        // Two events on the day: the first on the event line, the second 0 days ahead.
        {30, 3, false, "Event - Mothering Sunday: Sun, 30 Mar, 2025",
         "Next event in 0 days >> Mothering lunch: Sun, 30 Mar, 2025"},
    };
    for (const Case &c : cases) {
        const DayLines lines = ComposeDayLines(ye, 2025, c.month, c.day, c.saints);
        EXPECT_TRUE(lines.EventLineChanged);
        EXPECT_EQ(lines.EventLine, c.event) << c.day << "/" << c.month;
        EXPECT_EQ(lines.NextEventLine, c.next) << c.day << "/" << c.month;
        // The saint line is filled whatever the flag says; the flag decides whether the saint is
        // also appended to the event line.
        EXPECT_EQ(lines.SaintLine, QStringLiteral("Saint: ") + SaintOfDay(2025, c.month, c.day));
    }
}

TEST(ComposeDayLines, TheEndOfTheYear)
{
    // 31 December with an event that day: New Year's Day of the next year, one day ahead.
    for (int year : {2008, 2025}) {
        // On 31 December the second event of the day is not offered as the next one, unlike the
        // two on 30 March above.
        const TYearEvents ye = Year({Entry("Hogmanay", 31, 12, "Wed"), Entry("Later", 31, 12, "Wed")});
        const DayLines lines = ComposeDayLines(ye, year, 12, 31, true);
        EXPECT_EQ(lines.EventLine, QStringLiteral("Event - Hogmanay: Wed, 31 Dec, %1; Saint: Sylvester I").arg(year));
        const char *newYearWeekday = year == 2008 ? "Thu" : "Thu";  // 1 Jan 2009 and 1 Jan 2026
        EXPECT_EQ(
            lines.NextEventLine,
            QStringLiteral("Next event in 1 day >> New Year's Day: %1, 1 Jan, %2").arg(newYearWeekday).arg(year + 1));
    }
    // No real event left in the year: no event and no next event, rather than empty fields.
    const TYearEvents ye = Year({Entry("Spring", 1, 3, "Sat")});
    // The fillers carry this very date, so a match on the date alone would find a nameless event.
    DayLines lines = ComposeDayLines(ye, 2025, 12, 31, false);
    EXPECT_EQ(lines.EventLine, "Event - N/A");
    EXPECT_EQ(lines.NextEventLine, "Next event - N/A");
    lines = ComposeDayLines(ye, 2025, 6, 1, false);
    EXPECT_EQ(lines.NextEventLine, "Next event - N/A");
    // The only event of the day is the last of the year's events.
    lines = ComposeDayLines(ye, 2025, 3, 1, false);
    EXPECT_EQ(lines.EventLine, "Event - Spring: Sat, 01 Mar, 2025");
    EXPECT_EQ(lines.NextEventLine, "Next event - N/A");
}

TEST(ComposeDayLines, NothingFoundLeavesTheLinesAlone)
{
    TYearEvents ye{};
    // Five entries a month fill all 50 places, the last in October: 1 + (50 - 1) / 5 = 10. With no
    // fillers, nothing lies on or after 2 December.
    for (int i = 1; i <= MaxActiveEvents; ++i)
        ye[static_cast<std::size_t>(i)] = Entry(QStringLiteral("E%1").arg(i), 1, 1 + (i - 1) / 5, "Mon");
    const DayLines lines = ComposeDayLines(ye, 2025, 12, 2, true);
    EXPECT_FALSE(lines.EventLineChanged);
    EXPECT_FALSE(lines.NextEventLineChanged);
    // The first event of the day is entry 50: no entry after it.
    ye[50] = Entry("Last", 20, 12, "Sat");
    const DayLines last = ComposeDayLines(ye, 2025, 12, 20, false);
    EXPECT_EQ(last.EventLine, "Event - Last: Sat, 20 Dec, 2025");
    EXPECT_EQ(last.NextEventLine, "Next event - N/A");
}

TEST(FindNextEvent, StopsAfterTheRunOfTheFirstDate)
{
    // The scan carries its state from call to call, so entries must come in index order. The
    // arguments are the entry's day and month, its index, then the selected day and month.
    NextEventScan scan;
    FindNextEvent(scan, 1, 1, 1, 5, 3);  // before the selected date
    EXPECT_FALSE(scan.Found);
    FindNextEvent(scan, 5, 3, 2, 5, 3);
    FindNextEvent(scan, 5, 3, 3, 5, 3);
    FindNextEvent(scan, 6, 3, 4, 5, 3);
    FindNextEvent(scan, 5, 3, 5, 5, 3);  // after another date nothing changes
    EXPECT_TRUE(scan.Found);
    EXPECT_TRUE(scan.IsToday);
    // Entry 3 has the same date but does not replace the first hit.
    EXPECT_EQ(scan.FirstIndex, 2);
    EXPECT_TRUE(scan.Done);
}
