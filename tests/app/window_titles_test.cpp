// The title each window of the program shows on a real display: the caption it is given, and
// nothing the toolkit adds (a display name the X windows would carry after their own titles).
// The program runs on a private X server here, since only a real display's windows carry such
// an addition; the application object is the program's own.
#include "app/velmiro_application.h"
#include "support/form_fixture.h"
#include "support/qt_print.h"
#include "support/window_openings.h"
#include "support/x_server.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The title the window's X window carries, which the window manager, the task bar and the
// window switcher show.
QString shownTitle(QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return QStringLiteral("(not on X)");
    xcb_connection_t *c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, atomNamed(c, "_NET_WM_NAME"), atomNamed(c, "UTF8_STRING"), 0, 1024), nullptr);
    QString title;
    if (r) {
        title =
            QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
    }
    return title;
}

}  // namespace

// Each window as its command opens it, one after the other on one started main window.
TEST(WindowTitles, EachWindowShowsItsOwnCaptionAndNothingMore)
{
    testsupport::FormFixture f{false, true};
    f.start();
    for (const testsupport::WindowOpening &o : testsupport::WindowOpenings()) {
        QWidget *window = o.open(*f);
        ASSERT_NE(window, nullptr) << o.name;
        EXPECT_EQ(window->windowTitle(), QLatin1String(o.caption)) << o.name;
        EXPECT_EQ(shownTitle(window), QLatin1String(o.caption)) << o.name;
    }
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    testsupport::PrivateXServer server;
    if (server.display().isEmpty()) {
        std::fprintf(stderr, "window_titles_test: %s\n", qPrintable(server.error()));
        return 1;
    }
    VelmiroApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
