/*
 * Builds controls for pages from a few arguments, so that labels, bands, buttons, up-downs and
 * date pickers get the same setup wherever they are used. Each builder passes the parent and name
 * to the control's constructor, sets look, range and bounds, and attaches handlers after that. The
 * new control is returned as a plain pointer, or, for a row of step buttons, written to the places
 * the caller names. The calendar sign is the exception: it is painted into a pixmap and returned
 * by value.
 */
#include "ui/page_kit.h"

#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/win_color.h"

#include <QFont>
#include <QPainter>

namespace ui::kit {

TLabel *FixedLabel(QWidget *parent, const QString &name, int left, int top, int width, int height, TAlignment alignment,
                   int pixelSize, bool bold)
{
    auto *label = new TLabel(parent, name, QString(), /*autoSize=*/false);
    label->setTransparent(true);
    label->setShowAccelChar(false);
    label->setAlignment(alignment);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    // With auto-size off these bounds hold whatever text is set later.
    label->setBounds(left, top, width, height);
    return label;
}

TLabel *WhiteLabel(QWidget *parent, const QString &name, int left, int top)
{
    // Sized once, in its own font, when it is in place.
    auto *label = new TLabel(parent, name, QString(), /*autoSize=*/false);
    label->setShowAccelChar(false);
    label->setTransparent(true);
    label->setFontColor(clWhite);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    label->setBounds(left, top, 10, 12);
    label->setAutoSize(true);
    return label;
}

TShape *MakeBand(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *band = new TShape(parent, name);
    band->setBounds(left, top, width, height);
    // Fill and outline share one colour, so the band shows no border.
    band->setBrushColor(clNavy);
    band->setPenColor(clNavy);
    return band;
}

void MakeStepButtons(QWidget *parent, std::initializer_list<StepButton> buttons, int left, int top, int width,
                     int height, int pitch)
{
    // Only the left edge advances: with left 10 and pitch 30 the buttons start at 10, 40 and 70.
    // The pitch includes the button's width, so a smaller pitch makes them overlap. Each entry's
    // button pointer must not be null, as it is written through.
    for (const StepButton &s : buttons) {
        auto *b = new TSpeedButton(parent, QLatin1String(s.name), QLatin1String(s.caption));
        b->setBounds(left, top, width, height);
        b->OnClick = s.click;
        *s.button = b;
        left += pitch;
    }
}

TUpDown *MakeUpDown(QWidget *parent, const QString &name, const QString &hint, int left, int min, int max,
                    TUpDown::TUDClickEvent click, TMouseEvent mouseDown)
{
    auto *u = new TUpDown(parent, name);
    u->setBounds(left, 54, 17, 21);
    u->setHint(hint);
    u->setMin(min);
    u->setMax(max);
    u->setThousands(false);
    // Attached after hint and range are set, so setting them cannot reach the caller's handlers.
    u->OnClick = std::move(click);
    u->OnMouseDown = std::move(mouseDown);
    return u;
}

TDateTimePicker *MakeDatePicker(QWidget *parent, const QString &name, int left, int top, int width, int height,
                                const QDateTime &now, TNotifyEvent change)
{
    auto *p = new TDateTimePicker(parent, name);
    p->setBounds(left, top, width, height);
    p->setMinDate(QDate(1753, 1, 1));
    p->setMaxDate(QDate(2150, 12, 31));
    p->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
    p->setDateTime(now);
    // Attached last, so the initial date does not count as a change made by the user.
    p->OnChange = std::move(change);
    return p;
}

// The month selector's small calendar sign.
QPixmap MonthSelectorGlyph()
{
    QPixmap pm(21, 21);
    pm.fill(winColor(clWhite));
    QPainter p(&pm);
    p.setPen(winColor(clNavy));
    p.fillRect(1, 1, 19, 5, winColor(clNavy));
    p.drawRect(1, 1, 18, 18);
    // Grid lines every 4 pixels below the filled header: verticals at 5, 9, 13 and 17, horizontals
    // at 9, 13 and 17.
    for (int x = 5; x < 19; x += 4)
        p.drawLine(x, 6, x, 19);
    for (int y = 9; y < 19; y += 4)
        p.drawLine(1, y, 19, y);
    return pm;
}

}  // namespace ui::kit
