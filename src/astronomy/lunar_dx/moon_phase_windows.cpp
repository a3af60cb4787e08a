/*
 * Fetches a month's principal phases and lays them out as rows and windows of text.
 * MonthMoonPhases calculates a list on standard time and keeps recent ones per thread. The three
 * fill functions get their lists through a PhaseSource, pass them through shownPhases and
 * ShowPhase, which move each phase onto the local clock, and then copy the results into fixed
 * places. Position follows the month that was asked for, so a phase pushed past midnight on the
 * last day stays with its original month while showing the later date.
 */
#include "astronomy/lunar_dx/moon_phase_windows.h"

#include "astronomy/lunar_dx/lunar_dx.h"
#include "base/text_helpers.h"
#include "worldtime/core/dst_rules.h"

#include <QDate>

#include <algorithm>

namespace astronomy {

namespace {

const char *const kPhaseNames[4] = {"New Moon: ", "First Quarter: ", "Full Moon: ", "Last Quarter: "};

std::size_t slot(int i) { return static_cast<std::size_t>(i); }

// The phases a month list holds, each shown on the local clock.
std::vector<ShownPhase> shownPhases(const MonthPhaseList &list, int month, int year, const ShownDaylightSaving &dst,
                                    bool use24Hour)
{
    std::vector<ShownPhase> out;
    // Slot 6 belongs to a later month and is left out. Entries that ShowPhase rejects are still
    // added, with Type -1, so index k always stands for slot k + 1 and callers must test the type.
    for (int i = 1; i <= std::min<int>(list.Count, 5); ++i)
        out.push_back(ShowPhase(list.Type[slot(i)], list.Day[slot(i)], month, year, list.Hour[slot(i)],
                                list.Minute[slot(i)], dst, use24Hour));
    return out;
}

QString dayAndMonth(const ShownPhase &p, const QString &gap)
{
    return base::PadTwoDigits(p.Day) + gap + base::ShortMonthName(p.Month);
}

}  // namespace

MonthPhaseList MonthMoonPhases(const ObserverPlace &place, std::int32_t ukDstStartFlag, int month, int year,
                               bool use24Hour)
{
    // The tick asks for the same few months every minute and the pages for the same three or
    // twelve: the last lists are kept, by everything the list depends on.
    struct Kept {
        // Month 0 matches no real month, so an unused entry is never taken for a result.
        int month = 0, year = 0;
        double zone = 0.0;
        int dstMode = 0;
        std::int32_t flag = 0;
        bool use24 = false;
        MonthPhaseList list;
    };
    // Thread-local storage lets threads call this without a lock, each with its own lists. Sixteen
    // entries hold a whole year's view and four more months.
    thread_local std::array<Kept, 16> kept;
    thread_local std::size_t next = 0;
    // These are all the inputs that vary in the calculation below. A new input there must join
    // this test and Kept, or lists made for other settings would be returned.
    for (const Kept &k : kept)
        if (k.month == month && k.year == year && k.zone == place.TimeZone && k.dstMode == place.DstMode &&
            k.flag == ukDstStartFlag && k.use24 == use24Hour)
            return k.list;

    MonthPhaseList p;
    // Type 0 means New Moon, so slots left unfilled need a value outside 0 to 3.
    p.Type.fill(-1);
    // The fourth argument is the weekday of 1 January counted from Monday as 0: Wednesday, as in
    // 2025, gives 2.
    lunar_dx::CalcNextMoonPhases(ukDstStartFlag, month, year, QDate(year, 1, 1).dayOfWeek() - 1, place.TimeZone, false,
                                 static_cast<std::int16_t>(place.DstMode), use24Hour, p.Day, p.Type, p.Hour, p.Minute,
                                 p.Count, p.NextDay, p.NextMonth, p.NextYear, p.Texts);
    kept[next] = {month, year, place.TimeZone, place.DstMode, ukDstStartFlag, use24Hour, p};
    // After the sixteenth entry the index wraps, so the list stored longest ago is overwritten
    // first.
    next = (next + 1) % kept.size();
    return p;
}

void PhaseOnTheClock(const ShownDaylightSaving &dst, int &hour, int &day, int &month, int &year)
{
    // The window is resolved before the hour is added, because that step may carry the date into
    // another year.
    const worldtime::DstWindow window = worldtime::ResolveDstWindow(dst.Rule, year);
    worldtime::AddDaylightSavingHour(window.Start, window.End, dst.Mode, hour, day, month, year);
}

ShownPhase ShowPhase(int type, int day, int month, int year, int hour, int minute, const ShownDaylightSaving &dst,
                     bool use24Hour)
{
    ShownPhase p;
    // Returns an empty phase with Type -1. The check also guards the index into kPhaseNames and
    // the weekday of the date.
    if (type < 0 || type > 3 || !QDate::isValid(year, month, day))
        return p;
    // Must come before the fields are filled: with summer time in force, 23:40 on 30 June becomes
    // 00:40 on 1 July, and weekday, month and suffix have to follow.
    PhaseOnTheClock(dst, hour, day, month, year);
    p.Type = type;
    p.Day = day;
    p.Month = month;
    p.Year = year;
    p.Name = QLatin1String(kPhaseNames[type]);
    p.Weekday = base::ShortDayNameMonFirst(QDate(year, month, day).dayOfWeek() - 1);
    // Taken before the hour is formatted, as nothing else here brings a 24-hour value down to the
    // 12-hour clock.
    const QString suffix = base::GetAmPmSuffix(use24Hour, hour);
    p.Time = base::PadTwoDigits(hour) + QLatin1Char(':') + base::PadTwoDigits(minute) + suffix;
    return p;
}

std::array<MoonPanelRow, 5> MoonPanelRows(const PhaseSource &source, int month, int year,
                                          const ShownDaylightSaving &dst, bool use24Hour)
{
    std::array<MoonPanelRow, 5> rows;
    const std::vector<ShownPhase> phases = shownPhases(source(month, year), month, year, dst, use24Hour);
    for (std::size_t k = 0; k < phases.size() && k < rows.size(); ++k) {
        const ShownPhase &p = phases[k];
        // A rejected phase leaves its row empty; later phases do not move up.
        if (p.Type < 0)
            continue;
        rows[k].Type = p.Type;
        rows[k].Name = p.Name;
        rows[k].Weekday = p.Weekday;
        rows[k].DateLine = dayAndMonth(p, QStringLiteral("  ")) + QStringLiteral(" at  ") + p.Time;
    }
    return rows;
}

PhaseWindows ThreeMonthWindows(const PhaseSource &source, int month, int year, const ShownDaylightSaving &dst,
                               bool use24Hour)
{
    PhaseWindows windows;
    for (int row = 0; row < 3; ++row) {
        // Counting months from 0 makes the wrap plain: for December, row 1 gives 12 % 12 + 1 = 1
        // and 12 / 12 = 1 year more, so January of the next year.
        const int m = (month - 1 + row) % 12 + 1;
        const int y = year + (month - 1 + row) / 12;
        const std::vector<ShownPhase> phases = shownPhases(source(m, y), m, y, dst, use24Hour);
        for (std::size_t k = 0; k < phases.size() && k < 5; ++k) {
            const ShownPhase &p = phases[k];
            if (p.Type < 0)
                continue;
            // Each month owns five windows: row 1 with k = 2 is index 7, window 8.
            PhaseWindow &w = windows[static_cast<std::size_t>(row * 5) + k];
            w.Type = p.Type;
            w.Name = p.Name;
            w.Weekday = p.Weekday;
            w.DateText = dayAndMonth(p, QStringLiteral("  "));
            w.TimeText = QString::number(p.Year) + QStringLiteral("  at  ") + p.Time;
            // Unlike TimeText, this line leaves out the year.
            w.PanelLine = w.DateText + QStringLiteral("  at  ") + p.Time;
            w.Day = p.Day;
            w.Month = p.Month;
            w.Year = p.Year;
        }
    }
    return windows;
}

// Skips every fifth window, giving rows of four months: month 4 stays at 4, 5 goes to 6, 9 to 11
// and 12 to 14. Valid for months 1 to 12.
int YearWindowOfMonth(int month) { return month + (month - 1) / 4; }

PhaseWindows YearWindows(const PhaseSource &source, int year, bool fullMoons, const ShownDaylightSaving &dst,
                         bool use24Hour)
{
    PhaseWindows windows;
    const int wanted = fullMoons ? 2 : 0;
    for (int m = 1; m <= 12; ++m) {
        // The month's last phase of the kind wins, so a window always opens the date it shows.
        for (const ShownPhase &p : shownPhases(source(m, year), m, year, dst, use24Hour)) {
            if (p.Type != wanted)
                continue;
            // Chosen by the list's month m, not p.Month, so a phase the summer hour moves into the
            // next month cannot overwrite that month's window.
            PhaseWindow &w = windows[static_cast<std::size_t>(YearWindowOfMonth(m) - 1)];
            w.Type = p.Type;
            w.Name = p.Name;
            w.Weekday = p.Weekday;
            w.DateText = base::PadTwoDigits(p.Day) + QLatin1Char(' ') + base::ShortMonthName(p.Month);
            w.TimeText = QString::number(p.Year) + QStringLiteral("  at  ") + p.Time;
            w.Day = p.Day;
            w.Month = p.Month;
            w.Year = p.Year;
        }
    }
    return windows;
}

}  // namespace astronomy
