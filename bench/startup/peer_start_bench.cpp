// From exec to the first window on the screen: Velmiro against orage, a light desktop calendar
// from the Debian archive. Each start is a new process; its time ends when the X server maps
// the first top-level window the process made (the same yardstick for both, whatever toolkit
// draws them). Each iteration runs one pair, alternately first; the counters give the median
// of each and the median of the paired ratios (Velmiro / orage; below 1 is faster).
//   LaterStart: Velmiro on a program folder and orage on a home folder started once before.
//   FirstStart: a new program folder and a new home folder each time.
// Needs an X display without a window manager (one reparents the windows it manages) and orage
// on the PATH; bench/startup/peer installs orage and runs this under xvfb-run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Milliseconds from the start of the program to the first top-level window mapped; negative
// when none came within a minute. A start that makes a folder for later starts is let finish
// what it does after its window (Velmiro's benchmark build ends by itself once its first start's
// seed is complete): cut there, every later start would be finishing that seed.
double timeToFirstWindow(Display *display, const QString &home, const QString &program, const QStringList &arguments,
                         int finishMs = 0)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    XSync(display, True);  // what an earlier start left is not this one's
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    double ms = -1;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (ms < 0 && clock.elapsed() < 60000) {
        while (ms < 0 && XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect)
                ms = double(clock.nsecsElapsed()) / 1e6;
        }
        if (ms < 0)
            poll(&fd, 1, 100);
    }
    if (finishMs > 0)
        child.waitForFinished(finishMs);
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished();
    }
    return ms;
}

void runPairs(benchmark::State &state, bool firstStart)
{
    const QString orage = QStandardPaths::findExecutable(QStringLiteral("orage"));
    Display *display = XOpenDisplay(nullptr);
    if (!display || orage.isEmpty()) {
        state.SkipWithError(display ? "orage is not installed" : "no X display");
        if (display)
            XCloseDisplay(display);
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    QTemporaryDir temporary;
    const QStringList factory{QStringLiteral("--factory"), QStringLiteral(VELMIRO_FACTORY_DIR)};
    const QString velmiro = QStringLiteral(FIRST_PAINT_VELMIRO);
    const auto velmiroArguments = [&](int round) {
        const QString folder = firstStart ? temporary.filePath(QStringLiteral("app%1").arg(round))
                                          : temporary.filePath(QStringLiteral("app"));
        return QStringList{QStringLiteral("--appdir"), folder} + factory;
    };
    const auto homeOf = [&](int round) {
        return firstStart ? temporary.filePath(QStringLiteral("home%1").arg(round))
                          : temporary.filePath(QStringLiteral("home"));
    };
    if (!firstStart && (timeToFirstWindow(display, homeOf(0), velmiro, velmiroArguments(0), 30000) < 0 ||
                        timeToFirstWindow(display, homeOf(0), orage, {}, 2000) < 0)) {
        state.SkipWithError("the starts that make the folders failed");
        XCloseDisplay(display);
        return;
    }
    std::vector<double> ours, theirs, ratios;
    int round = 0;
    for (auto _ : state) {
        double a = 0, b = 0;
        if (round % 2 == 0) {
            a = timeToFirstWindow(display, homeOf(round), velmiro, velmiroArguments(round));
            b = timeToFirstWindow(display, homeOf(round), orage, {});
        } else {
            b = timeToFirstWindow(display, homeOf(round), orage, {});
            a = timeToFirstWindow(display, homeOf(round), velmiro, velmiroArguments(round));
        }
        ++round;
        if (a < 0 || b < 0) {
            state.SkipWithError("a start showed no window");
            break;
        }
        state.SetIterationTime(a / 1000.0);
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / b);
    }
    state.counters["velmiro_ms"] = median(ours);
    state.counters["orage_ms"] = median(theirs);
    state.counters["ratio"] = median(ratios);
    XCloseDisplay(display);
}

void LaterStart(benchmark::State &state) { runPairs(state, false); }
void FirstStart(benchmark::State &state) { runPairs(state, true); }

}  // namespace

BENCHMARK(LaterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
