// Speed and tool button groups, and the up-down's stepping.
#include "shown_form_fixture.h"
#include "ui/user_actions.h"

#include <QCoreApplication>
#include <QPixmap>

#include <string>
#include <vector>

namespace {

// Builds speed buttons, tool buttons and up-downs on the form the base fixture supplies, drives
// them both through their setters and through simulated user actions, and checks the state that
// results and which handlers ran. The two routes are kept apart throughout: a state set by code
// runs no click handler, a user's click or step does. Handlers write to the fixture's log, so
// comparing it whole proves the order of the calls and that no others were made. GoogleTest makes
// a new fixture object for each test, so no entries carry over. The up-down's stepping rules run
// as a table of cases on the same fixture.
class Buttons : public ShownForm {
protected:
    // The name also goes into the log at each click, so a test can tell which button ran. Group 0
    // means no group. Callers space x by 50, which keeps the 40-pixel buttons from overlapping.
    ui::TSpeedButton *speed(const char *name, int group, int x)
    {
        auto *b = new ui::TSpeedButton(form.get(), name, name);
        b->setGeometry(x, 10, 40, 24);
        b->setGroupIndex(group);
        b->OnClick = note(name);
        return b;
    }
};

TEST_F(Buttons, SpeedButtonGroupKeepsOneDown)
{
    auto *a = speed("A", 1, 0), *b = speed("B", 1, 50), *c = speed("C", 1, 100);
    auto *other = speed("X", 2, 150);
    // Pressed by code, so "X" must not turn up in the log compared at the end.
    other->setDown(true);

    ui::userClick(a);
    EXPECT_TRUE(a->Down());
    ui::userClick(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_FALSE(c->Down());
    EXPECT_TRUE(other->Down());  // another group is left alone
    // a click on the button already down keeps it down, and still runs OnClick
    ui::userClick(b);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "B"}));
}

// With AllowAllUp the first click presses A and the second releases it, leaving the whole group
// up.
TEST_F(Buttons, SpeedButtonAllowAllUpLetsTheDownButtonRise)
{
    auto *a = speed("A", 1, 0), *b = speed("B", 1, 50);
    a->setAllowAllUp(true);
    b->setAllowAllUp(true);
    ui::userClick(a);
    ui::userClick(a);
    EXPECT_FALSE(a->Down());
    EXPECT_FALSE(b->Down());
    a->setDown(true);
    a->setDown(false);  // code may release it too
    EXPECT_FALSE(a->Down());
    // Two entries for the two user clicks; the setDown pair added none.
    EXPECT_EQ(log.size(), 2u);
}

// Pressing by code still releases the rest of the group, as a click does, but no handler runs.
TEST_F(Buttons, SpeedButtonDownFromCodeRunsNothing)
{
    auto *a = speed("A", 1, 0), *b = speed("B", 1, 50);
    a->setDown(true);
    EXPECT_TRUE(a->Down());
    b->setDown(true);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    // without AllowAllUp code cannot release the down button of a group
    b->setDown(false);
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(log.empty());
}

// In group 0 a press does not last, whether it comes from code or from a click, yet both clicks
// still run OnClick.
TEST_F(Buttons, SpeedButtonWithoutGroupNeverStaysDown)
{
    auto *plus = speed("SpeedButton1", 0, 0);
    plus->setDown(true);
    EXPECT_FALSE(plus->Down());
    ui::userClick(plus);
    ui::userClick(plus);
    EXPECT_FALSE(plus->Down());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Buttons, ToolButtonGroupsAndCheckButtons)
{
    auto *bar = new ui::TToolBar(form.get(), "ToolBar2");
    bar->setGeometry(0, 100, 400, 30);
    // Creation order matters here: neighbouring grouped buttons form a run, so each call's place
    // decides which buttons release each other.
    auto make = [&](const char *name, ui::TToolButtonStyle style, bool grouped) {
        auto *b = new ui::TToolButton(bar, name);
        b->setStyle(style);
        b->setGrouped(grouped);
        b->OnClick = note(name);
        return b;
    };
    auto *g1 = make("ToolButton56", ui::tbsCheck, true);
    auto *g2 = make("ToolButton57", ui::tbsCheck, true);
    auto *sep = make("ToolButton1", ui::tbsSeparator, false);
    auto *g3 = make("ToolButton55", ui::tbsCheck, true);  // a new run after the separator
    // Stands right after a grouped button but is not grouped itself, so it toggles alone: one
    // click down, the next up.
    auto *toggle = make("ToolButton9", ui::tbsCheck, false);
    auto *plain = make("ToolButton2", ui::tbsButton, false);
    bar->arrange();
    EXPECT_GT(g2->x(), g1->x());
    EXPECT_EQ(sep->width(), 8);

    ui::userClick(g1);
    g3->setDown(true);
    EXPECT_TRUE(g1->Down());
    EXPECT_TRUE(g3->Down());  // other run
    ui::userClick(g2);
    EXPECT_TRUE(g2->Down());
    EXPECT_FALSE(g1->Down());
    g1->setDown(true);  // code pressing one releases the rest of its run
    EXPECT_FALSE(g2->Down());
    g1->setDown(false);  // and code may release a tool button
    EXPECT_FALSE(g1->Down());

    ui::userClick(toggle);
    EXPECT_TRUE(toggle->Down());
    ui::userClick(toggle);
    EXPECT_FALSE(toggle->Down());
    ui::userClick(plain);
    EXPECT_FALSE(plain->Down());
    // One entry for each of the five user clicks. ToolButton55 is missing because only code
    // pressed it.
    EXPECT_EQ(log,
              (std::vector<std::string>{"ToolButton56", "ToolButton57", "ToolButton9", "ToolButton9", "ToolButton2"}));
}

