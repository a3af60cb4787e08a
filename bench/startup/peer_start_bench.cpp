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

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

using startbench::median;

void runPairs(benchmark::State &state, bool firstStart)
{
    const QString orage = QStandardPaths::findExecutable(QStringLiteral("orage"));
    startbench::FirstFrameClock clock;
    QString why;
    if (orage.isEmpty()) {
        state.SkipWithError("orage is not installed");
        return;
    }
    if (!clock.open(&why)) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    QTemporaryDir temporary;
    const QString velmiro = QStringLiteral(VELMIRO_PROGRAM);
    const QStringList factory{QStringLiteral("--factory"), QStringLiteral(VELMIRO_FACTORY_DIR)};
    const auto folderOf = [&](const QString &name) { return temporary.filePath(QStringLiteral("app") + name); };
    const auto homeOf = [&](const QString &name) { return temporary.filePath(QStringLiteral("home") + name); };
    const auto velmiroIn = [&](const QString &folder) {
        return QStringList{QStringLiteral("--appdir"), folder} + factory;
    };
    // Velmiro's first start copies the rest of the factory tree after its window; the folder is
    // ready for later starts once that copy has taken its mark away.
    const auto seeded = [&](const QString &folder) {
        return [folder] {
            return QFileInfo::exists(folder + QStringLiteral("/VL600.INI")) &&
                   !QFileInfo::exists(folder + QStringLiteral("/.velmiro-seed-rest"));
        };
    };
    const QString made = firstStart ? QStringLiteral("-untimed") : QString();
    // orage writes what it keeps in its home folder within two seconds of its start.
    const auto twoSeconds = [deadline = QDeadlineTimer(2000)] { return deadline.hasExpired(); };
    if (clock.time(homeOf(made), velmiro, velmiroIn(folderOf(made)), seeded(folderOf(made))).frameMs < 0 ||
        clock.time(homeOf(made), orage, {}, twoSeconds).frameMs < 0) {
        state.SkipWithError("the starts that make the folders failed");
        return;
    }
    std::vector<double> ours, theirs, ratios, oursMapped, theirsMapped, mappedRatios, oursPeak, theirsPeak, peakRatios;
    int round = 0;
    for (auto _ : state) {
        const QString name = firstStart ? QString::number(round) : QString();
        startbench::StartTimes a, b;
        if (round % 2 == 0) {
            a = clock.time(homeOf(name), velmiro, velmiroIn(folderOf(name)));
            b = clock.time(homeOf(name), orage, {});
        } else {
            b = clock.time(homeOf(name), orage, {});
            a = clock.time(homeOf(name), velmiro, velmiroIn(folderOf(name)));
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
    state.counters["velmiro_ms"] = median(ours);
    state.counters["orage_ms"] = median(theirs);
    state.counters["ratio"] = median(ratios);
    state.counters["velmiro_mapped_ms"] = median(oursMapped);
    state.counters["orage_mapped_ms"] = median(theirsMapped);
    state.counters["mapped_ratio"] = median(mappedRatios);
    state.counters["velmiro_peak_mib"] = median(oursPeak);
    state.counters["orage_peak_mib"] = median(theirsPeak);
    state.counters["peak_ratio"] = median(peakRatios);
}

void LaterStart(benchmark::State &state) { runPairs(state, false); }
void FirstStart(benchmark::State &state) { runPairs(state, true); }

double smallest(const std::vector<double> &v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double largest(const std::vector<double> &v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// Nine pairs a run; over repetitions the aggregates add the smallest and the largest run.
void asPairs(benchmark::internal::Benchmark *b)
{
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(9)
        ->ComputeStatistics("min", smallest)
        ->ComputeStatistics("max", largest);
}

}  // namespace

BENCHMARK(LaterStart)->Apply(asPairs);
BENCHMARK(FirstStart)->Apply(asPairs);
