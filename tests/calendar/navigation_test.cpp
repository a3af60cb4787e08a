// Date moves through the controls: buttons, up-downs, cells and the month menu, with the
// calendar's bounds and the refresh of the page shown; the ways back to today.
#include "calendar_page_fixture.h"

#include "ui/menus.h"

#include <QFileInfo>

namespace {

// Moves the calendar's date through its controls and compares the date shown with the two date
// pickers and the up-down positions. Each test sets a known date with select(), then calls a
// handler directly or acts as the user on the control itself. The dates run from 1 January 1753 to
// 31 December 2150, and a step past either end leaves the date as it was. A step into a shorter
// month holds the day to that month's last. The fixture's today is 1 March 2009, which is what the
// returns to today are checked against.
TEST_F(CalendarPage, DayMonthAndYearButtons)
{
    struct Case {
        const char *name;
        QDate from;
        // A pointer to a member of the base class, so one table can name handlers that share this
        // signature; the call below casts the form to that class first.
        void (CalendarModule::*click)(QObject *);
        QDate to;
    };
    const Case cases[] = {
        {"+M from 31 March", {2009, 3, 31}, &CalendarModule::SpeedButton13Click, {2009, 4, 30}},
        {"-M from 31 March in a leap year", {2008, 3, 31}, &CalendarModule::SpeedButton2Click, {2008, 2, 29}},
        {"+Y from 29 February 2008", {2008, 2, 29}, &CalendarModule::SpeedButton33Click, {2009, 2, 28}},
        {"-D from 1 March 2008", {2008, 3, 1}, &CalendarModule::DayLessButtonClick, {2008, 2, 29}},
        {"+D on the last day", {2150, 12, 31}, &CalendarModule::SpeedButton1Click, {2150, 12, 31}},
        {"-D on the first day", {1753, 1, 1}, &CalendarModule::DayLessButtonClick, {1753, 1, 1}},
        {"+M in the last month", {2150, 12, 15}, &CalendarModule::SpeedButton13Click, {2150, 12, 15}},
        {"-Y in the first year", {1753, 6, 1}, &CalendarModule::SpeedButton23Click, {1753, 6, 1}},
    };
    for (const Case &c : cases) {
        // Every row sets its own start, so no row depends on where the one before it ended.
        select(c.from.year(), c.from.month(), c.from.day());
        (static_cast<CalendarModule &>(*f).*c.click)(nullptr);
        EXPECT_EQ(shown(), c.to) << c.name;
        EXPECT_EQ(f->DateTimePicker1->Date(), c.to) << c.name;
        EXPECT_EQ(f->DateTimePicker3->Date(), c.to) << c.name;
        EXPECT_EQ(f->UpDown7->Position(), c.to.year()) << c.name;  // the road ran
    }
}

TEST_F(CalendarPage, ButtonsAreClickedOnThePage)
{
    select(2009, 3, 31);
    ui::userClick(f->SpeedButton13);
    EXPECT_EQ(shown(), QDate(2009, 4, 30));
    EXPECT_EQ(f->UpDown10->Position(), 4);
    ui::userClick(f->SpeedButton2);
    // The day that April cut to 30 is not remembered: 31 March goes to 30 April and comes back as
    // 30 March.
    EXPECT_EQ(shown(), QDate(2009, 3, 30));
    EXPECT_EQ(f->UpDown10->Position(), 4);  // "-M" leaves the month up-down where it was
    ui::userClick(f->SpeedButton1);
    EXPECT_EQ(shown(), QDate(2009, 3, 31));
    EXPECT_EQ(caption("Label487").isEmpty(), false);
}

TEST_F(CalendarPage, MonthUpDownAtTheEndsOfTheRange)
{
    select(2150, 12, 15);
    // Set by hand so that the press starts from the end of the up-down's range, whatever position
    // select() left.
    f->UpDown10->setPosition(12);
    ui::userUpDown(f->UpDown10, ui::btNext);
    EXPECT_EQ(shown(), QDate(2150, 12, 15));
    EXPECT_EQ(f->UpDown10->Position(), 12);

    select(1753, 1, 31);
    f->UpDown10->setPosition(1);
    ui::userUpDown(f->UpDown10, ui::btPrev);
    EXPECT_EQ(shown(), QDate(1753, 1, 31));
    EXPECT_EQ(f->UpDown10->Position(), 1);

    // December of an earlier year is no end: the position wraps from 12 to 1 and the year goes up,
    // with the 31st kept because January has one.
    select(2009, 12, 31);
    f->UpDown10->setPosition(12);
    ui::userUpDown(f->UpDown10, ui::btNext);
    EXPECT_EQ(shown(), QDate(2010, 1, 31));
    EXPECT_EQ(f->UpDown10->Position(), 1);
}

TEST_F(CalendarPage, YearUpDownHoldsTheDayToTheMonth)
{
    select(2008, 2, 29);
    ui::userUpDown(f->UpDown7, ui::btNext);
    EXPECT_EQ(shown(), QDate(2009, 2, 28));
    EXPECT_TRUE(f->ToolButton58->isEnabled());
}

TEST_F(CalendarPage, CellsOutsideTheMonthSelectNothingAndTheRightButtonReturnsToToday)
{
    select(2015, 2, 10);              // February 2015 begins on a Sunday
    ui::userClick(named("Label21"));  // 26 January
    EXPECT_EQ(shown(), QDate(2015, 2, 10));
    ui::userClick(named("Label242"));  // row 6: 5 March
    EXPECT_EQ(shown(), QDate(2015, 2, 10));
    // With weeks from Monday the first row holds 26 to 31 January and then this cell, 1 February,
    // in its last column.
    ui::userClick(named("Label202"));
    EXPECT_EQ(shown(), QDate(2015, 2, 1));
    EXPECT_EQ(f->ReturnedToToday, 0);
    // The right button works even on a cell that a left click ignores; the counter shows that it
    // took the return path once.
    ui::userMouseDown(named("Label21"), ui::mbRight);
    EXPECT_EQ(shown(), QDate(2009, 3, 1));
    EXPECT_EQ(f->ReturnedToToday, 1);
}

TEST_F(CalendarPage, RightButtonOnTheUpDownsAndTheFieldReturnsToToday)
{
    for (QWidget *w :
         {static_cast<QWidget *>(f->UpDown7), static_cast<QWidget *>(f->UpDown10), static_cast<QWidget *>(f->Shape5)}) {
        // Moved away again for each control, so an earlier return to today cannot make a later one
        // pass.
        select(2020, 7, 7);
        ui::userMouseDown(w, ui::mbRight);
        EXPECT_EQ(shown(), QDate(2009, 3, 1)) << w->objectName().toStdString();
    }
    EXPECT_EQ(f->UpDown7->Position(), 2009);

    // A free spot of the page itself.
    select(2020, 7, 7);
    ui::userMouseDown(f->CalendarTabSheet, ui::mbRight, Qt::NoModifier, QPoint(289, 80));
    EXPECT_EQ(shown(), QDate(2009, 3, 1));
}

TEST_F(CalendarPage, MonthMenuHoldsTheDayAndKeepsTheOnThisDayPicker)
{
    select(2009, 1, 31);
    f->BuildPage(pgOnThisDay);
    // A day and year the menu would not produce, so any change made to the picker by the month
    // menu shows.
    if (f->OnThisDayPicker)
        f->OnThisDayPicker->setDate(QDate(2001, 1, 1));
    ASSERT_TRUE(ui::userMenuClick(f->MonthSelectorItems[1]));  // February
    EXPECT_EQ(shown(), QDate(2009, 2, 28));
    EXPECT_EQ(f->UpDown10->Position(), 2);
    if (f->OnThisDayPicker) {
        EXPECT_EQ(f->OnThisDayPicker->Date(), QDate(2001, 1, 1));
    }
    // The list counts from 0, so 2 is March. The day stays 28, as February left it, and does not
    // go back to 31.
    ASSERT_TRUE(ui::userMenuClick(f->MonthSelectorItems[2]));  // March
    EXPECT_EQ(shown(), QDate(2009, 3, 28));
}

// A date move from another page takes the On This Day page's day along (its day file, made
// when missing), also before that page is built; built, the page shows that day.
TEST_F(CalendarPage, TheOnThisDayDayFollowsADateMoveBeforeItsPageIsBuilt)
{
    select(2009, 3, 31);
    f->PageControl1->setActivePageIndex(pgConvert);
    // The case is only tested while the page is unbuilt, so the test stops here if something has
    // built it already.
    ASSERT_FALSE(f->PageBuilt(pgOnThisDay));
    f->SpeedButton1Click(nullptr);
    EXPECT_TRUE(f->OnThisDayPath.endsWith(QLatin1String("APR01"))) << f->OnThisDayPath.toStdString();
    EXPECT_TRUE(QFileInfo::exists(f->OnThisDayPath + QStringLiteral(".TXT")));
    f->BuildPage(pgOnThisDay);
    EXPECT_EQ(f->OnThisDayPicker->Date(), QDate(2009, 4, 1));
}

TEST_F(CalendarPage, OtherPagesMoveTheDateWithoutRedrawingTheGrid)
{
    select(2009, 3, 31);
    f->BuildPage(pgOnThisDay);
    // One day on from 31 March crosses into April, so GridMonth tells a redraw (4) from none (3).
    // The pickers follow at once, while the grid waits until its page is shown again.
    f->PageControl1->setActivePageIndex(pgConvert);
    f->SpeedButton1Click(nullptr);
    EXPECT_EQ(f->DateTimePicker1->Date(), QDate(2009, 4, 1));
    EXPECT_EQ(f->DateTimePicker3->Date(), QDate(2009, 4, 1));
    if (f->OnThisDayPicker) {
        EXPECT_EQ(f->OnThisDayPicker->Date(), QDate(2009, 4, 1));
    }
    EXPECT_EQ(f->GridMonth, 3);  // the grid still shows March
    f->PageControl1->setActivePageIndex(pgCalendar);
    EXPECT_EQ(f->GridMonth, 4);
}

}  // namespace