// A tool bar created on a form on screen is shown at once and lines up the buttons added to
// it from its Indent, ButtonWidth apart, wrapping at its width.
TEST_F(Buttons, ToolBarOnAShownFormShowsAtOnceAndLinesUpItsButtons)
{
    auto *bar = new ui::TToolBar(form.get(), "ToolBar4");
    EXPECT_TRUE(bar->isVisible());
    // After the indent of 5 the width of 60 holds two 23-pixel buttons, ending at 51; the height
    // of 44 holds two rows of 22.
    bar->setGeometry(0, 100, 60, 44);
    bar->setIndent(5);
    auto *a = new ui::TToolButton(bar, "A");
    auto *b = new ui::TToolButton(bar, "B");
    auto *c = new ui::TToolButton(bar, "C");
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->geometry(), QRect(5, 0, 23, 22));
    EXPECT_EQ(b->geometry(), QRect(28, 0, 23, 22));
    EXPECT_EQ(c->geometry(), QRect(5, 22, 23, 22));  // 51 + 23 passes the width of 60
}

// A bar on a shown form lines up its buttons and then rests: laying the buttons out asks for no
// layout of the bar again, which would lay them out again on every turn of the event loop.
TEST_F(Buttons, AShownToolBarRestsOnceItsButtonsAreLinedUp)
{
    auto *bar = new ui::TToolBar(form.get(), "ToolBar5");
    bar->setGeometry(0, 100, 200, 22);
    auto *images = new ui::TImageList(bar, "ImageList1");
    QPixmap glyph(16, 16);
    glyph.fill(Qt::red);
    images->Add(glyph);
    bar->setImages(images);
    for (const char *name : {"A", "B", "C"}) {
        auto *b = new ui::TToolButton(bar, name, name);
        b->setImageIndex(0);
    }
    bar->setShowCaptions(true);
    // Lets the layout requests caused by the setup above be delivered before the counter is
    // installed; otherwise they would be counted as well.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EventCounter requests(QEvent::LayoutRequest);
    bar->installEventFilter(&requests);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(requests.count, 0);
}

