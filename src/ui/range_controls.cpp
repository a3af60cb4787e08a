/*
 * Keeps numbers within a range for Qt widgets. The up-down holds its own integer and mirrors it in
 * an associated edit: a press picks the arrow, steps from the edit's number, writes the result
 * back and reports it, and a timer repeats the step while the button is held. The slider-like
 * controls leave the value to Qt, and SliderRange passes valueChanged on to OnChange. Handlers run
 * in the middle of a step and may delete the up-down, hence the QPointer checks.
 */
#include "ui/range_controls.h"

#include "ui/edits.h"
#include "ui/held_press.h"
#include "ui/win_color.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimerEvent>

namespace ui {

// --- TUpDown ------------------------------------------------------------------------------

TUpDown::TUpDown(QWidget *parent, const QString &name)
    : QWidget(parent), Control(this, name, Click::ByControl, clBtnFace)
{
    resize(16, 24);
    showOnShownParent();
}

// A maximum below the minimum collapses the range to the minimum: with min_ 10 and max_ 5, any p
// gives 10.
int TUpDown::clamp(int p) const { return qBound(min_, p, qMax(min_, max_)); }

int TUpDown::Position() const
{
    // Undoes the grouping writeAssociate puts in, so "1,753" reads as 1753. Empty text, text that
    // is no number or one too large for int fails toInt, and the stored position stands.
    if (auto *edit = qobject_cast<QLineEdit *>(associate_.data())) {
        QString t = edit->text().trimmed();
        t.remove(QLocale().groupSeparator());
        t.remove(QLatin1Char(','));
        bool ok = false;
        const int v = t.toInt(&ok);
        if (ok)
            return clamp(v);
    }
    return position_;
}

void TUpDown::setPosition(int p)
{
    position_ = clamp(p);
    writeAssociate();
}

void TUpDown::setMin(int m)
{
    min_ = m;
    position_ = clamp(position_);
}

void TUpDown::setMax(int m)
{
    max_ = m;
    position_ = clamp(position_);
}

void TUpDown::setOrientation(TUDOrientation o)
{
    orientation_ = o;
    update();
}

void TUpDown::setThousands(bool on)
{
    thousands_ = on;
    writeAssociate();
}

TEdit *TUpDown::Associate() const { return qobject_cast<TEdit *>(associate_.data()); }

void TUpDown::setAssociate(TEdit *edit)
{
    associate_ = edit;
    if (!edit)
        return;
    if (edit->parentWidget() == parentWidget()) {
        const int w = width();
        // Needs the edit's width from before the narrowing: an edit at x 10, 100 wide, and a 16
        // wide up-down put the arrows at x 94 and leave the edit 84 wide.
        setGeometry(edit->x() + edit->width() - w, edit->y(), w, edit->height());
        edit->setWidth(edit->width() - w);
    }
    writeAssociate();
}

void TUpDown::writeAssociate()
{
    auto *edit = qobject_cast<TEdit *>(associate_.data());
    if (!edit)
        return;
    // The sign is left off until the digits are grouped, or -123 would become -,123. Inserting
    // from the right keeps the remaining positions valid: 1234567 turns into 1234,567, then
    // 1,234,567.
    QString text = QString::number(qAbs(position_));
    if (thousands_) {
        const QString sep = QLocale().groupSeparator().isEmpty() ? QStringLiteral(",") : QLocale().groupSeparator();
        for (qsizetype i = text.size() - 3; i > 0; i -= 3)
            text.insert(i, sep);
    }
    if (position_ < 0)
        text.prepend(QLatin1Char('-'));
    edit->setText(text);
}

void TUpDown::arrowClick(UpDownButton button)
{
    QPointer<TUpDown> alive(this);
    if (OnChanging) {
        bool allow = true;
        // A copy is called, so the running function survives a handler that reassigns OnChanging
        // or deletes the up-down.
        TUDChangingEvent h = OnChanging;
        h(this, allow);
        if (!alive || !allow)
            return;
    }
    // A wrap drops the overshoot: in 0..100 with increment 5, 98 goes to 0, or to 100 without
    // Wrap.
    int p = Position() + (button == btNext ? increment_ : -increment_);
    if (p > max_)
        p = wrap_ ? min_ : max_;
    else if (p < min_)
        p = wrap_ ? max_ : min_;
    position_ = p;
    writeAssociate();
    // A typed number the step left as it was (one at the end of the range) is taken now.
    if (TEdit *edit = alive ? Associate() : nullptr)
        edit->endTyping();
    if (alive && OnClick) {
        TUDClickEvent h = OnClick;
        h(this, button);
    }
}

UpDownButton TUpDown::buttonAt(const QPoint &p) const
{
    if (orientation_ == udHorizontal)
        return p.x() >= width() / 2 ? btNext : btPrev;
    return p.y() < height() / 2 ? btNext : btPrev;
}

void TUpDown::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const UpDownButton b = buttonAt(e->position().toPoint());
    // Set before the step, because a handler that leads to pressTakenAway resets it to -1, and the
    // repeat below then does not start.
    pressed_ = int(b);
    update();
    QPointer<TUpDown> alive(this);
    arrowClick(b);
    // Held arrows repeat, as the toolkit's do: a pause first, then a steady rate. A box the
    // step opened has taken the press.
    if (alive && pressed_ >= 0 && PressHeld(this))
        repeat_.start(400, this);
}

