// Mouse events of every control, the click order, menus and the timer's settings.
#include "shown_form_fixture.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives ui controls on a form through the ui::user helpers and checks which handlers run, in what
// order and with what arguments. Handlers made by record and note append text to the log inherited
// from ShownForm, so a test clears the log, performs an action and compares the whole sequence.
// Because complete lists are compared, an extra handler call fails a test just as a lacking one
// does. Later tests apply the same log to menus whose items are made on demand, and the last ones
// check the timer's state and the overflow icon's pixels without it.
class Mouse : public ShownForm {
protected:
    // Builds a handler that writes one line per event, such as "down right 5,6 shift". The label
    // text is copied into the closure, but log is reached through the fixture, so the handler must
    // not run after the fixture is gone.
    ui::TMouseEvent record(const std::string &what)
    {
        return [this, what](QObject *, ui::MouseButton b, Qt::KeyboardModifiers shift, int x, int y) {
            // The button value is used directly as an index, so the order here must match mbLeft,
            // mbRight, mbMiddle as 0, 1, 2, and no other button value may reach this handler.
            const char *names[] = {"left", "right", "middle"};
            std::string s = what + " " + names[b] + " " + std::to_string(x) + "," + std::to_string(y);
            // Shift is tested before Ctrl, which fixes the order of the words: a press with both
            // ends in "shift ctrl" however the flags were combined.
            if (shift & Qt::ShiftModifier)
                s += " shift";
            if (shift & Qt::ControlModifier)
                s += " ctrl";
            log.push_back(s);
        };
    }
};

