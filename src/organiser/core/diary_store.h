// Where each diary year is kept, the file forms of the diary files, and the week of the diary
// panels. Every year of the calendar has its diary: 2000..2009 in DATA\DIARY.TXT, 2010 in
// DATA\DIARY_2010.TXT, and every other year in DATA\DIARIES\DIARY_<year>.TXT. A day is kept in
// its own year's store only, also when a week view of the neighbouring year shows it.
//
// The year tables hold the lines as the files have them; an entry's line breaks are kept in the
// line as U+2028 (LINE SEPARATOR), which no line-oriented reader splits, so one day is always
// one line of its file and nothing typed is lost.
#pragma once

#include "organiser/core/diary_tables.h"

#include <QString>
#include <QStringList>

#include <array>

namespace organiser {

inline constexpr int DiaryFirstYear = 1753;
inline constexpr int DiaryLastYear = 2150;
inline constexpr int DiaryEntryMaxLength = 255;

bool IsDiaryYear(int year);

enum class DiaryHome { Table2000, Table2010, YearFile };
DiaryHome DiaryHomeOfYear(int year);

// Relative paths under the program folder.
QString Diary2000FileName();          // DATA\DIARY.TXT
QString Diary2010FileName();          // DATA\DIARY_2010.TXT
QString DiaryYearFileName(int year);  // DATA\DIARIES\DIARY_<year>.TXT

// A memo's text as a file line: line breaks (CR LF, LF or CR) become U+2028; at most 255
// characters.
QString DiaryLineFromText(const QString &text);
// A file line as the memo shows it.
QString DiaryTextFromLine(const QString &line);

// The 3660 lines of DATA\DIARY.TXT and the 366 of a one-year file.
QStringList Diary2000FileLines(const TDiary2000Table &table);
QStringList DiaryYearFileLines(const TDiaryYear &year);

// Reads a one-year file into the buffer; a missing or unreadable file, or one with a line that is
// not text at all, gives an empty year. Returns whether the file was read. problem (when given)
// says why a file that is there was not read (naming it), and is emptied otherwise.
bool ReadDiaryYearFile(const QString &path, TDiaryYear &year, QString *problem = nullptr);

// Slots 361..365 of 2010 (27..31 December) were once kept a second time, in the per-year file
// of 2010 of the DIARIES folder. Brings what was typed there into the one copy: an empty day
// takes the old copy's text, a day with other text gets it appended on a new line; a text the
// day holds already is not added again.
void MergeOld2010WeekCopy(TDiaryYear &diary2010, const TDiaryYear &oldCopy);

// The seven days Monday..Sunday of the week that holds a date.
struct DiaryWeekDay {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Slot = 0;          // day of the year
    bool InRange = false;  // a day of a diary year
};
std::array<DiaryWeekDay, 7> DiaryWeekOf(int year, int month, int day);

}  // namespace organiser
