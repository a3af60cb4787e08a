#include "organiser/core/scheme_builder.h"
#include "organiser/core/year_events.h"
#include "worldtime/core/dst_rules.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace organiser;
using namespace organiser::testing;

namespace {

struct Placement {
    TEventTable table{};
    TYearEvents year{};
    YearPlacement result;

    Placement(std::initializer_list<TEventRec> recs, YearContext ctx)
    {
        int i = 0;
        for (const TEventRec &r : recs)
            table[static_cast<std::size_t>(++i)] = r;
        result = PlaceYearEvents(table, i, ctx, year);
    }
};

YearContext In(int y, double latitude = 51.5) { return YearContext{y, latitude, 0, 0}; }

// A known local time for every season start, so the names can be checked without the library.
SeasonClock FixedSeasons(SeasonKind kind, int, int, double, int)
{
    switch (kind) {
    case SeasonKind::MarchEquinox: return {20, 9, 1};
    case SeasonKind::JuneSolstice: return {21, 2, 42};
    case SeasonKind::SeptemberEquinox: return {22, 18, 19};
    case SeasonKind::DecemberSolstice: return {21, 15, 3};
    }
    return {};
}

}  // namespace

TEST(CalcWeekdayOccurrences, FifthIsAlwaysTheLast)
{
    // February 2021 has four Fridays (5, 12, 19, 26); January 2021 has five (1 .. 29).
    const int w1 = 4;  // 1 January 2021 was a Friday
    const WeekdayOccurrences feb = CalcWeekdayOccurrences(w1, 4, 2, 2021);
    EXPECT_EQ(feb.Day[0], 5);
    EXPECT_EQ(feb.Day[3], 26);
    EXPECT_EQ(feb.Day[4], 26);
    EXPECT_EQ(feb.DayOfYear[4], 31 + 26);
    const WeekdayOccurrences jan = CalcWeekdayOccurrences(w1, 4, 1, 2021);
    EXPECT_EQ(jan.Day[0], 1);
    EXPECT_EQ(jan.Day[4], 29);
    // Sunday rules at both ends of a month: May 2021 begins on a Saturday and ends on a Monday.
    const WeekdayOccurrences may = CalcWeekdayOccurrences(w1, 6, 5, 2021);
    EXPECT_EQ(may.Day[0], 2);
    EXPECT_EQ(may.Day[4], 30);

    // Through the placement: "5" and "0" (last) give the same day.
    Placement p({Rec("Fifth Friday", "5", "4", "1"), Rec("Last Friday", "0", "4", "1")}, In(2021));
    EXPECT_EQ(p.year[1].Day, 26);
    EXPECT_EQ(p.year[2].Day, 26);
    EXPECT_EQ(p.year[1].WeekdayName, "Fri");
}

TEST(DayOfYearToMonthDay, CommonAndLeapYears)
{
    struct Case {
        bool leap;
        int n, day, month;
    };
    const Case cases[] = {{false, 1, 1, 1},    {false, 31, 31, 1}, {false, 32, 1, 2}, {false, 59, 28, 2},
                          {false, 60, 1, 3},   {true, 60, 29, 2},  {true, 61, 1, 3},  {false, 365, 31, 12},
                          {true, 366, 31, 12}, {false, 182, 1, 7}};
    for (const Case &c : cases) {
        int day = 0, month = 0;
        DayOfYearToMonthDay(c.leap, c.n, day, month);
        EXPECT_EQ(day, c.day) << c.n << " leap " << c.leap;
        EXPECT_EQ(month, c.month) << c.n << " leap " << c.leap;
    }
}

TEST(PlaceYearEvents, WeekendMoves)
{
    struct Case {
        int year, day, month;  // the stored date
        const char *move;
        int placedDay, placedMonth;
        const char *weekday;
    };
    const Case cases[] = {
        {2022, 31, 12, "2", 31, 12, "Sat"},                                  // next Monday would leave the year
        {2023, 1, 1, "1", 1, 1, "Sun"},                                      // previous Friday would leave the year
        {2022, 1, 1, "2", 3, 1, "Mon"},                                      // Saturday to Monday
        {2023, 1, 1, "2", 2, 1, "Mon"},                                      // Sunday to Monday
        {2021, 25, 12, "3", 28, 12, "Tue"},                                  // Saturday to Tuesday
        {2022, 25, 12, "3", 27, 12, "Tue"},                                  // Sunday to Tuesday
        {2021, 26, 12, "2", 27, 12, "Mon"}, {2021, 4, 9, "4", 3, 9, "Fri"},  // closest work day: Saturday to Friday
        {2021, 5, 9, "4", 6, 9, "Mon"},                                      // and Sunday to Monday
        {2021, 4, 9, "1", 3, 9, "Fri"},     {2021, 5, 9, "1", 3, 9, "Fri"},
        {2021, 4, 9, "0", 4, 9, "Sat"},   // don't adjust
        {2021, 6, 9, "2", 6, 9, "Mon"},   // weekdays never move
        {2020, 29, 2, "2", 2, 3, "Mon"},  // Saturday 29 February to Monday 2 March
    };
    for (const Case &c : cases) {
        Placement p({Rec("Fixed", QString::number(c.day), "7", QString::number(c.month - 1), c.move)}, In(c.year));
        EXPECT_EQ(p.year[1].Day, c.placedDay) << c.year << "-" << c.month << "-" << c.day << " move " << c.move;
        EXPECT_EQ(p.year[1].Month, c.placedMonth) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(p.year[1].WeekdayName, c.weekday) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_TRUE(p.result.Problems.isEmpty());
    }
}