TEST_F(Mouse, EveryButtonWithModifiersAndPosition)
{
    auto *label = new ui::TLabel(form.get(), "Label447", "Mini-View");
    label->setAutoSize(false);
    // The label starts at 20,20 on the form while the cases expect 5,6, so the reported position
    // is relative to the control and not to the form.
    label->setBounds(20, 20, 100, 20);
    label->OnMouseDown = record("down");
    label->OnMouseUp = record("up");
    const struct {
        ui::MouseButton button;
        Qt::KeyboardModifiers shift;
        const char *expected;
    } cases[] = {{ui::mbLeft, Qt::NoModifier, "down left 5,6"},
                 {ui::mbRight, Qt::NoModifier, "down right 5,6"},
                 {ui::mbMiddle, Qt::NoModifier, "down middle 5,6"},
                 {ui::mbRight, Qt::ShiftModifier, "down right 5,6 shift"},
                 {ui::mbLeft, Qt::ControlModifier | Qt::ShiftModifier, "down left 5,6 shift ctrl"}};
    for (const auto &c : cases) {
        log.clear();
        ui::userMouseDown(label, c.button, c.shift, QPoint(5, 6));
        // This has to stop the test on failure, since the next line reads log[0], which does not
        // exist in an empty log.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], c.expected);
        ui::userMouseUp(label, c.button, c.shift, QPoint(5, 6));
        // The release adds exactly one entry. OnClick is not set on this label, so a left button
        // adds no more than the right or middle one.
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(Mouse, ControlUnderTheMouseGetsTheEventNotItsParent)
{
    auto *panel = new ui::TPanel(form.get(), "Panel8");
    panel->setBounds(0, 0, 300, 200);
    auto *cell = new ui::TLabel(panel, "Label377", "1");
    // The cell covers 10 to 29 across and 10 to 24 down within the panel; the points used below
    // are chosen to fall inside or outside that area.
    cell->setBounds(10, 10, 20, 15);
    panel->OnMouseDown = record("panel");
    cell->OnMouseDown = record("cell");
    ui::userMouseDown(cell, ui::mbRight, Qt::NoModifier, QPoint(3, 4));
    EXPECT_EQ(log, std::vector<std::string>{"cell right 3,4"});
    log.clear();
    // the user helper on the panel reaches the label when the label lies under the point
    ui::userMouseDown(panel, ui::mbLeft, Qt::NoModifier, QPoint(13, 14));
    // The point 13,14 on the panel less the cell's corner 10,10 gives 3,4: the position is
    // converted for the control that receives it. The panel's own handler stays silent.
    EXPECT_EQ(log, std::vector<std::string>{"cell left 3,4"});
    log.clear();
    // 100,100 lies outside the cell but within the 300 by 200 panel, so the panel itself gets the
    // press, with the point unchanged.
    ui::userMouseDown(panel, ui::mbLeft, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(log, std::vector<std::string>{"panel left 100,100"});
}

TEST_F(Mouse, PlainControlClickOrder)
{
    auto *label = new ui::TLabel(form.get(), "Label446", "Astronomy");
    label->OnMouseDown = record("down");
    label->OnMouseUp = record("up");
    label->OnClick = note("click");
    label->OnDblClick = note("dblclick");
    ui::userDblClick(label, QPoint(2, 2));
    // The first press and release make a full click, with OnClick ahead of OnMouseUp. The second
    // press runs OnDblClick before its OnMouseDown, and its release brings no second "click".
    EXPECT_EQ(log, (std::vector<std::string>{"down left 2,2", "click", "up left 2,2", "dblclick", "down left 2,2",
                                             "up left 2,2"}));
    log.clear();
    // a right click is no click
    ui::userMouseDown(label, ui::mbRight, Qt::NoModifier, QPoint(2, 2));
    ui::userMouseUp(label, ui::mbRight, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"down right 2,2", "up right 2,2"}));
    log.clear();
    // released outside: no click
    ui::userMouseDown(label, ui::mbLeft, Qt::NoModifier, QPoint(2, 2));
    ui::userMouseUp(label, ui::mbLeft, Qt::NoModifier, QPoint(300, 2));
    // The label still receives the release of a press that began on it, with a position beyond its
    // own edge; only OnClick is left out.
    EXPECT_EQ(log, (std::vector<std::string>{"down left 2,2", "up left 300,2"}));
}

TEST_F(Mouse, ButtonClickComesBeforeMouseUp)
{
    auto *button = new ui::TButton(form.get(), "Button13", "Today");
    button->setGeometry(10, 10, 80, 25);
    button->OnMouseDown = record("down");
    button->OnMouseUp = record("up");
    button->OnClick = note("click");
    ui::userClick(button, QPoint(5, 5));
    // The button has the same order as the label in the test above, although a different class
    // produces it: OnClick runs between the press and OnMouseUp.
    EXPECT_EQ(log, (std::vector<std::string>{"down left 5,5", "click", "up left 5,5"}));
    log.clear();
    button->setEnabled(false);
    ui::userClick(button, QPoint(5, 5));
    // Disabling suppresses the mouse handlers as well as OnClick, so the log stays completely
    // empty.
    EXPECT_TRUE(log.empty());
}

TEST_F(Mouse, ScrollingControlsReportTheirOwnCoordinates)
{
    auto *memo = new ui::TMemo(form.get(), "TransMemo2");
    memo->setGeometry(10, 10, 200, 100);
    memo->OnMouseDown = record("memo");
    ui::userMouseDown(memo, ui::mbRight, Qt::NoModifier, QPoint(50, 40));
    // The memo sits at 10,10 on the form, yet the position is the 50,40 passed in: it counts from
    // the memo's own corner.
    EXPECT_EQ(log, std::vector<std::string>{"memo right 50,40"});
}

TEST_F(Mouse, ControlsOfEveryKindReportMouseDown)
{
    // The form is the parent of each control and deletes them, so the vector holds plain pointers
    // and frees nothing.
    std::vector<QWidget *> controls = {new ui::TImage(form.get(), "StarSignImage"),
                                       new ui::TShape(form.get(), "Shape5"),
                                       new ui::TPanel(form.get(), "Panel11"),
                                       new ui::TGroupBox(form.get(), "GroupBox11", "Box"),
                                       new ui::TEdit(form.get(), "Edit1"),
                                       new ui::TCheckBox(form.get(), "CheckBox1", "x"),
                                       new ui::TSpeedButton(form.get(), "SpeedButton1", "+D"),
                                       new ui::TTrackBar(form.get(), "TrackBar3"),
                                       new ui::TBevel(form.get(), "Bevel8"),
                                       new ui::TPaintBox(form.get(), "PB1")};
    for (QWidget *w : controls) {
        w->setGeometry(10, 10, 120, 40);
        // The controls all take the same rectangle, so the one under test must be on top for the
        // press at 3,3 to reach it. Hiding it at the end of the pass clears the spot for the next.
        w->raise();
        // The list holds QWidget pointers while OnMouseDown belongs to ui::Control, so the cast
        // crosses between two bases of the object. It gives null for a class that lacks the second
        // base.
        auto *c = dynamic_cast<ui::Control *>(w);
        ASSERT_NE(c, nullptr);
        int downs = 0;
        // The handler refers to downs and w, which live for a single pass of the loop, so no press
        // may reach this control after its pass ends.
        c->OnMouseDown = [&](QObject *sender, ui::MouseButton b, Qt::KeyboardModifiers, int, int) {
            EXPECT_EQ(sender, w);
            EXPECT_EQ(b, ui::mbRight);
            ++downs;
        };
        ui::userMouseDown(w, ui::mbRight, Qt::NoModifier, QPoint(3, 3));
        ui::userMouseUp(w, ui::mbRight, Qt::NoModifier, QPoint(3, 3));
        // One press and one release must give one OnMouseDown: zero means that the class does not
        // forward the event, two that it forwards it twice.
        EXPECT_EQ(downs, 1) << w->objectName().toStdString();
        // The name given to the constructor becomes the Qt object name, by which the form can find
        // the control again.
        EXPECT_EQ(form->findChild<QWidget *>(w->objectName()), w);
        w->hide();
    }
}

TEST_F(Mouse, RightButtonOpensThePopupMenuAfterMouseUp)
{
    auto *label = new ui::TLabel(form.get(), "Label426", "53");
    auto *menu = new ui::TPopupMenu(form.get(), "MonthSelector");
    menu->add(new ui::TMenuItem(menu, "January1", "January"));
    label->setPopupMenu(menu);
    // Starts as true so that the check below also fails if OnMouseUp does not run at all, not just
    // if the menu opens too early.
    bool visibleAtUp = true;
    label->OnMouseUp = [&](QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int) {
        visibleAtUp = menu->isVisible();
    };
    menu->OnPopup = note("popup");
    ui::userMouseDown(label, ui::mbRight);
    ui::userMouseUp(label, ui::mbRight);
    EXPECT_FALSE(visibleAtUp);
    EXPECT_EQ(log, std::vector<std::string>{"popup"});
    EXPECT_TRUE(menu->isVisible());
    // The menu is still open on screen at this point; closing it keeps it from staying up into the
    // teardown.
    menu->hide();
}

TEST_F(Mouse, KeyDownCanSwallowTheKey)
{
    auto *edit = new ui::TEdit(form.get(), "LatitudeEdit");
    // The key arrives by reference, and setting it to 0 drops the keystroke before it becomes
    // text.
    edit->OnKeyDown = [](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_X)
            key = 0;
    };
    // The character is also passed by reference, so the handler can replace what is about to be
    // typed.
    edit->OnKeyPress = [](QObject *, QChar &c) {
        if (c == QLatin1Char('a'))
            c = QLatin1Char('b');
    };
    edit->setFocus();
    ui::userKey(edit, Qt::Key_X, Qt::NoModifier, "x");
    ui::userKey(edit, Qt::Key_A, Qt::NoModifier, "a");
    ui::userKey(edit, Qt::Key_1, Qt::NoModifier, "1");
    // The x is swallowed by OnKeyDown, the a is turned into b by OnKeyPress, and the 1 passes both
    // handlers untouched, which leaves "b1".
    EXPECT_EQ(edit->Text(), "b1");
}

