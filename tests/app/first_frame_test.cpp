// The first frame made ready while the window manager maps the window: every control of the
// shown window is drawn once more, band by band, from the event loop, and the window itself
// never (its paint handler is the start's "first paint"); the work ends when the window is no
// longer waiting to be exposed.
#include "app/first_frame.h"
#include "support/qt_app.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QWindow>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++painted[watched];
        return false;
    }
    std::map<QObject *, int> painted;
};

void runEventLoopFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A window of the main window's size with labels from its top row to its bottom one.
struct Window {
    struct QtApp {
        QtApp() { testsupport::ensureQtApp(); }
    } app;
    QWidget window;
    std::vector<QLabel *> labels;
    PaintCounter counter;

    Window()
    {
        window.resize(576, 472);
        for (int y : {0, 60, 200, 330, 460}) {
            auto *label = new QLabel(QStringLiteral("Tuesday %1").arg(y), &window);
            label->setGeometry(8, y, 200, 12);
            label->installEventFilter(&counter);
            labels.push_back(label);
        }
        window.installEventFilter(&counter);
    }
    int paints(QObject *o) const
    {
        const auto it = counter.painted.find(o);
        return it == counter.painted.end() ? 0 : it->second;
    }
};

// The paint events a window shown but never mapped (as one the window manager has not taken on
// yet: visible, not exposed) and its labels receive, with the first frame prepared or not, and
// the window hidden again after the first turn of the event loop or not. The toolkit's own
// drawing of such a window is the same either way; the difference is the preparation's.
struct Paints {
    int window = 0;
    std::vector<int> labels;
};

Paints paintsOfAnUnmappedWindow(bool prepare, bool hideAfterFirstTurn)
{
    Window w;
    w.window.setAttribute(Qt::WA_DontShowOnScreen);
    w.window.show();
    EXPECT_TRUE(w.window.windowHandle() && !w.window.windowHandle()->isExposed());
    if (prepare) {
        app::PrepareFirstFrame(w.window);
        // Nothing is drawn before the event loop runs: the start goes on first.
        for (QLabel *label : w.labels)
            EXPECT_EQ(w.paints(label), 0) << label->y();
    }
    if (hideAfterFirstTurn) {
        QApplication::processEvents();
        w.window.hide();
    }
    runEventLoopFor(300);
    Paints p;
    p.window = w.paints(&w.window);
    for (QLabel *label : w.labels)
        p.labels.push_back(w.paints(label));
    return p;
}

}  // namespace

TEST(FirstFrame, EveryControlOfAWindowWaitingForItsMapIsDrawnOnceAndTheWindowItselfNot)
{
    const Paints plain = paintsOfAnUnmappedWindow(false, false);
    const Paints prepared = paintsOfAnUnmappedWindow(true, false);
    EXPECT_EQ(prepared.window, plain.window);
    for (std::size_t i = 0; i < plain.labels.size(); ++i)
        EXPECT_EQ(prepared.labels[i], plain.labels[i] + 1) << "label " << i;
}

// A window hidden again (back to the tray) before it was mapped is drawn no further: the work
// is for a first frame about to come, a band a turn of the event loop.
TEST(FirstFrame, AWindowHiddenBeforeItsMapIsDrawnNoFurther)
{
    const Paints plain = paintsOfAnUnmappedWindow(false, true);
    const Paints prepared = paintsOfAnUnmappedWindow(true, true);
    EXPECT_EQ(prepared.window, plain.window);
    EXPECT_EQ(prepared.labels.back(), plain.labels.back());
}

TEST(FirstFrame, NothingIsDrawnForAWindowHiddenOrAlreadyExposed)
{
    for (const bool shown : {false, true}) {
        Window w;
        if (shown) {
            w.window.show();
            ASSERT_TRUE(testsupport::waitFor([&] { return w.window.windowHandle()->isExposed(); }));
            runEventLoopFor(50);
        }
        w.counter.painted.clear();

        app::PrepareFirstFrame(w.window);
        runEventLoopFor(100);

        EXPECT_EQ(w.paints(&w.window), 0) << shown;
        for (QLabel *label : w.labels)
            EXPECT_EQ(w.paints(label), 0) << shown << " " << label->y();
    }
}

// A window that goes away while it waits leaves nothing behind that runs on.
TEST(FirstFrame, AWindowDestroyedWhileItWaitsEndsThePreparation)
{
    auto w = std::make_unique<Window>();
    w->window.setAttribute(Qt::WA_DontShowOnScreen);
    w->window.show();
    app::PrepareFirstFrame(w->window);
    w.reset();
    runEventLoopFor(100);
}
