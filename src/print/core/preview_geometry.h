// The arithmetic of the preview window: the layout pass that sizes and places the sheet for a
// zoom choice, the click and rubber-band zoom tools, and the painting of one sheet.
#pragma once

#include "print/core/display_list.h"

#include <QLocale>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

namespace print {

// Entries of the zoom box, in order.
enum ZoomBoxEntry {
    zbFitToPage = 0,
    zbFitToWidth = 1,
    zbCustom = 2,
    zb25 = 3,
    zb400 = 11,
};
QStringList zoomBoxItems();

constexpr double kMinZoom = 0.15;
constexpr double kMaxZoom = 20.0;

// The physical page the sheet shows, in printer pixels.
struct SheetPage {
    int dpiX = 96, dpiY = 96;
    int physicalWidth = 816, physicalHeight = 1056;
};

struct PreviewLayout {
    int zoomIndex = zbFitToPage;  // the entry after the pass (none chosen becomes Fit To Page)
    bool fitPageDown = false, fitWidthDown = false;
    double viewRatio = 1.0;
    double zoom = 1.0;
    QSize sheet;      // the white sheet
    QSize backing;    // the panel behind it
    QPoint sheetPos;  // the sheet's corner on the backing panel
};

// One layout pass for a scroll area of cw x ch client pixels at ppi pixels per inch.
PreviewLayout layoutPreview(int zoomIndex, double currentZoom, int cw, int ch, double ppi, const SheetPage &page);

// The zoom label: the zoom in percent without decimals, followed by "%".
QString zoomLabelText(double zoom, const QLocale &locale = QLocale());

// Click zoom tool: x1.5 with the left button held, /1.5 with the right (both when both).
double clickZoom(double zoom, bool leftHeld, bool rightHeld);

struct BandZoom {
    double zoom = 1.0;
    int g = 0, k = 0;  // the band's extent after the aspect correction
    QPoint centre;
};

// Rubber-band zoom from bandStart to the release point (paint-box pixels), for a view of
// cw x ch client pixels with its view ratio, and the backing panel's corner in the view.
BandZoom rubberBandZoom(QPoint bandStart, QPoint release, int cw, int ch, double viewRatio, QPoint backingPos);

// Paints one sheet of sheetSize pixels: the page stretched into the preview rectangle of the
// physical page, and the inch grid when asked. page may be null (nothing drawn from it).
void paintPreviewSheet(QPainter &painter, QSize sheetSize, const RecordedPage *page, const SheetPage &geometry,
                       TPrinterOrientation orientation, bool grid);

}  // namespace print
