/*
 * Works out how large the sheet appears in the preview and where it sits, and paints it.
 * layoutPreview turns a zoom box entry and the view size into a zoom, a sheet and a backing panel;
 * its view ratio is what rubberBandZoom needs to fit a dragged band to the view's shape. The
 * functions keep no state, so the caller carries the zoom from one pass to the next.
 */
#include "print/core/preview_geometry.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace print {

// The order must match ZoomBoxEntry and the factors in layoutPreview: item 3 is zb25 and item 11
// is zb400.
QStringList zoomBoxItems()
{
    return {QStringLiteral("Fit To Page"), QStringLiteral("Fit To Width"), QStringLiteral("Custom"),
            QStringLiteral("25%"),         QStringLiteral("50%"),          QStringLiteral("75%"),
            QStringLiteral("100%"),        QStringLiteral("125%"),         QStringLiteral("150%"),
            QStringLiteral("200%"),        QStringLiteral("300%"),         QStringLiteral("400%")};
}

PreviewLayout layoutPreview(int zoomIndex, double currentZoom, int cw, int ch, double ppi, const SheetPage &page)
{
    static const double fixed[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    PreviewLayout out;
    // Shorter side over longer, so at most 1: a view of 800 x 600 gives 0.75. A view without
    // extent gives 1.
    out.viewRatio = std::max(cw, ch) > 0 ? double(std::min(cw, ch)) / std::max(cw, ch) : 1.0;
    if (zoomIndex < 0)
        zoomIndex = zbFitToPage;
    out.zoomIndex = zoomIndex;
    out.fitPageDown = zoomIndex == zbFitToPage;
    out.fitWidthDown = zoomIndex == zbFitToWidth;

    // An index beyond zb400 keeps this 1.0. The fit choices reserve 20 pixels for the margins: 548
    // pixels of height at 96 ppi and an 11 inch page give 528 / 96 / 11 = 0.5.
    double zoom = 1.0;
    if (zoomIndex == zbFitToPage)
        zoom = (ch - 20) / ppi / (double(page.physicalHeight) / page.dpiY);
    else if (zoomIndex == zbFitToWidth)
        zoom = (cw - 20) / ppi / (double(page.physicalWidth) / page.dpiX);
    else if (zoomIndex == zbCustom)
        zoom = currentZoom;
    else if (zoomIndex >= zb25 && zoomIndex <= zb400)
        zoom = fixed[zoomIndex - zb25];
    // A view under 20 pixels makes a fit zoom negative; the lower limit lifts it to 0.15.
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);

    out.sheet = QSize(static_cast<int>(std::trunc(ppi * zoom * page.physicalWidth / page.dpiX)),
                      static_cast<int>(std::trunc(ppi * zoom * page.physicalHeight / page.dpiY)));
    out.backing = QSize(std::max(out.sheet.width() + 20, cw - 1), std::max(out.sheet.height() + 20, ch - 1));
    // The sheet is centred when the panel has room to spare, otherwise it sits 10 pixels in. A
    // letter page at zoom 0.5 and 96 ppi is 408 x 528; in a view of 801 x 548 the panel is 800 x
    // 548, so x is 400 - 204 = 196 and y is 10.
    out.sheetPos.setY(out.sheet.height() + 20 < out.backing.height() ? out.backing.height() / 2 - out.sheet.height() / 2
                                                                     : 10);
    out.sheetPos.setX(out.sheet.width() + 20 < out.backing.width() ? out.backing.width() / 2 - out.sheet.width() / 2
                                                                   : 10);
    out.zoom = zoom;
    return out;
}

QString zoomLabelText(double zoom, const QLocale &locale)
{
    return locale.toString(std::round(zoom * 100.0), 'f', 0) + QLatin1Char('%');
}

double clickZoom(double zoom, bool leftHeld, bool rightHeld)
{
    if (leftHeld)
        zoom *= 1.5;
    if (rightHeld)
        zoom /= 1.5;
    // No limit is applied here; layoutPreview clamps the value when it comes back as the current
    // zoom of the custom entry.
    return zoom;
}

BandZoom rubberBandZoom(QPoint bandStart, QPoint release, int cw, int ch, double viewRatio, QPoint backingPos)
{
    BandZoom out;
    const int w = std::abs(release.x() - bandStart.x());
    const int h = std::abs(release.y() - bandStart.y());
    // A band larger than the view would divide by zero; it counts as the whole view.
    auto extent = [](int client, int band) {
        // The band grows until a whole number of bands fills the view: 150 in 800 fits 5 times and
        // becomes 160. A band without extent, as from a plain click, counts as the whole view.
        if (band == 0)
            return client;
        const int parts = client / band;
        return parts == 0 ? client : client / parts;
    };
    int g = extent(cw, w);
    int k = extent(ch, h);
    if (viewRatio > 0) {
        // The larger extent is kept and the other recomputed to the view's shape. In a view of 800
        // x 600, a band of 150 x 100 first becomes 160 x 100, then k = 0.75 * 160 = 120, and both
        // directions give a zoom of 5.
        if (ch < cw) {
            if (g < k)
                g = roundEven(k / viewRatio);
            else
                k = roundEven(viewRatio * g);
        } else {
            if (k < g)
                k = roundEven(g / viewRatio);
            else
                g = roundEven(k * viewRatio);
        }
    }
    const double zx = g == 0 ? 1.0 : double(cw) / g;
    const double zy = k == 0 ? 1.0 : double(ch) / k;
    float zoom = static_cast<float>(std::min(zx, zy));
    if (zoom == 0.0f)
        zoom = 1.0f;
    out.zoom = zoom;
    out.g = g;
    out.k = k;
    // The band's middle is moved into view coordinates by the panel's corner and then scaled, so
    // it is a position at the new size.
    out.centre = QPoint(roundEven(zx * (backingPos.x() + bandStart.x() + g / 2)),
                        roundEven((backingPos.y() + bandStart.y() + k / 2) * zy));
    return out;
}

void paintPreviewSheet(QPainter &painter, QSize sheetSize, const RecordedPage *page, const SheetPage &geometry,
                       TPrinterOrientation orientation, bool grid)
{
    if (geometry.physicalWidth <= 0 || geometry.physicalHeight <= 0 || sheetSize.isEmpty())
        return;
    painter.save();
    // One unit is one printer pixel of the physical page.
    painter.scale(double(sheetSize.width()) / geometry.physicalWidth,
                  double(sheetSize.height()) / geometry.physicalHeight);
    if (page)
        playPage(painter, *page,
                 previewPageRectOn(geometry.dpiX, geometry.dpiY, geometry.physicalWidth, geometry.physicalHeight,
                                   orientation));
    // Drawn after the page, so the lines lie over it. They mark whole inches from the corner: 816
    // pixels at 96 per inch get 8 upright lines, and the last half inch has none. The cosmetic pen
    // keeps its width despite the scaling.
    if (grid && geometry.dpiX > 0 && geometry.dpiY > 0) {
        QPen pen(QColor(0xC0, 0xC0, 0xC0));
        pen.setCosmetic(true);
        painter.setPen(pen);
        for (int i = 1; i <= geometry.physicalWidth / geometry.dpiX; ++i)
            painter.drawLine(QPointF(i * geometry.dpiX, 0), QPointF(i * geometry.dpiX, geometry.physicalHeight));
        for (int j = 1; j <= geometry.physicalHeight / geometry.dpiY; ++j)
            painter.drawLine(QPointF(0, j * geometry.dpiY), QPointF(geometry.physicalWidth, j * geometry.dpiY));
    }
    painter.restore();
}

}  // namespace print
