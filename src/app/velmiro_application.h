// The application object: routes any exception that escapes a handler to the main window's
// exception handler, which shows it and ends the program.
#pragma once

#include <QApplication>
#include <QPointer>

class TForm1;

class VelmiroApplication : public QApplication {
public:
    VelmiroApplication(int &argc, char **argv);
    // The window that handles exceptions and the end of the desktop session.
    void setMainForm(TForm1 *form);
    bool notify(QObject *receiver, QEvent *event) override;

private:
    TForm1 *form_ = nullptr;
};
