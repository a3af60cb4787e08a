/*
 * Checks the two lines of text that describe the span between a base date and a selected date: how
 * often each weekday occurs, and the totals with the place in the year. Statistics builds both,
 * and the order matters, because the counts made for the first line are an input to the second.
 * The weekday counts include both end dates, while the day difference is signed and leaves one end
 * out. Several tests step one day across the points where the text changes its layout.
 */
#include "calendar/core/day_statistics.h"

#include <QDate>

#include <gtest/gtest.h>

namespace calendar {
namespace {

CivilDate Civil(const QDate &d) { return {d.year(), d.month(), d.day()}; }

struct Lines {
    QString weekdays;
    QString statistics;
    WeekdayCounts counts;
};

// Both lines for a base and a selected date, the day difference taken from Qt.
Lines Statistics(const QDate &base, const QDate &selected)
{
    // Negative when the selected date lies before the base.
    const int difference = static_cast<int>(base.daysTo(selected));
    Lines lines;
    // Qt numbers the weekdays 1 to 7 from Monday, the calendar code 0 to 6, hence the 1 taken off.
    lines.counts = WeekdayCountsText(difference, selected.dayOfWeek() - 1, Civil(base), Civil(selected));
    lines.weekdays = lines.counts.Text;
    lines.statistics = DayStatisticsLine(difference, lines.counts, Civil(selected));
    return lines;
}

TEST(DayStatistics, OneWeekForwardAndBack)
{
    // Both dates are Sundays, so eight days are counted and Sunday comes to 2, though the
    // difference is 7.
    const Lines forward = Statistics(QDate(2009, 3, 1), QDate(2009, 3, 8));
    EXPECT_EQ(forward.weekdays, QStringLiteral("[1/3/2009] Mon: 1, Tue: 1, Wed: 1, Thu: 1, Fri: 1, "
                                               "Sat: 1, Sun: 2 [8/3/2009]"));
    // The five working days make one week of five with none over. 8 March is day 31 + 28 + 8 = 67,
    // which leaves 298 of 365.
    EXPECT_EQ(forward.statistics,
              QStringLiteral("Days: 7, Weekends: 1, Working Days: 5 (1 Week, 0 Days), Day: 67-298"));
    EXPECT_EQ(forward.counts.WorkingDays, 5);

    // Going back, the counts stay the same and only the day difference turns negative. The
    // brackets keep the base first, and the place in the year is that of the selected date, now 1
    // March.
    const Lines back = Statistics(QDate(2009, 3, 8), QDate(2009, 3, 1));
    EXPECT_EQ(back.weekdays, QStringLiteral("[8/3/2009] Mon: 1, Tue: 1, Wed: 1, Thu: 1, Fri: 1, "
                                            "Sat: 1, Sun: 2 [1/3/2009]"));
    EXPECT_EQ(back.statistics, QStringLiteral("Days: -7, Weekends: 1, Working Days: 5 (1 Week, 0 Days), Day: 60-305"));
}

TEST(DayStatistics, SingleDay)
{
    struct Case {
        QDate date;
        const char *line;
    };
    // A Tuesday, a Saturday and a Sunday. With no difference the Saturday shows no weekend,
    // although its weekday count is 1. The nouns turn singular at exactly 1.
    const Case cases[] = {
        {QDate(2009, 3, 10), "Days: 0, Weekends: 0, Working Days: 1 (0 Weeks, 1 Day), Day: 69-296"},
        {QDate(2009, 3, 7), "Days: 0, Weekends: 0, Working Days: 0 (0 Weeks, 0 Days), Day: 66-299"},
        {QDate(2009, 3, 1), "Days: 0, Weekends: 0, Working Days: 0 (0 Weeks, 0 Days), Day: 60-305"},
    };
    for (const Case &c : cases) {
        const Lines lines = Statistics(c.date, c.date);
        EXPECT_EQ(lines.statistics, QLatin1String(c.line));
        int ones = 0;
        for (int count : lines.counts.Counts)
            ones += count;
        EXPECT_EQ(ones, 1);
        EXPECT_EQ(lines.counts.Counts[static_cast<std::size_t>(c.date.dayOfWeek() - 1)], 1);
    }
}

TEST(DayStatistics, CountsEveryDayOfTheSpanOnce)
{
    const QDate base(2009, 3, 5);
    // A step of 37 days moves the weekday by two, so the selected date falls on all seven
    // weekdays. The backward spans also cross 29 February 2008.
    for (int difference = -800; difference <= 800; difference += 37) {
        const QDate selected = base.addDays(difference);
        const Lines lines = Statistics(base, selected);
        std::array<int, 7> expected{};
        const QDate from = std::min(base, selected);
        // The expected counts come from walking the span day by day, both ends included, with no
        // arithmetic shared with the tested code.
        for (QDate d = from; d <= std::max(base, selected); d = d.addDays(1))
            ++expected[static_cast<std::size_t>(d.dayOfWeek() - 1)];
        EXPECT_EQ(lines.counts.Counts, expected) << difference;
        EXPECT_EQ(lines.counts.WorkingDays, expected[0] + expected[1] + expected[2] + expected[3] + expected[4]);
    }
}

TEST(DayStatistics, WeekdayLineNarrowsWithLargeCounts)
{
    // 1 January 2000 is a Saturday: 63 days later the Saturdays reach 10.
    const QDate saturday(2000, 1, 1);
    // 62 days on, the span holds 63 days, nine full weeks, so each weekday counts 9. The next day
    // is a tenth Saturday, and that one two-digit count shortens all the names to two letters.
    const Lines sixtyTwo = Statistics(saturday, saturday.addDays(62));
    EXPECT_TRUE(sixtyTwo.weekdays.startsWith(QStringLiteral("[1/1/2000] Mon: 9, Tue: 9,")));
    const Lines sixtyThree = Statistics(saturday, saturday.addDays(63));
    EXPECT_EQ(sixtyThree.weekdays, QStringLiteral("[1/1/2000] Mo: 9, Tu: 9, We: 9, Th: 9, Fr: 9, "
                                                  "Sa: 10, Su: 9 [4/3/2000]"));
    EXPECT_EQ(sixtyThree.statistics,
              QStringLiteral("Days: 63, Weekends: 10, Working Days: 45 (9 Weeks, 0 Days), Day: 64-302"));

    // 1 January 2001 is a Monday.
    const QDate monday(2001, 1, 1);
    const auto tail = [](const QDate &d) {
        return QStringLiteral(" [%1/%2/%3]").arg(d.day()).arg(d.month()).arg(d.year());
    };
    EXPECT_TRUE(
        Statistics(monday, monday.addDays(692)).weekdays.startsWith(QStringLiteral("[1/1/2001] Mo: 99, Tu: 99,")));
    // The first count of 100 drops the space after each comma. At 1000, below, the space after
    // each colon goes too.
    EXPECT_EQ(Statistics(monday, monday.addDays(693)).weekdays,
              QStringLiteral("[1/1/2001] Mo: 100,Tu: 99,We: 99,Th: 99,Fr: 99,Sa: 99,Su: 99") +
                  tail(monday.addDays(693)));
    EXPECT_TRUE(
        Statistics(monday, monday.addDays(6992)).weekdays.startsWith(QStringLiteral("[1/1/2001] Mo: 999,Tu: 999,")));
    EXPECT_EQ(Statistics(monday, monday.addDays(6993)).weekdays,
              QStringLiteral("[1/1/2001] Mo:1000,Tu:999,We:999,Th:999,Fr:999,Sa:999,Su:999") +
                  tail(monday.addDays(6993)));
}

TEST(DayStatistics, WeeksPartDroppedFrom998Saturdays)
{
    const QDate monday(2001, 1, 1);
    // Saturdays fall 5, 12, 19 and so on days after the Monday. The 998th is 5 + 7 * 997 = 6984
    // days on, so 6983 is the last difference with 997.
    const Lines with997 = Statistics(monday, monday.addDays(6983));
    EXPECT_EQ(with997.counts.Counts[5], 997);
    EXPECT_TRUE(with997.statistics.contains(QStringLiteral(" Weeks, ")));

    const Lines with998 = Statistics(monday, monday.addDays(6984));
    EXPECT_EQ(with998.counts.Counts[5], 998);
    const QDate end = monday.addDays(6984);
    // The bracket with weeks and days is gone, while the plain working day total stays.
    EXPECT_EQ(with998.statistics, QStringLiteral("Days: 6984, Weekends: 998, Working Days: %1, Day: %2-%3")
                                      .arg(with998.counts.WorkingDays)
                                      .arg(end.dayOfYear())
                                      .arg(end.daysInYear() - end.dayOfYear()));
}

TEST(DayStatistics, LastDayOfALeapYear)
{
    // A Monday and a Tuesday make two working days, and day 366 of a leap year leaves 0.
    const Lines lines = Statistics(QDate(2024, 12, 30), QDate(2024, 12, 31));
    EXPECT_TRUE(lines.statistics.endsWith(QStringLiteral(", Day: 366-0")));
    EXPECT_TRUE(lines.statistics.contains(QStringLiteral("(0 Weeks, 2 Days)")));
}

}  // namespace
}  // namespace calendar
