// The Yearly Moon Phases: the year's list of phases (against an independent ephemeris, with the
// daylight-saving hour and the 12-hour clock) and where the page puts it.
#include "astronomy/lunar_dx/lunar_dx.h"
#include "base/text_helpers.h"
#include "print/core/display_ops.h"
#include "print/core/page_recorder.h"
#include "print/core/year_sheets.h"
#include "support/fixture_files.h"
#include "support/qt_app.h"
#include "worldtime/core/dst_rules.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <map>

using namespace print;
using namespace printtest;

namespace {

// The astronomy library's phases of a month at a zone, on standard time.
MonthPhaseSource LibraryPhases(double zone)
{
    // The zone is captured by value, because the function is called after LibraryPhases has
    // returned.
    return [zone](int month, int year) {
        std::array<std::int32_t, 7> day{}, type{}, hour{}, minute{};
        std::array<QString, 7> texts;
        std::int32_t count = 0, nextDay = 0, nextMonth = 0, nextYear = 0;
        // The weekday of 1 January is counted from Monday as 0, while Qt counts from 1. For 2025,
        // a Wednesday, 3 becomes 2.
        lunar_dx::CalcNextMoonPhases(0, month, year, QDate(year, 1, 1).dayOfWeek() - 1, zone, false, 2, true, day, type,
                                     hour, minute, count, nextDay, nextMonth, nextYear, texts);
        std::vector<MonthPhase> out;
        // The results are read from index 1, so element 0 is passed over. The limit of five keeps
        // the index well inside the arrays of seven.
        for (int i = 1; i <= std::min<int>(count, 5); ++i)
            out.push_back({day[i], type[i], hour[i], minute[i]});
        return out;
    };
}

// Daylight saving of the United Kingdom: from the last Sunday of March to the last Sunday of
// October.
DaylightSavingShift UkSummerTime()
{
    // The four values are references and are changed in place, so a shift past midnight can carry
    // into the day, month and year.
    return [](int &hour, int &day, int &month, int &year) {
        worldtime::DstRule rule;
        rule.StartWeekday = rule.EndWeekday = 6;
        rule.StartMonth = 3;
        rule.EndMonth = 10;
        // The window is worked out from the year as it came in, before the next call may change
        // it.
        const worldtime::DstWindow w = worldtime::ResolveDstWindow(rule, year);
        worldtime::AddDaylightSavingHour(w.Start, w.End, 0, hour, day, month, year);
    };
}

// Indexed by the phase type, 0 to 3.
const char *const kNames[4] = {"- New Moon", "- First Quarter", "- Full Moon", "- Last Quarter"};

QString ShortDay(const QDate &d)
{
    QString name;
    // Qt numbers Sunday 7, and the remainder turns it into the 0 that a Sunday-first list needs;
    // Monday to Saturday keep 1 to 6.
    base::GetShortDayNameSunFirst(d.dayOfWeek() % 7, name);
    return name;
}

QString DateText(const QDate &d)
{
    QString month;
    base::GetShortMonthName(d.month(), month);
    // Day with two digits, then the short month name, as in "03 Jan".
    return QStringLiteral("%1 %2").arg(d.day(), 2, 10, QLatin1Char('0')).arg(month);
}

// Drops the "XX" and "YY" entries that separate the months and keeps the rest in order, so the
// result can be compared with a plain list of phases.
std::vector<PhaseListEntry> PhasesOnly(const std::vector<PhaseListEntry> &list)
{
    std::vector<PhaseListEntry> out;
    for (const PhaseListEntry &e : list)
        if (e.name != "XX" && e.name != "YY")
            out.push_back(e);
    return out;
}

int MinutesOf(const QString &time)  // " at 07:24"
{
    // Reads the digits at fixed places: " at 07:24" gives 7 * 60 + 24 = 444. It suits 24-hour
    // texts, as an am or pm at the end is ignored.
    return time.mid(4, 2).toInt() * 60 + time.mid(7, 2).toInt();
}

}  // namespace

