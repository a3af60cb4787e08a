// The main window's print engine: the printers over Qt's printing, the document
// PreviewPrinter1 with the page-setup defaults saved in the registry stand-in, and the preview
// window it shows its pages in.
#pragma once

#include "print/core/page_setup_dlg.h"
#include "print/core/prev_printer.h"
#include "print/prev_form.h"
#include "print/qt_printer_access.h"

namespace platform {
class Registry;
struct Platform;
}  // namespace platform

namespace print {

// The values saved under the page-setup dialog's key (HKEY_CURRENT_USER, kPageSetupKey, "Values").
StoredValues registryPageSetupValues(platform::Registry &registry);

class PrintEngine {
public:
    // window: parent of the preview dialog, and of the print dialog when no window of the program
    // is active. onPreviewShown runs when a preview window
    // opens (the main window then stops being top-most).
    PrintEngine(platform::Platform &services, QWidget *window, std::function<void()> onPreviewShown = {});

    QtPrinterAccess Printers;
    PreviewWindowRunner Previewer;
    TPreviewPrinter PreviewPrinter1;
};

}  // namespace print
