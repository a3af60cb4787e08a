#include "worldtime/analog_clock.h"

#include "app/core/tick_rules.h"
#include "app/program_fonts.h"
#include "ui/win_color.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QTimer>

#include <array>
#include <numbers>

using namespace worldtime;

namespace {

constexpr int kShadowGrey = 0x808080;

// The one timer of every face on screen. It lives under the application object, so that it
// goes before the toolkit does, and runs only while some face takes its step. It steps the
// faces just after each full second of their clock, the moment the window's own one-second
// timer wakes for, so that a page of clocks costs the program no wakeup of its own.
class ClockBeat : public QObject {
public:
    static ClockBeat &instance()
    {
        static QPointer<ClockBeat> beat;
        if (!beat)
            beat = new ClockBeat(QCoreApplication::instance());
        return *beat;
    }
    void join(TVornakAnalogClock *face)
    {
        if (!faces_.contains(face))
            faces_.push_back(face);
        if (!timer_.isActive())
            arm();
    }
    QList<TVornakAnalogClock *> faces() const { return faces_; }
    void leave(TVornakAnalogClock *face)
    {
        faces_.removeAll(face);
        if (faces_.isEmpty())
            timer_.stop();
    }

private:
    explicit ClockBeat(QObject *parent) : QObject(parent)
    {
        timer_.setSingleShot(true);
        // As the window's own timer: a coarse timer is woken on a boundary of its own up to a
        // twentieth of its interval early, a wake that only re-arms, once a second.
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // A timer may wake a little before the second it was armed for: that wake only
            // re-arms, so the hands do not show one second twice.
            const qint64 second = faces_.isEmpty() ? -1 : app::WholeSecondOf(faces_.first()->ClockNow());
            if (second != lastSecond_) {
                lastSecond_ = second;
                // A face's events may hide or show faces: step the ones on the list when it fired.
                const QList<TVornakAnalogClock *> faces = faces_;
                for (TVornakAnalogClock *face : faces)
                    if (faces_.contains(face))
                        face->TimerTick();
            }
            if (!faces_.isEmpty() && !timer_.isActive())
                arm();
        });
    }
    void arm() { timer_.start(app::NextTickDelayMs(faces_.first()->ClockNow().time().msec())); }
    QTimer timer_;
    QList<TVornakAnalogClock *> faces_;
    qint64 lastSecond_ = -1;
};

}  // namespace

TVornakAnalogClock::TVornakAnalogClock(QWidget *parent, const QString &name, std::function<QDateTime()> now)
    : QWidget(parent), Control(this, name, Click::FromMouse, ui::clBtnFace), now_(std::move(now)),
      textFont_(app::ProgramFont(QStringLiteral("MS Sans Serif"), 8)), colorFace_(ui::clBtnFace),
      colorFaceOutline_(ui::clBtnFace), colorBack_(ui::clBtnFace), colorSmallTick_(ui::clBtnFace),
      colorLargeTick_(ui::clBtnFace), time_(now_().time())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(150, 150);
    UpdateTextMetrics();
    showOnShownParent();
}

TVornakAnalogClock::~TVornakAnalogClock() { setTicking(false); }

void TVornakAnalogClock::StopEveryFace()
{
    for (TVornakAnalogClock *face : ClockBeat::instance().faces())
        face->setTicking(false);
}

void TVornakAnalogClock::setTicking(bool on)
{
    if (on == ticking_)
        return;
    ticking_ = on;
    if (on)
        ClockBeat::instance().join(this);
    else
        ClockBeat::instance().leave(this);
}

void TVornakAnalogClock::setShowSmallTick(bool on)
{
    showSmallTick_ = on;
    previousTime_ = QTime(0, 0, 0);
    invalidate();
}

void TVornakAnalogClock::setShowSeconds(bool on)
{
    showSeconds_ = on;
    previousTime_ = QTime(0, 0, 0);
    invalidate();
}

void TVornakAnalogClock::setShowLargeTick(bool on)
{
    showLargeTick_ = on;
    previousTime_ = QTime(0, 0, 0);
    UpdateGeometry();
    invalidate();
}

void TVornakAnalogClock::setShowDigitsOnClock(bool on)
{
    showDigits_ = on;
    UpdateGeometry();
    invalidate();
}

void TVornakAnalogClock::setShowHands(bool on)
{
    if (on == showHands_)
        return;
    showHands_ = on;
    setTicking(on && isVisible());
    RedrawWhenShown();
}

void TVornakAnalogClock::setDifHour(int h)
{
    difHour_ = WrapOffset(h, mode_ == acmHours24 ? 24 : 12);
    RedrawWhenShown();
}

void TVornakAnalogClock::setDifMinute(int m)
{
    difMinute_ = WrapOffset(m, 60);
    RedrawWhenShown();
}

void TVornakAnalogClock::setTextFont(const QFont &font)
{
    textFont_ = font;
    UpdateTextMetrics();
}

void TVornakAnalogClock::invalidate()
{
    faceStale_ = true;
    update();
}

void TVornakAnalogClock::UpdateTextMetrics()
{
    const QFontMetrics m(textFont_);
    digits_ = DigitBoxOf(m.averageCharWidth(), m.height());
}

