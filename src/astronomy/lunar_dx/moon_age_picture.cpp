/*
 * Turns a clock reading into the Moon's age and a line about the next phase, and draws the Moon as
 * it looks at a given lit percentage and tilt. Both text functions take their phases from
 * MonthMoonPhases, whose lists are on standard time, so they first take the summer hour off the
 * clock; the phase to be shown then goes back through PhaseOnTheClock. The picture functions are
 * independent of that and work on pixel arrays alone. ComposeMoonPicture runs them in a fixed
 * order: the mask must be complete before it picks dark pixels, and the turn comes last because
 * masks and pictures are all upright.
 */
#include "astronomy/lunar_dx/moon_age_picture.h"

#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/moon_phase_windows.h"
#include "base/text_helpers.h"
#include "worldtime/core/dst_rules.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <array>
#include <cmath>

namespace astronomy {

namespace {

// Sunday-first weekday index of a Gregorian date (the day-name helpers' numbering).
int sundayFirstWeekday(int day, int month, int year) { return QDate(year, month, day).dayOfWeek() % 7; }

}  // namespace

void MoonAgeFromPhases(const ObserverPlace &place, std::int32_t ukDstStartFlag, const ClockReading &now, int &days,
                       int &hours, int &minutes)
{
    // As a Julian day this lies some 27,000 years ahead, so an unfilled slot counts as a New Moon
    // still to come and closes the interval after the last real one.
    constexpr double kNoNewMoon = 12345678.0;
    std::array<double, 4> newMoons{kNoNewMoon, kNoNewMoon, kNoNewMoon, kNoNewMoon};
    std::size_t filled = 0;
    for (int back = 2; back >= 0; --back) {
        int month = now.Month - back;
        int year = now.Year;
        // In January, two months back gives month -1, which becomes November of the previous year.
        if (month < 1) {
            month += 12;
            --year;
        }
        const MonthPhaseList p = MonthMoonPhases(place, ukDstStartFlag, month, year, false);
        // Slot 6 is left out: it holds the first phase after the month, which the next month's
        // list has as well, and a New Moon there would be entered twice.
        for (int i = 1; i <= std::min(p.Count, 5); ++i) {
            if (p.Type[static_cast<std::size_t>(i)] != 0 || filled == newMoons.size())
                continue;
            // The time becomes a fraction of the day, so 18:00 on the 14th is passed as 14.75.
            lunar_dx::GregToJul(
                month, year, newMoons[filled],
                p.Day[static_cast<std::size_t>(i)] +
                    (p.Hour[static_cast<std::size_t>(i)] + p.Minute[static_cast<std::size_t>(i)] / 60.0) / 24.0);
            ++filled;
        }
    }
    double jdNow = 0.0;
    lunar_dx::GregToJul(now.Month, now.Year, jdNow,
                        now.Day + (now.Hour + now.Minute / 60.0 + now.Second / 3600.0) / 24.0);
    // The library's phases are on standard time; the clock reads summer time while it is in force.
    if (place.DstInForceNow)
        jdNow -= 1.0 / 24.0;
    // Three months can hold four New Moons. The loop tests the three gaps between them, so this
    // default serves a clock that is already past the fourth.
    double chosen = newMoons[3];
    for (std::size_t i = 0; i < 3; ++i) {
        // With New Moons at 100, 130 and 160 and now at 140, the second gap matches and the age is
        // 10 days. The exact moment of a New Moon belongs to the new cycle, with age 0.
        if (jdNow - newMoons[i] >= 0.0 && jdNow - newMoons[i + 1] < 0.0) {
            chosen = newMoons[i];
            break;
        }
    }
    const double age = jdNow - chosen;
    // Each remainder feeds the next smaller unit: an age of 3.52 days gives 3 days, then 12.48
    // hours gives 12, then 28.8 minutes gives 28.
    days = static_cast<int>(std::trunc(age));
    const double dayHours = (age - days) * 24.0;
    hours = static_cast<int>(std::trunc(dayHours));
    minutes = static_cast<int>(std::trunc((dayHours - hours) * 60.0));
}

void MoonPhasesText(const ObserverPlace &place, const ShownDaylightSaving &dst, std::int32_t ukDstStartFlag,
                    bool use24HourClock, const ClockReading &now, QString &text, QString &lastPhasePassed)
{
    // The phase list is on standard time, and so is the search: in summer time the clock's first
    // hour after midnight is still the day before (perhaps the month before) on that scale, and
    // a phase due in it is still to come.
    QDateTime standard(QDate(now.Year, now.Month, now.Day), QTime(now.Hour, now.Minute), Qt::UTC);
    // The reading is held as UTC, which has no clock changes, so this is exactly one hour back:
    // 00:30 on 1 July becomes 23:30 on 30 June, and June's list is searched.
    if (place.DstInForceNow)
        standard = standard.addSecs(-3600);
    const QDate today = standard.date();
    const MonthPhaseList p = MonthMoonPhases(place, ukDstStartFlag, today.month(), today.year(), use24HourClock);
    auto at = [](const std::array<std::int32_t, 7> &a, int i) { return a[static_cast<std::size_t>(i)]; };

    // Slots are in time order from 1, so the search stops at the first phase dated today or later,
    // or at Count + 1 when the month has none left.
    int slot = 1;
    while (slot <= p.Count && at(p.Day, slot) < today.day())
        ++slot;
    // One check is enough, as principal phases lie about a week apart. A phase due in the current
    // minute counts as passed.
    if (slot <= p.Count && at(p.Day, slot) == today.day()) {
        // Today's phase, by its 24-hour standard time: its 12-hour text reads "12:05 am" in the
        // first hour after midnight, which is no noon.
        const int nowMinutes = standard.time().hour() * 60 + standard.time().minute();
        if (at(p.Hour, slot) * 60 + at(p.Minute, slot) <= nowMinutes)
            ++slot;
    }

    int type = 0, hour = 0, minute = 0, day = 0, month = today.month(), year = today.year();
    const bool afterMonth = slot > p.Count;
    if (afterMonth) {
        // Slot 6 gives the type and time of the phase after the month, but its date is in the
        // separate Next fields.
        type = at(p.Type, 6);
        hour = at(p.Hour, 6);
        minute = at(p.Minute, 6);
        day = p.NextDay;
        month = p.NextMonth;
        year = p.NextYear;
    } else {
        type = at(p.Type, slot);
        hour = at(p.Hour, slot);
        minute = at(p.Minute, slot);
        day = at(p.Day, slot);
    }

    static const char *const kNames[4] = {"New Moon:  ", "First Quarter:  ", "Full Moon:  ", "Last Quarter:  "};
    // Indexed by the coming phase, so each entry names the one before it: with Full Moon (2) next,
    // the last passed is First Quarter.
    static const char *const kPassed[4] = {"Last Quarter", "New Moon", "First Quarter", "Full Moon"};
    const int t = std::clamp(type, 0, 3);

    // The date shown is the clock's: a phase late in the standard evening falls on the next day
    // in summer time.
    PhaseOnTheClock(dst, hour, day, month, year);
    QString dayName;
    base::GetShortDayNameSunFirst(sundayFirstWeekday(day, month, year), dayName);
    QString monthName;
    base::GetShortMonthName(month, monthName);
    // Keep this call ahead of the hour text: nothing else in this function turns a 19 into the 7
    // of "7:05 pm".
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
    // At 25 % the ellipse spans 25 to 78 and is black; at 80 % it spans 23 to 80 and is white.
    // Near 50 % it shrinks to a sliver 3 pixels wide, an almost straight terminator.
    ellipse.Left = std::min(e, MoonPictureSize - e);
    ellipse.Right = std::max(e, MoonPictureSize - e);
    ellipse.Top = 0;
    ellipse.Bottom = MoonPictureSize;
    // Decided by the unrounded percentage: 50.4 has the same edges as 50 but is white.
    ellipse.Black = percentage <= 50.0;
    return ellipse;
}

void FillEllipse(MoonPicture &picture, const TerminatorEllipse &ellipse)
{
    const double cx = (ellipse.Left + ellipse.Right) / 2.0;
    const double cy = (ellipse.Top + ellipse.Bottom) / 2.0;
    const double rx = (ellipse.Right - ellipse.Left) / 2.0;
    const double ry = (ellipse.Bottom - ellipse.Top) / 2.0;
    // An empty or reversed rectangle draws nothing, and the divisions by the radii below stay
    // defined.
    if (rx <= 0.0 || ry <= 0.0)
        return;
    const std::uint32_t colour = ellipse.Black ? 0xFF000000u : 0xFFFFFFFFu;
    // The loops are clipped to the picture, while centre and radii come from the whole rectangle,
    // so an ellipse that sticks out keeps its shape.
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
    // Alpha is masked off in the test, and any colour other than pure black keeps the lit pixel.
    // Row and column 102 are not visited and stay lit.
    for (int y = 0; y <= 101; ++y)
        for (int x = 0; x <= 101; ++x)
            if ((mask.at(x, y) & 0x00FFFFFFu) == 0)
                moon.at(x, y) = darkMoon.at(x, y);
}

MoonPicture RotateMoonPicture(const MoonPicture &picture, double tilt)
{
    const double whole = std::trunc(tilt);
    // A tilt of 12.5 turns the picture by 12.005 degrees. Truncation keeps the fraction's sign, so
    // -12.5 gives -12.005.
    const double theta = -(whole + (tilt - whole) / 100.0) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    MoonPicture out;
    // Each target pixel looks up its source, so the turned picture has no holes.
    for (int y = 0; y < MoonPictureSize; ++y) {
        for (int x = 0; x < MoonPictureSize; ++x) {
            // Doubled, odd coordinates put the centre of rotation between pixels 50 and 51, and
            // with no tilt each pixel maps to itself. At a tilt of 90, target (101, 51) reads
            // source (51, 0): the top moves to the right.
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
    // Mask and lit Moon are copies, because the next steps write into them and the caller's
    // pictures must stay reusable.
    MoonPicture mask = waxing ? leftMoon : rightMoon;
    FillEllipse(mask, MoonTerminatorEllipse(percentage));
    MoonPicture lit = moon;
    ApplyDarkSide(mask, lit, darkMoon);
    return RotateMoonPicture(lit, tilt);
}

}  // namespace astronomy
