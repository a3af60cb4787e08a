// Downloads in a process of their own (velmiro-fetch, fetch_main.cpp), which loads Qt Network
// and its TLS libraries for the one download and takes them, with every buffer and cache they
// keep, when it ends: a download leaves the program as large as it was. The file is written
// here, with the writer the program gives.
#include "platform/online_module.h"

#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <set>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

namespace {

// The process's own time-out ends it first; this one only ends a process that hangs past it.
constexpr int kHangMs = 15000;
// What is kept of a download process's answer beyond the download's own size: its first line
// and the progress lines not read yet. A process that sends more is refused and ended.
constexpr qint64 kAnswerMarginBytes = 64 * 1024;

// Whether a download process's answer (its progress lines read) is all there: "done SIZE", a line
// break and exactly SIZE bytes, or a SIZE beyond maxBytes (refused unread), or "failed MESSAGE"
// and a line break.
bool answered(const QByteArray &out, qint64 maxBytes)
{
    const qsizetype lineEnd = out.indexOf('\n');
    if (lineEnd < 0)
        return false;
    if (out.startsWith("failed "))
        return true;
    bool sized = false;
    const qint64 size = out.startsWith("done ") ? out.mid(5, lineEnd - 5).toLongLong(&sized) : -1;
    return sized && size >= 0 && (out.size() - lineEnd - 1 == size || (maxBytes > 0 && size > maxBytes));
}

// Every download process running, of every network service, for the program's end.
std::set<QProcess *> &allRunning()
{
    static std::set<QProcess *> running;
    return running;
}

class FetchProcessNet : public Net {
public:
    FetchProcessNet(std::function<QString()> program, FileWriter write, ConnectionCheck connectionState)
        : program_(std::move(program)), write_(write), connectionState_(std::move(connectionState))
    {}

    ~FetchProcessNet() override
    {
        // Downloads still running end unanswered with the program.
        for (QProcess *process : running_) {
            allRunning().erase(process);
            process->disconnect();
            process->kill();
            process->waitForFinished(1000);
            delete process;
        }
    }

    void download(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                  std::function<void(const DownloadResult &)> done) override
    {
        downloadWithProgress(url, localPath, timeoutMs, maxBytes, Progress(), std::move(done));
    }

