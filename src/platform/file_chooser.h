// The file chooser the program's boxes open: the desktop's, or the toolkit's own where the
// desktop offers none.
#pragma once

#include <QFileDialog>

namespace platform {

// Readies a chooser made with its caption, starting folder and filter: open or save, a file or a
// folder. The toolkit's own chooser lists the names alone, each whole: its detailed list opens
// with columns of fixed widths too narrow for the sizes, types and dates it writes in them
// ("pla...ent" for "plain text document"), and only the user can widen them.
void PrepareFileChooser(QFileDialog &dialog, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode);

}  // namespace platform
