/*
 * Gathers Qt's log messages into one process-wide list, which a mutex guards because a message
 * handler may be called from any thread.
 */
#include "support/log_lines.h"

#include <mutex>

namespace testsupport {

namespace {

std::mutex keptLock;
QStringList kept;

void keep(QtMsgType, const QMessageLogContext &, const QString &text)
{
    const std::lock_guard<std::mutex> hold(keptLock);
    kept << text;
}

}  // namespace

LogLines::LogLines()
{
    {
        const std::lock_guard<std::mutex> hold(keptLock);
        // Emptied before the handler goes in, so lines an earlier LogLines kept do not show here.
        kept.clear();
    }
    before_ = qInstallMessageHandler(keep);
}

LogLines::~LogLines() { qInstallMessageHandler(before_); }

QStringList LogLines::lines() const
{
    const std::lock_guard<std::mutex> hold(keptLock);
    return kept;
}

}  // namespace testsupport
