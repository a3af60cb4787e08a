// The calendar's part of the main window: the Calendar and Mini-View pages, the date-change
// road, the month grid displays, date navigation, the return to today, the mini calendars and
// the side panel, the sun line, the diary panels, the Julian view and the Jewish date box.
#pragma once

#include "app/core/page_index.h"
#include "calendar/core/calendar_settings.h"
#include "calendar/core/month_grid.h"
#include "calendar/day_markers.h"
#include "ui/forward.h"
#include "ui/page_member.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <Qt>

#include <array>
#include <cstdint>

class QWidget;
class TForm1;

class CalendarModule : public calendar::CalendarSettings {
public:
    // The window that builds this module's pages when code first needs their controls
    // (ui/page_member.h).
    ui::PageBuilds pageBuilds_;

    // ---- Calendar page (page 0) ---------------------------------------------------------
    ui::TPanel *Panel14 = nullptr;  // top status panel
    ui::TLabel *Label489 = nullptr, *Label490 = nullptr, *Label492 = nullptr, *Label493 = nullptr;
    ui::TPanel *Panel3 = nullptr;  // date bar
    ui::TShape *Shape32 = nullptr;
    ui::TLabel *Label487 = nullptr;                  // the sun line
    ui::TImage *Image3 = nullptr;                    // "Desktop Clock": the desk clock
    ui::TDateTimePicker *DateTimePicker1 = nullptr;  // "Calendar Date Picker"
    ui::TImage *Image2 = nullptr;                    // "Calendar Month Selector"
    ui::TUpDown *UpDown7 = nullptr;                  // "Change Year"
    ui::TUpDown *UpDown10 = nullptr;                 // "Change Month"
    ui::TSpeedButton *SpeedButton2 = nullptr, *DayLessButton = nullptr, *SpeedButton1 = nullptr,
                     *SpeedButton13 = nullptr;  // "-M", "-D", "+D", "+M"
    ui::TImage *StarSignImage = nullptr;        // the month picture
    ui::TShape *Shape5 = nullptr;               // the white field behind the day cells
    ui::TBevel *Bevel8 = nullptr, *Bevel7 = nullptr;
    ui::TShape *Shape9 = nullptr, *Shape10 = nullptr;  // selected day, today
    std::array<ui::TLabel *, 7> CalHeaderLabels{};     // Label81, Label251 .. Label256
    std::array<ui::TLabel *, 42> CalDayLabels{};       // cells 0..41, row by row
    std::array<ui::TLabel *, 6> CalWeekLabels{};       // Label245 .. Label250
    ui::TLabel *Label3 = nullptr;                      // side panel's title bar
    ui::TToolBar *SidePanelBar = nullptr;
    ui::TToolButton *ToolButton53 = nullptr;  // diary save
    ui::TToolButton *ToolButton55 = nullptr;  // "Diary"
    ui::TToolButton *ToolButton56 = nullptr;  // "Moon Phases"
    ui::TToolButton *ToolButton57 = nullptr;  // "Mini-Calendars"
    ui::TToolButton *ToolButton58 = nullptr;  // "Weekly Diary"
    ui::TPanel *Panel19 = nullptr;            // moon-phase view
    // The moon-phase view's five rows (the astronomy module fills them): phase picture, weekday
    // and date line; Image16 .. Image20, Label646 .. Label650, Label652 .. Label656.
    std::array<ui::TImage *, 5> MoonPanelImages{};
    std::array<ui::TLabel *, 5> MoonPanelWeekdays{};
    std::array<ui::TLabel *, 5> MoonPanelDates{};
    ui::TImage *Image1 = nullptr;    // the Moon now, lit part and tilt
    ui::TLabel *Label517 = nullptr;  // its illuminated percentage
    ui::TPanel *Panel30 = nullptr;   // day diary
    ui::TImage *Image6 = nullptr;
    ui::TLabel *TextDiary = nullptr, *Label347 = nullptr;
    // The diary memos (day and week) are made when a diary view first shows or is first used;
    // null until then: MakeDiaryMemos().
    ui::TMemo *Memo4 = nullptr, *TransMemo2 = nullptr;
    ui::TPanel *Panel17 = nullptr, *Panel18 = nullptr;  // mini calendars
    std::array<ui::TLabel *, 2> MiniTitleLabels{};      // Label553, Label640
    std::array<std::array<ui::TLabel *, 7>, 2> MiniHeaderLabels{};
    std::array<std::array<ui::TLabel *, 42>, 2> MiniDayLabels{};  // cells 0..41, row by row
    std::array<std::array<ui::TLabel *, 6>, 2> MiniWeekLabels{};
    ui::TPanel *Panel50 = nullptr, *Panel51 = nullptr;  // week diary
    std::array<ui::TLabel *, 7> WeekDiaryHeadings{};    // TextMonday .. TextSunday
    std::array<ui::TMemo *, 7> WeekDiaryMemos{};        // Memo5 .. Memo11
    ui::TShape *Shape6 = nullptr;                       // bottom band
    ui::TLabel *Label374 = nullptr, *Label279 = nullptr, *Label109 = nullptr, *Label102 = nullptr;
    ui::TImage *LeapImage = nullptr;  // shown in a leap year
    ui::TLabel *Label369 = nullptr;   // the update banner
    ui::TShape *Shape31 = nullptr;    // behind it
    ui::TPopupMenu *MonthSelector = nullptr;
    std::array<ui::TMenuItem *, 12> MonthSelectorItems{};  // January1 .. December1

