// The Jewish calendar, worked out from Gauss's Passover formula, and the Chinese lunisolar
// calendar, worked out astronomically from the new moons and the major solar terms in Beijing
// time (the engine's dynamical-time instants brought to universal time with its delta T, then to
// Beijing's clock). Both stand on the Sun and Moon engine of astronomy/core.
//
// A moment is an engine day count: day 0 is 30 December 1899 0:00 UT, the fraction is the time
// of day, and the count runs on continuously before day 0; dates before 15 October 1582 are
// Julian. A Beijing day is a whole day count that stands for 0:00 of that day in Beijing.
//
// Errors: PassoverDate raises astronomy::E_OutOfAlgorithmRange ("Out of range of the
// algorithm") below the year 359; the Jewish functions pass it on.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace calendar {

// ---- Calendar values ------------------------------------------------------------------------

// A date-time value whose ordinary (proleptic Gregorian) decoding shows the moment's date in the
// engine's calendar: the Julian date before 15 October 1582. Negative values keep the day part
// and the time of day apart (day part counted towards zero, time of day positive).
double JulianAwareDateTime(double moment);

// ---- Jewish calendar ------------------------------------------------------------------------

// Index 1..13; index 0 is unused.
extern const std::array<QString, 14> JewishMonthNames;
// Year lengths of the year types 0..5.
inline constexpr std::array<int, 6> JewishYearLengths{353, 354, 355, 383, 384, 385};
// Days of month 1..13 (row) for year type 0..5 (column); row 0 is unused.
inline constexpr std::array<std::array<int, 6>, 14> JewishMonthLengths{{
    {0, 0, 0, 0, 0, 0},
    {30, 30, 30, 30, 30, 30},  // Nisan
    {29, 29, 29, 29, 29, 29},  // Iyar
    {30, 30, 30, 30, 30, 30},  // Sivan
    {29, 29, 29, 29, 29, 29},  // Tammuz
    {30, 30, 30, 30, 30, 30},  // Av
    {29, 29, 29, 29, 29, 29},  // Elul
    {30, 30, 30, 30, 30, 30},  // Tishri
    {29, 29, 30, 29, 29, 30},  // Heshvan
    {29, 30, 30, 29, 30, 30},  // Kislev
    {29, 29, 29, 29, 29, 29},  // Tevet
    {30, 30, 30, 30, 30, 30},  // Shevat
    {29, 29, 29, 30, 30, 30},  // Adar
    {0, 0, 0, 29, 29, 29},     // Adar 2
}};

// Moment at 0:00 of 15 Nisan in a year of the engine's calendar.
double PassoverDate(int year);
// Type 0..5 of a Jewish year (its position in JewishYearLengths; 0 for a length found nowhere).
int JewishYearType(int jewishYear);

struct JewishDate {
    int Year = 0;
    int Month = 0;  // 1..13
    int Day = 0;
    friend bool operator==(const JewishDate &, const JewishDate &) = default;
};
// The Jewish date of a moment at 0:00.
JewishDate DecodeJewishDate(double moment);

// ---- Chinese calendar -----------------------------------------------------------------------

struct ChineseDateRec {
    std::int32_t Cycle = 0;           // sixty-year cycle, (year number - 1) div 60 + 1
    std::int32_t YearOfCycle = 0;     // 1..60
    std::int32_t YearNumber = 0;      // the year that begins in Gregorian year Y is Y + 2637
    std::int32_t Month = 0;           // 1..12
    std::uint8_t LeapMonth = 0;       // 1: the year's intercalary month
    std::uint8_t ThirteenMonths = 0;  // 1: 13 new moons from one winter solstice to the next
    std::uint32_t Day = 0;            // 1..30
    std::uint8_t YearBranch = 0;      // 0..11, 0 = Rat
    std::uint8_t YearStem = 0;        // 0..9
    friend bool operator==(const ChineseDateRec &, const ChineseDateRec &) = default;
};

// Moment when the Sun's apparent longitude reaches 15 * term degrees in that year (terms 0..23;
// 0 is the March equinox, 18 the December solstice; the even terms are the major ones).
double SolarTermDate(int year, int term);
// The major term that falls in a month: (2 * month + 18) mod 24.
int MajorTermOfMonth(int month);
// The first major term at or after a moment, and the last one before it.
double NextMajorTerm(double moment);
double PrevMajorTerm(double moment);

double UTToBeijingTime(double moment);
double BeijingTimeToUT(double moment);

// Beijing days of the last new moon at or before the start of a Beijing day, of the first at or
// after it, and of the next major term at or after and the last before it.
int PrevNewMoonDay(int day);
int NextNewMoonDay(int day);
int NextMajorTermDay(int day);
int PrevMajorTermDay(int day);

// True when no major term falls in the lunar month that starts on monthStart.
bool LacksMajorTerm(int monthStart);
// True when a month without a major term lies from month12Start to monthStart, both included.
bool HasEarlierLeapMonth(int monthStart, int month12Start);

// Beijing day of the Chinese New Year in a Gregorian year.
int ChineseNewYearDate(int year);
ChineseDateRec DecodeChineseDate(double moment);

}  // namespace calendar
