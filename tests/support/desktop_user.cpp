#include "support/desktop_user.h"

#include "platform/platform_options.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace testsupport {

void actAsUser(XDesktop &desktop, const std::function<void(XUser &)> &user, int timeoutMs)
{
    std::atomic<bool> done{false};
    std::thread person([&] {
        XUser x(desktop.display());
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

RealBoxesWindow::RealBoxesWindow() : FormFixture(false)
{
    start();
    form->Platform().dialogs = platform::makeRealDialogs();
    fake->dialogs = nullptr;
    form->move(40, 40);
    waitFor([this] { return form->isVisible() && form->windowHandle()->isExposed(); });
}

}  // namespace testsupport
