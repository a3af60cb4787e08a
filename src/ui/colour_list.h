// The named-colour lists: a drop-down list of the 22 named colours, each item drawn as a
// swatch in front of the colour's name. The swatch and the text stand at fixed x positions,
// not offsets from the item's left edge.
#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace ui {

class TComboBox;

struct ColourListLayout {
    int textLeft = 20;     // the name's left edge
    int swatchRight = 18;  // the swatch's right edge (excluded)
};

// Draws item `index` into `r` with the painter's current brush behind it and its current pen
// colour for the text: the name at textLeft on r's top, then a black-framed swatch of the
// entry's colour from (r.left + 2, r.top + 2) to (swatchRight, r.top + 13).
void DrawColourListItem(QPainter &p, const QRect &r, int index, const ColourListLayout &layout);

// A drop-down list filled with the named colours, 16-pixel items, 22 lines shown when dropped.
TComboBox *MakeColourList(QWidget *parent, const QString &name, ColourListLayout layout = {});

}  // namespace ui
