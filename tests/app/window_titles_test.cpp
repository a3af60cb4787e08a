// The title each window of the program shows on a real display: the caption it is given, and
// nothing the toolkit adds (a display name the X windows would carry after their own titles).
// The program runs on an X server with a window manager of the test's own here, since only a
// real display's windows carry such an addition; the application object is the program's own.
#include "app/velmiro_application.h"
#include "support/form_fixture.h"
#include "support/qt_print.h"
#include "support/window_openings.h"
#include "support/x_desktop.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<testsupport::XUser> user;

// The title the window's X window carries, once the toolkit has sent it to the server.
QString shownTitle(QWidget *window, const QString &expected)
{
    QString title;
    testsupport::XUser::waitFor(
        [&] {
            QCoreApplication::processEvents();
            title = user->title(window->winId());
            return title == expected;
        },
        2000);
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
        EXPECT_EQ(shownTitle(window, QLatin1String(o.caption)), QLatin1String(o.caption)) << o.name;
    }
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QTemporaryDir home;
    testsupport::XDesktop desktop;
    QString why;
    if (!home.isValid() || !desktop.start(home.path(), 10000, &why)) {
        std::fprintf(stderr, "window_titles_test: no X server with a window manager: %s\n", qPrintable(why));
        return 1;
    }
    qputenv("DISPLAY", desktop.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    user = std::make_unique<testsupport::XUser>(desktop.display());
    VelmiroApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    user.reset();
    return result;
}
