// The alarm clocks' rules: when an alarm rings, which sound an entry of the sound list names,
// and where a snooze moves an alarm.
#pragma once

#include "organiser/core/organiser_settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace organiser {

inline constexpr int AlarmCount = 4;

// An alarm's kind follows its two conditions; one with neither never rings.
enum class AlarmKind { Never, TimeOnly, DateAndTime, DateOnly };
AlarmKind KindOf(const TAlarmClock &a);

// Whether a switched-on alarm rings at the given date and whole second: a time condition
// matches only within its own second, a date condition all day.
bool AlarmRingsAt(const TAlarmClock &a, const QDate &date, const QTime &time);

// Whether a switched-on alarm comes due after the local clock reading `after` and up to `upTo`
// (both in whole seconds of the clock's own date and time): the seconds a late or held-up tick
// skipped are caught up. A date-only alarm is due on any day of that span and all through
// today. Without a usable span (no earlier reading, a clock put back, or two minutes or more
// between the two: a clock set by hand or a sleep, which the tick takes for a clock jump) only
// the moment `upTo` counts.
bool AlarmDueBetween(const TAlarmClock &a, const QDateTime &after, const QDateTime &upTo);

// The sound list's entries by their codes, which are what an alarm stores in Sound. The four
// first entries are always listed; the others only when their files exist, so an entry's
// position in the list does not tell its code.
enum AlarmSoundCode {
    SoundNotify = 0,
    SoundDrumRoll = 1,
    SoundUser = 2,
    SoundNone = 3,
    SoundAlarm = 4,
    SoundLaserBeam = 5,
    SoundHonk = 6,
    SoundRooster = 7,
    AlarmSoundCodeCount = 8,
};
// "Notify", "Drum Roll", "User Sound", "None", "Alarm", "Laser Beam", "Honk", "Rooster".
QString AlarmSoundEntryName(int code);
// The code of an entry's text; -1 for a text that names no entry.
int AlarmSoundCodeOfEntry(const QString &entry);
// The program-folder file a code plays ("Sounds\NOTIFY.WAV"); the user's own path for
// SoundUser; empty for SoundNone and codes outside the list.
QString AlarmSoundFile(int code, const QString &userPath);
// Only "Alarm" keeps playing until the alarm's box is closed.
inline bool AlarmSoundLoops(int code) { return code == SoundAlarm; }

// The alarm's note, or the standard call when it has none.
inline const QString DefaultAlarmNote = QStringLiteral("Your Velmiro alarm call is ready!");

// Moves an alarm's time on by the given minutes from its own time. A move past midnight wraps
// the time and, for an alarm with a date, moves the date to the next day too, so it still
// rings. A date that is not valid is left as it is.
void SnoozeAlarm(TAlarmClock &a, int minutes);

// A user sound the sound service can play: a wave file. MIDI files are offered by the file
// dialog of the Windows program but have no player here.
enum class UserSoundType { Wave, Midi, Other };
UserSoundType UserSoundTypeOf(const QString &path);
// Said of a file picked for a sound (an alarm's or the chime) that is neither a wave nor a MIDI
// file: its name, and the files Velmiro plays.
QString NotASoundFileText(const QString &path);

}  // namespace organiser
