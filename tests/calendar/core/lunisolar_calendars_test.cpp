#include "calendar/core/lunisolar_calendars.h"
#include "calendar/core/solar_term_search.h"

#include "support/fixture_files.h"

#include "astronomy/core/delta_t.h"
#include "astronomy/core/moon_chi.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <set>
#include <vector>

namespace calendar {
namespace {

double Moment(int year, int month, int day)
{
    return astronomy::EncodeAstroDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                      static_cast<std::uint16_t>(day));
}

// Moment of a proleptic Gregorian date, through Qt rather than the engine.
double MomentOf(const QDate &date) { return static_cast<double>(date.toJulianDay() - 2415019); }

// The date a date-time value shows when decoded the ordinary way (day part counted towards zero).
QDate Decoded(double value) { return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(value))); }

TEST(JulianAwareDateTime, ShowsJulianDatesBeforeTheReform)
{
    EXPECT_EQ(Decoded(JulianAwareDateTime(Moment(1582, 10, 4))), QDate(1582, 10, 4));
    EXPECT_EQ(Decoded(JulianAwareDateTime(Moment(1582, 10, 4) + 1)), QDate(1582, 10, 15));
    EXPECT_EQ(Decoded(JulianAwareDateTime(Moment(1500, 2, 28))), QDate(1500, 2, 28));
    EXPECT_EQ(Decoded(JulianAwareDateTime(Moment(1504, 2, 29))), QDate(1504, 2, 29));
    EXPECT_EQ(JulianAwareDateTime(Moment(2024, 2, 10) + 0.25), Moment(2024, 2, 10) + 0.25);
}

// A Julian leap day that the ordinary (Gregorian) date encoding has no place for is refused, as
// that encoding refuses it, rather than shown as another date.
TEST(JulianAwareDateTime, RefusesJulianLeapDaysOfGregorianCommonYears)
{
    EXPECT_THROW(JulianAwareDateTime(Moment(1500, 2, 29)), astronomy::EConvertError);
}

TEST(JulianAwareDateTime, NegativeValuesKeepTheTimeOfDayPositive)
{
    // 18:00 on 28 December 1899 is -1.25 on the continuous scale and -2.75 as a date-time value.
    EXPECT_DOUBLE_EQ(JulianAwareDateTime(-1.25), -2.75);
    EXPECT_DOUBLE_EQ(JulianAwareDateTime(-0.5), -1.5);
    EXPECT_DOUBLE_EQ(JulianAwareDateTime(-3.0), -3.0);
    // 06:00 on 1 January 1500 (Julian): the day part is the Gregorian 10 January 1500.
    const double value = JulianAwareDateTime(Moment(1500, 1, 1) + 0.25);
    EXPECT_EQ(Decoded(value), QDate(1500, 1, 1));
    EXPECT_NEAR(std::fabs(value - std::trunc(value)), 0.25, 1e-9);
}

TEST(PassoverDate, GaussFormula)
{
    struct Case {
        int year, month, day;
    };
    const Case cases[] = {{2000, 4, 20}, {2023, 4, 6}, {2024, 4, 23}, {2025, 4, 13}, {1500, 3, 15}, {360, 3, 18}};
    for (const Case &c : cases)
        EXPECT_EQ(PassoverDate(c.year), Moment(c.year, c.month, c.day)) << c.year;
}

TEST(PassoverDate, RefusesYearsBelow359)
{
    for (int year : {358, 1, 0, -100}) {
        try {
            PassoverDate(year);
            FAIL() << year;
        } catch (const astronomy::E_OutOfAlgorithmRange &error) {
            EXPECT_STREQ(error.what(), "Out of range of the algorithm");
        }
    }
    EXPECT_THROW(DecodeJewishDate(Moment(300, 6, 1)), astronomy::E_OutOfAlgorithmRange);
    EXPECT_THROW(JewishYearType(4100), astronomy::E_OutOfAlgorithmRange);
}

TEST(JewishYearType, KnownYears)
{
    EXPECT_EQ(JewishYearType(5784), 3);
    EXPECT_EQ(JewishYearType(5785), 2);
    EXPECT_EQ(JewishYearType(5760), 5);
}

