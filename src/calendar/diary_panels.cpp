// The day and week diary panels of the Calendar page's side panel: filling them for the selected
// date, the two diary buttons, the Save button and the character counter. Each day is read from
// and written to its own year's store (organiser/core/diary_store.h), so a week that crosses New
// Year shows and keeps the days of both years, in every year of the calendar.
#include "calendar/calendar_internal.h"

#include "base/file_looks.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "base/text_helpers.h"
#include "organiser/core/diary_store.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/lists.h"

#include <QDir>

#include <algorithm>

using namespace calpage;

namespace {

const char *const kDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString longDate(int year, int month, int day)
{
    return QString::number(day) + QLatin1Char(' ') + base::LongMonthName(month) + QLatin1Char(' ') +
           QString::number(year);
}

// The store that holds a year's lines; the per-year buffers hold the years around bufferYear.
organiser::TDiaryYear *storeOfYear(TForm1 &f, int bufferYear, int year)
{
    if (!organiser::IsDiaryYear(year))
        return nullptr;
    switch (organiser::DiaryHomeOfYear(year)) {
    case organiser::DiaryHome::Table2000: return &f.Diary2000Table[std::size_t(year - organiser::FirstTableYear)];
    case organiser::DiaryHome::Table2010: return &f.Diary2010Table;
    case organiser::DiaryHome::YearFile: break;
    }
    if (year == bufferYear - 1)
        return &f.DiaryPrevYear;
    if (year == bufferYear)
        return &f.DiaryCurYear;
    if (year == bufferYear + 1)
        return &f.DiaryNextYear;
    return nullptr;
}

bool keptInYearFile(int year)
{
    return organiser::IsDiaryYear(year) && organiser::DiaryHomeOfYear(year) == organiser::DiaryHome::YearFile;
}

// What the Save button's failure message says of the entries: the memos keep them.
const QString kEntriesStillShown = QStringLiteral(
    "The diary files on disk were left as they were; the entries are still shown and can be saved again.");

// Writes the lines as a diary file, unless they are what it held when last read or written:
// empty when the file holds them now, else why it does not, with the step that mends it where
// saving again cannot help.
QString writeDiaryFile(TForm1 &f, const QString &relative, const QStringList &lines)
{
    if (!f.DiaryFileChanged(relative, lines))
        return QString();
    const QString path = f.AppPath(relative);
    // A file that could not be used when it was read holds what a write would lose: it is left
    // as it is (what the year shows was not read from it).
    if (const QString unread = f.DiaryFileUnread(relative); !unread.isEmpty()) {
        const QString step = f.UnreadFileStep(path);
        return unread +
               QStringLiteral(".\rVelmiro does not write over a diary file it could not read, so it was "
                              "left as it was.") +
               (step.isEmpty() ? QString() : QLatin1Char('\r') + step);
    }
    QString error;
    if (base::ReplaceFileMakingFolders(path, base::EncodeTextLines(lines), &error)) {
        f.KeepDiaryFileLines(relative, lines);
        return QString();
    }
    // A file there that cannot be read is never written over: saving again cannot help until it
    // is mended, which the message says (and the diary's next reading of the file need not).
    QByteArray none;
    QString unread;
    const base::FileRead there = base::ReadWholeFile(path, base::kMaxDataFileBytes, none, &unread);
    if (there != base::FileRead::Unreadable && there != base::FileRead::TooLarge)
        return error;
    f.FirstTellingOfUnreadDiary(path, unread);
    const QString step = f.UnreadFileStep(path);
    return step.isEmpty() ? error : error + QLatin1Char('\r') + step;
}

// One action's failed writes, told in one box, or handed to the caller to tell (failure given):
// each file's reason, then afterFailure, which says what became of the entries.
void tellDiaryFailures(TForm1 &f, const QStringList &failed, const QString &afterFailure, QString *failure)
{
    const QString text = failed.join(QLatin1Char('\r')) + QStringLiteral("\r\r") + afterFailure;
    if (failure)
        *failure = text;
    else
        f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

}  // namespace

// Keeps a memo within its 255 characters: a longer text (typed or pasted) is cut, and the
// memo's own change handler then runs once on the text it keeps, which is still the user's.
static void limitMemo(ui::TMemo *memo, ui::TNotifyEvent handler)
{
    memo->OnChange = [memo, handler](QObject *sender) {
        if (memo->Text().size() > organiser::DiaryEntryMaxLength) {
            const bool typed = memo->Modified();
            memo->setText(memo->Text().left(organiser::DiaryEntryMaxLength));
            memo->setModified(typed);
            memo->moveCursor(QTextCursor::End);
            return;
        }
        ui::Control::run(handler, sender);
    };
}

void CalendarModule::LimitDiaryMemos()
{
    TForm1 &f = form();
    limitMemo(Memo4, [&f](QObject *s) { f.Memo4Change(s); });
    limitMemo(TransMemo2, [&f](QObject *s) { f.TransMemo2Change(s); });
    for (ui::TMemo *memo : WeekDiaryMemos)
        limitMemo(memo, {});
}

void CalendarModule::ReloadDiaryYearBuffers()
{
    TForm1 &f = form();
    MergeOld2010DiaryOnce();
    organiser::TDiaryYear *buffers[3] = {&f.DiaryPrevYear, &f.DiaryCurYear, &f.DiaryNextYear};
    diaryBufferYear_ = CalYear;
    for (int i = 0; i < 3; ++i) {
        const int year = CalYear - 1 + i;
        if (keptInYearFile(year))
            f.ReadDiaryYearFile(year, organiser::DiaryYearFileName(year), *buffers[i]);
        else
            buffers[i]->fill(QString());
    }
}

void CalendarModule::MergeOld2010DiaryOnce()
{
    if (old2010Merged_)
        return;
    old2010Merged_ = true;
    TForm1 &f = form();
    const QString oldPath = f.AppPath(organiser::DiaryYearFileName(2010));
    if (!base::PlainFileAt(oldPath))
        return;
    organiser::TDiaryYear old;
    QString problem;
    // A copy that cannot be read stays where it is, to be joined once it can.
    if (!organiser::ReadDiaryYearFile(oldPath, old, &problem)) {
        if (!problem.isEmpty())
            f.ReportUnreadFile(oldPath, problem,
                               QStringLiteral("What it holds of late December 2010 is not joined into the diary of "
                                              "2010 until it can be read; Velmiro leaves the file as it is."));
        return;
    }
    const organiser::TDiaryYear before = f.Diary2010Table;
    organiser::MergeOld2010WeekCopy(f.Diary2010Table, old);
    if (const QString failed =
            f.Diary2010Table == before
                ? QString()
                : writeDiaryFile(f, organiser::Diary2010FileName(), organiser::DiaryYearFileLines(f.Diary2010Table));
        !failed.isEmpty()) {
        tellDiaryFailures(f, {failed}, kEntriesStillShown, nullptr);
        return;
    }
    // The one copy now holds those days; the old file is kept beside it, out of the way (the
    // rename replaces what stands at the name, a link itself). A rename refused (a link where the
    // program's folder of diaries should be) is said: the old copy stays until it is mended.
    QString name, error;
    const base::OwnFolder folder = base::OwnFolder::openParent(oldPath, false, name, &error);
    if (!folder.isOpen() || !folder.rename(name, folder, name + QStringLiteral(".OLD"), &error))
        f.Platform().dialogs->messageBox(
            platform::MsgKind::Error, QStringLiteral("Velmiro"),
            error + QStringLiteral("\r\rThe days of late December 2010 in the old copy %1 are in the diary of 2010 "
                                   "now; the old copy was left where it is.")
                        .arg(QDir::toNativeSeparators(oldPath)),
            platform::BtnOk);
}

void CalendarModule::FillDiaryPanels()
{
    // The road run again for the day and view the memos show leaves the user's typing as it is.
    const bool sameMemos = diaryMemoView_ == SidePanelView && diaryMemoDate_.Year == CalYear &&
                           diaryMemoDate_.Month == CalMonth && diaryMemoDate_.Day == CalDay;
    if (sameMemos && DiaryTextTyped())
        return;
    if (SidePanelView == 3 || SidePanelView == 4)
        MakeDiaryMemos();
    if (SidePanelView == 3) {
        TForm1 &f = form();
        const bool diaryYear = organiser::IsDiaryYear(CalYear);
        ReloadDiaryYearBuffers();
        TextDiary->setCaption(QLatin1String(kDayNames[CalWeekday]) + QLatin1Char(' ') +
                              longDate(CalYear, CalMonth, CalDay));
        QString text;
        if (organiser::TDiaryYear *store = storeOfYear(f, diaryBufferYear_, CalYear))
            text = organiser::DiaryTextFromLine((*store)[std::size_t(calendar::DayOfYear(CalDay, CalMonth, CalYear))]);
        for (ui::TMemo *memo : {TransMemo2, Memo4}) {
            memo->setReadOnly(!diaryYear);
            memo->setText(text);
        }
        TransMemo2Change(TransMemo2);
    } else if (SidePanelView == 4) {
        const std::array<organiser::DiaryWeekDay, 7> week = organiser::DiaryWeekOf(CalYear, CalMonth, CalDay);
        for (int j = 0; j < 7; ++j) {
            const organiser::DiaryWeekDay &day = week[std::size_t(j)];
            WeekDiaryHeadings[std::size_t(j)]->setCaption(QLatin1String(kDayNames[j]) + QStringLiteral(", ") +
                                                          longDate(day.Year, day.Month, day.Day));
        }
        ReloadDiaryYearBuffers();
        LoadDiaryPosition();
    }
    if (SidePanelView == 3 || SidePanelView == 4) {
        diaryMemoView_ = SidePanelView;
        diaryMemoDate_ = {CalYear, CalMonth, CalDay};
    }
}

// Runs fn(memo, store, slot) for the seven days of the week that holds the date; the store is
// null for a day past the calendar's last year.
template <class Fn>
static void forEachWeekDay(const std::array<ui::TMemo *, 7> &memos, TForm1 &f, int bufferYear,
                           const calendar::CivilDate &date, Fn fn)
{
    const std::array<organiser::DiaryWeekDay, 7> week = organiser::DiaryWeekOf(date.Year, date.Month, date.Day);
    for (int j = 0; j < 7; ++j) {
        const organiser::DiaryWeekDay &day = week[std::size_t(j)];
        fn(memos[std::size_t(j)], storeOfYear(f, bufferYear, day.Year), std::size_t(day.Slot));
    }
}

void CalendarModule::LoadDiaryPosition()
{
    if (SidePanelView != 4)
        return;
    MakeDiaryMemos();
    forEachWeekDay(WeekDiaryMemos, form(), diaryBufferYear_, {CalYear, CalMonth, CalDay},
                   [](ui::TMemo *memo, organiser::TDiaryYear *store, std::size_t slot) {
                       memo->setReadOnly(!store);
                       memo->setText(store ? organiser::DiaryTextFromLine((*store)[slot]) : QString());
                   });
}

void CalendarModule::SaveDiaryPosition()
{
    if (SidePanelView == 4)
        StoreDiaryMemos(4, {CalYear, CalMonth, CalDay});
}

void CalendarModule::StoreDiaryMemos(int View, const calendar::CivilDate &Date)
{
    TForm1 &f = form();
    MakeDiaryMemos();
    if (View == 3) {
        if (organiser::TDiaryYear *store = storeOfYear(f, diaryBufferYear_, Date.Year))
            (*store)[std::size_t(calendar::DayOfYear(Date.Day, Date.Month, Date.Year))] =
                organiser::DiaryLineFromText(TransMemo2->Text());
        return;
    }
    forEachWeekDay(WeekDiaryMemos, f, diaryBufferYear_, Date,
                   [](ui::TMemo *memo, organiser::TDiaryYear *store, std::size_t slot) {
                       if (store && !memo->ReadOnly())
                           (*store)[slot] = organiser::DiaryLineFromText(memo->Text());
                   });
}

bool CalendarModule::WriteDiaryFiles(int View, const calendar::CivilDate &Date, const QString &AfterFailure,
                                     QString *Failure)
{
    TForm1 &f = form();
    std::vector<std::pair<QString, QStringList>> files = {
        {organiser::Diary2000FileName(), organiser::Diary2000FileLines(f.Diary2000Table)},
        {organiser::Diary2010FileName(), organiser::DiaryYearFileLines(f.Diary2010Table)}};
    // The per-year files of the years whose days were stored: the date's year, and for the
    // week view the neighbouring year the week reaches into.
    QList<int> years{Date.Year};
    if (View == 4)
        for (const organiser::DiaryWeekDay &day : organiser::DiaryWeekOf(Date.Year, Date.Month, Date.Day))
            if (!years.contains(day.Year))
                years << day.Year;
    for (int year : years)
        if (keptInYearFile(year))
            if (organiser::TDiaryYear *store = storeOfYear(f, diaryBufferYear_, year))
                files.emplace_back(organiser::DiaryYearFileName(year), organiser::DiaryYearFileLines(*store));
    // Only the files whose lines changed are written; the others are left as they are.
    QStringList failed;
    for (const auto &[name, lines] : files)
        if (const QString why = writeDiaryFile(f, name, lines); !why.isEmpty())
            failed << why;
    if (!failed.isEmpty()) {
        tellDiaryFailures(f, failed, AfterFailure, Failure);
        return false;
    }
    if (TransMemo2) {
        TransMemo2->setModified(false);
        for (ui::TMemo *memo : WeekDiaryMemos)
            memo->setModified(false);
    }
    return true;
}

bool CalendarModule::DiaryTextTyped() const
{
    if (!TransMemo2)
        return false;  // no memo made yet: nothing typed
    if (diaryMemoView_ == 3)
        return TransMemo2->Modified();
    return diaryMemoView_ == 4 && std::any_of(WeekDiaryMemos.begin(), WeekDiaryMemos.end(),
                                              [](const ui::TMemo *memo) { return memo->Modified(); });
}

void CalendarModule::KeepTypedDiaryText(const calendar::CivilDate &NextDate)
{
    const bool moves = diaryMemoView_ != SidePanelView || diaryMemoDate_.Year != NextDate.Year ||
                       diaryMemoDate_.Month != NextDate.Month || diaryMemoDate_.Day != NextDate.Day;
    if (moves)
        SaveTypedDiaryText();
}

bool CalendarModule::SaveTypedDiaryText(QString *Failure)
{
    const int view = diaryMemoView_;
    if (!DiaryTextTyped() || !organiser::IsDiaryYear(diaryMemoDate_.Year))
        return true;
    MergeOld2010DiaryOnce();
    StoreDiaryMemos(view, diaryMemoDate_);
    // The memos are filled for another date next, or the program ends: after a failed write
    // the typed text is not shown any more, and the message says so.
    return WriteDiaryFiles(view, diaryMemoDate_,
                           QStringLiteral("The diary files on disk were left as they were; the diary text typed for "
                                          "%1 was not saved.")
                               .arg(DiaryMemoDays()),
                           Failure);
}

QString CalendarModule::DiaryMemoDays() const
{
    const QString day = longDate(diaryMemoDate_.Year, diaryMemoDate_.Month, diaryMemoDate_.Day);
    return diaryMemoView_ == 4 ? QStringLiteral("the week of ") + day : day;
}

// The side panel's view becomes a diary; the save button shows its diary picture.
void CalendarModule::EnterDiaryView(int View)
{
    SidePanelView = View;
    ToolButton53->setImageIndex(35);
    if (form().MiniCalendarBox)
        form().MiniCalendarBox->setItemIndex(View);
}

void CalendarModule::ToolButton55Click(QObject *)
{
    MakeDiaryMemos();
    if (!ToolButton55->Down() || !organiser::IsDiaryYear(CalYear))
        return;
    EnterDiaryView(3);
    Panel50->setVisible(false);
    Panel51->setVisible(false);
    DateTimePicker1Change(DateTimePicker1);
    Panel17->setVisible(false);
    Panel19->setVisible(true);
    Panel30->setVisible(true);
    Memo4->setVisible(true);
    TransMemo2->setVisible(true);
}

void CalendarModule::ToolButton58Click(QObject *)
{
    MakeDiaryMemos();
    if (!ToolButton58->Down())
        return;
    if (organiser::IsDiaryYear(CalYear)) {
        EnterDiaryView(4);
        Panel50->setVisible(true);
        Panel51->setVisible(true);
        Panel50->raise();
        Panel51->raise();
        DateTimePicker1Change(DateTimePicker1);
    } else {
        Panel50->setVisible(false);
        Panel51->setVisible(false);
    }
    Panel30->setVisible(false);
}

void CalendarModule::ToolButton53Click(QObject *)
{
    TForm1 &f = form();
    if (SidePanelView != 3 && SidePanelView != 4) {
        // Outside the diary views the button opens the Julian view, which is the Mini-View's.
        ToolButton53->setImageIndex(89);
        f.BuildPage(pgMiniView);
        ToolButton9->setDown(true);
        ToolButton9Click(ToolButton9.ifBuilt());
        return;
    }
    SpeedButton30->setEnabled(true);
    SpeedButton31->setEnabled(true);
    MakeDiaryMemos();
    MergeOld2010DiaryOnce();
    const bool diaryYear = organiser::IsDiaryYear(CalYear);
    if (!diaryYear) {
        TransMemo2->Clear();
        for (ui::TMemo *memo : WeekDiaryMemos)
            memo->Clear();
    } else if (SidePanelView == 3) {
        StoreDiaryMemos(3, {CalYear, CalMonth, CalDay});
    } else {
        SaveDiaryPosition();
    }
    if (f.AppFileExists(QStringLiteral("Sounds\\SNAP.WAV")))
        f.Platform().sound->play(f.AppPath(QStringLiteral("Sounds\\SNAP.WAV")));
    if (diaryYear)
        WriteDiaryFiles(SidePanelView, {CalYear, CalMonth, CalDay}, kEntriesStillShown);
}

void CalendarModule::TransMemo2Change(QObject *)
{
    Label347->setCaption(TextDiary->Caption() + QStringLiteral(" (%1/255)").arg(TransMemo2->Text().size()));
}

void CalendarModule::Memo4Change(QObject *)
{
    Label347->setCaption(TextDiary->Caption() + QStringLiteral(" (%1/255)").arg(Memo4->Text().size()));
}
