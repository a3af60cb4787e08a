#include "support/x_desktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char **environ;

namespace testsupport {

namespace {

// A program started with its output thrown away, in a process group of its own, ended with
// this process if it dies first. keepFd stays open in it.
pid_t spawn(const QString &program, const QStringList &arguments, const QList<QByteArray> &environment, int keepFd)
{
    // Everything the child needs is made before the fork: after it only plain system calls.
    std::vector<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString &a : arguments)
        argBytes.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envBytes(environment.begin(), environment.end());
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const QByteArray name = entry.left(entry.indexOf('=') + 1);
        bool replaced = false;
        for (const QByteArray &mine : environment)
            replaced = replaced || mine.startsWith(name);
        if (!replaced)
            envBytes.push_back(entry);
    }
    std::vector<char *> envp;
    for (QByteArray &e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setpgid(0, 0);
    const int null = open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2})
        if (fd != keepFd)
            dup2(null, fd);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

// Ends a started program: asked first, forced when it does not end within a second.
void end(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    QDeadlineTimer deadline(1000);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        QThread::msleep(10);
    }
    pid = -1;
}

bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Errors of requests about windows that have just gone are expected: a window is asked about
// while it may be closing. Xlib's own handler would end the process.
int ignoreError(Display *, XErrorEvent *) { return 0; }

Atom atom(Display *d, const char *name) { return XInternAtom(d, name, False); }

// A request to the window manager about a window (a message of `type` sent to the root window,
// as the window-manager conventions have clients ask), sent to the server before it returns.
void askWindowManager(Display *d, Window window, const char *type, long l0 = 0, long l1 = 0)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = atom(d, type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
}

}  // namespace

QList<unsigned long> windowLongs(Display *d, XWindowId w, const char *property, unsigned long type)
{
    QList<unsigned long> out;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, w, atom(d, property), 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        out = QList<unsigned long>(items, items + count);
    }
    if (data)
        XFree(data);
    return out;
}

TestDesktop::TestDesktop()
{
    const QString home = home_.path();
    for (const auto &[name, folder] :
         {std::pair{"HOME", ""}, std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
          std::pair{"XDG_CACHE_HOME", "/.cache"}, std::pair{"XDG_RUNTIME_DIR", "/run"}}) {
        QDir().mkpath(home + QLatin1String(folder));
        qputenv(name, QFile::encodeName(home + QLatin1String(folder)));
    }
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    installed_ = XDesktop::available(&why_);
    if (!installed_) {
        why_ += QStringLiteral(" is not installed");
        return;
    }
    started_ = desktop_.start(home, 10000, &why_);
    if (started_) {
        qputenv("DISPLAY", desktop_.display());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

bool XDesktop::available(QString *missing)
{
    for (const char *program : {"Xvfb", "openbox"})
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()) {
            if (missing)
                *missing = QLatin1String(program);
            return false;
        }
    return true;
}

XDesktop::~XDesktop() { stop(); }

void XDesktop::stop()
{
    end(manager_);
    end(server_);
}

QString XDesktop::frameBufferFile() const { return frameBuffer_.path() + QStringLiteral("/Xvfb_screen0"); }

QImage XDesktop::screen() const
{
    // An XWD file: a header of 32-bit big-endian fields, the colour map, then the pixels, which
    // the server writes 32 bits each in this machine's order (0x00RRGGBB).
    QFile file(frameBufferFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    auto field = [&](int n) -> quint32 {
        if (bytes.size() < 4 * (n + 1))
            return 0;
        const auto *b = reinterpret_cast<const uchar *>(bytes.constData()) + 4 * n;
        return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
    };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                  bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const qint64 start = qint64(headerSize) + 12 * qint64(colours);
    if (bitsPerPixel != 32 || byteOrder != (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0u : 1u) || width == 0 ||
        bytesPerLine < 4 * width || start + qint64(bytesPerLine) * height > bytes.size())
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < int(height); ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + start + qint64(bytesPerLine) * y, 4 * width);
    return image;
}

bool XDesktop::start(const QString &home, int timeoutMs, QString *why)
{
    auto fail = [&](const QString &reason) {
        stop();
        if (why)
            *why = reason;
        return false;
    };
    QDeadlineTimer deadline(timeoutMs);
    // The server writes the number of the display it found free into the pipe.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return fail(QStringLiteral("no pipe"));
    server_ = spawn(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                    {QStringLiteral("-displayfd"), QString::number(pipeFds[1]), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp"), QStringLiteral("-fbdir"), frameBuffer_.path()},
                    {}, pipeFds[1]);
    close(pipeFds[1]);
    QByteArray number;
    while (!number.endsWith('\n')) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (poll(&p, 1, int(std::max<qint64>(1, deadline.remainingTime()))) <= 0 || deadline.hasExpired())
            break;
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(pipeFds[0]);
    if (!number.endsWith('\n'))
        return fail(QStringLiteral("Xvfb named no display"));
    display_ = ':' + number.trimmed();

    const QByteArray h = QFile::encodeName(home);
    manager_ = spawn(QStandardPaths::findExecutable(QStringLiteral("openbox")), {QStringLiteral("--sm-disable")},
                     {"DISPLAY=" + display_, "HOME=" + h, "XDG_CONFIG_HOME=" + h + "/.config",
                      "XDG_CACHE_HOME=" + h + "/.cache", "XDG_DATA_HOME=" + h + "/.local/share"},
                     -1);
    // The window manager is there once it names its check window on the root window.
    Display *d = XOpenDisplay(display_.constData());
    if (!d)
        return fail(QStringLiteral("cannot open display ") + QString::fromLatin1(display_));
    XSetErrorHandler(ignoreError);
    bool managed = false;
    while (!managed && !deadline.hasExpired() && !exited(manager_)) {
        managed = !windowLongs(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty();
        if (!managed)
            QThread::msleep(20);
    }
    XCloseDisplay(d);
    if (!managed)
        return fail(QStringLiteral("openbox did not manage the screen"));
    return true;
}

// ---- The user ------------------------------------------------------------------------------

XUser::XUser(const QByteArray &display) : display_(XOpenDisplay(display.constData())) { XSetErrorHandler(ignoreError); }

XUser::~XUser()
{
    if (display_)
        XCloseDisplay(display_);
}

QList<XWindowId> XUser::stacking()
{
    return windowLongs(display_, DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

XWindowId XUser::focus()
{
    Window w = 0;
    int revert = 0;
    XGetInputFocus(display_, &w, &revert);
    return w;
}

bool XUser::viewable(XWindowId window)
{
    XWindowAttributes a{};
    return XGetWindowAttributes(display_, window, &a) && a.map_state == IsViewable;
}

QRect XUser::screenRect(XWindowId window)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display_, window, &a))
        return {};
    return QRect(toScreen(window, QPoint(0, 0)), QSize(a.width, a.height));
}

QPoint XUser::toScreen(XWindowId window, QPoint inWindow)
{
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), inWindow.x(), inWindow.y(), &x, &y, &child);
    return {x, y};
}

