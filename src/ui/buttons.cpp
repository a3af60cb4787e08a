/*
 * Builds the toolkit's buttons, check boxes, radio buttons and tool bar on Qt widgets, passing
 * Qt's signals on to runClick. GroupButton keeps its own down state beside Qt's checked state, and
 * a user click goes through nextCheckState, which asks the virtual group() which buttons exclude
 * each other. Speed buttons group by index; tool buttons group by index or by standing next to
 * each other. TToolBar has no Qt layout: its setters and child events lead to arrange, which
 * places the buttons by hand and refreshes their pictures through applyImage.
 */
#include "ui/buttons.h"

#include "ui/graphics.h"
#include "ui/win_color.h"

#include <QChildEvent>
#include <QPainter>

namespace ui {

TButton::TButton(QWidget *parent, const QString &name, const QString &caption)
    : QPushButton(caption, parent), Control(this, name, Click::ByControl, clBtnFace)
{
    // Inside a dialog Qt makes push buttons auto-default, and Enter could then press whichever one
    // has the focus.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { runClick(); });
    showOnShownParent();
}

TBitBtn::TBitBtn(QWidget *parent, const QString &name, const QString &caption) : TButton(parent, name, caption) {}

void TBitBtn::setGlyph(const QPixmap &glyph)
{
    setIcon(QIcon(glyph));
    // A null glyph clears the icon but keeps the old icon size, which would otherwise become that
    // of an empty picture.
    if (!glyph.isNull())
        setIconSize(glyph.size());
}

TCheckBox::TCheckBox(QWidget *parent, const QString &name, const QString &caption)
    : QCheckBox(caption, parent), Control(this, name, Click::ByControl, clBtnFace)
{
    // stateChanged follows every change of state, by the user or by code, and only a change.
    connect(this, &QCheckBox::stateChanged, this, [this] { runClick(); });
    showOnShownParent();
}

TCheckBox::TCheckBoxState TCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TCheckBox::setState(TCheckBoxState s)
{
    // Tristate stays on after this, so later user clicks also pass through the grey state.
    if (s == cbGrayed)
        setTristate(true);
    setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TCheckBox::setAlignment(TAlignment a)
{
    // A right-to-left layout puts the box to the right of its caption, which leaves the caption on
    // the left.
    setLayoutDirection(a == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

TRadioButton::TRadioButton(QWidget *parent, const QString &name, const QString &caption)
    : QRadioButton(caption, parent), Control(this, name, Click::ByControl, clBtnFace)
{
    // toggled comes for both buttons when the choice moves from one to another; the test lets only
    // the newly chosen one run its click. Clicking the chosen button again changes nothing and
    // runs nothing.
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            runClick();
    });
    showOnShownParent();
}

// --- speed and tool buttons ---------------------------------------------------------------

GroupButton::GroupButton(QWidget *parent, const QString &name, const QString &caption)
    : QToolButton(parent), Control(this, name, Click::ByControl, clBtnFace)
{
    setText(caption);
    // Qt ignores setChecked on a button that is not checkable, so applyDown depends on this.
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QAbstractButton::clicked, this, [this] { runClick(); });
    showOnShownParent();
}

void GroupButton::applyDown(bool down)
{
    // Both states are set together here, and the group rules read only down_. setChecked emits
    // toggled but not clicked, so a change made by code does not run the click handler.
    down_ = down;
    QAbstractButton::setChecked(down);
}

void GroupButton::releaseOthers()
{
    // This uses applyDown because TSpeedButton::setDown would refuse to release a down button
    // whose group does not allow all up. An empty group makes it do nothing.
    for (GroupButton *b : group())
        if (b != this && b->down_)
            b->applyDown(false);
}

void GroupButton::setDown(bool down)
{
    if (down == down_)
        return;
    applyDown(down);
    if (down)
        releaseOthers();
}

void GroupButton::setGroupIndex(int g) { groupIndex_ = g; }

void GroupButton::setGlyph(const QPixmap &glyph)
{
    setIcon(QIcon(glyph));
    if (!glyph.isNull())
        setIconSize(glyph.size());
}

void GroupButton::nextCheckState()
{
    // Qt calls this on a user click, before clicked(); the toolkit's group rules decide.
    const QList<GroupButton *> members = group();
    // A button that is up goes down and releases the rest; one already down comes up only if all
    // may be up. The branches that keep the state still call applyDown, and clicked follows in
    // each case, so pressing the down button again runs its click.
    if (!members.isEmpty()) {
        if (!down_) {
            applyDown(true);
            releaseOthers();
        } else if (allowAllUp_) {
            applyDown(false);
        } else {
            applyDown(true);
        }
    } else if (togglesAlone()) {
        applyDown(!down_);
    } else {
        applyDown(down_);
    }
}

TSpeedButton::TSpeedButton(QWidget *parent, const QString &name, const QString &caption)
    : GroupButton(parent, name, caption)
{}

void TSpeedButton::setDown(bool down)
{
    // A speed button outside a group never stays down, and the down button of a group without
    // AllowAllUp is released only by pressing another one.
    if (GroupIndex() == 0)
        down = false;
    // With group index 3 and no AllowAllUp, setDown(false) on the down button ends here and leaves
    // it down.
    if (!down && Down() && !AllowAllUp())
        return;
    GroupButton::setDown(down);
}

QList<GroupButton *> TSpeedButton::group() const
{
    QList<GroupButton *> out;
    if (GroupIndex() == 0 || !parentWidget())
        return out;
    // Only direct children of the same parent are compared, so equal indexes on two panels form
    // two separate groups.
    for (QObject *o : parentWidget()->children())
        if (auto *b = qobject_cast<TSpeedButton *>(o); b && b->GroupIndex() == GroupIndex())
            out.append(b);
    return out;
}

TToolButton::TToolButton(QWidget *parent, const QString &name, const QString &caption)
    : GroupButton(parent, name, caption)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // When Qt reports the new child to the bar, the object is not yet a TToolButton and Buttons()
    // passes over it, so the bar is asked again from here.
    if (auto *bar = qobject_cast<TToolBar *>(parent))
        bar->arrange();
}

