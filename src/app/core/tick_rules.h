// The arithmetic of the one-second tick, free of the window: when the timer wakes, which steps a
// pass runs (every tick, once a minute, at the full hour, after a clock jump), the menu entries
// the screen height allows, night, day or twilight for the tray icon, and the clock texts.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace app {

// One reading of the clock as a pass takes it, with what the steps derive from it. Handed to
// the real-time astronomy step, which reads the same reading.
struct TickMoment {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    int Weekday = 0;             // 0 Monday .. 6 Sunday
    double JulianDate = 0.0;     // of the local clock time
    QString JulianDateText;      // six decimals, at least seven wide
    QString TextWithoutSeconds;  // "dddd, d mmmm yyyy at hh:mm" (or h:mm am/pm)
    bool OnceAMinute = false;    // second 0, or a full refresh asked for
};

// ---- When the timer wakes -------------------------------------------------------------------

// Milliseconds to wait from a reading with this millisecond so that the timer wakes just after
// the next full second.
int NextTickDelayMs(int millisecond);
// The whole second of a moment, to tell a wake inside the second already served (a timer that
// fires a little early) from the next one.
qint64 WholeSecondOf(const QDateTime &moment);

// ---- Which steps a pass runs ----------------------------------------------------------------

// More than 0.0013 day between the hour and minute of this pass and of the previous one: two
// minutes or more, midnight, or a clock changed by the user or by daylight saving.
bool IsTimeJump(int hour, int minute, int previousHour, int previousMinute);
bool IsOnceAMinute(int second, bool needsFullRefresh);
// Minute 0 and second 0 exactly: the chime.
bool IsFullHour(int minute, int second);

// ---- Screen and menus -----------------------------------------------------------------------

// The entries of the tray menu (and of their copies in the main menu) that a screen of this
// height and a system of this version code show or hide; entries not listed keep their state.
struct MenuVisibility {
    QString Name;
    bool Visible = false;
};
std::vector<MenuVisibility> MenusForScreen(int screenHeight, int versionCode);

// ---- Night, day or twilight -----------------------------------------------------------------

enum NightDayStates { StateNight = 0, StateDay = 1, StateTwilight = 2 };
// t, sunrise, sunset and the twilight limits are fractions of the local day.
int NightDayStateAt(double t, double twilightStart, double twilightEnd, double sunrise, double sunset);
// The icon resource of a state: "NVLICON", "PVLDAY", "PVLTWI", or the "Z" set while the
// screen saver is held off; "NVLICON" whatever the state when the night-day icon is off.
QString TrayIconResource(int state, bool screenSaverEnabled, bool nightDayIcon);

// ---- Texts ----------------------------------------------------------------------------------

// Formats a moment with the run-time's date pattern letters: dddd ddd dd d, mmmm mmm mm m,
// yyyy yy, hh h, nn n (or mm/m straight after an hour), ss s, am/pm, and "quoted" text copied
// as it stands. Day and month names are the user's locale's.
QString FormatClockText(const QDateTime &moment, const QString &pattern);

// The patterns of the tick's labels, by the 24-hour setting.
QString LongDateAtTimePattern(bool use24Hour, bool withComma, bool withSeconds);
QString ShortDateAtTimePattern(bool use24Hour);  // "ddd, d mmm, yyyy "at" ..."

// The Julian date in a field at least seven wide, six decimals.
QString JulianDateText(double julianDate);
// "Week: w, Days Gone: n, Days Left: left; Star Sign: s".
QString TodayStatisticsText(int week, int dayOfYear, int daysLeft, const QString &starSign);
// The caption clock: the short title, "ddd, d mmm yyyy at h:mm:ss am/pm", " - ", the free
// memory, " MB" and a blank.
QString CaptionClockText(const QDateTime &moment, const QString &freeMemoryText);

}  // namespace app