TEST(YearlyMoonPhases, TheYearOf2025AtGreenwichAgreesWithAnIndependentEphemeris)
{
    // Reference: astronomy-engine's quarters (tools/astronomy_reference), universal time; at
    // zone 0 without daylight saving the list is on universal time.
    std::vector<std::pair<int, QDateTime>> expected;
    for (const auto &row : testsupport::FixtureRows("astronomy/lunar_dx_moon_quarters_2024_2026.csv")) {
        const QDateTime ut =
            QDateTime::fromString(QString::fromStdString(row[1]), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The fixture covers more than one year, so the rows of the other years are dropped here.
        if (ut.date().year() == 2025)
            expected.push_back({std::stoi(row[0]), ut});
    }
    ASSERT_EQ(expected.size(), 49u);
    const std::vector<PhaseListEntry> list = BuildPhaseList(2025, true, LibraryPhases(0.0), {});
    const std::vector<PhaseListEntry> phases = PhasesOnly(list);
    // Must stop the test on a difference, because the loop below uses one index for both lists.
    ASSERT_EQ(phases.size(), expected.size());
    EXPECT_EQ(list.size(), expected.size() + 11) << "eleven markers";
    for (std::size_t i = 0; i < phases.size(); ++i) {
        const auto &[type, ut] = expected[i];
        EXPECT_EQ(phases[i].name, QLatin1String(kNames[type])) << i;
        EXPECT_EQ(phases[i].date, DateText(ut.date())) << i;
        EXPECT_EQ(phases[i].dayName, ShortDay(ut.date())) << i;
        const int minutes = ut.time().hour() * 60 + ut.time().minute();
        // The times may differ by two minutes, but the date above must match exactly. The
        // reference loses its seconds here.
        EXPECT_NEAR(MinutesOf(phases[i].time), minutes, 2) << phases[i].date.toStdString();
        EXPECT_TRUE(phases[i].time.startsWith(QStringLiteral(" at ")));
    }
    // The markers: "YY" after June's phases, "XX" after the other months but December.
    int markers = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == "XX" || list[i].name == "YY") {
            ++markers;
            // Markers are counted from January, so the sixth one follows June.
            EXPECT_EQ(list[i].name, markers == 6 ? QStringLiteral("YY") : QStringLiteral("XX"));
        }
    EXPECT_NE(list.back().name, "XX");
}

TEST(YearlyMoonPhases, APhaseTheSummerHourCarriesPastMidnightIsDatedByTheClock)
{
    // The full moon of 23 April 2024 at 23:49:38 UT is at 00:49 (or 00:50) British Summer Time on
    // Wednesday the 24th.
    const std::vector<PhaseListEntry> phases =
        PhasesOnly(BuildPhaseList(2024, true, LibraryPhases(0.0), UkSummerTime()));
    // Searches for the shifted time and not for the date, so that a wrong date shows up in the
    // checks below and not as a missing phase.
    const auto full = std::find_if(phases.begin(), phases.end(), [](const PhaseListEntry &e) {
        return e.name == "- Full Moon" && e.time.startsWith(QStringLiteral(" at 00:"));
    });
    ASSERT_NE(full, phases.end());
    EXPECT_EQ(full->date, DateText(QDate(2024, 4, 24)));
    EXPECT_EQ(full->dayName, ShortDay(QDate(2024, 4, 24)));
    EXPECT_NEAR(MinutesOf(full->time), 49, 1);
}

