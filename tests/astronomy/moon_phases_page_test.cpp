// The Moon Phases page and the Calendar page's moon panel on a main window over the fake
// platform. The home place is the fixture's: latitude and longitude 0, zone 0, no daylight
// saving, so the shown times are universal time. Phase dates come from the independent ephemeris
// (astronomy-engine 2.1.19 through tools/astronomy_reference; tests/data/astronomy).
#include "support/form_fixture.h"

#include "calendar/core/microca3.h"
#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include <ostream>

namespace {

// The time label of each window.
const int kTimeLabel[16] = {0, 373, 498, 500, 501, 502, 503, 504, 505, 506, 507, 508, 516, 518, 519, 520};

class MoonPhasesPage : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        calendar::JulianMode = 0;
        f->show();
    }
    // The calendar on a date, then the Moon Phases page.
    void showMonth(int year, int month, int day = 1)
    {
        ui::userSetDate(f->DateTimePicker1, QDate(year, month, day));
        ui::userSelectTab(f->PageControl1, pgMoonPhases);
    }
    ui::TLabel *label(const QString &name)
    {
        auto *l = f->findChild<ui::TLabel *>(name);
        EXPECT_TRUE(l) << name.toStdString();
        return l;
    }
    QString caption(const QString &name)
    {
        ui::TLabel *l = label(name);
        return l ? l->Caption() : QStringLiteral("<none>");
    }
    QString nameOf(int n) { return caption(QStringLiteral("MoonLabel%1").arg(23 + n)); }
    QString weekdayOf(int n) { return caption(QStringLiteral("M%1").arg(38 + n)); }
    QString dateOf(int n) { return caption(QStringLiteral("M%1").arg(53 + n)); }
    QString timeOf(int n) { return caption(QStringLiteral("M%1").arg(kTimeLabel[n])); }
    QDate calendarDate() { return f->DateTimePicker1->Date(); }
    static QString shortMonth(int m) { return QLocale::system().monthName(m, QLocale::ShortFormat); }
};

TEST_F(MoonPhasesPage, DecemberShowsJanuaryAndFebruaryOfTheNextYearBelow)
{
    // December 2025: full moon 4th, last quarter 11th, new moon 20th, first quarter 27th; January
    // 2026 opens with the full moon of the 3rd, February 2026 with the full moon of the 1st.
    showMonth(2025, 12, 10);
    const struct {
        int window;
        const char *name;
        int day, month;
        const char *year;
    } expected[] = {
        {1, "Full Moon: ", 4, 12, "2025"}, {2, "Last Quarter: ", 11, 12, "2025"},
        {3, "New Moon: ", 20, 12, "2025"}, {4, "First Quarter: ", 27, 12, "2025"},
        {6, "Full Moon: ", 3, 1, "2026"},  {11, "Full Moon: ", 1, 2, "2026"},
    };
    for (const auto &e : expected) {
        EXPECT_EQ(nameOf(e.window), QLatin1String(e.name)) << e.window;
        EXPECT_EQ(dateOf(e.window),
                  QStringLiteral("%1  %2").arg(e.day, 2, 10, QLatin1Char('0')).arg(shortMonth(e.month)))
            << e.window;
        EXPECT_TRUE(timeOf(e.window).startsWith(QLatin1String(e.year) + QStringLiteral("  at  "))) << e.window;
    }
    EXPECT_TRUE(nameOf(5).isEmpty());  // December 2025 has four phases
}

TEST_F(MoonPhasesPage, AMonthOfThreePhasesLeavesWindowsFourAndFiveEmptyAndInert)
{
    // February 2018: last quarter 7th, new moon 15th, first quarter 23rd.
    showMonth(2018, 2, 20);
    EXPECT_EQ(dateOf(3), QStringLiteral("23  ") + shortMonth(2));
    for (int n : {4, 5}) {
        EXPECT_TRUE(nameOf(n).isEmpty() && weekdayOf(n).isEmpty() && dateOf(n).isEmpty() && timeOf(n).isEmpty());
        EXPECT_EQ(f->MoonPhaseWindows[std::size_t(n)].Day, 0);
    }
    // The Calendar page's panel leaves its rows 4 and 5 empty too.
    EXPECT_TRUE(caption(QStringLiteral("Label649")).isEmpty());
    EXPECT_TRUE(caption(QStringLiteral("Label655")).isEmpty());
    EXPECT_FALSE(caption(QStringLiteral("Label654")).isEmpty());

    // A click on an empty window keeps the page and the date.
    ui::userClick(label(QStringLiteral("M42")));
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgMoonPhases);
    EXPECT_EQ(calendarDate(), QDate(2018, 2, 20));
    EXPECT_EQ(QDate(f->CalYear, f->CalMonth, f->CalDay), QDate(2018, 2, 20));
}

