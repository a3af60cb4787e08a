// Facts about the machine that the diagnostics report, the snapshots and the Convert page's tool
// bar read: memory, mounted volumes, sound outputs, pointing devices, the default printer, the
// display, the user's locale formats, and a picture of an area of the screen. The readers of
// the kernel's text files are plain functions, so tests and fuzz targets can hand them any
// text.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <memory>

namespace platform {

struct MountedVolume {
    QString root;            // the mount point
    qint64 totalBytes = -1;  // -1 when the volume could not be asked
    qint64 freeBytes = -1;   // free to the user
};

// The user's formats as the locale gives them.
struct LocaleFormats {
    QString languageName;  // in English ("English", "German")
    QString longDateFormat, shortTimeFormat, longTimeFormat;
    QString currencySymbol, thousandsSeparator;
};

class MachineFacts {
public:
    virtual ~MachineFacts() = default;
    // Installed physical memory in bytes; -1 when the system does not say.
    virtual qint64 totalMemoryBytes() const = 0;
    // The mounted volumes that live on disks (not the kernel's own file systems, not network
    // shares, not read-only images), in the order of the mount table; false when there is no
    // mount table to read.
    virtual bool diskVolumes(QList<MountedVolume> &volumes) const = 0;
    virtual bool hasSoundOutput() const = 0;
    virtual bool hasMouse() const = 0;
    // The default printer's name; empty when there is none.
    virtual QString defaultPrinter() const = 0;
    // The display's vertical refresh rate in hertz (rounded); 0 when unknown.
    virtual int refreshRate() const = 0;
    virtual LocaleFormats localeFormats() const = 0;
    // The folder for temporary files, ending in '/'.
    virtual QString tempFolder() const = 0;
    // The picture of a screen area (global coordinates); a null image where the display does not
    // let a program read the screen (Wayland).
    virtual QImage grabScreenArea(const QRect &area) const = 0;
    // The desktop's calculator program; empty when none is installed.
    virtual QString calculatorProgram() const = 0;
};

// ---- Readers of the kernel's text files ------------------------------------------------------

// "MemTotal:  16318800 kB" of /proc/meminfo, in bytes; -1 for text without a plausible figure.
qint64 ParseMemTotalBytes(const QByteArray &meminfo);

// The entries of a mount table (/proc/self/mounts: device, mount point, type, options ...) that
// are disk volumes: a device under /dev/ other than a loop device, a file system type of a disk,
// not mounted read-only. Mount points keep their blanks ("\040" in the table). At most 256.
struct MountEntry {
    QString device, mountPoint, type;
};
QList<MountEntry> ParseDiskMounts(const QByteArray &mounts);

// Whether /proc/bus/input/devices lists a device with a "mouse" handler (a mouse, touchpad or
// trackball).
bool ParseHasMouse(const QByteArray &inputDevices);

// Whether /proc/asound/cards lists at least one sound card (" 0 [PCH            ]: ...").
bool ParseHasSoundCard(const QByteArray &cards);

std::unique_ptr<MachineFacts> makeRealMachineFacts();

}  // namespace platform
