// The events of a year: every active stored event placed on its date in the shown year.
// Rules: calculated codes 33..54 (feasts relative to Easter, the season starts, Advent Sunday,
// Chinese New Year, Passover), the n-th or last weekday of a month, and fixed dates with an
// optional move off the weekend; one-off events belong to their own year only.
#pragma once

#include "organiser/core/event_records.h"
#include "organiser/core/season_starts.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace organiser {

inline constexpr int MaxActiveEvents = 50;

// One active event placed in the year.
struct TYearEventRec {
    QString Name;
    QString WeekdayName;  // short day name; "N/A" for a one-off event of another year
    QString DayText;      // two digits; ">>" for a one-off event of another year
    QString MonthText;    // short month name; the event's year for a one-off of another year
    int Day = 0;          // 1..31; 32 for a one-off event of another year
    int Month = 0;        // 1..12
    int Category = 0;
    friend bool operator==(const TYearEventRec &, const TYearEventRec &) = default;
};

// Entry 0 is the swap buffer of the date sort; entries 1..50 the year's events and fillers.
using TYearEvents = std::array<TYearEventRec, MaxActiveEvents + 1>;

// What the placement needs of the shown year and the home place.
struct YearContext {
    int Year = 0;
    double HomeLatitude = 0;  // below 0: the southern names of the seasons
    double HomeTimeZone = 0;  // hours added to universal time
    int DstMode = 0;
    SeasonSource Seasons = SeasonStartLocal;
    // The home's daylight-saving days of the year (days of the year; 0 when it has none), which
    // put the season starts on the local clock in summer time.
    int DstStartDay = 0, DstEndDay = 0;
    friend bool operator==(const YearContext &, const YearContext &) = default;
};

// A row of the list of this year's events: its text and the category whose picture it shows.
struct EventListRow {
    QString Text;
    int Category = 0;
    friend bool operator==(const EventListRow &, const EventListRow &) = default;
};

// A row of the editor's check list: the event's name in red for calculated rows.
struct EditorListRow {
    QString Name;
    std::uint32_t Colour = 0;  // 0x00BBGGRR
    bool Checked = false;
    friend bool operator==(const EditorListRow &, const EditorListRow &) = default;
};
inline constexpr std::uint32_t CalculatedRowColour = 0x0000FF;

struct YearPlacement {
    int ActiveEventCount = 0;
    int InactiveEventCount = 0;
    QList<EventListRow> CopyRows;     // events dated in the year, in stored order
    QList<EditorListRow> EditorRows;  // one per stored event
    QList<SchemeProblem> Problems;    // records that could not be placed as they stand
};

// Places records 1..count of table into yearEvents for ctx.Year and clears the entries after
// the last active one (empty texts, 31 December; the category stays). Calculated rows whose
// name carries the computed date (seasons, Chinese New Year, Passover) are renamed in the table
// too. At most 50 active events are placed; later ones are reported and left out.
YearPlacement PlaceYearEvents(TEventTable &table, int count, const YearContext &ctx, TYearEvents &yearEvents);

// Reads the scheme file into the table, places its events in the year and rewrites an older
// file in the current format. A file that cannot be read changes nothing.
struct ReadEventsResult {
    SchemeReadResult File;
    YearPlacement Year;
    QString RewriteError;  // set when an older file could not be rewritten
};
ReadEventsResult ReadEvents(const QString &path, TEventTable &table, int &count, const YearContext &ctx,
                            TYearEvents &yearEvents);

// Day of the month and day of the year of the 1st, 2nd, 3rd, 4th and last given weekday
// (0 = Monday) of a month.
struct WeekdayOccurrences {
    std::array<int, 5> Day{};  // index 0..3: 1st..4th, 4: last
    std::array<int, 5> DayOfYear{};
};
WeekdayOccurrences CalcWeekdayOccurrences(int newYearWeekday, int weekday, int month, int year);

// Day and month of day n of the year (Meeus's rule).
void DayOfYearToMonthDay(bool leap, int n, int &day, int &month);

// Local date and clock time of an equinox or solstice in a year. In daylight-saving mode 0 the
// hour of summer time is added when the instant falls between the given start and end days
// (which may move it to the next day).
struct SeasonStart {
    int Day = 0, Month = 0, Year = 0, Weekday = 0, Hour = 0, Minute = 0;
};
SeasonStart CalcSeasonStart(SeasonKind kind, int dstMode, int newYearWeekday, int year, double zoneHours,
                            SeasonSource source = SeasonStartLocal, int dstStartDay = 0, int dstEndDay = 0);
inline SeasonStart CalcMarchEquinox(int dstMode, int w1, int year, double zone)
{
    return CalcSeasonStart(SeasonKind::MarchEquinox, dstMode, w1, year, zone);
}
inline SeasonStart CalcJuneSolstice(int dstMode, int w1, int year, double zone)
{
    return CalcSeasonStart(SeasonKind::JuneSolstice, dstMode, w1, year, zone);
}
inline SeasonStart CalcSeptemberEquinox(int dstMode, int w1, int year, double zone)
{
    return CalcSeasonStart(SeasonKind::SeptemberEquinox, dstMode, w1, year, zone);
}
inline SeasonStart CalcDecemberSolstice(int dstMode, int w1, int year, double zone)
{
    return CalcSeasonStart(SeasonKind::DecemberSolstice, dstMode, w1, year, zone);
}

// The entry text shared by the year's list and the day lines' parts.
QString YearListText(const TYearEventRec &e, int year);

}  // namespace organiser
