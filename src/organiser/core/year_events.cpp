/*
 * Works out the dates of a year's events from a scheme's records and fills the year's list.
 * PlaceYearEvents takes the active records in order and places each as a calculated date, the nth
 * weekday of a month or a fixed day that may move off a weekend; faults are reported, and most of
 * them leave the event out. YearDates is shared by the rows of one call and keeps dates already
 * worked out. Weekdays count from 0 = Monday except where Sunday comes first by name or comment.
 * ReadEvents adds reading the file and rewriting an older one.
 */
#include "organiser/core/year_events.h"

#include "base/text_helpers.h"
#include "calendar/core/lunisolar_calendars.h"
#include "calendar/core/microca3.h"
#include "worldtime/core/dst_rules.h"

#include <QDate>

#include <cmath>
#include <optional>
#include <stdexcept>

namespace organiser {

namespace {

// Fields are compared with these exactly, case included. Only Calculated is reported when it is
// neither; in Active and OneOff anything but True counts as False.
const QString kTrueText = QStringLiteral("True");
const QString kFalseText = QStringLiteral("False");

// Line offsets of the fields inside a record's block.
enum FieldLine { NameLine = 0, DayLine = 1, WeekdayLine = 2, MonthLine = 3, CalculatedLine = 7 };
// index counts from 1, as the event table does: record 1 has its name at 4 and its Calculated
// field at 11, and each further record lies LinesPerEvent later.
int recordLine(int index, FieldLine field) { return 4 + (index - 1) * LinesPerEvent + field; }

struct DayMonthOf {
    int Day = 0;
    int Month = 0;
};
// Date of a day value of the date-time scale (day 0 = 30 December 1899).
DayMonthOf dateOfDayValue(double value)
{
    // The fraction, the time of day, is cut off: 2.75 gives 1 January 1900.
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(value)));
    return {d.day(), d.month()};
}

int mod7(int v) { return ((v % 7) + 7) % 7; }

const std::array<const char *, 12> kAnimals{"Rat",   "Ox",   "Tiger",  "Rabbit",  "Dragon", "Snake",
                                            "Horse", "Goat", "Monkey", "Rooster", "Dog",    "Pig"};

// The dates of the year that calculated rows use, each worked out on first use.
class YearDates {
public:
    // Only a reference to ctx is kept, so ctx has to outlive this object.
    explicit YearDates(const YearContext &ctx) : ctx_(ctx), w1_(calendar::WeekdayOfNewYear(ctx.Year)) {}

    int NewYearWeekday() const { return w1_; }

    const calendar::MoveableFeastDates &Feasts()
    {
        if (!feasts_) {
            // feasts_ is set only after these steps succeeded; after an exception it stays empty,
            // and the next row that asks tries again.
            const calendar::DayMonth easter = calendar::EasterDate(ctx_.Year);
            const int e = calendar::DayOfYear(easter.Day, easter.Month, ctx_.Year);
            feasts_ = calendar::MoveableFeasts(e, ctx_.Year, w1_);
        }
        return *feasts_;
    }
    const calendar::DateInYear &Advent()
    {
        if (!advent_)
            advent_ = calendar::AdventSunday(w1_, ctx_.Year);
        return *advent_;
    }
    const SeasonStart &Season(int kind)
    {
        auto &slot = seasons_[static_cast<std::size_t>(kind)];
        if (!slot)
            slot = CalcSeasonStart(static_cast<SeasonKind>(kind), ctx_.DstMode, w1_, ctx_.Year, ctx_.HomeTimeZone,
                                   ctx_.Seasons, ctx_.DstStartDay, ctx_.DstEndDay);
        return *slot;
    }
    // Chinese New Year's date and the animal of the year it opens.
    const std::pair<DayMonthOf, int> &ChineseNewYear()
    {
        if (!chinese_) {
            const int q = calendar::ChineseNewYearDate(ctx_.Year);
            const int branch = calendar::DecodeChineseDate(q).YearBranch;
            chinese_ = {dateOfDayValue(calendar::JulianAwareDateTime(q)), branch};
        }
        return *chinese_;
    }
    const DayMonthOf &Passover()
    {
        if (!passover_)
            passover_ = dateOfDayValue(calendar::JulianAwareDateTime(calendar::PassoverDate(ctx_.Year)));
        return *passover_;
    }
    int WeekdayOf(int day, int month) const
    {
        return mod7(calendar::WeekdayOfMonthStart(month, ctx_.Year, w1_) + day - 1);
    }

private:
    const YearContext &ctx_;
    int w1_;
    std::optional<calendar::MoveableFeastDates> feasts_;
    std::optional<calendar::DateInYear> advent_;
    std::array<std::optional<SeasonStart>, 4> seasons_;
    std::optional<std::pair<DayMonthOf, int>> chinese_;
    std::optional<DayMonthOf> passover_;
};

