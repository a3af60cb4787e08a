// The quotation panel on a main window over a fake platform: the record buttons, new, save,
// insert and delete with their counter, the searches, random, the export and the Calendar
// page's quotation lines; a save that cannot be written.
#include "support/form_fixture.h"
#include "support/full_disk.h"

#include "base/text_file_io.h"
#include "organiser/core/quotations.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <QFile>

using organiser::TQuoteRec;

namespace {

// Works the quotation panel as a user would and checks the editors, the counter, the Calendar
// page's lines and the stored file against each other. A test starts by writing QUOTES.DAT, having
// the form read it and showing the panel; clicks and typed text follow. The form keeps a current
// position and a flag for a new, unsaved quotation, and these decide whether Save adds a record or
// changes the one shown. The file is read back from disk, so the checks do not rest on what the
// form holds in memory.
class QuotationPanel : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    QString datPath() const { return f.fake->file(QStringLiteral("Data/QUOTES.DAT")); }
    // The file must be in place before OpenQuoteFile reads it. The "Q" button toggles the panel,
    // so the one click has to find it hidden, which the last assertion confirms.
    void open(const QVector<TQuoteRec> &records)
    {
        QByteArray bytes;
        for (const TQuoteRec &r : records)
            bytes += organiser::EncodeQuoteRecord(r);
        ASSERT_TRUE(base::ReplaceFile(datPath(), bytes));
        f->OpenQuoteFile();
        // The panel shown on its page, as its "Q" button leaves it.
        f->PageControl1->setActivePageIndex(pgOnThisDay);
        ui::userClick(f->QuoteBut);
        ASSERT_TRUE(f->QuotePanel->isVisible());
    }
    // Ann has the first and third quotations, and "Time" is the type of the second and third. A
    // search onward for Ann therefore has to pass over Bob's.
    void openThree()
    {
        open({{QStringLiteral("One."), QStringLiteral("Ann"), QStringLiteral("Life")},
              {QStringLiteral("Two."), QStringLiteral("Bob"), QStringLiteral("Time")},
              {QStringLiteral("Three."), QStringLiteral("Ann"), QStringLiteral("Time")}});
    }
    // Reads and decodes the whole file at each call, so a test sees the result of the latest save.
    QVector<TQuoteRec> onDisk()
    {
        QByteArray bytes;
        EXPECT_EQ(base::ReadWholeFile(datPath(), base::kMaxDataFileBytes, bytes), base::FileRead::Read);
        QVector<TQuoteRec> records;
        QString problem;
        EXPECT_TRUE(organiser::DecodeQuoteFile(bytes, records, &problem));
        return records;
    }
    QString counter() { return f->Label333->Caption(); }
    QString shown() { return f->Memo3->Text(); }
    void type(const QString &quote, const QString &author, const QString &kind)
    {
        ui::userSetText(f->Memo3, quote);
        ui::userSetText(f->AuthorEdit, author);
        ui::userSetText(f->CategoryEdit, kind);
    }
    // The list grows through a test unless it is cleared, so counts and comparisons cover all
    // messages since then.
    QStringList messages()
    {
        QStringList texts;
        for (const testsupport::ShownMessage &m : f.fake->dialogs->shown)
            texts << m.text;
        return texts;
    }
};

}  // namespace

TEST_F(QuotationPanel, OpeningShowsTheFirstQuotation)
{
    openThree();
    EXPECT_EQ(shown(), QStringLiteral("One."));
    EXPECT_EQ(f->AuthorEdit->Text(), QStringLiteral("Ann"));
    EXPECT_EQ(f->CategoryEdit->Text(), QStringLiteral("Life"));
    EXPECT_EQ(counter(), QStringLiteral("1/3"));
    // With nothing pending, Save would change the quotation shown instead of adding one.
    EXPECT_FALSE(f->QuoteNewPending);
}

TEST_F(QuotationPanel, TheRecordButtonsStepAndStopAtTheEnds)
{
    openThree();
    struct Step {
        ui::TBitBtn *button;
        const char *quote, *counter;
    };
    // The buttons in turn are previous, next, last and first by what they do here. Previous on the
    // first and next on the last must leave both the quotation and the counter as they are.
    const Step steps[] = {
        {f->BitBtn27, "One.", "1/3"},   {f->BitBtn28, "Two.", "2/3"}, {f->BitBtn29, "Three.", "3/3"},
        {f->BitBtn28, "Three.", "3/3"}, {f->BitBtn26, "One.", "1/3"}, {f->BitBtn27, "One.", "1/3"},
    };
    for (const Step &s : steps) {
        ui::userClick(s.button);
        EXPECT_EQ(shown(), QLatin1String(s.quote)) << s.button->Name().toStdString();
        EXPECT_EQ(counter(), QLatin1String(s.counter));
    }
    // Every step that moves shows the quotation on the Calendar page too.
    EXPECT_EQ(f->Label109->Caption(), QStringLiteral("\"One.\""));
    EXPECT_EQ(f->Label102->Caption(), QStringLiteral("Ann"));
}

