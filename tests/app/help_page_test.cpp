// Help, About and tips on a started main window: F1 and the manual's topics, the Help page's
// buttons, the tips window and the About page's fade-in on a tab click.
#include "app/core/help_rules.h"
#include "app/help_window.h"
#include "app/page_table.h"
#include "app/tips_form.h"
#include "base/text_file_io.h"
#include "support/form_fixture.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace {

// The About picture fades in a step per turn of the event loop after the tab click; the labels
// show again when it has ended.
void endAboutFade(TForm1 &f)
{
    for (int turn = 0; turn < 1000 && !f.About83->isVisibleTo(f.AboutTabSheet); ++turn)
        QCoreApplication::processEvents();
}

class HelpPages : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        f.start();
        f.fake->dialogs->shown.clear();
        QApplication::processEvents();
    }
    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = f.fake->file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(base::ReplaceFile(path, bytes));
    }
    // A click on a button of the Help page, shown for it (which makes its controls).
    template <class Button, class Owner>
    void click(ui::PageMember<Button> Owner::*button)
    {
        ui::userSelectTab(f->PageControl1, pgHelp);
        ui::userClick((*f).*button);
    }
    // F1 pressed on a control of the page shown.
    void pressF1On(int page)
    {
        ui::userSelectTab(f->PageControl1, page);
        QWidget *target = f->PageControl1->Pages(page);
        ui::userKey(target, Qt::Key_F1);
    }
};

TEST_F(HelpPages, F1OpensTheTopicOfThePageShownAndNothingOnTheRssPage)
{
    pressF1On(pgRSS);
    EXPECT_EQ(f->HelpViewer, nullptr) << "the RSS page has no topic";

    pressF1On(pgPlanets);
    ASSERT_NE(f->HelpViewer, nullptr);
    EXPECT_EQ(f->HelpViewer->ShownTopic(), QStringLiteral("HDK3B9ACA28"));
    EXPECT_TRUE(f->HelpViewer->ShownFile().endsWith(QStringLiteral("Help/VLMANUAL.HTM")));
    EXPECT_TRUE(f->HelpViewer->isVisible());
}

// The shipped manual holds the topic of every page that has one, and those that the page's
// tools and the Help page open; F1 reaches each of them.
TEST_F(HelpPages, EveryPageWithATopicFindsItInTheShippedManual)
{
    for (const PageRow &row : PageTable()) {
        if (row.index == pgRSS)
            continue;
        pressF1On(row.index);
        ASSERT_NE(f->HelpViewer, nullptr) << row.caption;
        EXPECT_EQ(f->HelpViewer->ShownTopic(), app::PageHelpTopic(row.index)) << row.caption;
        EXPECT_TRUE(f->HelpViewer->TopicFound()) << row.caption;
    }
    for (const char *topic : {app::kManualIndexTopic, app::kEventEditorToolTopic, "HDKOnThisDay"}) {
        f->HelpJump(QLatin1String(topic));
        EXPECT_TRUE(f->HelpViewer->TopicFound()) << topic;
    }
    for (const char *topic : {app::kLatestFeaturesTopic, app::kLatestBugFixesTopic}) {
        f->HelpJump2(QLatin1String(topic));
        EXPECT_TRUE(f->HelpViewer->TopicFound()) << topic;
    }
}

TEST_F(HelpPages, AMissingManualOrTopicIsSaidInTheHelpWindow)
{
    f->HelpJump(QStringLiteral("NoSuchTopic"));
    EXPECT_FALSE(f->HelpViewer->TopicFound());
    EXPECT_TRUE(f->HelpViewer->Browser()->toPlainText().contains(QStringLiteral("NoSuchTopic")));

    ASSERT_TRUE(QFile::remove(f.fake->file(QStringLiteral("Help/VLMANUAL.HTM"))));
    f->HelpJump(QStringLiteral("HDK3B9ACA1D"));
    EXPECT_FALSE(f->HelpViewer->TopicFound());
    EXPECT_TRUE(f->HelpViewer->Browser()->toPlainText().contains(QStringLiteral("missing")));
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty()) << "the program itself reports nothing";
}

TEST_F(HelpPages, IndexAndManualOpenTheContentsAndOnlyManualRaisesTheWindow)
{
    click(&AppModule::Button8);
    ASSERT_NE(f->HelpViewer, nullptr);
    EXPECT_EQ(f->HelpViewer->ShownTopic(), QStringLiteral("HDK3B9ACA1A"));
    EXPECT_EQ(f->MainWindowRaisedCount, 0);
    click(&AppModule::BitBtn32);
    EXPECT_EQ(f->HelpViewer->ShownTopic(), QStringLiteral("HDK3B9ACA1A"));
    EXPECT_EQ(f->MainWindowRaisedCount, 1);
}

