/*
 * Records a report's pages and later plays them back to a printer. BeginDoc clears the document
 * and opens the first page, NewPage measures the device and puts a canvas on a fresh page, Canvas
 * lends that canvas for drawing, and EndDoc closes the recording. Print turns the dialog's answer
 * into a page range and runs PrintRange once per copy. Recording and printing both overwrite
 * caps_, so the device facts a caller reads are those of whichever measured last.
 */
#include "print/core/prev_printer.h"

#include <QPainter>
#include <algorithm>

namespace print {

namespace {

// Restores the busy indication however printing ends.
class BusyGuard {
public:
    explicit BusyGuard(PrinterAccess &p) : p_(p) { p_.setBusy(true); }
    ~BusyGuard() { p_.setBusy(false); }

private:
    PrinterAccess &p_;
};

}  // namespace

TPreviewPrinter::TPreviewPrinter(PrinterAccess &printers) : printers_(printers) {}

TPreviewPrinter::~TPreviewPrinter() { FreePages(); }

void TPreviewPrinter::SetUnits(TUnits units)
{
    units_ = units;
    // The factor is the number of units in an inch: 2 inches are 5.08 in centimetres.
    unitFactor_ = units == TUnits::unCentimeters ? 2.54 : 1.0;
}

// The per-page orientations and titles go too. As BeginDoc calls this, a caller has to fill those
// lists after BeginDoc, not before.
void TPreviewPrinter::FreePages()
{
    pages_.clear();
    canvas_.reset();
    PageOrientations.clear();
    PageTitles.clear();
}

void TPreviewPrinter::BeginDoc()
{
    building_ = true;
    FreePages();
    NewPage();
}

void TPreviewPrinter::NewPage()
{
    auto page = std::make_unique<RecordedPage>();
    RecordedPage &recorded = *page;
    pages_.push_back(std::move(page));

    bool onPrinter = false;
    TPrinterOrientation orientation = Orientation;
    if (!printers_.printerNames().isEmpty()) {
        try {
            // The page opened by BeginDoc finds the list empty and takes Orientation. With
            // BundlePrint off, a later page takes the last entry, so the caller adds it before
            // calling NewPage.
            if (!BundlePrint && !PageOrientations.empty())
                orientation = PageOrientations.back();
            printers_.setOrientation(orientation);
            ReadDeviceCaps(printers_.deviceCaps());
            onPrinter = true;
        } catch (const std::exception &) {
            onPrinter = false;
        }
    }
    if (!onPrinter) {
        // The failed attempt may have left a per-page choice here. The fallback page is turned by
        // Orientation, and the frame below must agree with it.
        orientation = Orientation;
        // The screen reports no page: a letter page at its resolution, turned for landscape
        // so a landscape page is not cut off in the preview.
        ReadDeviceCaps(DeviceCaps{});
        if (Orientation == TPrinterOrientation::poLandscape)
            std::swap(caps_.PhysicalWidth, caps_.PhysicalHeight);
        // The whole sheet counts as printable: on a 96 pixel per inch screen a landscape page is
        // 1056 x 816 in both pairs of values.
        caps_.HorzRes = caps_.PhysicalWidth;
        caps_.VertRes = caps_.PhysicalHeight;
    }
    recorded.frame = pageFrame(orientation);

    auto canvas = std::make_unique<TVarnMetaFileCanvas>(recorded, caps_.LogPixelsY);
    // The previous page's canvas is still alive here and hands on its font, brush and pen.
    // FreePages resets it, so a new document starts again with Arial 10 and a clear brush.
    if (canvas_) {
        canvas->Font = canvas_->Font;
        canvas->Brush = canvas_->Brush;
        canvas->Pen = canvas_->Pen;
        // The copied font keeps its size in points at the new resolution.
        canvas->Font.PixelsPerInch = caps_.LogPixelsY;
        if (canvas_->Font.PixelsPerInch != caps_.LogPixelsY)
            canvas->Font.setSize(canvas_->Font.Size());
    } else {
        canvas->Font.Name = QStringLiteral("Arial");
        canvas->Font.setSize(10);
        canvas->Brush.Style = TBrushStyle::bsClear;
    }
    canvas_ = std::move(canvas);
    pageUsed_ = false;
    status(QStringLiteral("Paginating page %1").arg(PageCount()), PageCount(), TStatusType::stPaginating);
}

TVarnMetaFileCanvas *TPreviewPrinter::Canvas()
{
    if (canvas_)
        pageUsed_ = true;
    return canvas_.get();
}

void TPreviewPrinter::EndDoc()
{
    building_ = false;
    canvas_.reset();
    // Asking for Canvas() marks a page as used, even if nothing is drawn. Only the last page is
    // tested; an unused page before it stays in the document.
    if (!pageUsed_ && !pages_.empty())
        pages_.pop_back();
    status(QStringLiteral("Pagination Complete"), -1, TStatusType::stPaginationFinished);
}

void TPreviewPrinter::ReadDeviceCaps(const DeviceCaps &device)
{
    caps_ = device;
    const int screen = printers_.screenPixelsPerInch() > 0 ? printers_.screenPixelsPerInch() : 96;
    if (caps_.LogPixelsX == 0)
        caps_.LogPixelsX = screen;
    if (caps_.LogPixelsY == 0)
        caps_.LogPixelsY = screen;
    // A width of 0 replaces the height as well: at 96 pixels per inch the page becomes 816 x 1056.
    if (caps_.PhysicalWidth == 0) {
        caps_.PhysicalWidth = roundEven(screen * 8.5);
        caps_.PhysicalHeight = roundEven(screen * 11.0);
    }
}

void TPreviewPrinter::Preview()
{
    if (previewRunner_)
        previewRunner_->Preview(*this);
}

bool TPreviewPrinter::Print()
{
    if (printers_.printerIndex() == -1 || printers_.printerNames().isEmpty())
        throw PrintError("NO PRINTERS AVAILABLE");
    const int count = PageCount();
    if (count == 0)
        return false;

    PrintDialogRequest request;
    request.fromPage = 1;
    request.minPage = 1;
    request.maxPage = count;
    request.toPage = count;
    request.pageNumbersEnabled = true;
    // Without a page chosen in the preview there is nothing the selection could print.
    request.selectionEnabled = SelectionPage >= 0 && SelectionPage < count;
    const PrintDialogResult answer = printers_.execPrintDialog(request);
    if (!answer.accepted)
        return false;

    int first = 0, last = count - 1;
    switch (answer.range) {
    case PrintRangeChoice::AllPages: break;
    case PrintRangeChoice::Selection:
        if (SelectionPage < 0 || SelectionPage >= count)
            return false;
        first = last = SelectionPage;
        break;
    case PrintRangeChoice::PageNumbers:
        // The dialog counts from 1, the pages from 0, and both ends are pulled into the document:
        // with 5 pages, 2 to 9 gives indexes 1 to 4. A reversed range such as 4 to 2 prints
        // nothing.
        first = std::clamp(answer.fromPage, 1, count) - 1;
        last = std::clamp(answer.toPage, 1, count) - 1;
        if (first > last)
            return false;
        break;
    }

    printers_.refresh();
    // Copies repeat the whole range in new jobs, so two copies of three pages come out as 1 2 3 1
    // 2 3. A count below 1 prints once.
    const int copies = std::max(1, answer.copies);
    for (int copy = 0; copy < copies; ++copy)
        PrintRange(first, last);
    return true;
}

void TPreviewPrinter::printPageInto(PrintJob &job, int index, TPrinterOrientation orientation)
{
    // The rectangle comes from caps_, so the caller must set the orientation and read the device
    // facts before this.
    playPage(job.painter(), GetPage(index), paperPageRectOn(caps_, orientation));
}

bool TPreviewPrinter::PrintRange(int first, int last)
{
    BusyGuard busy(printers_);
    printers_.refresh();
    // An empty document makes last -1, so no job is opened; the finished status is still sent and
    // the result is still true. Failures travel as exceptions.
    first = std::max(first, 0);
    last = std::min(last, PageCount() - 1);

    if (BundlePrint) {
        if (first <= last) {
            printers_.setOrientation(Orientation);
            printers_.setTitle(Title);
            ReadDeviceCaps(printers_.deviceCaps());
            std::unique_ptr<PrintJob> job = printers_.beginJob();
            for (int i = first; i <= last; ++i) {
                status(QStringLiteral("Printing page %1").arg(i), i, TStatusType::stPrinting);
                printPageInto(*job, i, Orientation);
                // A job already starts on a page, so breaks go between pages and none follows the
                // last.
                if (i < last)
                    job->newPage();
            }
            job->end();
        }
    } else {
        // Each page is its own job: a failure on the third leaves the first two already handed
        // over. Lists shorter than the document fall back to Orientation and Title.
        for (int i = first; i <= last; ++i) {
            status(QStringLiteral("Printing page %1").arg(i), i, TStatusType::stPrinting);
            const TPrinterOrientation o =
                i < static_cast<int>(PageOrientations.size()) ? PageOrientations[static_cast<size_t>(i)] : Orientation;
            printers_.setTitle(i < PageTitles.size() ? PageTitles[i] : Title);
            printers_.setOrientation(o);
            ReadDeviceCaps(printers_.deviceCaps());
            std::unique_ptr<PrintJob> job = printers_.beginJob();
            printPageInto(*job, i, o);
            job->end();
        }
    }
    status(QStringLiteral("Print Job Complete"), -1, TStatusType::stPrintFinished);
    return true;
}

void TPreviewPrinter::status(const QString &text, int pageNum, TStatusType type)
{
    if (OnStatus)
        OnStatus(this, text, pageNum, type);
}

}  // namespace print
