// From exec to the first frame on the screen, as a user sees a start (first_frame.h): Velmiro,
// the program users run, against orage, a light desktop calendar from the Debian archive, under
// a window manager and one session bus. Each iteration runs one pair, alternately first; the
// counters give the median of each and the median of the paired ratios (Velmiro / orage; below
// 1 is faster), to the first drawn frame (ratio) and to the window on the screen
// (mapped_ratio); and from the same starts, the peak resident memory (VmHWM) of each when its
// frame was seen, in MiB, and the median of the paired ratios (peak_ratio). Over repetitions (--benchmark_repetitions) the aggregates add the smallest
// and the largest run.
//   LaterStart: Velmiro on a program folder and orage on a home folder started once before.
//   FirstStart: a new program folder and a new home folder each time.
// Both begin with a start of each that is not timed (the folders of the later starts, and for
// the first starts folders of their own), so that neither pays for what the session starts for
// its first client: orage's accessibility bus, which a desktop session already runs.
// bench/startup/peer installs orage and runs this under xvfb-run with openbox.
#include "first_frame.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void runPairs(benchmark::State &state, bool firstStart)
{
    startbench::PeerRun run;
    if (!run.open(state))
        return;
    const QString velmiro = QStringLiteral(VELMIRO_PROGRAM);
    const QStringList factory{QStringLiteral("--factory"), QStringLiteral(VELMIRO_FACTORY_DIR)};
    const auto folderOf = [&](const QString &name) { return run.temporary.filePath(QStringLiteral("app") + name); };
    const auto homeOf = [&](const QString &name) { return run.temporary.filePath(QStringLiteral("home") + name); };
    const auto velmiroIn = [&](const QString &folder) {
        return QStringList{QStringLiteral("--appdir"), folder} + factory;
    };
    const QString made = firstStart ? QStringLiteral("-untimed") : QString();
    if (!run.makeFolders(state, homeOf(made), velmiro, velmiroIn(folderOf(made)), folderOf(made)))
        return;
    std::vector<double> ours, theirs, ratios, oursMapped, theirsMapped, mappedRatios, oursPeak, theirsPeak, peakRatios;
    int round = 0;
    for (auto _ : state) {
        const QString name = firstStart ? QString::number(round) : QString();
        startbench::StartTimes a, b;
        if (round % 2 == 0) {
            a = run.clock.time(homeOf(name), velmiro, velmiroIn(folderOf(name)));
            b = run.clock.time(homeOf(name), run.orage, {});
        } else {
            b = run.clock.time(homeOf(name), run.orage, {});
            a = run.clock.time(homeOf(name), velmiro, velmiroIn(folderOf(name)));
        }
        ++round;
        if (a.frameMs < 0 || b.frameMs < 0) {
            state.SkipWithError("a start showed no drawn window");
            break;
        }
        state.SetIterationTime(a.frameMs / 1000.0);
        ours.push_back(a.frameMs);
        theirs.push_back(b.frameMs);
        ratios.push_back(a.frameMs / b.frameMs);
        oursMapped.push_back(a.mappedMs);
        theirsMapped.push_back(b.mappedMs);
        mappedRatios.push_back(a.mappedMs / b.mappedMs);
        if (a.peakMiB > 0 && b.peakMiB > 0) {
            oursPeak.push_back(a.peakMiB);
            theirsPeak.push_back(b.peakMiB);
            peakRatios.push_back(a.peakMiB / b.peakMiB);
        }
    }
    startbench::setMedians(state, {{"velmiro_ms", ours},
                                   {"orage_ms", theirs},
                                   {"ratio", ratios},
                                   {"velmiro_mapped_ms", oursMapped},
                                   {"orage_mapped_ms", theirsMapped},
                                   {"mapped_ratio", mappedRatios},
                                   {"velmiro_peak_mib", oursPeak},
                                   {"orage_peak_mib", theirsPeak},
                                   {"peak_ratio", peakRatios}});
}

void LaterStart(benchmark::State &state) { runPairs(state, false); }
void FirstStart(benchmark::State &state) { runPairs(state, true); }

// Nine pairs a run.
void asPairs(benchmark::internal::Benchmark *b) { startbench::inRounds(b, 9, benchmark::kMillisecond); }

}  // namespace

BENCHMARK(LaterStart)->Apply(asPairs);
BENCHMARK(FirstStart)->Apply(asPairs);
