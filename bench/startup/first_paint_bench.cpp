// Time from a process's start to its window's first paint: Velmiro's main window against the
// fair floor (first_paint_floor: plain Qt doing the visible work of Velmiro's first paint, the
// Calendar page's labels, picture and controls) and against a minimal Qt window with 19 tabs
// (first_paint_minimal). Each iteration runs one round of the three processes, in an order that
// turns from round to round; the counters give the median of each and the medians of the
// paired ratios (ratio: Velmiro / floor, the yardstick; ratio_minimal: Velmiro / minimal).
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

void runRounds(benchmark::State &state, bool firstStart)
{
    QTemporaryDir home;
    const QStringList factory{QStringLiteral("--factory"), QStringLiteral(VELMIRO_FACTORY_DIR)};
    const QString laterFolder = home.filePath(QStringLiteral("later"));
    const QString velmiro = QStringLiteral(FIRST_PAINT_VELMIRO);
    if (!firstStart &&
        timeToFirstPaint(home, velmiro, QStringList{QStringLiteral("--appdir"), laterFolder} + factory) < 0) {
        state.SkipWithError("the start that seeds the folder failed");
        return;
    }
    std::vector<double> ours, floor, minimal, floorRatios, minimalRatios;
    int round = 0;
    for (auto _ : state) {
        const QString folder = firstStart ? home.filePath(QStringLiteral("first%1").arg(round)) : laterFolder;
        struct Start {
            QString program;
            QStringList arguments;
            double ms = 0;
        } starts[3] = {{velmiro, QStringList{QStringLiteral("--appdir"), folder} + factory},
                       {QStringLiteral(FIRST_PAINT_FLOOR), {QStringLiteral(VELMIRO_FACTORY_DIR)}},
                       {QStringLiteral(FIRST_PAINT_MINIMAL), {}}};
        bool failed = false;
        for (int k = 0; k < 3; ++k) {
            Start &s = starts[(round + k) % 3];
            s.ms = timeToFirstPaint(home, s.program, s.arguments);
            failed = failed || s.ms < 0;
        }
        ++round;
        if (failed) {
            state.SkipWithError("a start did not paint");
            return;
        }
        state.SetIterationTime(starts[0].ms / 1000.0);
        ours.push_back(starts[0].ms);
        floor.push_back(starts[1].ms);
        minimal.push_back(starts[2].ms);
        floorRatios.push_back(starts[0].ms / starts[1].ms);
        minimalRatios.push_back(starts[0].ms / starts[2].ms);
    }
    state.counters["velmiro_ms"] = median(ours);
    state.counters["floor_ms"] = median(floor);
    state.counters["minimal_ms"] = median(minimal);
    state.counters["ratio"] = median(floorRatios);
    state.counters["ratio_minimal"] = median(minimalRatios);
}

void LaterStart(benchmark::State &state) { runRounds(state, false); }
void FirstStart(benchmark::State &state) { runRounds(state, true); }

}  // namespace

BENCHMARK(LaterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