TEST_F(Buttons, ToolButtonGroupIndexGroupsAcrossTheBar)
{
    auto *bar = new ui::TToolBar(form.get(), "ToolBar3");
    bar->setGeometry(0, 100, 400, 30);
    auto *a = new ui::TToolButton(bar, "A");
    // Has no group index and parts A from B, so A's release below comes from the shared index and
    // not from their being neighbours.
    new ui::TToolButton(bar, "Between");
    auto *b = new ui::TToolButton(bar, "B");
    a->setGroupIndex(3);
    b->setGroupIndex(3);
    ui::userClick(a);
    ui::userClick(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
}

// --- up-down -----------------------------------------------------------------------------

struct StepCase {
    // Becomes part of the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char *name;
    int min, max, increment;
    bool wrap;
    int start;
    ui::UpDownButton button;
    // The position after a single press of the button.
    int expected;
};

class UpDownStep : public Buttons, public ::testing::WithParamInterface<StepCase> {};

TEST_P(UpDownStep, ArrowStepsThenRunsClick)
{
    const StepCase &c = GetParam();
    auto *ud = new ui::TUpDown(form.get(), "UpDown10");
    ud->setGeometry(10, 10, 17, 30);
    // The range goes in before the position, because setPosition holds its value to the range in
    // force at that moment.
    ud->setMin(c.min);
    ud->setMax(c.max);
    ud->setIncrement(c.increment);
    ud->setWrap(c.wrap);
    ud->setPosition(c.start);
    // Neither starting value can match what a case expects, so the checks below fail if the
    // handler never runs.
    int seenPosition = -999;
    ui::UpDownButton seenButton = c.button == ui::btNext ? ui::btPrev : ui::btNext;
    int clicks = 0;
    ud->OnClick = [&](QObject *sender, ui::UpDownButton button) {
        EXPECT_EQ(sender, ud);
        ++clicks;
        seenPosition = ud->Position();
        seenButton = button;
    };
    ui::userUpDown(ud, c.button);
    EXPECT_EQ(ud->Position(), c.expected);
    // Holds for the HeldAt cases too: the click runs even when the position cannot move.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seenPosition, c.expected);  // the step comes before the handler
    EXPECT_EQ(seenButton, c.button);
}

// With an increment of 5, 98 steps to 103: without wrap it is held at 100, with wrap it goes to
// the minimum 0, and the excess is not carried over.
INSTANTIATE_TEST_SUITE_P(Cases, UpDownStep,
                         ::testing::Values(StepCase{"Up", 0, 13, 1, false, 5, ui::btNext, 6},
                                           StepCase{"Down", 0, 13, 1, false, 5, ui::btPrev, 4},
                                           StepCase{"UpToMaximum", 0, 13, 1, false, 12, ui::btNext, 13},
                                           StepCase{"HeldAtMaximum", 1753, 2150, 1, false, 2150, ui::btNext, 2150},
                                           StepCase{"HeldAtMinimum", 1753, 2150, 1, false, 1753, ui::btPrev, 1753},
                                           StepCase{"WrapsPastMaximum", 0, 13, 1, true, 13, ui::btNext, 0},
                                           StepCase{"WrapsPastMinimum", 0, 13, 1, true, 0, ui::btPrev, 13},
                                           StepCase{"IncrementHeldAtMaximum", 0, 100, 5, false, 98, ui::btNext, 100},
                                           StepCase{"IncrementWraps", 0, 100, 5, true, 98, ui::btNext, 0},
                                           StepCase{"NegativeRange", -32767, 32767, 1, false, 0, ui::btPrev, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

// Values outside the range are brought to the nearer end: 3000 becomes 2150 and 1 becomes 1753.
TEST_F(Buttons, UpDownSetFromCodeRunsNothingAndIsHeldToItsRange)
{
    auto *ud = new ui::TUpDown(form.get(), "UpDown7");
    ud->setMin(1753);
    ud->setMax(2150);
    int clicks = 0;
    ud->OnClick = [&](QObject *, ui::UpDownButton) { ++clicks; };
    ud->setPosition(2009);
    EXPECT_EQ(ud->Position(), 2009);
    ud->setPosition(3000);
    EXPECT_EQ(ud->Position(), 2150);
    ud->setPosition(1);
    EXPECT_EQ(ud->Position(), 1753);
    EXPECT_EQ(clicks, 0);
}

// A handler that clears allow stops the whole step: the position stays and OnClick is not run.
TEST_F(Buttons, UpDownChangingCanRefuseTheStep)
{
    auto *ud = new ui::TUpDown(form.get(), "UpDown13");
    ud->setGeometry(10, 10, 17, 30);
    ud->setPosition(5);
    int clicks = 0;
    ud->OnClick = [&](QObject *, ui::UpDownButton) { ++clicks; };
    ud->OnChanging = [](QObject *, bool &allow) { allow = false; };
    ui::userUpDown(ud, ui::btNext);
    EXPECT_EQ(ud->Position(), 5);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Buttons, UpDownWritesAndReadsItsAssociate)
{
    auto *edit = new ui::TEdit(form.get(), "ReportYearEdit");
    edit->setBounds(10, 10, 80, 22);
    auto *ud = new ui::TUpDown(form.get(), "UpDown12");
    // Set before the association, which uses this width to place the up-down: the edit spans 10 to
    // 90, so the up-down starts at 90 - 16 = 74 and the edit keeps 80 - 16 = 64.
    ud->setWidth(16);
    ud->setMin(1753);
    ud->setMax(2150);
    std::vector<QString> edits;
    edit->OnChange = [&](QObject *) { edits.push_back(edit->Text()); };
    ud->setAssociate(edit);
    // placed at the edit's right edge, the edit narrowed by the up-down's width
    EXPECT_EQ(ud->Left(), 74);
    EXPECT_EQ(edit->Width(), 64);
    EXPECT_EQ(ud->Height(), 22);

    ud->setThousands(false);
    ud->setPosition(2009);
    EXPECT_EQ(edit->Text(), "2009");
    // Fatal on purpose: calling back() on an empty vector is undefined.
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(edits.back(), "2009");  // the edit's own change handler ran
    ui::userSetText(edit, "2100");    // the user types a year: the arrows start from it
    ui::userUpDown(ud, ui::btNext);
    EXPECT_EQ(ud->Position(), 2101);
    EXPECT_EQ(edit->Text(), "2101");
    // Rewrites the edit's text at once, without a new position being set.
    ud->setThousands(true);
    EXPECT_EQ(edit->Text(), "2,101");
    EXPECT_EQ(ud->Position(), 2101);
}

// One arrow press runs both handlers, OnClick first.
TEST_F(Buttons, UpDownMouseDownRunsAfterTheClick)
{
    auto *ud = new ui::TUpDown(form.get(), "UpDown7");
    ud->setGeometry(10, 10, 17, 30);
    ud->setPosition(10);
    ud->OnClick = [&](QObject *, ui::UpDownButton) { log.push_back("click"); };
    ud->OnMouseDown = [&](QObject *, ui::MouseButton b, Qt::KeyboardModifiers, int, int) {
        log.push_back(b == ui::mbRight ? "right" : "down");
    };
    ui::userUpDown(ud, ui::btPrev);
    ui::userMouseDown(ud, ui::mbRight);
    ui::userMouseUp(ud, ui::mbRight);
    // The right button's press adds only "right", and its release adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"click", "down", "right"}));
    EXPECT_EQ(ud->Position(), 9);  // the right button does not step
}

}  // namespace
