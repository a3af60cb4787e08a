// The machine's facts on Linux: the kernel's text files under /proc, statvfs for the volumes,
// Qt for the printer, the display and the locale.
#include "platform/machine_facts.h"
#include "platform/real_services.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPixmap>
#include <QPrinterInfo>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>

#include <sys/statvfs.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The mount table writes a blank, a tab, a new line and a backslash in a field as an octal
// escape ("\040").
QString unescapeMountField(const QByteArray &field)
{
    // Bytes are gathered first and decoded as UTF-8 once at the end, so a letter escaped as two
    // bytes ("\303\251") comes out as one character.
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Three digits must follow the backslash: in "a\040" (5 bytes) the backslash is at 1, and
        // 1 + 3 < 5 holds. A shorter tail is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = digits.size() == 3;
            for (char c : digits)
                ok = ok && c >= '0' && c <= '7';
            if (ok) {
                const int value = digits.toInt(nullptr, 8);
                // Three octal digits reach 511, more than a byte holds, and a zero would put a NUL
                // into the path; both stay as written.
                if (value > 0 && value < 256) {
                    out.append(char(value));
                    i += 3;
                    continue;
                }
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

}  // namespace

QList<MountEntry> ParseDiskMounts(const QByteArray &mounts)
{
    static const QSet<QByteArray> diskTypes = {"ext2",  "ext3",    "ext4",   "xfs",   "btrfs",   "vfat",
                                               "exfat", "ntfs",    "ntfs3",  "f2fs",  "jfs",     "reiserfs",
                                               "zfs",   "hfsplus", "nilfs2", "msdos", "fuseblk", "bcachefs"};
    constexpr int kMaxVolumes = 256;
    QList<MountEntry> out;
    for (const QByteArray &line : mounts.split('\n')) {
        // Fields are split while blanks inside them are still escaped; unescaping first would cut
        // "/media/My\040Disk" in two and shift the type and options.
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 4)
            continue;
        if (!f[0].startsWith("/dev/") || f[0].startsWith("/dev/loop") || !f[1].startsWith('/') ||
            !diskTypes.contains(f[2]))
            continue;
        // Options are compared whole, so "errors=remount-ro" does not count as read-only.
        if (f[3].split(',').contains("ro"))
            continue;
        out.append({unescapeMountField(f[0]), unescapeMountField(f[1]), QString::fromLatin1(f[2])});
        // The limit counts entries kept, not lines read.
        if (out.size() >= kMaxVolumes)
            break;
    }
    return out;
}

bool ParseHasMouse(const QByteArray &inputDevices)
{
    for (const QByteArray &line : inputDevices.split('\n')) {
        if (!line.startsWith("H: Handlers="))
            continue;
        // The prefix "H: Handlers=" is 12 characters long. Of "mouse0 event5" the first name
        // matches; "sysrq kbd event3" has no match.
        for (const QByteArray &handler : line.mid(12).simplified().split(' '))
            if (handler.startsWith("mouse"))
                return true;
    }
    return false;
}

bool ParseHasSoundCard(const QByteArray &cards)
{
    for (const QByteArray &line : cards.split('\n')) {
        const QByteArray t = line.trimmed();
        qsizetype digits = 0;
        while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9')
            ++digits;
        // For " 0 [PCH" one digit is counted and the rest, trimmed, starts with a bracket. A
        // card's second line or "--- no soundcards ---" starts with no digit and is passed over.
        if (digits > 0 && digits <= 3 && t.mid(digits).trimmed().startsWith('['))
            return true;
    }
    return false;
}

QByteArray procFile(const char *path)
{
    // Files under /proc tell no size, and a read of "up to 1 MB" takes a buffer of that size
    // first (2 MB as the toolkit grows it), a fresh mapping made and dropped again each second
    // for the uptime. What these files hold is read in small blocks.
    constexpr qsizetype kLimit = 1024 * 1024;
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))  // under /proc
        return QByteArray();
    QByteArray bytes;
    char block[4096];
    while (bytes.size() < kLimit) {
        // The last read is cut to what the limit leaves, so the result never exceeds 1 MB.
        const qint64 n = f.read(block, std::min<qint64>(sizeof block, kLimit - bytes.size()));
        // Zero is the end and a negative count an error; either way the bytes read so far are
        // returned.
        if (n <= 0)
            break;
        bytes.append(block, qsizetype(n));
    }
    return bytes;
}

