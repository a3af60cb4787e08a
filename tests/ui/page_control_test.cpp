// The page control: event order for tab clicks and for pages set by code, tab rows, scrolling,
// highlighted tabs, client alignment.
#include "support/qt_app.h"
#include "ui/controls.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests a page control with nineteen pages that fills a 576 by 454 window, rebuilt for each test
// and left hidden until the test shows it. Each sheet and the control itself write their events
// into one shared log, so the order of events across objects can be compared as a single list.
// Layout tests read the tab and page rectangles instead, and drawing tests compare grabbed images.
// A test that calls showForm starts with an empty log, while one that skips it sees how the
// control behaves in a hidden window. A caption's place in this array is its page's index at the
// start.
const char *const kCaptions[19] = {"Calendar",     "Moon Phases", "Events",    "Astronomy", "On This Day",
                                   "Location",     "Sundial",     "Clocks",    "Convert",   "Reports",
                                   "Event Editor", "Contacts",    "Mini-View", "RSS",       "Planets",
                                   "Options",      "Nature Pack", "Help",      "About"};

class PageControl : public ::testing::Test {
protected:
    // Widgets cannot be created without a Qt application, so it is made sure of once, before the
    // first SetUp.
    static void SetUpTestSuite() { testsupport::ensureQtApp(); }
    void SetUp() override
    {
        form = std::make_unique<QWidget>();
        form->resize(576, 454);
        pages = new ui::TPageControl(form.get(), "PageControl1");
        // The control takes its size from the form, which is why later tests resize the form and
        // then measure pages.
        pages->setAlignClient(true);
        for (int i = 0; i < 19; ++i) {
            auto *sheet = new ui::TTabSheet(pages, QStringLiteral("Sheet%1").arg(i), kCaptions[i]);
            // The number is captured by value when the sheet is made, so it names the sheet itself
            // and stays the same if the page is moved.
            sheet->OnShow = [this, i](QObject *) { log.push_back("show " + std::to_string(i)); };
            sheet->OnHide = [this, i](QObject *) { log.push_back("hide " + std::to_string(i)); };
        }
        // Runs while the old page is still active, as the logged index shows, and answers through
        // the allow reference. Setting allowChange to false therefore refuses the user's change.
        pages->OnChanging = [this](QObject *sender, bool &allow) {
            EXPECT_EQ(sender, pages);
            log.push_back("changing from " + std::to_string(pages->ActivePageIndex()));
            allow = allowChange;
        };
        pages->OnChange = [this](QObject *) { log.push_back("change to " + std::to_string(pages->ActivePageIndex())); };
    }
    void showForm()
    {
        form->show();
        // Showing the form runs OnShow of the active page. That entry is dropped so that a test
        // sees just what it causes itself.
        log.clear();
    }
    // Tabs grouped by their top edge: the rows as drawn.
    std::vector<int> rowTops() const
    {
        std::vector<int> tops;
        for (int i = 0; i < pages->PageCount(); ++i) {
            const int top = pages->TabRect(i).top();
            if (std::find(tops.begin(), tops.end(), top) == tops.end())
                tops.push_back(top);
        }
        // Sorted from top to bottom, so back() gives the lowest row, the one nearest to the page.
        std::sort(tops.begin(), tops.end());
        return tops;
    }
    // The controls go first: their handlers write into the fixture while they close.
    void TearDown() override { form.reset(); }
    // Members are destroyed in reverse order, so log would go before form. TearDown resets form
    // first, because closing sheets may still write to log.
    std::unique_ptr<QWidget> form;
    ui::TPageControl *pages = nullptr;
    std::vector<std::string> log;
    bool allowChange = true;
};

TEST_F(PageControl, TabClickRunsChangingHideShowChange)
{
    showForm();
    ui::userSelectTab(pages, 5);
    EXPECT_EQ(pages->ActivePageIndex(), 5);
    // The index reads 0 in OnChanging and 5 in OnChange, so the page switches between the two,
    // with the old sheet hidden before the new one is shown.
    EXPECT_EQ(log, (std::vector<std::string>{"changing from 0", "hide 0", "show 5", "change to 5"}));
}

