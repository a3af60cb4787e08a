// The Moon Phases page's windows and the Calendar page's moon panel, filled from the library at
// Greenwich (zone 0, no daylight saving, so the shown times are universal time). Expected phases
// come from the independent ephemeris (tools/astronomy_reference, astronomy-engine 2.1.19); the
// library's instants are within a minute of them.

#include "astronomy/lunar_dx/moon_phase_windows.h"
#include "astronomy/lunar_dx/summer_time_rules.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <vector>

namespace {

using namespace astronomy;
using namespace astronomy::testing;

struct ReferencePhase {
    int type;
    QDateTime ut;
};

std::vector<ReferencePhase> referenceQuarters()
{
    std::vector<ReferencePhase> out;
    QFile file(QStringLiteral(VELMIRO_TEST_DATA_DIR "/astronomy/lunar_dx_moon_quarters_2024_2026.csv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1String("type")))
            continue;
        const QStringList f = line.split(QLatin1Char(','));
        QDateTime ut = QDateTime::fromString(f[1], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        ut.setTimeSpec(Qt::UTC);
        out.push_back({f[0].toInt(), ut});
    }
    return out;
}

std::vector<ReferencePhase> referenceMonth(int month, int year)
{
    std::vector<ReferencePhase> out;
    for (const ReferencePhase &p : referenceQuarters())
        if (p.ut.date().month() == month && p.ut.date().year() == year)
            out.push_back(p);
    return out;
}

QString shortDayName(const QDate &d) { return QLocale::system().dayName(d.dayOfWeek(), QLocale::ShortFormat); }

ObserverPlace greenwichPlace()
{
    ObserverPlace place;
    place.Latitude = 51.48;
    place.DstMode = 2;
    return place;
}

PhaseSource library(const ObserverPlace &place, bool use24Hour = true)
{
    return [place, use24Hour](int month, int year) { return MonthMoonPhases(place, 0, month, year, use24Hour); };
}

// Minutes between a window's shown date and time ("yyyy  at  hh:mm") and a reference instant.
double minutesOff(const PhaseWindow &w, const QDateTime &ut)
{
    const QStringList parts = w.TimeText.split(QStringLiteral("  at  "));
    const QTime time = QTime::fromString(parts.value(1), QStringLiteral("HH:mm"));
    QDateTime shown(QDate(w.Year, w.Month, w.Day), time, Qt::UTC);
    return std::abs(ut.secsTo(shown) / 60.0);
}

void expectWindowsShowMonth(const PhaseWindows &windows, int first, int month, int year)
{
    const std::vector<ReferencePhase> ref = referenceMonth(month, year);
    ASSERT_GE(ref.size(), 3u);
    for (std::size_t k = 0; k < 5; ++k) {
        const PhaseWindow &w = windows[std::size_t(first - 1) + k];
        if (k >= ref.size()) {
            EXPECT_FALSE(w.filled()) << "window " << first + k;
            EXPECT_TRUE(w.Name.isEmpty());
            continue;
        }
        EXPECT_EQ(w.Type, ref[k].type) << "window " << first + k;
        EXPECT_EQ(QDate(w.Year, w.Month, w.Day), ref[k].ut.date()) << "window " << first + k;
        EXPECT_LE(minutesOff(w, ref[k].ut), 1.5) << w.TimeText.toStdString();
        EXPECT_EQ(w.TimeText.left(4).toInt(), year);
    }
}

TEST(MoonPhaseWindows, ThreeMonthsFollowTheEphemeris)
{
    const struct {
        int month, year;
    } shown[] = {{9, 2025}, {4, 2024}, {10, 2026}};
    for (const auto &s : shown) {
        const PhaseWindows w = ThreeMonthWindows(library(greenwichPlace()), s.month, s.year, kNoSummerTime, true);
        for (int row = 0; row < 3; ++row)
            expectWindowsShowMonth(w, 1 + 5 * row, (s.month - 1 + row) % 12 + 1, s.year + (s.month - 1 + row) / 12);
    }
}

TEST(MoonPhaseWindows, DecemberIsFollowedByJanuaryAndFebruaryOfTheNextYear)
{
    const PhaseWindows w = ThreeMonthWindows(library(greenwichPlace()), 12, 2025, kNoSummerTime, true);
    expectWindowsShowMonth(w, 1, 12, 2025);
    expectWindowsShowMonth(w, 6, 1, 2026);
    expectWindowsShowMonth(w, 11, 2, 2026);
    // First row: "DD  Mon", "yyyy  at  hh:mm"; the Calendar panel's line joins them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d  \\S+$")).match(w[0].DateText).hasMatch());
    EXPECT_EQ(w[0].PanelLine, w[0].DateText + QStringLiteral("  at  ") + w[0].TimeText.mid(10));
}

TEST(MoonPhaseWindows, AMonthOfThreePhasesLeavesWindowsFourAndFiveEmpty)
{
    // February 2018 (ephemeris, UT): last quarter 7th 15:54, new moon 15th 21:05, first quarter
    // 23rd 08:09; the full moons fall on 31 January and 2 March.
    const PhaseWindows w = ThreeMonthWindows(library(greenwichPlace()), 2, 2018, kNoSummerTime, true);
    const struct {
        int type, day;
        const char *time;
    } expected[] = {{3, 7, "15:5[345]"}, {0, 15, "21:0[456]"}, {1, 23, "08:(0[89]|10)"}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(w[k].Type, expected[k].type);
        EXPECT_EQ(QDate(w[k].Year, w[k].Month, w[k].Day), QDate(2018, 2, expected[k].day));
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^2018  at  ") + QLatin1String(expected[k].time) + QLatin1Char('$'))
                .match(w[k].TimeText)
                .hasMatch())
            << w[k].TimeText.toStdString();
    }
    for (std::size_t k : {3u, 4u}) {
        EXPECT_FALSE(w[k].filled());
        EXPECT_EQ(w[k].Type, -1);
        EXPECT_TRUE(w[k].Name.isEmpty() && w[k].Weekday.isEmpty() && w[k].DateText.isEmpty() &&
                    w[k].TimeText.isEmpty());
    }
    // The panel's rows 4 and 5 are empty too.
    const auto rows = MoonPanelRows(library(greenwichPlace()), 2, 2018, kNoSummerTime, true);
    EXPECT_EQ(rows[2].Type, 1);
    EXPECT_EQ(rows[3].Type, -1);
    EXPECT_TRUE(rows[3].DateLine.isEmpty() && rows[4].DateLine.isEmpty());
}

TEST(MoonPhaseWindows, PanelRowsNameTheMonthsPhases)
{
    // September 2025 (ephemeris, UT): last quarter 14th 10:33, new moon 21st 19:54, first quarter
    // 29th 23:54; the full moon of the 7th at 18:09.
    const auto rows = MoonPanelRows(library(greenwichPlace(), false), 9, 2025, kNoSummerTime, false);
    const struct {
        const char *name;
        QDate date;
        const char *line;
    } expected[] = {
        {"Full Moon: ", QDate(2025, 9, 7), "^07  Sep at  06:(0[89]|10) pm$"},
        {"Last Quarter: ", QDate(2025, 9, 14), "^14  Sep at  10:3[234] am$"},
        {"New Moon: ", QDate(2025, 9, 21), "^21  Sep at  07:5[345] pm$"},
        {"First Quarter: ", QDate(2025, 9, 29), "^29  Sep at  11:5[345] pm$"},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(rows[k].Name, QLatin1String(expected[k].name));
        EXPECT_EQ(rows[k].Weekday, shortDayName(expected[k].date));
        EXPECT_TRUE(QRegularExpression(QLatin1String(expected[k].line)).match(rows[k].DateLine).hasMatch())
            << rows[k].DateLine.toStdString();
    }
    EXPECT_EQ(rows[4].Type, -1);
}

TEST(MoonPhaseWindows, YearOfFullMoonsShowsTheLaterOfTwoAndOpensWhatItShows)
{
    // 2026 (ephemeris, UT): full moons on 1 and 31 May; the year's thirteen full moons leave one
    // window per month.
    const PhaseWindows w = YearWindows(library(greenwichPlace()), 2026, true, kNoSummerTime, true);
    std::vector<ReferencePhase> fulls;
    for (const ReferencePhase &p : referenceQuarters())
        if (p.type == 2 && p.ut.date().year() == 2026)
            fulls.push_back(p);
    ASSERT_EQ(fulls.size(), 13u);
    for (int m = 1; m <= 12; ++m) {
        // The month's last full moon.
        QDateTime expected;
        for (const ReferencePhase &p : fulls)
            if (p.ut.date().month() == m)
                expected = p.ut;
        const PhaseWindow &win = w[std::size_t(YearWindowOfMonth(m) - 1)];
        EXPECT_EQ(win.Name, QStringLiteral("Full Moon: "));
        EXPECT_EQ(QDate(win.Year, win.Month, win.Day), expected.date()) << "month " << m;
        // The entry a click opens is the date the window shows.
        EXPECT_EQ(win.DateText, QStringLiteral("%1 %2")
                                    .arg(win.Day, 2, 10, QLatin1Char('0'))
                                    .arg(QLocale::system().monthName(win.Month, QLocale::ShortFormat)));
        EXPECT_LE(minutesOff(win, expected), 1.5);
    }
    EXPECT_EQ(w[5].Month, 5);
    EXPECT_EQ(w[5].Day, 31);
    for (std::size_t k : {4u, 9u, 14u}) {
        EXPECT_FALSE(w[k].filled());
        EXPECT_TRUE(w[k].Name.isEmpty());
    }
}

TEST(MoonPhaseWindows, YearOfNewMoonsPlacesMonthsAroundTheEmptyColumn)
{
    const PhaseWindows w = YearWindows(library(greenwichPlace()), 2025, false, kNoSummerTime, true);
    const int windowOfMonth[13] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(YearWindowOfMonth(m), windowOfMonth[m]);
        const PhaseWindow &win = w[std::size_t(windowOfMonth[m] - 1)];
        EXPECT_EQ(win.Type, 0);
        EXPECT_EQ(win.Month, m);
        EXPECT_EQ(win.Name, QStringLiteral("New Moon: "));
    }
}

TEST(MoonPhaseWindows, SummerTimeMovesThePhaseOntoTheClocksDate)
{
    const struct {
        int day, month, hour, minute;
        bool use24;
        QDate date;
        const char *time;
    } cases[] = {
        {10, 7, 23, 30, true, QDate(2025, 7, 11), "00:30"},      // the summer hour rolls into the next day
        {10, 7, 23, 30, false, QDate(2025, 7, 11), "12:30 am"},  // 12-hour clock
        {10, 7, 9, 5, false, QDate(2025, 7, 10), "10:05 am"},
        {10, 12, 23, 30, true, QDate(2025, 12, 10), "23:30"},  // winter: standard time
        {31, 12, 23, 30, true, QDate(2025, 12, 31), "23:30"},
    };
    for (const auto &c : cases) {
        const ShownPhase p = ShowPhase(2, c.day, c.month, 2025, c.hour, c.minute, britishSummerTime(), c.use24);
        EXPECT_EQ(QDate(p.Year, p.Month, p.Day), c.date);
        EXPECT_EQ(p.Time, QLatin1String(c.time));
        EXPECT_EQ(p.Weekday, shortDayName(c.date));
    }
    // A type outside 0..3 shows nothing.
    EXPECT_EQ(ShowPhase(4, 1, 1, 2025, 0, 0, kNoSummerTime, true).Type, -1);
    EXPECT_TRUE(ShowPhase(-1, 1, 1, 2025, 0, 0, kNoSummerTime, true).Name.isEmpty());
}

TEST(MoonPhaseWindows, SouthernWinterAndSummerTimeFollowTheEphemeris)
{
    // Sydney: zone +10, summer time from the first Sunday of October to the first Sunday of
    // April (5 October 2025 to 5 April 2026), one hour ahead. The library lists a month's phases
    // by standard time; a window shows each on the clock of its date.
    ObserverPlace sydney;
    sydney.Latitude = -33.87;
    sydney.Longitude = -151.21;
    sydney.TimeZone = 10.0;
    sydney.DstMode = 0;
    ShownDaylightSaving dst;
    dst.Rule = worldtime::DstRule{6, 10, 6, 4, 1, 1};
    dst.Mode = 0;
    const struct {
        int month, year;
        int clockHours;  // ahead of universal time
    } months[] = {{7, 2025, 10}, {12, 2025, 11}, {1, 2026, 11}, {6, 2026, 10}};
    for (const auto &m : months) {
        const PhaseWindows w = ThreeMonthWindows(library(sydney), m.month, m.year, dst, true);
        std::vector<ReferencePhase> expected;
        for (const ReferencePhase &p : referenceQuarters()) {
            const QDateTime standard = p.ut.addSecs(10 * 3600);
            if (standard.date().month() == m.month && standard.date().year() == m.year)
                expected.push_back(p);
        }
        ASSERT_GE(expected.size(), 3u);
        for (std::size_t k = 0; k < 5; ++k) {
            if (k >= expected.size()) {
                EXPECT_FALSE(w[k].filled());
                continue;
            }
            const QDateTime clock = expected[k].ut.addSecs(m.clockHours * 3600);
            EXPECT_EQ(w[k].Type, expected[k].type);
            const QStringList parts = w[k].TimeText.split(QStringLiteral("  at  "));
            const QDateTime shown(QDate(w[k].Year, w[k].Month, w[k].Day),
                                  QTime::fromString(parts.value(1), QStringLiteral("HH:mm")), Qt::UTC);
            QDateTime clockUtc(clock.date(), clock.time(), Qt::UTC);
            EXPECT_LE(std::abs(shown.secsTo(clockUtc)), 90) << m.month << "/" << m.year << " window " << k + 1;
        }
    }
}

}  // namespace
