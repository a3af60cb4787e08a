/*
 * Runs test cases on a real X display, with the program on the main thread and a scripted user on
 * a second one. RunOnTestDesktop starts the desktop, publishes it through one static pointer and
 * only then makes the application; the cases reach the display through that pointer. While
 * actAsUser keeps the event loop turning, the user's thread calls programCaughtUp and spotOf,
 * which run work on the program's thread and block until it is done, so they must not be called
 * from that thread.
 */
#include "support/desktop_user.h"

#include "platform/platform_options.h"
#include "support/qt_app.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <memory>
#include <thread>

#include <xcb/xproto.h>

namespace testsupport {

namespace {

TestDesktop *&desktopOfTheRun()
{
    static TestDesktop *desktop = nullptr;
    return desktop;
}

}  // namespace

XDesktop *TheDesktop() { return desktopOfTheRun() ? desktopOfTheRun()->get() : nullptr; }

void OnTheTestDesktop::SetUp()
{
    // The pointer is followed unchecked, so these cases need RunOnTestDesktop as their main().
    if (!desktopOfTheRun()->installed())
        GTEST_SKIP() << desktopOfTheRun()->why().toStdString();
    if (!TheDesktop())
        FAIL() << desktopOfTheRun()->why().toStdString();
}

void actAsUser(const std::function<void(XUser &)> &user, int timeoutMs)
{
    std::atomic<bool> done{false};
    std::thread person([&] {
        XUser x(TheDesktop()->display());
        if (x.connected())
            user(x);
        else
            ADD_FAILURE() << "cannot reach the X server";
        done = true;
    });
    QDeadlineTimer deadline(timeoutMs);
    QTimer closer;
    // A modal box runs its own loop inside processEvents and holds up the loop below, but a timer
    // still fires in there. Each tick rejects only the topmost box, so two nested ones take two
    // ticks, 50 ms apart.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!done && !deadline.hasExpired())
            return;
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->done(QDialog::Rejected);
    });
    closer.start(50);
    // Goes on past the deadline, which only frees the boxes: the user's function must return by
    // itself.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    person.join();
    EXPECT_FALSE(deadline.hasExpired()) << "the user did not finish in time";
    while (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        box->done(QDialog::Rejected);
}

XWindowId xWindow(QWidget *w) { return w->window()->windowHandle()->winId(); }

namespace {

// Takes the user's marks out of the program's events (the toolkit would warn of a message it
// does not know) and keeps the last one taken.
class MarkCatcher : public QAbstractNativeEventFilter {
public:
    explicit MarkCatcher(unsigned long type) : type_(type) {}
    std::atomic<long> taken{0};
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by a client: 161 & 0x7f gives 33, a client message.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *m = static_cast<const xcb_client_message_event_t *>(message);
        if (m->type != type_)
            return false;
        taken = long(m->data.data32[0]);
        return true;
    }

private:
    unsigned long type_;
};

}  // namespace

bool programCaughtUp(XUser &x, XWindowId window, int timeoutMs)
{
    // Each call has a number of its own: if mark 4 timed out and arrives during the wait for 5, it
    // does not end that wait.
    static std::atomic<long> marks{0};
    const long mark = ++marks;
    constexpr const char *kType = "VELMIRO_TEST_MARK";
    MarkCatcher catcher(x.atomNamed(kType));
    onWindowThread([&] {
        sendToolkitRequests();
        qApp->installNativeEventFilter(&catcher);
    });
    x.sendMark(window, kType, mark);
    const bool taken = XUser::waitFor([&] { return catcher.taken == mark; }, timeoutMs);
    // The toolkit hands the events it read before the mark on to the windows as it gets to
    // them: handled once it has run through them.
    onWindowThread([&] {
        // The catcher lives on this function's stack, so it is taken out even after a timeout.
        qApp->removeNativeEventFilter(&catcher);
        QCoreApplication::processEvents();
        sendToolkitRequests();
    });
    return x.windowManagerCaughtUp(timeoutMs) && taken;
}

Spot spotOf(QWidget *w)
{
    return onWindowThread([w] { return Spot{xWindow(w), w->mapTo(w->window(), w->rect().center())}; });
}

int RunOnTestDesktop(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    TestDesktop on;
    qunsetenv("VELMIRO_UNATTENDED");
    desktopOfTheRun() = &on;
    std::unique_ptr<QApplication> app;
    if (on.get())
        app = std::make_unique<QApplication>(on.argc(), on.argv());
    // Runs without an application too, so that SetUp can skip or fail each case with the reason.
    const int result = RUN_ALL_TESTS();
    app.reset();
    desktopOfTheRun() = nullptr;
    return result;
}

RealBoxesWindow::RealBoxesWindow() : FormFixture(false) { startWithRealBoxes(); }

void RealBoxesWindow::startAgain()
{
    // The window goes first, since it holds the services of the last start.
    form.reset();
    fake->renew();
    form = std::make_unique<TForm1>(fake->take());
    startWithRealBoxes();
}

void RealBoxesWindow::startWithRealBoxes()
{
    start();
    form->Platform().dialogs = platform::makeRealDialogs();
    // Replacing the dialogs above destroyed the fake ones, so the old pointer would dangle.
    fake->dialogs = nullptr;
    form->move(40, 40);
    waitFor([this] { return form->isVisible() && form->windowHandle()->isExposed(); });
}

}  // namespace testsupport