TEST(PlaceYearEvents, CalculatedCodes2025)
{
    // Easter Sunday 2025 was 20 April; Advent Sunday 30 November; Chinese New Year (the Snake)
    // 29 January; 15 Nisan 5785 fell on 13 April.
    struct Case {
        int code;
        int day, month;
        const char *weekday;
        const char *name;
    };
    const Case cases[] = {
        {33, 4, 3, "Tue", "c"},
        {34, 5, 3, "Wed", "c"},
        {35, 30, 3, "Sun", "c"},
        {36, 13, 4, "Sun", "c"},
        {37, 17, 4, "Thu", "c"},
        {38, 18, 4, "Fri", "c"},
        {39, 19, 4, "Sat", "c"},
        {40, 20, 4, "Sun", "c"},
        {41, 21, 4, "Mon", "c"},
        {42, 29, 5, "Thu", "c"},
        {43, 8, 6, "Sun", "c"},
        {44, 9, 6, "Mon", "c"},
        {45, 15, 6, "Sun", "c"},
        {46, 19, 6, "Thu", "c"},
        {51, 30, 11, "Sun", "c"},
        {54, 4, 3, "Tue", "c"},
        {52, 29, 1, "Wed", "Chinese New Year (Snake)"},
        {53, 13, 4, "Sun", "Passover (Pesach Date 5785)"},
    };
    for (const Case &c : cases) {
        Placement p({Calculated("c", c.code)}, In(2025));
        EXPECT_EQ(p.year[1].Day, c.day) << c.code;
        EXPECT_EQ(p.year[1].Month, c.month) << c.code;
        EXPECT_EQ(p.year[1].WeekdayName, c.weekday) << c.code;
        EXPECT_EQ(p.year[1].Name, c.name) << c.code;
        EXPECT_EQ(p.table[1].Name, c.name) << c.code;  // the computed name reaches the table too
        EXPECT_EQ(p.year[1].DayText, QString::asprintf("%02d", c.day));
    }
}

TEST(PlaceYearEvents, SeasonNamesFollowTheHemisphere)
{
    for (double latitude : {51.5, -33.9}) {
        YearContext ctx = In(2025, latitude);
        ctx.Seasons = FixedSeasons;
        Placement p({Calculated("Spring Begins", 47), Calculated("Summer Begins", 48), Calculated("Autumn Begins", 49),
                     Calculated("Winter Begins", 50)},
                    ctx);
        const bool south = latitude < 0;
        EXPECT_EQ(p.year[1].Name, south ? "Autumn Begins (9:01)" : "Spring Begins (9:01)");
        EXPECT_EQ(p.year[2].Name, south ? "Winter Begins (2:42)" : "Summer Begins (2:42)");
        EXPECT_EQ(p.year[3].Name, south ? "Spring Begins (18:19)" : "Autumn Begins (18:19)");
        EXPECT_EQ(p.year[4].Name, south ? "Summer Begins (15:03)" : "Winter Begins (15:03)");
        // Only the words change: the dates stay those of the March equinox and so on.
        EXPECT_EQ(p.year[1].Day, 20);
        EXPECT_EQ(p.year[1].Month, 3);
        EXPECT_EQ(p.year[1].WeekdayName, "Thu");
        EXPECT_EQ(p.year[4].Month, 12);
    }
}

