/*
 * Wraps a QTimer whose state follows the interval and enabled flag: a real change to either
 * restarts it through update(), while setting the same value leaves the current period running.
 */
#include "ui/timer.h"

namespace ui {

TTimer::TTimer(QObject *parent, const QString &name) : QObject(parent)
{
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnTimer) {
            // The copy outlives a handler that reassigns OnTimer.
            TNotifyEvent h = OnTimer;
            h(this);
        }
    });
    update();
}

void TTimer::setInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    update();
}

void TTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    update();
}

void TTimer::update()
{
    timer_.stop();
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
}

}  // namespace ui
