// Events, diaries, contacts and quotations: their pages and handlers in the main window.
#pragma once

#include "organiser/core/alarm_clocks.h"
#include "organiser/core/diary_tables.h"
#include "organiser/core/organiser_settings.h"
#include "organiser/core/year_events.h"
#include "ui/forward.h"

#include <QString>
#include <Qt>

#include <array>
#include <cstdint>

class QPainter;
class QRect;
class QWidget;
class TForm1;
class TForm2;

class OrganiserModule : public organiser::OrganiserSettings {
public:
    // Events page
    ui::TImage *EventsImage = nullptr;
    ui::TTrackBar *TrackBar1 = nullptr;     // the picture's brightness, hidden until asked for
    ui::TLabel *EventLabel100 = nullptr;    // "Scheme: " + the current scheme's name
    ui::TLabel *Label103 = nullptr;         // "Year:"
    ui::TLabel *Label195 = nullptr;         // the year shown
    ui::TUpDown *UpDown5 = nullptr;         // "Change Event Year"
    ui::TLabel *RXEventLabel368 = nullptr;  // the next-event line
    // The fifty rows of the year's events: name, weekday and date labels; index 1..50.
    struct EventListRow {
        ui::TLabel *Name = nullptr;
        ui::TLabel *Weekday = nullptr;
        ui::TLabel *Date = nullptr;
    };
    std::array<EventListRow, organiser::MaxActiveEvents + 1> EventListRows{};

    // Event Editor page
    ui::TComboBox *SchemeBox = nullptr;
    ui::TListBox *EventEditorListBox = nullptr;  // every stored event, checked when active
    ui::TListBox *CopyEventListBox = nullptr;    // this year's events, with their categories
    ui::TButton *SortByDateButton = nullptr;
    ui::TButton *SortByNameButton = nullptr;
    // On This Day page
    ui::TDateTimePicker *OnThisDayPicker = nullptr;
    ui::TMemo *Memo1 = nullptr;  // the day's text
    ui::TImage *OnThisDayImg = nullptr;
    ui::TSpeedButton *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton6 = nullptr,
                     *SpeedButton9 = nullptr;  // "-D", "+D", "-M", "+M"
    ui::TButton *Button13 = nullptr;           // "Today"
    ui::TToolBar *ToolBar6 = nullptr;
    ui::TToolButton *ToolButton19 = nullptr, *ToolButton26 = nullptr, *ToolButton27 = nullptr,
                    *ToolButton20 = nullptr;  // save, undo, restore, help
    ui::TBitBtn *BitBtn46 = nullptr, *BitBtn47 = nullptr, *BitBtn48 = nullptr, *BitBtn49 = nullptr, *BitBtn50 = nullptr,
                *BitBtn51 = nullptr, *BitBtn53 = nullptr, *ComicsButton = nullptr;
    // Events page's clock line and statistics line
    ui::TLabel *EventLabel193 = nullptr, *EventLabel194 = nullptr;
    // Event Editor page's buttons, counts line, rule line and the rule parts' names
    ui::TBitBtn *NewEventButton = nullptr, *EditEventButton = nullptr, *DeleteEventButton = nullptr;
    ui::TBitBtn *NewSchemeButton = nullptr;
    ui::TLabel *Label257 = nullptr;  // "Events: .. of 200, Active: .., No: .. (On)"
    ui::TLabel *Label207 = nullptr;  // the selected event's rule
    ui::TComboBox *EventCombo1 = nullptr, *EventCombo2 = nullptr, *EventCombo3 = nullptr;  // day, weekday, month
    // The event dialog, made on first use and kept.
    TForm2 *Form2 = nullptr;
    // Contacts page
    ui::TListBox *ContactsListBox = nullptr;
    ui::TSpeedButton *PersonalBut = nullptr, *BusinessBut = nullptr, *AllBut = nullptr;  // filters
    ui::TBitBtn *NewContactBut = nullptr, *DeleteContactBut = nullptr, *EditContactBut = nullptr;
    // Quotations and the alarm clocks
    ui::TPanel *QuotePanel = nullptr;
    ui::TMemo *Memo3 = nullptr;                 // the quotation's text
    ui::TEdit *AuthorEdit = nullptr;            // its author
    ui::TSpeedButton *SpeedButton81 = nullptr;  // "Random"
    // The "Alarm Clock" group of the Options page.
    ui::TButton *AlarmClockButton = nullptr;  // opens the window that holds the group
    QWidget *AlarmWindow = nullptr;
    ui::TGroupBox *AlarmGroupBox = nullptr;
    ui::TSpeedButton *Alarm1Button = nullptr, *Alarm2Button = nullptr, *Alarm3Button = nullptr, *Alarm4Button = nullptr;
    ui::TDateTimePicker *DateTimePicker4 = nullptr;  // "Alarm Date"
    ui::TDateTimePicker *DateTimePicker5 = nullptr;  // "Alarm Time"
    ui::TComboBox *ComboBox9 = nullptr;              // the alarm sound
    ui::TCheckBox *DateCheck = nullptr, *TimeCheck = nullptr;
    ui::TToolButton *ToolButton54 = nullptr;  // "Alarm On/Off", down = on
    ui::TToolButton *ToolButton59 = nullptr;  // "Choose User Sound"
    ui::TBitBtn *BitBtn22 = nullptr;          // "Alarm Note"
    ui::TBitBtn *BitBtn23 = nullptr;          // "Test Alarm"

