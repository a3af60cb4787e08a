/*
 * Turns dates, times, angles and numbers into short display texts, and guesses how wide a text
 * will be. Day and month names come from the system locale, while the date and clock layouts are
 * fixed here. The name getters write into a string the caller passes and leave it untouched when
 * the index is out of range; the value-returning forms start from an empty string, so they answer
 * an empty one. Clock and date texts are built on the same two-digit padding. No state is kept
 * between calls.
 */
#include "base/text_helpers.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace base {

namespace {

// A negative maxLen means no limit; 0 gives an empty string.
QString cut(const QString &s, int maxLen) { return maxLen >= 0 && s.size() > maxLen ? s.left(maxLen) : s; }

// Qt numbers weekdays 1 = Monday .. 7 = Sunday.
int qtDayFromMonFirst(int index) { return index + 1; }
// Only Sunday moves: 0 becomes 7, while 1 (Monday) to 6 (Saturday) already match Qt's numbers.
int qtDayFromSunFirst(int index) { return index == 0 ? 7 : index; }

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

void GetLongDayNameSunFirst(int index, QString &dest, int maxLen)
{
    if (inRange(index, 0, 6))
        dest = cut(QLocale::system().dayName(qtDayFromSunFirst(index), QLocale::LongFormat), maxLen);
}

void GetLongDayNameMonFirst(int index, QString &dest, int maxLen)
{
    if (inRange(index, 0, 6))
        dest = cut(QLocale::system().dayName(qtDayFromMonFirst(index), QLocale::LongFormat), maxLen);
}

void GetShortDayNameSunFirst(int index, QString &dest, int maxLen)
{
    if (inRange(index, 0, 6))
        dest = cut(QLocale::system().dayName(qtDayFromSunFirst(index), QLocale::ShortFormat), maxLen);
}

void GetShortDayNameMonFirst(int index, QString &dest, int maxLen)
{
    if (inRange(index, 0, 6))
        dest = cut(QLocale::system().dayName(qtDayFromMonFirst(index), QLocale::ShortFormat), maxLen);
}

// Takes a Monday-first index. The name is shortened to two characters before maxLen applies, so a
// larger maxLen never gives more than two.
void GetTwoLetterDayName(int index, QString &dest, int maxLen)
{
    if (inRange(index, 0, 6))
        dest = cut(QLocale::system().dayName(qtDayFromMonFirst(index), QLocale::ShortFormat).left(2), maxLen);
}

// Months count from 1, as Qt counts them, so no shift is needed; 0 and 13 leave dest as it was.
void GetShortMonthName(int month, QString &dest, int maxLen)
{
    if (inRange(month, 1, 12))
        dest = cut(QLocale::system().monthName(month, QLocale::ShortFormat), maxLen);
}

void GetLongMonthName(int month, QString &dest, int maxLen)
{
    if (inRange(month, 1, 12))
        dest = cut(QLocale::system().monthName(month, QLocale::LongFormat), maxLen);
}

QString LongDayNameMonFirst(int index)
{
    QString s;
    GetLongDayNameMonFirst(index, s);
    return s;
}

QString ShortDayNameMonFirst(int index)
{
    QString s;
    GetShortDayNameMonFirst(index, s);
    return s;
}

QString LongMonthName(int month)
{
    QString s;
    GetLongMonthName(month, s);
    return s;
}

QString ShortMonthName(int month)
{
    QString s;
    GetShortMonthName(month, s);
    return s;
}

QString FormatHourMinute(int hour, int minute, bool use24Hour, int maxLen)
{
    // Out-of-range readings are folded onto the clock instead of failing.
    hour = ((hour % 24) + 24) % 24;
    // The inner + 60 is for negative values, whose remainder in C++ is negative: -5 becomes 55.
    // Nothing is carried into the hour, so 10 h 75 min shows as 10:15.
    minute = ((minute % 60) + 60) % 60;
    QString text;
    if (use24Hour) {
        text = PadTwoDigits(hour) + QLatin1Char(':') + PadTwoDigits(minute);
    } else {
        // GetAmPmSuffix rewrites the hour it is given, so it must run before h is turned into
        // text: 0 becomes 12 with " am", 15 becomes 3 with " pm".
        int h = hour;
        const QString suffix = GetAmPmSuffix(false, h);
        text = QString::number(h) + QLatin1Char(':') + PadTwoDigits(minute) + suffix;
    }
    return cut(text, maxLen);
}

// Answers the suffix with its leading space and changes hour to the 12-hour clock in place; with
// use24Hour the hour stays as it is. Expects 0 to 23.
QString GetAmPmSuffix(bool use24Hour, int &hour, int maxLen)
{
    if (use24Hour)
        return QString();
    // Chosen before hour is changed below, since afterwards 3 and 15 would look the same.
    const QString suffix = hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm");
    if (hour > 12)
        hour -= 12;
    else if (hour == 0)
        hour = 12;
    return cut(suffix, maxLen);
}

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4) under the default floating-point
// rounding mode, which nearbyint follows. The result must fit an int.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