TEST_F(HelpPages, WithoutTheLatestChangesPageBothButtonsGoToTheWebAndOnlyBugFixesRaisesTheWindow)
{
    ASSERT_TRUE(QFile::remove(f.fake->file(QStringLiteral("Help/VL2003.HTM"))));
    f->NewsLinks[QStringLiteral("Revisions")] = QStringLiteral("https://example.org/revisions");
    f->NewsLinks[QStringLiteral("Bugs")] = QStringLiteral("https://example.org/bugs");
    f.fake->shell->opened.clear();

    click(&AppModule::Button10);
    EXPECT_EQ(f.fake->shell->opened, QStringList{QStringLiteral("https://example.org/revisions")});
    EXPECT_EQ(f->MainWindowRaisedCount, 0) << "Latest Features does not raise the window";

    click(&AppModule::Button11);
    EXPECT_EQ(f.fake->shell->opened.value(1), QStringLiteral("https://example.org/bugs"));
    EXPECT_EQ(f->MainWindowRaisedCount, 1) << "Latest Bug Fixes raises the window";
    EXPECT_EQ(f->HelpViewer, nullptr);
}

TEST_F(HelpPages, WithTheLatestChangesPageBothButtonsOpenTheirTopics)
{
    f.fake->shell->opened.clear();
    const struct {
        ui::PageMember<ui::TButton> AppModule::*button;
        const char *topic;
        int raised;
    } cases[] = {{&AppModule::Button10, "New7", 0}, {&AppModule::Button11, "Bugs7", 1}};
    for (const auto &c : cases) {
        click(c.button);
        ASSERT_NE(f->HelpViewer, nullptr);
        EXPECT_EQ(f->HelpViewer->ShownTopic(), QLatin1String(c.topic));
        EXPECT_TRUE(f->HelpViewer->ShownFile().endsWith(QStringLiteral("Help/VL2003.HTM")));
        EXPECT_EQ(f->MainWindowRaisedCount, c.raised) << c.topic;
    }
    EXPECT_TRUE(f.fake->shell->opened.isEmpty());
}

// A three-line tips file: each line is one of three equally likely choices, on the first show
// and on every "Next Tip".
TEST_F(HelpPages, EachLineOfAThreeLineTipsFileIsOneOfThreeEqualChoices)
{
    write(QStringLiteral("TIPS.TXT"), "First tip\r\nSecond tip\r\nThird tip\r\n");
    std::deque<int> draws{2, 1, 3, 2};
    QList<int> counts;
    f->TipChooser = [&](int count) {
        counts << count;
        const int k = draws.front();
        draws.pop_front();
        return k;
    };
    click(&AppModule::Button23);
    ASSERT_NE(f->NewTipForm, nullptr);
    EXPECT_TRUE(f->NewTipForm->isVisible());
    EXPECT_EQ(f->NewTipForm->windowTitle(), QStringLiteral("Velmiro Tips"));
    EXPECT_EQ(f->NewTipForm->Memo1->Text(), QStringLiteral("Second tip"));
    for (const char *next : {"First tip", "Third tip", "Second tip"}) {
        ui::userClick(f->NewTipForm->Button4);
        EXPECT_EQ(f->NewTipForm->Memo1->Text(), QLatin1String(next));
    }
    EXPECT_EQ(counts, (QList<int>{3, 3, 3, 3})) << "every draw is among the three lines";

    // "Close" hides the window, which keeps its tip; "Tips" shows the same window again.
    TNewTipForm *tips = f->NewTipForm;
    ui::userClick(tips->Button3);
    EXPECT_FALSE(tips->isVisible());
    click(&AppModule::Button23);
    EXPECT_EQ(f->NewTipForm, tips);
    EXPECT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->Memo1->Text(), QStringLiteral("Second tip"));
}

