/*
 * Decides when an alarm is due, looks up its sound and moves it on for a snooze. AlarmDueBetween
 * turns two clock readings into whole seconds and asks whether the alarm's moment lies between
 * them; when the span is unusable it falls back to AlarmRingsAt, and both branch on KindOf. The
 * sound functions share one constant table indexed by sound code. Nothing here remembers that an
 * alarm has rung, so that is left to the caller.
 */
#include "organiser/core/alarm_clocks.h"

#include <QFileInfo>

#include <array>

namespace organiser {

namespace {

struct SoundEntry {
    const char *name;
    const char *file;  // empty: the user's own file or nothing
};

// The position of an entry is its code, so the order must match AlarmSoundCode: index 4 is
// "Alarm", for example. Alarms store these codes, and reordering would change the sound of
// existing alarms.
constexpr std::array<SoundEntry, AlarmSoundCodeCount> kSounds{{
    {"Notify", "Sounds\\NOTIFY.WAV"},
    {"Drum Roll", "Sounds\\DRUM.WAV"},
    {"User Sound", ""},
    {"None", ""},
    {"Alarm", "Sounds\\ALARM.WAV"},
    {"Laser Beam", "Sounds\\LASER.WAV"},
    {"Honk", "Sounds\\HONK.WAV"},
    {"Rooster", "Sounds\\ROOSTER.WAV"},
}};

constexpr int kMinutesPerDay = 24 * 60;

}  // namespace

AlarmKind KindOf(const TAlarmClock &a)
{
    if (a.AlarmDate)
        return a.AlarmTime ? AlarmKind::DateAndTime : AlarmKind::DateOnly;
    return a.AlarmTime ? AlarmKind::TimeOnly : AlarmKind::Never;
}

bool AlarmRingsAt(const TAlarmClock &a, const QDate &date, const QTime &time)
{
    if (!a.AlarmOn)
        return false;
    const bool timeMatches = a.Hours == time.hour() && a.Minutes == time.minute() && a.Seconds == time.second();
    const bool dateMatches = a.Year == date.year() && a.Month == date.month() && a.Day == date.day();
    switch (KindOf(a)) {
    case AlarmKind::TimeOnly: return timeMatches;
    case AlarmKind::DateAndTime: return dateMatches && timeMatches;
    case AlarmKind::DateOnly: return dateMatches;
    case AlarmKind::Never: break;
    }
    return false;
}

namespace {

// A clock reading as whole seconds of its wall-clock date and time, whatever daylight saving
// does to the instant: alarms are set on the wall clock.
qint64 wallSeconds(const QDate &date, const QTime &time)
{
    // The integer division drops milliseconds, so 07:00:00.900 counts as 25200 seconds into its
    // day.
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

constexpr qint64 kSecondsPerDay = 86400;
// Two minutes or more between two ticks is a clock set or a sleep, not a late tick: the tick
// treats it as a clock jump too.
constexpr qint64 kLongestCatchUp = 119;

}  // namespace

bool AlarmDueBetween(const TAlarmClock &a, const QDateTime &after, const QDateTime &upTo)
{
    if (!a.AlarmOn || !upTo.isValid())
        return false;
    const qint64 to = wallSeconds(upTo.date(), upTo.time());
    // Without a valid earlier reading the span becomes empty, which sends the next test to the
    // single-moment check.
    const qint64 from = after.isValid() ? wallSeconds(after.date(), after.time()) : to;
    // A gap of 119 seconds is still caught up, while 120 is not.
    if (from >= to || to - from > kLongestCatchUp)
        return AlarmRingsAt(a, upTo.date(), upTo.time());
    const QDate date(a.Year, a.Month, a.Day);
    const QTime time(a.Hours, a.Minutes, a.Seconds);
    switch (KindOf(a)) {
    case AlarmKind::TimeOnly: {
        if (!time.isValid())
            return false;
        // The latest moment of that time not after upTo.
        qint64 at = wallSeconds(upTo.date(), time);
        // This catches a time just before midnight. With readings 23:59:58 and 00:00:01 and an
        // alarm at 23:59:59, the time placed on the new date lies ahead of upTo; one day back, it
        // falls a second after the earlier reading and rings.
        if (at > to)
            at -= kSecondsPerDay;
        return at > from;
    }
    case AlarmKind::DateAndTime: {
        if (!date.isValid() || !time.isValid())
            return false;
        const qint64 at = wallSeconds(date, time);
        // The start is excluded and the end included, so a moment on the border of two adjoining
        // spans counts in the first one only.
        return at > from && at <= to;
    }
    case AlarmKind::DateOnly:
        // This stays true at every call during the alarm's day, so a caller that wants a single
        // ring must keep track of it.
        return date.isValid() && date <= upTo.date() && (date > after.date() || date == upTo.date());
    case AlarmKind::Never: break;
    }
    return false;
}

QString AlarmSoundEntryName(int code)
{
    if (code < 0 || code >= AlarmSoundCodeCount)
        return QString();
    return QLatin1String(kSounds[static_cast<std::size_t>(code)].name);
}

int AlarmSoundCodeOfEntry(const QString &entry)
{
    // The comparison is exact and case-sensitive, so "notify" gives -1.
    for (int code = 0; code < AlarmSoundCodeCount; ++code)
        if (entry == QLatin1String(kSounds[static_cast<std::size_t>(code)].name))
            return code;
    return -1;
}

QString AlarmSoundFile(int code, const QString &userPath)
{
    // The user's path must be returned before the table is read, since the table holds no file for
    // that code.
    if (code == SoundUser)
        return userPath;
    if (code < 0 || code >= AlarmSoundCodeCount)
        return QString();
    return QLatin1String(kSounds[static_cast<std::size_t>(code)].file);
}

void SnoozeAlarm(TAlarmClock &a, int minutes)
{
    // Works in minutes since midnight. For 23:55 and a snooze of 10, from is 1435 and to is 1445,
    // which gives 00:05. The seconds stay as they were.
    const int from = (a.Hours % 24) * 60 + a.Minutes % 60;
    const int to = from + minutes;
    a.Hours = static_cast<std::uint16_t>((to / 60) % 24);
    a.Minutes = static_cast<std::uint16_t>(to % 60);
    if (to < kMinutesPerDay || !a.AlarmDate)
        return;
    const QDate date(a.Year, a.Month, a.Day);
    if (!date.isValid())
        return;
    // The division gives the number of midnights passed, 1445 / 1440 = 1 in that case, and addDays
    // carries over month and year ends.
    const QDate next = date.addDays(to / kMinutesPerDay);
    a.Year = static_cast<std::uint16_t>(next.year());
    a.Month = static_cast<std::uint16_t>(next.month());
    a.Day = static_cast<std::uint16_t>(next.day());
}

UserSoundType UserSoundTypeOf(const QString &path)
{
    // Only the part after the last dot counts, in any letter case; the file itself is not opened.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wav"))
        return UserSoundType::Wave;
    if (suffix == QLatin1String("mid") || suffix == QLatin1String("midi"))
        return UserSoundType::Midi;
    return UserSoundType::Other;
}

QString NotASoundFileText(const QString &path)
{
    return QStringLiteral("Not a recognized file type: %1\r\rVelmiro plays wave files, whose names end in .wav (in "
                          "any letter case). Please choose a .wav file.")
        .arg(QFileInfo(path.trimmed()).fileName());
}

}  // namespace organiser
