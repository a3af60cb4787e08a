// A page switch as the user makes it, from the tab click to the page painted, for each of the
// 19 pages: the first visit (a page built when first shown is built then) and later visits,
// each from the Calendar page. The About page's picture fade runs a step per turn of the event
// loop after the click; every turn until the fade ends is timed and the longest is reported.
// A frame is 16 ms.
//   first_ms: the first visit; time: a later visit; longest_turn_ms: the longest turn of the
//   event loop after the click (the About fade's steps).
#include "app/form1.h"
#include "app/page_table.h"
#include "support/started_window.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace {

struct Visit {
    double clickMs = 0;      // the click and the paint of the page
    double longestTurn = 0;  // the longest turn of the event loop after it
};

// Turns the event loop until nothing more is waiting (the fade's steps are a zero-time timer),
// timing each turn.
double settle()
{
    double longest = 0;
    QElapsedTimer t;
    for (int turn = 0; turn < 10000; ++turn) {
        t.start();
        const bool more = QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, double(t.nsecsElapsed()) / 1e6);
        if (!more)
            break;
    }
    return longest;
}

Visit visit(TForm1 &form, int page)
{
    Visit v;
    QElapsedTimer t;
    t.start();
    ui::userSelectTab(form.PageControl1, page);
    form.repaint();
    v.clickMs = double(t.nsecsElapsed()) / 1e6;
    v.longestTurn = settle();
    return v;
}

void PageSwitch(benchmark::State &state)
{
    const int page = int(state.range(0));
    testsupport::StartedWindow w(QDateTime(QDate(2026, 12, 15), QTime(12, 0, 0)));
    w.form->show();
    settle();
    const int from = page == pgCalendar ? pgOptions : pgCalendar;
    const Visit first = visit(*w.form, page);
    double longest = first.longestTurn;
    for (auto _ : state) {
        state.PauseTiming();
        visit(*w.form, from);
        state.ResumeTiming();
        const Visit v = visit(*w.form, page);
        state.SetIterationTime(v.clickMs / 1000.0);
        longest = std::max(longest, v.longestTurn);
    }
    state.SetLabel(PageTable()[std::size_t(page)].caption);
    state.counters["first_ms"] = first.clickMs;
    state.counters["longest_turn_ms"] = longest;
}

BENCHMARK(PageSwitch)->DenseRange(0, PageCount - 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
