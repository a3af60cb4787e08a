#include "base/own_folder.h"
#include "platform/platform.h"

namespace platform {

int Dialogs::messageBox(MsgKind kind, const QString &caption, const QString &text, int buttons, int defaultButton)
{
    // The door names a link each time it meets it: the start reading a file, Save writing it,
    // the exit writing it again. The user is told of it once, with its step; what it made fail
    // is told every time, and a question is asked all the same.
    bool nothingElse = false;
    const QString left = base::WithoutLinksNamedBefore(text, base::Telling::Box, &nothingElse);
    if (nothingElse && buttons == BtnOk)
        return BtnOk;
    return showMessageBox(kind, caption, nothingElse ? text : left, buttons, defaultButton);
}

}  // namespace platform