    // The current scheme: stored events 1..EventCount (record 0 is the sorts' swap buffer).
    organiser::TEventTable EventTable{};
    int EventCount = 0;
    int SelectedEventIndex = 0;
    QString EventSchemeFile;  // full path
    // The active events placed in CalYear (entry 0 is the date sort's swap buffer).
    organiser::TYearEvents YearEvents{};
    int ActiveEventCount = 0;
    int InactiveEventCount = 0;

    bool EventSortByName = true;

    // Scheme files.
    void ReadEvents(bool RefillEditorList);
    void WriteEventsToDisk();
    // Sorts and writes the whole table to the current scheme file, then re-reads it with the
    // editor's list refilled. A failed write is reported and the file keeps what it held.
    void StoreEventTable();
    void SortEventsByName();
    bool EventNameExists(const QString &Name) const;
    void DeleteSelectedEvent();
    void ConvertOldEventSchemes();
    // "Data\Scheme6nn.TXT" of scheme n (1..10).
    static QString SchemeFileName(int n);

    // The events of the day and the Events page.
    void EventDisplay2(bool ReRead, bool DayLines, bool ListRows);
    // Refreshes the events after CalYear, CalMonth or CalDay changed, in the chosen order.
    void ResortEvents();
    void SortByNameButtonClick(QObject *Sender);
    void SortByDateButtonClick(QObject *Sender);
    void UpDown5Click(QObject *Sender, ui::UpDownButton Button);
    void UpDown5MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void EventsImageMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // A click on any label of row n of the Events page's list.
    void SelectWindow(int n);
    void EventListRowClick(int n);

    // The Event Editor page.
    void EventEditorListBoxClick(QObject *Sender);
    void EventEditorListBoxClickCheck(QObject *Sender);
    void EventEditorListBoxDblClick(QObject *Sender);
    void CopyEventListBoxDrawItem(QObject *Sender, QPainter &Canvas, int Index, const QRect &Rect, bool Selected);
    void DeleteEventButtonClick(QObject *Sender);
    void SchemeBoxChange(QObject *Sender);
    void NewSchemeButtonClick(QObject *Sender);
    // The event dialog's openers.
    void NewEventButtonClick(QObject *Sender);
    void EditEventButtonClick(QObject *Sender);

    void OnThisDayPickerChange(QObject *Sender);
    void ToolButton19Click(QObject *Sender);  // save, keeping the text before the first save
    void ToolButton26Click(QObject *Sender);  // undo
    void ToolButton27Click(QObject *Sender);  // restore
    void ToolButton20Click(QObject *Sender);  // help
    void OnThisDayImgMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // Diaries: 2000..2009 and 2010 from their fixed files; the years around CalYear from the
    // per-year files.
    organiser::TDiary2000Table Diary2000Table{};
    organiser::TDiaryYear Diary2010Table{};
    organiser::TDiaryYear DiaryPrevYear{}, DiaryCurYear{}, DiaryNextYear{};
    // Today's On This Day file, without its extension.
    QString OnThisDayPath;
    // Filled with the diaries: reads the per-year diary file of a year into a buffer.
    void LoadDiaryYear(int Year, organiser::TDiaryYear &Buffer);
    // Splits the On This Day source into its day files (the first run).
    void SplitOnThisDay();
    // Filled with the contacts: reads the contacts of the chosen filter into the list.
    void ReadContacts();
    // Filled with the quotations: opens Data\QUOTES.DAT and shows its first record.
    void OpenQuoteFile();
    // The alarm clocks: the alarm shown in the editor (1..4), and the editor's handlers.
    int SelectedAlarm = 1;
    void Alarm1ButtonClick(QObject *Sender);
    void Alarm2ButtonClick(QObject *Sender);
    void Alarm3ButtonClick(QObject *Sender);
    void Alarm4ButtonClick(QObject *Sender);
    void DateTimePicker4Change(QObject *Sender);
    void DateTimePicker5Change(QObject *Sender);
    void ComboBox9Change(QObject *Sender);
    void DateCheckClick(QObject *Sender);
    void TimeCheckClick(QObject *Sender);
    void ToolButton54Click(QObject *Sender);
    void BitBtn22Click(QObject *Sender);
    void BitBtn23Click(QObject *Sender);
    void ToolButton59Click(QObject *Sender);
    // Rings the alarms due at this tick's second (run by every tick).
    void CheckAlarmClocks();

    // Page builders, run by the page table; the alarm group is built with the Options page.
    void BuildEventsPage();
    void BuildEventEditorPage();
    void BuildAlarmClockGroup(QWidget *page);
    void BuildOnThisDayPage();

protected:
    TForm1 &form();
    const TForm1 &form() const;

private:
    organiser::YearContext YearContextNow() const;
    // The alarm editor: shows alarm k, and enables the pickers by the alarm's state.
    void ShowAlarm(int k);
    void EnableAlarmPickers(const organiser::TAlarmClock &a);
    organiser::TAlarmClock &ShownAlarm();
    // Selects the alarm's sound entry in the list (none when its entry is not listed).
    void ShowAlarmSound(int code);
    // Plays the sound of an entry's code, looping or once; answers whether a loop now plays.
    bool PlayAlarmSound(int code, const QString &userPath, bool loop);
    void RingAlarm(int k);
    // Runs a prompt with the always-on-top window let down for it.
    template <class F>
    auto WithTopmostLowered(F prompt);
    void ShowSchemeProblems(const QString &path, const QList<organiser::SchemeProblem> &problems);
    void ShowWriteFailure(const QString &error);
    void ReturnEventsPageToThisYear(ui::MouseButton Button);
    // Loads the day file of OnThisDayPath into the memo.
    void ShowOnThisDayFile();
    // The last faults shown, so a faulty file is reported once rather than at every date change.
    QString lastProblemReport_;
};