TEST_F(Mouse, HiddenOrDisabledControlsAreOutOfReach)
{
    auto *box = new ui::TCheckBox(form.get(), "CheckBox17", "Show Quotations");
    EXPECT_TRUE(box->isVisible());  // created on a form on screen: shows at once
    box->OnClick = note("click");
    box->hide();
    ui::userToggle(box);
    box->show();
    box->setEnabled(false);
    ui::userToggle(box);
    // Covers both attempts above, one with the box hidden and one with it shown but disabled:
    // neither may run OnClick.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(box->Checked());
    // a window not on screen does not matter
    form->hide();
    box->setEnabled(true);
    // The box was shown again earlier and is now enabled, so its own state allows the toggle even
    // though its window is hidden.
    ui::userToggle(box);
    EXPECT_TRUE(box->Checked());
}

TEST_F(Mouse, FocusChangesRunEnterAndExit)
{
    auto *a = new ui::TEdit(form.get(), "CountryEdit");
    auto *b = new ui::TEdit(form.get(), "LatitudeEdit");
    b->move(0, 40);
    // Qt gives keyboard focus to a widget in the active window, so without this the setFocus calls
    // below would deliver no focus events.
    QApplication::setActiveWindow(form.get());
    // Focus is placed on b before the handlers are assigned, so this first entry leaves no trace
    // in the log.
    b->setFocus(Qt::TabFocusReason);
    a->OnEnter = note("enter a");
    a->OnExit = note("exit a");
    b->OnEnter = note("enter b");
    a->setFocus(Qt::MouseFocusReason);
    b->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form->isActiveWindow());
    // Moving to a logs its entry alone, since b has no OnExit. Moving back logs the exit from a
    // before the entry into b.
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
}

