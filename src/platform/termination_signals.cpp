/*
 * Passes three signals from the handler to the event loop through a global pipe. The handler has
 * no object to reach, so the pipe's descriptors are file-wide, and a non-negative read end also
 * marks that a watch exists. A notifier on the read end calls readPipe, which hands each byte to
 * the callback.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void onTerminationSignal(int number)
{
    // The interrupted code may be about to look at errno, which write can change.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a request to end: losing this one changes nothing.
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

}  // namespace

std::unique_ptr<TerminationSignals> TerminationSignals::watch(std::function<void(int)> onSignal)
{
    if (pipeFds[0] >= 0)
        return nullptr;
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeFds[0] = pipeFds[1] = -1;
        return nullptr;
    }
    std::unique_ptr<TerminationSignals> w(new TerminationSignals);
    w->onSignal_ = std::move(onSignal);
    w->notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, w.get());
    connect(w->notifier_, &QSocketNotifier::activated, w.get(), [raw = w.get()] { raw->readPipe(); });
    // The pipe is ready by now, so a signal arriving at once has somewhere to write.
    for (int s : kSignals) {
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(s, &action, nullptr);
    }
    return w;
}

TerminationSignals::~TerminationSignals()
{
    // Handlers go first, so none writes into a closed descriptor.
    for (int s : kSignals)
        std::signal(s, SIG_DFL);
    delete notifier_;
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void TerminationSignals::readPipe()
{
    unsigned char byte = 0;
    while (::read(pipeFds[0], &byte, 1) == 1)
        if (onSignal_)
            onSignal_(int(byte));
}

}  // namespace platform
