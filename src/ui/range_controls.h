// Controls that hold a number in a range: TUpDown, TTrackBar, TProgressBar, TScrollBar.
#pragma once

#include "ui/control.h"

#include <QBasicTimer>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>

namespace ui {

enum TUDOrientation { udVertical, udHorizontal };

// Two arrows. Setting Position (or Min, Max) from code runs nothing, but writes the position
// into the Associate edit, whose own OnChange then runs. A click on an arrow (repeated while
// the press holds, ui/held_press.h) first runs OnChanging (which may refuse), then steps the
// position by Increment, held to Min..Max or, with Wrap, jumping from one end to the other,
// then runs OnClick with the arrow. The up (vertical) or right (horizontal) arrow is btNext.
class TUpDown : public QWidget, public Control {
    Q_OBJECT
public:
    using TUDClickEvent = std::function<void(QObject *Sender, UpDownButton Button)>;
    using TUDChangingEvent = std::function<void(QObject *Sender, bool &AllowChange)>;

    TUpDown(QWidget *parent, const QString &name);
    TUDClickEvent OnClick;  // replaces the plain OnClick of other controls
    TUDChangingEvent OnChanging;

    // With an Associate, the position is read from the edit's text first (as the toolkit
    // does), so a year typed into the edit is where the arrows start from.
    int Position() const;
    void setPosition(int p);
    int Min() const { return min_; }
    void setMin(int m);
    int Max() const { return max_; }
    void setMax(int m);
    int Increment() const { return increment_; }
    void setIncrement(int i) { increment_ = i; }
    bool Wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    TUDOrientation Orientation() const { return orientation_; }
    void setOrientation(TUDOrientation o);
    // Thousands (on by default): the Associate shows 1,753 rather than 1753.
    bool Thousands() const { return thousands_; }
    void setThousands(bool on);
    // The edit that shows the position. The up-down moves to the edit's right edge and the
    // edit narrows by the up-down's width.
    TEdit *Associate() const;
    void setAssociate(TEdit *edit);

    // One arrow click: what a press on an arrow does (used by the press and the repeat). A number
    // being typed into the Associate is where it steps from, and the step ends that typing.
    void arrowClick(UpDownButton button);
    bool stepsTypingOf(const QWidget *box) const override { return box && box == associate_; }
    // The arrow at a point of the control.
    UpDownButton buttonAt(const QPoint &p) const;

    void pressTakenAway() override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void timerEvent(QTimerEvent *e) override;

private:
    void writeAssociate();
    int clamp(int p) const;
    int position_ = 0, min_ = 0, max_ = 100, increment_ = 1;
    bool wrap_ = false, thousands_ = true;
    TUDOrientation orientation_ = udVertical;
    QPointer<QWidget> associate_;
    QBasicTimer repeat_;
    int pressed_ = -1;  // the arrow held down, -1 for none
};

// Position, Min, Max and OnChange of the slider-like controls; OnChange runs on every change of
// the position, by the user or by code.
class SliderRange {
public:
    TNotifyEvent OnChange;
    int Position() const { return slider_->value(); }
    void setPosition(int p) { slider_->setValue(p); }
    int Min() const { return slider_->minimum(); }
    void setMin(int m) { slider_->setMinimum(m); }
    int Max() const { return slider_->maximum(); }
    void setMax(int m) { slider_->setMaximum(m); }

protected:
    explicit SliderRange(QAbstractSlider *slider);

private:
    QAbstractSlider *slider_;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };

// A slider.
class TTrackBar : public QSlider, public Control, public SliderRange {
    Q_OBJECT
public:
    TTrackBar(QWidget *parent, const QString &name);
    void setFrequency(int f) { setTickInterval(f); }
    void setPageSize(int s) { setPageStep(s); }
    void setLineSize(int s) { setSingleStep(s); }
    // Vertical bars have their minimum at the top, as in the toolkit.
    void setTrackOrientation(TTrackBarOrientation o);
    void setTickMarks(TTickMark m);
    void setTickStyle(TTickStyle s);
    void pressTakenAway() override;

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    TTickMark marks_ = tmBottomRight;
    TTickStyle ticks_ = tsAuto;
    void applyTicks();
};

class TProgressBar : public QProgressBar, public Control {
    Q_OBJECT
public:
    TProgressBar(QWidget *parent, const QString &name);
    int Position() const { return value(); }
    void setPosition(int p) { setValue(qBound(minimum(), p, maximum())); }
    int Min() const { return minimum(); }
    void setMin(int m) { setMinimum(m); }
    int Max() const { return maximum(); }
    void setMax(int m) { setMaximum(m); }
    int Step() const { return step_; }
    void setStep(int s) { step_ = s; }
    // Advances by Step, starting again from Min after Max, as the toolkit's bar does.
    void StepIt();
    void StepBy(int delta) { setPosition(value() + delta); }
    // Shows the percentage on the bar.
    void setShowPercent(bool on) { setTextVisible(on); }

private:
    int step_ = 10;
};

enum TScrollBarKind { sbHorizontal, sbVertical };

class TScrollBar : public QScrollBar, public Control, public SliderRange {
    Q_OBJECT
public:
    TScrollBar(QWidget *parent, const QString &name, TScrollBarKind kind = sbHorizontal);
    void setLargeChange(int c) { setPageStep(c); }
    void setSmallChange(int c) { setSingleStep(c); }
    void pressTakenAway() override;
};

}  // namespace ui