TEST_F(Mouse, ListViewRowsAndClicks)
{
    auto *view = new ui::TListView(form.get(), "ListView1");
    view->setGeometry(0, 0, 380, 200);
    view->setCheckBoxes(true);
    view->AddColumn("Program", 120);
    view->AddColumn("Path", 150);
    view->AddColumn("Entry", 100);
    view->OnClick = note("click");
    // AddItem returns the index of the new row, which is what Checked, SubItems and ItemIndex
    // take. The list holds the texts for the second and third columns.
    EXPECT_EQ(view->AddItem("Clock", {"/usr/bin/clock", "HKCU"}), 0);
    EXPECT_EQ(view->AddItem("Mail", {"/usr/bin/mail", "Startup"}), 1);
    view->setChecked(1, true);
    EXPECT_EQ(view->SubItems(1), (QStringList{"/usr/bin/mail", "Startup"}));
    EXPECT_TRUE(view->Checked(1));
    EXPECT_FALSE(view->Checked(0));
    view->setItemIndex(0);
    // Selecting a row from code moves the selection without running OnClick, which is kept for the
    // user's clicks.
    EXPECT_TRUE(log.empty());
    const QRect row1 = view->visualItemRect(view->topLevelItem(1));
    // visualItemRect answers in viewport coordinates, while ItemAt and userClick are given points
    // on the view, so the header's height has to be added by mapTo. With x at 200 the point falls
    // in the second column, from 120 to 270, so a row is hit there too and not just on its first
    // text.
    const QPoint inRow1 = view->viewport()->mapTo(view, QPoint(200, row1.center().y()));
    EXPECT_EQ(view->ItemAt(inRow1.x(), inRow1.y()), 1);
    ui::userClick(view, inRow1);
    EXPECT_EQ(view->ItemIndex(), 1);
    EXPECT_EQ(log, std::vector<std::string>{"click"});
}

TEST_F(Mouse, ColourGridChoosesWithEitherButton)
{
    auto *grid = new ui::TColorGrid(form.get(), "ColorGrid1");
    grid->setGridOrdering(ui::go16x1);
    grid->setBounds(0, 0, 320, 20);
    grid->OnChange = note("change");
    grid->OnClick = note("click");
    // Sixteen cells in one row across 320 pixels are 20 wide each. Adding 10 aims at the middle of
    // a cell: 190 for cell 9 and 250 for cell 12.
    const QPoint red(9 * 20 + 10, 10), blue(12 * 20 + 10, 10);
    ui::userClick(grid, red);
    EXPECT_EQ(grid->ForegroundColor(), ui::clRed);
    ui::userMouseDown(grid, ui::mbRight, Qt::NoModifier, blue);
    ui::userMouseUp(grid, ui::mbRight, Qt::NoModifier, blue);
    EXPECT_EQ(grid->BackgroundColor(), ui::clBlue);
    EXPECT_EQ(grid->ForegroundColor(), ui::clRed);
    // The left button sets the foreground and gives "change" then "click"; the right button sets
    // the background and gives "change" alone.
    EXPECT_EQ(log, (std::vector<std::string>{"change", "click", "change"}));
}