TEST_F(QuotationPanel, NewAndSaveAddOneQuotationAndASecondSaveAddsNoCopy)
{
    openThree();
    // New empties the editors and disables itself, Insert and Delete until the quotation is saved.
    ui::userClick(f->Button18);
    EXPECT_FALSE(f->Button18->isEnabled());
    EXPECT_FALSE(f->Button15->isEnabled());
    EXPECT_FALSE(f->Button6->isEnabled());
    EXPECT_TRUE(shown().isEmpty());
    type(QStringLiteral("Four.\nIn two lines."), QStringLiteral("Dee"), QStringLiteral("Art"));
    ui::userClick(f->Button20);
    // The new quotation goes to the end and becomes the current one, hence 4/4.
    EXPECT_EQ(counter(), QStringLiteral("4/4"));
    EXPECT_TRUE(f->Button18->isEnabled());
    EXPECT_TRUE(f->Button15->isEnabled());
    EXPECT_TRUE(f->Button6->isEnabled());
    EXPECT_EQ(f->Label109->Caption(), QStringLiteral("\"Four.\nIn two lines.\""));
    EXPECT_EQ(f->Label102->Caption(), QStringLiteral("Dee"));
    ASSERT_EQ(onDisk().size(), 4);
    // Index 3 is the fourth record; the line break inside the quotation must survive the file.
    EXPECT_EQ(onDisk()[3], (TQuoteRec{"Four.\nIn two lines.", "Dee", "Art"}));

    // Saving again stays on the saved quotation: an edit changes it in its place.
    ui::userClick(f->Button20);
    ui::userSetText(f->CategoryEdit, QStringLiteral("Poetry"));
    ui::userClick(f->Button20);
    EXPECT_EQ(counter(), QStringLiteral("4/4"));
    ASSERT_EQ(onDisk().size(), 4);
    EXPECT_EQ(onDisk()[3].Category, QStringLiteral("Poetry"));
}

TEST_F(QuotationPanel, RandomOrNextDuringANewQuotationAndThenSaveAddsNoCopy)
{
    openThree();
    for (ui::TSpeedButton *b : std::initializer_list<ui::TSpeedButton *>{f->SpeedButton81, f->SpeedButton79}) {
        // Goes back to "One." so that the second round does not depend on where the random pick of
        // the first round ended.
        ui::userClick(f->BitBtn26);
        ui::userClick(f->Button18);
        type(QStringLiteral("Unsaved."), QStringLiteral("Ann"), QStringLiteral("Life"));
        // Both show a stored quotation ("Next .." finds Ann's "Three.").
        ui::userClick(b);
        EXPECT_NE(shown(), QStringLiteral("Unsaved.")) << b->Name().toStdString();
        // Showing a stored quotation has ended the new one, so Save writes that record in its
        // place and the count stays three.
        ui::userClick(f->Button20);
        EXPECT_EQ(onDisk().size(), 3) << b->Name().toStdString();
        // Position counts from zero and the counter from one. It is read from the form because the
        // random pick may be any of the three.
        EXPECT_EQ(counter(), QStringLiteral("%1/3").arg(f->QuoteFile.Position + 1));
    }
    EXPECT_EQ(shown(), QStringLiteral("Three."));
}

TEST_F(QuotationPanel, InsertPutsTheEditorsBeforeTheQuotationShown)
{
    openThree();
    ui::userClick(f->BitBtn28);
    // Typing over the editors does not touch the stored "Two."; Insert makes a new record of the
    // typed text, and "Two." moves from index 1 to 2.
    type(QStringLiteral("Inserted."), QStringLiteral("Eve"), QStringLiteral("Life"));
    ui::userClick(f->Button15);
    EXPECT_EQ(shown(), QStringLiteral("Inserted."));
    const QVector<TQuoteRec> disk = onDisk();
    ASSERT_EQ(disk.size(), 4);
    EXPECT_EQ(disk[0].Quote, QStringLiteral("One."));
    EXPECT_EQ(disk[1].Quote, QStringLiteral("Inserted."));
    EXPECT_EQ(disk[2].Quote, QStringLiteral("Two."));
    // The counter is left as it was.
    EXPECT_EQ(counter(), QStringLiteral("2/3"));
    // The move brings the counter up to date: the inserted quotation is second of four, so the
    // next is 3/4.
    ui::userClick(f->BitBtn28);
    EXPECT_EQ(shown(), QStringLiteral("Two."));
    EXPECT_EQ(counter(), QStringLiteral("3/4"));
}

