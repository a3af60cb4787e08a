// The program's log lines (qWarning and the like, the toolkit's message stream) while a test
// runs: where the program tells what it cannot show, such as a log line it could not write.
#pragma once

#include <QStringList>
#include <QtGlobal>

namespace testsupport {

// Keeps every log line from its making to its end, in place of the handler before it; one at
// a time.
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines &) = delete;
    LogLines &operator=(const LogLines &) = delete;

    // The lines kept so far, from any thread.
    QStringList lines() const;

private:
    QtMessageHandler before_ = nullptr;
};

}  // namespace testsupport
