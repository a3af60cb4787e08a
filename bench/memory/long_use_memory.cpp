// Memory over a long use of a started window, in this process, on the fake platform over a copy
// of the factory program folder: offscreen, or with --desktop on an X server of its own under a
// window manager (Xvfb and openbox, in a home of its own), where the windows are real ones.
// First every page is visited, every window a user opens is opened and closed once and every
// view of the globes shown once; then, from a fixed seed, the user goes on at random: pages
// switched, the month changed on the Calendar page, any window a user opens opened and closed
// again, the globes of the Location and Sundial pages zoomed, enlarged, switched between their
// views and turned to other places. Each minute, on the Calendar page, the resident size
// (/proc/self/statm), the heap in use (mallinfo2: the arenas' blocks in use and malloc's own
// mappings), the live widgets and other objects, the windows shown and the actions done so far
// are written; at the end the growth from minute `--from` to the end, in MiB per ten minutes,
// by the ends and by a least-squares line through the minutes. A use whose memory is flat grows
// by well under 1 MiB per ten minutes.
//
// The program's clock runs on meanwhile, an hour a minute unless told otherwise, so that the
// use passes midnight and what is kept for a time or a day comes and goes.
//
// With --window-cycles C, before the random use each window is opened and closed C times more
// and what the heap holds more afterwards is written, per opening, with the objects left (only
// the window of that name in the table of openings with --window NAME).
//
//   long_use_memory [--minutes N] [--from M] [--seed S] [--clock-speed X] [--desktop]
//                   [--window-cycles C [--window NAME]]
//     N: minutes of random use after the first visits (25); M: the minute the growth is
//     measured from (5); S: the seed of the random use (1); X: how many times faster than
//     the real clock the program's runs (60).
#include "app/form1.h"
#include "app/page_table.h"
#include "platform/start_memory.h"
#include "support/form_fixture.h"
#include "support/window_openings.h"
#include "support/x_desktop.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

struct Sample {
    double minute = 0;
    double residentMiB = 0, heapMiB = 0;
    int widgets = 0, objects = 0, windows = 0;
    long actions = 0;
};

Sample sample(double minute, long actions)
{
    Sample s;
    s.minute = minute;
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    s.residentMiB = double(resident) * double(sysconf(_SC_PAGESIZE)) / kMiB;
    const struct mallinfo2 m = mallinfo2();
    s.heapMiB = double(m.uordblks + m.hblkhd) / kMiB;
    s.widgets = int(QApplication::allWidgets().size());
    // The objects below the application and the windows: timers, models, handlers' helpers.
    s.objects = int(QCoreApplication::instance()->findChildren<QObject *>().size());
    for (QWidget *w : QApplication::topLevelWidgets()) {
        s.objects += int(w->findChildren<QObject *>().size()) + 1;
        s.windows += w->isVisible() ? 1 : 0;
    }
    s.actions = actions;
    return s;
}

void write(const Sample &s)
{
    std::printf("%6.1f %12.2f %10.2f %8d %8d %8d %9ld\n", s.minute, s.residentMiB, s.heapMiB, s.widgets, s.objects,
                s.windows, s.actions);
    std::fflush(stdout);
}

// What the posted events and the timers due leave to do, done as the event loop does it after
// the user's input.
void settle()
{
    for (int turn = 0; turn < 1000; ++turn)
        if (!QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents))
            break;
}

class User {
public:
    User(TForm1 &form, quint32 seed) : form_(form), random_(seed) {}

    void visitPages()
    {
        for (int page = 0; page < PageCount; ++page)
            turnTo(page);
        turnTo(pgCalendar);
    }

    void openEveryWindow()
    {
        for (const testsupport::WindowOpening &o : testsupport::WindowOpenings())
            openAndClose(o);
        turnTo(pgCalendar);
    }

    void home() { turnTo(pgCalendar); }

    void openAndClose(const testsupport::WindowOpening &o)
    {
        QPointer<QWidget> window = o.open(form_);
        settle();
        if (window && window != &form_) {
            window->close();
            settle();
        }
    }

    void act()
    {
        const int what = int(random_.bounded(10));
        if (what < 4)
            turnTo(int(random_.bounded(PageCount)));
        else if (what < 6)
            changeMonth();
        else if (what < 8)
            openAndClose(testsupport::WindowOpenings()[random_.bounded(quint32(testsupport::WindowOpenings().size()))]);
        else
            useGlobe(int(random_.bounded(kGlobeSteps)));
    }

    // Each of the globes' steps twice: every view shown and left again.
    void visitGlobes()
    {
        for (int step = 0; step < 2 * kGlobeSteps; ++step)
            useGlobe(step % kGlobeSteps);
        turnTo(pgCalendar);
    }

private:
    void turnTo(int page)
    {
        ui::userSelectTab(form_.PageControl1, page);
        settle();
    }

    void changeMonth()
    {
        turnTo(pgCalendar);
        const QDate date(1990 + int(random_.bounded(50)), 1 + int(random_.bounded(12)), 1 + int(random_.bounded(28)));
        ui::userSetDate(form_.DateTimePicker1, date);
        settle();
    }

