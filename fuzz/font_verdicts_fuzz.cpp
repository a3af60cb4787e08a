// The file that keeps which program fonts the system holds: whatever the bytes, what is taken
// from them is within the limits, names and paths are of the kind written, a font the system
// holds is as large as the system's file and not empty, and it reads back the same once written.
#include "app/core/font_verdicts.h"
#include "fuzz_input.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    app::FontVerdicts v;
    if (!app::DecodeFontVerdicts(fuzz::bytesOf(data, size), v)) {
        fuzz::require(v == app::FontVerdicts{});
        return 0;
    }
    fuzz::require(v.folder.startsWith(QLatin1Char('/')) && v.fonts.size() <= app::kMaxFontVerdicts);
    QSet<QString> names;
    for (const app::FontVerdict &f : v.fonts) {
        fuzz::require(!f.file.isEmpty() && !f.file.contains(QLatin1Char('/')) && !names.contains(f.file));
        names.insert(f.file);
        fuzz::require(f.program.size >= 0 && f.program.inode >= 0 && f.program.device >= 0);
        if (!f.systemPath.isEmpty())
            fuzz::require(f.systemPath.startsWith(QLatin1Char('/')) && f.system.size == f.program.size &&
                          f.program.size > 0);
        else
            fuzz::require(f.family.isEmpty());
    }
    app::FontVerdicts again;
    fuzz::require(app::DecodeFontVerdicts(app::EncodeFontVerdicts(v), again) && again == v);
    return 0;
}
