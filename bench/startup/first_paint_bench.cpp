// Time from a process's start to its window's first paint: Velmiro's main window against a
// minimal Qt window with 19 tabs (first_paint_velmiro and first_paint_minimal). Each iteration runs one
// pair of processes, the minimal window's and Velmiro's, alternately first; the counters give the
// median of each and the median of the paired ratios (Velmiro / minimal).
//   LaterStart: a program folder that has been started before.
//   FirstStart: a new program folder, seeded from the factory tree by the start itself.
// The children run on the platform of the environment (offscreen when QT_QPA_PLATFORM is unset;
// under xvfb-run on its X server) with HOME and the XDG folders in a temporary folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Milliseconds from the start of the child to its "painted"; negative when it failed.
double timeToFirstPaint(const QTemporaryDir &home, const QString &program, const QStringList &arguments = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    while (child.waitForReadyRead(60000)) {
        if (child.readAll().contains("painted")) {
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            child.waitForFinished(10000);
            return ms;
        }
    }
    child.kill();
    child.waitForFinished();
    return -1.0;
}

void runPairs(benchmark::State &state, bool firstStart)
{
    QTemporaryDir home;
    const QStringList factory{QStringLiteral("--factory"), QStringLiteral(VELMIRO_FACTORY_DIR)};
    const QString laterFolder = home.filePath(QStringLiteral("later"));
    const QString velmiro = QStringLiteral(FIRST_PAINT_VELMIRO);
    const QString minimalWindow = QStringLiteral(FIRST_PAINT_MINIMAL);
    if (!firstStart &&
        timeToFirstPaint(home, velmiro, QStringList{QStringLiteral("--appdir"), laterFolder} + factory) < 0) {
        state.SkipWithError("the start that seeds the folder failed");
        return;
    }
    std::vector<double> ours, minimal, ratios;
    int pair = 0;
    for (auto _ : state) {
        const QString folder = firstStart ? home.filePath(QStringLiteral("first%1").arg(pair)) : laterFolder;
        const QStringList options = QStringList{QStringLiteral("--appdir"), folder} + factory;
        double a = 0, b = 0;
        if (pair % 2 == 0) {
            a = timeToFirstPaint(home, velmiro, options);
            b = timeToFirstPaint(home, minimalWindow);
        } else {
            b = timeToFirstPaint(home, minimalWindow);
            a = timeToFirstPaint(home, velmiro, options);
        }
        ++pair;
        if (a < 0 || b < 0) {
            state.SkipWithError("a start did not paint");
            return;
        }
        state.SetIterationTime(a / 1000.0);
        ours.push_back(a);
        minimal.push_back(b);
        ratios.push_back(a / b);
    }
    state.counters["velmiro_ms"] = median(ours);
    state.counters["minimal_ms"] = median(minimal);
    state.counters["ratio"] = median(ratios);
}

void LaterStart(benchmark::State &state) { runPairs(state, false); }
void FirstStart(benchmark::State &state) { runPairs(state, true); }

}  // namespace

BENCHMARK(LaterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
