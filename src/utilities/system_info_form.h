// "System Information": the program's own window of system facts, in place of the Windows
// system information program (which the program once searched the whole drive for and ran).
#pragma once

#include "ui/forward.h"

#include <QDialog>
#include <QStringList>

class TSystemInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TSystemInfoForm(QWidget *owner);

    ui::TMemo *Memo1 = nullptr;      // the facts, one per line
    ui::TButton *Button1 = nullptr;  // "Close"

    void setFacts(const QStringList &lines);
};