TEST(YearlyMoonPhases, ClockTextsInSummerTimeAndOnTheTwelveHourClock)
{
    // One phase a month: 00:05 in January, 12:30 in February, 14:10 standard time in July.
    const MonthPhaseSource source = [](int month, int) -> std::vector<MonthPhase> {
        switch (month) {
        // Outside summer time the hour stays 0, which the twelve-hour clock writes as 12:05 am.
        // February's 12:30 is the other special hour and must become pm without a change of
        // number.
        case 1: return {{10, 0, 0, 5}};
        case 2: return {{10, 2, 12, 30}};
        // Both get the summer hour: 14:10 becomes 15:10 on the same day, and 23:59 on the 20th
        // becomes 00:59 on the 21st.
        case 7: return {{10, 1, 14, 10}, {20, 3, 23, 59}};
        default: return {};
        }
    };
    struct Case {
        bool use24;
        const char *january, *february, *july, *lateJuly;
    };
    for (const Case c : {Case{false, " at 12:05 am", " at 12:30 pm", " at 03:10 pm", " at 12:59 am"},
                         Case{true, " at 00:05", " at 12:30", " at 15:10", " at 00:59"}}) {
        const std::vector<PhaseListEntry> phases = PhasesOnly(BuildPhaseList(2010, c.use24, source, UkSummerTime()));
        // Asserted before the fixed indices are used: January, February and two in July.
        ASSERT_EQ(phases.size(), 4u);
        EXPECT_EQ(phases[0].time, QLatin1String(c.january));
        EXPECT_EQ(phases[0].name, "- New Moon");
        EXPECT_EQ(phases[1].time, QLatin1String(c.february));
        EXPECT_EQ(phases[2].time, QLatin1String(c.july));
        EXPECT_EQ(phases[2].date, DateText(QDate(2010, 7, 10)));
        EXPECT_EQ(phases[3].time, QLatin1String(c.lateJuly));
        EXPECT_EQ(phases[3].date, DateText(QDate(2010, 7, 21)));
        EXPECT_EQ(phases[3].name, "- Last Quarter");
    }
}

TEST(YearlyMoonPhases, ValuesTheLibraryCouldNotGiveAreLeftOut)
{
    const MonthPhaseSource source = [](int month, int) -> std::vector<MonthPhase> {
        // The first three entries each have one value out of range: 30 February, hour 24 and
        // minute 60. The 7th is valid and must remain although it comes last.
        if (month == 2)
            return {{30, 0, 10, 0}, {5, 0, 24, 0}, {6, 1, 10, 60}, {7, 2, 10, 0}};
        return {};
    };
    const std::vector<PhaseListEntry> phases = PhasesOnly(BuildPhaseList(2010, true, source, {}));
    ASSERT_EQ(phases.size(), 1u);
    EXPECT_EQ(phases[0].date, DateText(QDate(2010, 2, 7)));
}

// ---- The page ---------------------------------------------------------------------------------

namespace {

// Four phases in every month, and five in March.
std::vector<PhaseListEntry> RegularList(bool use24)
{
    const MonthPhaseSource source = [](int month, int) {
        std::vector<MonthPhase> out{{3, 0, 9, 0}, {10, 1, 9, 0}, {17, 2, 9, 0}, {24, 3, 9, 0}};
        // The extra phase makes March one line longer, which moves April to June down but leaves
        // the right column alone.
        if (month == 3)
            out.push_back({31, 0, 9, 0});
        return out;
    };
    return BuildPhaseList(2010, use24, source, {});
}

// The left margin can be changed so that a test can draw the page twice and see which texts move
// with it.
RecordedPage DrawPhases(const MoonPhasesInput &in, int left = L)
{
    return RecordPage(in.reportDpi, left, T,
                      [&](TVarnMetaFileCanvas &c, const ReportOrigin &o) { DrawYearlyMoonPhases(c, o, in); });
}

}  // namespace

