// The calendar's look without the window: the grid layout by font size, the ring of ten saved
// appearance schemes, and the scheme list's item texts.
#pragma once

#include "app/core/app_settings.h"

#include <QStringList>

namespace app {

// Font sizes the size control offers, in points.
inline constexpr int kMinCalendarFontSize = 9;
inline constexpr int kMaxCalendarFontSize = 15;
// Saved schemes are records 1..10; record 11 is the current scheme, record 12 the slot record.
inline constexpr int kSavedSchemes = 10;
inline constexpr int kCurrentScheme = 11;
inline constexpr int kSlotRecord = 12;

// Where the grid lines and the day markers sit for a calendar font size, in pixels of their
// pages: the line under the Calendar page's weekday headers (Bevel8), the line left of its
// week numbers (Bevel7), the line under the Mini-View's headers (Bevel2), the height of the
// Calendar page's two markers, and whether the markers sit one pixel lower (14 points and up).
struct GridLayoutBySize {
    int headerLineTop;
    int weekLineTop;
    int miniViewHeaderLineTop;
    int markerHeight;
    int largeCalendarFont;
};
// Sizes outside 9..15 are held to that range first.
GridLayoutBySize GridLayoutForFontSize(int points);

// The item text of a scheme in the list: name, " (", size, ")".
QString SchemeItemText(const TAppearanceScheme &scheme);

// "Save Scheme": the look shown (font, size, the four working colours) goes into the record of
// the next slot and into the current record; the slot moves on round the ring 1..10, and the
// slot record is rewritten with zero colours. A slot outside 1..10 counts as 1. Answers the
// record filled.
int SaveSchemeInNextSlot(AppSettings &settings, const TAppearanceScheme &shown);

// Choosing scheme k (1..10) from the list: it becomes the current record, and the slot record
// keeps the slot with the working colours given. Nothing for k outside 1..10.
void ChooseScheme(AppSettings &settings, int k, const TAppearanceScheme &workingColours);

// The records the list's items stand for, in order: 1..10. With onlySized, as the start-up
// fills the list, the records of size 0 (never saved) are left out.
QList<int> SchemeListRecords(const AppSettings &settings, bool onlySized);

}  // namespace app
