#include "app/first_frame.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace app {

namespace {

// The window is drawn in this many horizontal bands, one per turn of the event loop: a band
// costs a few milliseconds the first time, the longest the paint may wait for it.
constexpr int kBands = 8;

bool waitsForExposure(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return window.isVisible() && handle && !handle->isExposed();
}

void prepareBand(const QPointer<QWidget> &window, int band)
{
    if (!window || band >= kBands || !waitsForExposure(*window))
        return;
    const int bandHeight = (window->height() + kBands - 1) / kBands;
    const QRect area(0, band * bandHeight, window->width(), bandHeight);
    // The controls draw at whole-pixel offsets here as on the screen, so their glyphs are
    // rasterised at the same fractions of a pixel.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisible())
            continue;
        const QRegion part = QRegion(area.translated(-child->pos())) & child->rect();
        if (!part.isEmpty())
            child->render(&pixel, QPoint(), part, QWidget::DrawChildren);
    }
    QTimer::singleShot(0, window, [window, band] { prepareBand(window, band + 1); });
}

}  // namespace

void PrepareFirstFrame(QWidget &window)
{
    if (!waitsForExposure(window))
        return;
    const QPointer<QWidget> guarded(&window);
    QTimer::singleShot(0, &window, [guarded] { prepareBand(guarded, 0); });
}

}  // namespace app