void TUpDown::timerEvent(QTimerEvent *e)
{
    if (e->timerId() != repeat_.timerId()) {
        QWidget::timerEvent(e);
        return;
    }
    // Replaces the 400 ms first pause with the 50 ms rate. It precedes the step, which may delete
    // the up-down or stop the repeat; a start after it would undo that stop.
    repeat_.start(50, this);
    if (pressed_ >= 0)
        arrowClick(UpDownButton(pressed_));
}

void TUpDown::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        pressTakenAway();
}

void TUpDown::pressTakenAway()
{
    pressed_ = -1;
    repeat_.stop();
    update();
}

void TUpDown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool horizontal = orientation_ == udHorizontal;
    // The index is compared with pressed_, so this order has to match the values of UpDownButton.
    // The lower or right half takes the odd pixel: 25 splits into 12 and 13, as in buttonAt.
    const QRect halves[2] = {
        horizontal ? QRect(width() / 2, 0, width() - width() / 2, height()) : QRect(0, 0, width(), height() / 2),
        horizontal ? QRect(0, 0, width() / 2, height()) : QRect(0, height() / 2, width(), height() - height() / 2)};
    const QStyle::PrimitiveElement arrows[2] = {
        horizontal ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowUp,
        horizontal ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        QStyleOption opt;
        opt.initFrom(this);
        opt.rect = halves[i];
        if (pressed_ == i)
            opt.state |= QStyle::State_Sunken;
        else
            opt.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
        opt.rect = halves[i].adjusted(2, 2, -2, -2);
        style()->drawPrimitive(arrows[i], &opt, &p, this);
    }
}

// --- TTrackBar, TScrollBar ----------------------------------------------------------------

SliderRange::SliderRange(QAbstractSlider *slider) : slider_(slider)
{
    // OnChange is looked up at each signal, so a handler assigned after construction is used.
    QObject::connect(slider, &QAbstractSlider::valueChanged, slider,
                     [this, slider] { Control::run(OnChange, slider); });
}

TTrackBar::TTrackBar(QWidget *parent, const QString &name)
    : QSlider(Qt::Horizontal, parent), Control(this, name, Click::ByControl, clBtnFace), SliderRange(this)
{
    setRange(0, 10);
    setPageStep(2);
    setTickInterval(1);
    applyTicks();
    showOnShownParent();
}

void TTrackBar::mousePressEvent(QMouseEvent *e)
{
    QSlider::mousePressEvent(e);
    // The track's repeat starts after its first step, which may have opened a box.
    if (!PressHeld(this))
        setRepeatAction(SliderNoAction);
}

// The handle or the track is let go as by a release away from the bar, and a repeat the track
// started after its first step stops.
void TTrackBar::pressTakenAway()
{
    QMouseEvent release = ReleaseAway(this);
    QSlider::mouseReleaseEvent(&release);
    setRepeatAction(SliderNoAction);
}

void TTrackBar::setTrackOrientation(TTrackBarOrientation o)
{
    // Qt puts a vertical slider's minimum at the bottom. Inverting the appearance moves it to the
    // top, and inverting the controls makes keys follow; a horizontal bar resets both.
    setOrientation(o == trVertical ? Qt::Vertical : Qt::Horizontal);
    setInvertedAppearance(o == trVertical);
    setInvertedControls(o == trVertical);
}

void TTrackBar::setTickMarks(TTickMark m)
{
    marks_ = m;
    applyTicks();
}

void TTrackBar::setTickStyle(TTickStyle s)
{
    ticks_ = s;
    applyTicks();
}

void TTrackBar::applyTicks()
{
    // marks_ is kept while ticks are hidden, so a later style brings the chosen side back.
    if (ticks_ == tsNone) {
        setTickPosition(NoTicks);
        return;
    }
    setTickPosition(marks_ == tmBoth ? TicksBothSides : marks_ == tmTopLeft ? TicksAbove : TicksBelow);
}

// --- TProgressBar -------------------------------------------------------------------------

TProgressBar::TProgressBar(QWidget *parent, const QString &name)
    : QProgressBar(parent), Control(this, name, Click::FromMouse, clBtnFace)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    showOnShownParent();
}

void TProgressBar::StepIt()
{
    // Only passing the maximum wraps, and the excess carries over: in 0..100 with step 10, 95 goes
    // to 5 but 90 stops at 100. The qBound holds a negative step at the minimum.
    int p = value() + step_;
    if (p > maximum())
        p = minimum() + (p - maximum());
    setValue(qBound(minimum(), p, maximum()));
}

TScrollBar::TScrollBar(QWidget *parent, const QString &name, TScrollBarKind kind)
    : QScrollBar(kind == sbVertical ? Qt::Vertical : Qt::Horizontal, parent),
      Control(this, name, Click::ByControl, clBtnFace), SliderRange(this)
{
    setRange(0, 100);
    setPageStep(1);
    showOnShownParent();
}

// The arrow or track is let go as by a release away from the bar (the bar starts its repeat
// before its step, so the release stops it).
void TScrollBar::pressTakenAway()
{
    QMouseEvent release = ReleaseAway(this);
    QScrollBar::mouseReleaseEvent(&release);
}

}  // namespace ui