bool XUser::keptAbove(XWindowId window)
{
    return windowLongs(display_, window, "_NET_WM_STATE", XA_ATOM).contains(atom(display_, "_NET_WM_STATE_ABOVE"));
}

XWindowId XUser::transientFor(XWindowId window)
{
    Window parent = 0;
    return XGetTransientForHint(display_, window, &parent) ? parent : 0;
}

QString XUser::title(XWindowId window)
{
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QString text;
    if (XGetWindowProperty(display_, window, atom(display_, "_NET_WM_NAME"), 0, 1024, False,
                           atom(display_, "UTF8_STRING"), &actual, &format, &count, &after, &data) == Success &&
        data && format == 8)
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(count));
    if (data)
        XFree(data);
    return text;
}

QImage XUser::screen()
{
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display_, root, &a))
        return {};
    XImage *shot = XGetImage(display_, root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage image(a.width, a.height, QImage::Format_RGB32);
    for (int y = 0; y < a.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < a.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            line[x] = qRgb(int((pixel & shot->red_mask) >> 16), int((pixel & shot->green_mask) >> 8),
                           int(pixel & shot->blue_mask));
        }
    }
    XDestroyImage(shot);
    return image;
}

XWindowId XUser::frameOf(XWindowId window)
{
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

XWindowId XUser::topLevelAt(QPoint screen)
{
    const Window root = DefaultRootWindow(display_);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, root, root, screen.x(), screen.y(), &x, &y, &child);
    return child;
}

namespace {

// The widest of a window's shown children at least 8 pixels high (the title bar's buttons are
// squares, its edges a few pixels thin), whose bottom lies above `below`; 0 when none.
XWindowId widestPart(Display *d, XWindowId parent, int below, QRect *where)
{
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    XWindowId widest = 0;
    if (!XQueryTree(d, parent, &root, &up, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || a.height < 8 ||
            a.y + a.height > below)
            continue;
        if (!widest || a.width > where->width()) {
            widest = children[i];
            *where = QRect(a.x, a.y, a.width, a.height);
        }
    }
    if (children)
        XFree(children);
    return widest;
}

}  // namespace