namespace {

QScreen *primaryScreen()
{
    // The cast gives null without an application object and for one without a display, so callers
    // must check the result.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

// Holds no data: each question about a /proc file reads it again, so a disk mounted since the last
// call shows up.
class RealMachineFacts : public MachineFacts {
public:
    qint64 totalMemoryBytes() const override { return ParseMemTotalBytes(procFile("/proc/meminfo")); }
    bool diskVolumes(QList<MountedVolume> &volumes) const override
    {
        const QByteArray table = procFile("/proc/self/mounts");
        // On failure the caller's list is left as it was; a table without disk volumes clears it
        // and still returns true.
        if (table.isEmpty())
            return false;
        volumes.clear();
        for (const MountEntry &m : ParseDiskMounts(table)) {
            MountedVolume v;
            v.root = m.mountPoint;
            struct statvfs s {};
            // A volume that cannot be asked stays in the list with both sizes at -1.
            if (statvfs(QFile::encodeName(m.mountPoint).constData(), &s) == 0) {
                // Blocks are counted in units of f_frsize, and widening before the multiplication
                // keeps large disks exact: 1,000,000 blocks of 4096 make 4,096,000,000 bytes, too
                // many for 32 bits.
                v.totalBytes = qint64(s.f_blocks) * qint64(s.f_frsize);
                v.freeBytes = qint64(s.f_bavail) * qint64(s.f_frsize);
            }
            volumes.append(v);
        }
        return true;
    }
    bool hasSoundOutput() const override { return ParseHasSoundCard(procFile("/proc/asound/cards")); }
    bool hasMouse() const override { return ParseHasMouse(procFile("/proc/bus/input/devices")); }
    QString defaultPrinter() const override { return QPrinterInfo::defaultPrinterName(); }
    int refreshRate() const override
    {
        QScreen *s = primaryScreen();
        // Rounds to the nearest whole number, so 59.94 gives 60.
        return s ? int(std::lround(s->refreshRate())) : 0;
    }
    LocaleFormats localeFormats() const override
    {
        const QLocale l = QLocale::system();
        LocaleFormats f;
        f.languageName = QLocale::languageToString(l.language());
        f.longDateFormat = l.dateFormat(QLocale::LongFormat);
        f.shortTimeFormat = l.timeFormat(QLocale::ShortFormat);
        f.longTimeFormat = l.timeFormat(QLocale::LongFormat);
        f.currencySymbol = l.currencySymbol();
        f.thousandsSeparator = l.groupSeparator();
        return f;
    }
    QString tempFolder() const override
    {
        QString t = QDir::tempPath();
        // "/tmp" becomes "/tmp/", while a path already ending in a slash gets no second one.
        if (!t.endsWith(QLatin1Char('/')))
            t += QLatin1Char('/');
        return t;
    }
    QImage grabScreenArea(const QRect &area) const override
    {
        // Only an X11 display lets a program read the screen; Wayland keeps other windows'
        // pixels from it.
        QScreen *s = primaryScreen();
        if (!s || QGuiApplication::platformName() != QLatin1String("xcb"))
            return QImage();
        return s->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    }
    QString calculatorProgram() const override
    {
        for (const char *name :
             {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "qalculate-qt", "xcalc"}) {
            // Searches the folders in PATH; the order of the names decides when several are
            // installed.
            const QString found = QStandardPaths::findExecutable(QLatin1String(name));
            if (!found.isEmpty())
                return found;
        }
        return QString();
    }
};

}  // namespace

std::unique_ptr<MachineFacts> makeRealMachineFacts() { return std::make_unique<RealMachineFacts>(); }

}  // namespace platform
