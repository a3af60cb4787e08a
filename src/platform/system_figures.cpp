// Readers of the kernel's figures under /proc, kept apart from the file access so that tests
// can hand them any text.
#include "platform/platform.h"

#include <QList>

namespace platform {

namespace {

// A figure of /proc/meminfo ("MemTotal:  16318800 kB") in bytes; -1 for text without a
// plausible one.
qint64 meminfoBytes(const QByteArray &meminfo, const QByteArray &key)
{
    // More than 2^50 bytes (a petabyte) of memory is no machine this runs on.
    constexpr qint64 kMaxKiB = qint64(1) << 40;
    for (const QByteArray &line : meminfo.split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QList<QByteArray> parts = line.mid(key.size()).simplified().split(' ');
        if (parts.size() != 2 || parts[1] != "kB")
            return -1;
        bool ok = false;
        const qint64 kib = parts[0].toLongLong(&ok);
        return ok && kib >= 0 && kib <= kMaxKiB ? kib * 1024 : -1;
    }
    return -1;
}

}  // namespace

qint64 ParseMemAvailableBytes(const QByteArray &meminfo) { return meminfoBytes(meminfo, "MemAvailable:"); }

qint64 ParseMemTotalBytes(const QByteArray &meminfo) { return meminfoBytes(meminfo, "MemTotal:"); }

qint64 ParseUptimeMs(const QByteArray &uptime)
{
    // A system up for more than a thousand years has a damaged clock, not an uptime.
    constexpr double kMaxSeconds = 1000.0 * 366 * 86400;
    const QList<QByteArray> parts = uptime.simplified().split(' ');
    bool ok = false;
    const double seconds = parts.value(0).toDouble(&ok);
    if (!ok || !(seconds >= 0 && seconds <= kMaxSeconds))
        return -1;
    return qRound64(seconds * 1000.0);
}

namespace {

// The value of the first "key : value" line of the first processor's block; empty when absent.
QString cpuField(const QByteArray &cpuinfo, const char *key)
{
    for (const QByteArray &line : cpuinfo.split('\n')) {
        if (line.trimmed().isEmpty())
            break;  // the end of the first processor's block
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed() == key)
            return QString::fromUtf8(line.mid(colon + 1).trimmed());
    }
    return QString();
}

}  // namespace

QString ParseCpuModelName(const QByteArray &cpuinfo)
{
    const QString name = cpuField(cpuinfo, "model name").simplified();
    return name.size() <= 256 ? name : QString();
}

QString ParseCpuIdentifier(const QByteArray &cpuinfo)
{
    const QString vendor = cpuField(cpuinfo, "vendor_id").simplified();
    QStringList numbers;
    for (const char *key : {"cpu family", "model", "stepping"}) {
        bool ok = false;
        const int n = cpuField(cpuinfo, key).toInt(&ok);
        if (!ok || n < 0 || n > 65535)
            return QString();
        numbers << QString::number(n);
    }
    if (vendor.isEmpty() || vendor.size() > 64)
        return QString();
    return vendor + QStringLiteral(" Family ") + numbers[0] + QStringLiteral(" Model ") + numbers[1] +
           QStringLiteral(" Stepping ") + numbers[2];
}

}  // namespace platform
