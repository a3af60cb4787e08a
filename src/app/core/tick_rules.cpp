/*
 * Decides when a clock pass is due, which of its steps apply, and what the menus, the tray icon
 * and the clock texts should show. The functions keep no state, so the caller supplies the
 * previous reading and applies the returned names and flags itself. The pattern functions write
 * the letters that FormatClockText reads, and CaptionClockText passes it a pattern of its own.
 */
#include "app/core/tick_rules.h"

#include "base/text_helpers.h"

#include <cmath>

namespace app {

// ---- When the timer wakes -------------------------------------------------------------------

int NextTickDelayMs(int millisecond)
{
    // A few milliseconds past the boundary, so that a timer that fires on time reads the new
    // second and not the end of the old one.
    constexpr int margin = 5;
    // Held to 0..999 so that the wait stays between 6 and 1005 ms; a reading of 250 waits 755.
    const int ms = millisecond < 0 ? 0 : (millisecond > 999 ? 999 : millisecond);
    return 1000 - ms + margin;
}

qint64 WholeSecondOf(const QDateTime &moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch();
    // Integer division rounds towards zero, so moments before 1970 are shifted to round down. -1
    // ms gives second -1; a plain division would give 0 and merge it with the second after.
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

// ---- Which steps a pass runs ----------------------------------------------------------------

bool IsTimeJump(int hour, int minute, int previousHour, int previousMinute)
{
    // Both times become fractions of a day. One minute is about 0.00069 and two are about 0.00139,
    // so the limit of 0.0013 lets a normal minute change pass and catches two. The absolute
    // difference catches a clock set back as well.
    const double t = (hour + minute / 60.0) / 24.0;
    const double p = (previousHour + previousMinute / 60.0) / 24.0;
    return std::fabs(t - p) > 0.0013;
}

bool IsOnceAMinute(int second, bool needsFullRefresh) { return second == 0 || needsFullRefresh; }

bool IsFullHour(int minute, int second) { return minute == 0 && second == 0; }

// ---- Screen and menus -----------------------------------------------------------------------

std::vector<MenuVisibility> MenusForScreen(int screenHeight, int versionCode)
{
    // A screen of exactly 600 lines counts as short.
    const bool tall = screenHeight > 600;
    std::vector<MenuVisibility> out;
    // Appends one entry per name. A group passed with tall is listed as shown or hidden, while a
    // group behind a condition is left out when the condition fails, and its menu entries then
    // keep their state.
    auto set = [&out](std::initializer_list<const char *> names, bool visible) {
        for (const char *n : names)
            out.push_back({QLatin1String(n), visible});
    };
    set({"HibernateComputer1"}, tall);
    if (versionCode >= 3 && versionCode <= 6)
        set({"SystemRestore1", "Backup1"}, tall);
    set({"Wordpad1", "Wordpad2"}, tall);
    set({"Solitaire1", "Solitaire2"}, tall);
    if (tall)
        set({"DiskCleanup1", "DiskCleanup2"}, true);
    set({"InternetProperties1", "Test1"}, tall);
    set({"PhoneDialer1", "PhoneDialer2"}, false);
    // The code 100 used on Linux passes this test too, so these two entries are listed there.
    if (versionCode >= 11)
        set({"SecuritySettings1", "MicrosoftConfiguration1"}, tall);
    if (tall && versionCode < 5)
        set({"Scandisk1", "ScanDisk2", "MSConfig321", "MicrosoftConfig321"}, true);
    // This group is hidden here but not shown anywhere in the list; on a tall screen with a code
    // above 3 it is left as it is.
    if (!tall || versionCode <= 3)
        set({"FreeCell1", "FreCell1"}, false);
    if (!tall)
        set({"RunProgram1", "RunProgram2"}, false);
    return out;
}

// ---- Night, day or twilight -----------------------------------------------------------------

int NightDayStateAt(double t, double twilightStart, double twilightEnd, double sunrise, double sunset)
{
    // The limits must run twilight start, sunrise, sunset, twilight end. Night is ruled out first,
    // so the next test can take whatever lies outside sunrise and sunset as twilight. With 0.22,
    // 0.25, 0.75 and 0.78, t = 0.23 is twilight, and 0.25 itself is already day.
    if (t < twilightStart || t > twilightEnd)
        return StateNight;
    if (t < sunrise || t > sunset)
        return StateTwilight;
    return StateDay;
}

QString TrayIconResource(int state, bool screenSaverEnabled, bool nightDayIcon)
{
    if (!nightDayIcon)
        return QStringLiteral("NVLICON");
    // Both tables are indexed by NightDayStates, so their order must follow its values: night,
    // day, twilight.
    static const char *const normal[] = {"NVLICON", "PVLDAY", "PVLTWI"};
    static const char *const held[] = {"ZNIGHT", "ZDAY", "ZTWI"};
    // A state outside the enumeration falls back to night instead of reading past the tables.
    const int i = state >= StateNight && state <= StateTwilight ? state : StateNight;
    return QLatin1String(screenSaverEnabled ? normal[i] : held[i]);
}

// ---- Texts ----------------------------------------------------------------------------------

namespace {

// Counts how many times c repeats from position i.
int runLength(const QString &p, int i, QChar c)
{
    // c must already be lower-case, as only the pattern's character is lowered before comparing.
    int n = 0;
    while (i + n < p.size() && p[i + n].toLower() == c)
        ++n;
    return n;
}

}  // namespace

QString FormatClockText(const QDateTime &moment, const QString &pattern)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Looked up before the loop, because the hour comes ahead of the marker that decides how it is
    // written.
    const bool twelveHour = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
    QString out;
    // Separators, quoted text and am/pm leave the flag set; a day, year, minute or second clears
    // it. In "hh:mm mm" the first mm is therefore the minutes and the second the month.
    bool afterHour = false;  // "m" straight after an hour means minutes
    int i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i].toLower();
        if (pattern[i] == QLatin1Char('"')) {
            const int end = pattern.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the rest of the pattern is copied, and i ends past the end,
            // which stops the loop.
            const int stop = end < 0 ? int(pattern.size()) : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Tested ahead of the single letters; otherwise the "m" of the marker would be read as a
        // month or as minutes.
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QLatin1String("am") : QLatin1String("pm");
            i += 5;
            continue;
        }
        const int n = runLength(pattern, i, c);
        if (c == QLatin1Char('d')) {
            // Qt counts weekdays from 1 for Monday, the name helpers from 0.
            if (n >= 4)
                out += base::LongDayNameMonFirst(d.dayOfWeek() - 1);
            else if (n == 3)
                out += base::ShortDayNameMonFirst(d.dayOfWeek() - 1);
            else
                out += n == 2 ? base::PadTwoDigits(d.day()) : QString::number(d.day());
            // A longer run is used up four letters at a time: "ddddd" gives the long day name
            // followed by the day number.
            i += n >= 4 ? 4 : n;
            afterHour = false;
            continue;
        }
        if (c == QLatin1Char('m') && !afterHour) {
            if (n >= 4)
                out += base::LongMonthName(d.month());
            else if (n == 3)
                out += base::ShortMonthName(d.month());
            else
                out += n == 2 ? base::PadTwoDigits(d.month()) : QString::number(d.month());
            i += n >= 4 ? 4 : n;
            continue;
        }
        if (c == QLatin1Char('y')) {
            // Fewer than four letters give two digits, so 2007 becomes "07". The whole run is
            // consumed, however long.
            out += n >= 4 ? QString::number(d.year()) : base::PadTwoDigits(d.year() % 100);
            i += n;
            afterHour = false;
            continue;
        }
        if (c == QLatin1Char('h')) {
            int h = t.hour();
            // Hours 0 and 12 are both written as 12, and 13 becomes 1.
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += n >= 2 ? base::PadTwoDigits(h) : QString::number(h);
            i += n >= 2 ? 2 : 1;
            afterHour = true;
            continue;
        }
        if (c == QLatin1Char('n') || (c == QLatin1Char('m') && afterHour)) {
            out += n >= 2 ? base::PadTwoDigits(t.minute()) : QString::number(t.minute());
            i += n >= 2 ? 2 : 1;
            afterHour = false;
            continue;
        }
        if (c == QLatin1Char('s')) {
            out += n >= 2 ? base::PadTwoDigits(t.second()) : QString::number(t.second());
            i += n >= 2 ? 2 : 1;
            afterHour = false;
            continue;
        }
        out += pattern[i];
        ++i;
    }
    return out;
}

