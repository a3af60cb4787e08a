// The system calls of a later start, from exec to the first drawn frame (first_frame.h): the
// program users run (src/velmiro) started under `strace -D -f -c`, so that the process the clock
// watches is the program itself, and killed as soon as its frame is seen. Each round gives the
// total of the calls and the calls of each kind; a second pass traces the opens alone, and
// counts how often the program folder was opened from its path. The counters are the medians of
// the rounds (calls_total, calls_<name> for the kinds that make up most of them, and
// folder_opened_by_path). With VELMIRO_KEEP_TRACE set to a file, the whole trace of one more
// start is kept there, to see where the calls come from. Needs strace; bench/startup/peer
// --syscalls runs this under xvfb-run with openbox.
#include "first_frame.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <map>
#include <string>
#include <vector>

#include <signal.h>

namespace {

// The program started under strace with options, killed at its first frame; false when no frame
// came. The tracer, a grandchild the clock does not wait for, is given a few seconds to write out.
bool tracedStart(startbench::FirstFrameClock &clock, const QString &home, const QString &folder,
                 const QStringList &straceOptions, const QString &output)
{
    QFile::remove(output);
    const QStringList arguments =
        QStringList{QStringLiteral("-D"), QStringLiteral("-f"), QStringLiteral("-o"), output} + straceOptions +
        QStringList{QStringLiteral(VELMIRO_PROGRAM), QStringLiteral("--appdir"), folder, QStringLiteral("--factory"),
                    QStringLiteral(VELMIRO_FACTORY_DIR)};
    const startbench::StartTimes times = clock.time(home, QStandardPaths::findExecutable(QStringLiteral("strace")),
                                                    arguments, {}, [](long pid) { ::kill(pid_t(pid), SIGKILL); });
    if (times.frameMs < 0)
        return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QFile f(output);
        if (f.open(QIODevice::ReadOnly) &&
            (straceOptions.contains(QStringLiteral("-c")) ? f.readAll().contains("total")
                                                          : f.readAll().contains("+++ killed by SIGKILL")))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void LaterStart(benchmark::State &state)
{
    startbench::FirstFrameClock clock;
    QString why;
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty() || !clock.open(&why)) {
        state.SkipWithError(why.isEmpty() ? "strace is not installed" : why.toUtf8().constData());
        return;
    }
    QTemporaryDir temporary;
    const QString home = temporary.filePath(QStringLiteral("home")), folder = temporary.filePath(QStringLiteral("app"));
    const QString output = temporary.filePath(QStringLiteral("trace"));
    const QStringList plain{QStringLiteral("--appdir"), folder, QStringLiteral("--factory"),
                            QStringLiteral(VELMIRO_FACTORY_DIR)};
    // The folder made, then started once more: the starts measured are later starts.
    if (clock.time(home, QStringLiteral(VELMIRO_PROGRAM), plain, startbench::seededFolder(folder)).frameMs < 0 ||
        clock.time(home, QStringLiteral(VELMIRO_PROGRAM), plain).frameMs < 0) {
        state.SkipWithError("the starts that make the folder failed");
        return;
    }
    std::map<std::string, std::vector<double>> calls;
    std::vector<double> totals, folderOpens;
    static const QRegularExpression row(
        QStringLiteral("^\\s*[0-9.]+\\s+[0-9.]+\\s+\\d+\\s+(\\d+)\\s+(?:\\d+\\s+)?(\\w+)$"));
    const QByteArray opened = "\"" + QFile::encodeName(QDir::cleanPath(folder));
    for (auto _ : state) {
        if (!tracedStart(clock, home, folder, {QStringLiteral("-c")}, output)) {
            state.SkipWithError("a traced start showed no drawn window");
            return;
        }
        QFile summary(output);
        summary.open(QIODevice::ReadOnly);
        std::map<std::string, double> counted;
        for (const QString &line : QString::fromLocal8Bit(summary.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = row.match(line);
            if (m.hasMatch())
                counted[m.captured(2).toStdString()] = m.captured(1).toDouble();
        }
        totals.push_back(counted["total"]);
        for (const char *name : {"openat", "close", "fcntl", "newfstatat", "statx", "read", "readlink", "fstat"})
            calls[name].push_back(counted[name]);
        if (!tracedStart(clock, home, folder, {QStringLiteral("-e"), QStringLiteral("trace=open,openat")}, output)) {
            state.SkipWithError("a traced start showed no drawn window");
            return;
        }
        QFile opens(output);
        opens.open(QIODevice::ReadOnly);
        double byPath = 0;
        for (const QByteArray &line : opens.readAll().split('\n'))
            if ((line.contains(opened + "\"") || line.contains(opened + "/\"")) && !line.contains("ENOENT"))
                ++byPath;
        folderOpens.push_back(byPath);
        // The whole trace of one more start, kept where asked, to see where the calls come from.
        if (const QString kept = qEnvironmentVariable("VELMIRO_KEEP_TRACE"); !kept.isEmpty())
            tracedStart(clock, home, folder, {QStringLiteral("-tt")}, kept);
    }
    state.counters["calls_total"] = startbench::median(totals);
    state.counters["folder_opened_by_path"] = startbench::median(folderOpens);
    for (const auto &[name, values] : calls)
        state.counters["calls_" + name] = startbench::median(values);
}

}  // namespace

BENCHMARK(LaterStart)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