// A missing file is none of the user's to mend; an empty one, which Velmiro never writes, is told
// once (the damage table tries it every other way).
TEST_F(HelpPages, AMissingOrEmptyTipsFileShowsAnEmptyTip)
{
    for (const bool missing : {true, false}) {
        if (missing)
            QFile::remove(f.fake->file(QStringLiteral("TIPS.TXT")));
        else
            write(QStringLiteral("TIPS.TXT"), QByteArray());
        int seen = 0;
        f->TipChooser = [&](int count) {
            seen = count;
            return 1;
        };
        click(&AppModule::Button23);
        ui::userClick(f->NewTipForm->Button4);
        EXPECT_EQ(seen, 1) << "one empty line";
        EXPECT_TRUE(f->NewTipForm->Memo1->Text().isEmpty());
        if (missing) {
            EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
        } else {
            ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
            EXPECT_TRUE(f.fake->dialogs->shown.front().text.startsWith(
                QDir::toNativeSeparators(f.fake->file(QStringLiteral("TIPS.TXT"))) + QStringLiteral(" is empty")))
                << f.fake->dialogs->shown.front().text.toStdString();
        }
        f.fake->dialogs->shown.clear();
    }
}

TEST_F(HelpPages, TheHiddenMessagesOfTheVersionLineFollowTheKeysHeld)
{
    struct Case {
        bool ctrl, shift, alt;
        const char *startsWith;  // empty: no message
        bool toLocation;
    };
    const Case cases[] = {
        {true, true, true, "Upgrade to Velmiro 2009, v1.00 successful.\rBuild 1,", false},
        {false, true, true, "Velmiro 2009, v1.00 successfully installed!\rBuild 1,", false},
        {false, false, true, "Velmiro v1.01 has reset your 8 favoured locations to default.", true},
        {false, false, false, "", false},
    };
    for (const Case &c : cases) {
        ui::userSelectTab(f->PageControl1, pgHelp);
        f.fake->dialogs->shown.clear();
        f.fake->keyboard->ctrl = c.ctrl;
        f.fake->keyboard->shift = c.shift;
        f.fake->keyboard->alt = c.alt;
        ui::userMouseDown(f->Help19, ui::mbLeft);
        if (*c.startsWith) {
            ASSERT_EQ(f.fake->dialogs->shown.size(), 1) << c.startsWith;
            EXPECT_TRUE(f.fake->dialogs->shown[0].text.startsWith(QLatin1String(c.startsWith)))
                << f.fake->dialogs->shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
        }
        EXPECT_EQ(f->PageControl1->ActivePageIndex() == pgLocation, c.toLocation) << c.startsWith;
    }
}

TEST_F(HelpPages, CloseWindowHidesTheNewsTextAndItself)
{
    ui::userSelectTab(f->PageControl1, pgHelp);
    f->RichEdit1->setVisible(true);
    f->RichEditButton->setVisible(true);
    ui::userClick(f->RichEditButton);
    EXPECT_FALSE(f->RichEdit1->isVisibleTo(f->HelpTabSheet));
    EXPECT_FALSE(f->RichEditButton->isVisibleTo(f->HelpTabSheet));
}

// The fade holds the picture as decoded (32 bits a pixel) and one frame beside it: each step is
// drawn over the frame before it, never into a copy of it or of the picture.
TEST_F(HelpPages, TheAboutFadeDrawsEachStepOverOneFrameFromThePictureAsDecoded)
{
    QImage picture(569, 408, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 37 + y) % 256, (y * 11 + 200) % 256, (x + y * 3) % 256));
    f->BuildPage(pgAbout);
    f->AboutImg->setPicture(picture);
    f.fake->screen->depth = 24;
    ui::userSelectTab(f->PageControl1, pgAbout);
    EXPECT_EQ(f->AboutBitmap.constBits(), picture.constBits());
    std::set<const uchar *> frames;
    for (int turn = 0; turn < 1000 && !f->About83->isVisibleTo(f->AboutTabSheet); ++turn) {
        QCoreApplication::processEvents();
        // The step just drawn: each colour byte the picture's x step / 64, rounded down.
        const int step = f->FadeStepNext - 1;
        if (step < 0)
            continue;
        const QImage &frame = f->AboutImg->Picture();
        frames.insert(frame.constBits());
        const QRgb source = picture.pixel(100, 50);
        EXPECT_EQ(frame.pixelColor(100, 50),
                  QColor((qRed(source) * step) >> 6, (qGreen(source) * step) >> 6, (qBlue(source) * step) >> 6))
            << step;
    }
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_EQ(f->AboutImg->Picture().convertToFormat(QImage::Format_RGB888),
              picture.copy(0, 0, f->AboutImg->width(), f->AboutImg->height()).convertToFormat(QImage::Format_RGB888));
}

