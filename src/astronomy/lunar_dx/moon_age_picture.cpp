#include "astronomy/lunar_dx/moon_age_picture.h"

#include "astronomy/lunar_dx/lunar_dx.h"
#include "base/text_helpers.h"
#include "worldtime/core/dst_rules.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>

namespace astronomy {

namespace {

struct MonthPhases {
    std::array<std::int32_t, 7> day{}, type{}, hour{}, minute{};
    std::array<QString, 7> texts;
    std::int32_t count = 0, nextDay = 0, nextMonth = 0, nextYear = 0;
};

MonthPhases phasesOf(const ObserverPlace &place, std::int32_t ukDstStartFlag, int month, int year, bool use24Hour)
{
    MonthPhases p;
    p.type.fill(-1);
    lunar_dx::CalcNextMoonPhases(ukDstStartFlag, month, year, QDate(year, 1, 1).dayOfWeek() - 1, place.TimeZone, false,
                                 static_cast<std::int16_t>(place.DstMode), use24Hour, p.day, p.type, p.hour, p.minute,
                                 p.count, p.nextDay, p.nextMonth, p.nextYear, p.texts);
    return p;
}

// Sunday-first weekday index of a Gregorian date (the day-name helpers' numbering).
int sundayFirstWeekday(int day, int month, int year) { return QDate(year, month, day).dayOfWeek() % 7; }

}  // namespace

void MoonAgeFromPhases(const ObserverPlace &place, std::int32_t ukDstStartFlag, const ClockReading &now, int &days,
                       int &hours, int &minutes)
{
    constexpr double kNoNewMoon = 12345678.0;
    std::array<double, 4> newMoons{kNoNewMoon, kNoNewMoon, kNoNewMoon, kNoNewMoon};
    std::size_t filled = 0;
    for (int back = 2; back >= 0; --back) {
        int month = now.Month - back;
        int year = now.Year;
        if (month < 1) {
            month += 12;
            --year;
        }
        const MonthPhases p = phasesOf(place, ukDstStartFlag, month, year, false);
        for (int i = 1; i <= std::min(p.count, 5); ++i) {
            if (p.type[static_cast<std::size_t>(i)] != 0 || filled == newMoons.size())
                continue;
            lunar_dx::GregToJul(
                month, year, newMoons[filled],
                p.day[static_cast<std::size_t>(i)] +
                    (p.hour[static_cast<std::size_t>(i)] + p.minute[static_cast<std::size_t>(i)] / 60.0) / 24.0);
            ++filled;
        }
    }
    double jdNow = 0.0;
    lunar_dx::GregToJul(now.Month, now.Year, jdNow,
                        now.Day + (now.Hour + now.Minute / 60.0 + now.Second / 3600.0) / 24.0);
    double chosen = newMoons[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (jdNow - newMoons[i] >= 0.0 && jdNow - newMoons[i + 1] < 0.0) {
            chosen = newMoons[i];
            break;
        }
    }
    const double age = jdNow - chosen;
    days = static_cast<int>(std::trunc(age));
    const double dayHours = (age - days) * 24.0;
    hours = static_cast<int>(std::trunc(dayHours));
    minutes = static_cast<int>(std::trunc((dayHours - hours) * 60.0));
}

void MoonPhasesText(const ObserverPlace &place, std::int32_t ukDstStartFlag, bool use24HourClock,
                    const ClockReading &now, QString &text, QString &lastPhasePassed)
{
    const MonthPhases p = phasesOf(place, ukDstStartFlag, now.Month, now.Year, use24HourClock);
    auto at = [](const std::array<std::int32_t, 7> &a, int i) { return a[static_cast<std::size_t>(i)]; };

    int slot = 1;
    while (slot <= p.count && at(p.day, slot) < now.Day)
        ++slot;
    if (slot <= p.count && at(p.day, slot) == now.Day) {
        // Today's phase: read its time back from its text ("07:05" or "07:05 pm").
        const QString &t = p.texts[static_cast<std::size_t>(slot)];
        int hour = t.mid(0, 2).toInt();
        const int minute = t.mid(3, 2).toInt();
        if (!use24HourClock && t.size() >= 7 && t.at(6) == QLatin1Char('p'))
            hour = hour % 12 + 12;
        if (hour < now.Hour || (hour == now.Hour && minute <= now.Minute))
            ++slot;
    }

    int type = 0, hour = 0, minute = 0, day = 0, month = now.Month, year = now.Year;
    const bool afterMonth = slot > p.count;
    if (afterMonth) {
        type = at(p.type, 6);
        hour = at(p.hour, 6);
        minute = at(p.minute, 6);
        day = p.nextDay;
        month = p.nextMonth;
        year = p.nextYear;
    } else {
        type = at(p.type, slot);
        hour = at(p.hour, slot);
        minute = at(p.minute, slot);
        day = at(p.day, slot);
    }

    static const char *const kNames[4] = {"New Moon:  ", "First Quarter:  ", "Full Moon:  ", "Last Quarter:  "};
    static const char *const kPassed[4] = {"Last Quarter", "New Moon", "First Quarter", "Full Moon"};
    const int t = std::clamp(type, 0, 3);

    QString dayName;
    base::GetShortDayNameSunFirst(sundayFirstWeekday(day, month, year), dayName);
    QString monthName;
    base::GetShortMonthName(month, monthName);
    int d = day, m = month, y = year;
    worldtime::AddDaylightSavingHour(place.DstStart, place.DstEnd, place.DstMode, hour, d, m, y);
    const QString suffix = base::GetAmPmSuffix(use24HourClock, hour);
    const QString hourText = use24HourClock ? base::PadTwoDigits(hour) : QString::number(hour);

    text = QStringLiteral("Next Phase - ") + QLatin1String(kNames[t]) + dayName +
           (afterMonth ? QStringLiteral("  ") : QStringLiteral(",  ")) + QString::number(day) + QStringLiteral("  ") +
           monthName + QStringLiteral("  at ") + QLatin1Char(' ') + hourText + QLatin1Char(':') +
           base::PadTwoDigits(minute) + suffix;
    lastPhasePassed = QLatin1String(kPassed[t]);
}

TerminatorEllipse MoonTerminatorEllipse(double percentage)
{
    const int e = static_cast<int>(std::lround(percentage));
    TerminatorEllipse ellipse;
    ellipse.Left = std::min(e, MoonPictureSize - e);
    ellipse.Right = std::max(e, MoonPictureSize - e);
    ellipse.Top = 0;
    ellipse.Bottom = MoonPictureSize;
    ellipse.Black = percentage <= 50.0;
    return ellipse;
}

void FillEllipse(MoonPicture &picture, const TerminatorEllipse &ellipse)
{
    const double cx = (ellipse.Left + ellipse.Right) / 2.0;
    const double cy = (ellipse.Top + ellipse.Bottom) / 2.0;
    const double rx = (ellipse.Right - ellipse.Left) / 2.0;
    const double ry = (ellipse.Bottom - ellipse.Top) / 2.0;
    if (rx <= 0.0 || ry <= 0.0)
        return;
    const std::uint32_t colour = ellipse.Black ? 0xFF000000u : 0xFFFFFFFFu;
    for (int y = std::max(0, ellipse.Top); y < std::min(MoonPictureSize, ellipse.Bottom); ++y) {
        for (int x = std::max(0, ellipse.Left); x < std::min(MoonPictureSize, ellipse.Right); ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                picture.at(x, y) = colour;
        }
    }
}

void ApplyDarkSide(const MoonPicture &mask, MoonPicture &moon, const MoonPicture &darkMoon)
{
    for (int y = 0; y <= 101; ++y)
        for (int x = 0; x <= 101; ++x)
            if ((mask.at(x, y) & 0x00FFFFFFu) == 0)
                moon.at(x, y) = darkMoon.at(x, y);
}

MoonPicture RotateMoonPicture(const MoonPicture &picture, double tilt)
{
    const double whole = std::trunc(tilt);
    const double theta = -(whole + (tilt - whole) / 100.0) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    MoonPicture out;
    for (int y = 0; y < MoonPictureSize; ++y) {
        for (int x = 0; x < MoonPictureSize; ++x) {
            const double u = 2.0 * (x - 51) + 1.0;
            const double v = 2.0 * (y - 51) + 1.0;
            // C++ division truncates toward zero, as the picture's arithmetic wants.
            const long sx = (std::lround(u * c - v * s) - 1) / 2 + 51;
            const long sy = (std::lround(u * s + v * c) - 1) / 2 + 51;
            out.at(x, y) = sx >= 0 && sx < MoonPictureSize && sy >= 0 && sy < MoonPictureSize
                               ? picture.at(static_cast<int>(sx), static_cast<int>(sy))
                               : MoonSkyColour;
        }
    }
    return out;
}

MoonPicture ComposeMoonPicture(bool waxing, double tilt, double percentage, const MoonPicture &leftMoon,
                               const MoonPicture &rightMoon, const MoonPicture &moon, const MoonPicture &darkMoon)
{
    MoonPicture mask = waxing ? leftMoon : rightMoon;
    FillEllipse(mask, MoonTerminatorEllipse(percentage));
    MoonPicture lit = moon;
    ApplyDarkSide(mask, lit, darkMoon);
    return RotateMoonPicture(lit, tilt);
}

}  // namespace astronomy
