// The Julian view of the Mini-View page: any month from January of year 1 to December 1752 on
// the Mini-View grid, in the Julian calendar up to the changeover of 1582 or 1752. While it is
// on, JulianMode is 1 and the Mini-View's cells, headers and month buttons act on the view.
#include "calendar/calendar_internal.h"

#include "base/text_helpers.h"
#include "calendar/core/julian_grid.h"
#include "calendar/core/microca3.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/win_color.h"

#include <QCursor>

using namespace calpage;

namespace {

// The shapes sit on Panel8, which is 142 pixels high, so a top of 200 puts one out of sight while
// keeping its column and its visible flag.
void hideMarker(ui::TShape *shape) { shape->move(shape->x(), 200); }

}  // namespace

// Paints labels only. The callers store the same grid in JulianGrid themselves, because later
// clicks are judged by that copy and not by the captions.
void CalendarModule::JulCalDisplay(const calendar::MonthGrid &Grid, const calendar::GridWeeks &Weeks)
{
    for (int k = 1; k <= 42; ++k) {
        ui::TLabel *label = MiniViewDayLabels[std::size_t(k - 1)];
        label->setCaption(Grid[k].DayText);
        label->setFontColor(ShownDayColour(Grid[k].Colour));
        label->setColor(ui::clWhite);
        // The silver cells that get the plain arrow here are the same ones MiniViewCellClick
        // ignores.
        label->setCursor(Grid[k].Colour == kSilver ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
    if (form().WeekStartsSunday)
        return;
    // Weeks is const, so the week numbers are adjusted in a local copy and the caller's grid
    // result stays as built.
    calendar::GridWeeks weeks = Weeks;
    calendar::FixedJulianWeekNumbers(calendar::Reform1752 != 0, JulianMonth, JulianYear, weeks);
    for (int r = 1; r <= 6; ++r) {
        ui::TLabel *label = MiniViewWeekLabels[std::size_t(r - 1)];
        label->setCaption(QString::number(weeks[r]));
        label->setFontColor(kNavy);
    }
}

// Draws whatever JulianMonth and JulianYear hold, so the month buttons change those first. It
// leaves the weekday headers and the two bottom lines alone; RootJulianCal is the one to call when
// these must change too.
void CalendarModule::JulianViewRedraw()
{
    const calendar::JulianMonthGrid g =
        calendar::BuildJulianMonthGrid(form().WeekStartsSunday, calendar::Reform1752 != 0, JulianMonth, JulianYear);
    JulCalDisplay(g.Grid, g.Weeks);
    JulLabel->setCaption(base::LongMonthName(JulianMonth));
    JulYearEdit2->setText(QString::number(JulianYear));
    JulianGrid = g.Grid;
}

// Jumps to a given month and resets the view around it: headers, year box, grid, marker and bottom
// lines. Month and Year are not range-checked here, so callers must pass a month of 1 to 12 and a
// year the view covers.
void CalendarModule::RootJulianCal(int Month, int Year)
{
    const bool sundayFirst = form().WeekStartsSunday;
    // Name 0 is Monday. With Sunday first, column 0 takes name (0 + 6) % 7 = 6, Sunday, and column
    // 1 takes 7 % 7 = 0, Monday.
    for (int c = 0; c < 7; ++c)
        MiniViewHeaderLabels[std::size_t(c)]->setCaption(
            base::ShortDayNameMonFirst(sundayFirst ? (c + 6) % 7 : c).left(2));
    // Both fields are set before the year box is written, so a change handler run by that write
    // would already find the new month and year.
    JulianMonth = Month;
    JulianYear = Year;
    JulYearEdit2->setText(QString::number(Year));
    const calendar::JulianMonthGrid g =
        calendar::BuildJulianMonthGrid(sundayFirst, calendar::Reform1752 != 0, Month, Year);
    JulCalDisplay(g.Grid, g.Weeks);
    JulLabel->setCaption(base::LongMonthName(Month));
    JulianGrid = g.Grid;
    hideMarker(Shape46);
    // A day click writes the Sun and Moon times over these two lines, so a jump to another month
    // puts the general texts back.
    Label446->setFontColor(form().BottomTextColour);
    Label446->setCaption(calendar::Reform1752 ? QStringLiteral("Gregorian Calendar starts 14th Sep 1752 AD")
                                              : QStringLiteral("Gregorian Calendar starts 15th Oct 1582 AD"));
    Label448->setCaption(QStringLiteral("Click on any date to view the rise/set times!"));
}

// Gives a cell that was selected its ordinary colour back, worked out from its column alone. The
// guard lets callers pass a cell number outside 1 to 42, or one that has turned silver since a
// month change.
void CalendarModule::CleanJulCalendar(int Cell)
{
    if (Cell < 1 || Cell > 42 || JulianGrid[Cell].Colour == kSilver)
        return;
    // Cell 14 gives 13 % 7 + 1 = 7, a weekend day in either layout. Cell 6 is Saturday only when
    // weeks start on Monday, and cell 8, in column 1, is Sunday only when they start on Sunday.
    const int column = (Cell - 1) % 7 + 1;
    const bool sundayFirst = form().WeekStartsSunday;
    const bool weekend = column == 7 || (column == 6 && !sundayFirst) || (column == 1 && sundayFirst);
    MiniViewDayLabels[std::size_t(Cell - 1)]->setFontColor(weekend ? kShownWeekendRed : ui::clBlack);
}

// Ends the view without repainting the grid, unlike switching the button off by hand, which also
// calls RightButtonCal.
void CalendarModule::ClearJulianCalendar()
{
    // Cleared before the button is tested, so the mode is off even when the page has no controls
    // yet.
    calendar::JulianMode = 0;
    // A Mini-View not made yet is made without the Julian view.
    if (!ToolButton9)
        return;
    ToolButton9->setDown(false);
    Panel33->setVisible(false);
    Panel34->setVisible(false);
    DateTimePicker3->setVisible(true);
    SpeedButton30->setEnabled(true);
    SpeedButton31->setEnabled(true);
}

// The button is a check button, so Down gives the state being switched to. JulianMonth and
// JulianYear are not reset on the way out, so switching on again returns to the month last viewed.
void CalendarModule::ToolButton9Click(QObject *Sender)
{
    if (!ToolButton9->Down()) {
        calendar::JulianMode = 0;
        Panel33->setVisible(false);
        Panel34->setVisible(false);
        JulYearEdit2->setVisible(false);
        DateTimePicker3->setVisible(true);
        RightButtonCal(Sender);
        SpeedButton30->setEnabled(true);
        SpeedButton31->setEnabled(true);
        return;
    }
    // The view is the Mini-View page's: turned on from another page (the diary's Save button
    // outside the diary views) it brings that page up first, whose showing would otherwise end
    // it.
    TForm1 &f = form();
    if (f.PageControl1->ActivePageIndex() != pgMiniView) {
        f.PageControl1->setMultiLine(false);
        f.PageControl1->setActivePageIndex(pgMiniView);
    }
    // The day steps have no Julian branch of their own, so they stay disabled for as long as the
    // view is on.
    SpeedButton30->setEnabled(false);
    SpeedButton31->setEnabled(false);
    calendar::JulianMode = 1;
    DateTimePicker3->setVisible(false);
    Panel33->move(66, 54);
    Panel33->setVisible(true);
    Panel34->setVisible(true);
    // Both panels are siblings of GroupBox11, which covers the same area and holds the date
    // picker; without raising they could be drawn beneath it.
    Panel33->raise();
    Panel34->raise();
    JulYearEdit2->setText(QString::number(JulianYear));
    const calendar::JulianMonthGrid g =
        calendar::BuildJulianMonthGrid(form().WeekStartsSunday, calendar::Reform1752 != 0, JulianMonth, JulianYear);
    JulCalDisplay(g.Grid, g.Weeks);
    JulLabel->setCaption(base::LongMonthName(JulianMonth));
    JulYearEdit2->setVisible(true);
    JulianGrid = g.Grid;
    Shape44->setVisible(false);
    hideMarker(Shape46);
    Label446->setFontColor(form().BottomTextColour);
    Label446->setCaption(calendar::Reform1752 ? QStringLiteral("Gregorian Calendar starts 14th Sep 1752 AD")
                                              : QStringLiteral("Gregorian Calendar starts 15th Oct 1582 AD"));
    Label448->setCaption(QStringLiteral("Click on any date to view the rise/set times!"));
}

void CalendarModule::ToolButton9MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int) {}

// With the view on, January 1500 steps back to December 1499, while January of year 1 stays where
// it is. With the view off the click goes to the main calendar's handler.
void CalendarModule::SpeedButton29Click(QObject *Sender)
{
    if (calendar::JulianMode == 0) {
        SpeedButton2Click(Sender);
        return;
    }
    hideMarker(Shape46);
    if (JulianMonth > 1) {
        --JulianMonth;
    } else if (JulianYear > 1) {
        JulianMonth = 12;
        --JulianYear;
    }
    JulianViewRedraw();
}

// The mirror of the step back: December 1499 goes to January 1500, and December 1752 is the last
// month and stays.
void CalendarModule::SpeedButton32Click(QObject *Sender)
{
    if (calendar::JulianMode == 0) {
        SpeedButton13Click(Sender);
        return;
    }
    hideMarker(Shape46);
    if (JulianMonth < 12) {
        ++JulianMonth;
    } else if (JulianYear < 1752) {
        JulianMonth = 1;
        ++JulianYear;
    }
    if (calendar::Reform1752)
        JulianYear = std::min(JulianYear, 1752);
    JulianViewRedraw();
}

void CalendarModule::SpeedButton30Click(QObject *Sender) { DayLessButtonClick(Sender); }
void CalendarModule::SpeedButton31Click(QObject *Sender) { SpeedButton1Click(Sender); }

void CalendarModule::Label377MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                       int Y)
{
    // All 42 day labels share this handler, so the sender's place in the array tells which cell
    // was hit. That index counts from 0 and also fits CalDayLabels; MiniViewCellClick counts from
    // 1.
    const auto it = std::find(MiniViewDayLabels.begin(), MiniViewDayLabels.end(), Sender);
    if (it == MiniViewDayLabels.end())
        return;
    const int cell = int(it - MiniViewDayLabels.begin());
    if (calendar::JulianMode == 0) {
        Label21MouseDown(CalDayLabels[std::size_t(cell)], Button, Shift, X, Y);
        return;
    }
    MiniViewCellClick(cell + 1, Button);
}

