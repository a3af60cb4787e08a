#include "app/form1.h"
#include "organiser/core/diary_store.h"

#include "base/file_looks.h"
#include "base/text_file_io.h"
#include "calendar/core/date_moves.h"
#include "calendar/core/microca3.h"
#include "organiser/core/day_lines.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"
#include "worldtime/core/favourites.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>

using organiser::MaxActiveEvents;

TForm1 &OrganiserModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &OrganiserModule::form() const { return static_cast<const TForm1 &>(*this); }

namespace {

// The label names of the fifty rows: name, weekday and date label of each row.
constexpr int kRowLabels[MaxActiveEvents][3] = {
    {85, 127, 142},  {86, 128, 143},  {87, 129, 144},  {93, 130, 145},  {89, 131, 146},  {90, 132, 147},
    {91, 133, 148},  {92, 134, 149},  {88, 135, 150},  {94, 136, 151},  {95, 137, 152},  {96, 138, 153},
    {97, 139, 154},  {98, 140, 155},  {111, 141, 156}, {112, 157, 172}, {425, 435, 439}, {432, 436, 440},
    {433, 437, 441}, {434, 438, 442}, {472, 477, 482}, {473, 478, 483}, {474, 479, 484}, {475, 480, 485},
    {476, 481, 486}, {113, 158, 173}, {114, 159, 174}, {115, 160, 175}, {116, 161, 176}, {117, 162, 177},
    {118, 163, 178}, {119, 164, 179}, {120, 165, 180}, {121, 166, 181}, {122, 167, 182}, {123, 168, 183},
    {124, 169, 184}, {125, 170, 185}, {126, 171, 186}, {187, 188, 189}, {190, 191, 192}, {443, 450, 454},
    {444, 451, 455}, {445, 452, 456}, {449, 453, 457}, {462, 467, 352}, {463, 468, 458}, {464, 469, 459},
    {465, 470, 460}, {466, 471, 461},
};

constexpr int kRowsPerColumn = 25;
constexpr int kRowSpacing = 12;
constexpr int kFirstRowTop = 36;
// The name column of a row: from the row's left edge to 2 pixels short of the weekday, wide
// enough for the longest factory names ("British Summer Time Begins (01:00 GMT): ").
constexpr int kNameColumnWidth = 198;
constexpr int kWeekdayLeft = kNameColumnWidth + 2;
constexpr int kDateLeft = kWeekdayLeft + 32;

}  // namespace

