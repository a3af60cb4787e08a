#include "support/qt_app.h"

#include <QApplication>
#include <QElapsedTimer>

namespace testsupport {

void ensureQtApp()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velmiro-test";
    static char *argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down after the tests have run races with static
    // destructors of widgets' style and print-dialog plugins.
    new QApplication(argc, argv);
}

bool waitFor(const std::function<bool()> &pred, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pred();
}

}  // namespace testsupport
