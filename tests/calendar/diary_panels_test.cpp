// The day and week diary panels: which day each memo shows across year ends, which memos take
// input, and what the Save button stores where.
#include "calendar_page_fixture.h"

#include "base/text_file_io.h"
#include "calendar/core/microca3.h"
#include "organiser/core/diary_store.h"
#include "support/fake_platform.h"
#include "support/full_disk.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace {

QStringList readLines(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? base::DecodeTextLines(file.readAll()) : QStringList();
}

void writeYearFile(const QString &path, const QMap<int, QString> &entries)
{
    QStringList lines;
    for (int slot = 1; slot <= 366; ++slot)
        lines << entries.value(slot);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(base::ReplaceFile(path, base::EncodeTextLines(lines)));
}

// The entry a diary file holds for a day: DIARY.TXT keeps ten years (2000 to 2009) per day of
// the year, every other file one line per day of the year.
QString entryOf(const QString &path, const QDate &day)
{
    const QStringList lines = readLines(path);
    const int slot = calendar::DayOfYear(day.day(), day.month(), day.year());
    const int line = path.endsWith("/DIARY.TXT") ? (slot - 1) * 10 + (day.year() - 2000) : slot - 1;
    return organiser::DiaryTextFromLine(lines.value(line));
}

class DiaryPanels : public CalendarPage {
protected:
    void weekView()
    {
        ui::userClick(f->ToolButton58);
        ASSERT_EQ(f->SidePanelView, 4);
    }
    void dayView()
    {
        ui::userClick(f->ToolButton55);
        ASSERT_EQ(f->SidePanelView, 3);
    }
    QString memo(int j) { return f->WeekDiaryMemos[std::size_t(j)]->Text(); }
    bool readOnly(int j) { return f->WeekDiaryMemos[std::size_t(j)]->ReadOnly(); }
    QString heading(int j) { return f->WeekDiaryHeadings[std::size_t(j)]->Caption(); }
};

TEST_F(DiaryPanels, WeekOfTuesday1January2002)
{
    f->Diary2000Table[1][365] = "New Year's Eve 2001";
    for (int d = 1; d <= 6; ++d)
        f->Diary2000Table[2][std::size_t(d)] = QStringLiteral("%1 January 2002").arg(d);
    select(2002, 1, 1);
    weekView();
    EXPECT_EQ(heading(0), "Monday, 31 December 2001");
    EXPECT_EQ(heading(6), "Sunday, 6 January 2002");
    EXPECT_EQ(memo(0), "New Year's Eve 2001");
    for (int j = 1; j <= 6; ++j)
        EXPECT_EQ(memo(j), QStringLiteral("%1 January 2002").arg(j));
    for (int j = 0; j < 7; ++j)
        EXPECT_FALSE(readOnly(j)) << j;
    EXPECT_TRUE(f->Panel50->isVisibleTo(f->CalendarTabSheet));
    EXPECT_TRUE(f->Panel51->isVisibleTo(f->CalendarTabSheet));

    // Monday's memo is stored in the 2001 column, and the 2001 week shows it.
    ui::userSetText(f->WeekDiaryMemos[0], "Fireworks");
    ui::userClick(f->ToolButton53);
    EXPECT_EQ(f->Diary2000Table[1][365], "Fireworks");
    EXPECT_EQ(readLines(file("Data/DIARY.TXT")).value((365 - 1) * 10 + 1), "Fireworks");
    select(2001, 12, 31);
    EXPECT_EQ(memo(0), "Fireworks");
}