void OrganiserModule::BuildEventsPage()
{
    TForm1 &f = form();

    // Events page: the picture's brightness bar (hidden), the picture, the year and scheme
    // lines, fifty rows in two columns and the next-event line under them.
    ui::TTabSheet *events = f.EventsTabSheet;
    TrackBar1 = new ui::TTrackBar(events, QStringLiteral("TrackBar1"));
    TrackBar1->setVisible(false);
    EventsImage = new ui::TImage(events, QStringLiteral("EventsImage"));
    EventsImage->setBounds(0, 0, EventsPictureSize.width(), EventsPictureSize.height());
    EventsImage->setStretch(true);
    EventsImage->OnMouseDown = [&f](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        f.EventsImageMouseDown(s, b, m, x, y);
    };
    Label103 = ui::kit::WhiteLabel(events, QStringLiteral("Label103"), 8, 10);
    Label103->setCaption(QStringLiteral("Year:"));
    Label195 = ui::kit::WhiteLabel(events, QStringLiteral("Label195"), 40, 10);
    QFont bold = Label195->font();
    bold.setBold(true);
    Label195->setFont(bold);
    UpDown5 = new ui::TUpDown(events, QStringLiteral("UpDown5"));
    UpDown5->setBounds(76, 6, 17, 22);
    UpDown5->setHint(QStringLiteral("Change Event Year"));
    UpDown5->setMin(calendar::FirstCalendarYear);
    UpDown5->setMax(calendar::LastCalendarYear);
    UpDown5->setThousands(false);
    UpDown5->OnClick = [&f](QObject *s, ui::UpDownButton b) { f.UpDown5Click(s, b); };
    UpDown5->OnMouseDown = [&f](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        f.UpDown5MouseDown(s, b, m, x, y);
    };
    EventLabel100 = ui::kit::WhiteLabel(events, QStringLiteral("EventLabel100"), 300, 10);
    for (int r = 1; r <= MaxActiveEvents; ++r) {
        const int column = (r - 1) / kRowsPerColumn;
        const int left = 6 + column * 284;
        const int top = kFirstRowTop + ((r - 1) % kRowsPerColumn) * kRowSpacing;
        const int *names = kRowLabels[r - 1];
        EventListRow &row = EventListRows[static_cast<std::size_t>(r)];
        row.Name = ui::kit::WhiteLabel(events, QStringLiteral("Label%1").arg(names[0]), left, top);
        row.Weekday = ui::kit::WhiteLabel(events, QStringLiteral("Label%1").arg(names[1]), left + kWeekdayLeft, top);
        row.Date = ui::kit::WhiteLabel(events, QStringLiteral("Label%1").arg(names[2]), left + kDateLeft, top);
        // A long name ends with "..." at its column's edge, short of the weekday.
        row.Name->setAutoSize(false);
        row.Name->setBounds(left, top, kNameColumnWidth, kRowSpacing);
        row.Name->setEllipsisPosition(ui::epEndEllipsis);
        for (ui::TLabel *label : {row.Name, row.Weekday, row.Date})
            label->OnClick = [&f, r](QObject *) { f.EventListRowClick(r); };
    }
    // The page's foot: the next event, and the statistics line, in whose place the picture's
    // brightness bar stands when shown (20 pixels to the page's foot).
    RXEventLabel368 = ui::kit::WhiteLabel(events, QStringLiteral("RXEventLabel368"), 0, 338);
    RXEventLabel368->setAutoSize(false);
    RXEventLabel368->setBounds(0, 338, 568, 14);
    RXEventLabel368->setAlignment(ui::taCenter);
    // The tick's clock line beside the year, and today's statistics under the next event.
    EventLabel193 = ui::kit::WhiteLabel(events, QStringLiteral("EventLabel193"), 98, 10);
    EventLabel194 = ui::kit::WhiteLabel(events, QStringLiteral("EventLabel194"), 0, 356);
    EventLabel194->setAutoSize(false);
    EventLabel194->setBounds(0, 356, 568, 12);
    EventLabel194->setAlignment(ui::taCenter);

    // A page built after the start or the calendar gave its year up-down shows that year (its
    // lines come through SetPageLine).
    if (eventsYear_ != 0)
        UpDown5->setPosition(eventsYear_);
}

void OrganiserModule::SetEventsYear(int Year)
{
    eventsYear_ = std::clamp(Year, calendar::FirstCalendarYear, calendar::LastCalendarYear);
    if (UpDown5)
        UpDown5->setPosition(eventsYear_);
}

void OrganiserModule::SetEventsYearLine(int Year) { form().SetPageLine(&TForm1::Label195, QString::number(Year)); }

int OrganiserModule::EventsYear() const
{
    if (UpDown5)
        return UpDown5->Position();
    return eventsYear_ != 0 ? eventsYear_ : calendar::FirstCalendarYear;
}

// ---- Scheme files -------------------------------------------------------------------------

QString OrganiserModule::SchemeFileName(int n)
{
    return QStringLiteral("Data\\Scheme6%1.TXT").arg(n, 2, 10, QLatin1Char('0'));
}

organiser::YearContext OrganiserModule::YearContextNow() const
{
    const TForm1 &f = form();
    organiser::YearContext ctx;
    ctx.Year = f.CalYear;
    ctx.HomeLatitude = f.Home.HomeLatitude;
    ctx.HomeTimeZone = f.Home.HomeTimeZone;
    ctx.DstMode = f.HomeDstMode;
    const worldtime::DstWindow window = worldtime::CalendarYearDstWindow(f.Home, f.HomeDstMode, f.CalYear);
    ctx.DstStartDay = window.Start;
    ctx.DstEndDay = window.End;
    return ctx;
}

void OrganiserModule::ShowSchemeProblems(const QString &path, const QList<organiser::SchemeProblem> &problems,
                                         bool fileFaults)
{
    if (problems.isEmpty()) {
        lastProblemReport_.clear();
        return;
    }
    const QString report = organiser::DescribeProblems(path, problems);
    if (report == lastProblemReport_)
        return;
    lastProblemReport_ = report;
    QString text = QStringLiteral("The event scheme file\r%1\rhas faults; the events concerned are left out "
                                  "or moved:\r\r")
                       .arg(QDir::toNativeSeparators(path));
    text += QString(report).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Faults of the file itself (its count, its end) are mended by another copy of it; an event
    // that has no day in the year shown is the user's to edit.
    if (fileFaults)
        if (const QString step = form().UnreadFileStep(path); !step.isEmpty())
            text += QStringLiteral("\r\r") + step;
    form().TellWhenWhole(platform::MsgKind::Warning, text);
}

