/*
 * Works out grid positions from a font size and keeps the scheme records of AppSettings up to
 * date, in memory only. Saving and choosing both copy a look into kCurrentScheme and rewrite
 * kSlotRecord. The next slot is held twice, in NextSchemeSlot and as the FontSize of kSlotRecord,
 * so both must change together.
 */
#include "app/core/appearance_rules.h"

#include <algorithm>

namespace app {

GridLayoutBySize GridLayoutForFontSize(int points)
{
    const int p = std::clamp(points, kMinCalendarFontSize, kMaxCalendarFontSize);
    if (p <= 10)
        return {115, 113, 18, 16, 0};
    if (p == 11)
        return {115, 116, 18, 20, 0};
    if (p <= 13)
        return {115, 116, 19, 20, 0};
    return {115, 116, 19, 20, 1};
}

QString SchemeItemText(const TAppearanceScheme &scheme)
{
    return scheme.FontName + QStringLiteral(" (") + QString::number(scheme.FontSize) + QLatin1Char(')');
}

int SaveSchemeInNextSlot(AppSettings &settings, const TAppearanceScheme &shown)
{
    int slot = settings.NextSchemeSlot;
    if (slot < 1 || slot > kSavedSchemes)
        slot = 1;
    settings.AppearanceSchemes[slot] = shown;
    settings.AppearanceSchemes[kCurrentScheme] = shown;
    // A save at slot 10 leaves 1, so the next one overwrites record 1; the initial 0 fills record
    // 1 and leaves 2.
    settings.NextSchemeSlot = slot + 1 > kSavedSchemes ? 1 : slot + 1;
    settings.AppearanceSchemes[kSlotRecord] =
        TAppearanceScheme{QStringLiteral("CurrentPosition"), settings.NextSchemeSlot, 0, 0, 0, 0};
    return slot;
}

void ChooseScheme(AppSettings &settings, int k, const TAppearanceScheme &workingColours)
{
    if (k < 1 || k > kSavedSchemes)
        return;
    settings.AppearanceSchemes[kCurrentScheme] = settings.AppearanceSchemes[k];
    // Only the four colours survive; font name and size are overwritten below.
    TAppearanceScheme slot = workingColours;
    slot.FontName = QStringLiteral("CurrentPosition");
    slot.FontSize = settings.NextSchemeSlot;
    settings.AppearanceSchemes[kSlotRecord] = slot;
}

QList<int> SchemeListRecords(const AppSettings &settings, bool onlySized)
{
    QList<int> records;
    // With sizes in records 1 and 3 only, onlySized gives {1, 3}: item 1 is record 3.
    for (int n = 1; n <= kSavedSchemes; ++n)
        if (!onlySized || settings.AppearanceSchemes[n].FontSize != 0)
            records << n;
    return records;
}

}  // namespace app
