// From exec to the first frame on the screen, as a user sees a start, for the start benchmarks.
// Each start is a new process; its time ends when the first window the window manager took on
// for that process (_NET_CLIENT_LIST, _NET_WM_PID) shows a drawn frame: the X server's Damage
// extension reports each drawing into the window, and the first after which the window's pixels
// are no longer one blank colour ends the time (the same yardstick whatever toolkit draws; the
// mapping alone, or a background fill, is not a frame). The time the window came on the screen
// (viewable) is kept beside it. The window is read back through memory shared with the server:
// read through the request stream, a window of 576 x 472 took the server 7-8 ms under Xvfb, in
// which the server drew nothing else and the clock noticed no drawing, so that a larger window's
// start was both slowed and seen late.
// The programs timed run on the processors VELMIRO_MEASURE_CPUS names ("0,1", "2-3"; all when
// unset), the clock itself wherever the system puts it: what a program does after its frame
// does not hold up the watching of the next one.
// Needs an X display with the Damage extension and an EWMH window manager (bench/startup/peer
// runs the benchmarks under xvfb-run with openbox and one session bus).
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

using Display = struct _XDisplay;

#include <benchmark/benchmark.h>

namespace startbench {

// The middle value (the upper of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);
// Each named counter of the run := the median of its values.
void setMedians(benchmark::State &state,
                std::initializer_list<std::pair<const char *, const std::vector<double> &>> counters);
// The smallest and the largest value; 0 for none (the runs' aggregates).
double smallest(const std::vector<double> &values);
double largest(const std::vector<double> &values);

struct StartTimes {
    double mappedMs = -1;  // the window viewable
    double frameMs = -1;   // its first drawn frame; negative when none came within a minute
    // The process's peak resident memory (VmHWM) when the frame was seen, in MiB; negative when
    // it could not be read.
    double peakMiB = -1;
};

class FirstFrameClock {
public:
    FirstFrameClock();
    ~FirstFrameClock();
    FirstFrameClock(const FirstFrameClock &) = delete;
    FirstFrameClock &operator=(const FirstFrameClock &) = delete;

    // Opens the display and waits up to ten seconds for the window manager; false, with the
    // reason, when either is missing.
    bool open(QString *why);

    // Starts the program with HOME and the XDG folders in `home` and times it to its first
    // drawn frame. A start that makes a folder for later starts is let finish what it does after
    // its window: `finished`, when given, is asked every 100 ms after the frame (for at most a
    // minute) before the program is told to end; cut short, every later start would be
    // finishing that work. The program is ended (SIGTERM, as a desktop's logout does) and the
    // time returns once its windows are gone, so that the next start begins on an empty desktop.
    // `shown`, when given, is called with the process id once the frame is seen (and before
    // `finished` is asked), for what a benchmark does with the window on the screen.
    // `environment` is added to the program's.
    StartTimes time(const QString &home, const QString &program, const QStringList &arguments,
                    const std::function<bool()> &finished = {}, const std::function<void(long pid)> &shown = {},
                    const QStringList &environment = {});

private:
    // Whether the window, viewable, holds more than one colour (see first_frame.cpp).
    bool showsAFrame(unsigned long window);

    Display *display_ = nullptr;
    int damageEvent_ = 0;
    std::vector<int> cpus_;  // where the programs run; empty: anywhere
    // A screen's worth of memory shared with the X server, through which windows are read back
    // (MIT-SHM); none where the server cannot attach it.
    struct SharedImage;
    static std::unique_ptr<SharedImage> attachSharedImage(Display *display);
    std::unique_ptr<SharedImage> shared_;
};

// Velmiro's first start copies the rest of the factory tree after its window: the program
// folder is ready for later starts once that copy has taken its mark away.
std::function<bool()> seededFolder(const QString &folder);

// Marks the program folder's settings as started ten times before, as the idle benchmark's are:
// every start on it is then an ordinary later start, without the questions of the second and the
// fifth (which show the Location and the Event Editor pages). False when they cannot be written.
bool startedBefore(const QString &folder);

// The start benchmarks' runs: `rounds` iterations timed by the benchmark itself, in `unit`; over
// repetitions the aggregates add the smallest and the largest run.
void inRounds(benchmark::internal::Benchmark *b, int rounds, benchmark::TimeUnit unit);

// What the start and memory benchmarks begin with: the clock, the peer they compare with
// (orage), and a temporary folder for the program folders and homes of the run.
struct PeerRun {
    FirstFrameClock clock;
    QString orage;
    QTemporaryDir temporary;
    // Finds orage on the search path and opens the clock; false, with the run skipped and the
    // reason given, when either fails.
    bool open(benchmark::State &state);
    // The untimed starts that make the folders: Velmiro's (`program` with `arguments`) let
    // finish seeding its program folder `folder`, then orage's, let run two seconds, both with
    // `home`. False, with the run skipped, when either shows no drawn window.
    bool makeFolders(benchmark::State &state, const QString &home, const QString &program, const QStringList &arguments,
                     const QString &folder);
};

}  // namespace startbench
