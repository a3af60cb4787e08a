/*
 * Filters Qt's messages by severity and the verbose flag, and hands each one shown, formatted, to
 * the sink or stderr under one lock.
 */
#include "platform/qt_messages.h"

#include <QFile>
#include <QMutex>
#include <QtGlobal>
#include <cstdio>

namespace platform {

namespace {

bool verbose_ = false;
std::function<void(const QString &)> sink_;
QMutex mutex_;  // plugins report from their own threads

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool alwaysShown = type == QtCriticalMsg || type == QtFatalMsg;
    if (alwaysShown || verbose_) {
        const QString line = qFormatLogMessage(type, context, message);
        QMutexLocker lock(&mutex_);
        if (sink_) {
            // Runs with mutex_ held, which is not recursive: a sink must not itself raise a Qt
            // message that is shown.
            sink_(line);
        } else {
            std::fputs(QFile::encodeName(line + QLatin1Char('\n')).constData(), stderr);
            std::fflush(stderr);
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}

}  // namespace

void filterQtMessages(bool verbose, std::function<void(const QString &)> sink)
{
    QMutexLocker lock(&mutex_);
    verbose_ = verbose;
    sink_ = std::move(sink);
    // Installed last, so the handler's first message already finds the flag and sink set.
    qInstallMessageHandler(handler);
}

}  // namespace platform
