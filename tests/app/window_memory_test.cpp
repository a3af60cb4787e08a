// What a window holds while it is not shown: every window a user opens, and the main window put
// in the tray, gives back its drawing buffer once it is closed, and is drawn whole again when it
// is shown again.
#include "app/form1.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"
#include "support/window_openings.h"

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
