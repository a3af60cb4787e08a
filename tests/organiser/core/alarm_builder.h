// Alarm clocks for the organiser tests.
#pragma once

#include "organiser/core/organiser_settings.h"

#include <QDate>
#include <QTime>

namespace organiser::testing {

// An alarm with its conditions, date and time, switched on unless told.
inline TAlarmClock Alarm(bool onDate, bool onTime, QDate date, QTime time, bool on = true)
{
    TAlarmClock a;
    a.Year = static_cast<std::uint16_t>(date.year());
    a.Month = static_cast<std::uint16_t>(date.month());
    a.Day = static_cast<std::uint16_t>(date.day());
    a.Hours = static_cast<std::uint16_t>(time.hour());
    a.Minutes = static_cast<std::uint16_t>(time.minute());
    a.Seconds = static_cast<std::uint16_t>(time.second());
    a.AlarmDate = onDate;
    a.AlarmTime = onTime;
    a.AlarmOn = on;
    return a;
}

}  // namespace organiser::testing
