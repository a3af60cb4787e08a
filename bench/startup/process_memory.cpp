/*
 * Reads a running process's resident memory from /proc, as totals and split by what the memory is
 * used for. The split joins two readings: the mappings with their resident sizes, and the stack
 * pointers of waiting threads, which tell a thread's stack from other unnamed memory. Each mapping
 * is then put under one part. Nothing is kept between calls, and the process runs on while its
 * files are read, so the figures are a sample and not one frozen state.
 */
#include "process_memory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <vector>

namespace startbench {

namespace {

struct Mapping {
    std::uint64_t from = 0, to = 0;
    QByteArray name;
    double rssKiB = 0;
};

// Header lines open a new mapping and the Rss line after one fills it in, so the order of the
// lines in smaps matters. An unreadable file gives an empty list.
std::vector<Mapping> readMappings(long pid)
{
    std::vector<Mapping> mappings;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return mappings;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        // "7f1c2e400000-7f1c2e4a0000 r--p 00000000 08:01 1234   /usr/lib/.../libQt6Core.so.6.4.2"
        // then "Rss:    1234 kB" among the mapping's figures.
        if (line.startsWith("Rss:")) {
            if (!mappings.empty())
                mappings.back().rssKiB = line.simplified().split(' ').value(1).toDouble();
            continue;
        }
        // Only a header has a dash before its first space, with hexadecimal numbers on both sides;
        // the other figures of a mapping drop out here or at the conversion below.
        const qsizetype dash = line.indexOf('-'), space = line.indexOf(' ');
        if (dash <= 0 || space <= dash)
            continue;
        bool fromOk = false, toOk = false;
        Mapping m;
        m.from = line.left(dash).toULongLong(&fromOk, 16);
        m.to = line.mid(dash + 1, space - dash - 1).toULongLong(&toOk, 16);
        if (!fromOk || !toOk)
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The name is the sixth field onwards, joined again because a path may hold spaces; with
        // five fields the mapping is anonymous and the name stays empty.
        m.name = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
        mappings.push_back(m);
    }
    return mappings;
}

// The stack pointers of the process's threads, where the kernel tells them: a thread waiting in
// a system call ("<number> <six arguments> <stack pointer> <program counter>").
std::vector<std::uint64_t> stackPointers(long pid, int *threads)
{
    std::vector<std::uint64_t> pointers;
    const QStringList tasks =
        QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads)
        *threads = int(tasks.size());
    for (const QString &task : tasks) {
        QFile syscall(QStringLiteral("/proc/%1/task/%2/syscall").arg(pid).arg(task));
        if (!syscall.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = syscall.readAll().simplified().split(' ');
        bool ok = false;
        // Nine fields are the call's number, six arguments, the stack pointer at index 7 and the
        // program counter. A running thread gives a single word instead, so ok stays false and no
        // pointer is added.
        const std::uint64_t sp = fields.size() == 9 ? fields[7].toULongLong(&ok, 16) : 0;
        if (ok)
            pointers.push_back(sp);
    }
    return pointers;
}

bool isFont(const QByteArray &path)
{
    const QByteArray lower = path.toLower();
    for (const char *end : {".ttf", ".otf", ".ttc", ".pfb", ".pcf", ".pcf.gz"})
        if (lower.endsWith(end))
            return true;
    // Catches fontconfig's cache files too, which have none of the endings above.
    return lower.contains("/fontconfig/");
}

}  // namespace

std::map<QString, double> memoryParts(long pid, int *threads)
{
    std::map<QString, double> parts;
    const std::vector<Mapping> mappings = readMappings(pid);
    if (mappings.empty())
        return parts;
    const std::vector<std::uint64_t> pointers = stackPointers(pid, threads);
    const QByteArray program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget().toUtf8();
    // 64 MiB, the alignment of glibc's thread arenas on 64-bit systems: a mapping from
    // 7f1c2c000000 is a multiple of it, one from 7f1c2e400000 is not.
    constexpr std::uint64_t kArenaAlignment = std::uint64_t(64) << 20;
    // Every part is present even at zero, so a caller collecting values over several runs gets one
    // per part from each run that could be read.
    for (const QString &part : {QStringLiteral("program"), QStringLiteral("libraries"), QStringLiteral("fonts"),
                                QStringLiteral("other_files"), QStringLiteral("heap"), QStringLiteral("arenas"),
                                QStringLiteral("stacks"), QStringLiteral("other")})
        parts[part] = 0;
    for (const Mapping &m : mappings) {
        QString part;
        const bool holdsStack = [&] {
            for (std::uint64_t sp : pointers)
                if (sp >= m.from && sp < m.to)
                    return true;
            return false;
        }();
        // The first match wins, so the order counts: stacks come before the unnamed cases, which
        // would take a thread's stack for heap or arenas, as still happens for a thread whose
        // pointer was not read.
        if (m.name == "[stack]" || holdsStack)
            part = QStringLiteral("stacks");
        else if (m.name.startsWith('/') && m.name == program)
            part = QStringLiteral("program");
        else if (m.name.startsWith('/') && isFont(m.name))
            part = QStringLiteral("fonts");
        else if (m.name.startsWith('/') && m.name.contains(".so"))
            part = QStringLiteral("libraries");
        else if (m.name.startsWith('/'))
            part = QStringLiteral("other_files");
        else if (m.name.isEmpty() && m.from % kArenaAlignment == 0)
            part = QStringLiteral("arenas");
        else if (m.name.isEmpty() || m.name == "[heap]")
            part = QStringLiteral("heap");
        else
            part = QStringLiteral("other");
        parts[part] += m.rssKiB / 1024;
    }
    return parts;
}

ResidentMemory residentMemory(long pid)
{
    ResidentMemory memory;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    // "VmHWM:\t   61412 kB"
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The kernel's kB are units of 1024 bytes, so 61412 kB becomes about 59.97 MiB.
        if (fields.size() == 3 && fields[2] == "kB" && (fields[0] == "VmHWM:" || fields[0] == "VmRSS:"))
            (fields[0] == "VmHWM:" ? memory.peakMiB : memory.residentMiB) = fields[1].toDouble() / 1024;
    }
    return memory;
}

}  // namespace startbench
