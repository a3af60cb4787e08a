// The moon phase panels: the Calendar page's moon panel, the Moon Phases page's three views and
// the clicks that take the calendar to a window's date.
#include "app/form1.h"

#include "app/startup_pictures.h"
#include "astronomy/lunar_dx/moon_phase_windows.h"
#include "base/text_helpers.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/menus.h"

#include <QCursor>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The pictures the start-up loads, in its order: MOON1 (first quarter), MOON1b, MOON2 (last
// quarter), MOON2b, MOON3 (full), MOON4 (new), MOON4b, MOON5 (empty).
constexpr int kEmptyPicture = 7;
constexpr int kWindowPicture[4] = {5, 0, 4, 2};  // by phase type
constexpr int kPanelPicture[4] = {6, 1, 4, 3};   // the variants drawn for the panel's black

QImage picture(const TForm1 &f, int index)
{
    return f.Pictures ? f.Pictures->MoonPictures[std::size_t(index)].image() : QImage();
}

// A label's width for its text: the program's estimate, or the font's own measure when that is
// wider, so no text is cut.
int widthFor(const ui::TLabel *label, const QString &text)
{
    return std::max(base::EstimateTextWidth(text), QFontMetrics(label->font()).horizontalAdvance(text) + 1);
}

// Writes a window label and sizes it: `right` is where its text ends (left = right - w), or
// `left` >= 0 a fixed left edge; `extra` widens it.
void placeText(ui::TLabel *label, const QString &text, int right, int extra = 0, int left = -1)
{
    const int w = widthFor(label, text);
    label->setCaption(text);
    label->setBounds(left >= 0 ? left : right - w, label->Top(), w + extra, label->Height());
}

}  // namespace

astronomy::ObserverPlace AstronomyModule::HomePlace() const
{
    const TForm1 &f = form();
    astronomy::ObserverPlace place;
    place.Latitude = f.Home.HomeLatitude;
    place.Longitude = f.Home.HomeLongitude;
    place.TimeZone = f.Home.HomeTimeZone;
    place.DstMode = f.HomeDstMode;
    place.DstStart = f.Home.HomeDstStart;
    place.DstEnd = f.Home.HomeDstEnd;
    place.DstInForceNow = f.Home.DstInForceNow != 0;
    return place;
}

astronomy::PhaseSource AstronomyModule::HomePhaseSource() const
{
    const astronomy::ObserverPlace place = HomePlace();
    const std::int32_t flag = form().UKDstStartFlag;
    const bool use24 = form().Use24HourClock;
    return [place, flag, use24](int month, int year) {
        return astronomy::MonthMoonPhases(place, flag, month, year, use24);
    };
}

astronomy::ShownDaylightSaving AstronomyModule::HomeShownDaylightSaving() const
{
    const TForm1 &f = form();
    astronomy::ShownDaylightSaving dst;
    dst.Rule = f.Home.HomeDstRule;
    dst.Mode = f.HomeDstMode;
    return dst;
}

void AstronomyModule::MoonPhaseDisplayA()
{
    TForm1 &f = form();
    const auto rows =
        astronomy::MoonPanelRows(HomePhaseSource(), f.CalMonth, f.CalYear, HomeShownDaylightSaving(), f.Use24HourClock);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const astronomy::MoonPanelRow &row = rows[k];
        if (f.MoonPanelImages[k])
            f.MoonPanelImages[k]->setPicture(picture(f, row.Type < 0 ? kEmptyPicture : kPanelPicture[row.Type]));
        if (f.MoonPanelWeekdays[k])
            f.MoonPanelWeekdays[k]->setCaption(row.Weekday);
        if (f.MoonPanelDates[k])
            f.MoonPanelDates[k]->setCaption(row.DateLine);
    }
}