void OrganiserModule::ShowWriteFailure(const QString &error)
{
    if (heldWriteFailures_) {
        if (!heldWriteFailures_->contains(error))
            heldWriteFailures_->append(error);
        return;
    }
    form().Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                          error + QStringLiteral("\r\rThe events file on disk was left as it was."),
                                          platform::BtnOk);
}

void OrganiserModule::TellWriteFailuresOnce(const std::function<void()> &action)
{
    if (heldWriteFailures_) {  // within an action that tells them already
        action();
        return;
    }
    QStringList failures;
    heldWriteFailures_ = &failures;
    const auto release = qScopeGuard([this] { heldWriteFailures_ = nullptr; });
    action();
    heldWriteFailures_ = nullptr;
    if (failures.isEmpty())
        return;
    form().Platform().dialogs->messageBox(
        platform::MsgKind::Error, QStringLiteral("Velmiro"),
        failures.join(QLatin1Char('\r')) +
            (failures.size() == 1 ? QStringLiteral("\r\rThe events file on disk was left as it was.")
                                  : QStringLiteral("\r\rThe events files on disk were left as they were.")),
        platform::BtnOk);
}

void OrganiserModule::ReadEvents(bool RefillEditorList)
{
    TForm1 &f = form();
    f.FileError(EventSchemeFile);
    const organiser::ReadEventsResult r =
        eventsReader_.read(EventSchemeFile, EventTable, EventCount, YearContextNow(), YearEvents);
    ActiveEventCount = r.Year.ActiveEventCount;
    InactiveEventCount = r.Year.InactiveEventCount;

    YearListRows = r.Year.CopyRows;
    EditorListRows = r.Year.EditorRows;
    ShowEventEditorLists(RefillEditorList);

    // A scheme file that is there but cannot be read is told as such, with the step that mends
    // it, once for as long as it stays so.
    if (!r.File.Unread.isEmpty()) {
        if (lastProblemReport_ != r.File.Unread) {
            lastProblemReport_ = r.File.Unread;
            f.ReportUnreadFile(EventSchemeFile, r.File.Unread,
                               QStringLiteral("Velmiro goes on without the events of this scheme and leaves the file "
                                              "as it is."));
        }
        return;
    }
    QList<organiser::SchemeProblem> problems = r.File.Problems;
    problems += r.Year.Problems;
    ShowSchemeProblems(EventSchemeFile, problems, !r.File.Problems.isEmpty());
    if (!r.RewriteError.isEmpty())
        ShowWriteFailure(r.RewriteError);
}

void OrganiserModule::ShowEventEditorLists(bool Refill)
{
    if (CopyEventListBox) {
        CopyEventListBox->Clear();
        for (const organiser::EventListRow &row : YearListRows) {
            CopyEventListBox->Add(row.Text);
            CopyEventListBox->item(CopyEventListBox->Count() - 1)->setData(Qt::UserRole, row.Category);
        }
    }
    if (EventEditorListBox) {
        if (Refill) {
            EventEditorListBox->Clear();
            for (const organiser::EditorListRow &row : EditorListRows) {
                EventEditorListBox->Add(row.Name);
                QListWidgetItem *item = EventEditorListBox->item(EventEditorListBox->Count() - 1);
                item->setForeground(ui::winColor(static_cast<int>(row.Colour)));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            }
        }
        for (int i = 0; i < EditorListRows.size() && i < EventEditorListBox->Count(); ++i)
            if (EditorListRows[i].Checked)
                EventEditorListBox->item(i)->setCheckState(Qt::Checked);
            else if (Refill)
                EventEditorListBox->item(i)->setCheckState(Qt::Unchecked);
    }
}

