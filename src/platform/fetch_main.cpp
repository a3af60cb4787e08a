// velmiro-fetch: one download over Qt Network in a process of its own, for the program's
// downloads (fetch_process.cpp): the program never loads Qt Network and its TLS libraries for a
// download, and they go, with all they hold, when the download ends.
//   velmiro-fetch URL TIMEOUT_MS MAX_BYTES [--progress]
// It answers on standard output: with --progress, a line "progress RECEIVED TOTAL" as the bytes
// arrive; then "done SIZE" and a line break followed by the SIZE bytes downloaded, or "failed
// MESSAGE" on one line. Status 0 after done, 1 after failed, 2 for a command line it cannot use.
#include "platform/online_module.h"

#include <QCoreApplication>
#include <QUrl>

#include <cstdio>

namespace {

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

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool timeoutOk = false, maxOk = false;
    const int timeoutMs = args.value(2).toInt(&timeoutOk);
    const qint64 maxBytes = args.value(3).toLongLong(&maxOk);
    const bool progress = args.value(4) == QLatin1String("--progress");
    if (args.size() < 4 || args.size() > 5 || !timeoutOk || !maxOk || timeoutMs <= 0 ||
        (args.size() == 5 && !progress)) {
        std::fputs("usage: velmiro-fetch URL TIMEOUT_MS MAX_BYTES [--progress]\n", stderr);
        return 2;
    }
    std::unique_ptr<platform::Net> net = platform::makeQtNet(&answerBytes);
    platform::Net::Progress report;
    if (progress)
        report = [](qint64 received, qint64 total) {
            return writeOut("progress " + QByteArray::number(received) + ' ' + QByteArray::number(total) + '\n');
        };
    int status = -1;
    net->downloadWithProgress(QUrl(args.at(1)), QString(), timeoutMs, maxBytes, report,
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