struct Placed {
    QString Name;
    QString WeekdayName;
    int Day = 0;
    int Month = 0;
};

// The event keeps its date on both halves of the globe, only the season changes. The hour is not
// padded, the minute is: 9 and 5 give Spring Begins (9:05).
QString seasonName(int code, bool south, const SeasonStart &s)
{
    static const std::array<const char *, 4> north{"Spring Begins", "Summer Begins", "Autumn Begins", "Winter Begins"};
    static const std::array<const char *, 4> southern{"Autumn Begins", "Winter Begins", "Spring Begins",
                                                      "Summer Begins"};
    const auto k = static_cast<std::size_t>(code - 47);
    return QStringLiteral("%1 (%2:%3)")
        .arg(QLatin1String(south ? southern[k] : north[k]))
        .arg(s.Hour)
        .arg(base::PadTwoDigits(s.Minute));
}

// The date of a calculated code, or nothing for a code that has none.
std::optional<Placed> placeCalculated(int code, const TEventRec &rec, const YearContext &ctx, YearDates &dates)
{
    // The record's own name stands for the moveable feasts and Advent; the seasons, Chinese New
    // Year and Passover replace it below.
    Placed p{rec.Name, {}, 0, 0};
    int weekday = 0;
    if (code == 54)
        code = 33;
    if (code >= 33 && code <= 46) {
        const auto &feasts = dates.Feasts();
        for (std::size_t i = 0; i < calendar::MoveableFeastEventCodes.size(); ++i) {
            // The feasts' Day, Month and Weekday run parallel to the list of codes, so one index
            // serves them all.
            if (calendar::MoveableFeastEventCodes[i] == code) {
                p.Day = feasts.Day[i];
                p.Month = feasts.Month[i];
                weekday = feasts.Weekday[i];
            }
        }
    } else if (code >= 47 && code <= 50) {
        const SeasonStart &s = dates.Season(code - 47);
        p.Day = s.Day;
        p.Month = s.Month;
        weekday = s.Weekday;
        p.Name = seasonName(code, ctx.HomeLatitude < 0, s);
    } else if (code == 51) {
        const auto &advent = dates.Advent();
        p.Day = advent.Day;
        p.Month = advent.Month;
        weekday = advent.Weekday;
    } else if (code == 52) {
        const auto &[date, branch] = dates.ChineseNewYear();
        p.Day = date.Day;
        p.Month = date.Month;
        weekday = dates.WeekdayOf(p.Day, p.Month);
        p.Name =
            QStringLiteral("Chinese New Year (%1)").arg(QLatin1String(kAnimals[static_cast<std::size_t>(branch % 12)]));
    } else if (code == 53) {
        const DayMonthOf &date = dates.Passover();
        p.Day = date.Day;
        p.Month = date.Month;
        weekday = dates.WeekdayOf(p.Day, p.Month);
        // Passover falls in spring, before the Hebrew year changes in autumn, so one offset
        // serves: 2024 gives 5784.
        p.Name = QStringLiteral("Passover (Pesach Date %1)").arg(ctx.Year + 3760);
    } else {
        return std::nullopt;
    }
    p.WeekdayName = base::ShortDayNameMonFirst(weekday);
    return p;
}