void TVornakAnalogClock::UpdateGeometry()
{
    geometry_ = ComputeClockGeometry(width(), height(), showDigits_ ? digits_.HalfWidth : largeTick_);
}

void TVornakAnalogClock::Paint()
{
    UpdateGeometry();
    DrawFace();
    previousTime_ = QTime(0, 0, 0);
    Redraw();
}

void TVornakAnalogClock::DrawFace()
{
    // The face's picture is made when a face is drawn, not when its layout changes: a clock off
    // screen holds none.
    if (const QSize face = size().expandedTo(QSize(1, 1)); back_.size() != face)
        back_ = QImage(face, QImage::Format_RGB32);
    QPainter p(&back_);
    p.fillRect(back_.rect(), ui::winColor(colorBack_));
    if (image_ && !image_->isNull()) {
        const int x = imageX_ == -1 ? width() / 2 - image_->width() / 2 : imageX_;
        const int y = imageY_ == -1 ? height() / 2 - image_->height() / 2 : imageY_;
        // The picture's top-left colour is its transparent colour.
        QImage picture = image_->convertToFormat(QImage::Format_ARGB32);
        const QRgb key = picture.pixel(0, 0);
        for (int row = 0; row < picture.height(); ++row) {
            QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(row));
            for (int col = 0; col < picture.width(); ++col)
                if ((line[col] | 0xFF000000u) == (key | 0xFF000000u))
                    line[col] = 0;
        }
        p.drawImage(x, y, picture);
        p.setPen(QPen(Qt::black));
    } else {
        p.setBrush(ui::winColor(colorFace_));
        p.setPen(QPen(ui::winColor(colorFaceOutline_)));
        p.drawEllipse(QPoint(geometry_.CentreX, geometry_.CentreY), geometry_.DialRadius, geometry_.DialRadius);
    }
    DrawTicks(p);
    faceStale_ = false;
    faceRedrawn_ = true;
}

void TVornakAnalogClock::DrawTicks(QPainter &p)
{
    const ClockGeometry &g = geometry_;
    // The square about a point with half-size s spans (x - s, y - s) to (x + s, y + s), the
    // far edges not included.
    auto square = [](ClockPoint c, int s) { return QRect(c.x - s, c.y - s, 2 * s, 2 * s); };
    if (showSecondsTick_)
        for (int k = 1; k <= 59; ++k)
            if (k % 5 != 0)
                DrawTickSquare(p, square(PolarPoint(g.CentreX, g.CentreY, MinuteAngle(k), g.TickRing), secondsTick_),
                               colorSecondsTick_, 1);
    for (int k = 0; k < 60; k += 5) {
        const ClockPoint c = PolarPoint(g.CentreX, g.CentreY, MinuteAngle(k), g.TickRing);
        const bool quarter = k % 15 == 0;
        if (!(quarter ? showLargeTick_ : showSmallTick_))
            continue;
        if (showDigits_) {
            const QString numeral =
                QLatin1String(DialNumeral(k, mode_ == acmHours24 ? ClockMode::Hours24 : ClockMode::Hours12));
            const QRect box(QPoint(c.x - digits_.HalfWidth, c.y - digits_.HalfHeight),
                            QPoint(c.x + digits_.HalfWidth, c.y + digits_.HalfHeight));
            p.save();
            p.setFont(textFont_);
            p.setPen(ui::winColor(textColor_));
            p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, numeral);
            p.restore();
        } else if (quarter) {
            DrawTickSquare(p, square(c, largeTick_), colorLargeTick_, 2);
        } else {
            DrawTickSquare(p, square(c, smallTick_), colorSmallTick_, 1);
        }
    }
}

void TVornakAnalogClock::DrawTickSquare(QPainter &p, const QRect &r, int colour, int bevel)
{
    // r holds the pixels the square covers: its outline in the current pen, then a raised
    // frame of `bevel` pixels over the outline.
    p.setBrush(ui::winColor(colour));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QColor light = ui::winColor(ui::clBtnHighlight), dark = ui::winColor(ui::clBtnShadow);
    QRect f = r;
    for (int i = 0; i < bevel && f.width() > 1 && f.height() > 1; ++i) {
        p.fillRect(QRect(f.left(), f.top(), f.width() - 1, 1), light);
        p.fillRect(QRect(f.left(), f.top(), 1, f.height() - 1), light);
        p.fillRect(QRect(f.left(), f.bottom(), f.width(), 1), dark);
        p.fillRect(QRect(f.right(), f.top(), 1, f.height()), dark);
        f.adjust(1, 1, -1, -1);
    }
}

QRect TVornakAnalogClock::DrawnHand::Covers() const
{
    // The outline of a one-pixel pen may reach a pixel past the points on either side.
    return Points.isEmpty() ? QRect() : Points.boundingRect().adjusted(-1, -1, 1, 1);
}

