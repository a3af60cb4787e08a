// The cost of the one-second tick on a started window with the factory data:
//   OrdinaryTick: a pass inside a minute (no second 0, no second 45, no refresh asked for).
//   FullRefreshTick: a pass with NeedsFullRefresh set, which redoes every once-a-minute and
//   on-refresh step.
//   IdleProgram: the started window left to its own timer on the real clock for a few seconds;
//   the counter cpu_percent is the process's CPU time over the wall time, in percent of a core.
#include "app/form1.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"
#include "ui/timer.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <memory>

namespace {

struct StartedWindow {
    std::unique_ptr<testsupport::FakePlatform> fake;
    std::unique_ptr<TForm1> form;

    StartedWindow()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        testsupport::ensureQtApp();
        fake = std::make_unique<testsupport::FakePlatform>();
        fake->clock->current = QDateTime(QDate(2009, 3, 5), QTime(12, 0, 0));
        form = std::make_unique<TForm1>(fake->take());
        form->FormCreate(form.get());
    }
    ~StartedWindow()
    {
        form.reset();
        fake.reset();
    }
};

void runTicks(benchmark::State &state, bool fullRefresh)
{
    StartedWindow w;
    w.form->Timer1->setEnabled(false);
    const QDateTime minute(QDate(2009, 3, 5), QTime(14, 7, 0));
    int second = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const QDateTime now = minute.addSecs(second);
        w.form->PrevTickTime = now.addSecs(-1);
        w.fake->clock->current = now;
        w.form->NeedsFullRefresh = fullRefresh;
        second = second % 43 + 1;  // 1..44: never second 0 or 45
        state.ResumeTiming();
        w.form->Timer1Timer(w.form->Timer1);
    }
}

void OrdinaryTick(benchmark::State &state) { runTicks(state, false); }
void FullRefreshTick(benchmark::State &state) { runTicks(state, true); }

// The clock of the desktop, for the idle measure.
class WallClock : public platform::Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return timer_.elapsed(); }
    bool setSystemTime(const QDateTime &, QString *error) override
    {
        if (error)
            *error = QStringLiteral("not in the benchmark");
        return false;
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
