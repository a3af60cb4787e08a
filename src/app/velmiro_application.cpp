#include "app/velmiro_application.h"

#include "app/form1.h"

#include <exception>

VelmiroApplication::VelmiroApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velmiro"));
    setOrganizationName(QStringLiteral("Velmiro"));
    // The window lives on in the tray when it is closed.
    setQuitOnLastWindowClosed(false);
}

bool VelmiroApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (!form_)
            throw;
        form_->AppException(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