TEST_F(QuotationPanel, DeleteAsksFirstAndShowsTheNextOrAtTheEndThePrevious)
{
    openThree();
    ui::userClick(f->BitBtn28);
    // Only the first question is answered No, so that click deletes nothing and the next one goes
    // through.
    f.fake->dialogs->answers = {platform::BtnNo};
    ui::userClick(f->Button6);
    EXPECT_EQ(messages(), QStringList{"Are you sure you want to delete this quotation?"});
    EXPECT_EQ(onDisk().size(), 3);

    ui::userClick(f->Button6);
    // "Three." moves up into the deleted quotation's place, so the position stays 2 while the
    // count drops to 2.
    EXPECT_EQ(shown(), QStringLiteral("Three."));
    EXPECT_EQ(counter(), QStringLiteral("2/2"));
    EXPECT_EQ(f->Label109->Caption(), QStringLiteral("\"Three.\""));
    ASSERT_EQ(onDisk().size(), 2);

    // The last one deleted: the one before it is shown with its number.
    ui::userClick(f->Button6);
    EXPECT_EQ(shown(), QStringLiteral("One."));
    EXPECT_EQ(counter(), QStringLiteral("1/1"));
    ASSERT_EQ(onDisk().size(), 1);

    // Cleared so that the comparison sees the refusal alone, without the earlier questions.
    f.fake->dialogs->shown.clear();
    ui::userClick(f->Button6);
    EXPECT_EQ(messages(), QStringList{"You cannot delete the only remaining quotation"});
    EXPECT_EQ(onDisk().size(), 1);
}

TEST_F(QuotationPanel, SearchesFindByAuthorOrTypeAndOnwardFromTheOneShown)
{
    openThree();
    f.fake->dialogs->inputAnswers = {QStringLiteral("Ann")};
    ui::userClick(f->BitBtn30);
    ASSERT_EQ(f.fake->dialogs->inputs.size(), 1);
    EXPECT_EQ(f.fake->dialogs->inputs[0].caption, QStringLiteral("Search Quotations By Author"));
    EXPECT_EQ(f.fake->dialogs->inputs[0].prompt, QStringLiteral("Please enter your author name."));
    EXPECT_EQ(shown(), QStringLiteral("One."));
    // Goes on from "One." and passes over Bob's quotation to Ann's second.
    ui::userClick(f->SpeedButton79);
    EXPECT_EQ(shown(), QStringLiteral("Three."));
    EXPECT_EQ(counter(), QStringLiteral("3/3"));
    // Past the last of Ann's quotations: the message, and the quotation and counter stay.
    ui::userClick(f->SpeedButton79);
    EXPECT_EQ(messages(), QStringList{"Record not found in database!"});
    EXPECT_EQ(shown(), QStringLiteral("Three."));
    EXPECT_EQ(counter(), QStringLiteral("3/3"));

    f.fake->dialogs->inputAnswers = {QStringLiteral("Time")};
    // The search by type starts from the beginning: "Three." is shown and also matches, yet "Two."
    // is found.
    ui::userClick(f->BitBtn25);
    EXPECT_EQ(f.fake->dialogs->inputs[1].caption, QStringLiteral("Search Quotations By Type"));
    EXPECT_EQ(f.fake->dialogs->inputs[1].prompt, QStringLiteral("Please enter the type name."));
    EXPECT_EQ(shown(), QStringLiteral("Two."));
    EXPECT_EQ(counter(), QStringLiteral("2/3"));
    ui::userClick(f->SpeedButton78);
    EXPECT_EQ(shown(), QStringLiteral("Three."));

    // A type that differs in case only is not found.
    f.fake->dialogs->inputAnswers = {QStringLiteral("time")};
    ui::userClick(f->BitBtn25);
    // The earlier "not found" message is still in the list, so this second failure makes two.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(shown(), QStringLiteral("Three."));
}

TEST_F(QuotationPanel, ASearchSavesANewQuotationFirst)
{
    openThree();
    ui::userClick(f->Button18);
    type(QStringLiteral("Four."), QStringLiteral("Ann"), QStringLiteral("Art"));
    f.fake->dialogs->inputAnswers = {QStringLiteral("Bob")};
    // The pending quotation is stored before the search moves away from it: four records are on
    // disk, and then Bob's is shown.
    ui::userClick(f->BitBtn30);
    EXPECT_EQ(onDisk().size(), 4);
    EXPECT_EQ(shown(), QStringLiteral("Two."));
    EXPECT_TRUE(f->Button18->isEnabled());
}

