// The factory tree's list of its files: whatever its bytes, every path it gives lies inside the
// tree (relative, no empty, "." or ".." part) and is no longer than a path can be.
#include "fuzz_input.h"
#include "platform/platform_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (const QString &path : platform::parseFactoryFileList(fuzz::bytesOf(data, size))) {
        fuzz::require(!path.isEmpty() && path.size() <= 4096 && !path.startsWith(QLatin1Char('/')));
        fuzz::require(!path.contains(QChar(0)) && !path.startsWith(QLatin1Char('#')));
        for (const QString &part : path.split(QLatin1Char('/')))
            fuzz::require(!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String(".."));
    }
    return 0;
}
