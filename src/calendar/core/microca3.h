// Calendar arithmetic (unit MICROCA3): leap years, month lengths, weekdays, days of the year,
// the six-row month layout with its ISO week numbers, Easter with the moveable feasts, Advent,
// Roman numerals and star signs.
//
// Nothing here holds dates in tables: weekdays are counted from fixed anchor years, and the two
// mode bytes below choose the leap rule, so the same routines serve the Gregorian main calendar
// (1753..2150) and the Julian view (years 1..1752 with the change in 1582 or 1752).
//
// Conventions: months 1..12, weekdays 0 = Monday .. 6 = Sunday, days of the year 1..366.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace calendar {

// 1 while the Julian view is shown or builds a grid; 0 everywhere else.
extern std::uint8_t JulianMode;
// The Julian view's change to the Gregorian calendar: 1 = September 1752, 0 = October 1582.
// Only matters while JulianMode is 1.
extern std::uint8_t Reform1752;

// Six week numbers, one per row of a 42-cell grid (rows always counted Monday first).
// Indexed 1..6 like the grid rows.
struct GridWeeks {
    std::array<std::int32_t, 6> Weeks{};
    std::int32_t &operator[](int row) { return Weeks[static_cast<std::size_t>(row - 1)]; }
    std::int32_t operator[](int row) const { return Weeks[static_cast<std::size_t>(row - 1)]; }
    friend bool operator==(const GridWeeks &, const GridWeeks &) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);
int WeekdayOfNewYear(int year);
int WeekdayOfMonthStart(int month, int year, int newYearWeekday);
int DayOfYear(int day, int month, int year);
// Days still to come after dayOfYear (31 December gives 0).
int DaysLeftInYear(int dayOfYear, int year);

struct PrevMonthTailInfo {
    int PrevMonthDays = 0;  // length of the month before
    int FirstShownDay = 0;  // its day shown in the grid's first cell
};
PrevMonthTailInfo PrevMonthTail(int month, int year, int firstWeekday, bool weekStartsSunday);

GridWeeks ComputeGridWeeks(int year, int month, int newYearWeekday, int firstWeekday, int daysInMonth);

struct MonthLayoutInfo {
    int NewYearWeekday = 0;
    int FirstWeekday = 0;  // weekday of the 1st
    int DaysInMonth = 0;
    int FirstShownDay = 0;  // day of the previous month in the first cell
    int PrevMonthDays = 0;
    GridWeeks Weeks;
};
// What every month-grid builder asks for, all at once.
MonthLayoutInfo MonthLayout(int month, int year, bool weekStartsSunday);

struct DayMonth {
    int Day = 0;
    int Month = 0;
};
// Easter Sunday by the Gregorian computus, for every year and under every mode.
DayMonth EasterDate(int year);

struct DateInYear {
    int Month = 0;
    int Day = 0;
    int Weekday = 0;
};
DateInYear DateOfDayOfYear(int dayOfYear, int newYearWeekday, int year);
// The Sunday from 27 November to 3 December.
DateInYear AdventSunday(int newYearWeekday, int year);

// The fourteen feasts that hang on Easter, in the order of their table (not date order).
inline constexpr int MoveableFeastCount = 14;
inline constexpr std::array<int, MoveableFeastCount> MoveableFeastOffsets{-47, -46, -21, -7, -2, 0,  1,
                                                                          39,  49,  56,  60, -3, 50, -1};
// Event day codes 33..46 of the same entries (the codes run in date order).
inline constexpr std::array<int, MoveableFeastCount> MoveableFeastEventCodes{33, 34, 35, 36, 38, 40, 41,
                                                                             42, 43, 45, 46, 37, 44, 39};
struct MoveableFeastDates {
    // Indexed 0..13 for table entries 1..14.
    std::array<int, MoveableFeastCount> Month{};
    std::array<int, MoveableFeastCount> Day{};
    std::array<int, MoveableFeastCount> Weekday{};
};
MoveableFeastDates MoveableFeasts(int easterDayOfYear, int year, int newYearWeekday);

// Roman numerals of a year; empty for 0 or less.
QString YearToRoman(int year);
// Copies the sign's name, cut to maxLen, into dest; a day outside the year leaves dest as it was.
void StarSignOfDay(int year, int dayOfYear, QString &dest, int maxLen = 255);

}  // namespace calendar