TEST_F(QuotationPanel, TheRightButtonOnSaveExportsEveryQuotation)
{
    openThree();
    ui::userMouseDown(f->Button20, ui::mbRight);
    QStringList lines;
    ASSERT_TRUE(base::ReadTextLines(f.fake->file(QStringLiteral("Diagnostics/QUOTES.TXT")), lines));
    // Each quotation takes four lines: counter, quoted text, author and an empty line. Three make
    // 12, and the third starts at index 2 x 4 = 8.
    EXPECT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.mid(8), (QStringList{"3/3", "\"Three.\"", "Ann", ""}));
    // The last quotation stays shown; nothing was saved.
    EXPECT_EQ(shown(), QStringLiteral("Three."));
    EXPECT_EQ(counter(), QStringLiteral("3/3"));
    EXPECT_EQ(onDisk().size(), 3);
}

TEST_F(QuotationPanel, AClickOnTheCalendarsQuotationLinesShowsARandomOne)
{
    openThree();
    f->PageControl1->setActivePageIndex(pgCalendar);
    // A different text is put in first, so the check below proves that the click wrote the line.
    f->Label109->setCaption(QStringLiteral("statistics"));
    ui::userMouseDown(f->Label109, ui::mbLeft);
    // The pick is random, so the other places are compared with the quotation shown, not with a
    // fixed text.
    const QString quote = shown();
    EXPECT_EQ(f->Label109->Caption(), QLatin1Char('"') + quote + QLatin1Char('"'));
    EXPECT_EQ(f->Label102->Caption(), f->AuthorEdit->Text());
    EXPECT_EQ(counter(), QStringLiteral("%1/3").arg(f->QuoteFile.Position + 1));
    EXPECT_EQ(f->QuoteFile.Record(f->QuoteFile.Position).Quote, quote);
}

TEST_F(QuotationPanel, TheQButtonHidesAndShowsThePanel)
{
    openThree();
    // The panel is already open here, so the first click hides it; HideQuoteEditor must follow
    // both ways.
    ui::userClick(f->QuoteBut);
    EXPECT_FALSE(f->QuotePanel->isVisible());
    EXPECT_TRUE(f->HideQuoteEditor);
    ui::userClick(f->QuoteBut);
    EXPECT_TRUE(f->QuotePanel->isVisible());
    EXPECT_FALSE(f->HideQuoteEditor);
}

TEST_F(QuotationPanel, ASaveThatCannotBeWrittenSaysSoAndLosesNothing)
{
    openThree();
    QByteArray before;
    ASSERT_EQ(base::ReadWholeFile(datPath(), base::kMaxDataFileBytes, before), base::FileRead::Read);
    ui::userClick(f->Button18);
    type(QStringLiteral("Four."), QStringLiteral("Dee"), QStringLiteral("Art"));
    {
        // The limit holds only within this block, where the file with a fourth record cannot be
        // written. The save after it succeeds.
        testsupport::ScopedFileSizeLimit full(768);
        ui::userClick(f->Button20);
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("left as it was"))) << messages()[0].toStdString();
    QByteArray after;
    ASSERT_EQ(base::ReadWholeFile(datPath(), base::kMaxDataFileBytes, after), base::FileRead::Read);
    EXPECT_EQ(after, before);
    // The typed quotation is still there, still new, and saves once there is room.
    EXPECT_EQ(shown(), QStringLiteral("Four."));
    EXPECT_TRUE(f->QuoteNewPending);
    // The counter still shows the position and count from before New, as nothing has been added.
    EXPECT_EQ(counter(), QStringLiteral("1/3"));
    ui::userClick(f->Button20);
    EXPECT_EQ(onDisk().size(), 4);
    EXPECT_EQ(counter(), QStringLiteral("4/4"));
}

TEST_F(QuotationPanel, AFileCutShortIsReportedAndNeverWrittenOver)
{
    // One whole record is followed by three stray bytes. The file is written directly because
    // open() encodes only whole records.
    const QByteArray bytes = organiser::EncodeQuoteRecord({"One.", "Ann", "Life"}) + "cut";
    ASSERT_TRUE(base::ReplaceFile(datPath(), bytes));
    f->OpenQuoteFile();
    f->PageControl1->setActivePageIndex(pgOnThisDay);
    ui::userClick(f->QuoteBut);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("QUOTES.DAT"))) << messages()[0].toStdString();
    // The whole record before the cut is still read and shown.
    EXPECT_EQ(shown(), QStringLiteral("One."));
    ui::userSetText(f->CategoryEdit, QStringLiteral("Changed"));
    // The save is refused with a second message. Comparing the bytes proves that the stray end was
    // neither dropped nor overwritten.
    ui::userClick(f->Button20);
    EXPECT_EQ(messages().size(), 2);
    QByteArray after;
    ASSERT_EQ(base::ReadWholeFile(datPath(), base::kMaxDataFileBytes, after), base::FileRead::Read);
    EXPECT_EQ(after, bytes);
}
