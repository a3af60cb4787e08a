// What the astronomy module's pages build alike: the page picture with its brightness bar
// (hidden until asked for) and the white lines of text written over it.
#pragma once

#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

namespace astronomy_pages {

// A line of white text, 13 pixels high in a 10-pixel font, at a fixed place and width.
inline ui::TLabel *WhiteLine(QWidget *page, const QString &name, int left, int top, int width,
                             ui::TAlignment alignment = ui::taLeftJustify)
{
    ui::TLabel *l = ui::kit::FixedLabel(page, name, left, top, width, 13, alignment, 10);
    l->setFontColor(ui::clWhite);
    return l;
}

// The page's brightness bar, hidden, and its picture stretched over the page.
inline ui::TImage *PagePicture(QWidget *page, ui::PageMember<ui::TTrackBar> &bar, const QString &barName,
                               const QString &name, int width, int height)
{
    bar = new ui::TTrackBar(page, barName);
    bar->setVisible(false);
    auto *image = new ui::TImage(page, name);
    image->setBounds(0, 0, width, height);
    image->setStretch(true);
    return image;
}

}  // namespace astronomy_pages