void TToolButton::setStyle(TToolButtonStyle s)
{
    style_ = s;
    if (auto *bar = qobject_cast<TToolBar *>(parentWidget()))
        bar->arrange();
    update();
}

void TToolButton::setImageIndex(int i)
{
    imageIndex_ = i;
    if (auto *bar = qobject_cast<TToolBar *>(parentWidget()))
        bar->applyImage(this);
}

void TToolButton::setAutoSize(bool on)
{
    autoSize_ = on;
    if (auto *bar = qobject_cast<TToolBar *>(parentWidget()))
        bar->arrange();
}

void TToolButton::setMarked(bool on)
{
    marked_ = on;
    update();
}

QList<GroupButton *> TToolButton::group() const
{
    QList<GroupButton *> out;
    if (!parentWidget())
        return out;
    QList<TToolButton *> siblings;
    for (QObject *o : parentWidget()->children())
        if (auto *b = qobject_cast<TToolButton *>(o))
            siblings.append(b);
    // A positive index decides alone, and grouped_ then plays no part.
    if (GroupIndex() > 0) {
        for (TToolButton *b : siblings)
            if (b->GroupIndex() == GroupIndex())
                out.append(b);
        return out;
    }
    if (!(grouped_ && style_ == tbsCheck))
        return out;
    // the unbroken run of grouped check buttons this one belongs to
    const qsizetype at = siblings.indexOf(const_cast<TToolButton *>(this));
    // Any tool button that is not a grouped check button ends the run: check, check, separator,
    // check gives one group of two and one of a single button. Widgets of other kinds are not
    // among the siblings and do not break it.
    auto inRun = [](const TToolButton *b) { return b->grouped_ && b->style_ == tbsCheck; };
    qsizetype first = at, last = at;
    while (first > 0 && inRun(siblings.at(first - 1)))
        --first;
    while (last + 1 < siblings.size() && inRun(siblings.at(last + 1)))
        ++last;
    for (qsizetype i = first; i <= last; ++i)
        out.append(siblings.at(i));
    return out;
}

void TToolButton::paintEvent(QPaintEvent *e)
{
    // A separator paints nothing. A divider of width 8 draws a dark line at x = 4 and a light one
    // at x = 5, which looks like a groove.
    if (style_ == tbsSeparator || style_ == tbsDivider) {
        if (style_ == tbsDivider) {
            QPainter p(this);
            const int x = width() / 2;
            p.setPen(palette().color(QPalette::Dark));
            p.drawLine(x, 2, x, height() - 3);
            p.setPen(palette().color(QPalette::Light));
            p.drawLine(x + 1, 2, x + 1, height() - 3);
        }
        return;
    }
    QToolButton::paintEvent(e);
    // The tint is laid over the finished button, at 80 of 255 opacity so that the picture stays
    // visible.
    if (marked_) {
        QPainter p(this);
        QColor c = palette().color(QPalette::Highlight);
        c.setAlpha(80);
        p.fillRect(rect(), c);
    }
}

