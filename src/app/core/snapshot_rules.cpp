/*
 * Builds a snapshot's file name and works out where the desktop panel lies. PanelRectangle derives
 * the panel's strip by comparing screen and work area; TaskbarEdgeOfRect turns such a strip into
 * an edge number. The functions keep no state between calls.
 */
#include "app/core/snapshot_rules.h"

namespace app {

QString SnapshotFileName(const QDateTime &moment, const QString &extension)
{
    // In Qt's format letters MM is the month and mm the minutes, so the case matters here.
    return QStringLiteral("VLSNAP_") + moment.toString(QStringLiteral("ddMMyy_hhmmss")) + extension;
}

void TaskbarEdgeOfRect(const QRect &panel, int w, int h, int &edge)
{
    // Windows rectangles: right and bottom lie one past the last pixel.
    const int left = panel.left(), top = panel.top(), right = panel.left() + panel.width(),
              bottom = panel.top() + panel.height();
    if (top > h / 2 && right >= w)
        edge = 0;
    else if (top < h / 2 && bottom <= w / 2)
        edge = 1;
    else if (left < w / 2 && top <= 0)
        edge = 2;
    else if (left >= w / 2)
        edge = 3;
}

std::optional<QRect> PanelRectangle(const QRect &screen, const QRect &workArea)
{
    if (workArea.isNull() || workArea == screen)
        return std::nullopt;
    if (workArea.top() > screen.top())
        return QRect(screen.left(), screen.top(), screen.width(), workArea.top() - screen.top());
    // QRect::bottom() is the last row inside. With a screen ending at 1079 and a work area ending
    // at 1039, the strip starts at 1040 and is 40 high.
    if (workArea.bottom() < screen.bottom())
        return QRect(screen.left(), workArea.bottom() + 1, screen.width(), screen.bottom() - workArea.bottom());
    if (workArea.left() > screen.left())
        return QRect(screen.left(), screen.top(), workArea.left() - screen.left(), screen.height());
    if (workArea.right() < screen.right())
        return QRect(workArea.right() + 1, screen.top(), screen.right() - workArea.right(), screen.height());
    return std::nullopt;
}

}  // namespace app