TEST_F(PageControl, PageSetByCodeRunsOnlyHideAndShow)
{
    showForm();
    pages->setActivePageIndex(12);
    // OnChanging and OnChange belong to the user's choice of a tab; from code the sheets' own
    // handlers are the only ones to run.
    EXPECT_EQ(log, (std::vector<std::string>{"hide 0", "show 12"}));
    log.clear();
    pages->setActivePage(pages->Pages(3));
    EXPECT_EQ(log, (std::vector<std::string>{"hide 12", "show 3"}));
    log.clear();
    pages->setActivePageIndex(3);   // already active
    pages->setActivePageIndex(42);  // no such page
    // Both the repeated index and the one out of range are ignored without an event, and page 3
    // stays active.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pages->ActivePageIndex(), 3);
}

TEST_F(PageControl, ActivatingRunsFirstFromCodeOrUserAndWhileHidden)
{
    // The hook gets the index that is coming, while ActivePageIndex still gives the one being
    // left; logging both shows that it runs before the switch.
    pages->OnActivating = [this](int index) {
        log.push_back("activating " + std::to_string(index) + " from " + std::to_string(pages->ActivePageIndex()));
    };
    pages->setActivePageIndex(7);  // window hidden: no page shows, the hook runs all the same
    EXPECT_EQ(log, (std::vector<std::string>{"activating 7 from 0"}));
    showForm();
    pages->setActivePageIndex(3);
    EXPECT_EQ(log, (std::vector<std::string>{"activating 3 from 7", "hide 7", "show 3"}));
    log.clear();
    ui::userSelectTab(pages, 5);
    EXPECT_EQ(log,
              (std::vector<std::string>{"changing from 3", "activating 5 from 3", "hide 3", "show 5", "change to 5"}));
    log.clear();
    allowChange = false;
    ui::userSelectTab(pages, 2);   // refused: no page is about to become active
    pages->setActivePageIndex(5);  // already active
    // The refusal stops the change after OnChanging, so the hook is not reached, and asking for
    // the active page again logs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"changing from 5"}));
}

TEST_F(PageControl, RefusedChangeLeavesThePage)
{
    showForm();
    allowChange = false;
    ui::userSelectTab(pages, 2);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"changing from 0"}));
}

TEST_F(PageControl, ClickOnTheActiveTabRunsNothing)
{
    showForm();
    ui::userSelectTab(pages, 0);
    // Tab 4 is not the active one, so this press shows that the right button does not choose a
    // tab.
    ui::userMouseDown(pages, ui::mbRight, Qt::NoModifier, pages->TabRect(4).center());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pages->ActivePageIndex(), 0);
}

TEST_F(PageControl, SheetsShowAndHideWithTheWindow)
{
    pages->setActivePageIndex(7);  // window hidden: nothing is shown yet
    EXPECT_TRUE(log.empty());
    form->show();
    // Although page 0 was active at first, only page 7 is shown: switching in a hidden window
    // leaves no events to catch up on.
    EXPECT_EQ(log, (std::vector<std::string>{"show 7"}));
    log.clear();
    form->hide();
    EXPECT_EQ(log, (std::vector<std::string>{"hide 7"}));
}

