// The month grid displays: a filled grid copied onto the day and week-number labels of the
// Calendar page, the Mini-View page and the Options page's preview.
#include "calendar/calendar_internal.h"

#include "ui/win_color.h"

using namespace calpage;

namespace {

void showCells(const std::array<ui::TLabel *, 42> &labels, const calendar::MonthGrid &grid)
{
    for (int k = 1; k <= 42; ++k) {
        ui::TLabel *label = labels[std::size_t(k - 1)];
        label->setCaption(grid[k].DayText);
        label->setFontColor(ShownDayColour(grid[k].Colour));
        label->setColor(ui::clWhite);
    }
    // Only the days of the shown month invite a click.
    for (int k = 1; k <= 42; ++k)
        labels[std::size_t(k - 1)]->setCursor(grid[k].Colour == kSilver ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void showWeeks(const std::array<ui::TLabel *, 6> &labels, const calendar::GridWeeks &weeks, bool sundayFirst)
{
    for (int r = 1; r <= 6; ++r) {
        ui::TLabel *label = labels[std::size_t(r - 1)];
        if (sundayFirst) {
            label->setCaption(QString());
            continue;
        }
        label->setCaption(QString::number(weeks[r]));
        label->setFontColor(kNavy);
        label->setColor(ui::clWhite);
    }
}

}  // namespace

void CalendarModule::OldCalDisplay(const calendar::MonthGrid &Grid, const calendar::GridWeeks &Weeks)
{
    showCells(CalDayLabels, Grid);
    showWeeks(CalWeekLabels, Weeks, form().WeekStartsSunday);
}

void CalendarModule::NewCalDisplay(const calendar::MonthGrid &Grid, const calendar::GridWeeks &Weeks)
{
    TForm1 &f = form();
    f.WhenPageBuilt(pgMiniView, &MiniViewDayLabels, [this, Grid, Weeks, sundayFirst = f.WeekStartsSunday] {
        showCells(MiniViewDayLabels.get(), Grid);
        showWeeks(MiniViewWeekLabels.get(), Weeks, sundayFirst);
    });
}

void CalendarModule::PrefCalDisplay(const calendar::MonthGrid &Grid)
{
    TForm1 &f = form();
    for (int k = 1; k <= 42 && f.PreviewDayLabels; ++k) {
        ui::TLabel *label = f.PreviewDayLabels[std::size_t(k - 1)];
        if (!label)
            continue;  // the Options page's preview is not built yet
        label->setCaption(Grid[k].DayText);
        label->setFontColor(ShownDayColour(Grid[k].Colour));
        label->setColor(ui::clWhite);
    }
}
