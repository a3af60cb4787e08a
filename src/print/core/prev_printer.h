// The print-preview document. A report opens a document (BeginDoc), draws its page on Canvas(),
// closes it (EndDoc) and then previews or prints it. Pages are recorded against the current
// printer (or the screen when there is none) and stretched into the page rectangle of the
// device they are shown on.
#pragma once

#include "print/core/page_canvas.h"
#include "print/core/printer_access.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace print {

enum class TUnits { unInches = 0, unCentimeters = 1 };
enum class TZoomOption { zoFitToPage, zoFitToWidth, zoTwoPages, zoCustom };
enum class TStatusType { stPaginating, stPrinting, stPaginationFinished, stPrintFinished };
enum class TPrintPageNumber { pnBottom = 0, pnTop = 1, pnNone = 2 };
enum class TDrawStyle { dsStandard, dsOwnerDrawFixed, dsOwnerDrawVariable };
enum class TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// A font of the page-text options, in points.
struct FontSpec {
    QString Name;
    int Size = 10;
    int Color = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    bool operator==(const FontSpec &) const = default;
};

// Page-text options: stored and carried with the document; no report draws them.
struct TTextOptions {
    TDrawStyle DrawStyle = TDrawStyle::dsStandard;
    double MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
    FontSpec BodyFont{QStringLiteral("Arial"), 10};
    FontSpec HeaderFont{QStringLiteral("Times New Roman"), 18, 0, true};
    FontSpec FooterFont{QStringLiteral("Times New Roman"), 10, 0, false, true};
    FontSpec PageNumFont = FooterFont;
    QString Header, Footer;
    double HeaderMargin = 0.5;
    double FooterMargin = 0.75;
    TAlignment HeaderAlign = TAlignment::taCenter, FooterAlign = TAlignment::taCenter;
    TPrintPageNumber PrintPageNumber = TPrintPageNumber::pnBottom;
    TAlignment PageNumAlign = TAlignment::taRightJustify;
    QString PageNumText = QStringLiteral("Page %d");
};

class TPreviewPrinter;

// Shows a finished document in the preview window (print/prev_form.h provides the program's).
class PreviewRunner {
public:
    virtual ~PreviewRunner() = default;
    virtual void Preview(TPreviewPrinter &document) = 0;
};

using TStatusProc =
    std::function<void(TPreviewPrinter *Sender, const QString &StatMsg, int PageNum, TStatusType StatusType)>;

class TPreviewPrinter {
public:
    explicit TPreviewPrinter(PrinterAccess &printers);
    ~TPreviewPrinter();
    TPreviewPrinter(const TPreviewPrinter &) = delete;
    TPreviewPrinter &operator=(const TPreviewPrinter &) = delete;

    // Published state.
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    QString Title;
    TTextOptions TextOptions;
    bool ShowGrid = false;
    TZoomOption ZoomOption = TZoomOption::zoFitToPage;
    int ZoomVal = 100;
    bool BundlePrint = true;
    TStatusProc OnStatus;
    // 0-based page printed for the print dialog's selection choice; -1 for none.
    int SelectionPage = -1;
    // Per-page job orientation and title, used only with BundlePrint off.
    std::vector<TPrinterOrientation> PageOrientations;
    QStringList PageTitles;

    TUnits Units() const { return units_; }
    double UnitFactor() const { return unitFactor_; }
    void SetUnits(TUnits units);

    void BeginDoc();
    void NewPage();
    // The canvas of the page being recorded, or none outside BeginDoc .. EndDoc.
    TVarnMetaFileCanvas *Canvas();
    void EndDoc();
    void FreePages();

    bool Building() const { return building_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int GetPageCount() const { return PageCount(); }
    const RecordedPage &GetPage(int index) const { return *pages_.at(static_cast<size_t>(index)); }

    // The device facts of the last reference device (printer or screen).
    int PrinterDpiX() const { return caps_.LogPixelsX; }
    int PrinterDpiY() const { return caps_.LogPixelsY; }
    int PhysicalWidth() const { return caps_.PhysicalWidth; }
    int PhysicalHeight() const { return caps_.PhysicalHeight; }
    int PhysicalOffsetX() const { return caps_.PhysicalOffsetX; }
    int PhysicalOffsetY() const { return caps_.PhysicalOffsetY; }
    const DeviceCaps &Caps() const { return caps_; }
    // Reads a device's facts into the document: a resolution reported as 0 becomes the
    // screen's, a page without a physical size a letter page at the screen's resolution.
    void ReadDeviceCaps(const DeviceCaps &device);

    void SetPreviewRunner(PreviewRunner *runner) { previewRunner_ = runner; }
    // Shows the preview window modally.
    void Preview();
    // The system print dialog, then the chosen pages; false when nothing was sent (dialog
    // cancelled, no page). Throws PrintError "NO PRINTERS AVAILABLE" without a printer, and
    // PrintError for any failure while printing.
    bool Print();
    // Prints pages first .. last (0-based) with the current printer settings.
    bool PrintRange(int first, int last);

    PrinterAccess &Printers() { return printers_; }

private:
    void status(const QString &text, int pageNum, TStatusType type);
    void printPageInto(PrintJob &job, int index, TPrinterOrientation orientation);

    PrinterAccess &printers_;
    PreviewRunner *previewRunner_ = nullptr;
    bool building_ = false;
    bool pageUsed_ = false;
    std::vector<std::unique_ptr<RecordedPage>> pages_;
    std::unique_ptr<TVarnMetaFileCanvas> canvas_;
    DeviceCaps caps_;
    TUnits units_ = TUnits::unInches;
    double unitFactor_ = 1.0;
};

}  // namespace print
