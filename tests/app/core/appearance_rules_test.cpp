// The calendar's look without the window: the grid layout by font size and the ring of saved
// appearance schemes.
#include "app/core/appearance_rules.h"

#include <gtest/gtest.h>

using namespace app;

TEST(AppearanceRules, GridLayoutFollowsTheFontSizeTable)
{
    struct Case {
        int points, headerLine, weekLine, miniViewLine, markerHeight, large;
    };
    const Case cases[] = {
        {9, 115, 113, 18, 16, 0},
        {10, 115, 113, 18, 16, 0},
        {11, 115, 116, 18, 20, 0},
        {12, 115, 116, 19, 20, 0},
        {13, 115, 116, 19, 20, 0},
        {14, 115, 116, 19, 20, 1},
        {15, 115, 116, 19, 20, 1},
        // Sizes the control never offers are held to its range.
        {8, 115, 113, 18, 16, 0},
        {16, 115, 116, 19, 20, 1},
    };
    for (const Case &c : cases) {
        const GridLayoutBySize l = GridLayoutForFontSize(c.points);
        EXPECT_EQ(l.headerLineTop, c.headerLine) << c.points;
        EXPECT_EQ(l.weekLineTop, c.weekLine) << c.points;
        EXPECT_EQ(l.miniViewHeaderLineTop, c.miniViewLine) << c.points;
        EXPECT_EQ(l.markerHeight, c.markerHeight) << c.points;
        EXPECT_EQ(l.largeCalendarFont, c.large) << c.points;
    }
}

TEST(AppearanceRules, ElevenSavesGoRoundTheRingOfTen)
{
    AppSettings s;
    s.NextSchemeSlot = 1;  // a fresh start
    const int expectedSlots[11] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
    for (int save = 1; save <= 11; ++save) {
        const TAppearanceScheme shown{
            QStringLiteral("Face %1").arg(save), 9 + save % 7, save, 2 * save, 3 * save, 4 * save};
        const int filled = SaveSchemeInNextSlot(s, shown);
        EXPECT_EQ(filled, save <= 10 ? save : 1) << save;
        EXPECT_EQ(s.NextSchemeSlot, expectedSlots[save - 1]) << save;
        EXPECT_EQ(s.AppearanceSchemes[filled], shown) << save;
        EXPECT_EQ(s.AppearanceSchemes[kCurrentScheme], shown) << save;
        const TAppearanceScheme slotRecord{QStringLiteral("CurrentPosition"), expectedSlots[save - 1], 0, 0, 0, 0};
        EXPECT_EQ(s.AppearanceSchemes[kSlotRecord], slotRecord) << save;
    }
    // The eleventh save overwrote record 1; record 2 still holds the second.
    EXPECT_EQ(s.AppearanceSchemes[1].FontName, QStringLiteral("Face 11"));
    EXPECT_EQ(s.AppearanceSchemes[2].FontName, QStringLiteral("Face 2"));
}

TEST(AppearanceRules, ASlotOutsideTheRingSavesIntoRecordOne)
{
    for (int slot : {0, 11, -3}) {
        AppSettings s;
        s.NextSchemeSlot = slot;
        EXPECT_EQ(SaveSchemeInNextSlot(s, {QStringLiteral("Arial"), 10, 0, 0, 0, 0}), 1) << slot;
        EXPECT_EQ(s.NextSchemeSlot, 2) << slot;
    }
}

TEST(AppearanceRules, ChoosingASchemeMakesItCurrentAndKeepsTheSlot)
{
    AppSettings s;
    s.NextSchemeSlot = 4;
    s.AppearanceSchemes[3] = {QStringLiteral("Courier New"), 12, 1, 2, 3, 4};
    ChooseScheme(s, 3, {QString(), 0, 11, 12, 13, 14});
    EXPECT_EQ(s.AppearanceSchemes[kCurrentScheme], s.AppearanceSchemes[3]);
    const TAppearanceScheme slot{QStringLiteral("CurrentPosition"), 4, 11, 12, 13, 14};
    EXPECT_EQ(s.AppearanceSchemes[kSlotRecord], slot);
    EXPECT_EQ(s.NextSchemeSlot, 4);

    const AppSettings before = s;
    ChooseScheme(s, 11, {});  // not a saved scheme
    EXPECT_EQ(s, before);
}

TEST(AppearanceRules, TheListNamesEachRecordWithItsSize)
{
    AppSettings s;
    s.AppearanceSchemes[1] = {QStringLiteral("Arial"), 12, 0, 0, 0, 0};
    s.AppearanceSchemes[2] = {QStringLiteral("Times New Roman"), 9, 0, 0, 0, 0};
    EXPECT_EQ(SchemeItemText(s.AppearanceSchemes[1]), QStringLiteral("Arial (12)"));
    // A record never saved reads with an empty name and the size 0.
    EXPECT_EQ(SchemeItemText(s.AppearanceSchemes[3]), QStringLiteral(" (0)"));
    // After a save every record is listed; after a restart only the records with a size.
    EXPECT_EQ(SchemeListRecords(s, false), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(SchemeListRecords(s, true), (QList<int>{1, 2}));
}
