// The On This Day page on a main window over a fake platform: the day file of the picked date,
// save with its backup, restore, and the picture's links.
#include "support/form_fixture.h"

#include "app/help_window.h"
#include "base/text_file_io.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

// Runs the page through its own handlers on a form made afresh for each test, and checks both the
// controls and the files left in the fake platform's folder. A test writes a day file first and
// then picks its date or shows the page, since that is what loads the text into the memo. Clicks
// on the tool buttons then save, restore or undo that text. Messages and opened links are
// collected in lists on the fake, so nothing waits for a user.
class OnThisDayPage : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    void SetUp() override { f->BuildPage(pgOnThisDay); }

    // The name is relative and includes the month's folder. Without an extension it gives the stem
    // that OnThisDayPath is compared with.
    QString dayFile(const QString &name) const { return f.fake->file(QStringLiteral("On This Day/") + name); }
    // The month's folder is made first because the file is written into it. A failed assertion
    // leaves only this helper: the test is marked failed but its body goes on.
    void writeDay(const QString &name, const QStringList &lines)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dayFile(name)).absolutePath()));
        ASSERT_TRUE(base::ReplaceFile(dayFile(name), base::EncodeTextLines(lines)));
    }
    QStringList readDay(const QString &name)
    {
        QStringList lines;
        EXPECT_TRUE(base::ReadTextLines(dayFile(name), lines)) << name.toStdString();
        return lines;
    }
    // The change handler is called by hand with the picker as sender, so the page's reaction does
    // not depend on setDate raising it.
    void pick(int y, int m, int d)
    {
        f->OnThisDayPicker->setDate(QDate(y, m, d));
        f->OnThisDayPickerChange(f->OnThisDayPicker);
    }
    // Calls the handler directly with the button as sender; no mouse event is sent.
    void click(ui::TToolButton *b) { b->OnClick(b); }
};

}  // namespace

TEST_F(OnThisDayPage, ThePickedDateShowsItsDayFileOnTheLeapYearScale)
{
    // Day numbers count February as 29 days in every year: 31 + 28 = 59 for 28 February, 60 for 29
    // February, and 61 for 1 March even in 2025.
    writeDay(QStringLiteral("061 - 091 March/061MAR01.TXT"), {"1 March"});
    writeDay(QStringLiteral("032 - 060 February/059FEB28.TXT"), {"28 February"});
    writeDay(QStringLiteral("032 - 060 February/060FEB29.TXT"), {"29 February"});
    struct Case {
        int y, m, d;
        const char *text, *file;
    };
    const Case cases[] = {
        {2025, 3, 1, "1 March", "061 - 091 March/061MAR01"},
        {2024, 3, 1, "1 March", "061 - 091 March/061MAR01"},
        {2025, 2, 28, "28 February", "032 - 060 February/059FEB28"},
        {2024, 2, 29, "29 February", "032 - 060 February/060FEB29"},
    };
    for (const Case &c : cases) {
        pick(c.y, c.m, c.d);
        EXPECT_EQ(f->Memo1->Text().toStdString(), c.text) << c.y << "-" << c.m << "-" << c.d;
        // The path held by the form has no extension. Both sides are cleaned so that a doubled
        // separator makes no difference.
        EXPECT_EQ(QDir::cleanPath(f->OnThisDayPath), QDir::cleanPath(dayFile(QLatin1String(c.file))));
        // The picked date is the calendar's date.
        EXPECT_EQ(QDate(f->CalYear, f->CalMonth, f->CalDay), QDate(c.y, c.m, c.d));
        EXPECT_EQ(f->DateTimePicker1->Date(), QDate(c.y, c.m, c.d));
        EXPECT_EQ(f->MiniViewDate.date(), QDate(c.y, c.m, c.d));  // the Mini-View's picker, made or not
    }
}