// A tab click to the About page fades its picture in: the image ends with the picture
// unchanged and the labels shown; on a 4-bit display nothing fades.
TEST_F(HelpPages, ATabClickToTheAboutPageEndsTheFadeOnThePictureItself)
{
    QImage picture(569, 408, QImage::Format_RGB888);
    picture.fill(QColor(200, 100, 50));
    f->BuildPage(pgAbout);
    f->AboutImg->setPicture(picture);
    f->About274->setCaption(QStringLiteral("processor"));

    f.fake->screen->depth = 4;
    ui::userSelectTab(f->PageControl1, pgAbout);
    EXPECT_EQ(f->About274->Caption(), QStringLiteral("processor")) << "no fade on 4 bits";

    ui::userSelectTab(f->PageControl1, pgCalendar);
    f.fake->screen->depth = 24;
    ui::userSelectTab(f->PageControl1, pgAbout);
    // The click returns with the fade under way (the labels hidden); its steps then run as the
    // event loop turns.
    EXPECT_FALSE(f->About83->isVisibleTo(f->AboutTabSheet));
    endAboutFade(*f);
    const QImage shown = f->AboutImg->Picture().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(shown, picture.copy(0, 0, f->AboutImg->width(), f->AboutImg->height()));
    EXPECT_TRUE(f->About274->Caption().isEmpty());
    for (ui::TLabel *l : std::initializer_list<ui::TLabel *>{f->Label645, f->About651, f->About273, f->About83,
                                                             f->About348, f->About209})
        EXPECT_TRUE(l->isVisibleTo(f->AboutTabSheet)) << l->objectName().toStdString();
}

// The Help and About pages are made when first shown: what the start wrote for their labels,
// buttons and picture before then shows on them when they are made.
TEST_F(HelpPages, WhatTheStartGaveTheHelpAndAboutPagesShowsWhenTheyAreFirstShown)
{
    ASSERT_FALSE(f->PageBuilt(pgHelp));
    ASSERT_FALSE(f->PageBuilt(pgAbout));
    ASSERT_EQ(f->Help19, nullptr);
    ASSERT_EQ(f->About83, nullptr);

    ui::userSelectTab(f->PageControl1, pgHelp);
    ASSERT_NE(f->Help19, nullptr);
    // The system by its own name and architecture (it read "Microsoft Windows (Unknown 32/64)").
    EXPECT_EQ(f->Help19->Caption(), QLatin1String("v1.00 (Build 1), Test Linux on x86_64, 1st December 2008"));
    EXPECT_TRUE(f->Help526->Caption().startsWith(QLatin1String("Support E-Mail: ")));
    for (ui::TBitBtn *b : std::initializer_list<ui::TBitBtn *>{f->BitBtn32, f->BitBtn31,
                                                               f->BitBtn34})  // "Manual", "Save/Restore Desktop"
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();

    ui::userSelectTab(f->PageControl1, pgAbout);
    ASSERT_NE(f->About83, nullptr);
    EXPECT_EQ(f->About83->Caption(), QLatin1String("v1.00 (Build 1), 1st December 2008"));
    EXPECT_TRUE(f->About348->Caption().contains(QLatin1String("Uptime"))) << f->About348->Caption().toStdString();
    // The version and the system line end at x = 565: right-justified in labels ending there
    // and wide enough for their text, whatever the length of the system's name.
    for (const ui::TLabel *line : std::initializer_list<const ui::TLabel *>{f->About83, f->About348}) {
        EXPECT_EQ(line->x() + line->width(), 565) << line->objectName().toStdString();
        EXPECT_EQ(line->Alignment(), ui::taRightJustify) << line->objectName().toStdString();
        EXPECT_GE(line->width(), QFontMetrics(line->font()).horizontalAdvance(line->Caption()))
            << line->objectName().toStdString();
    }
    EXPECT_EQ(f->Label371->Caption(), QString::number(f->TimesUsed));
    EXPECT_FALSE(f->AboutImg->Picture().isNull());
}

TEST_F(HelpPages, TheVersionLabelOfTheAboutPageAnswersTheRightButton)
{
    const struct {
        ui::MouseButton button;
        const char *caption;
    } cases[] = {{ui::mbRight, "v1.00 - Monday 8th December 2008 (Release 1), Linux"},
                 {ui::mbLeft, ""},
                 {ui::mbRight, "v1.00 - Monday 8th December 2008 (Release 1), Linux"},
                 {ui::mbMiddle, ""}};
    ui::userSelectTab(f->PageControl1, pgAbout);
    endAboutFade(*f);
    for (const auto &c : cases) {
        ui::userMouseDown(f->About83, c.button);
        EXPECT_EQ(f->About274->Caption(), QLatin1String(c.caption));
    }
}

}  // namespace