TEST_F(DiaryPanels, WeekOfSaturday1January2000ReachesInto1999)
{
    writeYearFile(file("Data/DIARIES/DIARY_1999.TXT"), {{361, "27 Dec 1999"}, {365, "31 Dec 1999"}});
    f->Diary2000Table[0][1] = "Millennium";
    select(2000, 1, 1);
    weekView();
    EXPECT_EQ(heading(0), "Monday, 27 December 1999");
    EXPECT_EQ(memo(0), "27 Dec 1999");
    EXPECT_EQ(memo(4), "31 Dec 1999");
    EXPECT_EQ(memo(5), "Millennium");
    for (int j = 0; j < 7; ++j)
        EXPECT_FALSE(readOnly(j)) << j;

    ui::userSetText(f->WeekDiaryMemos[1], "28 Dec 1999");
    ui::userClick(f->ToolButton53);
    const QStringList lines = readLines(file("Data/DIARIES/DIARY_1999.TXT"));
    ASSERT_EQ(lines.size(), 366);
    EXPECT_EQ(lines[361], "28 Dec 1999");
    EXPECT_EQ(lines[360], "27 Dec 1999");
}

TEST_F(DiaryPanels, WeeksAroundTheEndOf2009And2003)
{
    f->Diary2010Table[1] = "1 Jan 2010";
    f->Diary2010Table[3] = "3 Jan 2010";
    select(2009, 12, 28);
    weekView();
    EXPECT_EQ(memo(4), "1 Jan 2010");
    EXPECT_EQ(memo(6), "3 Jan 2010");
    EXPECT_FALSE(readOnly(4));
    EXPECT_EQ(heading(4), "Friday, 1 January 2010");

    for (int d = 1; d <= 4; ++d)
        f->Diary2000Table[4][std::size_t(d)] = QStringLiteral("%1 Jan 2004").arg(d);
    select(2003, 12, 31);
    for (int j = 3; j <= 6; ++j)
        EXPECT_EQ(memo(j), QStringLiteral("%1 Jan 2004").arg(j - 2)) << j;
}

TEST_F(DiaryPanels, LateDecember2010IsKeptOnceForBothWeekViews)
{
    select(2011, 1, 1);  // a Saturday: Monday..Friday are 27..31 December 2010
    weekView();
    ui::userSetText(f->WeekDiaryMemos[0], "Boxing Day trip");
    ui::userClick(f->ToolButton53);
    EXPECT_EQ(f->Diary2010Table[361], "Boxing Day trip");
    EXPECT_EQ(readLines(file("Data/DIARY_2010.TXT")).value(360), "Boxing Day trip");
    EXPECT_FALSE(QFileInfo::exists(file("Data/DIARIES/DIARY_2010.TXT")));
    select(2010, 12, 27);
    EXPECT_EQ(memo(0), "Boxing Day trip");
    EXPECT_EQ(memo(5), "");  // 1 January 2011, from the 2011 file
    EXPECT_FALSE(readOnly(5));
}

TEST_F(DiaryPanels, OldSecondCopyOfLateDecember2010IsJoinedOnFirstUse)
{
    writeYearFile(file("Data/DIARIES/DIARY_2010.TXT"), {{362, "written in the 2011 week"}});
    select(2010, 12, 28);
    weekView();
    EXPECT_EQ(memo(1), "written in the 2011 week");
    EXPECT_EQ(readLines(file("Data/DIARY_2010.TXT")).value(361), "written in the 2011 week");
    EXPECT_FALSE(QFileInfo::exists(file("Data/DIARIES/DIARY_2010.TXT")));
    EXPECT_TRUE(QFileInfo::exists(file("Data/DIARIES/DIARY_2010.TXT.OLD")));
}

