// velmiro-fetch: one download over Qt Network in a process of its own, for the program's
// downloads (fetch_process.cpp): the program never loads Qt Network and its TLS libraries for a
// download, and they go, with all they hold, when the download ends.
//   velmiro-fetch TIMEOUT_MS MAX_BYTES [--progress]
// The address comes on standard input, on its first line: an address may carry a token in its
// query (a private feed), and a command line is there for every user of the machine to read.
// Standard input stays open while the program waits: its end means the program is gone, and the
// download ends with it.
// It answers on standard output: with --progress, a line "progress RECEIVED TOTAL" as the bytes
// arrive; then "done SIZE" and a line break followed by the SIZE bytes downloaded, or "failed
// MESSAGE" on one line. Status 0 after done, 1 after failed, 2 for a command line or an address
// it cannot use, 3 when the program went first.
#include "platform/online_module.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kProgramGone = 3;
// Far above any address the program asks for: a line that long is no address.
constexpr int kMaxAddressBytes = 64 * 1024;

bool writeOut(const QByteArray &bytes)
{
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

// The download's bytes go to the program, which writes the file.
bool answerBytes(const QString &, const QByteArray &bytes, QString *error)
{
    if (writeOut("done " + QByteArray::number(bytes.size()) + '\n' + bytes))
        return true;
    if (error)
        *error = QStringLiteral("The download could not be handed over");
    return false;
}

// The first line of standard input, read a byte at a time so that nothing after it is taken
// from the pipe; false at its end before a line break, or for a line far too long.
bool readAddress(QByteArray &line)
{
    char c = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (c == '\n')
            return true;
        if (line.size() >= kMaxAddressBytes)
            return false;
        line += c;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool timeoutOk = false, maxOk = false;
    const int timeoutMs = args.value(1).toInt(&timeoutOk);
    const qint64 maxBytes = args.value(2).toLongLong(&maxOk);
    const bool progress = args.value(3) == QLatin1String("--progress");
    if (args.size() < 3 || args.size() > 4 || !timeoutOk || !maxOk || timeoutMs <= 0 ||
        (args.size() == 4 && !progress)) {
        std::fputs("usage: velmiro-fetch TIMEOUT_MS MAX_BYTES [--progress] < ADDRESS\n", stderr);
        return 2;
    }
    QByteArray address;
    if (!readAddress(address)) {
        // The program went before it said what to fetch (or said nothing usable).
        std::fputs("velmiro-fetch: no address on standard input\n", stderr);
        return address.isEmpty() ? kProgramGone : 2;
    }
    // Whatever else comes on standard input is nothing; its end is the program's end.
    QSocketNotifier programGone(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&programGone, &QSocketNotifier::activated, &app, [] {
        char buffer[256];
        ssize_t n = 0;
        while ((n = ::read(STDIN_FILENO, buffer, sizeof buffer)) < 0 && errno == EINTR) {}
        if (n <= 0)
            std::_Exit(kProgramGone);
    });
    std::unique_ptr<platform::Net> net = platform::makeQtNet(&answerBytes);
    platform::Net::Progress report;
    if (progress)
        report = [](qint64 received, qint64 total) {
            return writeOut("progress " + QByteArray::number(received) + ' ' + QByteArray::number(total) + '\n');
        };
    int status = -1;
    net->downloadWithProgress(QUrl(QString::fromUtf8(address)), QString(), timeoutMs, maxBytes, report,
                              [&status](const platform::DownloadResult &r) {
                                  // The bytes went out with "done"; a failure says why on one line.
                                  status = r.ok ? 0 : 1;
                                  if (!r.ok)
                                      writeOut("failed " + r.error.simplified().toUtf8() + '\n');
                                  QCoreApplication::exit(status);
                              });
    // An address refused at once has answered already.
    return status >= 0 ? status : app.exec();
}
