// What a window holds while it is not shown: every window a user opens, and the main window put
// in the tray, gives back its drawing buffer once it is closed, and is drawn whole again when it
// is shown again; a page left lets go of its pictures and is drawn as it was when shown again.
#include "app/form1.h"
#include "app/page_table.h"
#include "app/startup_pictures.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"
#include "support/window_openings.h"

#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QPointer>

namespace {

// The window's drawing buffer: empty when it holds none.
QSize bufferOf(QWidget *window) { return window->backingStore() ? window->backingStore()->size() : QSize(); }

bool drawn(QWidget *window)
{
    window->update();
    return testsupport::waitFor([window] { return bufferOf(window) == window->size(); }, 5000);
}

// Shows the page as a click on its tab does, and lets it be drawn and settle.
void turnTo(TForm1 &form, int page)
{
    ui::userSelectTab(form.PageControl1, page);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

}  // namespace

TEST(WindowMemory, AWindowClosedGivesBackItsDrawingBufferAndIsDrawnWholeWhenOpenedAgain)
{
    testsupport::FormFixture f{false};
    f.start();
    ASSERT_TRUE(drawn(f.form.get()));
    int windows = 0;
    for (const testsupport::WindowOpening &o : testsupport::WindowOpenings()) {
        QPointer<QWidget> window = o.open(*f);
        ASSERT_NE(window, nullptr) << o.name;
        if (window == f.form.get())
            continue;
        ++windows;
        ASSERT_TRUE(drawn(window)) << o.name;
        window->close();
        // A window deleted when it closes gives back everything it held.
        EXPECT_TRUE(testsupport::waitFor([window] { return !window || bufferOf(window).isEmpty(); }, 5000))
            << o.name << ": " << bufferOf(window).width() << " x " << bufferOf(window).height();
        // Opened again, it is drawn whole in a buffer of its size.
        window = o.open(*f);
        ASSERT_NE(window, nullptr) << o.name;
        EXPECT_TRUE(drawn(window)) << o.name;
        window->close();
        QApplication::processEvents();
    }
    EXPECT_GT(windows, 10);
    // The main window in the tray.
    f->hide();
    EXPECT_TRUE(testsupport::waitFor([&f] { return bufferOf(f.form.get()).isEmpty(); }, 5000));
}

// The pages whose pictures go while they are hidden (the page pictures and the copies their
// brightness is worked from, the Planets page's sky, the globes' maps, the Options page's
// thumbnails), each left for the Calendar page and shown again: drawn as it was.
TEST(WindowMemory, APageLeftLetsGoOfItsPicturesAndIsDrawnAsItWasWhenShownAgain)
{
    testsupport::FormFixture f{false};
    f.start();
    ASSERT_TRUE(drawn(f.form.get()));
    const StartupPictures &pictures = *f->Pictures;
    const struct {
        PageIndex page;
        std::vector<const base::DeferredPicture *> copies;  // let go of while the page is left
    } pages[] = {
        {pgEvents, {&pictures.EventsWork}},
        {pgMoonPhases, {&pictures.MoonWork}},
        {pgAstronomy, {&pictures.SunMoonWork}},
        {pgPlanets, {}},
        {pgLocation, {}},
        {pgSundial, {}},
        {pgOptions, {}},
    };
    for (const auto &p : pages) {
        const char *caption = PageTable()[std::size_t(p.page)].caption;
        turnTo(*f, p.page);
        ui::TTabSheet *sheet = f->PageControl1->Pages(p.page);
        const QImage before = sheet->grab().toImage();
        for (const base::DeferredPicture *copy : p.copies)
            EXPECT_TRUE(copy->isMade()) << caption;
        turnTo(*f, pgCalendar);
        for (const base::DeferredPicture *copy : p.copies)
            EXPECT_FALSE(copy->isMade()) << caption;
        turnTo(*f, p.page);
        EXPECT_EQ(sheet->grab().toImage(), before) << caption;
    }
}

// Every page left for the Calendar page keeps none of its labels laid out, and is drawn as it was
// when shown again; the Calendar page shown again lays its labels out anew.
TEST(WindowMemory, APageLeftKeepsNoLaidOutTextsAndIsDrawnAsItWasWhenShownAgain)
{
    testsupport::FormFixture f{false};
    f.start();
    ASSERT_TRUE(drawn(f.form.get()));
    const auto laidOut = [](QWidget *sheet) {
        int n = 0;
        for (const ui::TLabel *label : sheet->findChildren<ui::TLabel *>())
            n += label->HoldsLaidOutText();
        return n;
    };
    for (int page = pgCalendar + 1; page < PageCount; ++page) {
        const char *caption = PageTable()[std::size_t(page)].caption;
        turnTo(*f, page);
        ui::TTabSheet *sheet = f->PageControl1->Pages(page);
        // As the page is drawn once it no longer changes.
        QImage before = sheet->grab().toImage();
        testsupport::waitFor(
            [&] {
                QImage again = sheet->grab().toImage();
                std::swap(again, before);
                return again == before;
            },
            5000);
        turnTo(*f, pgCalendar);
        EXPECT_EQ(laidOut(sheet), 0) << caption;
        turnTo(*f, page);
        // The About page fades its picture in. A page may still have an update of its own queued
        // on a busy machine (the window's clock, a list filled in the background), so the page is
        // given until it has been drawn as it was.
        if (page != pgAbout)
            EXPECT_TRUE(testsupport::waitFor([&] { return sheet->grab().toImage() == before; }, 5000)) << caption;
    }
    turnTo(*f, pgCalendar);
    f->repaint();
    EXPECT_GT(laidOut(f->PageControl1->Pages(pgCalendar)), 20);
}
