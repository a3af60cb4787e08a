// The printer side over Qt's printing: the CUPS printers, the current printer's device facts,
// the system print dialog (with its "Print to File (PDF)" choice) and print jobs on QPrinter.
#pragma once

#include "print/core/printer_access.h"

#include <functional>
#include <memory>

class QPrinter;
class QPrintDialog;
class QWidget;

namespace platform {
class Desktop;
}

namespace print {

// Sets up the system print dialog for a request: the page range, page numbers and selection as
// asked, printing to a file always offered.
void setUpPrintDialog(QPrintDialog &dialog, const PrintDialogRequest &request);

class QtPrinterAccess : public PrinterAccess {
public:
    // The name listed for the PDF file output when the system has no printer: on Linux that is
    // how a user without a printer keeps a report.
    static QString fileOutputName();

    // The print dialog opens above the window it is opened from (platform/box_owner.h), or above
    // dialogParent when no window of the program is active. desktop: where the file output is
    // offered (the documents folder, else the home folder); without one, the home folder.
    explicit QtPrinterAccess(QWidget *dialogParent = nullptr, const platform::Desktop *desktop = nullptr);
    ~QtPrinterAccess() override;

    // The dialog step: shows the dialog on the printer and answers the user's choice. The
    // program's step is the system print dialog; tests stand in for the user.
    using DialogStep = std::function<PrintDialogResult(QPrinter &printer, const PrintDialogRequest &request)>;
    void setDialogStep(DialogStep step) { dialogStep_ = std::move(step); }
    QPrinter &printer() { return *printer_; }

    QStringList printerNames() const override;
    int printerIndex() const override;
    int screenPixelsPerInch() const override;
    void setOrientation(TPrinterOrientation orientation) override;
    void setTitle(const QString &title) override;
    void refresh() override;
    DeviceCaps deviceCaps() override;
    PrintDialogResult execPrintDialog(const PrintDialogRequest &request) override;
    std::unique_ptr<PrintJob> beginJob() override;
    void setBusy(bool on) override;

private:
    PrintDialogResult systemPrintDialog(QPrinter &printer, const PrintDialogRequest &request);

    QWidget *dialogParent_;
    const platform::Desktop *desktop_;
    std::unique_ptr<QPrinter> printer_;
    DialogStep dialogStep_;
};

}  // namespace print