void CalendarModule::MiniViewCellClick(int Cell, ui::MouseButton Button)
{
    if (Button == ui::mbRight) {
        RootJulianCal(calendar::Reform1752 ? 9 : 10, calendar::Reform1752 ? 1752 : 1582);
        return;
    }
    if (JulianGrid[Cell].Colour == kSilver)
        return;
    // Cell 10 is row 2, column 3, so the marker goes to x = 2 + 30 * 2 = 62 and y = 22 + 20 = 42,
    // two pixels above that cell's label.
    const int row = (Cell - 1) / 7 + 1;
    const int column = (Cell - 1) % 7 + 1;
    Shape46->move(2 + 30 * (column - 1), 22 + 20 * (row - 1));
    // The old cell is restored before the new one turns white. In the other order, a second click
    // on the same cell would leave black text on the navy marker.
    CleanJulCalendar(JulianSelCell);
    MiniViewDayLabels[std::size_t(Cell - 1)]->setFontColor(ui::clWhite);
    JulianSelCell = Cell;
    // The day is read from the cell's text, not counted from its position, because the changeover
    // month skips days: in 1752, 2 September is followed by the 14th.
    ShowJulianSunTimes(JulianGrid[Cell].DayText.toInt());
}

// The Sun's and the Moon's times at the home place on the day picked in the view.
void CalendarModule::ShowJulianSunTimes(int Day)
{
    TForm1 &f = form();
    QString sun, moon;
    // Must follow the same Reform1752 setting as the grid, or the times would be worked out for a
    // different day than the one shown.
    const astronomy::CalendarChangeover changeover = calendar::Reform1752 ? astronomy::CalendarChangeover::September1752
                                                                          : astronomy::CalendarChangeover::October1582;
    astronomy::JulianSunAstronomyTexts(HomeObserver(f), UKDstStartFlag, f.Use24HourClock, Day, JulianMonth, JulianYear,
                                       changeover, sun, moon);
    Label448->setCaption(sun);
    Label446->setCaption(moon);
}