TEST_F(PageControl, NineteenTabsTakeSeveralJustifiedRowsIn576Pixels)
{
    showForm();
    ASSERT_EQ(pages->width(), 576);
    const std::vector<int> tops = rowTops();
    EXPECT_GE(pages->RowCount(), 2);
    // Each row has its own top edge, so the number of different tops must equal the number of rows
    // reported.
    EXPECT_EQ(int(tops.size()), pages->RowCount());
    int rightmost = 0;
    for (int i = 0; i < 19; ++i) {
        const QRect r = pages->TabRect(i);
        ASSERT_FALSE(r.isEmpty()) << i;
        EXPECT_GE(r.left(), 0);
        // QRect's right edge is the last pixel inside, so 575 is the limit for a width of 576.
        EXPECT_LE(r.right(), 575);
        rightmost = std::max(rightmost, r.right());
        // the caption fits its tab
        EXPECT_GE(r.width(), pages->fontMetrics().horizontalAdvance(kCaptions[i])) << i;
    }
    // every row is stretched to the same right edge
    for (int top : tops) {
        int rowRight = 0;
        for (int i = 0; i < 19; ++i)
            if (pages->TabRect(i).top() == top)
                rowRight = std::max(rowRight, pages->TabRect(i).right());
        EXPECT_EQ(rowRight, rightmost) << "row at " << top;
    }
    // the pages lie below all the rows
    EXPECT_GT(pages->PageRect().top(), tops.back());
    // The sheet's corner, mapped into the page control, must meet PageRect exactly: the rectangle
    // describes where the sheet really is.
    EXPECT_EQ(pages->ActivePage()->mapTo(pages, QPoint(0, 0)), pages->PageRect().topLeft());
}

TEST_F(PageControl, ActiveTabRowLiesNextToThePage)
{
    showForm();
    ASSERT_GE(pages->RowCount(), 2);
    const int bottomRowTop = rowTops().back();
    EXPECT_EQ(pages->TabRect(0).top(), bottomRowTop);
    ui::userSelectTab(pages, 18);  // the last tab sits in the last row
    EXPECT_EQ(pages->TabRect(18).top(), bottomRowTop);
    // Bringing the row of tab 18 down to the page moves the row of tab 0 away, so a tab's
    // rectangle has to be read again after each change of page.
    EXPECT_NE(pages->TabRect(0).top(), bottomRowTop);
    pages->setActivePageIndex(1);  // by code too
    EXPECT_EQ(pages->TabRect(1).top(), bottomRowTop);
    // Tabs 0 and 1 share a row, and rows move as a whole, so choosing tab 1 brings tab 0 back down
    // with it.
    EXPECT_EQ(pages->TabRect(0).top(), bottomRowTop);
}

TEST_F(PageControl, OneRowScrolls)
{
    showForm();
    pages->setMultiLine(false);
    EXPECT_EQ(pages->RowCount(), 1);
    for (int i = 0; i < 19; ++i) {
        // An empty rectangle stands for a tab scrolled out of view; it has no position to compare.
        if (!pages->TabRect(i).isEmpty()) {
            EXPECT_EQ(pages->TabRect(i).top(), pages->TabRect(0).top()) << i;
        }
    }
    EXPECT_FALSE(pages->TabRect(0).isEmpty());
    EXPECT_TRUE(pages->TabRect(18).isEmpty());  // 19 tabs do not fit in one row of 576
    EXPECT_FALSE(pages->ScrollRightRect().isEmpty());

    pages->scrollTabs(2);
    EXPECT_EQ(pages->FirstVisibleTab(), 2);
    EXPECT_TRUE(pages->TabRect(1).isEmpty());
    // The 2 here is a distance in pixels, not the tab's index: the first visible tab starts just
    // inside the control's left edge.
    EXPECT_EQ(pages->TabRect(2).left(), 2);
    pages->scrollTabs(100);  // held where the last tab just shows
    EXPECT_FALSE(pages->TabRect(18).isEmpty());
    const int last = pages->FirstVisibleTab();
    pages->scrollTabs(1);
    // At the far end a further step changes nothing. The position is compared with the one just
    // read, since how many tabs fit depends on the font.
    EXPECT_EQ(pages->FirstVisibleTab(), last);
    pages->scrollTabs(-100);
    // Scrolling back by more than there is stops at the first tab and does not go negative.
    EXPECT_EQ(pages->FirstVisibleTab(), 0);

    // a tab scrolled out of view is reached with the arrows, then clicked
    ui::userSelectTab(pages, 16);
    EXPECT_EQ(pages->ActivePageIndex(), 16);
    EXPECT_FALSE(pages->TabRect(16).isEmpty());

    pages->setMultiLine(true);
    EXPECT_GE(pages->RowCount(), 2);
    pages->scrollTabs(3);  // no scrolling with several rows
    EXPECT_EQ(pages->FirstVisibleTab(), 0);
}

