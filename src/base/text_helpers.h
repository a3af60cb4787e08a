// Texts shared by every page and report: day and month names, clock times, two-digit fields,
// degrees and minutes, a rough pixel width.
#pragma once

#include <QString>

namespace base {

// Day and month names come from the user's locale. An index outside the range leaves dest as
// it was, so callers can keep a previous text.
void GetLongDayNameSunFirst(int index, QString &dest, int maxLen = 255);
void GetLongDayNameMonFirst(int index, QString &dest, int maxLen = 255);
void GetShortDayNameSunFirst(int index, QString &dest, int maxLen = 255);
void GetShortDayNameMonFirst(int index, QString &dest, int maxLen = 255);
void GetTwoLetterDayName(int index, QString &dest, int maxLen = 255);
void GetShortMonthName(int month, QString &dest, int maxLen = 255);
void GetLongMonthName(int month, QString &dest, int maxLen = 255);

// Value-returning forms for callers that pass a valid index; empty text otherwise.
QString LongDayNameMonFirst(int index);
QString ShortDayNameMonFirst(int index);
QString LongMonthName(int month);
QString ShortMonthName(int month);

// "hh:mm" (24-hour) or "h:mm am/pm".
QString FormatHourMinute(int hour, int minute, bool use24Hour, int maxLen = 255);
// " am"/" pm" (empty for the 24-hour clock); turns hour to the 12-hour clock.
QString GetAmPmSuffix(bool use24Hour, int &hour, int maxLen = 255);
QString PadTwoDigits(int value, int maxLen = 255);
// The nearest whole number, halves to even (how the figures on screen have always been rounded).
int RoundHalfEven(double value);
// 51.5 -> 51°30'; -0.25 -> -0°15'. Not a number, an infinity or an angle whose whole degrees
// do not fit a 32-bit integer gives an empty text.
QString FormatDegreesMinutes(double degrees);
// Estimated width in pixels of a text in the program's label font.
int EstimateTextWidth(const QString &text);
// English name of the user's language ("English", "German", ...).
QString GetLocaleLanguageName();

// Locale-independent texts of a moment: "dd/mm/yyyy" and "dd/mm/yyyy hh:mm:ss"; a moment at
// exactly midnight has no time part (log lines, diagnostics).
QString FormatShortDate(int year, int month, int day);
QString FormatDateTimeText(int year, int month, int day, int hour, int minute, int second);

}  // namespace base