    // The Location page's globe and the buttons around it (some of which show the Sundial
    // page's globe, large or as a time zone map), or the Sundial page itself, its globe filling
    // the screen or not.
    static constexpr int kGlobeSteps = 11;
    void useGlobe(int what)
    {
        if (what >= 9) {
            // The Sundial page, now and then switched to the whole screen and back.
            turnTo(pgSundial);
            if (what == 10)
                ui::userClick(form_.ToolButton44);
            settle();
            return;
        }
        turnTo(pgLocation);
        ui::TComboBox *cities = form_.CityCombo;
        QWidget *const buttons[] = {form_.BitBtn40,      form_.BitBtn41,     form_.BitBtn45,     form_.SpeedButton17,
                                    form_.SpeedButton18, form_.ToolButton39, form_.ToolButton46, form_.ToolButton47};
        if (what < int(std::size(buttons)))
            ui::userClick(buttons[what]);
        else if (cities->count() > 0)
            ui::userChoose(cities, int(random_.bounded(quint32(cities->count()))));
        settle();
    }

    TForm1 &form_;
    QRandomGenerator random_;
};

const char *text(int argc, char **argv, const char *name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

double argument(int argc, char **argv, const char *name, double fallback)
{
    const char *value = text(argc, argv, name);
    return value ? std::atof(value) : fallback;
}

// MiB per ten minutes from the first sample to the last.
double byEnds(const std::vector<Sample> &s)
{
    const double minutes = s.back().minute - s.front().minute;
    return minutes > 0 ? 10.0 * (s.back().residentMiB - s.front().residentMiB) / minutes : 0;
}

// The slope of the least-squares line through the samples, in MiB per ten minutes.
double bySlope(const std::vector<Sample> &s, double Sample::*value)
{
    double mx = 0, my = 0;
    for (const Sample &x : s) {
        mx += x.minute;
        my += x.*value;
    }
    mx /= double(s.size());
    my /= double(s.size());
    double sxy = 0, sxx = 0;
    for (const Sample &x : s) {
        sxy += (x.minute - mx) * (x.*value - my);
        sxx += (x.minute - mx) * (x.minute - mx);
    }
    return sxx > 0 ? 10.0 * sxy / sxx : 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const double minutes = argument(argc, argv, "--minutes", 25);
    const double from = argument(argc, argv, "--from", 5);
    const auto seed = quint32(argument(argc, argv, "--seed", 1));
    const double clockSpeed = argument(argc, argv, "--clock-speed", 60);
    std::optional<testsupport::TestDesktop> desktop;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--desktop") == 0) {
            desktop.emplace();
            if (!desktop->get()) {
                std::fprintf(stderr, "long_use_memory: no desktop: %s\n", qPrintable(desktop->why()));
                return 1;
            }
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::FormFixture f{false};
    f.start();
    // The heap settles as the program's own does once its window is drawn.
    platform::StartMemory::endAtNextPaint(*f);
    settle();
    User user(*f, seed);
    std::printf("minute  resident_MiB  heap_MiB  widgets  objects  windows  actions\n");
    write(sample(-1, 0));  // the first frame
    user.visitPages();
    user.openEveryWindow();
    user.visitGlobes();
    write(sample(0, 0));  // every page and window visited once
    if (const int cycles = int(argument(argc, argv, "--window-cycles", 0)); cycles > 0) {
        std::printf("\nwindow  KiB_left_per_opening  objects_left\n");
        const char *only = text(argc, argv, "--window");
        for (const testsupport::WindowOpening &o : testsupport::WindowOpenings()) {
            if (only && std::strcmp(only, o.name) != 0)
                continue;
            user.home();
            const Sample before = sample(0, 0);
            for (int i = 0; i < cycles; ++i)
                user.openAndClose(o);
            user.home();
            const Sample after = sample(0, 0);
            std::printf("%-22s %10.2f %8d\n", o.name, (after.heapMiB - before.heapMiB) * 1024.0 / cycles,
                        after.objects - before.objects);
        }
        std::printf("\n");
    }
    std::vector<Sample> samples;
    QElapsedTimer clock;
    clock.start();
    long actions = 0;
    int minute = 1;
    testsupport::FakeClock &programClock = *f.fake->clock;
    const QDateTime startTime = programClock.current;
    const qint64 startMonotonic = programClock.monotonic;
    while (minute <= minutes) {
        user.act();
        ++actions;
        const auto passed = qint64(double(clock.elapsed()) * clockSpeed);
        programClock.current = startTime.addMSecs(passed);
        programClock.monotonic = startMonotonic + passed;
        if (clock.elapsed() >= minute * 60000LL) {
            // Each minute's sample on the Calendar page, where the use began: what the other
            // pages hold while they are shown is not counted, what they keep after is.
            user.home();
            const Sample s = sample(minute, actions);
            write(s);
            if (minute >= from)
                samples.push_back(s);
            ++minute;
        }
    }
    if (samples.size() >= 2) {
        const Sample &a = samples.front(), &b = samples.back();
        std::printf("\nresident: %.2f MiB at minute %.0f, %.2f MiB at minute %.0f\n", a.residentMiB, a.minute,
                    b.residentMiB, b.minute);
        std::printf("growth from minute %.0f, MiB per 10 minutes: resident %+.2f (line %+.2f), heap in use %+.2f "
                    "(line %+.2f)\n",
                    a.minute, byEnds(samples), bySlope(samples, &Sample::residentMiB),
                    10.0 * (b.heapMiB - a.heapMiB) / (b.minute - a.minute), bySlope(samples, &Sample::heapMiB));
    }
    return 0;
}
