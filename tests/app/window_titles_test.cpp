// The title each window of the program shows on a real display: the caption it is given, and
// nothing the toolkit adds (a display name the X windows would carry after their own titles),
// and the whole of it: a window manager writes a title too long for its title bar shortened,
// with "..." in its middle. The program runs on an X server with a window manager of the test's
// own (openbox with its default theme), since only a real display's windows carry such an
// addition and only a window manager shortens a title; the application object is the program's
// own.
#include "app/velmiro_application.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "support/form_fixture.h"
#include "support/qt_print.h"
#include "support/window_openings.h"
#include "support/x_desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

testsupport::XDesktop *desktop = nullptr;
std::unique_ptr<testsupport::XUser> user;
// A window of another program that takes the activation from the windows whose titles are read:
// the window manager writes an active window's title in other colours.
testsupport::XWindowId holder = 0;

// The X window of a widget's window. Asked of the window's handle: a window whose flags changed
// (kept on top, say) has a new X window, which QWidget::winId() does not tell.
testsupport::XWindowId xWindow(QWidget *w) { return w->window()->windowHandle()->winId(); }

// The title the window's X window carries, once the toolkit has sent it to the server.
QString shownTitle(QWidget *window, const QString &expected)
{
    QString title;
    testsupport::XUser::waitFor(
        [&] {
            QCoreApplication::processEvents();
            title = user->title(xWindow(window));
            return title == expected;
        },
        2000);
    return title;
}

// The letters of a title as the screen shows them in a title bar's label: the columns that
// differ from the label's first column (the margin before the letters), cut out. Null when the
// label shows nothing.
QImage letters(const QImage &label)
{
    int first = -1, last = -1;
    for (int x = 1; x < label.width(); ++x)
        for (int y = 0; y < label.height(); ++y)
            if (label.pixel(x, y) != label.pixel(0, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? QImage() : label.copy(first, 0, last - first + 1, label.height());
}

// The letters of a window's title once the window manager has drawn them: unchanged for a
// fifth of a second (and unlike `earlier` when given). Null when the window has no title bar.
QImage drawnLetters(testsupport::XWindowId window, const QImage &earlier = QImage())
{
    QImage now;
    QElapsedTimer unchanged;
    unchanged.start();
    testsupport::XUser::waitFor(
        [&] {
            QCoreApplication::processEvents();
            const QRect label = user->titleLabel(window);
            const QImage read = label.isEmpty() ? QImage() : letters(desktop->screen().copy(label));
            if (read != now || read.isNull() || read == earlier) {
                now = read;
                unchanged.restart();
            }
            return !now.isNull() && now != earlier && unchanged.elapsed() >= 200;
        },
        3000);
    return now;
}

// Makes a window of the user's own active, asking again until the window manager, which may
// not manage it yet, does so.
bool activate(testsupport::XWindowId window)
{
    return testsupport::XUser::waitFor(
        [&] {
            QCoreApplication::processEvents();
            if (user->activeWindow() == window)
                return true;
            user->activate(window);
            QThread::msleep(30);
            return user->activeWindow() == window;
        },
        3000);
}

// Waits until the window manager's active window has stayed the same for a fifth of a second:
// a window just opened may still be asking to be made active.
void waitForSettledActivation()
{
    testsupport::XWindowId active = 0;
    QElapsedTimer unchanged;
    unchanged.start();
    testsupport::XUser::waitFor(
        [&] {
            QCoreApplication::processEvents();
            if (const testsupport::XWindowId now = user->activeWindow(); now != active) {
                active = now;
                unchanged.restart();
            }
            return unchanged.elapsed() >= 200;
        },
        3000);
}

// The letters the window manager writes for a title in a window of another program wide enough
// for any title, active and inactive (an active window's title is written in other colours).
struct WholeTitle {
    QImage active, inactive;
};

// Whether the window manager writes the window's title whole: the letters in its title bar are
// those it writes for the same title in a wide window, active or not. Empty when whole, else
// what is wrong.
std::string titleShortened(testsupport::XWindowId window, const QString &title)
{
    waitForSettledActivation();
    const testsupport::XWindowId wide = user->openWindow(title, QRect(8, 700, 1000, 20));
    WholeTitle whole;
    // The two readings hold when the wide window was active for the first and not for the
    // second all along; a window of the program that asks to be active meanwhile spoils them.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const bool wasActive = activate(wide);
        whole.active = drawnLetters(wide);
        const bool stayedActive = user->activeWindow() == wide;
        const bool wasInactive = activate(holder);
        whole.inactive = drawnLetters(wide, whole.active);
        if (wasActive && stayedActive && wasInactive && user->activeWindow() == holder)
            break;
        whole = {};
    }
    const QImage shown = drawnLetters(window);
    // To look at what was read: VELMIRO_TITLE_SHOTS=<folder> keeps the screen as it was read.
    const QString shots = qEnvironmentVariable("VELMIRO_TITLE_SHOTS");
    if (!shots.isEmpty())
        desktop->screen().save(shots + QLatin1Char('/') + title + QStringLiteral(".png"));
    user->closeWindow(wide);
    if (whole.active.isNull() || whole.inactive.isNull())
        return "the window manager did not write the title of a window of another program active and inactive";
    if (shown.isNull())
        return "the window has no title written on its frame";
    if (shown != whole.active && shown != whole.inactive)
        return "the title bar writes " + std::to_string(shown.width()) + " px of letters where the whole title takes " +
               std::to_string(whole.inactive.width());
    return {};
}

// Closes a box of the program once it has been looked at: a box's own loop runs while it is
// open, so the look is taken from inside that loop.
void whenBoxOpen(const std::function<void(QDialog &)> &look)
{
    QTimer::singleShot(0, [look] {
        QDialog *box = nullptr;
        testsupport::XUser::waitFor(
            [&] {
                QCoreApplication::processEvents();
                box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                return box && box->isVisible();
            },
            3000);
        if (!box) {
            ADD_FAILURE() << "no box opened";
            return;
        }
        look(*box);
        box->done(QDialog::Rejected);
    });
}

}  // namespace