TEST_F(MoonPhasesPage, AClickOnAnyPartOfAWindowOpensItsDateOnTheCalendar)
{
    // February 2018's new moon on the 15th, its March full moon on the 2nd.
    const struct {
        QString control;
        QDate date;
    } clicks[] = {
        {QStringLiteral("MoonLabel25"), QDate(2018, 2, 15)}, {QStringLiteral("M40"), QDate(2018, 2, 15)},
        {QStringLiteral("M55"), QDate(2018, 2, 15)},         {QStringLiteral("M498"), QDate(2018, 2, 15)},
        {QStringLiteral("M44"), QDate(2018, 3, 2)},
    };
    for (const auto &c : clicks) {
        showMonth(2018, 2, 20);
        ui::userClick(label(c.control));
        EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgCalendar) << c.control.toStdString();
        EXPECT_EQ(calendarDate(), c.date) << c.control.toStdString();
        EXPECT_EQ(QDate(f->CalYear, f->CalMonth, f->CalDay), c.date);
    }
    showMonth(2018, 2, 20);
    ui::userClick(f->findChild<ui::TImage *>(QStringLiteral("Moon2Img")));
    EXPECT_EQ(calendarDate(), QDate(2018, 2, 15));
}

TEST_F(MoonPhasesPage, FullMoonsOfAYearWithTwoInMayOpenTheDateEachWindowShows)
{
    // 2026: full moons on 1 and 31 May, so thirteen in the year.
    showMonth(2026, 6, 15);
    ui::userClick(f->ToolButton16);
    // May is month 5, in window 6: the later full moon.
    EXPECT_EQ(nameOf(6), QStringLiteral("Full Moon: "));
    EXPECT_EQ(dateOf(6), QStringLiteral("31 ") + shortMonth(5));
    EXPECT_EQ(dateOf(7).left(3), QStringLiteral("29 "));  // June's full moon, 29th
    for (int n : {5, 10, 15})
        EXPECT_TRUE(nameOf(n).isEmpty());
    ui::userClick(label(QStringLiteral("M45")));  // window 7's weekday: June
    EXPECT_EQ(calendarDate(), QDate(2026, 6, 29));
    ui::userSelectTab(f->PageControl1, pgMoonPhases);
    ui::userClick(f->ToolButton16);
    ui::userClick(label(QStringLiteral("M59")));  // window 6's date
    EXPECT_EQ(calendarDate(), QDate(2026, 5, 31));
}

TEST_F(MoonPhasesPage, NewMoonsOfTheYearAndBackToTheThreeMonths)
{
    showMonth(2025, 3, 1);
    ui::userClick(f->ToolButton25);
    // 2025's new moons: 29 January, 28 February, 29 March, 27 April (windows 1 to 4), then
    // 27 May in window 6.
    EXPECT_EQ(dateOf(1), QStringLiteral("29 ") + shortMonth(1));
    EXPECT_EQ(dateOf(4), QStringLiteral("27 ") + shortMonth(4));
    EXPECT_EQ(dateOf(6), QStringLiteral("27 ") + shortMonth(5));
    EXPECT_EQ(nameOf(12), QStringLiteral("New Moon: "));
    EXPECT_TRUE(timeOf(1).startsWith(QStringLiteral("2025  at  ")));
    ui::userClick(f->ToolButton15);
    // March 2025: new moon 29th, first quarter 6th, full moon 14th, last quarter 22nd.
    EXPECT_EQ(nameOf(1), QStringLiteral("First Quarter: "));
    EXPECT_EQ(dateOf(1), QStringLiteral("06  ") + shortMonth(3));
}

TEST_F(MoonPhasesPage, LabelsEndAtTheirColumns)
{
    showMonth(2025, 9, 1);
    const int rights[] = {248, 279, 332, 446};
    for (int n : {1, 2, 6, 14}) {
        const QString names[] = {QStringLiteral("MoonLabel%1").arg(23 + n), QStringLiteral("M%1").arg(38 + n),
                                 QStringLiteral("M%1").arg(53 + n), QStringLiteral("M%1").arg(kTimeLabel[n])};
        for (int k = 0; k < 4; ++k) {
            ui::TLabel *l = label(names[k]);
            ASSERT_TRUE(l);
            // The time label is one pixel wider than its text.
            EXPECT_EQ(l->Left() + l->Width(), rights[k] + (k == 3 ? 1 : 0)) << names[k].toStdString();
            EXPECT_EQ(l->cursor().shape(), Qt::PointingHandCursor);
        }
    }
}

TEST_F(MoonPhasesPage, CalendarPanelListsTheMonthsPhases)
{
    ui::userSetDate(f->DateTimePicker1, QDate(2025, 9, 3));
    ui::userSelectTab(f->PageControl1, pgCalendar);
    // September 2025 (UT): full moon 7th 18:09, last quarter 14th 10:33, new moon 21st 19:54,
    // first quarter 29th 23:54.
    const char *lines[] = {"^07  Sep at  (06:(0[89]|10) pm|18:(0[89]|10))$", "^14  Sep at  (10:3[234] am|10:3[234])$",
                           "^21  Sep at  (07:5[345] pm|19:5[345])$", "^29  Sep at  (11:5[345] pm|23:5[345])$"};
    for (int k = 0; k < 4; ++k) {
        const QString line = caption(QStringLiteral("Label%1").arg(652 + k));
        EXPECT_TRUE(QRegularExpression(QLatin1String(lines[k])).match(line).hasMatch()) << line.toStdString();
    }
    EXPECT_TRUE(caption(QStringLiteral("Label656")).isEmpty());
}

}  // namespace
