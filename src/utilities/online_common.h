// What the online services' handlers share: a message box with the program's caption, and the
// busy cursor over the window while a download runs.
#pragma once

#include "app/form1.h"
#include "platform/platform.h"

namespace utilities {

inline void TellUser(TForm1 &f, platform::MsgKind kind, const QString &text)
{
    f.Platform().dialogs->messageBox(kind, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

class BusyCursor {
public:
    explicit BusyCursor(QWidget &w, Qt::CursorShape shape = Qt::BusyCursor) : w_(w) { w_.setCursor(shape); }
    ~BusyCursor() { w_.unsetCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    QWidget &w_;
};

}  // namespace utilities
