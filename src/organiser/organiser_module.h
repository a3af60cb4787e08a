// Events, diaries, contacts and quotations: their pages and handlers in the main window.
#pragma once

#include "organiser/core/diary_tables.h"
#include "organiser/core/organiser_settings.h"
#include "organiser/core/year_events.h"
#include "ui/forward.h"

#include <QString>
#include <Qt>

#include <array>
#include <cstdint>

class QWidget;
class TForm1;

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
    ui::TBitBtn *BitBtn46 = nullptr, *BitBtn47 = nullptr, *BitBtn48 = nullptr, *BitBtn49 = nullptr, *BitBtn50 = nullptr,
                *BitBtn51 = nullptr, *BitBtn53 = nullptr, *ComicsButton = nullptr;
    // Events page's clock line and statistics line
    ui::TLabel *EventLabel193 = nullptr, *EventLabel194 = nullptr;
    // Event Editor page's buttons
    ui::TBitBtn *NewEventButton = nullptr, *EditEventButton = nullptr, *DeleteEventButton = nullptr;
    // Contacts page
    ui::TListBox *ContactsListBox = nullptr;
    ui::TSpeedButton *PersonalBut = nullptr, *BusinessBut = nullptr, *AllBut = nullptr;  // filters
    ui::TBitBtn *NewContactBut = nullptr, *DeleteContactBut = nullptr, *EditContactBut = nullptr;
    // Quotations and the alarm clocks
    ui::TPanel *QuotePanel = nullptr;
    ui::TMemo *Memo3 = nullptr;                 // the quotation's text
    ui::TEdit *AuthorEdit = nullptr;            // its author
    ui::TSpeedButton *SpeedButton81 = nullptr;  // "Random"
    ui::TSpeedButton *Alarm1Button = nullptr;
    ui::TComboBox *ComboBox9 = nullptr;  // the alarm sound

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

    void EventEditorListBoxClick(QObject *Sender);
    void OnThisDayPickerChange(QObject *Sender);

    // Diaries: 2000..2009 and 2010 from their fixed files; the years around CalYear from the
    // per-year files.
    organiser::TDiary2000Table Diary2000Table{};
    organiser::TDiaryYear Diary2010Table{};
    organiser::TDiaryYear DiaryPrevYear{}, DiaryCurYear{}, DiaryNextYear{};
    // Today's On This Day file, without its extension.
    QString OnThisDayPath;
    // Filled with the diaries: reads the per-year diary file of a year into a buffer.
    void LoadDiaryYear(int Year, organiser::TDiaryYear &Buffer);
    // Filled with On This Day: splits the On This Day source into its day files.
    void SplitOnThisDay();
    // Filled with the contacts: reads the contacts of the chosen filter into the list.
    void ReadContacts();
    // Filled with the quotations: opens Data\QUOTES.DAT and shows its first record.
    void OpenQuoteFile();
    // Filled with the alarm clocks: fires the four alarm clocks due now (run by every tick).
    void CheckAlarmClocks();

    // Page builders, run by the page table.
    void BuildEventsPage();
    void BuildEventEditorPage();

protected:
    TForm1 &form();
    const TForm1 &form() const;

private:
    organiser::YearContext YearContextNow() const;
    void ShowSchemeProblems(const QString &path, const QList<organiser::SchemeProblem> &problems);
    void ShowWriteFailure(const QString &error);
    void ReturnEventsPageToThisYear(ui::MouseButton Button);
    // The last faults shown, so a faulty file is reported once rather than at every date change.
    QString lastProblemReport_;
};
