// The program's ".url" link files: any bytes must parse, and only a web address may come out.
#include "fuzz_input.h"
#include "utilities/core/internet_links.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString url = utilities::ParseInternetShortcut(fuzz::bytesOf(data, size));
    if (!url.isEmpty()) {
        const QString scheme = QUrl(url).scheme().toLower();
        fuzz::require(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
        fuzz::require(url.size() <= 2048);
    }
    return 0;
}
