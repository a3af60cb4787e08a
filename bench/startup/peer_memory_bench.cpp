// Memory as a user's session holds it: the peak resident memory (VmHWM) of Velmiro, the program
// users run, after every page of its window has been visited and the Calendar page shown again,
// against orage's after the same time on its window, under a window manager and one session
// bus, each a later start pinned to the cores the start benchmark uses (first_frame.h). The
// start benchmark (peer_start_bench) gives both programs' peak at the first drawn frame.
//
// Velmiro's pages are visited by page_visitor (loaded into it with LD_PRELOAD): a click at a
// time on the tabs, each page newly shown left 1.5 s to be built, painted and to settle, then
// the Calendar page again; 2 s after that both programs' memory is read. Each iteration runs
// one pair, alternately first. The counters:
//   velmiro_peak_mib, orage_peak_mib, peak_ratio: the peak over the whole run (median of the
//     runs, and of the paired ratios, Velmiro / orage)
//   velmiro_rss_mib, orage_rss_mib: resident memory at that moment
//   velmiro_frame_peak_mib: Velmiro's peak at its first frame in the same runs
//   visit_s: how long the visit took (orage is left alone on its window as long)
//   frame_<part>_mib, pages_<part>_mib: where Velmiro's resident memory lies at its first frame
//     and after the pages (process_memory.h), threads: its threads after the pages
// bench/startup/peer --memory runs this under xvfb-run with openbox.
#include "first_frame.h"
#include "process_memory.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <map>
#include <vector>

namespace {

using startbench::median;

// The time left after the Calendar page is shown again: what a page switch sets off at once
// (a page left lets go of what it holds) is done by then.
constexpr int kSettleMs = 2000;

void EveryPage(benchmark::State &state)
{
    startbench::PeerRun run;
    if (!run.open(state))
        return;
    const QString velmiro = QStringLiteral(VELMIRO_PROGRAM);
    const QStringList arguments{QStringLiteral("--appdir"), run.temporary.filePath(QStringLiteral("app")),
                                QStringLiteral("--factory"), QStringLiteral(VELMIRO_FACTORY_DIR)};
    const QString home = run.temporary.filePath(QStringLiteral("home"));
    const QString done = run.temporary.filePath(QStringLiteral("visited"));
    const QStringList visiting{QStringLiteral("LD_PRELOAD=" PAGE_VISITOR),
                               QStringLiteral("VELMIRO_VISIT_PAGES_DONE=") + done};
    if (!run.makeFolders(state, home, velmiro, arguments, arguments[1]))
        return;
    if (!startbench::startedBefore(arguments[1])) {
        state.SkipWithError("the program folder's settings could not be written");
        return;
    }

    std::vector<double> ours, theirs, ratios, oursNow, theirsNow, oursFrame, visits;
    std::map<QString, std::vector<double>> parts;
    std::vector<double> threads;
    double visitMs = 0;
    bool failed = false;
    const auto visitPages = [&](long pid) {
        for (const auto &[part, mib] : startbench::memoryParts(pid))
            parts[QStringLiteral("frame_") + part].push_back(mib);
        QFile::remove(done);
        QElapsedTimer t;
        t.start();
        kill(pid, SIGUSR1);
        while (!QFileInfo::exists(done) && t.elapsed() < 180000)
            QThread::msleep(50);
        visitMs = double(t.elapsed());
        QThread::msleep(kSettleMs);
        QFile list(done);
        failed = !list.open(QIODevice::ReadOnly) || list.readAll().contains("gave up");
        const startbench::ResidentMemory memory = startbench::residentMemory(pid);
        ours.push_back(memory.peakMiB);
        oursNow.push_back(memory.residentMiB);
        int count = 0;
        for (const auto &[part, mib] : startbench::memoryParts(pid, &count))
            parts[QStringLiteral("pages_") + part].push_back(mib);
        threads.push_back(count);
    };
    const auto waitAsLong = [&](long pid) {
        QThread::msleep(static_cast<unsigned long>(visitMs) + kSettleMs);
        const startbench::ResidentMemory memory = startbench::residentMemory(pid);
        theirs.push_back(memory.peakMiB);
        theirsNow.push_back(memory.residentMiB);
    };
    int round = 0;
    for (auto _ : state) {
        // orage waits as long as Velmiro's visit took: in the first round, Velmiro goes first.
        startbench::StartTimes a, b;
        if (round % 2 == 0) {
            a = run.clock.time(home, velmiro, arguments, {}, visitPages, visiting);
            b = run.clock.time(home, run.orage, {}, {}, waitAsLong);
        } else {
            b = run.clock.time(home, run.orage, {}, {}, waitAsLong);
            a = run.clock.time(home, velmiro, arguments, {}, visitPages, visiting);
        }
        ++round;
        if (a.frameMs < 0 || b.frameMs < 0 || failed || ours.size() != theirs.size()) {
            state.SkipWithError(failed ? "not every page was visited" : "a start showed no drawn window");
            break;
        }
        state.SetIterationTime(visitMs / 1000.0);
        oursFrame.push_back(a.peakMiB);
        ratios.push_back(ours.back() / theirs.back());
        visits.push_back(visitMs / 1000.0);
    }
    startbench::setMedians(state, {{"velmiro_peak_mib", ours},
                                   {"orage_peak_mib", theirs},
                                   {"peak_ratio", ratios},
                                   {"velmiro_rss_mib", oursNow},
                                   {"orage_rss_mib", theirsNow},
                                   {"velmiro_frame_peak_mib", oursFrame},
                                   {"visit_s", visits},
                                   {"threads", threads}});
    for (const auto &[part, values] : parts)
        state.counters[(part + QStringLiteral("_mib")).toStdString()] = median(values);
}

}  // namespace

// Three pairs a run.
BENCHMARK(EveryPage)->Apply([](benchmark::internal::Benchmark *b) { startbench::inRounds(b, 3, benchmark::kSecond); });