// A tab is as wide as its caption shows: accelerator marks take no room, and a new caption
// resizes the tab wherever the page stands.
TEST_F(PageControl, ATabFollowsItsCaptionAsShown)
{
    showForm();
    pages->setMultiLine(false);
    const int plain = pages->TabRect(0).width();
    pages->Pages(0)->setCaption("&Calendar");
    // The mark is not displayed as a character, so "&Calendar" must measure exactly as "Calendar"
    // did.
    EXPECT_EQ(pages->TabRect(0).width(), plain);
    pages->Pages(0)->setCaption("Calendar and Almanac");
    const int longer = pages->TabRect(0).width();
    EXPECT_GT(longer, plain);
    // The next tab begins on the pixel after this one, so it has moved along with the wider
    // caption and left no gap or overlap.
    EXPECT_EQ(pages->TabRect(1).left(), pages->TabRect(0).right() + 1);
    // Moves the widened page to index 2. Its width must go with it, and a caption set after the
    // move must resize the tab at the new place.
    pages->Pages(0)->setPageIndex(2);
    EXPECT_EQ(pages->TabRect(2).width(), longer);
    pages->Pages(2)->setCaption("Calendar");
    EXPECT_EQ(pages->TabRect(2).width(), plain);
}

TEST_F(PageControl, TabsFollowThePageControlsFont)
{
    showForm();
    pages->setMultiLine(false);
    QFont small = pages->font();
    small.setPixelSize(11);
    pages->setFont(small);
    const int before = pages->TabRect(0).width();
    QFont large = small;
    large.setPixelSize(22);
    pages->setFont(large);
    // every tab holds its caption in the new font, the first now wider than before
    EXPECT_GT(pages->TabRect(0).width(), before);
    for (int i = 0; i < 19; ++i) {
        const QRect r = pages->TabRect(i);
        if (r.isEmpty())
            continue;  // scrolled out of the strip
        EXPECT_GE(r.width(), QFontMetrics(large).horizontalAdvance(QLatin1String(kCaptions[i]))) << i;
    }
    pages->setFont(small);
    // Going back to 11 pixels restores the first width exactly, so widths are measured anew and do
    // not keep the larger font's size.
    EXPECT_EQ(pages->TabRect(0).width(), before);
}

TEST_F(PageControl, NarrowOneRowKeepsTheActiveTabInView)
{
    showForm();
    pages->setActivePageIndex(12);
    // The page is chosen while the window is wide and the tabs stand in rows, so it is the later
    // switch to one narrow row that has to bring tab 12 into view.
    form->resize(260, 288);
    EXPECT_EQ(pages->width(), 260);
    pages->setMultiLine(false);
    EXPECT_FALSE(pages->TabRect(12).isEmpty());
    // Being visible is not enough: the whole tab must end before the scroll arrows begin, or they
    // would cover part of it.
    EXPECT_LE(pages->TabRect(12).right(), pages->ScrollLeftRect().left());
    pages->setActivePageIndex(0);
    EXPECT_EQ(pages->FirstVisibleTab(), 0);
}

TEST_F(PageControl, AlignClientFollowsTheParentOnlyWhenOn)
{
    showForm();
    EXPECT_EQ(pages->geometry(), form->rect());
    pages->setAlignClient(false);
    form->resize(600, 500);
    // With alignment off the control keeps its former size while the form grows around it.
    EXPECT_EQ(pages->size(), QSize(576, 454));
    pages->setAlignClient(true);
    // Turning alignment on takes up the form's present size at once, without waiting for the next
    // resize.
    EXPECT_EQ(pages->size(), QSize(600, 500));
    form->resize(260, 258);
    EXPECT_EQ(pages->size(), QSize(260, 258));
}

