/*
 * Builds the containers on plain Qt widgets joined to Control, which supplies their mouse clicks
 * and colours. The panel keeps its look in fields: a setter stores a value and asks for a repaint,
 * and painting works inwards from those fields. The group box leaves its drawing to Qt, and the
 * scroll box moves one content widget under Qt's scroll bars.
 */
#include "ui/containers.h"

#include "ui/label.h"
#include "ui/win_color.h"

#include <QPainter>
#include <QScrollBar>
#include <qdrawutil.h>

namespace ui {

TPanel::TPanel(QWidget *parent, const QString &name, const QString &caption)
    : QWidget(parent), Control(this, name, Click::FromMouse, clBtnFace), caption_(caption)
{
    showOnShownParent();
}

void TPanel::setCaption(const QString &caption)
{
    caption_ = caption;
    update();
}
void TPanel::setAlignment(TAlignment a)
{
    alignment_ = a;
    update();
}
void TPanel::setBevelOuter(TBevelCut b)
{
    outer_ = b;
    update();
}
void TPanel::setBevelInner(TBevelCut b)
{
    inner_ = b;
    update();
}
void TPanel::setBevelWidth(int w)
{
    // A negative width would make the adjust calls in paintEvent enlarge the rectangle instead of
    // shrinking it.
    bevelWidth_ = qMax(0, w);
    update();
}
void TPanel::setBorderWidth(int w)
{
    borderWidth_ = qMax(0, w);
    update();
}
void TPanel::setBorderStyle(TBorderStyle s)
{
    borderStyle_ = s;
    update();
}

// Each layer shrinks `r` for the next. With bsSingle, BevelWidth 2, BorderWidth 3 and both bevels
// on, the inset is 1 + 2 + 3 + 2 = 8 a side, so a 100x40 panel leaves the caption 84x24.
void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    if (borderStyle_ == bsSingle) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvLowered || cut == bvRaised)
            qDrawShadeRect(&p, r, palette(), cut == bvLowered, bevelWidth_);
        // bvSpace draws nothing but still takes up the bevel's width.
        if (cut != bvNone)
            r.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    };
    bevel(outer_);
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    bevel(inner_);
    if (!caption_.isEmpty()) {
        p.setPen(palette().color(QPalette::WindowText));
        const Qt::Alignment h = alignment_ == taLeftJustify    ? Qt::AlignLeft
                                : alignment_ == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignHCenter;
        p.drawText(r, h | Qt::AlignVCenter | Qt::TextSingleLine, stripAccelerators(caption_));
    }
}

TGroupBox::TGroupBox(QWidget *parent, const QString &name, const QString &caption)
    : QGroupBox(caption, parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    showOnShownParent();
}

TScrollBox::TScrollBox(QWidget *parent, const QString &name)
    : QScrollArea(parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    // Mouse events arrive at the viewport, so it needs the filter too; the relay finds this
    // control as its parent.
    addInputSource(viewport());
    auto *content = new QWidget;
    content->setObjectName(name + QLatin1String("Content"));
    setWidget(content);
    setWidgetResizable(false);
    showOnShownParent();
}

void TScrollBox::setContentSize(int width, int height) { QScrollArea::widget()->resize(width, height); }

int TScrollBox::HorzPosition() const { return horizontalScrollBar()->value(); }
// The scroll bar clamps the value to its current range, so size the content first.
void TScrollBox::setHorzPosition(int p) { horizontalScrollBar()->setValue(p); }
int TScrollBox::VertPosition() const { return verticalScrollBar()->value(); }
void TScrollBox::setVertPosition(int p) { verticalScrollBar()->setValue(p); }

}  // namespace ui