namespace {

// The scheme picker's row for the stored choice. A choice outside 1..10 names no file and
// scheme 1 is read instead (the start-up's rule); the picker lists the named schemes only, so a
// choice beyond them shows no row.
int schemeRowOfChoice(int chosen, int count)
{
    const int scheme = chosen >= 1 && chosen <= 10 ? chosen : 1;
    return scheme <= std::clamp(count, 0, 10) ? scheme - 1 : -1;
}

}  // namespace

int OrganiserModule::SchemeListIndex() const
{
    return SchemeBox ? SchemeBox->ItemIndex() : schemeRowOfChoice(SchemeChosen, SchemeCount);
}

void OrganiserModule::FillSchemeBox()
{
    if (!SchemeBox)
        return;
    SchemeBox->Clear();
    for (int n = 1; n <= std::clamp(SchemeCount, 0, 10); ++n)
        SchemeBox->Add(SchemeNames[n]);
    SchemeBox->setItemIndex(schemeRowOfChoice(SchemeChosen, SchemeCount));
}

void OrganiserModule::WriteEventsToDisk()
{
    // A write that fails leaves the older file, which the read after it would try to rewrite.
    TellWriteFailuresOnce([this] {
        organiser::RestoreSeasonNames(EventTable, EventCount);
        QString error;
        if (!organiser::WriteSchemeFile(EventSchemeFile, organiser::CurrentSchemeVersion, EventTable, EventCount,
                                        &error))
            ShowWriteFailure(error);
        ReadEvents(false);
    });
}

void OrganiserModule::SortEventsByName() { organiser::SortEventsByName(EventTable, EventCount); }

bool OrganiserModule::EventNameExists(const QString &Name) const
{
    return organiser::EventNameExists(EventTable, EventCount, Name);
}

void OrganiserModule::DeleteSelectedEvent()
{
    if (!organiser::RemoveEvent(EventTable, EventCount, SelectedEventIndex))
        return;
    form().FileError(EventSchemeFile);
    // Written in the current format: an older version line would make the next read apply the
    // US daylight-saving correction again over the user's own rows.
    QString error;
    if (!organiser::WriteSchemeFile(EventSchemeFile, organiser::CurrentSchemeVersion, EventTable, EventCount, &error))
        ShowWriteFailure(error);
}

void OrganiserModule::ConvertOldEventSchemes()
{
    TellWriteFailuresOnce([this] { ConvertEachOldEventScheme(); });
}

bool OrganiserModule::OldEventSchemesConvertible()
{
    TForm1 &f = form();
    bool waiting = false;
    for (int n = 1; n <= 9 && !waiting; ++n) {
        const QString source = f.AppPath(QStringLiteral("Data\\Scheme30%1.txt").arg(n));
        waiting = !source.isEmpty() && organiser::IsOldScheme(source);
    }
    if (!waiting)
        return true;
    const QString extra = f.AppPath(QStringLiteral("Data\\v6 Extra Events.TXT"));
    QStringList lines;
    QString why;
    if (organiser::ReadExtraEvents(extra, lines, why))
        return true;
    f.ReportUnreadFile(extra, why,
                       QStringLiteral("Velmiro converts your older event schemes, and finishes its upgrade, at the "
                                      "first start that can read it; it leaves the file as it is."));
    return false;
}

void OrganiserModule::ConvertEachOldEventScheme()
{
    TForm1 &f = form();
    const QString extra = f.AppPath(QStringLiteral("Data\\v6 Extra Events.TXT"));
    for (int n = 1; n <= 9; ++n) {
        const QString source = f.AppPath(QStringLiteral("Data\\Scheme30%1.txt").arg(n));
        const QString target = f.AppPath(SchemeFileName(n));
        if (source.isEmpty() || target.isEmpty())
            continue;
        QString error;
        switch (organiser::ConvertOldScheme(source, target, extra, &error)) {
        case organiser::ConversionResult::Skipped: continue;
        case organiser::ConversionResult::Failed: ShowWriteFailure(error); continue;
        case organiser::ConversionResult::Converted: break;
        }
        EventSchemeFile = target;
        ReadEvents(true);
        SortEventsByName();
        WriteEventsToDisk();
    }
}

// ---- The events of the day and the Events page ---------------------------------------------

