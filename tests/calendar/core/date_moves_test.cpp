// Day, month and year moves with the calendar's bounds, the month up-down's wrap positions and
// the day under a grid cell. Expected dates are the calendar's own (Gregorian) dates.
#include "calendar/core/date_moves.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace calendar {

// GoogleTest finds this by argument-dependent lookup, so it stands in the calendar namespace
// itself. In the unnamed namespace below it would not be found, and a failure would not show the
// date as day/month/year.
void PrintTo(const CivilDate &d, std::ostream *os) { *os << d.Day << '/' << d.Month << '/' << d.Year; }

namespace {

struct MoveCase {
    const char *name;
    std::function<CivilDate(CivilDate)> move;
    CivilDate from, to;
};

TEST(DateMoves, StepsAndBounds)
{
    // The calendar runs from 1 January 1753 to 31 December 2150, and a move that would leave it
    // returns the date unchanged. Month and year moves keep the day where they can and otherwise
    // take the target month's last day: 31 March goes back to 29 February in 2008 but to 28
    // February in 2009.
    const MoveCase cases[] = {
        {"+D at the last day", NextDay, {2150, 12, 31}, {2150, 12, 31}},
        {"-D at the first day", PreviousDay, {1753, 1, 1}, {1753, 1, 1}},
        {"+D over a year end", NextDay, {2009, 12, 31}, {2010, 1, 1}},
        {"-D into a leap day", PreviousDay, {2008, 3, 1}, {2008, 2, 29}},
        {"-D over a year end", PreviousDay, {1800, 1, 1}, {1799, 12, 31}},
        {"+M at the last month", NextMonth, {2150, 12, 15}, {2150, 12, 15}},
        {"-M at the first month", PreviousMonth, {1753, 1, 15}, {1753, 1, 15}},
        {"+M from 31 March", NextMonth, {2009, 3, 31}, {2009, 4, 30}},
        {"-M from 31 March, leap year", PreviousMonth, {2008, 3, 31}, {2008, 2, 29}},
        {"-M from 31 March, common year", PreviousMonth, {2009, 3, 31}, {2009, 2, 28}},
        {"+M over a year end", NextMonth, {2009, 12, 31}, {2010, 1, 31}},
        {"-M over a year start", PreviousMonth, {2010, 1, 31}, {2009, 12, 31}},
        {"+Y from 29 February", NextYear, {2008, 2, 29}, {2009, 2, 28}},
        {"-Y from 29 February", PreviousYear, {2008, 2, 29}, {2007, 2, 28}},
        {"+Y at the last year", NextYear, {2150, 6, 1}, {2150, 6, 1}},
        {"-Y at the first year", PreviousYear, {1753, 6, 1}, {1753, 6, 1}},
    };
    for (const MoveCase &c : cases)
        EXPECT_EQ(c.move(c.from), c.to) << c.name;
}

TEST(DateMoves, MonthUpDownWrapsIntoTheNeighbouringYearWithinTheRange)
{
    struct Case {
        int position;
        CivilDate from, to;
        int shown;
    };
    // Positions 0 and 13 stand one step outside the months and mean December of the year before
    // and January of the year after. At the calendar's ends the date stays and the position
    // returns to 1 or 12. Other positions name the month itself, not a step: 6 takes 30 April
    // straight to 30 June.
    const Case cases[] = {
        {13, {2150, 12, 31}, {2150, 12, 31}, 12}, {0, {1753, 1, 31}, {1753, 1, 31}, 1},
        {13, {2009, 12, 31}, {2010, 1, 31}, 1},   {0, {2010, 1, 31}, {2009, 12, 31}, 12},
        {2, {2009, 1, 31}, {2009, 2, 28}, 2},     {6, {2009, 4, 30}, {2009, 6, 30}, 6},
    };
    for (const Case &c : cases) {
        const MonthUpDownMove m = MonthFromUpDown(c.position, c.from);
        EXPECT_EQ(m.Date, c.to) << c.position;
        EXPECT_EQ(m.Position, c.shown) << c.position;
    }
}

TEST(DateMoves, CellsOutsideTheShownMonthSelectNothing)
{
    // February 2015 begins on a Sunday (weekday 6) and has 28 days.
    for (int cell = 0; cell <= 5; ++cell)
        EXPECT_EQ(DayOfGridCell(cell, 6, false, 28), 0) << cell;
    // Six cells of January come first, so cell 6 gives 6 - 6 + 1 = 1.
    EXPECT_EQ(DayOfGridCell(6, 6, false, 28), 1);
    for (int cell = 0; cell <= 6; ++cell)
        EXPECT_EQ(DayOfGridCell(cell, 6, true, 28), 0) << cell;
    // In a Sunday-first grid, a month that begins on a Sunday still has a full row of the previous
    // month above it, so day 1 moves to cell 7.
    EXPECT_EQ(DayOfGridCell(7, 6, true, 28), 1);
    // February 2010 begins on a Monday: 28 days fill four rows exactly.
    EXPECT_EQ(DayOfGridCell(27, 0, false, 28), 28);
    // Cell 28 would be day 29, past the month's 28 days, so it gives 0 as the leading cells do.
    EXPECT_EQ(DayOfGridCell(28, 0, false, 28), 0);
    EXPECT_EQ(DayOfGridCell(41, 0, false, 28), 0);
}

TEST(DateMoves, MoonPanelRedrawsOnlyForANewMonthWithTheMoonPhasesShown)
{
    // The old month and year come before the new ones. Both must be compared, or February 2009 to
    // February 2010 would pass as no change.
    EXPECT_TRUE(MoonPanelRedrawNeeded(1, 2009, 2, 2009, 0));   // 31 January to 1 February
    EXPECT_FALSE(MoonPanelRedrawNeeded(2, 2009, 2, 2009, 0));  // 1 to 2 February
    EXPECT_TRUE(MoonPanelRedrawNeeded(2, 2009, 2, 2010, 0));   // February of another year
    // The month changes here as in the first check, so the view alone stops the redraw.
    for (int view = 1; view <= 4; ++view)
        EXPECT_FALSE(MoonPanelRedrawNeeded(1, 2009, 2, 2009, view)) << view;
}

}  // namespace
}  // namespace calendar