// The memos cost much to make and are hidden until a diary view shows: a window that has not
// shown one has none; the first diary view makes them all, and switching the side panel away
// and back shows the same memos with what they held.
TEST_F(DiaryPanels, MemosAreMadeWhenADiaryViewFirstShows)
{
    ASSERT_NE(f->SidePanelView, 3);
    ASSERT_NE(f->SidePanelView, 4);
    EXPECT_EQ(f->Memo4, nullptr);
    EXPECT_EQ(f->TransMemo2, nullptr);
    for (ui::TMemo *memo : f->WeekDiaryMemos)
        EXPECT_EQ(memo, nullptr);
    // Steps of the year and the month before any diary view leave nothing to lock or clear.
    ui::userUpDown(f->UpDown7, ui::btNext);
    ui::userUpDown(f->UpDown10, ui::btNext);

    select(2030, 6, 15);
    dayView();
    ASSERT_NE(f->TransMemo2, nullptr);
    ASSERT_NE(f->Memo4, nullptr);
    EXPECT_TRUE(f->TransMemo2->isVisibleTo(f->CalendarTabSheet));
    for (ui::TMemo *memo : f->WeekDiaryMemos)
        ASSERT_NE(memo, nullptr);
    ui::userSetText(f->TransMemo2, "Dentist");
    ui::TMemo *const made = f->TransMemo2;

    ui::userClick(f->ToolButton57);
    EXPECT_FALSE(f->TransMemo2->isVisibleTo(f->CalendarTabSheet));
    dayView();
    EXPECT_EQ(f->TransMemo2, made);
    EXPECT_TRUE(f->TransMemo2->isVisibleTo(f->CalendarTabSheet));
    EXPECT_EQ(f->TransMemo2->Text(), "Dentist");

    weekView();
    for (int j = 0; j < 7; ++j) {
        EXPECT_TRUE(f->WeekDiaryMemos[std::size_t(j)]->isVisibleTo(f->CalendarTabSheet)) << j;
        EXPECT_FALSE(readOnly(j)) << j;
    }
}

TEST_F(DiaryPanels, DayViewKeepsLineBreaksOnOneLineOfAYearFile)
{
    select(2030, 6, 15);
    dayView();
    EXPECT_TRUE(f->TransMemo2->isVisibleTo(f->CalendarTabSheet));
    EXPECT_EQ(caption("TextDiary"), "Saturday 15 June 2030");
    ui::userSetText(f->TransMemo2, "Dentist 9:00\nBuy milk");
    EXPECT_EQ(caption("Label347"), "Saturday 15 June 2030 (21/255)");
    ui::userClick(f->ToolButton53);
    const QStringList lines = readLines(file("Data/DIARIES/DIARY_2030.TXT"));
    ASSERT_EQ(lines.size(), 366);
    const int slot = calendar::DayOfYear(15, 6, 2030);
    EXPECT_EQ(organiser::DiaryTextFromLine(lines[slot - 1]), "Dentist 9:00\nBuy milk");
    EXPECT_TRUE(lines[slot].isEmpty());
    select(2030, 6, 16);
    EXPECT_EQ(f->TransMemo2->Text(), "");
    select(2030, 6, 15);
    EXPECT_EQ(f->TransMemo2->Text(), "Dentist 9:00\nBuy milk");
    EXPECT_EQ(f->Memo4->Text(), "Dentist 9:00\nBuy milk");
}