void AstronomyModule::ShowMoonWindows(const astronomy::PhaseWindows &windows, bool yearView)
{
    TForm1 &f = form();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const astronomy::PhaseWindow &w = windows[i];
        MoonPhaseWindows[i + 1] = {w.Day, w.Month, w.Year};
        if (!MoonWindowImages || !MoonWindowImages[i])
            continue;
        MoonWindowImages[i]->setPicture(picture(f, w.Type < 0 ? kEmptyPicture : kWindowPicture[w.Type]));
        // A row without a phase shows nothing rather than an empty square.
        MoonWindowImages[i]->setVisible(w.Type >= 0);
        placeText(MoonWindowNames[i], w.Name, 248);
        if (yearView) {
            placeText(MoonWindowWeekdays[i], w.Weekday, 279, 1);
            placeText(MoonWindowDates[i], w.DateText, 0, 1, 284);
        } else {
            placeText(MoonWindowWeekdays[i], w.Weekday, 279);
            placeText(MoonWindowDates[i], w.DateText, 332);
        }
        placeText(MoonWindowTimes[i], w.TimeText, 446, 1);
        const Qt::CursorShape cursor = w.filled() ? Qt::PointingHandCursor : Qt::ArrowCursor;
        for (ui::TLabel *l : {MoonWindowNames[i], MoonWindowWeekdays[i], MoonWindowDates[i], MoonWindowTimes[i]})
            l->setCursor(cursor);
    }
}

void AstronomyModule::MoonPhaseDisplayB()
{
    TForm1 &f = form();
    const astronomy::PhaseWindows windows = astronomy::ThreeMonthWindows(HomePhaseSource(), f.CalMonth, f.CalYear,
                                                                         HomeShownDaylightSaving(), f.Use24HourClock);
    ShowMoonWindows(windows, false);
    // The shown month's rows go to the Calendar page's panel too.
    for (std::size_t k = 0; k < 5; ++k) {
        if (f.MoonPanelWeekdays[k])
            f.MoonPanelWeekdays[k]->setCaption(windows[k].Weekday);
        if (f.MoonPanelDates[k])
            f.MoonPanelDates[k]->setCaption(windows[k].PanelLine);
        if (!windows[k].filled() && f.MoonPanelImages[k])
            f.MoonPanelImages[k]->setPicture(picture(f, kEmptyPicture));
    }
}

void AstronomyModule::MoonPhaseDisplayC()
{
    TForm1 &f = form();
    ShowMoonWindows(
        astronomy::YearWindows(HomePhaseSource(), f.CalYear, true, HomeShownDaylightSaving(), f.Use24HourClock), true);
}

void AstronomyModule::MoonPhaseDisplayD()
{
    TForm1 &f = form();
    ShowMoonWindows(
        astronomy::YearWindows(HomePhaseSource(), f.CalYear, false, HomeShownDaylightSaving(), f.Use24HourClock), true);
}

void AstronomyModule::SelectMoonWindow(int n)
{
    TForm1 &f = form();
    if (n < 1 || n > 15)
        return;
    const MoonWindowDate &entry = MoonPhaseWindows[std::size_t(n)];
    if (entry.Day == 0 || entry.Month == 0)
        return;
    f.ShowPageByShortcut(pgCalendar);
    f.SelectDate({entry.Year, entry.Month, entry.Day});
}

void AstronomyModule::MoonWindowClick(int n)
{
    TForm1 &f = form();
    const MoonWindowDate &entry = MoonPhaseWindows[std::size_t(std::clamp(n, 0, 15))];
    if (entry.Day != 0 && entry.Month != 0)
        SelectMoonWindow(n);  // the date change runs within
    else if (f.DateTimePicker1)
        f.DateTimePicker1Change(f.DateTimePicker1);
}

void AstronomyModule::ToolButton15Click(QObject *) { MoonPhaseDisplayB(); }
void AstronomyModule::ToolButton16Click(QObject *) { MoonPhaseDisplayC(); }
void AstronomyModule::ToolButton25Click(QObject *) { MoonPhaseDisplayD(); }

void AstronomyModule::Image8MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (Button == ui::mbRight) {
        f.RightButtonCal(nullptr);
        MoonPhaseDisplayB();
    } else if (Button == ui::mbLeft) {
        const QPoint p = QCursor::pos();
        if (f.MonthSelector)
            f.MonthSelector->Popup(p.x() - 90, p.y() + 10);
    }
}