QString PadTwoDigits(int value, int maxLen)
{
    QString s = QString::number(value);
    if (value <= 9)
        s.prepend(QLatin1Char('0'));
    return cut(s, maxLen);
}

QString FormatDegreesMinutes(double degrees)
{
    // The whole degrees are a 32-bit integer; anything else is no angle to show.
    if (!std::isfinite(degrees) || std::fabs(degrees) >= 2147483647.0)
        return QString();
    // Kept from the input because d loses the sign for angles between -1 and 0.
    const bool negative = degrees < 0;
    long d = static_cast<long>(std::trunc(degrees));
    const double frac = std::fabs(degrees - static_cast<double>(d));
    const double m = frac * 60.0;
    const double s = (m - std::floor(m)) * 60.0;
    int minutes = static_cast<int>(std::floor(m));
    // Seconds are dropped, not rounded, except within a hundredth of the next minute: 12.999999
    // has 59 minutes and about 59.996 seconds, becomes 60 minutes and is shown as 13°00'.
    if (s >= 59.99)
        ++minutes;
    // A 60th minute is carried into the degrees rather than shown as 60'.
    if (minutes >= 60) {
        minutes -= 60;
        d += negative ? -1 : 1;
    }
    const QString deg = QString(QChar(0x00B0));
    QString text = QString::number(d) + deg + PadTwoDigits(minutes) + QLatin1Char('\'');
    // Tested after the carry: -0.5 needs the sign added to give -0°30', while -0.9999999 has
    // become -1 and brings its own.
    if (negative && d == 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

// Adds a fixed width per character to a starting 1, so an empty text gives 1 and "12:30" gives 1 +
// 7 + 7 + 3 + 7 + 7 = 32. No font is consulted.
int EstimateTextWidth(const QString &text)
{
    int width = 1;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // The width of whatever has no case below, such as a space, and of each UTF-16 unit beyond
        // ASCII; a surrogate pair therefore counts 8.
        int w = 4;
        if (c < 128) {
            switch (static_cast<char>(c)) {
            case '\'':
            case ':':
            case 'I':
            case 'i':
            case 'l': w = 3; break;
            case '(':
            case ')':
            case '*':
            case 'f':
            case 'j':
            case 't': w = 5; break;
            case 'J':
            case 'k':
            case 'q':
            case 'r': w = 6; break;
            case '+':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
            case 'E':
            case 'F':
            case 'H':
            case 'K':
            case 'L':
            case 'P':
            case 'T':
            case 'X':
            case 'Y':
            case 'Z':
            case 'a':
            case 'b':
            case 'c':
            case 'd':
            case 'e':
            case 'g':
            case 'h':
            case 'n':
            case 'o':
            case 'p':
            case 's':
            case 'u':
            case 'v':
            case 'x':
            case 'y':
            case 'z': w = 7; break;
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'G':
            case 'N':
            case 'R':
            case 'S':
            case 'U':
            case 'V': w = 8; break;
            case 'O':
            case 'Q':
            case 'm':
            case 'w': w = 9; break;
            case 'M': w = 10; break;
            case 'W': w = 14; break;
            default: break;
            }
        }
        width += w;
    }
    return width;
}

QString GetLocaleLanguageName() { return QLocale::languageToString(QLocale::system().language()); }

// Day, month, year in that order whatever the locale, the year filled to four digits: 987, 3, 5
// gives 05/03/0987. The date is not checked.
QString FormatShortDate(int year, int month, int day)
{
    return PadTwoDigits(day) + QLatin1Char('/') + PadTwoDigits(month) + QLatin1Char('/') +
           QString::number(year).rightJustified(4, QLatin1Char('0'));
}

QString FormatDateTimeText(int year, int month, int day, int hour, int minute, int second)
{
    QString text = FormatShortDate(year, month, day);
    // A time of exactly midnight counts as no time, and the date stands alone.
    if (hour != 0 || minute != 0 || second != 0)
        text += QLatin1Char(' ') + PadTwoDigits(hour) + QLatin1Char(':') + PadTwoDigits(minute) + QLatin1Char(':') +
                PadTwoDigits(second);
    return text;
}

}  // namespace base
