// The crawler's cases (the crawler itself: crawler.h): every page with plain and with odd
// values, every page in a random order, tours of several pages in one start, the main menu, the
// tray menu and icon, the window's keys on every page, Esc without a tray, and the restores that
// end the program. Each case crawls one part in its own fresh start (CTest runs the cases in
// parallel).
#include "crawler.h"

#include "ui/buttons.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using crawltest::Crawler;
using crawltest::FreshStart;
using crawltest::watchFatalSignals;
using testsupport::FormFixture;
using testsupport::ProcessExit;

// ---- The cases -----------------------------------------------------------------------------

// A page's name in a case's name.
std::string pageName(int index)
{
    static const char *const names[PageCount] = {"Calendar",    "MoonPhases", "Events",   "Astronomy", "OnThisDay",
                                                 "Location",    "Sundial",    "Clocks",   "Convert",   "Reports",
                                                 "EventEditor", "Contacts",   "MiniView", "RSS",       "Planets",
                                                 "Options",     "NaturePack", "Help",     "About"};
    return names[index];
}

// A page crawled with plain values or with odd ones.
using PageCrawl = std::tuple<int, Crawler::Values>;

class CrawlPage : public ::testing::TestWithParam<PageCrawl> {};

TEST_P(CrawlPage, EveryControlAndEveryWindowItOpens)
{
    const auto [page, values] = GetParam();
    FreshStart s;
    ASSERT_EQ(s.f->PageControl1->ActivePageIndex(), int(pgCalendar));
    Crawler c(s.f, QStringLiteral("page %1").arg(page), values);
    c.crawlPage(page);
    c.passTime();
    EXPECT_FALSE(c.ended()) << "the program ended";
}

std::string pageCrawlName(const ::testing::TestParamInfo<PageCrawl> &info)
{
    return pageName(std::get<0>(info.param)) +
           (std::get<1>(info.param) == Crawler::Values::Odd ? "_OddValues" : "_PlainValues");
}

INSTANTIATE_TEST_SUITE_P(Crawler, CrawlPage,
                         ::testing::Combine(::testing::Range(0, int(PageCount)),
                                            ::testing::Values(Crawler::Values::Plain, Crawler::Values::Odd)),
                         pageCrawlName);

// Each page's controls in a random order of a fixed seed (from the page's index).
class CrawlRandomly : public ::testing::TestWithParam<int> {};

TEST_P(CrawlRandomly, ThePageInARandomOrder)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("random on page %1").arg(GetParam()));
    c.act(QStringLiteral("random"), s.f->PageControl1, QStringLiteral("tab"),
          [&] { ui::userSelectTab(s.f->PageControl1, GetParam()); });
    // VELMIRO_CRAWL_SEED shifts the seeds, to explore other orders by hand.
    const quint32 shift = quint32(qEnvironmentVariableIntValue("VELMIRO_CRAWL_SEED")) * PageCount;
    c.monkeyOnPage(GetParam(), quint32(GetParam()) + 1 + shift, 250);
    c.passTime();
    EXPECT_FALSE(c.ended()) << "the program ended";
}

std::string randomCrawlName(const ::testing::TestParamInfo<int> &info) { return pageName(info.param); }

INSTANTIATE_TEST_SUITE_P(Crawler, CrawlRandomly, ::testing::Range(0, int(PageCount)), randomCrawlName);

// Tours: several pages crawled one after the other in one start, each over what the pages
// before it left (pages built, options changed, windows opened). Tour k takes the pages k,
// k + 3, k + 6 ..., so that each crosses the subsystems.
class CrawlTour : public ::testing::TestWithParam<int> {};

TEST_P(CrawlTour, PagesOneAfterTheOther)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("tour %1").arg(GetParam()));
    for (int page = GetParam(); page < PageCount && !c.ended(); page += 3)
        c.crawlPage(page);
    c.passTime();
    EXPECT_FALSE(c.ended()) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Crawler, CrawlTour, ::testing::Range(0, 3));

TEST(Crawler, MainMenu)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("main menu"));
    ui::TMenuItem *top = s.f->MainMenu1->Items(0);
    top->MakeItems();
    c.crawlMenu(top->menu(), QStringLiteral("main menu"));
    ASSERT_FALSE(c.ended()) << "the program ended before its Exit";
    EXPECT_TRUE(c.runEnding());
}

TEST(Crawler, TrayMenuAndIcon)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("tray"));
    // The icon: a click, a double click, the right button (which opens the tray menu, crawled
    // as it opens) and the middle button, each on a window shown and on one hidden.
    ASSERT_FALSE(s.f.fake->tray->icons->isEmpty());
    for (bool hidden : {false, true})
        for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context,
                            QSystemTrayIcon::MiddleClick}) {
            if (hidden)
                s.f->hide();
            for (testsupport::FakeTrayIcon *icon : *s.f.fake->tray->icons)
                if (icon->onActivated)
                    c.act(QStringLiteral("tray icon"), s.f.form.get(), QStringLiteral("activated %1").arg(int(reason)),
                          [&] { icon->onActivated(reason); });
        }
    for (testsupport::FakeTrayIcon *icon : *s.f.fake->tray->icons)
        if (icon->onMessageClicked)
            c.act(QStringLiteral("tray icon"), s.f.form.get(), QStringLiteral("balloon click"),
                  [&] { icon->onMessageClicked(); });
    c.crawlMenu(s.f->PopupMenu1, QStringLiteral("tray menu"));
    ASSERT_FALSE(c.ended()) << "the program ended before its Exit";
    EXPECT_TRUE(c.runEnding());
}