TEST(PlaceYearEvents, OneOffEventsAndCategories)
{
    Placement p({Rec("Trip", "14", "7", "1", "0", "True", "False", "17", "True", "2031"),
                 Rec("Party", "14", "7", "1", "0", "True", "False", "6", "True", "2025"),
                 Rec("Odd", "3", "7", "2", "0", "True", "False", "25"), Rec("Off", "3", "7", "2", "0", "False")},
                In(2025));
    EXPECT_EQ(p.result.ActiveEventCount, 3);
    EXPECT_EQ(p.result.InactiveEventCount, 1);
    const TYearEventRec &trip = p.year[1];
    EXPECT_EQ(trip.Day, 32);
    EXPECT_EQ(trip.Month, 12);
    EXPECT_EQ(trip.WeekdayName, "N/A");
    EXPECT_EQ(trip.DayText, ">>");
    EXPECT_EQ(trip.MonthText, "2031");
    EXPECT_EQ(trip.Category, 17);
    EXPECT_EQ(p.year[2].Day, 14);  // a one-off of this year is placed
    EXPECT_EQ(p.year[3].Category, 25);
    EXPECT_EQ(p.year[3].Day, 3);
    // Rows only for dated events with a known category.
    ASSERT_EQ(p.result.CopyRows.size(), 1);
    EXPECT_EQ(p.result.CopyRows[0], (EventListRow{"Party: Fri 14 Feb, 2025", 6}));
    // The editor list: every stored event, calculated rows in red, checked when active.
    ASSERT_EQ(p.result.EditorRows.size(), 4);
    EXPECT_EQ(p.result.EditorRows[3], (EditorListRow{"Off", 0, false}));
    Placement c({Calculated("Easter Sunday", 40)}, In(2025));
    EXPECT_EQ(c.result.EditorRows[0], (EditorListRow{"Easter Sunday", CalculatedRowColour, true}));
}

TEST(PlaceYearEvents, FillersAndTheFiftyActiveLimit)
{
    TEventTable table{};
    TYearEvents year{};
    for (int i = 1; i <= 51; ++i)
        table[static_cast<std::size_t>(i)] = Rec(QStringLiteral("E%1").arg(i), "1", "7", "0");
    year[50].Category = 7;
    YearPlacement r = PlaceYearEvents(table, 3, In(2025), year);
    EXPECT_EQ(r.ActiveEventCount, 3);
    EXPECT_EQ(year[4].Name, "");
    EXPECT_EQ(year[4].Day, 31);
    EXPECT_EQ(year[50].Month, 12);
    EXPECT_EQ(year[50].Category, 7);  // a filler keeps its category

    r = PlaceYearEvents(table, 50, In(2025), year);
    EXPECT_EQ(r.ActiveEventCount, 50);
    EXPECT_EQ(year[50].Name, "E50");
    EXPECT_TRUE(r.Problems.isEmpty());

    r = PlaceYearEvents(table, 51, In(2025), year);
    EXPECT_EQ(r.ActiveEventCount, 50);
    EXPECT_EQ(year[50].Name, "E50");
    ASSERT_EQ(r.Problems.size(), 1);
    EXPECT_EQ(r.Problems[0].Line, 4 + 50 * 12);
}

TEST(PlaceYearEvents, ImpossibleDatesNeitherStopNorCorrupt)
{
    Placement p({Rec("Leap birthday", "29", "7", "1"),                       // common year: 28 February
                 Rec("Thirty-first of April", "31", "7", "3"),               // never exists: 30 April, reported
                 Rec("No month", "5", "7", "12"),                            // the dialog's N/A month: left out
                 Rec("Day zero", "0", "7", "4"),                             // left out
                 Rec("Sixth Monday", "6", "0", "4"),                         // left out
                 Calculated("Unknown code", 60),                             // left out
                 Rec("Maybe", "1", "7", "0", "0", "True", "Perhaps"),        // left out
                 Rec("Month at the integer limit", "5", "7", "2147483647"),  // left out
                 Rec("After", "2", "7", "0")},
                In(2025));
    EXPECT_EQ(p.result.ActiveEventCount, 3);
    EXPECT_EQ(p.year[1].Name, "Leap birthday");
    EXPECT_EQ(p.year[1].Day, 28);
    EXPECT_EQ(p.year[1].Month, 2);
    EXPECT_EQ(p.year[2].Day, 30);
    EXPECT_EQ(p.year[2].Month, 4);
    EXPECT_EQ(p.year[3].Name, "After");
    EXPECT_EQ(p.year[4].Name, "");
    // One problem per faulty record, on the line of the field at fault.
    std::vector<int> lines;
    for (const SchemeProblem &problem : p.result.Problems)
        lines.push_back(problem.Line);
    const int day = 1, month = 3, calculated = 7;
    auto line = [](int record, int field) { return 4 + (record - 1) * 12 + field; };
    EXPECT_EQ(lines, (std::vector<int>{line(2, day), line(3, month), line(4, day), line(5, day), line(6, day),
                                       line(7, calculated), line(8, month)}));

    // In a leap year the same row keeps 29 February and nothing is reported for it.
    Placement leap({Rec("Leap birthday", "29", "7", "1")}, In(2024));
    EXPECT_EQ(leap.year[1].Day, 29);
    EXPECT_TRUE(leap.result.Problems.isEmpty());
}

