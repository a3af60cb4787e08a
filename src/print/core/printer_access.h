// The printer side of the print-preview document: the system's printers, the current printer's
// device facts, the system print dialog and print jobs. The program's implementation sits on
// QPrinter (print/qt_printer_access.h); tests hand in a scripted one.
#pragma once

#include "print/core/page_model.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QPainter;

namespace print {

// A printing failure; its text is what the caller may show.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PrintRangeChoice { AllPages, Selection, PageNumbers };

struct PrintDialogRequest {
    int fromPage = 1, minPage = 1, maxPage = 1, toPage = 1;
    bool pageNumbersEnabled = true;
    bool selectionEnabled = true;
};

struct PrintDialogResult {
    bool accepted = false;
    PrintRangeChoice range = PrintRangeChoice::AllPages;
    int fromPage = 1, toPage = 1;  // 1-based, for PageNumbers
    int copies = 1;
};

// One open print job. Painting starts on the first paper page at the corner of the printable
// area, in device pixels. Destroying a job that was not ended abandons it.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual QPainter &painter() = 0;
    virtual void newPage() = 0;
    // Closes the job and hands it to the spooler; throws PrintError when that fails.
    virtual void end() = 0;
};

class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;

    // The printers the system lists; empty when there is none.
    virtual QStringList printerNames() const = 0;
    // Index of the current printer in printerNames(), -1 when none is selected.
    virtual int printerIndex() const = 0;
    // Pixels per inch of the screen, the reference when no printer can be used.
    virtual int screenPixelsPerInch() const = 0;

    virtual void setOrientation(TPrinterOrientation orientation) = 0;
    virtual void setTitle(const QString &title) = 0;
    // Re-reads the current printer's settings.
    virtual void refresh() = 0;
    // The current printer's device facts in its present orientation; throws PrintError when the
    // printer can not be used.
    virtual DeviceCaps deviceCaps() = 0;

    // The system print dialog on the current printer; the user may choose another printer or
    // a file there, which the next jobs use.
    virtual PrintDialogResult execPrintDialog(const PrintDialogRequest &request) = 0;
    // Opens a job on the current printer with the present title and orientation, one copy;
    // throws PrintError when it can not be opened.
    virtual std::unique_ptr<PrintJob> beginJob() = 0;

    // Busy indication while pages are sent (the hourglass cursor).
    virtual void setBusy(bool) {}
};

}  // namespace print
