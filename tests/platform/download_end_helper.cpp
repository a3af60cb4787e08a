// A program that downloads as Velmiro does and ends as Velmiro ends, for the tests that watch
// its download process: it starts a download of the address it is given (a server of the
// test's that never answers) and runs until it ends by the program's own end
// (platform::EndProcessNow): on "exit" on its standard input (the Exit command), or on SIGTERM
// (a shutdown), as the program's signal watch does; or until the test kills it.
#include "platform/online_module.h"
#include "platform/real_services.h"
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: download_end_helper URL\n", stderr);
        return 2;
    }
    QTemporaryDir dir;
    std::unique_ptr<platform::Net> net = platform::makeRealNet();
    net->download(QUrl(QString::fromLocal8Bit(argv[1])), dir.filePath(QStringLiteral("news.ini")), 60000, 1000,
                  [](const platform::DownloadResult &) { std::puts("answered"); });
    const std::unique_ptr<platform::TerminationSignals> signalWatch =
        platform::TerminationSignals::watch([](int signal) { platform::EndProcessNow(128 + signal); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] {
        char line[16] = {};
        if (::read(STDIN_FILENO, line, sizeof line - 1) > 0 && QByteArray(line).startsWith("exit"))
            platform::EndProcessNow(0);
    });
    return app.exec();
}