TEST(YearlyMoonPhases, ListColumnsLinesAndMonthColours)
{
    struct Case {
        int dpi;
        bool use24;
        int e, rightColumn, nameOffset;
    };
    // Resolution and clock change together in the two cases, so the offsets belong to the pair and
    // not to either one alone.
    for (const Case c : {Case{300, false, 32, 1075, 520}, Case{360, true, 38, 1130, 445}}) {
        MoonPhasesInput in;
        in.year = 2010;
        in.use24Hour = c.use24;
        in.reportDpi = c.dpi;
        in.list = RegularList(c.use24);
        const RecordedPage page = DrawPhases(in);
        // January's first line, navy, its four columns.
        const std::vector<PageText> first = TextsAt(page, -T - 1675);
        // Two halves of four columns at the same height. The assertion guards the fixed indices
        // below.
        ASSERT_EQ(first.size(), 8u) << "January and July level";
        EXPECT_EQ(first[0].x, L);
        EXPECT_EQ(first[1].x, L + 105);
        EXPECT_EQ(first[2].x, L + 250);
        EXPECT_EQ(first[3].x, L + c.nameOffset);
        EXPECT_EQ(first[3].text, "- New Moon");
        EXPECT_EQ(first[4].x, L + c.rightColumn);
        EXPECT_EQ(first[7].x, L + c.rightColumn + c.nameOffset);
        EXPECT_EQ(first[0].colour, kNavy);
        EXPECT_EQ(first[4].colour, kBlack) << "July follows June in black";
        // Month m's first line: 5 lines a month (four phases and a blank), March one more.
        const auto lineOf = [&](int month) {
            // The right column starts again at the top, so July counts as month 1. April at
            // spacing 32 is 5 * 3 + 1 = 16 lines down, or 512 units, while October has no March
            // above it and is 15 lines down.
            const int m = month <= 6 ? month : month - 6;
            return -T - 1675 - c.e * (5 * (m - 1) + (month > 3 && month <= 6 ? 1 : 0));
        };
        // The colours alternate, except that June and July are both black: the change of column
        // does not change the colour.
        const int colours[12] = {kNavy,  kBlack, kNavy,  kBlack, kNavy,  kBlack,
                                 kBlack, kNavy,  kBlack, kNavy,  kBlack, kNavy};
        for (int month = 1; month <= 12; ++month) {
            // The month's first line in its own column: day name, date, time, name.
            std::vector<PageText> line;
            // Both halves can have text at the same height, so the x position decides which half a
            // text belongs to.
            for (const PageText &t : TextsAt(page, lineOf(month)))
                if ((t.x >= L + c.rightColumn) == (month > 6))
                    line.push_back(t);
            ASSERT_EQ(line.size(), 4u) << month;
            EXPECT_EQ(line[0].colour, colours[month - 1]) << month;
            QString name;
            base::GetShortMonthName(month, name);
            EXPECT_EQ(line[1].text, QStringLiteral("03 ") + name) << month;
        }
        // March's fifth phase, then the blank line before April.
        EXPECT_EQ(TextsAt(page, lineOf(3) - 4 * c.e)[1].text.left(2), "31");
        EXPECT_EQ(TextsAt(page, lineOf(3) - 5 * c.e).size(), 1u + 3u) << "only the right column's line";
        EXPECT_EQ(LowestTextY(page), lineOf(6) - 3 * c.e) << "the left column ends with June";
        for (const PageText &t : Texts(page))
            EXPECT_TRUE(t.text != "XX" && t.text != "YY");
    }
}

TEST(YearlyMoonPhases, TitlePictureAndCentredLocationLine)
{
    MoonPhasesInput in;
    in.year = 2010;
    in.locationLine = QStringLiteral("London, England [51.30N, 0.10W], TZ: +00:00");
    in.picture = QImage(20, 20, QImage::Format_RGB32);
    in.picture.fill(Qt::gray);
    for (const bool centred : {false, true}) {
        in.centredTitle = centred;
        // The second page has a left margin of 0. Comparing the two shows what follows the margin
        // without knowing the width of the texts.
        const RecordedPage page = DrawPhases(in), moved = DrawPhases(in, 0);
        const auto title = TextNamed(page, QStringLiteral("Moon Phases 2010"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->y, -T);
        // 30 * 300 / 72 = 125.
        EXPECT_EQ(title->height, 125) << "30 pt at 300 dpi";
        if (!centred) {
            EXPECT_EQ(title->x, L);
        } else {
            // Even when centred, the title moves by the full margin; the location line below must
            // not move at all.
            EXPECT_EQ(title->x - TextNamed(moved, QStringLiteral("Moon Phases 2010"))->x, L);
            EXPECT_GT(title->x, L + 300);
        }
        const auto line = TextNamed(page, in.locationLine);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->y, -T - 1585);
        EXPECT_EQ(line->x, TextNamed(moved, in.locationLine)->x) << "centred on the page alone";
        ASSERT_EQ(Pictures(page).size(), 1u);
        const TRect r = Pictures(page)[0];
        // The small picture is stretched to 1900 by 1345 units. Both rectangles are made from
        // corner points in the same way, so the comparison checks all four edges even though y
        // falls going down.
        EXPECT_EQ(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)),
                  QRect(QPoint(L, -T - 200), QPoint(L + 1900, -T - 1545)));
    }
}