    // ---- Mini-View page (page 12) -------------------------------------------------------
    ui::PageMember<ui::TPanel> Panel11{pageBuilds_, pgMiniView};  // toolbar panel
    ui::PageMember<ui::TToolBar> ToolBar2{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TToolButton> ToolButton2{pageBuilds_, pgMiniView}, ToolButton3{pageBuilds_, pgMiniView},
        ToolButton4{pageBuilds_, pgMiniView}, ToolButton5{pageBuilds_, pgMiniView},
        ToolButton6{pageBuilds_, pgMiniView}, ToolButton7{pageBuilds_, pgMiniView},
        ToolButton8{pageBuilds_, pgMiniView}, ToolButton9{pageBuilds_, pgMiniView},
        ToolButton10{pageBuilds_, pgMiniView}, ToolButton11{pageBuilds_, pgMiniView},
        ToolButton12{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TGroupBox> GroupBox11{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TShape> Shape45{pageBuilds_, pgMiniView},
        Shape47{pageBuilds_, pgMiniView};  // top and bottom lines
    ui::PageMember<ui::TDateTimePicker> DateTimePicker3{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TImage> Image5{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TPanel> Panel8{pageBuilds_, pgMiniView};  // the grid
    ui::PageMember<ui::TBevel> Bevel2{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TShape> Shape44{pageBuilds_, pgMiniView},
        Shape46{pageBuilds_, pgMiniView};                                          // today, selected day
    ui::PageMembers<ui::TLabel, 7> MiniViewHeaderLabels{pageBuilds_, pgMiniView};  // Label375, Label383 .. Label418
    ui::PageMembers<ui::TLabel, 42> MiniViewDayLabels{pageBuilds_, pgMiniView};    // cells 0..41, row by row
    ui::PageMembers<ui::TLabel, 6> MiniViewWeekLabels{pageBuilds_, pgMiniView};    // Label426 .. Label431
    ui::PageMember<ui::TSpeedButton> SpeedButton23{pageBuilds_, pgMiniView}, SpeedButton29{pageBuilds_, pgMiniView},
        SpeedButton30{pageBuilds_, pgMiniView}, SpeedButton31{pageBuilds_, pgMiniView},
        SpeedButton32{pageBuilds_, pgMiniView}, SpeedButton33{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TLabel> Label446{pageBuilds_, pgMiniView}, Label447{pageBuilds_, pgMiniView},
        Label448{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TPanel> Panel33{pageBuilds_, pgMiniView},
        Panel34{pageBuilds_, pgMiniView};  // Julian-view panels
    ui::PageMember<ui::TLabel> JulLabel{pageBuilds_, pgMiniView};
    ui::PageMember<ui::TEdit> JulYearEdit2{pageBuilds_, pgMiniView};
    // The Mini-View picker's date and time, the page made or not: the picker shows it once
    // made, and its change reads it.
    QDateTime MiniViewDate;
    void SetMiniViewDate(const QDateTime &DateTime);
    // A new date in the picker, its time of day kept.
    void SetMiniViewDay(const QDate &Date);

    // ---- The calendar's state ------------------------------------------------------------
    int CalYear = 0, CalMonth = 0, CalDay = 0;
    std::uint16_t CalWeekday = 0;  // 0 Monday .. 6 Sunday
    int GridFirstWeekday = 0;
    int CalMonthDays = 0;
    std::uint16_t GridMonth = 0, GridDay = 0;
    QDateTime PrevPickerDate;
    std::uint8_t PrefGridPending = 0;
    std::uint8_t ReturnedToToday = 1;
    calendar::MonthGrid CalendarGrid, PrintGridCopy, MiniGridA, MiniGridB, JulianGrid;
    int SelectedGridCell = 0;  // 1..42, the cell of CalDay in CalendarGrid
    calendar::DayMarkers Markers;
    // The month whose picture MonthPicture holds (0: none yet).
    int LoadedPictureMonth = 0;
    QImage MonthPicture;
    // Passed to the astronomy library's rise and set (see UKDstStartFlag there).
    std::int32_t UKDstStartFlag = 0;
    // 1 when the calendar font is 14 points or more: the day markers sit one pixel lower.
    int LargeCalendarFont = 0;
    // The Julian view.
    int JulianMonth = 10, JulianYear = 1582;
    int JulianSelCell = 0;

    // ---- The date-change road and the displays -------------------------------------------
    // The one entry for a new selected date: CalYear, CalMonth and CalDay take it, the three
    // date pickers show it, and the page shown is refreshed (the Calendar and Mini-View pages
    // by their pickers' change, any other page by the On This Day picker's).
    void SelectDate(const calendar::CivilDate &Date);
    void DateTimePicker1Change(QObject *Sender);
    void DateTimePicker3Change(QObject *Sender);
    void OldCalDisplay(const calendar::MonthGrid &Grid, const calendar::GridWeeks &Weeks);
    void NewCalDisplay(const calendar::MonthGrid &Grid, const calendar::GridWeeks &Weeks);
    void PrefCalDisplay(const calendar::MonthGrid &Grid);

    // ---- Navigation -----------------------------------------------------------------------
    // The 42 day cells share these handlers; the sender tells the cell.
    void Label21MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label21DblClick(QObject *Sender);
    void LeftButtonCal(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);   // +D
    void DayLessButtonClick(QObject *Sender);  // -D
    void SpeedButton13Click(QObject *Sender);  // +M
    void SpeedButton2Click(QObject *Sender);   // -M
    // The On This Day page's buttons forward to the Calendar page's.
    void SpeedButton8Click(QObject *Sender);
    void SpeedButton7Click(QObject *Sender);
    void SpeedButton9Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void SpeedButton33Click(QObject *Sender);  // +Y
    void SpeedButton23Click(QObject *Sender);  // -Y
    void UpDown7Click(QObject *Sender, ui::UpDownButton Button);
    void UpDown10Click(QObject *Sender, ui::UpDownButton Button);
    void UpDown7MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void UpDown10MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image2MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image5MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void January1Click(QObject *Sender);
    void February1Click(QObject *Sender);
    void March1Click(QObject *Sender);
    void April1Click(QObject *Sender);
    void May1Click(QObject *Sender);
    void June1Click(QObject *Sender);
    void July1Click(QObject *Sender);
    void August1Click(QObject *Sender);
    void September1Click(QObject *Sender);
    void October1Click(QObject *Sender);
    void November1Click(QObject *Sender);
    void December1Click(QObject *Sender);

    // ---- Return to today and week start ---------------------------------------------------
    void RightButtonCal(QObject *Sender);
    void Shape5MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void CalendarTabSheetMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The main window's own surface; the window passes its right clicks here.
    void FormMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Panel8MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Button13Click(QObject *Sender);  // On This Day "Today"
    // The seven weekday headers share this handler.
    void Label81MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void DateTimePicker2Change(QObject *Sender);
    void CurrentdateButton1Click(QObject *Sender);
    void CurrentDateButton2Click(QObject *Sender);

    // ---- Mini-View page's toolbar and lines (mini_view.cpp), Calendar page's picture and
    // moon-phase button (calendar_page.cpp) ---------------------------------------------------
    void ToolButton2Click(QObject *Sender);
    void ToolButton3Click(QObject *Sender);
    void ToolButton4Click(QObject *Sender);
    void ToolButton5Click(QObject *Sender);
    void ToolButton6Click(QObject *Sender);
    void ToolButton7Click(QObject *Sender);
    void ToolButton8Click(QObject *Sender);
    void ToolButton10Click(QObject *Sender);
    void ToolButton11Click(QObject *Sender);
    void ToolButton12Click(QObject *Sender);
    void Label447MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label448MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label446Click(QObject *Sender);
    void StarSignImageMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ToolButton56MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // ---- Mini calendars and side panel -----------------------------------------------------
    void CalcMiniCalendar();
    void ToolButton56Click(QObject *Sender);
    void ToolButton57Click(QObject *Sender);
    void Label3MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The moon panel's picture: the left button shows the Astronomy page, another opens a sky chart.
    void Image1MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The sun line: the left button puts the next-phase text in the side panel's title, another
    // shows the Astronomy page.
    void Label487MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The status line: switches the real-time astronomy line on or off.
    void Label492MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // ---- Diaries -------------------------------------------------------------------------
    void ToolButton55Click(QObject *Sender);
    void ToolButton58Click(QObject *Sender);
    void ToolButton53Click(QObject *Sender);
    void TransMemo2Change(QObject *Sender);
    void Memo4Change(QObject *Sender);
    void LoadDiaryPosition();
    void SaveDiaryPosition();

    // ---- Julian view -----------------------------------------------------------------------
    void ClearJulianCalendar();
    void RootJulianCal(int Month, int Year);
    void JulCalDisplay(const calendar::MonthGrid &Grid, const calendar::GridWeeks &Weeks);
    void CleanJulCalendar(int Cell);
    void ToolButton9Click(QObject *Sender);
    void ToolButton9MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void SpeedButton29Click(QObject *Sender);  // -M
    void SpeedButton32Click(QObject *Sender);  // +M
    void SpeedButton30Click(QObject *Sender);  // -D
    void SpeedButton31Click(QObject *Sender);  // +D
    // The 42 Mini-View cells and the seven Mini-View headers share these handlers.
    void Label377MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label375MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void JulYearEdit2Change(QObject *Sender);
    // Typing in the year box ended: it shows the year the view shows.
    void JulYearEdit2Exit(QObject *Sender);
    void JulLabelMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ToolButton12MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // ---- Jewish date box -------------------------------------------------------------------
    void JewishDateConversion();

    // Page builders, run by the page table: the Calendar page with its side panel
    // (calendar_page_build.cpp) and the Mini-View page (mini_view_build.cpp).
    void BuildCalendarPage();
    void BuildMiniViewPage();
    // What a Mini-View page made after the start shows from the members and the start's look.
    void TakeMiniViewState();

    // Stores and writes diary text typed and not saved, for the day or week the memos were
    // filled for, as the Save button does; true when nothing was typed or the text reached the
    // disk. A failure is told in one box (or, with Failure given, its text handed back for the
    // caller to tell) and the typed text stays in the memos.
    bool SaveTypedDiaryText(QString *Failure = nullptr);
    // The day or week the memos were filled for, as a message names it.
    QString DiaryMemoDays() const;

    // The weekday names over the calendar's and the Mini-View's grids, by the week start.
    void WriteWeekdayHeaders();

protected:
    TForm1 &form();
    const TForm1 &form() const;

private:
    void BuildSidePanel();
    // Road steps kept apart for reading.
    void LoadMonthPicture(int Month);
    // Road steps 17 to 24: statistics, the Sun, the day's events, the Moon, twilight, sun line.
    void ShowDayFigures(const QDate &Date, QObject *Sender);
    void FillDiaryPanels();
    void EnterDiaryView(int View);
    // Makes the nine diary memos of the day and week views, once.
    void MakeDiaryMemos();
    void LimitDiaryMemos();
    // The per-year buffers of CalYear - 1, CalYear and CalYear + 1, read again from their files.
    void ReloadDiaryYearBuffers();
    // Diary text the user typed and did not save is stored and written, as the Save button
    // does, for the day or week the memos were filled for, before they show another date.
    void KeepTypedDiaryText(const calendar::CivilDate &NextDate);
    // True while a memo holds text the user typed and has not saved.
    bool DiaryTextTyped() const;
    // Copies the memos of a diary view (3 day, 4 week) into the stores of the date's days.
    void StoreDiaryMemos(int View, const calendar::CivilDate &Date);
    // Writes the diary tables and the per-year files that a view of the date reaches, those whose
    // lines changed since they were read or written; false when one could not be written. Every
    // file that failed is told in one box, each with its reason, followed by AfterFailure, which
    // says what became of the entries; with Failure given, the box's text is handed back instead.
    bool WriteDiaryFiles(int View, const calendar::CivilDate &Date, const QString &AfterFailure,
                         QString *Failure = nullptr);
    // The view and date whose entries the memos were last filled with, and the year whose
    // neighbours the three per-year buffers hold.
    int diaryMemoView_ = 0;
    calendar::CivilDate diaryMemoDate_{};
    int diaryBufferYear_ = 0;
    // 27..31 December 2010 were once kept twice; the first use of the diary joins the copies.
    void MergeOld2010DiaryOnce();
    bool old2010Merged_ = false;
    void MonthSelected(int Month);
    void SetDiaryButtonsForYear(int Year);
    void ShowMonthSelector(int X, int Y);
    void JulianViewRedraw();
    void MiniViewCellClick(int Cell, ui::MouseButton Button);
    void ShowJulianSunTimes(int Day);
    void WeekStartToggle();
    void SwitchSidePanel(int View);
    void PlaceMiniCalendarPanel();
    // The shown-month picture could not be read: said once per run.
    bool pictureFallbackShown_ = false;
};