void CalendarModule::Label375MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                       int Y)
{
    if (calendar::JulianMode == 0) {
        Label81MouseDown(Sender, Button, Shift, X, Y);
        return;
    }
    WeekStartToggle();
    // The full reset is needed here since the weekday headers move along with the columns.
    RootJulianCal(JulianMonth, JulianYear);
}

void CalendarModule::JulYearEdit2Change(QObject *)
{
    hideMarker(Shape46);
    // Text that is no number, is empty or is too large for an int reads as 0 and so becomes year
    // 1.
    int year = JulYearEdit2->Text().trimmed().toInt();
    if (year == 0)
        year = 1;
    // Typing 1800 draws years 1, 18 and 180 in turn; the last digit only sets JulianYear to 1752
    // and leaves the grid and the box as they are until typing ends.
    if (year > 1752) {
        JulianYear = 1752;
        return;
    }
    if (year < 0) {
        JulianYear = 1;
        return;
    }
    JulianYear = year;
    const calendar::JulianMonthGrid g =
        calendar::BuildJulianMonthGrid(form().WeekStartsSunday, calendar::Reform1752 != 0, JulianMonth, JulianYear);
    JulCalDisplay(g.Grid, g.Weeks);
    JulLabel->setCaption(base::LongMonthName(JulianMonth));
    JulianGrid = g.Grid;
}

// A year outside the view's years, or a text that is no year, is replaced by the year held to,
// which the view then shows, once typing has ended.
void CalendarModule::JulYearEdit2Exit(QObject *)
{
    const QString shown = QString::number(JulianYear);
    // Compared as text, so an entry such as 0150 is also rewritten, as 150.
    if (JulYearEdit2->Text() != shown)
        JulYearEdit2->setText(shown);
}

void CalendarModule::JulLabelMouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // The position is in screen coordinates, and the menu opens 13 pixels below the pointer.
    const QPoint p = QCursor::pos();
    ShowMonthSelector(p.x(), p.y() + 13);
}

// Right button on the Help shortcut: back to the changeover month. It redraws the whole view,
// so the caption, the year box and the cells that day clicks read stay in step; with the view
// off it leaves the Mini-View grid to the main calendar.
void CalendarModule::ToolButton12MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight || calendar::JulianMode == 0)
        return;
    RootJulianCal(calendar::Reform1752 ? 9 : 10, calendar::Reform1752 ? 1752 : 1582);
}
