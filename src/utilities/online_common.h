// What the online services' handlers share: a message box with the program's caption.
#pragma once

#include "app/form1.h"
#include "platform/platform.h"

namespace utilities {

inline void TellUser(TForm1 &f, platform::MsgKind kind, const QString &text)
{
    f.Platform().dialogs->messageBox(kind, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

}  // namespace utilities
