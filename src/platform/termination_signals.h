// The requests to end the program that arrive as signals (SIGTERM from a shutdown or `kill`,
// SIGHUP when the terminal or session goes, SIGINT from Ctrl+C), handed to the main thread: a
// signal handler may do almost nothing safely, so it only writes the signal's number into a
// pipe, and the event loop reads it there and runs the program's own end.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    ~TerminationSignals() override;
    // Installs the handlers; onSignal then runs on the main thread, once per signal received,
    // with its number. Only one watch exists at a time; null when the pipe cannot be made.
    static std::unique_ptr<TerminationSignals> watch(std::function<void(int)> onSignal);

private:
    TerminationSignals() = default;
    void readPipe();
    std::function<void(int)> onSignal_;
    QSocketNotifier *notifier_ = nullptr;
};

}  // namespace platform
