// TVornakAnalogClock: the program's own analog clock face. A dial with tick squares or
// numerals and hour, minute and second hands, advanced once a second while it is on screen. The face is
// rendered into a back buffer only when it must be repainted; each second copies that buffer,
// draws the hands on the copy and shows the finished frame, so the hands move without flicker.
// It shows the clock's time moved by DifHour and DifMinute, which is how one face type serves
// every world clock.
#pragma once

#include "ui/control.h"
#include "worldtime/core/analog_clock_geometry.h"

#include <QFont>
#include <QImage>
#include <QPolygon>
#include <QTime>
#include <QWidget>

#include <array>
#include <functional>

enum TVornakAnalogClockMode { acmHours12, acmHours24 };

class TVornakAnalogClock : public QWidget, public ui::Control {
    Q_OBJECT
public:
    // `now` is the clock the face reads (the platform's, so that tests set it).
    TVornakAnalogClock(QWidget *parent, const QString &name, std::function<QDateTime()> now);
    ~TVornakAnalogClock() override;
    // Every face stops taking its steps (a stop of the program); a face shown again later
    // starts again.
    static void StopEveryFace();

    // Colours are Windows values; system colours (clBtnFace ...) follow the palette.
    int ColorHour() const { return colorHour_; }
    void setColorHour(int c) { storeThenTick(colorHour_, c); }
    int ColorMinute() const { return colorMinute_; }
    void setColorMinute(int c) { storeThenTick(colorMinute_, c); }
    int ColorSecond() const { return colorSecond_; }
    void setColorSecond(int c) { storeThenTick(colorSecond_, c); }
    int ColorHourOutline() const { return colorHourOutline_; }
    void setColorHourOutline(int c) { storeThenTick(colorHourOutline_, c); }
    int ColorMinuteOutline() const { return colorMinuteOutline_; }
    void setColorMinuteOutline(int c) { storeThenTick(colorMinuteOutline_, c); }
    int ColorSecondOutline() const { return colorSecondOutline_; }
    void setColorSecondOutline(int c) { storeThenTick(colorSecondOutline_, c); }
    double HourHandWidth() const { return hourHandWidth_; }
    void setHourHandWidth(double w) { storeThenTick(hourHandWidth_, w); }
    double MinuteHandWidth() const { return minuteHandWidth_; }
    void setMinuteHandWidth(double w) { storeThenTick(minuteHandWidth_, w); }
    double SecondHandWidth() const { return secondHandWidth_; }
    void setSecondHandWidth(double w) { storeThenTick(secondHandWidth_, w); }

    int ColorBack() const { return colorBack_; }
    void setColorBack(int c) { storeThenInvalidate(colorBack_, c); }
    int ColorFace() const { return colorFace_; }
    void setColorFace(int c) { storeThenInvalidate(colorFace_, c); }
    int ColorFaceOutline() const { return colorFaceOutline_; }
    void setColorFaceOutline(int c) { storeThenInvalidate(colorFaceOutline_, c); }
    int ColorSmallTick() const { return colorSmallTick_; }
    void setColorSmallTick(int c) { storeThenInvalidate(colorSmallTick_, c); }
    int ColorLargeTick() const { return colorLargeTick_; }
    void setColorLargeTick(int c) { storeThenInvalidate(colorLargeTick_, c); }
    int ColorSecondsTick() const { return colorSecondsTick_; }
    void setColorSecondsTick(int c) { storeThenInvalidate(colorSecondsTick_, c); }
    int SecondsTick() const { return secondsTick_; }
    void setSecondsTick(int s) { storeThenInvalidate(secondsTick_, s); }
    int SmallTick() const { return smallTick_; }
    void setSmallTick(int s) { storeThenInvalidate(smallTick_, s); }
    int LargeTick() const { return largeTick_; }
    void setLargeTick(int s) { storeThenInvalidate(largeTick_, s); }
    double ScaleHour() const { return scaleHour_; }
    void setScaleHour(double s) { storeThenInvalidate(scaleHour_, s); }
    double ScaleMinute() const { return scaleMinute_; }
    void setScaleMinute(double s) { storeThenInvalidate(scaleMinute_, s); }
    double ScaleSecond() const { return scaleSecond_; }
    void setScaleSecond(double s) { storeThenInvalidate(scaleSecond_, s); }
    bool ShowSecondsTick() const { return showSecondsTick_; }
    void setShowSecondsTick(bool on) { storeThenInvalidate(showSecondsTick_, on); }
    int ImageX() const { return imageX_; }
    void setImageX(int x) { storeThenInvalidate(imageX_, x); }
    int ImageY() const { return imageY_; }
    void setImageY(int y) { storeThenInvalidate(imageY_, y); }

    bool ShowSmallTick() const { return showSmallTick_; }
    void setShowSmallTick(bool on);
    bool ShowSeconds() const { return showSeconds_; }
    void setShowSeconds(bool on);
    bool ShowLargeTick() const { return showLargeTick_; }
    void setShowLargeTick(bool on);
    bool ShowDigitsOnClock() const { return showDigits_; }
    void setShowDigitsOnClock(bool on);

    // False shows the face without hands, for a clock of no place: it shows no time, so it takes
    // no step either.
    bool ShowHands() const { return showHands_; }
    void setShowHands(bool on);

    // Hours are kept modulo 12 (or 24 in the 24-hour mode), minutes modulo 60, each with the
    // sign of the value written.
    int DifHour() const { return difHour_; }
    void setDifHour(int h);
    int DifMinute() const { return difMinute_; }
    void setDifMinute(int m);

