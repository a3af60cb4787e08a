// Events, diaries, contacts and quotations: their pages and handlers in the main window.
#pragma once

#include "organiser/core/alarm_clocks.h"
#include "organiser/core/contacts.h"
#include "organiser/core/diary_tables.h"
#include "organiser/core/events_reader.h"
#include "organiser/core/organiser_settings.h"
#include "organiser/core/quotations.h"
#include "organiser/core/year_events.h"
#include "ui/forward.h"

#include <QDate>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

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
    // The picture's size on the page, also the size of the start's work pictures.
    static constexpr QSize EventsPictureSize{568, 374};
    // The year of the page's up-down and of its year line: kept while the page is not built,
    // which then shows them; the yearly reports take the up-down's year.
    void SetEventsYear(int Year);
    void SetEventsYearLine(int Year);
    int EventsYear() const;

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
                *BitBtn51 = nullptr, *BitBtn52 = nullptr, *BitBtn53 = nullptr, *ComicsButton = nullptr;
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
    ui::TLabel *Label281 = nullptr;  // " row of rows ... Contacts"
    ui::TPanel *Panel6 = nullptr;    // the shown contact's fields
    ui::TEdit *TitleEdit = nullptr, *SurnameEdit = nullptr, *ChristianNameEdit = nullptr, *CompanyEdit = nullptr,
              *JobTitleEdit = nullptr, *WebsiteEdit = nullptr, *Address1Edit = nullptr, *Address2Edit = nullptr,
              *Address3Edit = nullptr, *Address4Edit = nullptr, *Address5Edit = nullptr, *Address6Edit = nullptr,
              *HomeEdit = nullptr, *MobileEdit = nullptr, *WorkEdit = nullptr, *ExtensionEdit = nullptr,
              *FaxEdit = nullptr, *EMail1Edit = nullptr, *EMail2Edit = nullptr;
    ui::TMemo *MemoEdit = nullptr;       // the comments
    ui::TGroupBox *GroupBox3 = nullptr;  // "Contact Type"
    ui::TRadioButton *PersonalRad1 = nullptr, *Businessrad1 = nullptr;
    ui::TBitBtn *BitBtn11 = nullptr;  // web site
    ui::TBitBtn *BitBtn12 = nullptr, *BitBtn13 = nullptr, *BitBtn14 = nullptr,
                *BitBtn15 = nullptr;                       // dial home, mobile, work, fax
    ui::TBitBtn *BitBtn16 = nullptr, *BitBtn17 = nullptr;  // mail to either address
    ui::TBitBtn *BitBtn19 = nullptr;                       // the address to the clipboard
    ui::TBitBtn *BitBtn20 = nullptr;                       // export
    ui::TBitBtn *BitBtn57 = nullptr;                       // Outlook
    ui::TLabel *Label62 = nullptr;                         // opens the dialling codes
    // The dialling codes panel over the contact fields.
    ui::TPanel *Panel4 = nullptr;
    ui::TImage *Image10 = nullptr;
    ui::TShape *Shape39 = nullptr;
    ui::TLabel *Label61 = nullptr;                               // returns to the contacts
    ui::TComboBox *ComboBox11 = nullptr, *ComboBox13 = nullptr;  // by code, by country
    // The quotation panel of the On This Day page, and its "Q" toggle
    ui::TSpeedButton *QuoteBut = nullptr;
    ui::TPanel *QuotePanel = nullptr;
    ui::TMemo *Memo3 = nullptr;         // the quotation's text
    ui::TEdit *AuthorEdit = nullptr;    // its author
    ui::TEdit *CategoryEdit = nullptr;  // its type
    ui::TLabel *Label333 = nullptr;     // record number "/" count
    ui::TButton *Button18 = nullptr, *Button20 = nullptr, *Button15 = nullptr,
                *Button6 = nullptr;  // "New", "Save", "Insert", "Delete"
    ui::TBitBtn *BitBtn26 = nullptr, *BitBtn27 = nullptr, *BitBtn28 = nullptr,
                *BitBtn29 = nullptr;                                      // first, previous, next, last
    ui::TBitBtn *BitBtn30 = nullptr, *BitBtn25 = nullptr;                 // search by author, by type
    ui::TSpeedButton *SpeedButton79 = nullptr, *SpeedButton78 = nullptr;  // "Next .." author, type
    ui::TSpeedButton *SpeedButton81 = nullptr;                            // "Random"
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
    // The editor's two lists as the last reading gave them: the page fills its lists from
    // these when it is built.
    QList<organiser::EventListRow> YearListRows;
    QList<organiser::EditorListRow> EditorListRows;

    // Scheme files.
    void ReadEvents(bool RefillEditorList);
    // The editor's lists from the rows kept; the check marks only unless refilled.
    void ShowEventEditorLists(bool Refill);
    // The scheme picker's names and its choice.
    void FillSchemeBox();
    // The row the scheme picker shows chosen (-1: none), also while the picker is not built.
    int SchemeListIndex() const;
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
    // The On This Day page's date, kept while the page is not built (its picker shows it when
    // it is): the day's notes and links follow it.
    void SetOnThisDayDate(QDate Date);
    QDate OnThisDayPickerDate() const;
    // A day's notes into the page's memo, kept for the page built later.
    void ShowOnThisDayLines(const QStringList &Lines);
    // The page's picture, shown when it is first drawn.
    static constexpr const char *OnThisDayPicture = "Backgrounds\\On This Day 2.jpg";
    // The dialling codes panel's map (Contacts page; the globe view reads the file itself).
    static constexpr const char *ZoneMapPicture = "Backgrounds\\WorldZone.bmp";
    // The quotation editor shown or hidden, its "Q" button down or up, by HideQuoteEditor.
    void ShowQuoteEditorBySetting();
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
    // Contacts: records 1..ContactCount (record 0 is a spare slot); the list's rows map to
    // records through ContactListMap[1..ContactListCount]; ContactSelected is the row shown
    // (0 none).
    organiser::TContactTable ContactTable{};
    int ContactCount = 0;
    std::array<int, organiser::MaxContacts + 1> ContactListMap{};
    int ContactListCount = 0;
    int ContactSelected = 0;
    // Reads Data\CONTACTS.TXT into the book (ReadContactBook) and lists it on the page, when
    // the page has been made, with the filter of its buttons (ListContactBook).
    void ReadContacts();
    void ReadContactBook();
    void ListContactBook();
    void WriteContacts();
    void ContactsListBoxClick(QObject *Sender);
    void PersonalButClick(QObject *Sender);
    void BusinessButClick(QObject *Sender);
    void AllButClick(QObject *Sender);
    void NewContactButClick(QObject *Sender);
    void EditContactButClick(QObject *Sender);
    void DeleteContactButClick(QObject *Sender);
    void BitBtn20Click(QObject *Sender);
    // Links of the shown contact, the dialling codes and Outlook.
    void BitBtn11Click(QObject *Sender);
    void BitBtn12Click(QObject *Sender);
    void BitBtn13Click(QObject *Sender);
    void BitBtn14Click(QObject *Sender);
    void BitBtn15Click(QObject *Sender);
    void BitBtn16Click(QObject *Sender);
    void BitBtn17Click(QObject *Sender);
    void BitBtn19MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn57Click(QObject *Sender);
    void Label62MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label61MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label62MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label61MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    // Quotations: Data\QUOTES.DAT, read at start-up and kept for the run, its position the
    // record shown.
    organiser::QuoteFile QuoteFile;
    organiser::TQuoteRec QuoteBuffer;
    int QuoteCount = 0;
    bool QuoteNewPending = false;
    // Opens the file and shows its first record (start-up).
    void OpenQuoteFile();
    void FormToRec();
    void RecToForm();
    void CreateNewRec();
    // Stores the editors' quotation: appended when new, else over the record shown. False when
    // the file could not be written (reported; nothing changed).
    bool UpdateRec();
    void InsertRec();
    void DeleteRec();
    enum QuoteMove { qmFirst = 0, qmLast = 1, qmNext = 2, qmPrevious = 3 };
    void MoveRec(int Kind);
    void FindAuthorRec(const QString &Text, bool FromStart);
    void FindCategoryRec(const QString &Text, bool FromStart);
    // Label109 the quotation in double quotes, Label102 its author.
    void ShowQuoteOnCalendar();
    void Button18Click(QObject *Sender);
    void Button20Click(QObject *Sender);
    void Button20MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Button15Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void BitBtn26Click(QObject *Sender);
    void BitBtn27Click(QObject *Sender);
    void BitBtn28Click(QObject *Sender);
    void BitBtn29Click(QObject *Sender);
    void BitBtn25Click(QObject *Sender);
    void BitBtn30Click(QObject *Sender);
    void SpeedButton78Click(QObject *Sender);
    void SpeedButton79Click(QObject *Sender);
    void SpeedButton81Click(QObject *Sender);
    void QuoteButClick(QObject *Sender);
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
    // Finds the alarms due since the last check (run by every tick) and rings them once the
    // tick has returned, so the clocks go on while an alarm's box is open.
    void CheckAlarmClocks();
    // Rings the alarms found due, in turn; one that comes due while a box is open opens its
    // own box over it.
    void RingPendingAlarms();

    // Page builders, run by the page table; the alarm group is built with the Options page.
    void BuildEventsPage();
    void BuildEventEditorPage();
    void BuildAlarmClockGroup(QWidget *page);
    // The alarm editor on the alarm chosen last, its button down (a group built after the
    // start showed the first alarm).
    void ShowSelectedAlarm();
    void BuildOnThisDayPage();
    void BuildQuotePanel(QWidget *page);
    void BuildContactsPage();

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
    QDateTime alarmsCheckedUpTo_;  // the clock reading of the last check
    std::deque<int> pendingAlarms_;
    bool alarmRingPosted_ = false;
    // Runs a prompt with the always-on-top window let down for it.
    template <class F>
    auto WithTopmostLowered(F prompt);
    void ShowSchemeProblems(const QString &path, const QList<organiser::SchemeProblem> &problems);
    void ShowWriteFailure(const QString &error);
    void ReturnEventsPageToThisYear(ui::MouseButton Button);
    // Loads the day file of OnThisDayPath into the memo.
    void ShowOnThisDayFile();
    // The quotation panel: the counter from the position, a search's end, the buttons a new
    // quotation disables, and a failed write's message.
    void ShowQuoteCounter(int Number);
    void FindQuoteRec(organiser::QuoteField Field, const QString &Text, bool FromStart);
    void SearchQuotes(organiser::QuoteField Field, const char *Caption, const char *Prompt);
    void EnableQuoteButtons(bool On);
    void ShowQuoteWriteFailure(const QString &Error);
    // The contacts page: the filter of the buttons, the editors in file order, the editors
    // locked or open, the captions of the edit states, a contact into and out of the editors.
    int ContactFilterOfButtons() const;
    std::array<ui::TEdit *, 19> ContactEdits() const;
    void LockContactEditors(bool Locked, bool NameLocked);
    void SetContactCaptions(const QString &NewCaption, const QString &DeleteCaption, bool EditVisible,
                            const QString &EditCaption);
    organiser::TContactRec ContactFromEditors() const;
    void SelectContactRow(int Row);
    // Writes the book; false with the reason when it could not (the file stays as it was).
    bool WriteContactsFile(QString *Error);
    // Writes the book; on failure the book goes back to `Before`, the failure is shown and
    // false answered.
    bool StoreContacts(const organiser::TContactTable &Before, int CountBefore);
    void ShowContactWriteFailure(const QString &Error);
    void SaveNewContact();
    void SaveEditedContact();
    void DialContact(const ui::TEdit *Number);
    void MailContact(const ui::TEdit *Address);
    void LinkHighlight(ui::TLabel *Link, bool On);
    // Why the contacts file is not to be written: it was not read whole (empty when it was);
    // and the faults last reported, so a faulty file is reported once, not at every re-read.
    QString contactsRefusal_;
    QString contactsReported_;
    // The last faults shown, so a faulty file is reported once rather than at every date change.
    QString lastProblemReport_;
    organiser::EventsReader eventsReader_;  // the events file, read again only once it changed
    // What the Events page's year up-down was last given, for the page built after that (0:
    // nothing yet).
    int eventsYear_ = 0;
    // The same for the On This Day page: its date and the day's notes.
    QDate onThisDayDate_;
    std::optional<QStringList> onThisDayLines_;
    // The quotation of QuoteBuffer into the editors, when the page has them.
    void ShowQuoteInEditors();
};
