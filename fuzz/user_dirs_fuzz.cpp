// The desktop's user-dirs.dirs: whatever its bytes, each kind names no folder or a clean,
// absolute one.
#include "fuzz_input.h"
#include "platform/platform.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    for (const QString &home : {QStringLiteral("/home/ann"), QString()})
        for (const char *name : {"DESKTOP", "DOCUMENTS", "MUSIC", "PICTURES"}) {
            const QString folder = platform::ParseUserDir(bytes, name, home);
            fuzz::require(folder.isEmpty() ||
                          (folder.startsWith(QLatin1Char('/')) && QDir::cleanPath(folder) == folder));
        }
    return 0;
}