QRect XUser::titleLabel(XWindowId window)
{
    const XWindowId frame = frameOf(window);
    if (frame == window)
        return {};
    // The title bar lies above the window in its frame, and its label is its widest part.
    const QPoint inFrame = toScreen(window, QPoint(0, 0)) - toScreen(frame, QPoint(0, 0));
    QRect bar, label;
    const XWindowId titleBar = widestPart(display_, frame, inFrame.y(), &bar);
    if (!titleBar)
        return {};
    const XWindowId part = widestPart(display_, titleBar, bar.height(), &label);
    if (!part)
        return {};
    return QRect(toScreen(part, QPoint(0, 0)), label.size());
}

XWindowId XUser::activeWindow()
{
    const QList<unsigned long> active =
        windowLongs(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.isEmpty() ? 0 : active.first();
}

void XUser::activate(XWindowId window)
{
    // Asked for by a pager or task bar (source 2): the user's own choice.
    askWindowManager(display_, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void XUser::minimise(XWindowId window)
{
    // The ICCCM request a window manager's minimise button stands for (WM_CHANGE_STATE, iconic).
    XIconifyWindow(display_, window, DefaultScreen(display_));
    XSync(display_, False);
}

void XUser::askToClose(XWindowId window)
{
    // Asked for by a pager or task bar (source 2), as the close button of the frame does.
    askWindowManager(display_, window, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}

XWindowId XUser::openWindow(const QString &title, const QRect &at)
{
    Display *d = display_;
    const Window w =
        XCreateSimpleWindow(d, DefaultRootWindow(d), at.x(), at.y(), unsigned(at.width()), unsigned(at.height()), 0,
                            BlackPixel(d, DefaultScreen(d)), WhitePixel(d, DefaultScreen(d)));
    const QByteArray name = title.toUtf8();
    XChangeProperty(d, w, atom(d, "_NET_WM_NAME"), atom(d, "UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(name.constData()), int(name.size()));
    // Placed where asked, as a window the user put there.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = at.x();
    hints.y = at.y();
    hints.width = at.width();
    hints.height = at.height();
    XSetWMNormalHints(d, w, &hints);
    XMapWindow(d, w);
    XSync(d, False);
    return w;
}

void XUser::closeWindow(XWindowId window)
{
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

void XUser::click(QPoint screen, unsigned button)
{
    XTestFakeMotionEvent(display_, -1, screen.x(), screen.y(), CurrentTime);
    XSync(display_, False);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void XUser::drag(QPoint from, QPoint to, unsigned button, const std::function<void()> &pressed)
{
    moveTo(from);
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
    if (pressed)
        pressed();
    // In steps a person's hand makes, each given time to reach the program and the window
    // manager, which start a move only once the pointer has gone a few pixels.
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
        QThread::msleep(15);
        moveTo(from + (to - from) * i / kSteps);
    }
    QThread::msleep(50);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
}

void XUser::sendMark(XWindowId window, const char *type, long value)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = atom(display_, type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = value;
    XSendEvent(display_, window, False, NoEventMask, &e);
    XSync(display_, False);
}

unsigned long XUser::atomNamed(const char *name) { return atom(display_, name); }

void XUser::moveTo(QPoint screen)
{
    XTestFakeMotionEvent(display_, -1, screen.x(), screen.y(), CurrentTime);
    XSync(display_, False);
}

void XUser::key(const char *keysymName)
{
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

void sendToolkitRequests()
{
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        XSync(x11->display(), False);
}

// The window manager reads its events in the order the server sends them: once it has answered
// a request for the frame it would draw round a window of ours (_NET_REQUEST_FRAME_EXTENTS, which
// it answers by setting _NET_FRAME_EXTENTS on that window), it has handled every request that
// came before ours.
bool XUser::windowManagerCaughtUp(int timeoutMs)
{
    Display *d = display_;
    if (!probe_)
        probe_ = XCreateSimpleWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, 0);
    XDeleteProperty(d, probe_, atom(d, "_NET_FRAME_EXTENTS"));
    askWindowManager(d, probe_, "_NET_REQUEST_FRAME_EXTENTS");
    // Polled often: tests ask for this before each look, and the answer takes about a millisecond.
    QDeadlineTimer deadline(timeoutMs);
    while (windowLongs(d, probe_, "_NET_FRAME_EXTENTS", XA_CARDINAL).isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(500);
    }
    return true;
}

bool XUser::waitFor(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QThread::msleep(20);
    }
    return true;
}

}  // namespace testsupport