// A save that cannot replace the year file (the disk is full, or the file there cannot be
// read, so its other entries are not known) tells the user, keeps the typed text on screen and
// leaves the file exactly as it was.
TEST_F(DiaryPanels, ASaveThatCannotWriteTheFileSaysSoAndLeavesTheFile)
{
    enum Fault { FullDisk, UnreadableFile };
    for (Fault fault : {FullDisk, UnreadableFile}) {
        const QString path = file("Data/DIARIES/DIARY_2031.TXT");
        writeYearFile(path, {{1, "New Year"}, {200, "Holiday"}});
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray old = before.readAll();
        before.close();
        if (fault == UnreadableFile) {
            ASSERT_TRUE(testsupport::MakeUnreadable(path));
        }
        const qsizetype shownBefore = f.fake->dialogs->shown.size();
        {
            testsupport::ScopedNoFileOverride asAnyUser;
            testsupport::ScopedFileSizeLimit room(fault == FullDisk ? 0 : 1LL << 40);
            select(2031, 3, 10);
            dayView();
            ui::userSetText(f->TransMemo2, "Dentist");
            ui::userClick(f->ToolButton53);
        }
        QStringList said;
        for (qsizetype i = shownBefore; i < f.fake->dialogs->shown.size(); ++i)
            said << f.fake->dialogs->shown[i].text;
        EXPECT_EQ(said.filter(path).size(), 1) << fault << ": " << said.join("\n").toStdString();
        EXPECT_EQ(f->TransMemo2->Text(), "Dentist") << fault;
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == old) << fault;
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST_F(DiaryPanels, MemosHoldAtMost255Characters)
{
    select(2005, 5, 5);
    dayView();
    ui::userSetText(f->TransMemo2, QString(300, 'x'));
    EXPECT_EQ(f->TransMemo2->Text().size(), 255);
    EXPECT_TRUE(caption("Label347").endsWith("(255/255)"));
}

TEST_F(DiaryPanels, TheLastWeekOfTheCalendarLocksTheDaysBeyondIt)
{
    select(2150, 12, 31);  // a Thursday
    weekView();
    EXPECT_FALSE(readOnly(3));
    for (int j = 4; j <= 6; ++j) {
        EXPECT_TRUE(readOnly(j)) << j;
        EXPECT_EQ(memo(j), "") << j;
    }
}

TEST_F(DiaryPanels, SaveOutsideTheDiaryViewsOpensTheJulianView)
{
    const QStringList before = readLines(file("Data/DIARY.TXT"));
    ui::userClick(f->ToolButton56);
    ui::userClick(f->ToolButton53);
    EXPECT_EQ(calendar::JulianMode, 1);
    EXPECT_EQ(readLines(file("Data/DIARY.TXT")), before);
    EXPECT_TRUE(QDir(file("Data/DIARIES")).entryList(QDir::Files).isEmpty());
    f->ClearJulianCalendar();
}

// Text typed into a diary memo and not saved is stored for the day it was typed on when the
// date moves, by whichever control moves it, and can be read back from the file and the memo.
TEST_F(DiaryPanels, TypedTextIsKeptWhenTheDateMoves)
{
    enum View { Day = 3, Week = 4 };
    struct Case {
        const char *what;
        View view;
        QDate typedOn;
        int memo;  // the week memo typed into (0 Monday); the day memo in the day view
        std::function<void(testsupport::FormFixture &)> move;
        const char *file;  // the file that must hold the text afterwards
        QString text;
    };
    const Case cases[] = {
        {"day view, the picker",
         Day,
         {2030, 6, 15},
         0,
         [](testsupport::FormFixture &f) { ui::userSetDate(f->DateTimePicker1, QDate(2030, 7, 1)); },
         "Data/DIARIES/DIARY_2030.TXT",
         "Dentist 9:00"},
        {"week view, the next-month button",
         Week,
         {2004, 3, 10},
         2,
         [](testsupport::FormFixture &f) { ui::userClick(f->SpeedButton13); },
         "Data/DIARY.TXT",
         "Piano lesson"},
        {"day view, the year up-down",
         Day,
         {2010, 8, 2},
         0,
         [](testsupport::FormFixture &f) { ui::userUpDown(f->UpDown7, ui::btNext); },
         "Data/DIARY_2010.TXT",
         "Ferry at noon"},
        // The next day is in the next year: the year moves before the road runs, and the text
        // still goes into its own year's file beside the entries already there.
        {"day view, the next-day button at a year's end",
         Day,
         {2031, 12, 31},
         0,
         [](testsupport::FormFixture &f) { ui::userClick(f->SpeedButton1); },
         "Data/DIARIES/DIARY_2031.TXT",
         "Fireworks"},
        {"day view, a pasted text cut to 255 characters",
         Day,
         {2006, 1, 20},
         0,
         [](testsupport::FormFixture &f) { ui::userSetDate(f->DateTimePicker1, QDate(2006, 1, 21)); },
         "Data/DIARY.TXT",
         QString(300, QLatin1Char('p'))},
    };
    writeYearFile(file("Data/DIARIES/DIARY_2031.TXT"), {{1, "New Year 2031"}});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        select(c.typedOn.year(), c.typedOn.month(), c.typedOn.day());
        c.view == Day ? dayView() : weekView();
        ui::TMemo *memo = c.view == Day ? f->TransMemo2 : f->WeekDiaryMemos[std::size_t(c.memo)];
        ui::userSetText(memo, c.text);
        const QString kept = c.text.left(255);
        ASSERT_EQ(memo->Text(), kept);
        c.move(f);
        ASSERT_NE(shown(), c.typedOn);

        // The entry reached the disk: the day's line of its file holds it.
        EXPECT_EQ(entryOf(file(c.file), c.typedOn), kept);

        // Back on that day, the memo shows it.
        select(c.typedOn.year(), c.typedOn.month(), c.typedOn.day());
        EXPECT_EQ(memo->Text(), kept);
    }
    EXPECT_EQ(readLines(file("Data/DIARIES/DIARY_2031.TXT")).value(0), "New Year 2031");
}

