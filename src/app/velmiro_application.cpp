#include "app/velmiro_application.h"

#include "app/form1.h"

#include <QSessionManager>

#include <exception>

VelmiroApplication::VelmiroApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velmiro"));
    setOrganizationName(QStringLiteral("Velmiro"));
    // No display name: the toolkit would add it to the title of every window on the desktop
    // ("Alarm Clock — Velmiro 2009"). Each window's caption is the whole title it shows.

    // The window lives on in the tray when it is closed.
    setQuitOnLastWindowClosed(false);
}

void VelmiroApplication::setMainForm(TForm1 *form)
{
    form_ = form;
    // The session ends (log out, shut down): the desktop then ends the program without its
    // Exit command, so what Exit saves is saved now.
    connect(this, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
        if (form_)
            form_->QueryEndSessionMessage();
    });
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
