// From exec to the first frame on the screen, as a user sees a start: Velmiro against orage, a
// light desktop calendar from the Debian archive, under a window manager. Each start is a new
// process; its time ends when the first window the window manager took on for that process
// (_NET_CLIENT_LIST, _NET_WM_PID) shows a drawn frame: the X server's Damage extension reports
// each drawing into the window, and the first after which the window's pixels are no longer one
// blank colour ends the time (the same yardstick for both, whatever toolkit draws them; the
// mapping alone, or a background fill, is not a frame). Each iteration runs one pair, alternately
// first; the counters give the median of each and the median of the paired ratios (Velmiro /
// orage; below 1 is faster).
//   LaterStart: Velmiro on a program folder and orage on a home folder started once before.
//   FirstStart: a new program folder and a new home folder each time.
// Needs an X display with the Damage extension, an EWMH window manager (it waits up to ten
// seconds for one) and orage on the PATH; bench/startup/peer installs orage and runs this under
// xvfb-run with openbox.
#include "support/x_desktop.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Windows vanish while they are looked at (a start ends, a splash closes): their errors say
// nothing about the start.
int ignoreXError(Display *, XErrorEvent *) { return 0; }

struct Screen {
    Display *display = nullptr;
    int damageEvent = 0;
    Atom clientList = None;  // _NET_CLIENT_LIST, whose changes announce a window taken on
};

// The windows the window manager manages now.
QList<unsigned long> managedWindows(const Screen &screen)
{
    return testsupport::windowLongs(screen.display, DefaultRootWindow(screen.display), "_NET_CLIENT_LIST", XA_WINDOW);
}

// The process a window says it belongs to (_NET_WM_PID); 0 when it does not say.
long windowPid(const Screen &screen, Window window)
{
    const QList<unsigned long> pid = testsupport::windowLongs(screen.display, window, "_NET_WM_PID", XA_CARDINAL);
    return pid.size() == 1 ? long(pid.front()) : 0;
}

bool windowManagerRuns(const Screen &screen)
{
    return !testsupport::windowLongs(screen.display, DefaultRootWindow(screen.display), "_NET_SUPPORTING_WM_CHECK",
                                     XA_WINDOW)
                .isEmpty();
}

