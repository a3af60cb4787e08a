// Date navigation: the day cells, the day, month and year buttons, the year and month
// up-downs and the month menu. Every move keeps the date within 1 January 1753 to
// 31 December 2150, sets the pickers and refreshes the page that is shown.
#include "calendar/calendar_internal.h"

#include "calendar/core/date_moves.h"
#include "organiser/core/diary_store.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"

#include <QCursor>

using namespace calpage;

namespace {

// A copy, so the date helpers can work out a move while the module's own fields still hold the old
// date.
calendar::CivilDate selectedDate(const CalendarModule &m) { return {m.CalYear, m.CalMonth, m.CalDay}; }

}  // namespace

// The common end of the button and up-down moves. It sets the fields and all the pickers first,
// then runs the change handler of the page shown, because those handlers read the date back from
// the pickers. Date must be a real calendar day.
void CalendarModule::SelectDate(const calendar::CivilDate &Date)
{
    TForm1 &f = form();
    CalYear = Date.Year;
    CalMonth = Date.Month;
    CalDay = Date.Day;
    const QDateTime shown(QDate(CalYear, CalMonth, CalDay), QTime(0, 0));
    DateTimePicker1->setDateTime(shown);
    SetMiniViewDate(shown);
    f.SetOnThisDayDate(shown.date());
    switch (f.PageControl1->ActivePageIndex()) {
    case pgCalendar: DateTimePicker1Change(DateTimePicker1); break;
    // This road copies the Mini-View date into DateTimePicker1 and then runs
    // DateTimePicker1Change, so SetMiniViewDate has to come before it.
    case pgMiniView: DateTimePicker3Change(DateTimePicker3.ifBuilt()); break;
    default: f.OnThisDayPickerChange(f.OnThisDayPicker.ifBuilt()); break;
    }
}

// ---- Day cells --------------------------------------------------------------------------------

void CalendarModule::Label21MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight) {
        RightButtonCal(Sender);
        return;
    }
    // The label's place in the array is its cell, counted from 0, unlike the 1-based index of
    // MonthGrid. A sender that is not a day label is ignored.
    const auto it = std::find(CalDayLabels.begin(), CalDayLabels.end(), Sender);
    if (it == CalDayLabels.end())
        return;
    const int cell = int(it - CalDayLabels.begin());
    const int day = calendar::DayOfGridCell(cell, GridFirstWeekday, form().WeekStartsSunday, CalMonthDays);
    // Zero means the cell holds no day of the shown month, so pressing it does nothing.
    if (day == 0)
        return;
    // Only the picker is set here; LeftButtonCal reads the new date from it and
    // DateTimePicker1Change updates CalDay.
    DateTimePicker1->setDateTime(QDateTime(QDate(CalYear, CalMonth, day), QTime(0, 0)));
    LeftButtonCal(Sender);
}

void CalendarModule::Label21DblClick(QObject *) { JewishDateConversion(); }

// Expects the new date in DateTimePicker1 already, and copies it to the other pickers before a
// change handler runs. Both branches end in DateTimePicker1Change.
void CalendarModule::LeftButtonCal(QObject *)
{
    TForm1 &f = form();
    ReturnedToToday = 0;
    SetMiniViewDate(DateTimePicker1->DateTime());
    f.SetOnThisDayDate(DateTimePicker1->Date());
    if (f.PageControl1->ActivePageIndex() == pgCalendar)
        DateTimePicker1Change(DateTimePicker1);
    else
        DateTimePicker3Change(DateTimePicker3.ifBuilt());
}

// ---- Day and month buttons ----------------------------------------------------------------------

void CalendarModule::SpeedButton1Click(QObject *) { SelectDate(calendar::NextDay(selectedDate(*this))); }

void CalendarModule::DayLessButtonClick(QObject *) { SelectDate(calendar::PreviousDay(selectedDate(*this))); }

