/*
 * Applies the accept mode, the file mode and a plain name list to the caller's dialog, which stays
 * unshown.
 */
#include "platform/file_chooser.h"

namespace platform {

void PrepareFileChooser(QFileDialog &dialog, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    dialog.setViewMode(QFileDialog::List);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
}

}  // namespace platform