// Weekend moves of a fixed date: days to add on a Saturday and on a Sunday.
constexpr std::array<std::array<int, 2>, 5> kWeekendShift{{{0, 0}, {-1, -2}, {2, 1}, {3, 2}, {-1, 1}}};

}  // namespace

WeekdayOccurrences CalcWeekdayOccurrences(int newYearWeekday, int weekday, int month, int year)
{
    WeekdayOccurrences occ;
    const int length = calendar::DaysInMonth(month, year);
    const int f = calendar::WeekdayOfMonthStart(month, year, newYearWeekday);
    // Distance from the weekday of the 1st: in a month that starts on Thursday (3), Monday (0)
    // gives -2, and plus 7 that is the 5th. first is at most 7, so first + 21 fits even into 28
    // days.
    int first = weekday - f + 1;
    if (first <= 0)
        first += 7;
    for (int n = 0; n < 4; ++n)
        occ.Day[static_cast<std::size_t>(n)] = first + 7 * n;
    // The last such weekday, counted back from the month's end. With 31 days from a Thursday,
    // Monday gives (3 + 31 - 1) % 7 = 5, hence the 26th, here the same as the fourth one;
    // elsewhere it can be a fifth.
    occ.Day[4] = length - ((f + length - ((weekday + 8) % 7)) % 7);
    for (std::size_t n = 0; n < occ.Day.size(); ++n)
        occ.DayOfYear[n] = calendar::DayOfYear(occ.Day[n], month, year);
    return occ;
}

void DayOfYearToMonthDay(bool leap, int n, int &day, int &month)
{
    const int k = leap ? 1 : 2;
    // Arithmetic in place of a month table; it relies on the integer divisions below rounding
    // down, and n must be a day of that year. Day 60 gives month 3 and 60 - 91 + 2 + 30 = 1, so 1
    // March, in a common year, but 60 - 61 + 0 + 30 = 29 February in a leap year.
    month = n < 32 ? 1 : static_cast<int>(9.0 * (k + n) / 275.0 + 0.98);
    day = n - (275 * month) / 9 + k * ((month + 9) / 12) + 30;
}

SeasonStart CalcSeasonStart(SeasonKind kind, int dstMode, int newYearWeekday, int year, double zoneHours,
                            SeasonSource source, int dstStartDay, int dstEndDay)
{
    const SeasonClock clock = source(kind, year, newYearWeekday, zoneHours, dstMode);
    SeasonStart s;
    s.Day = clock.Day;
    s.Hour = clock.Hour;
    s.Minute = clock.Minute;
    s.Month = 3 * (static_cast<int>(kind) + 1);
    s.Year = year;
    // The library knows only standard time and "always"; the rule's days are applied here, as
    // the clocks of the home read them (the solstice at 08:24 GMT is at 09:24 in London).
    if (dstMode == 0) {
        // month and y are copies, so s.Month and s.Year stay as set whatever the call does to its
        // arguments. The weekday is worked out afterwards, from the final day.
        int month = s.Month, y = s.Year;
        worldtime::AddDaylightSavingHour(dstStartDay, dstEndDay, 0, s.Hour, s.Day, month, y);
    }
    s.Weekday = mod7(calendar::WeekdayOfMonthStart(s.Month, year, newYearWeekday) + s.Day - 1);
    return s;
}

QString YearListText(const TYearEventRec &e, int year)
{
    return QStringLiteral("%1: %2 %3 %4, %5").arg(e.Name, e.WeekdayName, e.DayText, e.MonthText).arg(year);
}

