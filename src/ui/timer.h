// TTimer: OnTimer every Interval milliseconds while Enabled. Created enabled with an interval of
// 1000 ms, as the toolkit's timer is; changing the interval of a running timer starts the
// period afresh, and an interval of 0 stops it.
#pragma once

#include "ui/control.h"

#include <QTimer>

namespace ui {

class TTimer : public QObject {
    Q_OBJECT
public:
    TTimer(QObject *parent, const QString &name);
    TNotifyEvent OnTimer;
    int Tag = 0;

    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Whether ticks are being delivered now (enabled, interval above 0).
    bool isRunning() const { return timer_.isActive(); }

private:
    void update();
    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};

}  // namespace ui
