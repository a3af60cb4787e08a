#include "first_frame.h"

#include "process_memory.h"

#include "base/ini_file.h"

#include "support/x_desktop.h"

#include <benchmark/benchmark.h>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sched.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

namespace startbench {

namespace {

// Windows vanish while they are looked at (a start ends, a splash closes): their errors say
// nothing about the start.
int ignoreXError(Display *, XErrorEvent *) { return 0; }

// The windows the window manager manages now.
QList<unsigned long> managedWindows(Display *display)
{
    return testsupport::windowLongs(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
}

// The process a window says it belongs to (_NET_WM_PID); 0 when it does not say.
long windowPid(Display *display, Window window)
{
    const QList<unsigned long> pid = testsupport::windowLongs(display, window, "_NET_WM_PID", XA_CARDINAL);
    return pid.size() == 1 ? long(pid.front()) : 0;
}

bool windowManagerRuns(Display *display)
{
    return !testsupport::windowLongs(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
                .isEmpty();
}

bool viewable(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// "0,1", "2-3": the processors named; empty for an empty or unreadable list.
std::vector<int> parseCpus(const QByteArray &list)
{
    std::vector<int> cpus;
    for (const QByteArray &part : list.split(',')) {
        const QList<QByteArray> ends = part.trimmed().split('-');
        bool firstOk = false, lastOk = false;
        const int first = ends.value(0).toInt(&firstOk);
        const int last = ends.size() == 2 ? ends.value(1).toInt(&lastOk) : first;
        if (!firstOk || (ends.size() == 2 && !lastOk) || ends.size() > 2 || first < 0 || last < first ||
            last >= CPU_SETSIZE)
            return {};
        for (int cpu = first; cpu <= last; ++cpu)
            cpus.push_back(cpu);
    }
    return cpus;
}

}  // namespace

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void setMedians(benchmark::State &state,
                std::initializer_list<std::pair<const char *, const std::vector<double> &>> counters)
{
    for (const auto &[name, values] : counters)
        state.counters[name] = median(values);
}

double smallest(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double largest(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

std::function<bool()> seededFolder(const QString &folder)
{
    return [folder] {
        return QFileInfo::exists(folder + QStringLiteral("/VL600.INI")) &&
               !QFileInfo::exists(folder + QStringLiteral("/.velmiro-seed-rest"));
    };
}

bool startedBefore(const QString &folder)
{
    const QString path = folder + QStringLiteral("/VL600.INI");
    base::IniFile ini;
    if (!ini.load(path))
        return false;
    ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Times VL Used: "), 10);
    return ini.save(path);
}

void inRounds(benchmark::internal::Benchmark *b, int rounds, benchmark::TimeUnit unit)
{
    b->UseManualTime()
        ->Unit(unit)
        ->Iterations(rounds)
        ->ComputeStatistics("min", smallest)
        ->ComputeStatistics("max", largest);
}

bool PeerRun::open(benchmark::State &state)
{
    QString why = QStringLiteral("orage is not installed");
    orage = QStandardPaths::findExecutable(QStringLiteral("orage"));
    if (!orage.isEmpty() && clock.open(&why))
        return true;
    state.SkipWithError(why.toUtf8().constData());
    return false;
}

bool PeerRun::makeFolders(benchmark::State &state, const QString &home, const QString &program,
                          const QStringList &arguments, const QString &folder)
{
    if (clock.time(home, program, arguments, seededFolder(folder)).frameMs >= 0) {
        // orage writes what it keeps in its home folder within two seconds of its start: the
        // deadline begins with that start, not before Velmiro's, whose seeding may take longer.
        const QDeadlineTimer deadline(2000);
        if (clock.time(home, orage, {}, [&deadline] { return deadline.hasExpired(); }).frameMs >= 0)
            return true;
    }
    state.SkipWithError("the starts that make the folders failed");
    return false;
}

struct FirstFrameClock::SharedImage {
    XShmSegmentInfo segment{};
    std::size_t bytes = 0;

    // The drawable's rectangle read into the segment, or none: it does not fit, or the server
    // refuses the read (the drawable has gone, say).
    XImage *read(Display *display, Drawable drawable, Visual *visual, int depth, int x, int y, unsigned width,
                 unsigned height)
    {
        XImage *image =
            XShmCreateImage(display, visual, unsigned(depth), ZPixmap, segment.shmaddr, &segment, width, height);
        if (image && std::size_t(image->bytes_per_line) * height <= bytes &&
            XShmGetImage(display, drawable, image, x, y, AllPlanes))
            return image;
        if (image)
            destroy(image);
        return nullptr;
    }

    // Frees an image, read into the segment or not, but never the segment.
    void destroy(XImage *image) const
    {
        if (image->data == segment.shmaddr)
            image->data = nullptr;
        XDestroyImage(image);
    }

    void detach(Display *display)
    {
        XShmDetach(display, &segment);
        XSync(display, False);
        shmdt(segment.shmaddr);
    }
};

FirstFrameClock::FirstFrameClock() = default;

// A screen's worth of memory the server has attached, or none: the server may lack MIT-SHM or be
// unable to attach (another machine, another user's memory).
std::unique_ptr<FirstFrameClock::SharedImage> FirstFrameClock::attachSharedImage(Display *display)
{
    if (!XShmQueryExtension(display))
        return nullptr;
    const int screen = DefaultScreen(display);
    const unsigned width = unsigned(DisplayWidth(display, screen)), height = unsigned(DisplayHeight(display, screen));
    auto shared = std::make_unique<SharedImage>();
    shared->bytes = std::size_t(width) * height * 4;
    XShmSegmentInfo &segment = shared->segment;
    segment.shmid = shmget(IPC_PRIVATE, shared->bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0)
        return nullptr;
    void *address = shmat(segment.shmid, nullptr, 0);
    if (address == reinterpret_cast<void *>(-1)) {
        shmctl(segment.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    segment.shmaddr = static_cast<char *>(address);
    segment.readOnly = False;
    XShmAttach(display, &segment);
    XSync(display, False);
    // Marked for removal at once: it goes when the last process holding it detaches or ends.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    // A read of the whole screen proves the attachment (a refused attachment fails it) and has
    // both sides touch every page before the first start.
    XImage *image = shared->read(display, DefaultRootWindow(display), DefaultVisual(display, screen),
                                 DefaultDepth(display, screen), 0, 0, width, height);
    if (!image) {
        shared->detach(display);
        return nullptr;
    }
    shared->destroy(image);
    return shared;
}

// True once the window, viewable, holds more than one colour: a drawn frame, not the background
// (of the window, its frame or the screen behind it) that shows before the toolkit draws. Only
// the part of the window on the screen is read (the server refuses a read beyond it, and a large
// window placed by the window manager may reach past the screen's edge).
bool FirstFrameClock::showsAFrame(unsigned long window)
{
    Display *const display = display_;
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
    const unsigned width = unsigned(right - left), height = unsigned(bottom - top);
    // Read the other way where the shared read is refused: the window may refuse that read alone.
    XImage *image = shared_
                        ? shared_->read(display, window, attributes.visual, attributes.depth, left, top, width, height)
                        : nullptr;
    if (!image)
        image = XGetImage(display, window, left, top, width, height, AllPlanes, ZPixmap);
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
    if (shared_)
        shared_->destroy(image);
    else
        XDestroyImage(image);
    return drawn;
}

FirstFrameClock::~FirstFrameClock()
{
    if (!display_)
        return;
    if (shared_)
        shared_->detach(display_);
    XCloseDisplay(display_);
}

bool FirstFrameClock::open(QString *why)
{
    display_ = XOpenDisplay(nullptr);
    int damageError = 0;
    if (!display_) {
        *why = QStringLiteral("no X display");
        return false;
    }
    if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
        *why = QStringLiteral("the X server has no Damage extension");
        return false;
    }
    XSetErrorHandler(ignoreXError);
    for (int wait = 0; wait < 100 && !windowManagerRuns(display_); ++wait)
        QThread::msleep(100);
    if (!windowManagerRuns(display_)) {
        *why = QStringLiteral("no window manager runs");
        return false;
    }
    cpus_ = parseCpus(qgetenv("VELMIRO_MEASURE_CPUS"));
    // The client list's changes announce a window taken on; the window manager's frames,
    // children of the root, announce their mapping.
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask | SubstructureNotifyMask);
    shared_ = attachSharedImage(display_);
    return true;
}

StartTimes FirstFrameClock::time(const QString &home, const QString &program, const QStringList &arguments,
                                 const std::function<bool()> &finished, const std::function<void(long pid)> &shown,
                                 const QStringList &environment)
{
    Display *display = display_;
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    // Nobody answers a message box here: Velmiro's (the first run's, a later start's prompts,
    // all of them after its first frame) are answered on its standard error instead.
    env.insert(QStringLiteral("VELMIRO_UNATTENDED"), QStringLiteral("1"));
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    if (!cpus_.empty()) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : cpus_)
            CPU_SET(cpu, &set);
        child.setChildProcessModifier([set] { sched_setaffinity(0, sizeof set, &set); });
    }
    std::map<Window, Damage> watched;
    XSync(display, True);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    const long pid = long(child.processId());
    StartTimes times;
    const auto now = [&clock] { return double(clock.nsecsElapsed()) / 1e6; };
    const auto noteMapped = [&] {
        for (const auto &[window, damage] : watched)
            if (times.mappedMs < 0 && viewable(display, window))
                times.mappedMs = now();
    };
    // Takes on the process's windows as they enter the client list; a window already drawn when
    // it is found (the list is read after the window manager maps it) ends the time at once. A
    // window is this start's by its process id, not by being new: the server hands an ended
    // process's window ids to the next client, and the window manager may still list the old
    // window when the next start begins.
    const auto watchNewWindows = [&] {
        for (Window window : managedWindows(display)) {
            if (watched.count(window) || windowPid(display, window) != pid)
                continue;
            watched[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
            XSync(display, False);
            noteMapped();
            if (times.frameMs < 0 && showsAFrame(window))
                times.frameMs = now();
        }
    };
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (times.frameMs < 0 && clock.elapsed() < 60000) {
        while (times.frameMs < 0 && XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            const double at = now();
            if (e.type == PropertyNotify && e.xproperty.atom == clientList) {
                watchNewWindows();
            } else if (e.type == MapNotify) {
                noteMapped();
            } else if (e.type == damageEvent_ + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(e);
                XDamageSubtract(display, damage.damage, None, None);
                if (watched.count(damage.drawable) && showsAFrame(damage.drawable)) {
                    times.frameMs = at;
                    if (times.mappedMs < 0)
                        times.mappedMs = at;
                }
            }
        }
        if (times.frameMs < 0)
            poll(&fd, 1, 100);
    }
    // The peak is read as soon as the frame is seen: what the process does after its frame
    // (the memory of the work it leaves for later) is not the first frame's.
    if (times.frameMs >= 0)
        times.peakMiB = residentMemory(pid).peakMiB;
    // Where the memory lies at the frame, for whoever looks into it: each start's mappings as
    // the kernel gives them, in the folder VELMIRO_FRAME_SMAPS names (<program>-<pid>.smaps).
    if (const QString folder = qEnvironmentVariable("VELMIRO_FRAME_SMAPS"); !folder.isEmpty() && times.frameMs >= 0) {
        QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
        QFile copy(QStringLiteral("%1/%2-%3.smaps").arg(folder, QFileInfo(program).fileName()).arg(pid));
        if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(smaps.readAll());
    }
    for (const auto &[window, damage] : watched)
        XDamageDestroy(display, damage);
    XSync(display, True);
    if (shown && times.frameMs >= 0)
        shown(pid);
    // Without an event loop the process's state stays Starting: waitForFinished both waits and
    // notes an end, where the state alone would never read Running.
    if (finished && times.frameMs >= 0) {
        for (int wait = 0; wait < 600 && !finished(); ++wait)
            if (child.state() == QProcess::NotRunning || child.waitForFinished(100))
                break;
    }
    child.terminate();
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished();
    }
    // The next start begins on an empty desktop, as this one did.
    for (int wait = 0; wait < 50 && !managedWindows(display).isEmpty(); ++wait)
        QThread::msleep(100);
    XSync(display, True);
    return times;
}

}  // namespace startbench
