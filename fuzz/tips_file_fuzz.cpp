// The tips file: whatever its bytes, at least one tip and at most the limit, none longer than
// its limit, every choice of a tip inside the list, and what is wrong with it said naming it.
#include "app/core/help_rules.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList tips = app::ParseTips(bytes);
    // A file said to hold no tip, or not to be text, is named.
    const QString problem = app::TipsProblem(QStringLiteral("/a/TIPS.TXT"), bytes);
    fuzz::require(problem.isEmpty() || problem.startsWith(QStringLiteral("/a/TIPS.TXT")));
    fuzz::require(!tips.isEmpty() && tips.size() <= app::kMaxTips);
    for (const QString &tip : tips)
        fuzz::require(tip.size() <= app::kMaxTipLength);
    for (int k : {-1, 0, 1, int(tips.size()), int(tips.size()) + 1})
        fuzz::require(tips.contains(app::TipAt(tips, k)));
    return 0;
}