    // -1 is off; another value draws a grey hand at that hour (minute) in place of the real
    // one. The seconds shadow is kept but draws nothing.
    int ShadowHour() const { return shadowHour_; }
    void setShadowHour(int h) { storeThenPaint(shadowHour_, h); }
    int ShadowMinute() const { return shadowMinute_; }
    void setShadowMinute(int m) { storeThenPaint(shadowMinute_, m); }
    int ShadowSecond() const { return shadowSecond_; }
    void setShadowSecond(int s) { storeThenPaint(shadowSecond_, s); }

    // The time shown while UseCurrentTime is off; while it is on, each redraw sets it to now.
    QTime Time() const { return time_; }
    void setTime(const QTime &t) { storeThenPaint(time_, t); }
    bool UseCurrentTime() const { return useCurrentTime_; }
    void setUseCurrentTime(bool on) { useCurrentTime_ = on; }
    // False stops the per-second redraw and events (a repaint still draws).
    bool UpdateDisplay() const { return updateDisplay_; }
    void setUpdateDisplay(bool on) { updateDisplay_ = on; }
    TVornakAnalogClockMode Mode() const { return mode_; }
    void setMode(TVornakAnalogClockMode m) { mode_ = m; }

    // The numerals' font; its colour is TextColor. Setting it measures the numeral box again;
    // both show at the next repaint of the face.
    const QFont &TextFont() const { return textFont_; }
    void setTextFont(const QFont &font);
    int TextColor() const { return textColor_; }
    void setTextColor(int c) { storeThenInvalidate(textColor_, c); }

    // A picture drawn instead of the dial (not owned); its top-left pixel's colour is left out.
    const QImage *Image() const { return image_; }
    void setImage(const QImage *picture) { image_ = picture; }

    static QString Version() { return QStringLiteral("1.43"); }

    ui::TNotifyEvent OnSecond, OnMinute, OnHour;

    // The layout the face was last drawn with, and the numeral box of the font.
    const worldtime::ClockGeometry &Geometry() const { return geometry_; }
    worldtime::DigitBox Digits() const { return digits_; }
    // The last frame shown: the face with the hands (drawn now if a change waits for it).
    const QImage &Frame();
    // Whether the face takes the one-second step now. Every face on screen is stepped by one
    // timer shared by all faces, so eight clocks wake the program once a second, not eight
    // times at eight moments; a face off screen leaves it.
    bool Ticking() const { return ticking_; }
    // The moment on the clock the face reads.
    QDateTime ClockNow() const { return now_(); }
    void setTicking(bool on);

    // The one-second step: fires the events and draws the hands anew (see the class comment).
    void TimerTick();
    // Renders the face and the hands at once (as a window repaint does).
    void Paint();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    // A clock not on screen neither redraws nor fires its events, so its timer rests until it
    // is shown again: a window hidden in the tray wakes no clock every second. Nor does it keep
    // the pictures of its face and frame, which it draws again when shown.
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    template <class T>
    void storeThenTick(T &field, const T &value)
    {
        field = value;
        TimerTick();
    }
    template <class T>
    void storeThenInvalidate(T &field, const T &value)
    {
        field = value;
        invalidate();
    }
    template <class T>
    void storeThenPaint(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        Paint();
    }
    void invalidate();
    void UpdateTextMetrics();
    void UpdateGeometry();
    void DrawFace();
    void DrawTicks(QPainter &p);
    void DrawTickSquare(QPainter &p, const QRect &r, int colour, int bevel);
    // A hand as drawn on a frame: its points and colours (none when it is not shown).
    struct DrawnHand {
        QPolygon Points;
        int Fill = 0, Outline = 0;
        bool operator==(const DrawnHand &) const = default;
        // The pixels its drawing may have covered.
        QRect Covers() const;
    };
    DrawnHand DrawHand(QPainter &p, int fill, int outline, double width, double length, double angle);
    void Redraw();
    // Redraw when the clock is on screen; else at its next paint.
    void RedrawWhenShown();
    worldtime::ShiftedTime Shifted(const QTime &t) const;

    std::function<QDateTime()> now_;
    bool ticking_ = false;
    QImage back_, frame_;
    bool faceStale_ = true;
    // The face was drawn anew since the frame was last shown: the next frame repaints whole.
    bool faceRedrawn_ = false;
    // The hands of the frame last shown: hour, minute, second.
    std::array<DrawnHand, 3> handsShown_;
    // A change of offset while the clock is off screen waits for its next paint.
    bool frameStale_ = false;
    bool inTick_ = false;
    QTime previousTime_{0, 0, 0};
    worldtime::ClockGeometry geometry_;
    worldtime::DigitBox digits_;

    bool updateDisplay_ = true;
    QFont textFont_;
    int textColor_ = 0;
    int colorHour_ = 0x808000, colorMinute_ = 0x808000, colorSecond_ = 0;
    int colorHourOutline_ = 0, colorMinuteOutline_ = 0, colorSecondOutline_ = 0;
    int colorFace_, colorFaceOutline_, colorBack_, colorSmallTick_, colorLargeTick_;
    int colorSecondsTick_ = 0;
    int secondsTick_ = 1, smallTick_ = 2, largeTick_ = 4;
    bool showSecondsTick_ = true, showSmallTick_ = true, showLargeTick_ = true;
    bool showDigits_ = false, showSeconds_ = true, showHands_ = true;
    double scaleHour_ = 0.73, scaleMinute_ = 0.95, scaleSecond_ = 0.95;
    double hourHandWidth_ = 0.09, minuteHandWidth_ = 0.07, secondHandWidth_ = 0;
    int difHour_ = 0, difMinute_ = 0;
    int shadowHour_ = -1, shadowMinute_ = -1, shadowSecond_ = -1;
    bool useCurrentTime_ = true;
    QTime time_;
    const QImage *image_ = nullptr;
    int imageX_ = -1, imageY_ = -1;
    TVornakAnalogClockMode mode_ = acmHours12;
};
