// The rule refresh of the favourites from the master list: whatever the two files hold, the
// new favourites file has its two header lines and eight records of sixteen lines, and a
// message names each favourite.
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "worldtime/core/favourites.h"
#include "worldtime/core/rule_refresh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The first half is the favourites file, the rest the master list.
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const qsizetype half = bytes.size() / 2;
    const QStringList favourites = base::DecodeTextLines(bytes.left(half));
    const QStringList master = base::DecodeTextLines(bytes.mid(half));
    const worldtime::RuleRefresh out = worldtime::RefreshFavouriteRules(favourites, master);
    fuzz::require(out.lines.size() == 2 + worldtime::FavouriteCount * 16);
    int located = 0;
    for (const QString &m : out.messages)
        located += m.startsWith(QStringLiteral("Location: ")) ? 1 : 0;
    fuzz::require(located == worldtime::FavouriteCount);
    return 0;
}