void OrganiserModule::EventDisplay2(bool ReRead, bool DayLines, bool ListRows)
{
    TForm1 &f = form();
    if (ReRead) {
        ReadEvents(true);
        organiser::SortYearEventsByDate(YearEvents);
    }
    if (DayLines) {
        const organiser::DayLines lines =
            organiser::ComposeDayLines(YearEvents, f.CalYear, f.CalMonth, f.CalDay, ShowSaints == 1);
        if (lines.EventLineChanged) {
            ui::SetCaption(f.Label374, lines.EventLine);
            f.SetPageLine(&TForm1::Label71, lines.SaintLine);
        }
        if (lines.NextEventLineChanged) {
            ui::SetCaption(f.Label279, lines.NextEventLine);
            f.SetPageLine(&TForm1::RXEventLabel368, lines.NextEventLine);
        }
    }
    if (ListRows) {
        if (RXEventLabel368)
            RXEventLabel368->setFontColor(ui::clWhite);
        for (int r = 1; r <= MaxActiveEvents; ++r) {
            const organiser::TYearEventRec &e = YearEvents[static_cast<std::size_t>(r)];
            const EventListRow &row = EventListRows[static_cast<std::size_t>(r)];
            if (!row.Name)
                continue;
            const bool filler = e.Name.isEmpty();
            row.Name->setCaption(filler ? e.Name : e.Name + QStringLiteral(": "));
            row.Weekday->setCaption(filler ? e.WeekdayName : e.WeekdayName + QLatin1Char(','));
            row.Date->setCaption(filler ? e.DayText + e.MonthText : e.DayText + QLatin1Char(' ') + e.MonthText);
        }
    }
}

void OrganiserModule::ResortEvents()
{
    if (EventSortByName)
        SortByNameButtonClick(nullptr);
    else
        SortByDateButtonClick(nullptr);
}

void OrganiserModule::SortByDateButtonClick(QObject *)
{
    EventSortByName = false;
    EventDisplay2(true, true, false);
    if (!CopyEventListBox)
        return;
    // All fifty entries, fillers left out: the date sort puts the one-off events of other years
    // after the fillers, so the first ActiveEventCount entries would show blank rows instead.
    CopyEventListBox->Clear();
    for (int i = 1; i <= MaxActiveEvents; ++i) {
        const organiser::TYearEventRec &e = YearEvents[static_cast<std::size_t>(i)];
        if (e.Name.isEmpty() || e.Category < 0 || e.Category >= organiser::CategoryCount)
            continue;
        CopyEventListBox->Add(organiser::YearListText(e, form().CalYear));
        CopyEventListBox->item(CopyEventListBox->Count() - 1)->setData(Qt::UserRole, e.Category);
    }
}

void OrganiserModule::SortByNameButtonClick(QObject *)
{
    EventSortByName = true;
    // The display reads the events afresh; a read of its own before it would be undone at once.
    EventDisplay2(true, true, false);
}

void OrganiserModule::UpDown5Click(QObject *, ui::UpDownButton)
{
    TForm1 &f = form();
    f.CalYear = UpDown5->Position();
    eventsYear_ = f.CalYear;
    f.CalDay = std::min(f.CalDay, calendar::DaysInMonth(f.CalMonth, f.CalYear));
    const QDate date(f.CalYear, f.CalMonth, f.CalDay);
    if (f.DateTimePicker1)
        f.DateTimePicker1->setDate(date);
    f.SetMiniViewDay(date);
    SetOnThisDayDate(date);
    f.DateTimePicker1Change(f.DateTimePicker1);
    if (f.UpDown12)
        f.UpDown12->setPosition(f.CalYear);
    SetEventsYearLine(f.CalYear);
    ResortEvents();
    EventDisplay2(false, false, true);
}

void OrganiserModule::ReturnEventsPageToThisYear(ui::MouseButton Button)
{
    if (Button != ui::mbRight)
        return;
    TForm1 &f = form();
    const QDateTime now = f.HomeNow();
    if (f.DateTimePicker1)
        f.DateTimePicker1->setDateTime(now);
    f.CalYear = now.date().year();
    SetEventsYear(f.CalYear);
    SetEventsYearLine(f.CalYear);
    ResortEvents();
    EventDisplay2(false, false, true);
}

void OrganiserModule::EventsImageMouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    ReturnEventsPageToThisYear(Button);
}

void OrganiserModule::UpDown5MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    ReturnEventsPageToThisYear(Button);
}

