// The ways back to today (right clicks on the calendar, the page, the window, the Mini-View
// grid and the On This Day page's "Today" button), the week-start toggle on the weekday
// headers, and the base date of the day statistics.
#include "calendar/calendar_internal.h"

#include "calendar/core/microca3.h"
#include "organiser/core/diary_store.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"

using namespace calpage;

void CalendarModule::RightButtonCal(QObject *)
{
    TForm1 &f = form();
    ReturnedToToday = 1;
    const QDateTime now = f.HomeNow();
    if (calendar::JulianMode == 0) {
        const QDate today = now.date();
        CalYear = today.year();
        CalMonth = today.month();
        CalDay = today.day();
        f.SetEventsYear(CalYear);
        UpDown10->setPosition(CalMonth);
        if (f.UpDown12)
            f.UpDown12->setPosition(CalYear);
        DateTimePicker1->setDateTime(now);
        SetMiniViewDate(now);
        f.SetOnThisDayDate(now.date());
        SetDiaryButtonsForYear(CalYear);
        if (f.PageControl1->ActivePageIndex() == pgCalendar)
            DateTimePicker1Change(DateTimePicker1);
        else
            DateTimePicker3Change(DateTimePicker3.ifBuilt());
        if (ShowQuotations)
            f.ShowQuoteOnCalendar();
    }
    // Every year has its diary; the memos a shown week cannot store are locked by the fill.
}

void CalendarModule::Shape5MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        RightButtonCal(Sender);
}

void CalendarModule::CalendarTabSheetMouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight)
        return;
    DateTimePicker1->setDateTime(form().HomeNow());
    DateTimePicker1Change(DateTimePicker1);
}

void CalendarModule::FormMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    CalendarTabSheetMouseDown(Sender, Button, Shift, X, Y);
}

void CalendarModule::Panel8MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight)
        return;
    if (calendar::JulianMode == 1) {
        JulianMonth = calendar::Reform1752 ? 9 : 10;
        JulianYear = calendar::Reform1752 ? 1752 : 1582;
        RootJulianCal(JulianMonth, JulianYear);
        return;
    }
    DateTimePicker1->setDateTime(form().HomeNow());
    DateTimePicker1Change(DateTimePicker1);
    SetMiniViewDate(DateTimePicker1->DateTime());
    DateTimePicker3Change(DateTimePicker3.ifBuilt());
}

void CalendarModule::Button13Click(QObject *)
{
    TForm1 &f = form();
    const QDateTime now = f.HomeNow();
    if (f.OnThisDayPicker) {
        f.OnThisDayPicker->setDateTime(now);
        f.OnThisDayPickerChange(f.OnThisDayPicker.ifBuilt());
    }
    DateTimePicker1->setDateTime(now);
    DateTimePicker1Change(DateTimePicker1);
    SetMiniViewDate(now);
    DateTimePicker3Change(DateTimePicker3.ifBuilt());
}

// ---- Week start ---------------------------------------------------------------------------------

void CalendarModule::Label81MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight)
        return;
    WeekStartToggle();
    DateTimePicker1Change(DateTimePicker1);
}

void CalendarModule::WeekStartToggle()
{
    TForm1 &f = form();
    f.WeekStartsSunday = !f.WeekStartsSunday;
    // The Options page's check box runs its own handler when its state changes; until that page
    // is built, its work (mini calendars, preview, back to today) is done here.
    if (f.SunMonCheckBox) {
        f.SunMonCheckBox->setChecked(f.WeekStartsSunday);
        return;
    }
    CalcMiniCalendar();
    PrefGridPending = 1;
    RightButtonCal(nullptr);
}

// ---- Base date of the statistics ------------------------------------------------------------------

void CalendarModule::DateTimePicker2Change(QObject *)
{
    if (form().DateTimePicker2)
        DiffBaseDate = form().DateTimePicker2->Date();
}

void CalendarModule::CurrentdateButton1Click(QObject *)
{
    DiffBaseIsToday = true;
    if (form().DateTimePicker2)
        form().DateTimePicker2->setEnabled(false);
}

void CalendarModule::CurrentDateButton2Click(QObject *)
{
    DiffBaseIsToday = false;
    if (ui::TDateTimePicker *picker = form().DateTimePicker2.ifBuilt()) {
        picker->setEnabled(true);
        DiffBaseDate = picker->Date();
    }
}