void CalendarModule::SpeedButton13Click(QObject *)
{
    // Taken before the picker moves: DateTimePicker1Change compares this month and year with the
    // new ones to decide whether the moon panel is redrawn.
    PrevPickerDate = DateTimePicker1->DateTime();
    SelectDate(calendar::NextMonth(selectedDate(*this)));
    // Follows SelectDate because CalMonth holds the new month only then.
    UpDown10->setPosition(CalMonth);
}

void CalendarModule::SpeedButton2Click(QObject *)
{
    PrevPickerDate = DateTimePicker1->DateTime();
    SelectDate(calendar::PreviousMonth(selectedDate(*this)));
}

void CalendarModule::SpeedButton8Click(QObject *Sender) { SpeedButton1Click(Sender); }
void CalendarModule::SpeedButton7Click(QObject *Sender) { DayLessButtonClick(Sender); }
void CalendarModule::SpeedButton9Click(QObject *Sender) { SpeedButton13Click(Sender); }
void CalendarModule::SpeedButton6Click(QObject *Sender) { SpeedButton2Click(Sender); }

// ---- Year buttons (Mini-View) -------------------------------------------------------------------

void CalendarModule::SpeedButton33Click(QObject *)
{
    // In Julian mode the button moves only JulianYear and redraws that view; the selected date
    // stays as it is. The year stops at 1752, so a further press there changes nothing.
    if (calendar::JulianMode == 1) {
        Shape46->move(Shape46->x(), 200);
        JulianYear = std::min(JulianYear + 1, 1752);
        JulianViewRedraw();
        return;
    }
    SelectDate(calendar::NextYear(selectedDate(*this)));
}

void CalendarModule::SpeedButton23Click(QObject *)
{
    // The counterpart of the forward button: the Julian year stops at 1 and the selected date is
    // not touched.
    if (calendar::JulianMode == 1) {
        Shape46->move(Shape46->x(), 200);
        JulianYear = std::max(JulianYear - 1, 1);
        JulianViewRedraw();
        return;
    }
    SelectDate(calendar::PreviousYear(selectedDate(*this)));
}

// ---- Up-downs -----------------------------------------------------------------------------------

void CalendarModule::SetDiaryButtonsForYear(int Year)
{
    const bool diaryYear = organiser::IsDiaryYear(Year);
    ToolButton55->setEnabled(diaryYear);
    ToolButton58->setEnabled(diaryYear);
}

void CalendarModule::UpDown7Click(QObject *, ui::UpDownButton)
{
    // The control's position is not trusted to lie within the calendar's years, and everything
    // below uses the clamped value.
    const int year = std::clamp(UpDown7->Position(), calendar::FirstCalendarYear, calendar::LastCalendarYear);
    const bool diaryYear = organiser::IsDiaryYear(year);
    const bool lock = (SidePanelView == 3 || SidePanelView == 4) && !diaryYear;
    // Has to run before the memo is cleared below, or typed text not yet saved would be gone. The
    // day is fitted to the target year, as 29 February does not exist in every one.
    KeepTypedDiaryText({year, CalMonth, calendar::ClampDay(CalDay, CalMonth, year)});
    // Memos not made yet are made for a diary view, which fills them and sets their lock then.
    if (TransMemo2) {
        // Also lifts an earlier lock, since lock is false again once the year suits the diary or
        // another side panel is open.
        TransMemo2->setReadOnly(lock);
        for (ui::TMemo *memo : WeekDiaryMemos)
            memo->setReadOnly(lock);
        if (lock)
            TransMemo2->Clear();
    }
    SetDiaryButtonsForYear(year);
    SelectDate({year, CalMonth, calendar::ClampDay(CalDay, CalMonth, year)});
    // Exists only once its page has been built, hence the test.
    if (form().UpDown12)
        form().UpDown12->setPosition(CalYear);
}