QString LongDateAtTimePattern(bool use24Hour, bool withComma, bool withSeconds)
{
    QString p = withComma ? QStringLiteral("dddd, d mmmm yyyy \"at\" ") : QStringLiteral("dddd d mmmm yyyy \"at\" ");
    // FormatClockText reads this mm as minutes because it follows the hour, while the mmmm earlier
    // in the pattern stays the month.
    p += use24Hour ? QStringLiteral("hh:mm") : QStringLiteral("h:mm");
    if (withSeconds)
        p += QStringLiteral(":ss");
    // The marker also switches FormatClockText to the 12-hour count; without it the h would show
    // 13 for one in the afternoon.
    if (!use24Hour)
        p += QStringLiteral(" am/pm");
    return p;
}

QString ShortDateAtTimePattern(bool use24Hour)
{
    return use24Hour ? QStringLiteral("ddd, d mmm, yyyy \"at\" hh:mm:ss")
                     : QStringLiteral("ddd, d mmm, yyyy \"at\" h:mm:ss am/pm");
}

QString JulianDateText(double julianDate) { return QStringLiteral("%1").arg(julianDate, 7, 'f', 6); }

QString TodayStatisticsText(int week, int dayOfYear, int daysLeft, const QString &starSign)
{
    // The star sign is filled in last, so a percent sign and digit within it could not be taken
    // for a later placeholder.
    return QStringLiteral("Week: %1, Days Gone: %2, Days Left: %3; Star Sign: %4")
        .arg(week)
        .arg(dayOfYear)
        .arg(daysLeft)
        .arg(starSign);
}

QString CaptionClockText(const QDateTime &moment, const QString &freeMemoryText)
{
    // The caption uses the 12-hour form whatever the 24-hour setting, as it takes no such
    // argument. An unknown amount of memory reads "? MB ".
    return QStringLiteral("Velmiro: ") +
           FormatClockText(moment, QStringLiteral("ddd, d mmm yyyy \"at\" h:mm:ss am/pm")) + QStringLiteral(" - ") +
           freeMemoryText + QStringLiteral(" MB ");
}

}  // namespace app