// table and yearEvents are used from element 1. table is changed too: calculated records get the
// name made for the year.
YearPlacement PlaceYearEvents(TEventTable &table, int count, const YearContext &ctx, TYearEvents &yearEvents)
{
    YearPlacement out;
    YearDates dates(ctx);
    const int year = ctx.Year;
    const bool leap = calendar::IsLeapYear(year);
    const int daysInYear = leap ? 366 : 365;
    bool overflowReported = false;

    for (int i = 1; i <= count; ++i) {
        TEventRec &rec = table[static_cast<std::size_t>(i)];
        const bool calculated = rec.Calculated == kTrueText;
        // Added before any record is skipped, so row i - 1 always belongs to record i.
        out.EditorRows.append({rec.Name, calculated ? CalculatedRowColour : 0u, rec.Active == kTrueText});
        if (rec.Active != kTrueText) {
            ++out.InactiveEventCount;
            continue;
        }
        auto problem = [&](FieldLine field, const QString &what) {
            out.Problems.append({recordLine(i, field), QStringLiteral("\"%1\": %2").arg(rec.Name, what)});
        };
        if (!calculated && rec.Calculated != kFalseText) {
            problem(CalculatedLine, QStringLiteral("\"%1\" is neither True nor False; the event "
                                                   "is left out")
                                        .arg(rec.Calculated));
            continue;
        }
        // Reported once, but the loop goes on, so that the editor rows and the count of inactive
        // events cover the whole table.
        if (out.ActiveEventCount == MaxActiveEvents) {
            if (!overflowReported)
                problem(NameLine, QStringLiteral("more than %1 events are active; this one and "
                                                 "the active events after it are left out of "
                                                 "the year")
                                      .arg(MaxActiveEvents));
            overflowReported = true;
            continue;
        }

        const int category = FieldNumber(rec.Category);
        std::optional<Placed> placed;
        bool otherYear = false;
        if (calculated) {
            // A calculated record keeps its code, not a day, in the Day field.
            const int code = FieldNumber(rec.Day);
            try {
                placed = placeCalculated(code, rec, ctx, dates);
            } catch (const std::exception &e) {
                problem(DayLine, QStringLiteral("no date for code %1 in %2 (%3); the event is "
                                                "left out")
                                     .arg(code)
                                     .arg(year)
                                     .arg(QString::fromUtf8(e.what())));
                continue;
            }
            if (!placed) {
                problem(DayLine, QStringLiteral("%1 is not a calculated code (33 to 54); the event "
                                                "is left out")
                                     .arg(rec.Day));
                continue;
            }
            rec.Name = placed->Name;
        } else if (rec.OneOff == kTrueText && FieldNumber(rec.Year) != year) {
            // Such an event is not checked or placed; it takes a slot marked as lying in another
            // year.
            otherYear = true;
        } else {
            // 0 to 6 asks for the nth such weekday of the month, with n in Day; 7 means a fixed
            // date, with Day as the day of the month.
            const int weekday = FieldNumber(rec.Weekday);
            const int storedMonth = FieldNumber(rec.Month);  // 0 = January
            const int n = FieldNumber(rec.Day);
            if (weekday < 0 || weekday > 7) {
                problem(WeekdayLine,
                        QStringLiteral("weekday %1 is not 0 to 7; the event is left out").arg(rec.Weekday));
                continue;
            }
            if (storedMonth < 0 || storedMonth > 11) {
                problem(MonthLine, QStringLiteral("month %1 is not 0 to 11; the event is left out").arg(rec.Month));
                continue;
            }
            const int month = storedMonth + 1;
            Placed p{rec.Name, {}, 0, month};
            if (weekday <= 6) {
                if (n < 0 || n > 5) {
                    problem(DayLine, QStringLiteral("occurrence %1 of a weekday is not 0 to 5; "
                                                    "the event is left out")
                                         .arg(rec.Day));
                    continue;
                }
                const WeekdayOccurrences occ = CalcWeekdayOccurrences(dates.NewYearWeekday(), weekday, month, year);
                // 1 to 4 are the first to the fourth; 0 and 5 both take the last such weekday, so
                // 5 also works in a month with only four.
                p.Day = occ.Day[static_cast<std::size_t>(n >= 1 && n <= 4 ? n - 1 : 4)];
                p.WeekdayName = base::ShortDayNameMonFirst(weekday);
            } else {
                if (n < 1 || n > 31) {
                    problem(DayLine, QStringLiteral("day %1 is not 1 to 31; the event is left out").arg(rec.Day));
                    continue;
                }
                // A day the month never has (31 April) is a fault of the file; 29 February is a
                // real date that common years lack. Both fall back to the month's last day.
                const int longest = month == 2 ? 29 : calendar::DaysInMonth(month, year);
                // 29 February in a common year raises no problem and becomes the 28th; 31 April is
                // reported and becomes the 30th. Either way the event stays in the list.
                if (n > longest)
                    problem(DayLine, QStringLiteral("day %1 of month %2 does not exist; the event is "
                                                    "placed on the month's last day")
                                         .arg(n)
                                         .arg(month));
                int day = std::min(n, calendar::DaysInMonth(month, year));
                // 1 = Sunday .. 7 = Saturday from here on.
                auto sundayFirst = [&](int d, int m) { return (dates.WeekdayOf(d, m) + 1) % 7 + 1; };
                int wd = sundayFirst(day, month);
                const int move = FieldNumber(rec.WeekendMove);
                if ((wd == 1 || wd == 7) && move >= 1 && move <= 4) {
                    // Move 1 leads to the Friday before, 2 to the Monday after, 3 to the Tuesday
                    // after, and 4 to the nearer of Friday and Monday.
                    const int shift = kWeekendShift[static_cast<std::size_t>(move)][wd == 7 ? 0 : 1];
                    // Going by day of the year lets the move cross a month's end: Saturday 31
                    // August 2024 with move 2 is day 244 + 2, 2 September. The clamp keeps it in
                    // the year, so Saturday 1 January with move 1 stays where it is.
                    const int dayOfYear = std::clamp(calendar::DayOfYear(day, month, year) + shift, 1, daysInYear);
                    DayOfYearToMonthDay(leap, dayOfYear, day, p.Month);
                    wd = sundayFirst(day, p.Month);
                }
                p.Day = day;
                QString name;
                base::GetShortDayNameSunFirst(wd - 1, name);
                p.WeekdayName = name;
            }
            placed = p;
        }

        // Slots are taken only here, after the checks, so the used entries stand without gaps from
        // 1 to ActiveEventCount.
        TYearEventRec &entry = yearEvents[static_cast<std::size_t>(++out.ActiveEventCount)];
        entry.Name = rec.Name;
        entry.Category = category;
        if (otherYear) {
            entry.WeekdayName = QStringLiteral("N/A");
            entry.DayText = QStringLiteral(">>");
            entry.MonthText = rec.Year;
            // Day 32 of December lies after each real date. The continue below leaves before
            // placed, which is empty for such an event, would be read.
            entry.Day = 32;
            entry.Month = 12;
            continue;
        }
        entry.WeekdayName = placed->WeekdayName;
        entry.DayText = base::PadTwoDigits(placed->Day);
        entry.MonthText = base::ShortMonthName(placed->Month);
        entry.Day = placed->Day;
        entry.Month = placed->Month;
        // A category outside the range costs the event its copy row only; its entry stays.
        if (category >= 0 && category < CategoryCount)
            out.CopyRows.append({YearListText(entry, year), category});
    }

    // Clears what an earlier call with more events may have left in the unused slots.
    for (int k = out.ActiveEventCount + 1; k <= MaxActiveEvents; ++k) {
        TYearEventRec &e = yearEvents[static_cast<std::size_t>(k)];
        e.Name.clear();
        e.WeekdayName.clear();
        e.DayText.clear();
        e.MonthText.clear();
        e.Day = 31;
        e.Month = 12;
    }
    return out;
}

ReadEventsResult ReadEvents(const QString &path, TEventTable &table, int &count, const YearContext &ctx,
                            TYearEvents &yearEvents)
{
    ReadEventsResult result;
    int read = 0;
    result.File = ReadSchemeFile(path, table, read);
    // When the file cannot be opened, count and yearEvents keep what they held.
    if (!result.File.Opened)
        return result;
    count = read;
    result.Year = PlaceYearEvents(table, count, ctx, yearEvents);
    // Written after the placement, so the file gets the names made for calculated events. A
    // failure lands in RewriteError only; the placed year is still returned.
    if (result.File.IsOlderVersion())
        WriteSchemeFile(path, CurrentSchemeVersion, table, count, &result.RewriteError);
    return result;
}

}  // namespace organiser