TVornakAnalogClock::DrawnHand TVornakAnalogClock::DrawHand(QPainter &p, int fill, int outline, double width,
                                                           double length, double angle)
{
    const ClockGeometry &g = geometry_;
    const double r = g.HandRadius;
    // The side points lie 90 radians (not degrees) either side of the tip's direction: a little
    // behind the centre, which gives the hands their shape.
    const ClockPoint a = PolarPoint(g.CentreX, g.CentreY, angle - 90, r * width);
    const ClockPoint tip = PolarPoint(g.CentreX, g.CentreY, angle, r * length);
    const ClockPoint b = PolarPoint(g.CentreX, g.CentreY, angle + 90, r * width);
    const ClockPoint tail = PolarPoint(g.CentreX, g.CentreY, angle, -2.5 * r * width);
    QPolygon poly;
    for (const ClockPoint &pt : {a, tip, b, tail, a, a})
        poly << QPoint(pt.x, pt.y);
    p.setPen(QPen(ui::winColor(outline), 1));
    p.setBrush(ui::winColor(fill));
    p.drawPolygon(poly);
    return DrawnHand{poly, fill, outline};
}

ShiftedTime TVornakAnalogClock::Shifted(const QTime &t) const
{
    return ShiftTime(t.hour(), t.minute(), t.second(), difHour_, difMinute_);
}

void TVornakAnalogClock::RedrawWhenShown()
{
    // The world clocks of pages nobody sees are set every minute: drawing their frames would
    // be wasted until their page shows.
    if (!isVisible()) {
        frameStale_ = true;
        return;
    }
    Redraw();
}

const QImage &TVornakAnalogClock::Frame()
{
    if (frameStale_)
        Redraw();
    return frame_;
}

void TVornakAnalogClock::Redraw()
{
    frameStale_ = false;
    if (faceStale_ || back_.size() != size().expandedTo(QSize(1, 1))) {
        UpdateGeometry();
        DrawFace();
    }
    frame_ = back_.copy();
    ShiftedTime t;
    if (useCurrentTime_) {
        t = Shifted(now_().time());
        time_ = now_().time();
    } else {
        t = Shifted(time_);
    }
    const ClockMode mode = mode_ == acmHours24 ? ClockMode::Hours24 : ClockMode::Hours12;
    QPainter p(&frame_);
    std::array<DrawnHand, 3> hands;
    if (showHands_) {
        if (shadowHour_ == -1)
            hands[0] = DrawHand(p, colorHour_, colorHourOutline_, hourHandWidth_, scaleHour_,
                                HourAngle(t.Hour, t.Minute, mode));
        else
            hands[0] = DrawHand(p, ui::clBtnFace, kShadowGrey, hourHandWidth_, scaleHour_,
                                HourAngle(shadowHour_, t.Minute, mode));
        if (shadowMinute_ == -1)
            hands[1] =
                DrawHand(p, colorMinute_, colorMinuteOutline_, minuteHandWidth_, scaleMinute_, MinuteAngle(t.Minute));
        else
            hands[1] =
                DrawHand(p, kShadowGrey, kShadowGrey, minuteHandWidth_, scaleMinute_, MinuteAngle(shadowMinute_));
        if (showSeconds_)
            hands[2] =
                DrawHand(p, colorSecond_, colorSecondOutline_, secondHandWidth_, scaleSecond_, MinuteAngle(t.Second));
    }
    p.end();
    // On an unchanged face only the pixels under a hand that moved or changed colour, where it
    // was and where it is, differ from the frame on screen: a second's step repaints (and sends
    // to the display) those alone. A hand that stayed is also redrawn where another crossed it.
    if (faceRedrawn_) {
        update();
    } else {
        QRegion changed;
        for (std::size_t k = 0; k < hands.size(); ++k)
            if (!(hands[k] == handsShown_[k]))
                changed += QRegion(hands[k].Covers()) + handsShown_[k].Covers();
        if (!changed.isEmpty())
            update(changed);
    }
    faceRedrawn_ = false;
    handsShown_ = hands;
}

void TVornakAnalogClock::TimerTick()
{
    if (inTick_)
        return;
    inTick_ = true;
    struct Clear {
        bool &flag;
        ~Clear() { flag = false; }
    } clear{inTick_};
    if (!updateDisplay_ || !isVisible())
        return;
    const ShiftedTime t = Shifted(time_);
    const ShiftedTime previous = Shifted(previousTime_);
    if (OnSecond)
        Control::run(OnSecond, this);
    if (OnMinute && previous.Second > t.Second)
        Control::run(OnMinute, this);
    if (OnHour && previous.Minute > t.Minute)
        Control::run(OnHour, this);
    previousTime_ = time_;
    Redraw();
}

void TVornakAnalogClock::paintEvent(QPaintEvent *)
{
    if (faceStale_ || frame_.size() != size())
        Paint();
    else if (frameStale_)
        Redraw();
    QPainter p(this);
    p.drawImage(0, 0, frame_);
}

void TVornakAnalogClock::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    invalidate();
}

void TVornakAnalogClock::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    setTicking(showHands_);
}

void TVornakAnalogClock::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    setTicking(false);
    // Nor does it keep its face and frame: it draws them afresh when it shows again.
    back_ = QImage();
    frame_ = QImage();
    faceStale_ = true;
    frameStale_ = true;
}
