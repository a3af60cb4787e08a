// From exec to the first frame on the screen (first_frame.h): Velmiro, the program users run,
// against the fair floor (first_paint_floor: plain Qt doing the visible work of Velmiro's first
// frame, the Calendar page's labels, picture and controls) and against a minimal Qt window with
// 19 tabs (first_paint_minimal), under a window manager and one session bus. Each iteration runs
// one round of the three processes, in an order that turns from round to round; the counters
// give the median of each and the medians of the paired ratios (ratio: Velmiro / floor, the
// yardstick; ratio_minimal: Velmiro / minimal).
//   LaterStart: a program folder that has been started before.
//   FirstStart: a new program folder, seeded from the factory tree by the start itself.
// Each begins with an untimed start of the three (for LaterStart, the one that makes its folder).
// bench/startup/peer --floor runs this under xvfb-run with openbox.
#include "first_frame.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <vector>

namespace {

void runRounds(benchmark::State &state, bool firstStart)
{
    startbench::FirstFrameClock clock;
    QString why;
    if (!clock.open(&why)) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    QTemporaryDir temporary;
    const QString home = temporary.filePath(QStringLiteral("home"));
    const QStringList factory{QStringLiteral("--factory"), QStringLiteral(VELMIRO_FACTORY_DIR)};
    const auto velmiroIn = [&](const QString &folder) {
        return QStringList{QStringLiteral("--appdir"), folder} + factory;
    };
    const auto folderOf = [&](int round) {
        return temporary.filePath(firstStart && round >= 0 ? QStringLiteral("first%1").arg(round)
                                                           : QStringLiteral("later"));
    };
    struct Start {
        QString program;
        QStringList arguments;
        double ms = 0;
    } starts[3] = {{QStringLiteral(VELMIRO_PROGRAM), {}},
                   {QStringLiteral(FIRST_PAINT_FLOOR), {QStringLiteral(VELMIRO_FACTORY_DIR)}},
                   {QStringLiteral(FIRST_PAINT_MINIMAL), {}}};
    // The untimed round, Velmiro's start let finish seeding its folder.
    const QString made = folderOf(-1);
    if (clock.time(home, starts[0].program, velmiroIn(made), startbench::seededFolder(made)).frameMs < 0 ||
        clock.time(home, starts[1].program, starts[1].arguments).frameMs < 0 ||
        clock.time(home, starts[2].program, starts[2].arguments).frameMs < 0) {
        state.SkipWithError("the untimed starts failed");
        return;
    }
    std::vector<double> ours, floor, minimal, floorRatios, minimalRatios;
    int round = 0;
    for (auto _ : state) {
        starts[0].arguments = velmiroIn(folderOf(round));
        bool failed = false;
        for (int k = 0; k < 3; ++k) {
            Start &s = starts[(round + k) % 3];
            s.ms = clock.time(home, s.program, s.arguments).frameMs;
            failed = failed || s.ms < 0;
        }
        ++round;
        if (failed) {
            state.SkipWithError("a start showed no drawn window");
            return;
        }
        state.SetIterationTime(starts[0].ms / 1000.0);
        ours.push_back(starts[0].ms);
        floor.push_back(starts[1].ms);
        minimal.push_back(starts[2].ms);
        floorRatios.push_back(starts[0].ms / starts[1].ms);
        minimalRatios.push_back(starts[0].ms / starts[2].ms);
    }
    startbench::setMedians(state, {{"velmiro_ms", ours},
                                   {"floor_ms", floor},
                                   {"minimal_ms", minimal},
                                   {"ratio", floorRatios},
                                   {"ratio_minimal", minimalRatios}});
}

void LaterStart(benchmark::State &state) { runRounds(state, false); }
void FirstStart(benchmark::State &state) { runRounds(state, true); }

}  // namespace

BENCHMARK(LaterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
