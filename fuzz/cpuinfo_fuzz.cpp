// The kernel's processor description (/proc/cpuinfo): any text must parse, and the name and the
// identifier taken from it must stay within their lengths.
#include "fuzz_input.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::require(platform::ParseCpuModelName(bytes).size() <= 256);
    fuzz::require(platform::ParseCpuIdentifier(bytes).size() <= 64 + 60);
    return 0;
}