// True once the window, viewable, holds more than one colour: a drawn frame, not the background
// (of the window, its frame or the screen behind it) that shows before the toolkit draws. Only
// the part of the window on the screen is read (the server refuses a read beyond it, and a large
// window placed by the window manager may reach past the screen's edge).
bool showsAFrame(Display *display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const Window root = DefaultRootWindow(display);
    int rootX = 0, rootY = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &child))
        return false;
    const int left = std::max(0, -rootX), top = std::max(0, -rootY);
    const int right = std::min(attributes.width, DisplayWidth(display, DefaultScreen(display)) - rootX);
    const int bottom = std::min(attributes.height, DisplayHeight(display, DefaultScreen(display)) - rootY);
    if (right <= left || bottom <= top)
        return false;
    XImage *image =
        XGetImage(display, window, left, top, unsigned(right - left), unsigned(bottom - top), AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool drawn = false;
    const unsigned long first = XGetPixel(image, 0, 0);
    if (image->bits_per_pixel == 32) {
        const std::uint32_t mask = image->depth >= 32 ? 0xffffffffu : (1u << image->depth) - 1;
        for (int y = 0; y < image->height && !drawn; ++y) {
            const char *row = image->data + std::ptrdiff_t(y) * image->bytes_per_line;
            for (int x = 0; x < image->width; ++x) {
                std::uint32_t pixel;
                std::memcpy(&pixel, row + 4 * x, 4);
                if ((pixel & mask) != (std::uint32_t(first) & mask)) {
                    drawn = true;
                    break;
                }
            }
        }
    } else {
        for (int y = 0; y < image->height && !drawn; ++y)
            for (int x = 0; x < image->width && !drawn; ++x)
                drawn = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return drawn;
}

// Milliseconds from the start of the program to the first drawn frame of a window the window
// manager took on for it; negative when none came within a minute. A start that makes a folder
// for later starts is let finish what it does after its window (Velmiro's benchmark build ends
// by itself once its first start's seed is complete): cut there, every later start would be
// finishing that seed.
double timeToFirstFrame(const Screen &screen, const QString &home, const QString &program, const QStringList &arguments,
                        int finishMs = 0)
{
    Display *display = screen.display;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    // Velmiro's benchmark build ends itself just after its first paint: kept a moment longer,
    // that paint reaches the screen as it does in the program.
    env.insert(QStringLiteral("VELMIRO_FIRST_PAINT_LINGER_MS"), QStringLiteral("1000"));
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    std::map<Window, Damage> watched;
    XSync(display, True);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    const long pid = long(child.processId());
    double ms = -1;
    // Takes on the process's windows as they enter the client list; a window already drawn when
    // it is found (the list is read after the window manager maps it) ends the time at once. A
    // window is this start's by its process id, not by being new: the server hands an ended
    // process's window ids to the next client, and the window manager may still list the old
    // window when the next start begins.
    const auto watchNewWindows = [&] {
        for (Window window : managedWindows(screen)) {
            if (watched.count(window) || windowPid(screen, window) != pid)
                continue;
            watched[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
            XSync(display, False);
            if (ms < 0 && showsAFrame(display, window))
                ms = double(clock.nsecsElapsed()) / 1e6;
        }
    };
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (ms < 0 && clock.elapsed() < 60000) {
        while (ms < 0 && XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            const double at = double(clock.nsecsElapsed()) / 1e6;
            if (e.type == PropertyNotify && e.xproperty.atom == screen.clientList) {
                watchNewWindows();
            } else if (e.type == screen.damageEvent + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(e);
                XDamageSubtract(display, damage.damage, None, None);
                if (watched.count(damage.drawable) && showsAFrame(display, damage.drawable))
                    ms = at;
            }
        }
        if (ms < 0)
            poll(&fd, 1, 100);
    }
    for (const auto &[window, damage] : watched)
        XDamageDestroy(display, damage);
    XSync(display, True);
    if (finishMs > 0)
        child.waitForFinished(finishMs);
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished();
    }
    // The next start begins on an empty desktop, as this one did.
    for (int wait = 0; wait < 50 && !managedWindows(screen).isEmpty(); ++wait)
        QThread::msleep(100);
    return ms;
}

void runPairs(benchmark::State &state, bool firstStart)
{
    const QString orage = QStandardPaths::findExecutable(QStringLiteral("orage"));
    Screen screen;
    screen.display = XOpenDisplay(nullptr);
    Display *display = screen.display;
    const char *missing = nullptr;
    int damageError = 0;
    if (!display)
        missing = "no X display";
    else if (orage.isEmpty())
        missing = "orage is not installed";
    else if (!XDamageQueryExtension(display, &screen.damageEvent, &damageError))
        missing = "the X server has no Damage extension";
    if (!missing) {
        XSetErrorHandler(ignoreXError);
        screen.clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
        for (int wait = 0; wait < 100 && !windowManagerRuns(screen); ++wait)
            QThread::msleep(100);
        if (!windowManagerRuns(screen))
            missing = "no window manager runs";
    }
    if (missing) {
        state.SkipWithError(missing);
        if (display)
            XCloseDisplay(display);
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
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
    if (!firstStart && (timeToFirstFrame(screen, homeOf(0), velmiro, velmiroArguments(0), 30000) < 0 ||
                        timeToFirstFrame(screen, homeOf(0), orage, {}, 2000) < 0)) {
        state.SkipWithError("the starts that make the folders failed");
        XCloseDisplay(display);
        return;
    }
    std::vector<double> ours, theirs, ratios;
    int round = 0;
    for (auto _ : state) {
        double a = 0, b = 0;
        if (round % 2 == 0) {
            a = timeToFirstFrame(screen, homeOf(round), velmiro, velmiroArguments(round));
            b = timeToFirstFrame(screen, homeOf(round), orage, {});
        } else {
            b = timeToFirstFrame(screen, homeOf(round), orage, {});
            a = timeToFirstFrame(screen, homeOf(round), velmiro, velmiroArguments(round));
        }
        ++round;
        if (a < 0 || b < 0) {
            state.SkipWithError("a start showed no drawn window");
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
