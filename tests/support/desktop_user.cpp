#include "support/desktop_user.h"

#include "platform/platform_options.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <memory>
#include <thread>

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
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!done && !deadline.hasExpired())
            return;
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            box->done(QDialog::Rejected);
    });
    closer.start(50);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    person.join();
    EXPECT_FALSE(deadline.hasExpired()) << "the user did not finish in time";
    while (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        box->done(QDialog::Rejected);
}

XWindowId xWindow(QWidget *w) { return w->window()->windowHandle()->winId(); }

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
    const int result = RUN_ALL_TESTS();
    app.reset();
    desktopOfTheRun() = nullptr;
    return result;
}

RealBoxesWindow::RealBoxesWindow() : FormFixture(false) { startWithRealBoxes(); }

void RealBoxesWindow::startAgain()
{
    form.reset();
    fake->renew();
    form = std::make_unique<TForm1>(fake->take());
    startWithRealBoxes();
}

void RealBoxesWindow::startWithRealBoxes()
{
    start();
    form->Platform().dialogs = platform::makeRealDialogs();
    fake->dialogs = nullptr;
    form->move(40, 40);
    waitFor([this] { return form->isVisible() && form->windowHandle()->isExposed(); });
}

}  // namespace testsupport
