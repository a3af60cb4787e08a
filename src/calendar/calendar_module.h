// The calendar's part of the main window: the Calendar and Mini-View pages, the date-change road, navigation and the Julian view.
#pragma once

#include "calendar/core/calendar_settings.h"
#include "ui/forward.h"

#include <QString>

class QWidget;
class TForm1;

class CalendarModule : public calendar::CalendarSettings {
public:

    // Calendar page
    ui::TDateTimePicker *DateTimePicker1 = nullptr;
    ui::TImage *StarSignImage = nullptr;
    ui::TToolButton *ToolButton56 = nullptr;  // "Moon Phases" side-panel button
    // Mini-View page
    ui::TPanel *Panel11 = nullptr;            // toolbar panel
    ui::TToolBar *ToolBar2 = nullptr;
    ui::TToolButton *ToolButton2 = nullptr, *ToolButton3 = nullptr, *ToolButton4 = nullptr,
                    *ToolButton5 = nullptr, *ToolButton6 = nullptr, *ToolButton7 = nullptr,
                    *ToolButton8 = nullptr, *ToolButton9 = nullptr, *ToolButton10 = nullptr,
                    *ToolButton11 = nullptr, *ToolButton12 = nullptr;
    ui::TGroupBox *GroupBox11 = nullptr;
    ui::TPanel *Panel33 = nullptr, *Panel34 = nullptr;  // Julian-view panels
    ui::TDateTimePicker *DateTimePicker3 = nullptr;
    ui::TLabel *Label446 = nullptr, *Label447 = nullptr, *Label448 = nullptr;

    int CalYear = 0, CalMonth = 0, CalDay = 0;

    // The date-change road: every control that moves the calendar's date ends here.
    void DateTimePicker1Change(QObject *Sender);
    // The Mini-View picker.
    void DateTimePicker3Change(QObject *Sender);
    // Leaves the Julian view.
    void ClearJulianCalendar();
    // Filled with the side panel: rebuilds the two mini calendars.
    void CalcMiniCalendar();

protected:
    // Creates and places the controls of the pages this subsystem owns.
    void BuildCalendarModulePages();
    TForm1 &form();
    const TForm1 &form() const;
};
