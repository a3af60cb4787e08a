// Time and memory of a whole start-up: the program folder seeded from the factory tree, the
// main window built and its creation handler run to the end, offscreen.
//   FirstStart: a new program folder (copied from the factory tree) and the first-run work.
//   LaterStart: a folder that has been started before (the copy is not timed).
// Counters: peak_rss_MiB is the process's peak resident memory after the runs; rss_growth_MiB
// what one start adds to the resident memory while its window lives.
#include "app/form1.h"
#include "base/ini_file.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTextStream>

#include <sys/resource.h>

namespace {

double peakRssMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double currentRssMiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

void ensureOffscreenApp()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::ensureQtApp();
}

void runStartup(benchmark::State &state, bool firstStart)
{
    ensureOffscreenApp();
    double growth = 0;
    for (auto _ : state) {
        if (!firstStart)
            state.PauseTiming();
        auto fake = std::make_unique<testsupport::FakePlatform>();
        if (!firstStart) {
            base::IniFile ini;
            ini.load(fake->file(QStringLiteral("VL600.INI")));
            ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Times VL Used: "), 5);
            ini.save(fake->file(QStringLiteral("VL600.INI")));
            state.ResumeTiming();
        }
        const double before = currentRssMiB();
        auto form = std::make_unique<TForm1>(fake->take());
        form->FormCreate(form.get());
        benchmark::DoNotOptimize(form->StartingUp);
        growth = currentRssMiB() - before;
        state.PauseTiming();
        form.reset();
        fake.reset();
        state.ResumeTiming();
    }
    state.counters["rss_growth_MiB"] = growth;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}

void FirstStart(benchmark::State &state) { runStartup(state, true); }
void LaterStart(benchmark::State &state) { runStartup(state, false); }

}  // namespace

BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond)->Iterations(5);