TEST_F(OnThisDayPage, ShowingThePageFollowsTheCalendarDate)
{
    // The months before August make 213 days with a 29-day February, so the 14th is 227, although
    // 2023 is not a leap year.
    writeDay(QStringLiteral("214 - 244 August/227AUG14.TXT"), {"14 August"});
    f->DateTimePicker1->setDate(QDate(2023, 8, 14));
    // No date is picked on this page: showing it must by itself take over the calendar's date and
    // load the text.
    f->PageControl1->setActivePageIndex(pgOnThisDay);
    EXPECT_EQ(f->OnThisDayPicker->Date(), QDate(2023, 8, 14));
    EXPECT_EQ(f->Memo1->Text(), QStringLiteral("14 August"));
}

// A nineteenth line brings the scroll bar, and so do long notes: they wrap, whole, onto rows
// that run past the memo's foot.
TEST_F(OnThisDayPage, ANineteenthLineOfTextBringsTheScrollBar)
{
    struct Case {
        int lines;
        bool lastEmpty;
        int words;  // of each line
        ui::TScrollStyle bars;
    };
    // Eighteen short lines need no bar and nineteen do, but an empty nineteenth does not count.
    // Ten lines of thirty words are 149 characters each, so they wrap onto further rows.
    const Case cases[] = {{18, false, 1, ui::ssNone},
                          {19, false, 1, ui::ssVertical},
                          {19, true, 1, ui::ssNone},
                          {30, false, 1, ui::ssVertical},
                          {10, false, 30, ui::ssVertical}};
    for (const Case &c : cases) {
        QStringList lines(c.lines, QStringList(c.words, QStringLiteral("note")).join(QLatin1Char(' ')));
        if (c.lastEmpty)
            lines.last().clear();
        writeDay(QStringLiteral("001 - 031 January/001JAN01.TXT"), lines);
        // Every case picks the same date, so the new text must be read even though the date has
        // not changed.
        pick(2025, 1, 1);
        EXPECT_EQ(f->Memo1->ScrollBars(), c.bars) << c.lines << " lines of " << c.words << " words";
    }
    EXPECT_TRUE(f->Memo1->WordWrap());
}

TEST_F(OnThisDayPage, TwoSavesKeepTheFirstTextAndASecondRestoreIsRefused)
{
    const QString file = QStringLiteral("061 - 091 March/061MAR01");
    writeDay(file + QStringLiteral(".TXT"), {"as installed"});
    pick(2025, 3, 1);
    f->Memo1->setText(QStringLiteral("first edit"));
    // The first save copies "as installed" to the .BAK file before replacing the day file; the
    // second must leave that backup alone, or the first text would be lost.
    click(f->ToolButton19);
    f->Memo1->setText(QStringLiteral("second edit"));
    click(f->ToolButton19);
    EXPECT_EQ(readDay(file + QStringLiteral(".TXT")), QStringList{"second edit"});
    EXPECT_EQ(readDay(file + QStringLiteral(".BAK")), QStringList{"as installed"});
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());

    // Ticked beforehand so that the checks can tell a restore without a message, which leaves the
    // box ticked, from a refusal, which clears it.
    f->OnTopCheckBox->setChecked(true);
    f->OnTopCheckBoxClick(f->OnTopCheckBox);
    click(f->ToolButton27);
    EXPECT_EQ(f->Memo1->Text(), QStringLiteral("as installed"));
    EXPECT_EQ(readDay(file + QStringLiteral(".TXT")), QStringList{"as installed"});
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
    EXPECT_TRUE(f->OnTopCheckBox->Checked());

    // The first restore leaves nothing to put back, so this click brings the error.
    click(f->ToolButton27);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(f.fake->dialogs->shown[0].text, QStringLiteral("No On This Day record to restore!"));
    EXPECT_EQ(f.fake->dialogs->shown[0].kind, platform::MsgKind::Error);
    // The box is not hidden behind a window kept on top.
    EXPECT_FALSE(f->OnTopCheckBox->Checked());
    EXPECT_FALSE(f->AlwaysOnTop);
}

