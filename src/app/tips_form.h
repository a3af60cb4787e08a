// "Velmiro Tips": one line of the tips file at a time, chosen at random, with "Next Tip" for
// another and "Close" to hide the window. Made on the first use and kept until the program ends.
#pragma once

#include "ui/forward.h"

#include <QDialog>
#include <QString>
#include <functional>

class TNewTipForm : public QDialog {
    Q_OBJECT
public:
    // `tipsPath` is the tips file; `choose` answers a whole number in 1..count with every
    // value equally likely (the program's random generator unless a caller sets another);
    // `unread` is given why a tips file that is there cannot be used (naming it), at each read
    // that finds so: an empty tip shows then, as it does for a missing file.
    using Chooser = std::function<int(int count)>;
    using Unread = std::function<void(const QString &problem)>;
    TNewTipForm(QWidget *owner, const QString &tipsPath, Chooser choose = {}, Unread unread = {});

    ui::TLabel *Label1 = nullptr;                        // "Did You Know?"
    ui::TMemo *Memo1 = nullptr;                          // the tip shown
    ui::TButton *Button3 = nullptr, *Button4 = nullptr;  // "Close", "Next Tip"

    // A fresh tip from the file, read anew each time.
    void ShowTip();
    void Button3Click(QObject *Sender);
    void Button4Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *e) override;

private:
    QString tipsPath_;
    Chooser choose_;
    Unread unread_;
};
