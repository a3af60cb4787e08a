// Events, diaries, contacts and quotations: their pages and handlers in the main window.
#pragma once

#include "app/core/page_index.h"
#include "organiser/core/alarm_clocks.h"
#include "organiser/core/contacts.h"
#include "organiser/core/diary_tables.h"
#include "organiser/core/events_reader.h"
#include "organiser/core/organiser_settings.h"
#include "organiser/core/quotations.h"
#include "organiser/core/year_events.h"
#include "ui/forward.h"
#include "ui/page_member.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

class QPainter;
class QRect;
class QWidget;
class TForm1;
class TForm2;

class OrganiserModule : public organiser::OrganiserSettings {
public:
    // The window that builds this module's pages when code first needs their controls
    // (ui/page_member.h).
    ui::PageBuilds pageBuilds_;

    // Events page
    ui::PageMember<ui::TImage> EventsImage{pageBuilds_, pgEvents};
    ui::PageMember<ui::TTrackBar> TrackBar1{pageBuilds_, pgEvents};  // the picture's brightness, hidden until asked for
    ui::PageMember<ui::TLabel> EventLabel100{pageBuilds_, pgEvents};    // "Scheme: " + the current scheme's name
    ui::PageMember<ui::TLabel> Label103{pageBuilds_, pgEvents};         // "Year:"
    ui::PageMember<ui::TLabel> Label195{pageBuilds_, pgEvents};         // the year shown
    ui::PageMember<ui::TUpDown> UpDown5{pageBuilds_, pgEvents};         // "Change Event Year"
    ui::PageMember<ui::TLabel> RXEventLabel368{pageBuilds_, pgEvents};  // the next-event line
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
    ui::PageMember<ui::TComboBox> SchemeBox{pageBuilds_, pgEventEditor};
    ui::PageMember<ui::TListBox> EventEditorListBox{pageBuilds_,
                                                    pgEventEditor};  // every stored event, checked when active
    ui::PageMember<ui::TListBox> CopyEventListBox{pageBuilds_,
                                                  pgEventEditor};  // this year's events, with their categories
    ui::PageMember<ui::TButton> SortByDateButton{pageBuilds_, pgEventEditor};
    ui::PageMember<ui::TButton> SortByNameButton{pageBuilds_, pgEventEditor};
    // On This Day page
    ui::PageMember<ui::TDateTimePicker> OnThisDayPicker{pageBuilds_, pgOnThisDay};
    ui::PageMember<ui::TMemo> Memo1{pageBuilds_, pgOnThisDay};  // the day's text
    ui::PageMember<ui::TImage> OnThisDayImg{pageBuilds_, pgOnThisDay};
    ui::PageMember<ui::TSpeedButton> SpeedButton7{pageBuilds_, pgOnThisDay}, SpeedButton8{pageBuilds_, pgOnThisDay},
        SpeedButton6{pageBuilds_, pgOnThisDay}, SpeedButton9{pageBuilds_, pgOnThisDay};  // "-D", "+D", "-M", "+M"
    ui::PageMember<ui::TButton> Button13{pageBuilds_, pgOnThisDay};                      // "Today"
    ui::PageMember<ui::TToolBar> ToolBar6{pageBuilds_, pgOnThisDay};
    ui::PageMember<ui::TToolButton> ToolButton19{pageBuilds_, pgOnThisDay}, ToolButton26{pageBuilds_, pgOnThisDay},
        ToolButton27{pageBuilds_, pgOnThisDay}, ToolButton20{pageBuilds_, pgOnThisDay};  // save, undo, restore, help
    ui::PageMember<ui::TBitBtn> BitBtn46{pageBuilds_, pgOnThisDay}, BitBtn47{pageBuilds_, pgOnThisDay},
        BitBtn48{pageBuilds_, pgOnThisDay}, BitBtn49{pageBuilds_, pgOnThisDay}, BitBtn50{pageBuilds_, pgOnThisDay},
        BitBtn51{pageBuilds_, pgOnThisDay}, BitBtn52{pageBuilds_, pgOnThisDay}, BitBtn53{pageBuilds_, pgOnThisDay},
        ComicsButton{pageBuilds_, pgOnThisDay};
    // Events page's clock line and statistics line
    ui::PageMember<ui::TLabel> EventLabel193{pageBuilds_, pgEvents}, EventLabel194{pageBuilds_, pgEvents};
    // Event Editor page's buttons, counts line, rule line and the rule parts' names
    ui::PageMember<ui::TBitBtn> NewEventButton{pageBuilds_, pgEventEditor}, EditEventButton{pageBuilds_, pgEventEditor},
        DeleteEventButton{pageBuilds_, pgEventEditor};
    ui::PageMember<ui::TBitBtn> NewSchemeButton{pageBuilds_, pgEventEditor};
    ui::PageMember<ui::TLabel> Label257{pageBuilds_, pgEventEditor};  // "Events: .. of 200, Active: .., No: .. (On)"
    ui::PageMember<ui::TLabel> Label207{pageBuilds_, pgEventEditor};  // the selected event's rule
    ui::PageMember<ui::TComboBox> EventCombo1{pageBuilds_, pgEventEditor}, EventCombo2{pageBuilds_, pgEventEditor},
        EventCombo3{pageBuilds_, pgEventEditor};  // day, weekday, month
    // The event dialog, made on first use and kept.
    TForm2 *Form2 = nullptr;
    // Contacts page
    ui::PageMember<ui::TListBox> ContactsListBox{pageBuilds_, pgContacts};
    ui::PageMember<ui::TSpeedButton> PersonalBut{pageBuilds_, pgContacts}, BusinessBut{pageBuilds_, pgContacts},
        AllBut{pageBuilds_, pgContacts};  // filters
    ui::PageMember<ui::TBitBtn> NewContactBut{pageBuilds_, pgContacts}, DeleteContactBut{pageBuilds_, pgContacts},
        EditContactBut{pageBuilds_, pgContacts};
    ui::PageMember<ui::TLabel> Label281{pageBuilds_, pgContacts};  // " row of rows ... Contacts"
    ui::PageMember<ui::TPanel> Panel6{pageBuilds_, pgContacts};    // the shown contact's fields
    ui::PageMember<ui::TEdit> TitleEdit{pageBuilds_, pgContacts}, SurnameEdit{pageBuilds_, pgContacts},
        ChristianNameEdit{pageBuilds_, pgContacts}, CompanyEdit{pageBuilds_, pgContacts},
        JobTitleEdit{pageBuilds_, pgContacts}, WebsiteEdit{pageBuilds_, pgContacts},
        Address1Edit{pageBuilds_, pgContacts}, Address2Edit{pageBuilds_, pgContacts},
        Address3Edit{pageBuilds_, pgContacts}, Address4Edit{pageBuilds_, pgContacts},
        Address5Edit{pageBuilds_, pgContacts}, Address6Edit{pageBuilds_, pgContacts}, HomeEdit{pageBuilds_, pgContacts},
        MobileEdit{pageBuilds_, pgContacts}, WorkEdit{pageBuilds_, pgContacts}, ExtensionEdit{pageBuilds_, pgContacts},
        FaxEdit{pageBuilds_, pgContacts}, EMail1Edit{pageBuilds_, pgContacts}, EMail2Edit{pageBuilds_, pgContacts};
    ui::PageMember<ui::TMemo> MemoEdit{pageBuilds_, pgContacts};       // the comments
    ui::PageMember<ui::TGroupBox> GroupBox3{pageBuilds_, pgContacts};  // "Contact Type"
    ui::PageMember<ui::TRadioButton> PersonalRad1{pageBuilds_, pgContacts}, Businessrad1{pageBuilds_, pgContacts};
    ui::PageMember<ui::TBitBtn> BitBtn11{pageBuilds_, pgContacts};  // web site
    ui::PageMember<ui::TBitBtn> BitBtn12{pageBuilds_, pgContacts}, BitBtn13{pageBuilds_, pgContacts},
        BitBtn14{pageBuilds_, pgContacts}, BitBtn15{pageBuilds_, pgContacts};  // dial home, mobile, work, fax
    ui::PageMember<ui::TBitBtn> BitBtn16{pageBuilds_, pgContacts},
        BitBtn17{pageBuilds_, pgContacts};                          // mail to either address
    ui::PageMember<ui::TBitBtn> BitBtn19{pageBuilds_, pgContacts};  // the address to the clipboard
    ui::PageMember<ui::TBitBtn> BitBtn20{pageBuilds_, pgContacts};  // export
    ui::PageMember<ui::TLabel> Label62{pageBuilds_, pgContacts};    // opens the dialling codes
    // The dialling codes panel over the contact fields.
    ui::PageMember<ui::TPanel> Panel4{pageBuilds_, pgContacts};
    ui::PageMember<ui::TImage> Image10{pageBuilds_, pgContacts};
    ui::PageMember<ui::TShape> Shape39{pageBuilds_, pgContacts};
    ui::PageMember<ui::TLabel> Label61{pageBuilds_, pgContacts};  // returns to the contacts
    ui::PageMember<ui::TComboBox> ComboBox11{pageBuilds_, pgContacts},
        ComboBox13{pageBuilds_, pgContacts};  // by code, by country
    // The quotation panel of the On This Day page, and its "Q" toggle
    ui::PageMember<ui::TSpeedButton> QuoteBut{pageBuilds_, pgOnThisDay};
    ui::PageMember<ui::TPanel> QuotePanel{pageBuilds_, pgOnThisDay};
    ui::PageMember<ui::TMemo> Memo3{pageBuilds_, pgOnThisDay};         // the quotation's text
    ui::PageMember<ui::TEdit> AuthorEdit{pageBuilds_, pgOnThisDay};    // its author
    ui::PageMember<ui::TEdit> CategoryEdit{pageBuilds_, pgOnThisDay};  // its type
    ui::PageMember<ui::TLabel> Label333{pageBuilds_, pgOnThisDay};     // record number "/" count
    ui::PageMember<ui::TButton> Button18{pageBuilds_, pgOnThisDay}, Button20{pageBuilds_, pgOnThisDay},
        Button15{pageBuilds_, pgOnThisDay}, Button6{pageBuilds_, pgOnThisDay};  // "New", "Save", "Insert", "Delete"
    ui::PageMember<ui::TBitBtn> BitBtn26{pageBuilds_, pgOnThisDay}, BitBtn27{pageBuilds_, pgOnThisDay},
        BitBtn28{pageBuilds_, pgOnThisDay}, BitBtn29{pageBuilds_, pgOnThisDay};  // first, previous, next, last
    ui::PageMember<ui::TBitBtn> BitBtn30{pageBuilds_, pgOnThisDay},
        BitBtn25{pageBuilds_, pgOnThisDay};  // search by author, by type
    ui::PageMember<ui::TSpeedButton> SpeedButton79{pageBuilds_, pgOnThisDay},
        SpeedButton78{pageBuilds_, pgOnThisDay};                               // "Next .." author, type
    ui::PageMember<ui::TSpeedButton> SpeedButton81{pageBuilds_, pgOnThisDay};  // "Random"
    // The "Alarm Clock" group of the Options page.
    ui::PageMember<ui::TButton> AlarmClockButton{pageBuilds_, pgOptions};  // opens the window that holds the group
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
    // Whether the older event schemes waiting to be converted (none, or some) can be: the extra
    // events added to each are read first, and a file of them that is missing, cannot be read or
    // is damaged is told (ReportUnreadFile), with the upgrade left for a start that can read it.
    bool OldEventSchemesConvertible();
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
    // Reads the diary file of a year (File: its path under the program folder) into the
    // buffer, an empty year when there is none. A file there that cannot be read leaves the year
    // empty and is told, once a run for each file and reason, with the step that mends it: the
    // year's days are not saved over it meanwhile (the writers leave such a file as it is).
    void ReadDiaryYearFile(int Year, const QString &File, organiser::TDiaryYear &Buffer);
    // True the first time in a run that a diary file (path absolute) is found unreadable for this
    // reason (problem), which is then counted as told.
    bool FirstTellingOfUnreadDiary(const QString &path, const QString &problem);
    // The lines a diary file (File: its name under the program folder) held when it was last read
    // or written whole, as the year tables hold them: a save writes only the files whose lines
    // are not these any more. A file not read yet counts as changed.
    void KeepDiaryFileLines(const QString &File, const QStringList &Lines);
    bool DiaryFileChanged(const QString &File, const QStringList &Lines) const;
    // A diary file that is there but could not be used when it was read (problem names it and
    // says why; empty: it was read): its year shows empty, and no save writes over it, since what
    // it holds would be lost. Answers the problem of a file noted so.
    void NoteDiaryFileUnread(const QString &File, const QString &Problem);
    QString DiaryFileUnread(const QString &File) const;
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
    // Links of the shown contact and the dialling codes. (Outlook's automation does not exist
    // here: the page has no Outlook button.)
    void BitBtn11Click(QObject *Sender);
    void BitBtn12Click(QObject *Sender);
    void BitBtn13Click(QObject *Sender);
    void BitBtn14Click(QObject *Sender);
    void BitBtn15Click(QObject *Sender);
    void BitBtn16Click(QObject *Sender);
    void BitBtn17Click(QObject *Sender);
    void BitBtn19MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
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
    void ShowSchemeProblems(const QString &path, const QList<organiser::SchemeProblem> &problems, bool fileFaults);
    // A scheme file that could not be written: told in a box, or, while an action holds its
    // failures (TellWriteFailuresOnce), kept for that action's one box.
    void ShowWriteFailure(const QString &error);
    // Runs an action that may write several scheme files, or one file twice (a write and the
    // read after it that rewrites an older file): every failure it meets is told in one box at
    // its end, each once.
    void TellWriteFailuresOnce(const std::function<void()> &action);
    void ConvertEachOldEventScheme();
    QStringList *heldWriteFailures_ = nullptr;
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
    // The diary files told as unreadable in this run, each with its reason.
    QStringList diaryFilesTold_;
    // KeepDiaryFileLines' record, by file name (case-folded): the lines the file holds.
    QHash<QString, QStringList> diaryFilesKept_;
    QHash<QString, QString> diaryFilesUnread_;  // NoteDiaryFileUnread's, by file name (case-folded)
    organiser::EventsReader eventsReader_;      // the events file, read again only once it changed
    // What the Events page's year up-down was last given, for the page built after that (0:
    // nothing yet).
    int eventsYear_ = 0;
    // The same for the On This Day page: its date and the day's notes.
    QDate onThisDayDate_;
    std::optional<QStringList> onThisDayLines_;
    // The quotation of QuoteBuffer into the editors, when the page has them.
    void ShowQuoteInEditors();
};
