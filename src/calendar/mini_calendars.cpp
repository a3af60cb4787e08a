// The side panel's two mini calendars and the switches between the moon phases and the mini
// calendars: the "Moon Phases" and "Mini-Calendars" buttons and the panel's title bar.
#include "calendar/calendar_internal.h"

#include "base/text_helpers.h"
#include "calendar/core/mini_calendar.h"
#include "calendar/mini_header_places.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/lists.h"

using namespace calpage;

// Fills both calendars from SidePanelView, CalMonth and CalYear, so a caller that changes the view
// must store it first. The two grids are kept in MiniGridA and MiniGridB, matching what the labels
// show.
void CalendarModule::CalcMiniCalendar()
{
    TForm1 &f = form();
    const bool sundayFirst = f.WeekStartsSunday;
    // The names are gathered Monday first whatever the setting; BuildMiniHeaders gets sundayFirst
    // separately to arrange them.
    std::array<QString, 7> shortNames;
    for (int i = 0; i < 7; ++i)
        shortNames[std::size_t(i)] = base::ShortDayNameMonFirst(i);
    const calendar::HeaderLanguage language = calendar::HeaderLanguageOf(base::GetLocaleLanguageName());
    const calendar::MiniHeaders headers = calendar::BuildMiniHeaders(sundayFirst, language, shortNames);
    const calendar::MiniHeaderPlaces places = calendar::PlaceMiniHeaders(sundayFirst, language);
    const std::array<calendar::MonthOfYear, 2> months = calendar::MiniCalendarMonths(SidePanelView, CalMonth, CalYear);

    for (int k = 0; k < 2; ++k) {
        const auto &headerLabels = MiniHeaderLabels[std::size_t(k)];
        for (int c = 0; c < 7; ++c)
            headerLabels[std::size_t(c)]->setCaption(headers.Texts[std::size_t(c)]);
        // Only the left edge depends on layout and language, so each label keeps its own height on
        // the panel.
        headerLabels[0]->move(places.FirstLeft, headerLabels[0]->y());
        if (places.SecondLeft >= 0)
            headerLabels[1]->move(places.SecondLeft, headerLabels[1]->y());

        const calendar::MonthOfYear shown = months[std::size_t(k)];
        MiniTitleLabels[std::size_t(k)]->setCaption(base::LongMonthName(shown.Month) + QLatin1Char(' ') +
                                                    QString::number(shown.Year));
        const calendar::MiniCalendar mini = calendar::BuildMiniCalendar(shown.Month, shown.Year, sundayFirst);
        for (int cell = 1; cell <= 42; ++cell) {
            ui::TLabel *label = MiniDayLabels[std::size_t(k)][std::size_t(cell - 1)];
            label->setCaption(mini.Grid[cell].DayText);
            label->setFontColor(ShownDayColour(mini.Grid[cell].Colour));
        }
        (k == 0 ? MiniGridA : MiniGridB) = mini.Grid;
        // With Sunday first the week labels are blanked rather than skipped, which clears numbers
        // left from a Monday-first display.
        for (int r = 1; r <= 6; ++r)
            MiniWeekLabels[std::size_t(k)][std::size_t(r - 1)]->setCaption(
                sundayFirst ? QString() : QString::number(mini.Weeks[r]));
    }
}

void CalendarModule::PlaceMiniCalendarPanel() { Panel17->move(285, 246); }

// The side panel to the moon phases (0) or to the mini calendars of the next two months (2).
void CalendarModule::SwitchSidePanel(int View)
{
    TForm1 &f = form();
    // Stored before the branch below, because CalcMiniCalendar picks its months by it.
    SidePanelView = View;
    if (View == 0)
        f.MoonPhaseDisplayA();
    else
        CalcMiniCalendar();
    PlaceMiniCalendarPanel();
    Panel19->setVisible(View == 0);
    Panel17->setVisible(View != 0);
    // Memo4 stands in for both memos in this test, so TransMemo2 must exist whenever Memo4 does.
    if (Memo4) {
        Memo4->setVisible(false);
        TransMemo2->setVisible(false);
    }
    // The view number doubles as the item index, so the box's entries must keep the order 0, 1, 2.
    if (form().MiniCalendarBox)
        form().MiniCalendarBox->setItemIndex(View);
    for (ui::TPanel *p : {Panel50, Panel51, Panel30})
        p->setVisible(false);
    ToolButton53->setEnabled(true);
    ToolButton53->setImageIndex(89);
}

void CalendarModule::ToolButton56Click(QObject *) { SwitchSidePanel(0); }
void CalendarModule::ToolButton57Click(QObject *) { SwitchSidePanel(2); }

// The right button always ends on the mini calendars, the left button goes back to the moon
// phases, and both keep the list box and the toolbar buttons in step with the panel.
void CalendarModule::Label3MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (Button == ui::mbRight) {
        // From 0 or 1 this gives 2, and from 2 it gives 1, so repeated right clicks alternate
        // between the two calendar views and never reach the moon phases.
        SidePanelView = SidePanelView >= 2 ? 1 : 2;
        if (form().MiniCalendarBox)
            form().MiniCalendarBox->setItemIndex(SidePanelView);
        CalcMiniCalendar();
        PlaceMiniCalendarPanel();
        Panel19->setVisible(false);
        Panel17->setVisible(true);
        ToolButton57->setDown(true);
    } else if (Button == ui::mbLeft && SidePanelView != 0) {
        SidePanelView = 0;
        PlaceMiniCalendarPanel();
        Panel19->setVisible(true);
        Panel17->setVisible(false);
        Panel30->setVisible(false);
        if (form().MiniCalendarBox)
            form().MiniCalendarBox->setItemIndex(0);
        f.MoonPhaseDisplayA();
        ToolButton56->setDown(true);
    } else {
        // A left click with the moon phases already showing, or any other button, changes nothing
        // and leaves the memos open.
        return;
    }
    if (Memo4) {
        Memo4->setVisible(false);
        TransMemo2->setVisible(false);
    }
}