TEST_F(OnThisDayPage, ASaveThatCannotReplaceTheFileSaysSoAndKeepsTheTyping)
{
    const QString file = QStringLiteral("061 - 091 March/061MAR01");
    writeDay(file + QStringLiteral(".TXT"), {"as installed"});
    // The date is picked while the file can still be read, so the page already has its text and
    // path when the file is swapped for a folder.
    pick(2025, 3, 1);
    // A folder in the day file's place: it can be neither read for the backup nor replaced.
    QFile::remove(dayFile(file + QStringLiteral(".TXT")));
    ASSERT_TRUE(QDir().mkpath(dayFile(file + QStringLiteral(".TXT"))));
    f->Memo1->setText(QStringLiteral("typed"));
    click(f->ToolButton19);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_TRUE(f.fake->dialogs->shown[0].text.contains(QStringLiteral("061MAR01.TXT")))
        << f.fake->dialogs->shown[0].text.toStdString();
    EXPECT_EQ(f->Memo1->Text(), QStringLiteral("typed"));
    EXPECT_TRUE(QFileInfo(dayFile(file + QStringLiteral(".TXT"))).isDir());
}

TEST_F(OnThisDayPage, UndoTakesBackTheLastEdit)
{
    writeDay(QStringLiteral("061 - 091 March/061MAR01.TXT"), {"as installed"});
    pick(2025, 3, 1);
    f->Memo1->moveCursor(QTextCursor::End);
    // One insertion is one undo step, so a single click removes all of " and more" and leaves the
    // loaded text.
    f->Memo1->insertPlainText(QStringLiteral(" and more"));
    EXPECT_EQ(f->Memo1->Text(), QStringLiteral("as installed and more"));
    click(f->ToolButton26);
    EXPECT_EQ(f->Memo1->Text(), QStringLiteral("as installed"));
}

// The page's help button opens the manual at the notes' own section, as F1 opens the page's, and
// the page stays where it is.
TEST_F(OnThisDayPage, HelpOpensTheNotesSectionOfTheManual)
{
    ui::userSelectTab(f->PageControl1, pgOnThisDay);
    ui::userClick(f->ToolButton20);
    ASSERT_NE(f->HelpViewer, nullptr);
    EXPECT_TRUE(f->HelpViewer->ShownFile().endsWith(QStringLiteral("Help/VLMANUAL.HTM")))
        << f->HelpViewer->ShownFile().toStdString();
    EXPECT_EQ(f->HelpViewer->ShownTopic(), QStringLiteral("HDKOnThisDay"));
    EXPECT_TRUE(f->HelpViewer->TopicFound());
    EXPECT_TRUE(f->HelpViewer->isVisible());
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgOnThisDay);
}

TEST_F(OnThisDayPage, EachVignetteOfThePictureOpensItsPage)
{
    // The picture is 230 x 400 pixels, shown stretched over the control.
    QImage picture(230, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    f->OnThisDayImg->setPicture(picture);
    const double sx = f->OnThisDayImg->width() / 230.0, sy = f->OnThisDayImg->height() / 400.0;
    struct Case {
        int x, y;  // in picture pixels
        const char *opened;
    };
    // The vignettes lie in one column, 97 pixels apart. The last two points miss them: one is left
    // of the column, the other between the first two.
    const Case cases[] = {
        {115, 54, "https://en.wikipedia.org/wiki/Hourglass"},
        {115, 151, "https://en.wikipedia.org/wiki/Book"},
        {115, 248, "https://en.wikipedia.org/wiki/Globe"},
        {115, 345, "https://en.wikipedia.org/wiki/Quill"},
        {10, 54, nullptr},
        {115, 102, nullptr},
    };
    for (const Case &c : cases) {
        f.fake->shell->opened.clear();
        // The handler takes control coordinates, so picture points are scaled first: on a control
        // 460 wide, sx is 2 and x 115 is sent as 230.
        f->OnThisDayImg->OnMouseDown(f->OnThisDayImg, ui::mbLeft, Qt::NoModifier, int(c.x * sx), int(c.y * sy));
        EXPECT_EQ(f.fake->shell->opened, c.opened ? QStringList{QLatin1String(c.opened)} : QStringList())
            << c.x << "," << c.y;
    }
}
