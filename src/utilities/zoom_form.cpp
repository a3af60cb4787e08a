/*
 * Magnifies the part of the screen at the mouse pointer in a small window that stays on top.
 * Showing the window starts a timer and hiding it stops it; each tick grabs an area of the screen,
 * enlarges it and puts it in Image11. Image11 and Panel11 share the same space and take turns: the
 * panel, with the zoom slider and the crosshair box, appears while the pointer is over the window
 * or when the screen cannot be read. The ticks read both controls directly, so a new setting shows
 * as soon as the pointer leaves the window.
 */
#include "utilities/zoom_form.h"

#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "utilities/core/system_figures.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

TForm11::TForm11(QWidget *owner, platform::Platform &platform)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Zoom"));
    // The border stops at the smallest and the largest size.
    setMinimumSize(158, 177);
    setMaximumSize(350, 350);
    // The window is still hidden, so Qt holds the resize event back until it is shown. FormResize
    // therefore does not run before Image11 and Panel11 exist.
    resize(158, 177);
    if (owner)
        setFont(owner->font());

    Image11 = new ui::TImage(this, QStringLiteral("Image11"));
    Image11->setVisible(false);

    Panel11 = new ui::TPanel(this, QStringLiteral("Panel11"));
    Panel11->setBevelInner(ui::bvRaised);
    Panel11->resize(150, 150);
    GroupBox11 = new ui::TGroupBox(Panel11, QStringLiteral("GroupBox11"), QStringLiteral(" Zoom factor "));
    GroupBox11->setGeometry(6, 8, 138, 92);
    Slider = new ui::TTrackBar(GroupBox11, QStringLiteral("Slider"));
    Slider->setGeometry(8, 22, 122, 30);
    Slider->setMin(1);
    // Positions 1 to 4 are labelled 2 x to 8 x. The position itself, not the factor, is what
    // Timer11Timer hands to the magnifier helpers.
    Slider->setMax(4);
    Slider->setPageSize(1);
    Slider->setFrequency(1);
    Slider->setTickMarks(ui::tmBottomRight);
    Slider->setPosition(1);
    // Each factor under its position of the bar, all four inside the group's frame.
    ui::TLabel **labels[] = {&LabelA1, &LabelA2, &LabelA3, &LabelA4};
    QStyleOptionSlider bar;
    bar.initFrom(Slider);
    // The handle's length depends on the desktop style, and the labels can only be lined up with
    // the handle's centre once it is known.
    const int handle = Slider->style()->pixelMetric(QStyle::PM_SliderLength, &bar, Slider);
    constexpr int kLabelWidth = 26;
    for (int i = 0; i < 4; ++i) {
        // The handle's centre starts half a handle in and travels the bar's width less one handle.
        // With a 12 pixel handle the ends are at 14 and 124; the labels would start at 1 and 111,
        // and the limits below move them to 4 and 108.
        const int tick =
            Slider->x() + handle / 2 + QStyle::sliderPositionFromValue(1, 4, i + 1, Slider->width() - handle);
        const int left = qBound(4, tick - kLabelWidth / 2, GroupBox11->width() - 4 - kLabelWidth);
        *labels[i] = ui::kit::FixedLabel(GroupBox11, QStringLiteral("LabelA%1").arg(i + 1), left, 58, kLabelWidth, 14,
                                         ui::taCenter);
        (*labels[i])->setCaption(QStringLiteral("%1 x").arg(2 * (i + 1)));
    }
    cbSrediste = new ui::TCheckBox(Panel11, QStringLiteral("cbSrediste"), QStringLiteral("Show crosshair"));
    cbSrediste->setGeometry(12, 110, 130, 20);

    Timer11 = new ui::TTimer(this, QStringLiteral("Timer11"));
    Timer11->setInterval(25);
    Timer11->setEnabled(false);
    // No error pointer is passed, so a failed tick shows the panel without a message.
    Timer11->OnTimer = [this](QObject *) { Timer11Timer(); };
    FormResize();
}

// Stops the ticks before the form is taken down, as each one uses its controls.
TForm11::~TForm11() { Timer11->setEnabled(false); }

void TForm11::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FormResize();
}

// Fits the image to the window and centres the panel: at 158 by 177 the panel lands at (4, 13).
// The old picture was scaled for the former size, so it is dropped and the next tick supplies
// another.
void TForm11::FormResize()
{
    Image11->setGeometry(0, 0, width(), height());
    Panel11->move(width() / 2 - Panel11->width() / 2, height() / 2 - Panel11->height() / 2);
    Image11->setPicture(QImage());
}

// The screen is read only while the window is there to show it.
void TForm11::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Timer11->setEnabled(true);
}

void TForm11::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    Timer11->setEnabled(false);
}

// Returns false only when the screen could not be read; a pointer over the window counts as
// success.
bool TForm11::Timer11Timer(QString *error)
{
    const QPoint cursor = platform_.desktop->cursorPosition();
    // frameGeometry takes in the title bar and border, so the panel is already there when the
    // pointer comes in over them.
    if (frameGeometry().contains(cursor)) {
        if (!Panel11->isVisible())
            Panel11->setVisible(true);
        if (Image11->isVisible())
            Image11->setVisible(false);
        return true;
    }
    const int p = Slider->Position();
    const QSize size = Image11->size();
    const QRect source = utilities::MagnifierSourceRect(cursor, size, p, platform_.screen->geometry().size());
    const QImage shot = platform_.machine->grabScreenArea(source);
    if (shot.isNull()) {
        if (error)
            *error = QStringLiteral("only an X11 display lets a program read the screen");
        // The panel replaces the last picture, which would otherwise stand still as if it were
        // current. The timer keeps running, so the next tick tries again.
        Panel11->setVisible(true);
        Image11->setVisible(false);
        return false;
    }
    Panel11->setVisible(false);
    Image11->setVisible(true);
    // The grab is stretched to fill the image exactly, and the fast method repeats pixels without
    // blending them.
    QImage picture = shot.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (cbSrediste->isChecked()) {
        // Drawn after scaling, so the lines stay thin at each zoom. The centre is worked out from
        // the grabbed area instead of being taken as the middle of the picture. Each arm is a
        // quarter of the picture: 39 pixels sideways and 44 up and down at 158 by 177.
        const QPoint c = utilities::MagnifierCrosshair(cursor, source, p);
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        painter.drawLine(c.x() - size.width() / 4, c.y(), c.x() + size.width() / 4, c.y());
        painter.drawLine(c.x(), c.y() - size.height() / 4, c.x(), c.y() + size.height() / 4);
    }
    Image11->setPicture(picture);
    return true;
}