// Each window as its command opens it, one after the other on one started main window, each
// closed again once looked at so that it covers none of the next.
TEST(WindowTitles, EachWindowShowsItsOwnCaptionWholeAndNothingMore)
{
    testsupport::FormFixture f{false, true};
    f.start();
    for (const testsupport::WindowOpening &o : testsupport::WindowOpenings()) {
        QWidget *window = o.open(*f);
        ASSERT_NE(window, nullptr) << o.name;
        EXPECT_EQ(window->windowTitle(), QLatin1String(o.caption)) << o.name;
        EXPECT_EQ(shownTitle(window, QLatin1String(o.caption)), QLatin1String(o.caption)) << o.name;
        // The desk clock is a borderless window: it has no title bar to write its title in.
        if (!window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
            const std::string fault = titleShortened(xWindow(window), QLatin1String(o.caption));
            EXPECT_TRUE(fault.empty()) << o.name << " \"" << o.caption << "\" at " << window->width()
                                       << " px wide: " << fault;
        }
        if (window != f.form.get())
            window->close();
    }
}

// Every box the program shows, with a short text that makes it narrow: the window manager writes
// its whole caption. The captions are those the program gives its message boxes and input
// boxes; the boxes of other windows' own are in the table above.
TEST(WindowTitles, EveryBoxShowsItsWholeCaption)
{
    struct Box {
        const char *caption;
        bool input;  // an input box, else a message box
    };
    static const Box boxes[] = {
        {"Velmiro", false},
        {"Velmiro 2009", false},
        {"About Velmiro", false},
        {"Velmiro Factory Settings", false},
        {"Velmiro Restore Locations", false},
        {"Velmiro Restore Settings", false},
        {"Restore Settings", false},
        {"File Operations", false},
        {"Financial Calculator", false},
        {"Atomic Clock Synchronization", false},
        {"Desktop Clock", false},
        {"Time Zone Difference", false},
        {"Daylight Saving Time", false},
        {"Delete Event", false},
        {"Delete Contact", false},
        {"Run Program", false},
        {"Information", false},
        {"Warning", false},
        {"Error", false},
        {"New Event Scheme", true},
        {"Alarm Note", true},
        {"Run Program", true},
        {"Autorun Program Title Confirmation", true},
        {"Search Quotations By Author", true},
        {"Search Quotations By Type", true},
    };
    const std::unique_ptr<platform::Dialogs> dialogs = platform::makeRealDialogs();
    for (const Box &b : boxes) {
        const QString caption = QLatin1String(b.caption);
        std::string fault = "not looked at";
        int width = 0;
        whenBoxOpen([&](QDialog &box) {
            width = box.width();
            if (shownTitle(&box, caption) != caption)
                fault = "its title is not its caption";
            else
                fault = titleShortened(xWindow(&box), caption);
        });
        if (b.input) {
            QString text;
            dialogs->inputQuery(caption, QStringLiteral("Name"), text);
        } else {
            dialogs->messageBox(platform::MsgKind::Information, caption, QStringLiteral("Done."), platform::BtnOk);
        }
        EXPECT_TRUE(fault.empty()) << (b.input ? "input box" : "message box") << " \"" << b.caption << "\" at " << width
                                   << " px wide: " << fault;
    }
}

// What the window manager draws for the boxes the program asks for by their kind alone.
TEST(WindowTitles, BoxesWithButtonsOfTheirOwnShowTheirWholeCaption)
{
    const std::unique_ptr<platform::Dialogs> dialogs = platform::makeRealDialogs();
    for (platform::MsgKind kind : {platform::MsgKind::Information, platform::MsgKind::Warning, platform::MsgKind::Error,
                                   platform::MsgKind::Confirmation}) {
        std::string fault = "not looked at";
        QString caption;
        whenBoxOpen([&](QDialog &box) {
            caption = box.windowTitle();
            fault = titleShortened(xWindow(&box), caption);
        });
        dialogs->messageBoxWithCaptions(kind, QStringLiteral("Done."), platform::BtnAbort | platform::BtnRetry,
                                        {QStringLiteral("Cancel"), QStringLiteral("Snooze 5")}, platform::BtnRetry);
        EXPECT_TRUE(fault.empty()) << "\"" << caption.toStdString() << "\": " << fault;
    }
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QTemporaryDir home;
    testsupport::XDesktop x;
    QString why;
    if (!home.isValid() || !x.start(home.path(), 10000, &why)) {
        std::fprintf(stderr, "window_titles_test: no X server with a window manager: %s\n", qPrintable(why));
        return 1;
    }
    desktop = &x;
    qputenv("DISPLAY", x.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("VELMIRO_UNATTENDED");
    user = std::make_unique<testsupport::XUser>(x.display());
    holder = user->openWindow(QStringLiteral("Holder"), QRect(980, 720, 30, 30));
    VelmiroApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    user.reset();
    return result;
}