TEST(SeasonStarts, LocalTimesFromTheAstronomyLibrary)
{
    // USNO, Earth's seasons 2025 (UT): 20 Mar 09:01, 21 Jun 02:42, 22 Sep 18:19, 21 Dec 15:03.
    struct Case {
        SeasonKind kind;
        int day, hour, minute;
    };
    const Case cases[] = {{SeasonKind::MarchEquinox, 20, 9, 1},
                          {SeasonKind::JuneSolstice, 21, 2, 42},
                          {SeasonKind::SeptemberEquinox, 22, 18, 19},
                          {SeasonKind::DecemberSolstice, 21, 15, 3}};
    for (const Case &c : cases) {
        const SeasonStart s = CalcSeasonStart(c.kind, 0, 2, 2025, 0.0);
        EXPECT_EQ(s.Day, c.day) << int(c.kind);
        EXPECT_NEAR(s.Hour * 60 + s.Minute, c.hour * 60 + c.minute, 2) << int(c.kind);
    }
    // A southern home in the zone of Sydney (+10 hours, no daylight saving): the March
    // equinox is autumn's start, at 19:01 local time on 20 March.
    Placement p({Calculated("Spring Begins", 47)}, YearContext{2025, -33.9, 10, 2});
    EXPECT_EQ(p.year[1].Day, 20);
    EXPECT_TRUE(p.year[1].Name.startsWith("Autumn Begins (19:0")) << p.year[1].Name.toStdString();
}

TEST(SeasonStarts, SummerTimeOfTheHomeIsOnTheLocalClock)
{
    // Universal times of the U.S. Naval Observatory's "Earth's Seasons" table, put on each
    // place's clock by tzdata; the home's own rule gives the summer-time window of the year.
    const worldtime::DstRule uk{6, 3, 6, 10, 0, 0};  // last Sunday of March to last Sunday of October
    const worldtime::DstRule us{6, 3, 6, 11, 2, 1};  // second Sunday of March to first Sunday of November
    struct Case {
        const char *zoneId;
        double zoneHours;
        double latitude;
        worldtime::DstRule rule;
        int code;
        QDateTime utc;
        const char *season;
    } cases[] = {
        {"Europe/London", 0, 51.5, uk, 48, QDateTime(QDate(2027, 6, 21), QTime(14, 11), Qt::UTC), "Summer Begins"},
        {"Europe/London", 0, 51.5, uk, 48, QDateTime(QDate(2026, 6, 21), QTime(8, 24), Qt::UTC), "Summer Begins"},
        {"Europe/London", 0, 51.5, uk, 49, QDateTime(QDate(2026, 9, 23), QTime(0, 5), Qt::UTC), "Autumn Begins"},
        {"Europe/London", 0, 51.5, uk, 50, QDateTime(QDate(2027, 12, 22), QTime(2, 42), Qt::UTC), "Winter Begins"},
        {"America/New_York", -5, 40.7, us, 47, QDateTime(QDate(2027, 3, 20), QTime(20, 25), Qt::UTC), "Spring Begins"},
        // 23:24 standard time on 20 June is 00:24 on the 21st in Alaskan summer time.
        {"America/Anchorage", -9, 61.2, us, 48, QDateTime(QDate(2026, 6, 21), QTime(8, 24), Qt::UTC), "Summer Begins"},
    };
    for (const Case &c : cases) {
        const QDateTime local = c.utc.toTimeZone(QTimeZone(QByteArray(c.zoneId)));
        const int year = c.utc.date().year();
        const worldtime::DstWindow window = worldtime::ResolveDstWindow(c.rule, year);
        YearContext ctx{year, c.latitude, c.zoneHours, 0};
        ctx.DstStartDay = window.Start;
        ctx.DstEndDay = window.End;
        Placement p({Calculated(c.season, c.code)}, ctx);
        const std::string at = std::string(c.zoneId) + " " + c.season + " " + std::to_string(year);
        EXPECT_EQ(p.year[1].Day, local.date().day()) << at;
        EXPECT_EQ(p.year[1].Month, local.date().month()) << at;
        EXPECT_EQ(p.year[1].WeekdayName, QLocale::c().toString(local.date(), QStringLiteral("ddd"))) << at;
        // "Summer Begins (15:11)": the clock time within the library's minute of the table's.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^%1 \\((\\d+):(\\d\\d)\\)$").arg(QLatin1String(c.season)))
                .match(p.year[1].Name);
        ASSERT_TRUE(m.hasMatch()) << at << ": " << p.year[1].Name.toStdString();
        const int minutes = m.captured(1).toInt() * 60 + m.captured(2).toInt();
        EXPECT_NEAR(minutes, local.time().hour() * 60 + local.time().minute(), 1)
            << at << ": " << p.year[1].Name.toStdString();
    }
}