// Moving through the days without typing stores nothing: no diary file is written.
TEST_F(DiaryPanels, BrowsingWithoutTypingWritesNoDiaryFile)
{
    for (const char *name : {"Data/DIARY.TXT", "Data/DIARY_2010.TXT"})
        QFile::remove(file(name));
    select(2032, 2, 27);
    dayView();
    select(2032, 2, 28);
    weekView();
    select(2009, 12, 30);
    ui::userClick(f->SpeedButton1);
    ui::userClick(f->SpeedButton13);
    for (const char *name : {"Data/DIARY.TXT", "Data/DIARY_2010.TXT", "Data/DIARIES/DIARY_2032.TXT"})
        EXPECT_FALSE(QFileInfo::exists(file(name))) << name;
}

// ---- The way out ----------------------------------------------------------------------------

// Ends the program through its Exit command or by closing a window that has no tray to hide in;
// answers the exit code, or -1 when the program stays.
int exitThrough(testsupport::FormFixture &f, bool closeWithoutTray)
{
    try {
        if (closeWithoutTray) {
            f->TrayAvailable = false;
            f->close();
        } else {
            f->About1Click(f.form.get());
        }
    } catch (const testsupport::ProcessExit &e) {
        return e.code;
    }
    return -1;
}

// Text typed and not saved reaches its day's line of the file before the program ends, from
// either view and by either way out.
TEST_F(DiaryPanels, TypedTextIsWrittenOnTheWayOut)
{
    struct Case {
        const char *what;
        int view;
        QDate typedOn;
        int memo;  // the week memo typed into (0 Monday)
        bool closeWithoutTray;
        const char *file;
        const char *text;
    };
    const Case cases[] = {
        {"day view, Exit", 3, {2030, 6, 15}, 0, false, "Data/DIARIES/DIARY_2030.TXT", "Dentist 9:00"},
        {"week view, Exit", 4, {2004, 3, 10}, 2, false, "Data/DIARY.TXT", "Piano lesson"},
        {"day view, the window closed without a tray", 3, {2010, 8, 2}, 0, true, "Data/DIARY_2010.TXT", "Ferry"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FormFixture w{false};
        w->NaturePack = 1;
        w->show();
        ui::userSetDate(w->DateTimePicker1, c.typedOn);
        ui::userClick(c.view == 3 ? static_cast<ui::TToolButton *>(w->ToolButton55) : w->ToolButton58);
        ASSERT_EQ(w->SidePanelView, c.view);
        ui::TMemo *memo = c.view == 3 ? w->TransMemo2 : w->WeekDiaryMemos[std::size_t(c.memo)];
        ui::userSetText(memo, c.text);
        w.fake->dialogs->answers = {platform::BtnYes};  // "Do you want to exit Velmiro?"
        EXPECT_EQ(exitThrough(w, c.closeWithoutTray), 0);

        EXPECT_EQ(entryOf(w.fake->file(c.file), c.typedOn), c.text);
    }
}

// An exit with nothing typed since the last fill of the memos writes no diary file.
TEST_F(DiaryPanels, ExitWithoutTypingWritesNoDiaryFile)
{
    for (const char *name : {"Data/DIARY.TXT", "Data/DIARY_2010.TXT"})
        QFile::remove(file(name));
    select(2032, 2, 27);
    dayView();
    EXPECT_EQ(exitThrough(f, false), 0);
    for (const char *name : {"Data/DIARY.TXT", "Data/DIARY_2010.TXT", "Data/DIARIES/DIARY_2032.TXT"})
        EXPECT_FALSE(QFileInfo::exists(file(name))) << name;
}

// When the typed text cannot be written on the way out, one box tells the user why and asks;
// "No" keeps the program open with the text in its memo and the file as it was, and a later
// "Yes" ends it.
TEST_F(DiaryPanels, AnExitThatCannotWriteTheTypedTextAsksFirst)
{
    const QString path = file("Data/DIARIES/DIARY_2031.TXT");
    writeYearFile(path, {{1, "New Year"}});
    select(2031, 3, 10);
    dayView();
    ui::userSetText(f->TransMemo2, "Dentist");
    ASSERT_TRUE(testsupport::MakeUnreadable(path));
    const qsizetype shownBefore = f.fake->dialogs->shown.size();
    {
        testsupport::ScopedNoFileOverride asAnyUser;
        f.fake->dialogs->answers = {platform::BtnNo};
        EXPECT_EQ(exitThrough(f, false), -1);
    }
    ASSERT_EQ(f.fake->dialogs->shown.size(), shownBefore + 1);
    const testsupport::ShownMessage &question = f.fake->dialogs->shown[shownBefore];
    EXPECT_TRUE(question.text.contains(path)) << question.text.toStdString();
    EXPECT_TRUE(question.text.contains("the diary text typed for 10 March 2031 was not saved"))
        << question.text.toStdString();
    EXPECT_EQ(question.buttons, platform::BtnYes | platform::BtnNo);
    EXPECT_EQ(f->Terminating, 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->TransMemo2->Text(), "Dentist");
    EXPECT_TRUE(f->TransMemo2->Modified());

    {
        testsupport::ScopedNoFileOverride asAnyUser;
        f.fake->dialogs->answers = {platform::BtnYes};
        EXPECT_EQ(exitThrough(f, false), 0);
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readLines(path).value(0), "New Year");
    EXPECT_EQ(readLines(path).value(calendar::DayOfYear(10, 3, 2031) - 1), "");
}

// A move to another date whose automatic save fails says the typed text was not saved; it does
// not claim the entries are still shown, as the memos show the new date next.
TEST_F(DiaryPanels, AFailedSaveOnADateMoveSaysTheTextWasNotSaved)
{
    const QString path = file("Data/DIARIES/DIARY_2031.TXT");
    writeYearFile(path, {{1, "New Year"}});
    select(2031, 3, 10);
    weekView();
    ui::userSetText(f->WeekDiaryMemos[1], "Dentist");
    ASSERT_TRUE(testsupport::MakeUnreadable(path));
    const qsizetype shownBefore = f.fake->dialogs->shown.size();
    {
        testsupport::ScopedNoFileOverride asAnyUser;
        select(2031, 4, 20);
    }
    QStringList said;
    for (qsizetype i = shownBefore; i < f.fake->dialogs->shown.size(); ++i)
        said << f.fake->dialogs->shown[i].text;
    ASSERT_EQ(said.size(), 1) << said.join("\n").toStdString();
    EXPECT_TRUE(said[0].contains(path));
    EXPECT_TRUE(said[0].contains("the diary text typed for the week of 10 March 2031 was not saved"))
        << said[0].toStdString();
    EXPECT_FALSE(said[0].contains("still shown"));
    EXPECT_EQ(shown(), QDate(2031, 4, 20));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

// A save enables the Mini-View's day buttons, which exist only once that page has been shown: in
// a start that never showed it, the typed entry is still kept (and the page is built for its
// buttons) rather than the program stopping with the text lost.
TEST(DiaryWithoutMiniView, ASaveInAStartThatNeverShowedTheMiniViewKeepsTheText)
{
    for (const bool weekly : {false, true}) {
        SCOPED_TRACE(weekly ? "Weekly Diary" : "Diary");
        testsupport::FormFixture f{false};
        f.fake->clock->current = QDateTime(QDate(2030, 6, 15), QTime(10, 0, 0));
        f.start();
        ASSERT_FALSE(f->PageBuilt(pgMiniView));
        ui::userClick(weekly ? f->ToolButton58 : f->ToolButton55);
        // Saturday 15 June 2030 is the sixth memo of its week (Monday first).
        ui::TMemo *memo = weekly ? f->WeekDiaryMemos[5] : f->TransMemo2;
        ASSERT_NE(memo, nullptr);
        ui::userSetText(memo, "Dentist 9:00");
        ui::userClick(f->ToolButton53);
        const QString year = f.fake->file(QStringLiteral("Data/DIARIES/DIARY_2030.TXT"));
        EXPECT_EQ(entryOf(year, QDate(2030, 6, 15)), "Dentist 9:00");
        EXPECT_EQ(memo->Text(), "Dentist 9:00");
    }
}

// A started program saves only the diary files whose lines changed: a day of 2026 saved writes
// DIARIES/DIARY_2026.TXT and leaves DIARY.TXT and DIARY_2010.TXT as they are, and a week that
// reaches into 2027 writes the file of 2027 alone. On a full disk the failed Save is one box
// naming the file that failed and why, and so is the Exit that then cannot write the text. Once
// a Save rewrote all three files and told each failure in a box of its own, at the Save and
// again at the Exit.
TEST(DiaryOnAFullDisk, ASaveWritesOnlyTheChangedFilesAndEachFailedActionIsOneBox)
{
    testsupport::FormFixture f{false};
    f.fake->clock->current = QDateTime(QDate(2026, 12, 17), QTime(10, 0, 0));
    f.start();
    ui::userClick(f->ToolButton55);
    ASSERT_EQ(f->SidePanelView, 3);
    const QString year = f.fake->file("Data/DIARIES/DIARY_2026.TXT");
    const QString next = f.fake->file("Data/DIARIES/DIARY_2027.TXT");
    const QStringList unchanged = {f.fake->file("Data/DIARY.TXT"), f.fake->file("Data/DIARY_2010.TXT")};
    std::vector<base::FileStamp> stamps;
    for (const QString &path : unchanged)
        stamps.push_back(base::StampOf(path));
    auto leftAlone = [&] {
        for (std::size_t i = 0; i < stamps.size(); ++i)
            EXPECT_EQ(base::StampOf(unchanged[int(i)]), stamps[i]) << unchanged[int(i)].toStdString();
    };
    auto boxes = [&] {
        QStringList said;
        for (const testsupport::ShownMessage &m : f.fake->dialogs->shown)
            said << m.text;
        f.fake->dialogs->shown.clear();
        return said;
    };
    const QString fullDisk = QString::fromLocal8Bit(std::strerror(EFBIG));
    boxes();

    ui::userSetText(f->TransMemo2, "Dentist 9:00");
    {
        testsupport::ScopedFileSizeLimit noRoom(0);
        ui::userClick(f->ToolButton53);
    }
    QStringList said = boxes();
    ASSERT_EQ(said.size(), 1) << said.join("\n----\n").toStdString();
    EXPECT_TRUE(said[0].contains(year) && said[0].contains(fullDisk)) << said[0].toStdString();
    for (const QString &path : unchanged)
        EXPECT_FALSE(said[0].contains(path)) << said[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(year));
    leftAlone();

    // The Exit tries again: one box says why it cannot and asks; "No" keeps the program.
    f.fake->dialogs->answers = {platform::BtnNo};
    {
        testsupport::ScopedFileSizeLimit noRoom(0);
        EXPECT_EQ(exitThrough(f, false), -1);
    }
    said = boxes();
    ASSERT_EQ(said.size(), 1) << said.join("\n----\n").toStdString();
    EXPECT_TRUE(said[0].contains(year) && said[0].contains(fullDisk)) << said[0].toStdString();
    EXPECT_TRUE(said[0].endsWith("Do you want to exit Velmiro anyway and lose it?")) << said[0].toStdString();
    leftAlone();

    // With room again the Save writes the one file.
    ui::userClick(f->ToolButton53);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(entryOf(year, QDate(2026, 12, 17)), "Dentist 9:00");
    leftAlone();

    // A week that reaches into 2027, typed on a day of 2027: that year's file alone.
    const base::FileStamp yearStamp = base::StampOf(year);
    ui::userSetDate(f->DateTimePicker1, QDate(2026, 12, 31));
    ui::userClick(f->ToolButton58);
    ASSERT_EQ(f->SidePanelView, 4);
    ui::userSetText(f->WeekDiaryMemos[6], "New Year walk");
    ui::userClick(f->ToolButton53);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(entryOf(next, QDate(2027, 1, 3)), "New Year walk");
    EXPECT_EQ(base::StampOf(year), yearStamp);
    leftAlone();
}

// Outside the diary views the Save button opens the Julian view, which is the Mini-View page's:
// that page comes up with the view on, whether or not it was shown before, and nothing is
// stored. Leaving it leaves the view: a right click on a Calendar day returns to today, and the
// Mini-View shown again has its day steps and its picker back.
TEST(DiarySaveButton, OutsideTheDiaryViewsItShowsTheMiniViewInTheJulianView)
{
    for (const bool miniViewShownBefore : {false, true}) {
        SCOPED_TRACE(miniViewShownBefore ? "Mini-View shown before" : "Mini-View never shown");
        calendar::JulianMode = 0;
        testsupport::FormFixture f{false};
        f.fake->clock->current = QDateTime(QDate(2009, 3, 1), QTime(10, 0, 0));
        f.start();
        if (miniViewShownBefore) {
            ui::userSelectTab(f->PageControl1, pgMiniView);
            ui::userSelectTab(f->PageControl1, pgCalendar);
        }
        ui::userClick(f->ToolButton56);  // the moon phases in the side panel
        ASSERT_EQ(f->SidePanelView, 0);
        ui::userSetDate(f->DateTimePicker1, QDate(2009, 3, 17));
        const QByteArray diary = testsupport::FileBytes(f.fake->file("Data/DIARY.TXT"));

        ui::userClick(f->ToolButton53);
        EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgMiniView);
        EXPECT_EQ(calendar::JulianMode, 1);
        EXPECT_TRUE(f->ToolButton9->Down());
        EXPECT_TRUE(f->Panel33->isVisibleTo(f->VLOriginalTabSheet));
        EXPECT_FALSE(f->DateTimePicker3->isVisibleTo(f->VLOriginalTabSheet));
        EXPECT_FALSE(f->SpeedButton30->isEnabled());
        EXPECT_FALSE(f->SpeedButton31->isEnabled());
        EXPECT_EQ(f->ToolButton53->ImageIndex(), 89);
        // The calendar's date stays and nothing is stored.
        EXPECT_EQ(QDate(f->CalYear, f->CalMonth, f->CalDay), QDate(2009, 3, 17));
        EXPECT_EQ(testsupport::FileBytes(f.fake->file("Data/DIARY.TXT")), diary);

        ui::userSelectTab(f->PageControl1, pgCalendar);
        EXPECT_EQ(calendar::JulianMode, 0);
        ui::userMouseDown(f->CalDayLabels[10], ui::mbRight);
        EXPECT_EQ(QDate(f->CalYear, f->CalMonth, f->CalDay), QDate(2009, 3, 1));

        ui::userSelectTab(f->PageControl1, pgMiniView);
        EXPECT_FALSE(f->ToolButton9->Down());
        EXPECT_TRUE(f->SpeedButton30->isEnabled());
        EXPECT_TRUE(f->SpeedButton31->isEnabled());
        EXPECT_TRUE(f->DateTimePicker3->isVisibleTo(f->VLOriginalTabSheet));
        EXPECT_FALSE(f->Panel33->isVisibleTo(f->VLOriginalTabSheet));
        calendar::JulianMode = 0;
    }
}