void CalendarModule::UpDown10Click(QObject *, ui::UpDownButton)
{
    const calendar::MonthUpDownMove move = calendar::MonthFromUpDown(UpDown10->Position(), selectedDate(*this));
    // The move yields a position as well as a date; writing it back keeps the control in step with
    // the month chosen.
    UpDown10->setPosition(move.Position);
    SetDiaryButtonsForYear(move.Date.Year);
    // Comes before the Clear below for the same reason as in UpDown7Click: unsaved text must be
    // kept first.
    KeepTypedDiaryText(move.Date);
    const bool diaryYear = organiser::IsDiaryYear(move.Date.Year);
    if (TransMemo2) {
        for (ui::TMemo *memo : WeekDiaryMemos)
            memo->setReadOnly(!diaryYear);
        if (!diaryYear)
            TransMemo2->Clear();
    }
    SelectDate(move.Date);
}

// Handles the right button only; an ordinary step arrives through UpDown7Click.
void CalendarModule::UpDown7MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        RightButtonCal(Sender);
}

void CalendarModule::UpDown10MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        RightButtonCal(Sender);
}

// ---- The month menu ---------------------------------------------------------------------------

void CalendarModule::ShowMonthSelector(int X, int Y) { MonthSelector->Popup(X, Y); }

void CalendarModule::Image2MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // The cursor position is in screen coordinates, as the popup needs. The menu opens a little
    // below the pointer and to its left: a pointer at 500, 300 gives 410, 310.
    const QPoint p = QCursor::pos();
    ShowMonthSelector(p.x() - 90, p.y() + 10);
}

void CalendarModule::Image5MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    const QPoint p = QCursor::pos();
    ShowMonthSelector(p.x(), p.y() + 13);
}

// Month runs from 1 to 12. In Julian mode it changes only the Julian view; otherwise it moves the
// selected date within the same year and runs DateTimePicker1Change directly, whatever page is
// shown.
void CalendarModule::MonthSelected(int Month)
{
    TForm1 &f = form();
    if (calendar::JulianMode == 1) {
        JulianMonth = Month;
        JulianViewRedraw();
        return;
    }
    // Keeps the old date for the moon panel's comparison, so it must precede the change to the
    // picker.
    PrevPickerDate = DateTimePicker1->DateTime();
    CalMonth = Month;
    UpDown10->setPosition(Month);
    // The day is fitted before a date is built from it: going from 31 January to February would
    // otherwise give an invalid QDate.
    CalDay = calendar::ClampDay(CalDay, CalMonth, CalYear);
    DateTimePicker1->setDateTime(QDateTime(QDate(CalYear, Month, CalDay), QTime(0, 0)));
    SetMiniViewDate(DateTimePicker1->DateTime());
    DateTimePicker1Change(DateTimePicker1);
    // Drawn last, when the date fields already hold the new month.
    if (f.PageControl1->ActivePageIndex() == pgMoonPhases)
        f.MoonPhaseDisplayB();
}

// The twelve menu entries differ only in the month number they pass on, counted from 1 as QDate
// does.
void CalendarModule::January1Click(QObject *) { MonthSelected(1); }
void CalendarModule::February1Click(QObject *) { MonthSelected(2); }
void CalendarModule::March1Click(QObject *) { MonthSelected(3); }
void CalendarModule::April1Click(QObject *) { MonthSelected(4); }
void CalendarModule::May1Click(QObject *) { MonthSelected(5); }
void CalendarModule::June1Click(QObject *) { MonthSelected(6); }
void CalendarModule::July1Click(QObject *) { MonthSelected(7); }
void CalendarModule::August1Click(QObject *) { MonthSelected(8); }
void CalendarModule::September1Click(QObject *) { MonthSelected(9); }
void CalendarModule::October1Click(QObject *) { MonthSelected(10); }
void CalendarModule::November1Click(QObject *) { MonthSelected(11); }
void CalendarModule::December1Click(QObject *) { MonthSelected(12); }