TToolBar::TToolBar(QWidget *parent, const QString &name)
    : QWidget(parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    showOnShownParent();
}

TImageList *TToolBar::Images() const { return static_cast<TImageList *>(images_.data()); }

void TToolBar::setButtonWidth(int w)
{
    buttonWidth_ = w;
    arrange();
}
void TToolBar::setButtonHeight(int h)
{
    buttonHeight_ = h;
    arrange();
}
void TToolBar::setWrapable(bool on)
{
    wrapable_ = on;
    arrange();
}
void TToolBar::setIndent(int i)
{
    indent_ = i;
    arrange();
}

void TToolBar::setShowCaptions(bool on)
{
    showCaptions_ = on;
    // The button styles come first, because the width of an auto-sized button depends on whether
    // its caption shows.
    for (TToolButton *b : Buttons())
        applyImage(b);
    arrange();
}

void TToolBar::setFlat(bool on)
{
    flat_ = on;
    update();
}

void TToolBar::setList(bool on)
{
    list_ = on;
    for (TToolButton *b : Buttons())
        applyImage(b);
}

void TToolBar::setImages(TImageList *images)
{
    images_ = images;
    for (TToolButton *b : Buttons())
        applyImage(b);
}

void TToolBar::applyImage(TToolButton *b) const
{
    const TImageList *list = Images();
    const bool hasImage = list && b->imageIndex_ >= 0 && b->imageIndex_ < list->Count();
    // A new icon, even the same picture again, asks the bar to lay its buttons out, which comes
    // back here: only another picture is set, or a shown bar would be laid out over and over.
    const QPixmap picture = hasImage ? list->GetBitmap(b->imageIndex_) : QPixmap();
    // The comparison works only while GetBitmap hands out copies of one pixmap per index; a pixmap
    // built anew on each call has a new key and would set off the repeated layout.
    if (picture.cacheKey() != b->iconPicture_) {
        b->setIcon(hasImage ? QIcon(picture) : QIcon());
        b->iconPicture_ = picture.cacheKey();
    }
    if (hasImage)
        b->setIconSize(QSize(list->Width(), list->Height()));
    const Qt::ToolButtonStyle withCaption = list_ ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon;
    // A button without a picture shows its caption even when captions are off, or it would be
    // blank.
    b->setToolButtonStyle(showCaptions_ ? (hasImage ? withCaption : Qt::ToolButtonTextOnly)
                                        : (hasImage ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly));
}

QList<TToolButton *> TToolBar::Buttons() const
{
    QList<TToolButton *> out;
    for (QObject *o : children())
        if (auto *b = qobject_cast<TToolButton *>(o))
            out.append(b);
    return out;
}

void TToolBar::arrange()
{
    // Calls made while buttons are being placed end here. Layout requests that Qt posts arrive
    // after the flag is cleared, so this guard does not hold them back.
    if (arranging_)
        return;
    arranging_ = true;
    int x = indent_, y = 0;
    for (TToolButton *b : Buttons()) {
        applyImage(b);
        // isHidden is the button's own state, so buttons on a bar that is not yet shown are still
        // placed, while hidden ones take up no room.
        if (b->isHidden())
            continue;
        const bool gap = b->style_ == tbsSeparator || b->style_ == tbsDivider;
        // A gap keeps its own width only if that is narrower than a button. With 23-wide buttons,
        // a new separator at Qt's default width of 100 becomes 8, and later passes keep the 8.
        const int w = gap            ? (b->width() > 0 && b->width() < buttonWidth_ ? b->width() : 8)
                      : b->autoSize_ ? b->sizeHint().width()
                                     : buttonWidth_;
        // With indent 0 and a bar 100 wide, four 23-wide buttons end at 92; the fifth would reach
        // 115 and starts the next row. Testing x > indent_ keeps a button wider than the bar from
        // leaving an empty row above it.
        if (wrapable_ && x > indent_ && x + w > width()) {
            x = indent_;
            y += buttonHeight_;
        }
        b->setGeometry(x, y, w, buttonHeight_);
        x += w;
    }
    arranging_ = false;
}

bool TToolBar::event(QEvent *e)
{
    const bool r = QWidget::event(e);
    switch (e->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::Resize:
    // A removed button is already gone from children() at this point, so arranging closes its gap.
    // LayoutRequest covers buttons that are shown, hidden or change their size hint on a visible
    // bar.
    case QEvent::LayoutRequest: arrange(); break;
    default: break;
    }
    return r;
}

}  // namespace ui