TEST_F(Mouse, TransparentPictureLeavesOutItsBottomLeftColour)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));  // the key colour, bottom-left included
    picture.setPixelColor(1, 1, QColor(0, 128, 0));
    auto *panel = new ui::TPanel(form.get(), "Panel19");
    // Without an outer bevel no edge is drawn at the panel's corner, where the small picture lies
    // and the pixels are compared.
    panel->setBevelOuter(ui::bvNone);
    panel->setColor(ui::clYellow);
    panel->setBounds(0, 0, 50, 50);
    auto *image = new ui::TImage(panel, "MoonImage");
    image->setBounds(0, 0, 4, 4);
    image->setPicture(picture);
    image->setTransparent(true);
    const QImage shown = panel->grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(0, 128, 0));
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(255, 255, 0));  // the panel shows through
    image->setTransparent(false);
    // With transparency off the same pixel shows the picture's own magenta again, so the picture
    // itself was not altered by the earlier drawing.
    EXPECT_EQ(panel->grab().toImage().pixelColor(3, 3), QColor(255, 0, 255));
    image->setStretch(true);
    image->setBounds(0, 0, 40, 40);
    // Stretching scales 4 pixels to 40, so 39,39 comes from the picture's last pixel 3,3.
    // Unstretched, the picture would end at 3 and the yellow panel would show here.
    EXPECT_EQ(panel->grab().toImage().pixelColor(39, 39), QColor(255, 0, 255));
}

// --- menus -------------------------------------------------------------------------------

TEST_F(Mouse, MenuItemsRunClickAndKeepTheirMarkUnlessAutoCheck)
{
    auto *bar = new ui::TMainMenu(form.get(), "MainMenu1");
    auto *file = new ui::TMenuItem(bar, "File1", "&File");
    bar->add(file);
    auto *plain = new ui::TMenuItem(file, "Exit1", "E&xit");
    // A caption of "-" is what makes the item a separator; it still takes an index and counts
    // among the three items.
    auto *sep = new ui::TMenuItem(file, "N1", "-");
    auto *auto_ = new ui::TMenuItem(file, "OnTop1", "Always On Top");
    file->add(plain);
    file->add(sep);
    file->add(auto_);
    EXPECT_EQ(file->Count(), 3);
    EXPECT_EQ(file->Items(2), auto_);
    EXPECT_TRUE(sep->isSeparator());
    auto_->setAutoCheck(true);
    plain->OnClick = note("exit");
    // Records the mark as OnClick sees it, because checking after the click cannot tell whether
    // the mark changed before or after the handler.
    bool markSeen = false;
    auto_->OnClick = [&](QObject *) {
        markSeen = auto_->Checked();
        log.push_back("ontop");
    };

    plain->setChecked(true);  // from code: nothing runs
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ui::userMenuClick(plain));
    EXPECT_TRUE(plain->Checked());  // the click does not change the mark
    EXPECT_TRUE(ui::userMenuClick(auto_));
    EXPECT_TRUE(auto_->Checked());
    EXPECT_TRUE(markSeen);  // the mark changes before OnClick
    EXPECT_EQ(log, (std::vector<std::string>{"exit", "ontop"}));

    plain->setVisible(false);
    // The return value tells whether the click reached the item. A hidden item refuses it here,
    // and a disabled one does so below.
    EXPECT_FALSE(ui::userMenuClick(plain));
    plain->setVisible(true);
    plain->setEnabled(false);
    EXPECT_FALSE(ui::userMenuClick(plain));
    // Still the two entries from the earlier clicks, so neither refused click ran OnClick.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(form->findChild<ui::TMenuItem *>("OnTop1"), auto_);
}

// A menu given a maker makes its items once: when it first opens (before OnPopup), or when code
// first counts or reads them.
TEST_F(Mouse, AMenusItemsAreMadeOnceWhenItFirstOpens)
{
    auto *popup = new ui::TPopupMenu(form.get(), "PopupMenu1");
    int made = 0;
    popup->setItemsMaker([&] {
        ++made;
        log.push_back("make");
        popup->add(new ui::TMenuItem(popup, "Details1", "Details"));
        popup->add(new ui::TMenuItem(popup, "About1", "Exit"));
    });
    // The number of actions is logged at the moment OnPopup runs: "popup 2" shows that the items
    // were already there, and a second run of the maker would turn it into 4.
    popup->OnPopup = [&](QObject *) { log.push_back("popup " + std::to_string(popup->actions().size())); };
    // actions() is Qt's plain list and does not start the maker, so it can show that nothing has
    // been made yet. Count and Items do start it.
    EXPECT_TRUE(popup->actions().isEmpty());
    popup->popup(QPoint(10, 10));
    popup->hide();
    popup->popup(QPoint(10, 10));
    popup->hide();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"make", "popup 2", "popup 2"}));
    EXPECT_EQ(popup->Count(), 2);

    // A submenu: its item exists and carries the submenu from the start; asking for its
    // items makes them.
    auto *bar = new ui::TMainMenu(form.get(), "MainMenu1");
    auto *top = new ui::TMenuItem(bar, "VL2009Menu1", "Menu");
    int subMade = 0;
    top->setItemsMaker([&] {
        ++subMade;
        top->add(new ui::TMenuItem(top, "Exit1", "Exit"));
    });
    bar->add(top);
    ASSERT_NE(top->menu(), nullptr);
    EXPECT_TRUE(top->menu()->actions().isEmpty());
    // Counting makes the submenu's item without opening the submenu. Opening it afterwards must
    // not add a second one, which the last two checks confirm.
    EXPECT_EQ(top->Count(), 1);
    EXPECT_EQ(top->Items(0)->Caption(), "Exit");
    top->menu()->popup(QPoint(10, 10));
    top->menu()->hide();
    EXPECT_EQ(subMade, 1);
    EXPECT_EQ(top->Count(), 1);
}

