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
// With VELMIRO_OTHER_PROGRAM naming another build of the program (main's, say), its later starts
// on a program folder of its own join each round of LaterStart, in turn first, so that a change
// is weighed against the build before it under the same load: other_ms, other_peak_mib, and the
// medians of the paired ratios of Velmiro over it (other_ratio, other_peak_ratio); its factory
// folder is VELMIRO_OTHER_FACTORY, or the one beside its build's src/.
// bench/startup/peer installs orage and runs this under xvfb-run with openbox.
#include "first_frame.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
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
    // Another build's later starts, on a folder of its own (none for first starts).
    const QString other = firstStart ? QString() : qEnvironmentVariable("VELMIRO_OTHER_PROGRAM");
    QStringList otherArguments;
    if (!other.isEmpty()) {
        QString factory = qEnvironmentVariable("VELMIRO_OTHER_FACTORY");
        if (factory.isEmpty())
            factory = QFileInfo(other).absolutePath() + QStringLiteral("/../factory");
        const QString folder = run.temporary.filePath(QStringLiteral("other"));
        otherArguments = {QStringLiteral("--appdir"), folder, QStringLiteral("--factory"),
                          QDir(factory).absolutePath()};
        if (run.clock.time(homeOf(made), other, otherArguments, startbench::seededFolder(folder)).frameMs < 0) {
            state.SkipWithError("the other program showed no drawn window");
            return;
        }
    }
    std::vector<double> ours, theirs, ratios, oursMapped, theirsMapped, mappedRatios, oursPeak, theirsPeak, peakRatios;
    std::vector<double> others, otherPeaks, otherRatios, otherPeakRatios;
    int round = 0;
    for (auto _ : state) {
        const QString name = firstStart ? QString::number(round) : QString();
        startbench::StartTimes a, b, c;
        std::vector<std::function<void()>> starts{
            [&] { a = run.clock.time(homeOf(name), velmiro, velmiroIn(folderOf(name))); },
            [&] { b = run.clock.time(homeOf(name), run.orage, {}); }};
        if (!other.isEmpty())
            starts.push_back([&] { c = run.clock.time(homeOf(name), other, otherArguments); });
        for (std::size_t i = 0; i < starts.size(); ++i)
            starts[(i + std::size_t(round)) % starts.size()]();
        ++round;
        if (a.frameMs < 0 || b.frameMs < 0 || (!other.isEmpty() && c.frameMs < 0)) {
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
        if (!other.isEmpty()) {
            others.push_back(c.frameMs);
            otherRatios.push_back(a.frameMs / c.frameMs);
            if (a.peakMiB > 0 && c.peakMiB > 0) {
                otherPeaks.push_back(c.peakMiB);
                otherPeakRatios.push_back(a.peakMiB / c.peakMiB);
            }
        }
    }
    if (!other.isEmpty())
        startbench::setMedians(state, {{"other_ms", others},
                                       {"other_peak_mib", otherPeaks},
                                       {"other_ratio", otherRatios},
                                       {"other_peak_ratio", otherPeakRatios}});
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
