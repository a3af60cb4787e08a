/*
 * Starts an Xvfb of its own in a child process, learns its display number through a pipe and
 * points DISPLAY and Qt's platform choice at it, so the object must exist before the Qt
 * application; destruction ends the server.
 */
#include "support/x_server.h"

#include <QByteArray>

#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

PrivateXServer::PrivateXServer()
{
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The server writes the display number it found free on the pipe.
        close(fds[0]);
        const QByteArray fd = QByteArray::number(fds[1]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, a child that exits early gives read() an end of file
    // instead of a wait for the timeout.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        error_ = QStringLiteral("no fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    QByteArray number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    // The 20 seconds apply to each byte; "99" and a newline yield display ":99".
    while (poll(&wait, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // pid_ stays set here, so the destructor still ends a child that was merely slow.
    if (c != '\n' || number.isEmpty()) {
        error_ = QStringLiteral("Xvfb did not start (is the package xvfb installed?)");
        return;
    }
    display_ = QLatin1Char(':') + QString::fromLatin1(number);
    qputenv("DISPLAY", display_.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
}

PrivateXServer::~PrivateXServer()
{
    // After a failed fork pid_ is -1, which kill() would take as every process it may signal.
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace testsupport
