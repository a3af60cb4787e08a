// When an alarm rings, the sounds its entries name, and where a snooze moves it.
#include "organiser/core/alarm_builder.h"
#include "organiser/core/alarm_clocks.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace organiser;

namespace {

TAlarmClock alarm(bool onDate, bool onTime, QDate date, QTime time, bool on = true)
{
    // The name is qualified in full because organiser::testing and the testing namespace of gtest
    // are both in reach here, so a bare testing::Alarm would be ambiguous.
    return organiser::testing::Alarm(onDate, onTime, date, time, on);
}

const QDate kMayDay(2010, 5, 1);
const QTime kHalfSeven(7, 30, 0);

}  // namespace

// AlarmRingsAt is asked about one exact second. The builder fills in both a date and a time
// whatever the conditions, so the rows also show that the part switched off is ignored: a
// time-only alarm made for 1 May 2010 still rings in 2026, and a date-only alarm made for 7:30
// rings at 0:00:00 and at 23:59:59 of its day.
TEST(AlarmRinging, EachKindAtItsMoment)
{
    struct Case {
        const char *what;
        TAlarmClock a;
        QDate date;
        QTime time;
        bool rings;
    } cases[] = {
        {"time only, its second", alarm(false, true, kMayDay, kHalfSeven), QDate(2026, 12, 14), kHalfSeven, true},
        {"time only, another day", alarm(false, true, kMayDay, kHalfSeven), QDate(2026, 12, 15), kHalfSeven, true},
        {"time only, a second late", alarm(false, true, kMayDay, kHalfSeven), kMayDay, QTime(7, 30, 1), false},
        {"time only, switched off", alarm(false, true, kMayDay, kHalfSeven, false), kMayDay, kHalfSeven, false},
        {"date and time, both", alarm(true, true, kMayDay, kHalfSeven), kMayDay, kHalfSeven, true},
        {"date and time, next day", alarm(true, true, kMayDay, kHalfSeven), kMayDay.addDays(1), kHalfSeven, false},
        {"date only, first second", alarm(true, false, kMayDay, kHalfSeven), kMayDay, QTime(0, 0, 0), true},
        {"date only, late in the day", alarm(true, false, kMayDay, kHalfSeven), kMayDay, QTime(23, 59, 59), true},
        {"date only, day before", alarm(true, false, kMayDay, kHalfSeven), QDate(2010, 4, 30), kHalfSeven, false},
        {"neither condition", alarm(false, false, kMayDay, kHalfSeven), kMayDay, kHalfSeven, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AlarmRingsAt(c.a, c.date, c.time), c.rings) << c.what;
}

// AlarmDueBetween covers the stretch from one tick to the next, without its start and with its
// end. A tick that landed on 7:30:00 has already rung the alarm, so the stretch beginning there
// must not ring it a second time.
TEST(AlarmRinging, SecondsSkippedByALateTickAreCaughtUp)
{
    // Two seconds ahead of the alarm: one second on is 7:29:59, not yet due; three seconds on is
    // 7:30:01, just past it; 120 seconds on is 7:31:58, where the jump is too long for the skipped
    // seconds to count.
    const QDateTime before(kMayDay, QTime(7, 29, 58));
    const TAlarmClock timeOnly = alarm(false, true, kMayDay, kHalfSeven);
    const TAlarmClock dated = alarm(true, true, kMayDay, kHalfSeven);
    const TAlarmClock dateOnly = alarm(true, false, kMayDay, kHalfSeven);
    // A default QDateTime is invalid and means that there was no tick before, so only the moment
    // in upTo can ring the alarm.
    const QDateTime none;
    // For the date-only rows the length of the stretch decides. From 23:59:59 on 30 April to
    // 0:00:01 on 2 May is 86402 seconds, so only the end counts, and that is outside the day. Two
    // seconds from the same start end inside 1 May, and the alarm rings.
    struct Case {
        const char *what;
        TAlarmClock a;
        QDateTime after, upTo;
        bool rings;
    } cases[] = {
        {"a tick two seconds late", timeOnly, before, before.addSecs(3), true},
        {"already past at the last tick", timeOnly, QDateTime(kMayDay, kHalfSeven), before.addSecs(5), false},
        {"not yet", timeOnly, before, before.addSecs(1), false},
        {"dated, a late tick", dated, before, before.addSecs(4), true},
        {"dated, on another day", dated, before.addDays(1), before.addDays(1).addSecs(4), false},
        {"time only, late over midnight", alarm(false, true, kMayDay, QTime(0, 0, 0)),
         QDateTime(kMayDay, QTime(23, 59, 59)), QDateTime(kMayDay.addDays(1), QTime(0, 0, 2)), true},
        {"date only, its whole day slept through", dateOnly, QDateTime(kMayDay.addDays(-1), QTime(23, 59, 59)),
         QDateTime(kMayDay.addDays(1), QTime(0, 0, 1)), false},
        {"date only, stepped into its day", dateOnly, QDateTime(kMayDay.addDays(-1), QTime(23, 59, 59)),
         QDateTime(kMayDay, QTime(0, 0, 1)), true},
        // Two minutes or more is a clock set or a sleep: only the moment reached counts.
        {"a jump of two minutes", timeOnly, before, before.addSecs(120), false},
        {"a jump onto its second", timeOnly, before.addSecs(-600), QDateTime(kMayDay, kHalfSeven), true},
        {"a clock put back", timeOnly, QDateTime(kMayDay, QTime(8, 0, 0)), before.addSecs(1), false},
        {"no earlier tick", timeOnly, none, QDateTime(kMayDay, kHalfSeven), true},
        {"switched off", alarm(false, true, kMayDay, kHalfSeven, false), before, before.addSecs(3), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AlarmDueBetween(c.a, c.after, c.upTo), c.rings) << c.what;
}

// The minutes are added to the alarm's own time and its seconds are kept, as 12:58:20 plus 5 gives
// 13:03:20. Past midnight the date moves only when the date condition is on: 23:55:30 plus 10
// gives 0:05:30 on 2 May for the dated alarm, while the time-only one stays at 1 May.
TEST(AlarmSnooze, MovesTheTimeAndCarriesTheDatePastMidnight)
{
    struct Case {
        const char *what;
        TAlarmClock a;
        int minutes;
        QDate date;  // expected
        QTime time;
    } cases[] = {
        {"within the hour", alarm(false, true, kMayDay, QTime(7, 30, 0)), 5, kMayDay, QTime(7, 35, 0)},
        {"into the next hour", alarm(false, true, kMayDay, QTime(12, 58, 20)), 5, kMayDay, QTime(13, 3, 20)},
        // A time-only alarm rings every day: its date is not used.
        {"time only past midnight", alarm(false, true, kMayDay, QTime(23, 55, 30)), 10, kMayDay, QTime(0, 5, 30)},
        {"dated past midnight", alarm(true, true, kMayDay, QTime(23, 55, 30)), 10, QDate(2010, 5, 2), QTime(0, 5, 30)},
        {"past the year's end", alarm(true, true, QDate(2010, 12, 31), QTime(23, 58, 0)), 5, QDate(2011, 1, 1),
         QTime(0, 3, 0)},
        {"past February's end", alarm(true, true, QDate(2012, 2, 28), QTime(23, 50, 0)), 10, QDate(2012, 2, 29),
         QTime(0, 0, 0)},
    };
    // The reference is not const because SnoozeAlarm changes the alarm in place.
    for (Case &c : cases) {
        SnoozeAlarm(c.a, c.minutes);
        // Building a QDate from the three fields also catches a carry left half done: a day 32 or
        // a month 13 makes an invalid date, which equals no expected one.
        EXPECT_EQ(QDate(c.a.Year, c.a.Month, c.a.Day), c.date) << c.what;
        EXPECT_EQ(QTime(c.a.Hours, c.a.Minutes, c.a.Seconds), c.time) << c.what;
    }
}

TEST(AlarmSounds, EntriesNameTheirOwnFiles)
{
    const QString user = QStringLiteral("/home/me/wake.wav");
    struct Case {
        const char *entry;
        int code;
        const char *file;
    } cases[] = {
        {"Notify", 0, "Sounds\\NOTIFY.WAV"},    {"Drum Roll", 1, "Sounds\\DRUM.WAV"},
        {"User Sound", 2, "/home/me/wake.wav"}, {"None", 3, ""},
        {"Alarm", 4, "Sounds\\ALARM.WAV"},      {"Laser Beam", 5, "Sounds\\LASER.WAV"},
        {"Honk", 6, "Sounds\\HONK.WAV"},        {"Rooster", 7, "Sounds\\ROOSTER.WAV"},
    };
    // The entry, its code and its file are checked against one another in both directions. Code 2
    // is the one whose file comes from the caller's path instead of a fixed name.
    for (const Case &c : cases) {
        EXPECT_EQ(AlarmSoundCodeOfEntry(QLatin1String(c.entry)), c.code) << c.entry;
        EXPECT_EQ(AlarmSoundEntryName(c.code), QLatin1String(c.entry));
        EXPECT_EQ(AlarmSoundFile(c.code, user), QLatin1String(c.file)) << c.entry;
    }
    EXPECT_EQ(AlarmSoundCodeOfEntry(QStringLiteral("Chime")), -1);
    // 8 and -1 lie just outside the codes 0 to 7, and -1 is also what an unknown entry yields, so
    // that result can be passed straight on to AlarmSoundFile.
    EXPECT_EQ(AlarmSoundFile(8, user), "");
    EXPECT_EQ(AlarmSoundFile(-1, user), "");
    EXPECT_TRUE(AlarmSoundLoops(SoundAlarm));
    EXPECT_FALSE(AlarmSoundLoops(SoundRooster));
}

// The type goes by the extension alone, in capitals or small letters; a path without one falls
// under Other.
TEST(AlarmSounds, UserSoundTypes)
{
    EXPECT_EQ(UserSoundTypeOf(QStringLiteral("/x/Wake.WAV")), UserSoundType::Wave);
    EXPECT_EQ(UserSoundTypeOf(QStringLiteral("/x/tune.mid")), UserSoundType::Midi);
    EXPECT_EQ(UserSoundTypeOf(QStringLiteral("/x/tune.MIDI")), UserSoundType::Midi);
    EXPECT_EQ(UserSoundTypeOf(QStringLiteral("/x/song.mp3")), UserSoundType::Other);
    EXPECT_EQ(UserSoundTypeOf(QStringLiteral("/x/noextension")), UserSoundType::Other);
}
