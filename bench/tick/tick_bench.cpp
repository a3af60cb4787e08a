// The cost of the one-second tick on a started window with the factory data:
//   OrdinaryTick: a pass inside a minute (no second 0, no second 45, no refresh asked for).
//   FullRefreshTick: a pass with NeedsFullRefresh set, which redoes every once-a-minute and
//   on-refresh step, each pass a day and a minute on from the last so that their texts change;
//   the run fails when the labels those steps write are missing or did not follow the passes.
//   IdleProgram: the started window left to its own timer on the real clock for a few seconds;
//   the counter cpu_percent is the process's CPU time over the wall time, in percent of a core.
#include "app/form1.h"
#include "support/started_window.h"
#include "ui/label.h"
#include "ui/timer.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <memory>

namespace {

using testsupport::StartedWindow;

// The labels that only the once-a-minute steps write, and what they show.
QStringList onceAMinuteCaptions(const TForm1 &form)
{
    QStringList captions;
    for (const char *name : {"About348", "AstroLabel5", "EventLabel193", "MoonLabel196", "AstroLabel20", "Label490",
                             "EventLabel194", "MoonLabel197"})
        if (const auto *label = form.findChild<ui::TLabel *>(QLatin1String(name)))
            captions << label->Caption();
    return captions;
}

void runTicks(benchmark::State &state, bool fullRefresh)
{
    StartedWindow w;
    w.form->Timer1->setEnabled(false);
    const QDateTime start(QDate(2009, 3, 5), QTime(14, 7, 0));
    int pass = 0;
    QStringList lastCaptions = onceAMinuteCaptions(*w.form);
    int changedPasses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Seconds 1..44 (never second 0 or 45). A full refresh moves on a day and a minute each
        // pass (within the day), so that the once-a-minute texts (the day's statistics, the
        // clocks without seconds) really change, as they do when the clock has moved on since
        // the last full pass; the previous tick stays a second back, so no pass is a clock jump
        // or a change of day.
        QDateTime now = start.addSecs(pass % 44 + 1);
        if (fullRefresh)
            now = now.addDays(pass % 365).addSecs(60 * (pass % 500));
        ++pass;
        w.form->PrevTickTime = now.addSecs(-1);
        w.fake->clock->current = now;
        w.form->NeedsFullRefresh = fullRefresh;
        state.ResumeTiming();
        w.form->Timer1Timer(w.form->Timer1);
        if (fullRefresh) {
            state.PauseTiming();
            const QStringList captions = onceAMinuteCaptions(*w.form);
            if (captions != lastCaptions)
                ++changedPasses;
            lastCaptions = captions;
            state.ResumeTiming();
        }
    }
    if (fullRefresh) {
        // Proof that the measure is of the once-a-minute steps and not of an ordinary tick.
        if (lastCaptions.isEmpty())
            state.SkipWithError("no once-a-minute label is built");
        else if (changedPasses < pass / 2)
            state.SkipWithError("the once-a-minute labels did not follow the passes");
        state.counters["labels"] = lastCaptions.size();
    }
}

void OrdinaryTick(benchmark::State &state) { runTicks(state, false); }
void FullRefreshTick(benchmark::State &state) { runTicks(state, true); }

// The clock of the desktop, for the idle measure.
class WallClock : public platform::Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QTimeZone timeZone() const override { return QTimeZone::systemTimeZone(); }
    qint64 monotonicMs() const override { return timer_.elapsed(); }
    void setSystemTime(const QDateTime &, platform::RequestDone done) override
    {
        done(false, QStringLiteral("not in the benchmark"));
    }
    WallClock() { timer_.start(); }

private:
    QElapsedTimer timer_;
};

void IdleProgram(benchmark::State &state)
{
    StartedWindow w;
    w.form->Platform().clock = std::make_unique<WallClock>();
    w.form->PrevTickTime = QDateTime::currentDateTime();
    w.form->Timer1->setEnabled(true);
    double percent = 0;
    {
        // What the start-up left queued (layouts, the first paint) is not the idle program.
        QEventLoop settle;
        QTimer::singleShot(1500, &settle, &QEventLoop::quit);
        settle.exec();
    }
    for (auto _ : state) {
        const std::clock_t cpuStart = std::clock();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        percent = 100.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC / (double(wall.elapsed()) / 1000.0);
    }
    state.counters["cpu_percent"] = percent;
}

}  // namespace

BENCHMARK(OrdinaryTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRefreshTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleProgram)->Unit(benchmark::kMillisecond)->Iterations(1);