// The window's keys on every page: F1 (the page's help), Shift+F1 and Shift+Esc (snapshots)
// and Esc, which closes the window to the tray; and the mouse on a free spot of each page.
TEST(Crawler, KeysOnEveryPage)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("keys"));
    TForm1 &form = *s.f;
    struct Key {
        int key;
        Qt::KeyboardModifiers mods;
        const char *name;
    };
    const Key keys[] = {{Qt::Key_F1, Qt::NoModifier, "F1"},
                        {Qt::Key_F1, Qt::ShiftModifier, "Shift+F1"},
                        {Qt::Key_Escape, Qt::ShiftModifier, "Shift+Esc"},
                        {Qt::Key_Escape, Qt::NoModifier, "Esc"}};
    for (int page = 0; page < PageCount && !c.ended(); ++page) {
        c.act(QStringLiteral("keys"), form.PageControl1, QStringLiteral("tab %1").arg(page),
              [&] { ui::userSelectTab(form.PageControl1, page); });
        // A spot of the page with no control on it passes the mouse on to the window: the right
        // button returns to today, a double click moves the window.
        ui::TTabSheet *sheet = form.PageControl1->Pages(page);
        QPoint spot(-1, -1);
        for (int y = 4; y < sheet->height() && spot.x() < 0; y += 8)
            for (int x = 4; x < sheet->width() && spot.x() < 0; x += 8)
                if (!sheet->childAt(QPoint(x, y)))
                    spot = QPoint(x, y);
        if (spot.x() >= 0) {
            c.act(QStringLiteral("page %1").arg(page), sheet, QStringLiteral("right click on a free spot"), [&] {
                ui::userMouseDown(sheet, ui::mbRight, Qt::NoModifier, spot);
                ui::userMouseUp(sheet, ui::mbRight, Qt::NoModifier, spot);
            });
            c.act(QStringLiteral("page %1").arg(page), sheet, QStringLiteral("double click on a free spot"),
                  [&] { ui::userDblClick(sheet, spot); });
        }
        for (const Key &k : keys) {
            if (!form.isVisible())
                form.showNormal();
            // Keys go to the control with the focus and, unused there, on to the window.
            QWidget *focus = QApplication::focusWidget();
            QWidget *to = focus && focus->window() == &form ? focus : &form;
            c.act(QStringLiteral("page %1").arg(page), to, QLatin1String(k.name),
                  [&] { ui::userKey(to, k.key, k.mods); });
        }
        EXPECT_FALSE(form.isVisible()) << "Esc did not close the window to the tray on page " << page;
    }
    // The window's close box closes it to the tray as well.
    form.showNormal();
    c.act(QStringLiteral("window"), &form, QStringLiteral("close box"), [&] { form.close(); });
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(c.ended()) << "the program ended";
}

// Without a notification area Esc asks whether to end the program: "No" keeps it, "Yes" ends it.
TEST(Crawler, EscWithoutTray)
{
    watchFatalSignals();
    FormFixture f{[](testsupport::FakePlatform &) {}, true, true};
    f.start();
    f.fake->dialogs->answers = {platform::BtnNo, platform::BtnYes};
    Crawler c(f, QStringLiteral("Esc without tray"));
    c.act(QStringLiteral("keys"), f.form.get(), QStringLiteral("Esc, answered No"),
          [&] { ui::userKey(f.form.get(), Qt::Key_Escape); });
    ASSERT_FALSE(c.ended());
    EXPECT_TRUE(f->isVisible());
    try {
        ui::userKey(f.form.get(), Qt::Key_Escape);
        ADD_FAILURE() << "Esc answered Yes did not end the program";
    } catch (const ProcessExit &e) {
        EXPECT_EQ(e.code, 0);
    }
}

}  // namespace

namespace {

// File Operations' restores, answered "Yes", restore and end the program (status 1), through
// the fake platform's exitProcess.
TEST(Crawler, RestoresEndTheProgram)
{
    for (const char *option : {"Restore1", "Restore2", "Restore4"}) {
        SCOPED_TRACE(option);
        FreshStart s;
        s.f.fake->dialogs->answerFor = nullptr;
        ui::userSelectTab(s.f->PageControl1, pgHelp);
        ui::userClick(s.f->findChild<ui::TButton *>(QStringLiteral("Button19")));
        QWidget *operations = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Form5") && w->isVisible())
                operations = w;
        ASSERT_NE(operations, nullptr);
        ui::userToggle(operations->findChild<ui::TRadioButton *>(QLatin1String(option)));
        try {
            ui::userClick(operations->findChild<ui::TButton *>(QStringLiteral("Button2")));
            ADD_FAILURE() << "the restore did not end the program";
        } catch (const ProcessExit &e) {
            EXPECT_EQ(e.code, 1);
        }
    }
}

}  // namespace
