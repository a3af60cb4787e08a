/*
 * Carries out printing on a single QPrinter, which the orientation, title, dialog and device
 * measures all read or change and on which each job paints. When the system lists no printer it
 * writes a PDF file instead, and the printer list, the index and the offered file name follow from
 * that. Title and dialog choices belong before beginJob, which sets the copies back to one and
 * starts painting. A job counts as finished only through its end(); dropped earlier, it is
 * aborted.
 */
#include "print/qt_printer_access.h"

#include "platform/box_owner.h"
#include "platform/platform.h"
#include "platform/platform_options.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <cmath>

namespace print {

namespace {

// The job is the life of a painter on a borrowed printer: painting starts in the constructor, so a
// job that exists has begun. The printer must outlive it.
class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(QPrinter &printer) : printer_(printer)
    {
        // When this throws, the destructor does not run, so a job that never began is not aborted.
        if (!painter_.begin(&printer_))
            throw PrintError("The printer could not start the print job.");
    }
    ~QtPrintJob() override
    {
        // The painter is still active here only if end() was not reached, for instance when a
        // drawing threw. The abort comes first because ending the painter would otherwise complete
        // the half-drawn job.
        if (painter_.isActive()) {
            printer_.abort();
            painter_.end();
        }
    }
    QPainter &painter() override { return painter_; }
    void newPage() override
    {
        if (!printer_.newPage())
            throw PrintError("The printer could not start a new page.");
    }
    void end() override
    {
        if (!painter_.end())
            throw PrintError("The print job could not be completed.");
    }

private:
    QPrinter &printer_;
    QPainter painter_;
};

// The file offered when the output is a PDF file: in a folder that is there, so that the print
// dialog takes it as it stands.
QString defaultPdfPath(const QString &title, const platform::Desktop *desktop)
{
    const QString dir = desktop ? platform::DocumentsOrHome(*desktop) : platform::userHomeDir();
    QString name = title.trimmed();
    // A slash in the title would be taken for a folder: "Report 1/2" is offered as "Report
    // 1-2.pdf".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("Velmiro report");
    return QDir(dir).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

void setUpPrintDialog(QPrintDialog &dialog, const PrintDialogRequest &request)
{
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize |
                                                       QAbstractPrintDialog::PrintCollateCopies;
    if (request.pageNumbersEnabled)
        options |= QAbstractPrintDialog::PrintPageRange;
    if (request.selectionEnabled)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    // Qt requires the minimum not to exceed the maximum, so a request with pages 1 to 0 becomes 1
    // to 1.
    dialog.setMinMax(request.minPage, std::max(request.minPage, request.maxPage));
    dialog.setFromTo(request.fromPage, request.toPage);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
}

QString QtPrinterAccess::fileOutputName() { return QStringLiteral("Print to File (PDF)"); }

QtPrinterAccess::QtPrinterAccess(QWidget *dialogParent, const platform::Desktop *desktop)
    : dialogParent_(dialogParent), desktop_(desktop), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The output format is settled once, here, while printerNames() asks the system again at each
    // call.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer_->setOutputFormat(QPrinter::PdfFormat);
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
QtPrinterAccess::~QtPrinterAccess() = default;

QStringList QtPrinterAccess::printerNames() const
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty())
        names << fileOutputName();
    return names;
}

// The index refers to the list from printerNames(); it is -1 when the current printer is no longer
// in it.
int QtPrinterAccess::printerIndex() const
{
    // Output to a PDF file can always be used.
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        return 0;
    return printerNames().indexOf(printer_->printerName());
}

int QtPrinterAccess::screenPixelsPerInch() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

void QtPrinterAccess::setOrientation(TPrinterOrientation orientation)
{
    printer_->setPageOrientation(orientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
}

void QtPrinterAccess::setTitle(const QString &title) { printer_->setDocName(title); }

void QtPrinterAccess::refresh()
{
    // QPrinter reads the printer's settings when a job begins; nothing is cached here.
}

// All sizes are in device dots, and the offsets are measured from the paper's edge to the
// printable area. Paper 2480 dots wide with margins of 50 dots on both sides gives PhysicalWidth
// 2480, PhysicalOffsetX 50 and HorzRes 2380.
DeviceCaps QtPrinterAccess::deviceCaps()
{
    if (!printer_->isValid())
        throw PrintError("The printer can not be used.");
    const QRectF paper = printer_->paperRect(QPrinter::DevicePixel);
    const QRectF page = printer_->pageRect(QPrinter::DevicePixel);
    DeviceCaps caps;
    caps.LogPixelsX = printer_->logicalDpiX();
    caps.LogPixelsY = printer_->logicalDpiY();
    caps.PhysicalWidth = qRound(paper.width());
    caps.PhysicalHeight = qRound(paper.height());
    caps.PhysicalOffsetX = qRound(page.left() - paper.left());
    caps.PhysicalOffsetY = qRound(page.top() - paper.top());
    caps.HorzRes = qRound(page.width());
    caps.VertRes = qRound(page.height());
    return caps;
}

PrintDialogResult QtPrinterAccess::systemPrintDialog(QPrinter &printer, const PrintDialogRequest &request)
{
    PrintDialogResult result;
    QPrintDialog dialog(&printer, platform::BoxOwnerWindow(dialogParent_));
    setUpPrintDialog(dialog, request);
    // After a cancel the result goes back as constructed; range, pages and copies are read only
    // from an accepted dialog.
    if (platform::ExecBox(dialog) != QDialog::Accepted)
        return result;
    result.accepted = true;
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection: result.range = PrintRangeChoice::Selection; break;
    case QAbstractPrintDialog::PageRange: result.range = PrintRangeChoice::PageNumbers; break;
    default: result.range = PrintRangeChoice::AllPages; break;
    }
    result.fromPage = dialog.fromPage();
    result.toPage = dialog.toPage();
    // The count has to be taken now, since beginJob() puts the printer's own count back to 1; the
    // caller repeats the job instead.
    result.copies = printer.copyCount();
    return result;
}

PrintDialogResult QtPrinterAccess::execPrintDialog(const PrintDialogRequest &request)
{
    // The suggested path is built from the document name, so setTitle() must come before the
    // dialog. A file name already set on the printer is kept.
    if (printer_->outputFormat() == QPrinter::PdfFormat && printer_->outputFileName().isEmpty())
        printer_->setOutputFileName(defaultPdfPath(printer_->docName(), desktop_));
    return dialogStep_ ? dialogStep_(*printer_, request) : systemPrintDialog(*printer_, request);
}

std::unique_ptr<PrintJob> QtPrinterAccess::beginJob()
{
    // Copies are separate jobs of the document, so each job prints once.
    printer_->setCopyCount(1);
    printer_->setCollateCopies(false);
    return std::make_unique<QtPrintJob>(*printer_);
}

// Qt stacks override cursors, so each call with true needs a matching call with false, also when
// printing fails.
void QtPrinterAccess::setBusy(bool on)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

}  // namespace print
