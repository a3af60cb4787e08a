// The diary years held in memory: one line per day of the year, and the start-up's reading of
// the two fixed diary files, DATA\DIARY.TXT (the years 2000 to 2009, ten lines per day slot)
// and DATA\DIARY_2010.TXT (one line per day).
#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace organiser {

inline constexpr int DiaryDaySlots = 366;
// The years 2000..2009 run on past their last day by the first week of the next year, so a
// week that crosses New Year reads from one year: rows 1..373 (row 0 unused).
inline constexpr int DiaryExtendedSlots = 373;
inline constexpr int FirstTableYear = 2000;
inline constexpr int TableYears = 10;

using TDiaryYear = std::array<QString, DiaryExtendedSlots + 1>;
using TDiary2000Table = std::array<TDiaryYear, TableYears>;  // index: year - 2000

// DATA\DIARY.TXT: for each day slot 1..366 ten lines, the years 2000..2009 in turn. Lines past
// the end of the file leave their entries empty; every entry keeps at most 255 characters.
void ReadDiary2000Lines(const QStringList &lines, TDiary2000Table &table);
// The file DATA\DIARY.TXT holds for an empty diary: 3660 empty lines.
QStringList EmptyDiary2000Lines();
// DATA\DIARY_2010.TXT and the per-year files: line d is day slot d (1..366).
void ReadDiaryYearLines(const QStringList &lines, TDiaryYear &year);

// Continues each year 2000..2008 past its last day by days 1..7 of the next year (rows 367..373
// of a leap year, 366..372 of a common one); the year 2009 gets empty rows 366..372.
void ContinueDiaryYears(TDiary2000Table &table);

}  // namespace organiser