void OrganiserModule::SelectWindow(int n)
{
    if (n < 1 || n > MaxActiveEvents)
        return;
    TForm1 &f = form();
    const organiser::TYearEventRec &e = YearEvents[static_cast<std::size_t>(n)];
    if (e.DayText == QLatin1String(">>"))
        return;
    f.CalDay = e.Day;
    f.CalMonth = e.Month;
    if (f.UpDown10)
        f.UpDown10->setPosition(f.CalMonth);
    if (f.DateTimePicker1)
        f.DateTimePicker1->setDate(QDate(f.CalYear, f.CalMonth, f.CalDay));
    f.PageControl1->setActivePageIndex(pgCalendar);
}

void OrganiserModule::EventListRowClick(int n)
{
    SelectWindow(n);
    form().DateTimePicker1Change(form().DateTimePicker1);
}

// The one-year buffers: 2010 keeps its own file, every year outside 2000-2010 has one under
// DATA\DIARIES; 2000-2009 live in the ten-year file, which the diary panels read themselves.
void OrganiserModule::LoadDiaryYear(int Year, organiser::TDiaryYear &Buffer)
{
    Buffer = organiser::TDiaryYear{};
    if (Year >= 2000 && Year <= 2009)
        return;
    ReadDiaryYearFile(Year, Year == 2010 ? organiser::Diary2010FileName() : organiser::DiaryYearFileName(Year), Buffer);
}

bool OrganiserModule::FirstTellingOfUnreadDiary(const QString &path, const QString &problem)
{
    const QString told = path + QLatin1Char('\n') + problem;
    if (diaryFilesTold_.contains(told))
        return false;
    diaryFilesTold_ << told;
    return true;
}

void OrganiserModule::KeepDiaryFileLines(const QString &File, const QStringList &Lines)
{
    // The lines themselves, which share their text with the diary's tables: the file's bytes
    // would cost the start an encoding and a copy of every diary read.
    diaryFilesKept_.insert(File.toCaseFolded(), Lines);
}

bool OrganiserModule::DiaryFileChanged(const QString &File, const QStringList &Lines) const
{
    const auto kept = diaryFilesKept_.constFind(File.toCaseFolded());
    if (kept == diaryFilesKept_.cend())
        return true;
    // Lines that differ may still be written as the same bytes (a lone half of a surrogate pair
    // is written as '?').
    return *kept != Lines && base::EncodeTextLines(*kept) != base::EncodeTextLines(Lines);
}

void OrganiserModule::NoteDiaryFileUnread(const QString &File, const QString &Problem)
{
    if (Problem.isEmpty())
        diaryFilesUnread_.remove(File.toCaseFolded());
    else
        diaryFilesUnread_.insert(File.toCaseFolded(), Problem);
}

QString OrganiserModule::DiaryFileUnread(const QString &File) const
{
    return diaryFilesUnread_.value(File.toCaseFolded());
}

void OrganiserModule::ReadDiaryYearFile(int Year, const QString &File, organiser::TDiaryYear &Buffer)
{
    TForm1 &f = form();
    const QString path = f.AppPath(File);
    QString problem;
    const bool read = organiser::ReadDiaryYearFile(path, Buffer, &problem);
    // A file that was not read is not written over: what it holds would be lost.
    NoteDiaryFileUnread(File, read ? QString() : problem);
    // What the year's buffer holds now is what the file holds for the diary (an unread file's
    // year is empty, and a save that changes nothing in it leaves the file alone).
    KeepDiaryFileLines(File, organiser::DiaryYearFileLines(Buffer));
    // Every diary file is written with a line for each day: one holding none has lost them. It
    // holds nothing to lose, and the next save of the year writes it whole again.
    if (qint64 size = -1; read && base::PlainFileAt(path, &size) && size == 0 &&
                          FirstTellingOfUnreadDiary(path, QStringLiteral("empty"))) {
        f.ReportEmptyFile(
            path, QStringLiteral("none of your diary's entries of %1").arg(Year),
            QStringLiteral("The diary of %1 is shown empty; what you save in it is kept in the file.").arg(Year));
        return;
    }
    if (read || problem.isEmpty() || !FirstTellingOfUnreadDiary(path, problem))
        return;
    f.ReportUnreadFile(path, problem,
                       QStringLiteral("The diary of %1 is shown empty: Velmiro leaves the file as it is and cannot "
                                      "save the diary of %1 until it can read it.")
                           .arg(Year));
}
