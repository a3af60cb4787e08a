// The Julian view of the Mini-View page: the changeover months, the month and year steps with
// their ends, the year box, day clicks and leaving the view.
#include "calendar_page_fixture.h"

#include "calendar/core/microca3.h"
#include "ui/win_color.h"

namespace {

class JulianView : public CalendarPage {
protected:
    void SetUp() override
    {
        CalendarPage::SetUp();
        f->PageControl1->setActivePageIndex(pgMiniView);
    }
    void TearDown() override
    {
        calendar::JulianMode = 0;
        calendar::Reform1752 = 0;
    }
    void open(bool reform1752, int month, int year)
    {
        calendar::Reform1752 = reform1752 ? 1 : 0;
        f->JulianMonth = month;
        f->JulianYear = year;
        ui::userClick(f->ToolButton9);
        ASSERT_EQ(calendar::JulianMode, 1);
    }
    // The Mini-View label of row r, column c (1-based), numbered down the columns.
    ui::TLabel *cell(int r, int c) { return named(QStringLiteral("Label%1").arg(377 + 7 * (c - 1) + (r - 1))); }
    QStringList row(int r)
    {
        QStringList out;
        for (int c = 1; c <= 7; ++c)
            out << cell(r, c)->Caption();
        return out;
    }
};

TEST_F(JulianView, September1752WithWeeksFromMonday)
{
    open(true, 9, 1752);
    EXPECT_EQ(row(1), (QStringList{"31", "1", "2", "14", "15", "16", "17"}));
    EXPECT_EQ(cell(1, 1)->FontColor(), ui::clSilver);
    EXPECT_EQ(cell(1, 6)->FontColor(), kShownWeekendRed);
    EXPECT_EQ(caption("Label426"), "36");
    EXPECT_EQ(caption("Label431"), "41");
    EXPECT_EQ(caption("Label446"), "Gregorian Calendar starts 14th Sep 1752 AD");
    EXPECT_EQ(caption("Label448"), "Click on any date to view the rise/set times!");
    EXPECT_EQ(f->JulLabel->Caption(), "September");
    EXPECT_EQ(f->JulYearEdit2->Text(), "1752");
    EXPECT_FALSE(f->DateTimePicker3->isVisibleTo(f->VLOriginalTabSheet));
    EXPECT_TRUE(f->Panel33->isVisibleTo(f->VLOriginalTabSheet));
    EXPECT_FALSE(f->SpeedButton30->isEnabled());
}

TEST_F(JulianView, October1582WithWeeksFromSunday)
{
    f->WeekStartsSunday = true;
    open(false, 10, 1582);
    EXPECT_EQ(row(1), (QStringList{"30", "1", "2", "3", "4", "15", "16"}));
    EXPECT_EQ(cell(1, 7)->FontColor(), kShownWeekendRed);
    EXPECT_EQ(row(4), (QStringList{"31", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(cell(4, 1)->FontColor(), kShownWeekendRed);
    EXPECT_EQ(cell(4, 2)->FontColor(), ui::clSilver);
    EXPECT_EQ(caption("Label446"), "Gregorian Calendar starts 15th Oct 1582 AD");
}

TEST_F(JulianView, MonthAndYearStepsStopAtTheEnds)
{
    const QDate before = shown();
    open(true, 12, 1752);
    ui::userClick(f->SpeedButton32);  // +M
    EXPECT_EQ(f->JulianMonth, 12);
    EXPECT_EQ(f->JulianYear, 1752);
    ui::userClick(f->SpeedButton33);  // +Y
    EXPECT_EQ(f->JulianYear, 1752);
    f->JulianMonth = 1;
    f->JulianYear = 1;
    ui::userClick(f->SpeedButton29);  // -M
    EXPECT_EQ(f->JulianMonth, 1);
    EXPECT_EQ(f->JulianYear, 1);
    ui::userClick(f->SpeedButton23);  // -Y
    EXPECT_EQ(f->JulianYear, 1);
    ui::userClick(f->SpeedButton32);
    EXPECT_EQ(f->JulianMonth, 2);
    EXPECT_EQ(f->JulLabel->Caption(), "February");
    EXPECT_EQ(shown(), before);  // the main calendar keeps its date
}

TEST_F(JulianView, YearBox)
{
    open(true, 2, 1700);
    const QStringList shownRow = row(5);
    // A year set into the box runs its rule at once (what the user types runs it when the typing
    // ends, and the box then shows the year used).
    f->JulYearEdit2->setText("1800");
    EXPECT_EQ(f->JulianYear, 1752);
    EXPECT_EQ(row(5), shownRow);
    f->JulYearEdit2->setText("");
    EXPECT_EQ(f->JulianYear, 1);
    // 1 February of year 1 (Julian) was a Tuesday.
    EXPECT_EQ(row(1), (QStringList{"31", "1", "2", "3", "4", "5", "6"}));
}

// Once typing ends (Enter, or another control taken), the year box shows the year the view
// shows, and the view that year's month.
TEST_F(JulianView, TheYearBoxShowsTheYearShownOnceTypingEnds)
{
    struct Case {
        const char *typed;
        bool byEnter;  // else by leaving the box
        int shown;
    };
    const Case cases[] = {
        {"1800", true, 1752}, {"-5", false, 1}, {"", true, 1}, {"abc", false, 1}, {"1700", true, 1700}};
    for (const Case &c : cases) {
        // The month as the view shows it when opened on the year.
        open(true, 2, c.shown);
        const QStringList month = row(1) + row(3);
        ui::userClick(f->ToolButton9);
        open(true, 2, 1500);
        ui::userSetText(f->JulYearEdit2, QLatin1String(c.typed));
        if (c.byEnter)
            ui::userKey(f->JulYearEdit2, Qt::Key_Return);
        else
            ui::userLeave(f->JulYearEdit2);
        EXPECT_EQ(f->JulYearEdit2->Text(), QString::number(c.shown)) << "\"" << c.typed << "\"";
        EXPECT_EQ(f->JulianYear, c.shown) << c.typed;
        EXPECT_EQ(row(1) + row(3), month) << c.typed;
        ui::userClick(f->ToolButton9);  // the view off, and on again for the next case
    }
}

TEST_F(JulianView, DayClicksSelectDaysOfTheMonthOnly)
{
    open(true, 9, 1752);
    ui::userClick(cell(1, 1));  // 31 August, silver
    EXPECT_EQ(f->JulianSelCell, 0);
    EXPECT_EQ(caption("Label448"), "Click on any date to view the rise/set times!");
    ui::userClick(cell(1, 4));  // 14 September
    EXPECT_EQ(f->JulianSelCell, 4);
    EXPECT_EQ(f->Shape46->pos(), QPoint(2 + 30 * 3, 22));
    EXPECT_EQ(cell(1, 4)->FontColor(), ui::clWhite);
    // The day's sun line replaces the prompt.
    EXPECT_NE(caption("Label448"), "Click on any date to view the rise/set times!");
    ui::userClick(cell(2, 6));  // Saturday 23 September
    EXPECT_EQ(cell(1, 4)->FontColor(), ui::clBlack);
    EXPECT_EQ(cell(2, 6)->FontColor(), ui::clWhite);
    // The right button brings the changeover month back.
    f->JulianMonth = 3;
    ui::userMouseDown(cell(3, 3), ui::mbRight);
    EXPECT_EQ(f->JulianMonth, 9);
    EXPECT_EQ(f->JulianYear, 1752);
}

TEST_F(JulianView, LeavingTheViewRestoresTheMiniView)
{
    open(false, 10, 1582);
    ui::userClick(f->ToolButton9);  // off again: back to today
    EXPECT_EQ(calendar::JulianMode, 0);
    EXPECT_TRUE(f->DateTimePicker3->isVisibleTo(f->VLOriginalTabSheet));
    EXPECT_TRUE(f->SpeedButton30->isEnabled());
    EXPECT_EQ(shown(), QDate(2009, 3, 1));

    open(false, 10, 1582);
    ui::userSelectTab(f->PageControl1, pgCalendar);  // another page ends the view
    EXPECT_EQ(calendar::JulianMode, 0);
    EXPECT_FALSE(f->ToolButton9->Down());
    f->PageControl1->setActivePageIndex(pgMiniView);
    ui::userClick(f->SpeedButton31);  // "+D" works again
    EXPECT_EQ(shown(), QDate(2009, 3, 2));
}

}  // namespace