TEST_F(PageControl, HighlightedTabIsDrawnDifferently)
{
    showForm();
    const QRect r = pages->TabRect(4);
    // A point 4 across and 5 down from the tab's corner; the same offset is used on tab 6 below,
    // so the two tabs are compared at like places.
    const QPoint probe(r.left() + 4, r.top() + 5);
    const QImage plain = pages->grab().toImage();
    pages->Pages(4)->setHighlighted(true);
    EXPECT_TRUE(pages->Pages(4)->Highlighted());
    const QImage marked = pages->grab().toImage();
    EXPECT_NE(plain.pixelColor(probe), marked.pixelColor(probe));
    // an untouched tab looks the same
    const QRect other = pages->TabRect(6);
    EXPECT_EQ(plain.pixelColor(other.left() + 4, other.top() + 5),
              marked.pixelColor(other.left() + 4, other.top() + 5));
}

TEST_F(PageControl, TabUnderTheMouseIsDrawnHotOnlyWithHotTrack)
{
    showForm();
    const QRect r = pages->TabRect(6);
    const QImage cold = pages->grab().toImage();
    // A move with no button held, sent straight to the control, stands in for the mouse and leaves
    // the real pointer where it is.
    QMouseEvent move(QEvent::MouseMove, QPointF(r.center()), QPointF(pages->mapToGlobal(r.center())), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pages, &move);
    const QImage hot = pages->grab().toImage();
    // No further move is sent, so the control still takes the mouse to be over tab 6, and turning
    // the setting off must by itself restore the cold look.
    pages->setHotTrack(false);
    const QImage off = pages->grab().toImage();
    EXPECT_NE(cold.copy(r), hot.copy(r));
    EXPECT_EQ(cold.copy(r), off.copy(r));
}

TEST_F(PageControl, SheetBackgroundColourFillsTheSheet)
{
    showForm();
    ui::TTabSheet *sheet = pages->ActivePage();
    EXPECT_EQ(sheet->BackgroundColour(), ui::clBtnFace);
    // Green is the middle byte, so this value means the same whether red or blue comes first in
    // the number.
    sheet->setBackgroundColour(0x00FF00);
    const QImage img = sheet->grab().toImage();
    EXPECT_EQ(img.pixelColor(10, 10), QColor(0, 255, 0));
}

// A window that opens gives its first focus to the page control, a tab stop, and not to a text
// field on the page, whose cursor would blink (and repaint it) while nobody types.
TEST_F(PageControl, FirstFocusOfAnOpeningWindowIsThePageControlNotAText)
{
    auto *edit = new ui::TEdit(pages->Pages(0), QStringLiteral("Edit1"));
    edit->setGeometry(10, 10, 100, 20);
    showForm();
    form->activateWindow();
    // Activation reaches the window through the event loop, so the test waits for some widget to
    // get focus before asking which one it is.
    ASSERT_TRUE(testsupport::waitFor([&] { return QApplication::focusWidget() != nullptr; }));
    EXPECT_EQ(QApplication::focusWidget(), pages);
    EXPECT_FALSE(edit->hasFocus());
}

TEST_F(PageControl, PageIndexMovesTheTab)
{
    ui::TTabSheet *about = pages->Pages(18);
    EXPECT_EQ(about->PageIndex(), 18);
    about->setPageIndex(0);
    EXPECT_EQ(pages->Pages(0), about);
    // Moving the last page to the front pushes the others up by one, so "Calendar" goes from 0 to
    // 1.
    EXPECT_EQ(pages->Pages(1)->Caption(), "Calendar");
    // Deleting a sheet directly is allowed: the page control takes it off its list, which leaves
    // 18 of the 19 pages.
    delete pages->Pages(5);
    EXPECT_EQ(pages->PageCount(), 18);
}

}  // namespace
