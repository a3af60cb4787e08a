// The tips file: whatever its bytes, at least one tip and at most the limit, none longer than
// its limit, and every choice of a tip inside the list.
#include "app/core/help_rules.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList tips = app::ParseTips(fuzz::bytesOf(data, size));
    fuzz::require(!tips.isEmpty() && tips.size() <= app::kMaxTips);
    for (const QString &tip : tips)
        fuzz::require(tip.size() <= app::kMaxTipLength);
    for (int k : {-1, 0, 1, int(tips.size()), int(tips.size()) + 1})
        fuzz::require(tips.contains(app::TipAt(tips, k)));
    return 0;
}
