// The rules of the window snapshots and the desktop panel: the snapshot's file name, and which
// screen edge a panel's rectangle lies along.
#pragma once

#include <QDateTime>
#include <QRect>
#include <QString>

#include <optional>

namespace app {

// "VLSNAP_" + the moment as "ddmmyy_hhnnss" + the extension (".BMP", ".JPG"): two snapshots
// within the same second share a name.
QString SnapshotFileName(const QDateTime &moment, const QString &extension);

// The edge of a panel rectangle on a screen of width w and height h: 0 bottom, 1 top, 2 left,
// 3 right; edge stays as it was when the rectangle fits none of the rules. The top rule
// compares the panel's bottom with half the screen's width, as the program always has.
void TaskbarEdgeOfRect(const QRect &panel, int w, int h, int &edge);

// The strip of the screen that the work area leaves to the desktop's panel; nothing when the
// work area is the whole screen. Edges are exclusive on the right and bottom (Windows style).
std::optional<QRect> PanelRectangle(const QRect &screen, const QRect &workArea);

}  // namespace app