    void downloadWithProgress(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                              Progress progress, std::function<void(const DownloadResult &)> done) override
    {
        const QString program = program_();
        if (program.isEmpty()) {
            done({false, QStringLiteral("The download program %1 is missing").arg(QLatin1String(kFetchProgramFile))});
            return;
        }
        auto *process = new QProcess;
        running_.insert(process);
        allRunning().insert(process);
        // The address goes on standard input, never on the command line, which every user of
        // the machine can read.
        QStringList arguments{QString::number(timeoutMs), QString::number(maxBytes)};
        if (progress)
            arguments << QStringLiteral("--progress");
        process->setProgram(program);
        process->setArguments(arguments);
        process->setStandardErrorFile(QProcess::nullDevice());
        // The download ends with the program however the program ends, a kill -9 included: the
        // system ends the process when its parent goes, and a parent gone before that was asked
        // (the process then belongs to another) ends it at once. Its standard input, which the
        // program holds open, tells it the same.
        const pid_t parent = ::getpid();
        process->setChildProcessModifier([parent] {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
        });
        struct State {
            QByteArray out;  // standard output not yet read
            bool stopped = false;
            bool flooded = false;
        };
        auto state = std::make_shared<State>();
        const qint64 keepAtMost = maxBytes > 0 ? maxBytes + kAnswerMarginBytes : -1;
        const auto finish = [this, process, state, localPath, done, maxBytes](const QString &failure) {
            running_.erase(process);
            allRunning().erase(process);
            process->disconnect();
            // A process that answered and lingers is ended here; it goes once it has.
            if (process->state() == QProcess::NotRunning) {
                process->deleteLater();
            } else {
                QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
                process->kill();
            }
            if (!state->flooded)
                state->out += process->readAllStandardOutput();
            DownloadResult r;
            const qsizetype lineEnd = state->out.indexOf('\n');
            bool sized = false;
            const qsizetype size =
                state->out.startsWith("done ") ? state->out.mid(5, lineEnd - 5).toLongLong(&sized) : 0;
            if (state->stopped) {
                r.error = QStringLiteral("The download was stopped");
            } else if (state->flooded || (sized && maxBytes > 0 && size > maxBytes)) {
                r.error = QStringLiteral("The download is larger than the %1 KB allowed").arg((maxBytes + 1023) / 1024);
            } else if (sized && lineEnd > 0 && state->out.size() - lineEnd - 1 == size) {
                // An empty answer is no file: a server that sends nothing (or a page cut off before
                // its first byte) never empties the file it was to replace.
                if (size == 0)
                    r.error = QStringLiteral("The server sent an empty file");
                else
                    r.ok = write_(localPath, state->out.mid(lineEnd + 1), &r.error);
            } else if (state->out.startsWith("failed ") && lineEnd > 0) {
                r.error = QString::fromUtf8(state->out.mid(7, lineEnd - 7));
            } else {
                r.error = failure;
            }
            done(r);
        };
        // Each progress line as it comes, then the answer, taken as soon as it is all there: a
        // process that has answered and does not end holds nothing up. Anything else waits for
        // the process's end.
        QObject::connect(
            process, &QProcess::readyReadStandardOutput, process,
            [process, state, progress, keepAtMost, maxBytes, finish] {
                if (state->stopped || state->flooded) {
                    process->readAllStandardOutput();
                    return;
                }
                state->out += process->readAllStandardOutput();
                qsizetype end = 0;
                while (!state->stopped && state->out.startsWith("progress ") && (end = state->out.indexOf('\n')) > 0) {
                    const QList<QByteArray> figures = state->out.left(end).split(' ');
                    state->out.remove(0, end + 1);
                    if (progress && !progress(figures.value(1).toLongLong(), figures.value(2).toLongLong())) {
                        state->stopped = true;
                        process->kill();
                    }
                }
                if (keepAtMost >= 0 && state->out.size() > keepAtMost) {
                    state->flooded = true;
                    state->out.clear();
                    process->kill();
                }
                if (!state->stopped && !state->flooded && answered(state->out, maxBytes))
                    finish(QString());
            });
        QObject::connect(process, &QProcess::finished, process, [finish](int, QProcess::ExitStatus status) {
            finish(status == QProcess::CrashExit ? QStringLiteral("The download program was ended before it answered")
                                                 : QStringLiteral("The download ended without an answer"));
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [process, finish](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                finish(QStringLiteral("The download program cannot be started: ") + process->errorString());
        });
        auto *hang = new QTimer(process);
        hang->setSingleShot(true);
        QObject::connect(hang, &QTimer::timeout, process, [process] { process->kill(); });
        hang->start(timeoutMs + kHangMs);
        const QPointer<QProcess> started = process;
        process->start();
        // The write end stays open for as long as the download runs.
        if (started && started->state() != QProcess::NotRunning)
            started->write(url.toString(QUrl::FullyEncoded).toUtf8() + '\n');
    }

    bool connectionType(QString &text) const override
    {
        if (connectionState_)
            return connectionState_(text);
        text.clear();
        return false;
    }

private:
    std::function<QString()> program_;
    FileWriter write_;
    ConnectionCheck connectionState_;
    std::set<QProcess *> running_;
};

}  // namespace

void EndDownloadPrograms()
{
    for (QProcess *process : allRunning())
        if (const qint64 pid = process->processId(); pid > 0)
            ::kill(pid_t(pid), SIGKILL);
}

std::unique_ptr<Net> makeFetchProcessNet(std::function<QString()> program, FileWriter write,
                                         ConnectionCheck connectionState)
{
    return std::make_unique<FetchProcessNet>(std::move(program), write, std::move(connectionState));
}

}  // namespace platform