TEST(DecodeJewishDate, KnownDates)
{
    EXPECT_EQ(DecodeJewishDate(Moment(2024, 1, 1)), (JewishDate{5784, 10, 20}));
    EXPECT_EQ(DecodeJewishDate(Moment(2024, 10, 3)), (JewishDate{5785, 7, 1}));
    EXPECT_EQ(DecodeJewishDate(Moment(2024, 10, 2)), (JewishDate{5784, 6, 29}));
    EXPECT_EQ(DecodeJewishDate(Moment(2024, 2, 10)), (JewishDate{5784, 12, 1}));  // 1 Adar I
    EXPECT_EQ(DecodeJewishDate(Moment(2024, 3, 11)), (JewishDate{5784, 13, 1}));  // 1 Adar II
    EXPECT_EQ(DecodeJewishDate(Moment(2024, 4, 23)), (JewishDate{5784, 1, 15}));
    EXPECT_EQ(JewishMonthNames[10], QStringLiteral("Tevet"));
    EXPECT_EQ(JewishMonthNames[13], QStringLiteral("Adar 2"));
}

// Every day of 1753..2150 against the Hebrew calendar of python3-convertdate: each line gives a
// Jewish year's 1 Tishri and its month lengths in calendar order.
TEST(DecodeJewishDate, EveryDayOf1753To2150MatchesTheReference)
{
    const auto lines = testsupport::FixtureLines("calendar/hebrew_years.txt");
    ASSERT_GE(lines.size(), 399u);
    int checked = 0;
    for (const std::string &line : lines) {
        std::istringstream in(line);
        int year = 0;
        std::string tishri;
        in >> year >> tishri;
        QDate date = QDate::fromString(QString::fromStdString(tishri), Qt::ISODate);
        ASSERT_TRUE(date.isValid()) << line;
        std::vector<int> lengths;
        for (int length = 0; in >> length;)
            lengths.push_back(length);
        ASSERT_TRUE(lengths.size() == 12 || lengths.size() == 13) << line;
        std::vector<int> months = {7, 8, 9, 10, 11, 12};
        if (lengths.size() == 13)
            months.push_back(13);
        for (int month = 1; month <= 6; ++month)
            months.push_back(month);
        for (std::size_t i = 0; i < months.size(); ++i) {
            for (int day = 1; day <= lengths[i]; ++day, date = date.addDays(1)) {
                if (date.year() < 1753 || date.year() > 2150)
                    continue;
                const JewishDate expected{year, months[i], day};
                ASSERT_EQ(DecodeJewishDate(MomentOf(date)), expected) << date.toString(Qt::ISODate).toStdString();
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, QDate(1753, 1, 1).daysTo(QDate(2150, 12, 31)) + 1);
}

TEST(SolarTerms, MajorTermOfMonth)
{
    EXPECT_EQ(MajorTermOfMonth(1), 20);
    EXPECT_EQ(MajorTermOfMonth(3), 0);
    EXPECT_EQ(MajorTermOfMonth(12), 18);
}

TEST(SolarTerms, EquinoxesAndSolsticesOf2024)
{
    // Published instants (UT): March equinox 20 March 03:06, June solstice 20 June 20:51,
    // September equinox 22 September 12:44, December solstice 21 December 09:20.
    struct Case {
        int term, month, day, hour, minute;
    };
    const Case cases[] = {{0, 3, 20, 3, 6}, {6, 6, 20, 20, 51}, {12, 9, 22, 12, 44}, {18, 12, 21, 9, 20}};
    for (const Case &c : cases) {
        const double expected = Moment(2024, c.month, c.day) + (c.hour * 60 + c.minute) / 1440.0;
        EXPECT_NEAR(SolarTermDate(2024, c.term), expected, 3.0 / 1440) << c.term;
    }
    // Terms 19..23 fall early in the year asked for.
    EXPECT_NEAR(SolarTermDate(2024, 20), Moment(2024, 1, 20) + 14.1 / 24, 3.0 / 1440);
}

// The build-time table must hold exactly what the search gives at run time, or Chinese dates
// inside its years would differ from those outside. Every term of the boundary years and of 30
// years drawn with a fixed seed (the search costs milliseconds a term).
TEST(SolarTerms, GeneratedTableHoldsTheSearchedInstants)
{
    const SolarTermTable &table = GeneratedSolarTerms();
    ASSERT_LE(table.FirstYear, 1900);  // the Chinese dates of 1901-2100 read the years around them
    ASSERT_GE(table.LastYear, 2101);
    std::vector<int> years{table.FirstYear, table.FirstYear + 1, table.LastYear - 1, table.LastYear};
    std::mt19937 draw(20240210);
    std::uniform_int_distribution<int> year(table.FirstYear, table.LastYear);
    for (int i = 0; i < 30; ++i)
        years.push_back(year(draw));
    for (const int y : years)
        for (int term = 0; term < 24; ++term)
            ASSERT_EQ(SolarTermDate(y, term), SearchSolarTermDate(y, term)) << y << " term " << term;
}

// Just past the table the terms are searched again; the solstices run on at a tropical year's
// pace across both edges.
TEST(SolarTerms, SearchedTermsContinueTheTable)
{
    const SolarTermTable &table = GeneratedSolarTerms();
    for (const int y : {table.FirstYear - 1, table.LastYear}) {
        EXPECT_NEAR(SolarTermDate(y + 1, 18) - SolarTermDate(y, 18), 365.2422, 0.03) << y;
        EXPECT_NEAR(SolarTermDate(y + 1, 0) - SolarTermDate(y, 0), 365.2422, 0.03) << y;
    }
}

TEST(SolarTerms, NextAndPreviousMajorTerm)
{
    const double solstice = SolarTermDate(2024, 18);
    EXPECT_EQ(NextMajorTerm(Moment(2024, 12, 15)), solstice);
    EXPECT_EQ(NextMajorTerm(solstice), solstice);
    EXPECT_EQ(PrevMajorTerm(solstice), SolarTermDate(2024, 16));
    // Across the year's end in both directions.
    EXPECT_EQ(NextMajorTerm(Moment(2024, 12, 25)), SolarTermDate(2025, 20));
    EXPECT_EQ(PrevMajorTerm(Moment(2025, 1, 5)), solstice);
}

TEST(BeijingTime, LocalMeanTimeBefore1929)
{
    // Day counts near 10,000 keep about 1e-12 day of the fraction.
    EXPECT_NEAR(UTToBeijingTime(Moment(1928, 6, 1)) - Moment(1928, 6, 1), 0.3233796296296296, 1e-9);
    EXPECT_NEAR(UTToBeijingTime(Moment(1929, 6, 1)) - Moment(1929, 6, 1), 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(BeijingTimeToUT(Moment(1929, 6, 1)), Moment(1929, 6, 1) - 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(BeijingTimeToUT(Moment(1900, 6, 1)), Moment(1900, 6, 1) - 0.3233796296296296, 1e-9);
}

TEST(NewMoonDays, AroundTheNewMoonOf2024February)
{
    // New moon 9 February 2024 22:59 UT, 10 February 06:59 in Beijing.
    const int feb10 = static_cast<int>(Moment(2024, 2, 10));
    EXPECT_EQ(NextNewMoonDay(feb10 - 5), feb10);
    EXPECT_EQ(NextNewMoonDay(feb10), feb10);
    EXPECT_EQ(PrevNewMoonDay(feb10 + 1), feb10);
    EXPECT_EQ(PrevNewMoonDay(feb10), static_cast<int>(Moment(2024, 1, 11)));
}

TEST(ChineseNewYear, KnownYears)
{
    struct Case {
        int year, month, day;
    };
    const Case cases[] = {{2023, 1, 22}, {2024, 2, 10}, {2025, 1, 29}, {2034, 2, 19},
                          {1985, 2, 20}, {2001, 1, 24}, {2100, 2, 9}};
    for (const Case &c : cases)
        EXPECT_EQ(ChineseNewYearDate(c.year), static_cast<int>(Moment(c.year, c.month, c.day))) << c.year;
}

TEST(DecodeChineseDate, NewYear2024AndItsFields)
{
    const ChineseDateRec rec = DecodeChineseDate(Moment(2024, 2, 10));
    EXPECT_EQ(rec.Month, 1);
    EXPECT_EQ(rec.Day, 1u);
    EXPECT_EQ(rec.LeapMonth, 0);
    EXPECT_EQ(rec.YearNumber, 4661);
    EXPECT_EQ(rec.Cycle, 78);
    EXPECT_EQ(rec.YearOfCycle, 41);
    EXPECT_EQ(rec.YearBranch, 4);  // Dragon
    EXPECT_EQ(rec.YearStem, 0);

    // The day before is the last of month 12 of the year before (Rabbit, stem 9).
    const ChineseDateRec eve = DecodeChineseDate(Moment(2024, 2, 9));
    EXPECT_EQ(eve.Month, 12);
    EXPECT_EQ(eve.Day, 30u);
    EXPECT_EQ(eve.YearNumber, 4660);
    EXPECT_EQ(eve.YearBranch, 3);
    EXPECT_EQ(eve.YearStem, 9);
}

TEST(DecodeChineseDate, LeapMonths)
{
    struct Case {
        int year, month, day;
        int chineseMonth;
        bool leap;
        bool thirteen;
    };
    const Case cases[] = {
        {2023, 3, 22, 2, true, true},  // leap month 2 of 2023
        {2023, 4, 20, 3, false, true},
        {2033, 12, 22, 11, true, true},  // the 2033 leap month follows month 11
        {2034, 1, 20, 12, false, true},
        {2033, 8, 25, 8, false, false},  // no major term, but no leap month in a 12-month year
        {2020, 5, 23, 4, true, true},
    };
    for (const Case &c : cases) {
        const ChineseDateRec rec = DecodeChineseDate(Moment(c.year, c.month, c.day));
        EXPECT_EQ(rec.Month, c.chineseMonth) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(rec.LeapMonth, c.leap ? 1 : 0) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(rec.ThirteenMonths, c.thirteen ? 1 : 0) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(rec.Day, 1u);
    }
}

// Every day of 1901..2100 against lunar-javascript. The only differences allowed are whole
// months whose new moon falls so close to Beijing midnight that the two computations put it on
// different days: from 1929 on within half a minute of midnight (the engine's new moons, Meeus'
// phase series brought to universal time with its delta T, and the reference's own new moons
// differ by seconds), before 1929 within the 14 min 20 s by which Beijing's local mean time,
// which the calendar follows then, lies behind the standard time the reference uses throughout.
// The new moons of 4 September 2089 and 7 August 2097 lie seconds to minutes before Beijing
// midnight in universal time, after it when dynamical time is read as universal time: their
// months start on the reference's day only when delta T is applied.
TEST(DecodeChineseDate, EveryDayOf1901To2100MatchesTheReferenceBarNearMidnightNewMoons)
{
    struct Month {
        QDate first;
        int year, month;
        bool leap;
    };
    std::vector<Month> months;
    for (const std::string &line : testsupport::FixtureLines("calendar/chinese_months.txt")) {
        std::istringstream in(line);
        std::string first;
        Month m;
        in >> first >> m.year >> m.month;
        m.first = QDate::fromString(QString::fromStdString(first), Qt::ISODate);
        m.leap = m.month < 0;
        m.month = std::abs(m.month);
        ASSERT_TRUE(in && m.first.isValid()) << line;
        months.push_back(m);
    }
    ASSERT_GT(months.size(), 2400u);

    // Minutes between the new moon nearest a day and the nearest midnight, in Beijing time.
    const auto newMoonMinutesFromMidnight = [](const QDate &day) {
        const double dynamical = astronomy::NextMoonPhaseAfter(0, BeijingTimeToUT(MomentOf(day) - 2));
        const double newMoon = UTToBeijingTime(dynamical - astronomy::DeltaTSeconds(dynamical) / 86400);
        return std::fabs(newMoon - std::round(newMoon)) * 1440;
    };
    std::set<QDate> differing;  // reference months that differ somewhere
    for (std::size_t i = 0; i + 1 < months.size(); ++i) {
        const Month &m = months[i];
        const QDate next = months[i + 1].first;
        for (QDate date = std::max(m.first, QDate(1901, 1, 1)); date < next && date <= QDate(2100, 12, 31);
             date = date.addDays(1)) {
            const ChineseDateRec rec = DecodeChineseDate(MomentOf(date));
            const bool same = rec.Month == m.month && (rec.LeapMonth == 1) == m.leap &&
                              rec.Day == static_cast<std::uint32_t>(m.first.daysTo(date) + 1) &&
                              rec.YearNumber == m.year + 2637;
            if (same)
                continue;
            // The month starts or ends a day off: its new moon lies within minutes of midnight.
            const double minutes = std::min(newMoonMinutesFromMidnight(m.first), newMoonMinutesFromMidnight(next));
            const double allowed = date.year() < 1929 ? 14 + 20 / 60.0 + 0.5 : 0.5;
            ASSERT_LT(minutes, allowed) << "reference " << m.year << "/" << (m.leap ? "leap " : "") << m.month << "/"
                                        << m.first.daysTo(date) + 1 << ", ours " << rec.YearNumber - 2637 << "/"
                                        << (rec.LeapMonth ? "leap " : "") << rec.Month << "/" << rec.Day << " on "
                                        << date.toString(Qt::ISODate).toStdString();
            differing.insert(m.first);
        }
    }
    std::string list;
    for (const QDate &first : differing)
        list += first.toString(Qt::ISODate).toStdString() + " ";
    std::cout << "Months that differ from the reference (new moon near Beijing midnight): "
              << (list.empty() ? "none" : list) << std::endl;
    // Keep the allowance honest: such months are rare.
    EXPECT_LE(differing.size(), 4u);
}

}  // namespace
}  // namespace calendar
