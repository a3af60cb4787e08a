// The Calendar page after a date change: the grid and its markers, the month picture, the
// daylight-saving days, the Diary button, the statistics, the sun line, the mini calendars, the
// week start and the Jewish date box.
#include "calendar_page_fixture.h"

#include "calendar/core/month_grid.h"
#include "platform/platform.h"
#include "ui/win_color.h"

#include <QFile>
#include <QRegularExpression>

namespace {

TEST_F(CalendarPage, DateChangeFillsBothGridsAndPlacesTheMarkers)
{
    select(2015, 2, 10);  // a Tuesday; February 2015 begins on a Sunday
    EXPECT_EQ(shown(), QDate(2015, 2, 10));
    EXPECT_EQ(f->CalWeekday, 1);
    EXPECT_EQ(f->GridFirstWeekday, 6);
    EXPECT_EQ(f->CalMonthDays, 28);
    // Row 1: 26 to 31 January in silver, then 1 February, a Sunday, in red (on screen the
    // darker red that stands 4.5:1 on the white cells).
    EXPECT_EQ(caption("Label21"), "26");
    EXPECT_EQ(named("Label21")->FontColor(), calendar::CellSilver);
    EXPECT_EQ(named("Label21")->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(caption("Label202"), "1");
    EXPECT_EQ(named("Label202")->FontColor(), kShownWeekendRed);
    // The selected day, row 3 column 2, is white; its marker lies behind it.
    EXPECT_EQ(caption("Label218"), "10");
    EXPECT_EQ(named("Label218")->FontColor(), calendar::CellWhite);
    EXPECT_EQ(named("Label218")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(named<ui::TShape>("Shape9")->pos(), QPoint(1 * 32 + 297, 3 * 19 + 97));
    EXPECT_EQ(named<ui::TShape>("Shape46")->pos(), QPoint(1 * 30 + 2, 3 * 20 + 2));
    EXPECT_FALSE(named<ui::TShape>("Shape10")->isVisibleTo(f->CalendarTabSheet));
    // Week numbers 5 to 10, and the same grid on the Mini-View page (numbered by column).
    EXPECT_EQ(caption("Label245"), "5");
    EXPECT_EQ(caption("Label250"), "10");
    EXPECT_EQ(named("Label250")->FontColor(), ui::clNavy);
    EXPECT_EQ(caption("Label386"), "10");
    EXPECT_EQ(caption("Label431"), "10");
    EXPECT_EQ(caption("Label81"), "Mo");
    EXPECT_EQ(caption("Label256"), "Su");
    EXPECT_EQ(caption("Label418"), "Su");
    // The report copy, the year controls and the other pickers follow.
    EXPECT_EQ(f->PrintGridCopy, f->CalendarGrid);
    EXPECT_EQ(f->UpDown7->Position(), 2015);
    f->BuildPage(pgEvents);  // shows the year it was given
    EXPECT_EQ(f->UpDown5->Position(), 2015);
    EXPECT_EQ(caption("Label195"), "2015");
    EXPECT_EQ(f->DateTimePicker3->Date(), QDate(2015, 2, 10));
    EXPECT_EQ(f->DateTimePicker1->Time(), QTime(0, 0));
}

TEST_F(CalendarPage, TodayMarkersFollowTheMonthOfToday)
{
    // The fake clock stands at 1 March 2009, noon.
    select(2009, 3, 1);
    EXPECT_EQ(named("Label202")->FontColor(), calendar::CellNavy);  // Sunday 1 March: row 1, column 7
    EXPECT_EQ(named<ui::TShape>("Shape10")->pos(), named<ui::TShape>("Shape9")->pos());
    EXPECT_TRUE(named<ui::TShape>("Shape10")->isVisibleTo(f->CalendarTabSheet));
    select(2009, 3, 20);
    EXPECT_TRUE(named<ui::TShape>("Shape10")->isVisibleTo(f->CalendarTabSheet));
    EXPECT_NE(named<ui::TShape>("Shape10")->pos(), named<ui::TShape>("Shape9")->pos());
    select(2009, 4, 20);
    EXPECT_FALSE(named<ui::TShape>("Shape10")->isVisibleTo(f->CalendarTabSheet));
}

TEST_F(CalendarPage, MonthPictureLoadsOnlyWhenTheMonthChanges)
{
    select(2009, 1, 31);
    EXPECT_EQ(f->LoadedPictureMonth, 1);
    ASSERT_FALSE(f->MonthPicture.isNull());
    const qint64 january = f->MonthPicture.cacheKey();
    select(2009, 2, 1);
    EXPECT_EQ(f->LoadedPictureMonth, 2);
    const qint64 february = f->MonthPicture.cacheKey();
    EXPECT_NE(february, january);
    select(2009, 2, 2);
    EXPECT_EQ(f->MonthPicture.cacheKey(), february);
    select(2010, 2, 2);  // another year, the same month
    EXPECT_EQ(f->MonthPicture.cacheKey(), february);
    EXPECT_EQ(f->StarSignImage->Picture().cacheKey(), february);
}

// A month picture missing, or there but no picture, shows the copy installed with the program;
// each file is told once a run, however often its month is shown.
TEST_F(CalendarPage, AMissingOrDamagedMonthPictureFallsBackToTheInstalledOneAndIsToldOnce)
{
    ASSERT_TRUE(QFile::remove(file("Seasons_Nature_01/June.JPG")));
    QFile damaged(file("Seasons_Nature_01/July.JPG"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a picture");
    damaged.close();
    const int before = f.fake->dialogs->shown.size();
    select(2009, 6, 15);
    EXPECT_EQ(f->Terminating, 0);
    EXPECT_FALSE(f->MonthPicture.isNull());
    ASSERT_EQ(f.fake->dialogs->shown.size(), before + 1);
    EXPECT_TRUE(f.fake->dialogs->shown.last().text.contains("June.JPG"));
    select(2009, 7, 15);
    EXPECT_FALSE(f->MonthPicture.isNull());
    ASSERT_EQ(f.fake->dialogs->shown.size(), before + 2);
    EXPECT_TRUE(f.fake->dialogs->shown.last().text.contains("July.JPG cannot be read as a picture"))
        << f.fake->dialogs->shown.last().text.toStdString();
    select(2009, 6, 16);
    select(2009, 7, 16);
    EXPECT_EQ(f.fake->dialogs->shown.size(), before + 2);
}

TEST_F(CalendarPage, DaylightSavingDaysOfTheSelectedYear)
{
    worldtime::DstRule rule;
    rule.StartWeekday = 6;  // the last Sunday of March
    rule.StartMonth = 3;
    rule.StartDay = 0;
    rule.EndWeekday = 6;  // the last Sunday of October
    rule.EndMonth = 10;
    rule.EndDay = 0;
    f->Home.HomeDstRule = rule;
    f->HomeDstMode = 0;
    select(2009, 6, 1);
    EXPECT_EQ(f->Home.HomeDstStart, 88);  // 29 March 2009
    EXPECT_EQ(f->Home.HomeDstEnd, 298);   // 25 October 2009
    f->HomeDstMode = 2;                   // "None"
    f->UKDstStartFlag = 7;
    select(2009, 6, 2);
    EXPECT_EQ(f->Home.HomeDstStart, 0);
    EXPECT_EQ(f->Home.HomeDstEnd, 0);
    EXPECT_EQ(f->UKDstStartFlag, 7);
}

TEST_F(CalendarPage, DiaryButtonWorksInEveryYearOfTheCalendar)
{
    for (int year : {1753, 1999, 2000, 2012, 2013, 2150}) {
        select(year, 5, 5);
        EXPECT_TRUE(f->ToolButton55->isEnabled()) << year;
    }
}

TEST_F(CalendarPage, StatisticsLinesFromTheBaseDate)
{
    f->DiffBaseIsToday = false;
    f->DiffBaseDate = QDate(2009, 3, 1);
    select(2009, 3, 8);
    EXPECT_EQ(caption("Label109"), "[1/3/2009] Mon: 1, Tue: 1, Wed: 1, Thu: 1, Fri: 1, Sat: 1, Sun: 2 [8/3/2009]");
    EXPECT_EQ(caption("Label102"), "Days: 7, Weekends: 1, Working Days: 5 (1 Week, 0 Days), Day: 67-298");
    f->DiffBaseDate = QDate(2009, 3, 8);
    select(2009, 3, 1);
    EXPECT_TRUE(caption("Label102").startsWith("Days: -7, Weekends: 1, Working Days: 5"));
    EXPECT_TRUE(caption("Label102").endsWith("Day: 60-305"));
}

// The rise and set times the page shows for the selected date, from the Mini-View's sun line.
QStringList sunTimes(CalendarPage &, ui::TLabel *miniViewSunLine)
{
    const QRegularExpression re("Rise: (\\S+), Transit: (\\S+), Set: (\\S+)");
    const QRegularExpressionMatch m = re.match(miniViewSunLine->Caption());
    return m.hasMatch() ? QStringList{m.captured(1), m.captured(2), m.captured(3)} : QStringList();
}

TEST_F(CalendarPage, SunLineCountsDownOnlyForTodayAsTheBase)
{
    f->Use24HourClock = true;
    f->CountdownSolarEvent = true;
    f->DiffBaseIsToday = true;
    f.fake->clock->current = QDateTime(QDate(2009, 3, 1), QTime(4, 50));
    f->RightButtonCal(nullptr);
    const QStringList times = sunTimes(*this, f->Label448);
    ASSERT_EQ(times.size(), 3) << f->Label448->Caption().toStdString();
    EXPECT_TRUE(QRegularExpression("^The sun will rise in \\d+ hrs? \\d+ mins? time \\(" + times[0] + "\\)$")
                    .match(f->Label487->Caption())
                    .hasMatch())
        << f->Label487->Caption().toStdString();

    f.fake->clock->current = QDateTime(QDate(2009, 3, 1), QTime(23, 0));
    f->RightButtonCal(nullptr);
    EXPECT_TRUE(QRegularExpression("^The sun set \\d+ hrs? \\d+ mins? ago \\(" + times[2] + "\\)$")
                    .match(f->Label487->Caption())
                    .hasMatch())
        << f->Label487->Caption().toStdString();

    // A chosen base date: the plain layout, with the twilight.
    f->DiffBaseIsToday = false;
    f->DiffBaseDate = QDate(2009, 1, 1);
    f->RightButtonCal(nullptr);
    EXPECT_TRUE(f->Label487->Caption().startsWith("Rise: " + times[0] + ", Set: " + times[2] + ", Twilight: "))
        << f->Label487->Caption().toStdString();

    // Shift held while a day is picked: rise, transit and set.
    f.fake->keyboard->shift = true;
    ui::userClick(named("Label218"));  // 10 March
    EXPECT_TRUE(f->Label487->Caption().startsWith("Sunrise: ")) << f->Label487->Caption().toStdString();
    EXPECT_TRUE(f->Label487->Caption().contains(", Transit: "));
}

TEST_F(CalendarPage, PolarNightShowsItsOwnSunLine)
{
    f->Home.HomeLatitude = 78.2;  // Longyearbyen
    f->Home.HomeLongitude = -15.6;
    f->Home.HomeTimeZone = 1;
    f.fake->keyboard->shift = true;
    select(2009, 12, 21);
    EXPECT_EQ(f->Label487->Caption(), "Sun constantly below horizon!");
    EXPECT_EQ(f->Label448->Caption(), "Sun constantly below horizon!");
}

TEST_F(CalendarPage, MiniCalendarsOfDecember2009AndJanuary1753)
{
    f->SidePanelView = 2;
    select(2009, 12, 10);
    EXPECT_EQ(caption("Label553"), "January 2010");
    EXPECT_EQ(caption("Label640"), "February 2010");
    EXPECT_EQ(caption("Label579"), "53");  // 1 January 2010 lies in week 53 of 2009
    EXPECT_EQ(f->MiniGridA[5].DayText, "1");

    f->SidePanelView = 1;
    select(2009, 12, 11);
    EXPECT_EQ(caption("Label553"), "November 2009");
    EXPECT_EQ(caption("Label640"), "January 2010");

    select(1753, 1, 1);
    EXPECT_EQ(caption("Label553"), "December 1752");
    EXPECT_EQ(caption("Label640"), "February 1753");
    // 1 December 1752 was a Friday: column E of row 1.
    EXPECT_EQ(caption("Label275"), "27");
    EXPECT_EQ(named("Label275")->FontColor(), ui::clSilver);
    EXPECT_EQ(caption("Label552"), "1");
    EXPECT_EQ(named("Label559")->FontColor(), kShownWeekendRed);  // Saturday 2 December
    EXPECT_EQ(caption("Label572"), "Mo");
    EXPECT_EQ(caption("Label574"), "W");
}

TEST_F(CalendarPage, TitleBarSwitchesBetweenTheMiniCalendarViews)
{
    ui::userClick(f->ToolButton56);
    ASSERT_EQ(f->SidePanelView, 0);
    ui::userMouseDown(f->Label3, ui::mbLeft);
    EXPECT_EQ(f->SidePanelView, 0);
    ui::userMouseDown(f->Label3, ui::mbRight);
    EXPECT_EQ(f->SidePanelView, 2);
    EXPECT_TRUE(f->Panel17->isVisibleTo(f->CalendarTabSheet));
    EXPECT_TRUE(f->ToolButton57->Down());
    ui::userMouseDown(f->Label3, ui::mbRight);
    EXPECT_EQ(f->SidePanelView, 1);
    ui::userMouseDown(f->Label3, ui::mbRight);
    EXPECT_EQ(f->SidePanelView, 2);
    ui::userMouseDown(f->Label3, ui::mbLeft);
    EXPECT_EQ(f->SidePanelView, 0);
    EXPECT_TRUE(f->Panel19->isVisibleTo(f->CalendarTabSheet));
    EXPECT_FALSE(f->Panel17->isVisibleTo(f->CalendarTabSheet));
    EXPECT_TRUE(f->ToolButton56->Down());
}

TEST_F(CalendarPage, RightClickOnAWeekdayHeaderSwitchesTheWeekStartAndReturnsToToday)
{
    select(2015, 2, 10);
    ui::userMouseDown(named("Label253"), ui::mbRight);
    EXPECT_TRUE(f->WeekStartsSunday);
    EXPECT_EQ(shown(), QDate(2009, 3, 1));
    EXPECT_EQ(caption("Label81"), "Su");
    EXPECT_EQ(caption("Label251"), "Mo");
    EXPECT_EQ(caption("Label245"), "");
    EXPECT_EQ(caption("Label572"), "Su");
    EXPECT_EQ(caption("Label573"), "M");
    // 1 March 2009, a Sunday, opens the second row of a Sunday-first grid.
    EXPECT_EQ(caption("Label21"), "22");
    EXPECT_EQ(caption("Label210"), "1");
    ui::userMouseDown(named("Label81"), ui::mbRight);
    EXPECT_FALSE(f->WeekStartsSunday);
    EXPECT_EQ(caption("Label81"), "Mo");
    EXPECT_EQ(caption("Label245"), "9");
    // The left button leaves the week start alone.
    ui::userMouseDown(named("Label81"), ui::mbLeft);
    EXPECT_FALSE(f->WeekStartsSunday);
}

TEST_F(CalendarPage, DoubleClickShowsTheJewishDateBox)
{
    select(2024, 1, 1);  // a Monday: row 1, column 1
    const int before = f.fake->dialogs->shown.size();
    ui::userDblClick(named("Label21"));
    ASSERT_EQ(f.fake->dialogs->shown.size(), before + 1);
    EXPECT_EQ(f.fake->dialogs->shown.last().text,
              "Christian to Jewish Calendar Conversion.\r\rMonday, 1 January 2024\r\r"
              "Day: 20\rMonth: Tevet\rYear: 5784\r\rRoman Year: MMXXIV\r\r"
              "Days Gone: 1, Days Left: 365\rStar Sign: Capricorn");
    // Outlook cannot be driven here: the box is shown whatever the setting says.
    f->OutlookAccess = true;
    select(2024, 2, 29);  // a Thursday: row 5, column 4
    ui::userDblClick(named("Label234"));
    ASSERT_EQ(f.fake->dialogs->shown.size(), before + 2);
    const QString text = f.fake->dialogs->shown.last().text;
    EXPECT_TRUE(text.contains("Thursday, 29 February 2024"));
    EXPECT_TRUE(text.contains("\rDays Gone: 60, Days Left: 306\rStar Sign: Pisces"));
}

}  // namespace

// The shortcut bar of the Mini-View and the side-panel buttons of the Calendar page show
// their glyphs from the main image list the factory tree ships (Resources\ImageList1.png,
// 117 cells), not blank squares.
TEST_F(CalendarPage, ToolbarButtonsShowTheirImageListGlyphs)
{
    ASSERT_NE(f->ImageList1, nullptr);
    EXPECT_EQ(f->ImageList1->Count(), 117);
    ASSERT_NE(f->ImageList2, nullptr);
    EXPECT_EQ(f->ImageList2->Count(), 6);
    const ui::TToolButton *buttons[] = {f->ToolButton2,  f->ToolButton3,  f->ToolButton4,  f->ToolButton5,
                                        f->ToolButton6,  f->ToolButton7,  f->ToolButton8,  f->ToolButton9,
                                        f->ToolButton10, f->ToolButton11, f->ToolButton12, f->ToolButton53,
                                        f->ToolButton55, f->ToolButton56, f->ToolButton57, f->ToolButton58};
    for (const ui::TToolButton *b : buttons) {
        ASSERT_NE(b, nullptr);
        const QImage glyph = b->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x)
                drawn += qAlpha(glyph.pixel(x, y)) > 0;
        EXPECT_GT(drawn, 16) << b->objectName().toStdString() << " image " << b->ImageIndex();
        EXPECT_EQ(glyph, f->ImageList1->GetBitmap(b->ImageIndex()).toImage().convertToFormat(QImage::Format_ARGB32))
            << b->objectName().toStdString();
    }
}