TEST_F(Mouse, RadioMenuItemsClearTheirGroup)
{
    auto *menu = new ui::TPopupMenu(form.get(), "PopupMenu3");
    ui::TMenuItem *items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = new ui::TMenuItem(menu, QStringLiteral("Fav%1").arg(i), QStringLiteral("Place %1").arg(i));
        items[i]->setRadioItem(true);
        // Items 0 and 1 share group 1, and item 2 is alone in group 2.
        items[i]->setGroupIndex(i < 2 ? 1 : 2);
        menu->add(items[i]);
    }
    items[0]->setChecked(true);
    items[2]->setChecked(true);
    // Checked last on purpose: it must clear item 0 from its own group and leave item 2 as it is.
    items[1]->setChecked(true);
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_TRUE(items[1]->Checked());
    EXPECT_TRUE(items[2]->Checked());  // another group
}

// --- timer -------------------------------------------------------------------------------

TEST(Timer, StartsEnabledWithOneSecondAndStopsWhenDisabledOrZero)
{
    // This test has no form fixture to start Qt, and a timer needs the application object to exist
    // first.
    testsupport::ensureQtApp();
    ui::TTimer timer(nullptr, "Timer1");
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_TRUE(timer.isRunning());
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isRunning());
    timer.setEnabled(true);
    timer.setInterval(0);
    // The timer is enabled here, so it is the zero interval alone that stops it.
    EXPECT_FALSE(timer.isRunning());
    timer.setInterval(1);
    // A nonzero interval starts the timer again without another setEnabled, since the enabled
    // setting outlived the interval of zero.
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.objectName(), "Timer1");
}

}  // namespace

// The menu bar's overflow button shows the style's own icon, made when the button is drawn:
// the same pixels as the style gives without the wrapper, in both directions of text.
TEST_F(Mouse, TheMenuBarsOverflowIconIsTheStylesOwn)
{
    // The name is read before the next line changes the application's style, so that the
    // comparison style is created from the original name.
    const QString styleName = QApplication::style()->name();
    ui::DeferMenuBarOverflowIcon(*qApp);
    // The factory hands over ownership of a new style, which the unique_ptr frees at the end of
    // the test.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(styleName));
    ASSERT_NE(plain, nullptr);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        auto *bar = new ui::TMainMenu(form.get(), "MainMenu1");
        bar->setLayoutDirection(direction);
        // This is the object name Qt itself gives the overflow button inside a menu bar. The
        // button is looked up by it because QMenuBar has no public accessor.
        auto *overflow = bar->findChild<QToolButton *>("qt_menubar_ext_button");
        ASSERT_NE(overflow, nullptr);
        EXPECT_FALSE(overflow->icon().isNull());
        // The bar is passed along so that the style can pick the icon for that bar's text
        // direction.
        const QIcon expected = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, bar);
        ASSERT_FALSE(expected.isNull());
        // QIcon has no comparison of its own, so both icons are rendered at several sizes and
        // compared as images.
        for (const int side : {8, 16, 32})
            EXPECT_EQ(overflow->icon().pixmap(side, side).toImage(), expected.pixmap(side, side).toImage())
                << side << " " << direction;
        // Both passes use the same object name, so the first bar is removed before the second is
        // created on the form.
        delete bar;
    }
}
