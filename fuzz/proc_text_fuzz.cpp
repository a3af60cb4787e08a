// The readers of the kernel's text files (/proc/meminfo, /proc/uptime, /proc/self/mounts,
// /proc/bus/input/devices, /proc/asound/cards): whatever the bytes, the memory and uptime
// figures are -1 or plausible, and every volume is a disk mounted at an absolute path.
#include "fuzz_input.h"
#include "platform/machine_facts.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qint64 total = platform::ParseMemTotalBytes(bytes);
    fuzz::require(total == -1 || (total >= 0 && total <= (qint64(1) << 50)));
    const qint64 available = platform::ParseMemAvailableBytes(bytes);
    fuzz::require(available == -1 || (available >= 0 && available <= (qint64(1) << 50)));
    const qint64 up = platform::ParseUptimeMs(bytes);
    fuzz::require(up >= -1);
    const QList<platform::MountEntry> mounts = platform::ParseDiskMounts(bytes);
    fuzz::require(mounts.size() <= 256);
    for (const platform::MountEntry &m : mounts)
        fuzz::require(m.device.startsWith(QLatin1String("/dev/")) && m.mountPoint.startsWith(QLatin1Char('/')) &&
                      !m.type.isEmpty());
    (void)platform::ParseHasMouse(bytes);
    (void)platform::ParseHasSoundCard(bytes);
    return 0;
}
