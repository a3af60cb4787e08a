// The first paint of a window, for the children of first_paint_bench: prints "painted" once any
// widget of the window has had its first paint delivered, and ends the process at once (after
// `beforeExit`, when set: work the process must finish although it is not timed). With
// VELMIRO_FIRST_PAINT_LINGER_MS set it ends that many milliseconds later instead, so that a
// benchmark watching the screen sees the painted frame reach it (the event loop sends it on).
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window) : window_(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == window_) {
                seen_ = true;
                QTimer::singleShot(0, [this] {
                    std::fputs("painted\n", stdout);
                    std::fflush(stdout);
                    if (beforeExit)
                        beforeExit();
                    const int linger = qEnvironmentVariableIntValue("VELMIRO_FIRST_PAINT_LINGER_MS");
                    if (linger <= 0)
                        std::_Exit(0);
                    QTimer::singleShot(linger, [] { std::_Exit(0); });
                });
            }
        }
        return false;
    }

    std::function<void()> beforeExit;

private:
    QWidget *window_;
    bool seen_ = false;
};
