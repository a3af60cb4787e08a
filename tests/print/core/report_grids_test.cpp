// The report month grid, the print colour of the Calendar page's cells and the fixed English
// abbreviations. Weekdays and ISO week numbers are checked against QDate.
#include "calendar/core/microca3.h"
#include "print/core/report_grids.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace print;
using calendar::CellBlack;
using calendar::CellNavy;
using calendar::CellRed;
using calendar::CellSilver;
using calendar::CellWhite;

namespace {

// Builds month grids and checks the text, colour and week number of their cells, then tests the
// print colours and the English names separately. A grid is six rows of seven cells counted from
// 1, so row r starts at cell 7 * (r - 1) + 1, and the week numbers are counted from 1 too.
// Generate clears the global JulianMode before it fills a new Grid, so that a value left by
// another test cannot reach the result. The colour test needs no grid: it passes cell numbers and
// colours straight in.
struct Grid {
    calendar::MonthGrid cells;
    calendar::GridWeeks weeks;
};

Grid Generate(int month, int year, bool sundayFirst)
{
    Grid g;
    calendar::JulianMode = 0;
    GenerateCalendar(month, year, sundayFirst, g.cells, g.weeks);
    return g;
}

}  // namespace

TEST(GenerateCalendar, February2010MondayFirstFillsFourRowsThenTheNextMonth)
{
    const Grid g = Generate(2, 2010, false);
    for (int k = 1; k <= 28; ++k) {
        EXPECT_EQ(g.cells[k].DayText, QString::number(k)) << k;
        const int weekday = QDate(2010, 2, k).dayOfWeek();  // 6 Saturday, 7 Sunday
        EXPECT_EQ(g.cells[k].Colour, weekday >= 6 ? CellRed : CellBlack) << k;
    }
    // Cells 29 to 42 hold 1 to 14 March. They stay silver at weekends too: cell 34 is Saturday the
    // 6th and is not red.
    for (int k = 29; k <= 42; ++k) {
        EXPECT_EQ(g.cells[k].DayText, QString::number(k - 28)) << k;
        EXPECT_EQ(g.cells[k].Colour, CellSilver) << k;
    }
    // 1 February 2010 lies in week 5, so the rows carry 5 to 10, including the two rows of March.
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(g.weeks[row], QDate(2010, 2, 1).addDays(7 * (row - 1)).weekNumber()) << row;
}

// 1 August 2010 was a Sunday; July has 31 days.
TEST(GenerateCalendar, AFirstOnASundayInBothWeekStarts)
{
    struct Case {
        bool sundayFirst;
        int leading;
        int firstDayCell;
    };
    // When the 1st would fall in cell 1 of a Sunday-first grid, a full row of July goes before it:
    // cells 1 to 7 show 25 to 31, and the 1st is in cell 8. Monday-first has six leading days, 26
    // to 31, and the 1st in cell 7.
    for (const Case c : {Case{true, 7, 8}, Case{false, 6, 7}}) {
        const Grid g = Generate(8, 2010, c.sundayFirst);
        for (int k = 1; k <= c.leading; ++k) {
            EXPECT_EQ(g.cells[k].DayText, QString::number(31 - c.leading + k)) << k;
            EXPECT_EQ(g.cells[k].Colour, CellSilver) << "a weekend day of July stays silver, cell " << k;
        }
        EXPECT_EQ(g.cells[c.firstDayCell].DayText, "1");
        EXPECT_EQ(g.cells[c.firstDayCell].Colour, CellRed);
        // The day after is a Monday in both grids, though in the Monday-first one it already
        // starts the next row.
        EXPECT_EQ(g.cells[c.firstDayCell + 1].Colour, CellBlack);
        // Both first rows hold Monday 26 July; a Sunday-first row carries the week of its Monday.
        const QDate firstMonday(2010, 7, 26);
        for (int row = 1; row <= 6; ++row)
            EXPECT_EQ(g.weeks[row], firstMonday.addDays(7 * (row - 1)).weekNumber()) << row;
    }
}

TEST(GenerateCalendar, KeepsTheCallersMonthAndYearTexts)
{
    Grid g;
    g.cells[5].MonthName = QStringLiteral("kept");
    g.cells[40].YearText = QStringLiteral("also kept");
    // Called directly, because Generate would start from an empty grid and lose the texts set
    // above.
    GenerateCalendar(3, 2024, false, g.cells, g.weeks);
    EXPECT_EQ(g.cells[5].MonthName, "kept");
    EXPECT_EQ(g.cells[40].YearText, "also kept");
}

TEST(PrintCellColour, ScreenMarksPrintAsTheirColumn)
{
    struct Case {
        int cell, colour;
        bool sundayFirst;
        int printed;
    };
    // The column follows from the cell number as (cell - 1) % 7 + 1, so 14 is column 7 and 36 is
    // column 1. White and navy are replaced by the column's red or black, while silver is kept
    // even in a weekend column.
    const Case cases[] = {
        {3, CellWhite, false, CellBlack},                                    // the selected day
        {4, CellNavy, false, CellBlack},                                     // today
        {6, CellWhite, false, CellRed},                                      // selected on a Saturday column
        {14, CellNavy, false, CellRed},                                      // today on a Sunday column
        {42, CellSilver, false, CellSilver},                                 // next month's Sunday
        {1, CellSilver, true, CellSilver},   {1, CellBlack, true, CellRed},  // Sunday column of a Sunday-first grid
        {36, CellNavy, true, CellRed},                                       // column 1 of the sixth row
        {6, CellBlack, true, CellBlack},                                     // a Friday there
        {7, CellWhite, true, CellRed},                                       // Saturday
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrintCellColour(c.cell, c.colour, c.sundayFirst), c.printed) << c.cell << " " << c.sundayFirst;
}

TEST(EnglishAbbreviations, FixedTextsAndOutOfRangeIndicesLeaveTheDestination)
{
    QString s;
    // The lookups count differently: two-letter days from Monday at 0, short days from Sunday at
    // 0, months from January at 1.
    GetEnglishTwoLetterDayName(0, s);
    EXPECT_EQ(s, "Mo");
    GetEnglishTwoLetterDayName(6, s);
    EXPECT_EQ(s, "Su");
    GetEnglishShortDayName(0, s);
    EXPECT_EQ(s, "Sun");
    GetEnglishShortDayName(6, s);
    EXPECT_EQ(s, "Sat");
    GetEnglishShortMonthName(1, s);
    EXPECT_EQ(s, "Jan");
    GetEnglishShortMonthName(12, s);
    EXPECT_EQ(s, "Dec");

    struct Case {
        // Default arguments do not exist in a call through a function pointer, so the length is
        // passed in full below.
        void (*lookup)(int, QString &, int);
        int index;
    };
    const Case outside[] = {{GetEnglishShortMonthName, 0},   {GetEnglishShortMonthName, 13},
                            {GetEnglishTwoLetterDayName, 7}, {GetEnglishTwoLetterDayName, -1},
                            {GetEnglishShortDayName, 7},     {GetEnglishShortDayName, -1}};
    for (const Case &c : outside) {
        QString dest = QStringLiteral("before");
        c.lookup(c.index, dest, 255);
        EXPECT_EQ(dest, "before") << c.index;
    }

    QString first;
    GetEnglishTwoLetterDayName(0, first, 1);
    EXPECT_EQ(first, "M");
    // The same string is used again to show that the new text replaces the old "M" and is not
    // added to it.
    GetEnglishShortMonthName(1, first, 1);
    EXPECT_EQ(first, "J");
}
