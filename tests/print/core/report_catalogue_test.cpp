// The report catalogue's dispatch choices, the margin arithmetic stored layouts rely on, the
// report year range and the report colours.
#include "print/core/report_catalogue.h"

#include <gtest/gtest.h>

using namespace print;

namespace {

// Checks the catalogue's lookups and the small calculations around it against tables of expected
// answers. A report is chosen in two steps: a favourite number finds a catalogue entry, and that
// entry with the resolution, the print flag and Shift gives the generator. Chosen joins both steps
// for the dispatch table, while the slot test uses the entries themselves, because a favourite and
// its slot must lead to the same one. The margin, year and colour tests call plain functions and
// keep no state between them, so the order of the tests does not matter.
Generator Chosen(int favourite, int dpi, bool print, bool shift)
{
    const CatalogueEntry *e = EntryOfFavourite(favourite);
    EXPECT_TRUE(e) << favourite;
    // The expectation above does not stop the function, so an unknown favourite must not reach the
    // dereference. ViewDiary is just a value to return; the failure is already recorded.
    return e ? ChooseGenerator(*e, dpi, print, shift) : Generator::ViewDiary;
}

}  // namespace

TEST(ReportCatalogue, DispatchChoosesTwinsByResolutionAndVariantsByShift)
{
    struct Case {
        int favourite, dpi;
        bool print, shift;
        Generator expected;
    };
    // Rows come in pairs that differ in one input. Favourite 10 with Shift needs the print flag as
    // well to reach Click2, and favourite 2 with Shift prints by one generator and previews by
    // another.
    const Case cases[] = {
        {1, 300, false, false, Generator::OneYearCalendarClick},
        {1, 360, false, false, Generator::OneYearCalendar360Click},
        {1, 360, true, true, Generator::OneYearCalendar360Click},
        {10, 300, true, true, Generator::TwoYearCalendarBClick2},  // 24 Month prints the 200 Year
        {10, 300, true, false, Generator::TwoYearCalendarBClick},
        {10, 300, false, true, Generator::TwoYearCalendarBClick},   // Preview keeps the 24 Month
        {4, 300, false, true, Generator::MoonPhaseCalendarClick3},  // Moon Phases, both ways
        {4, 360, true, true, Generator::MoonPhaseCalendarClick3},
        {4, 300, false, false, Generator::MoonPhaseCalendarClick},
        {2, 300, true, true, Generator::TwoYearCalendarBClick3},
        {2, 300, false, true, Generator::OneMonthWithEvents},
        {3, 360, true, true, Generator::TwoYearCalendarBClick4},
        {13, 300, false, false, Generator::ViewPlanner},
        {13, 360, false, false, Generator::ViewPlanner360},
        {14, 360, true, false, Generator::ViewDiary360},
        {20, 360, false, false, Generator::ViewGazette360},
        {8, 360, false, false, Generator::ThreeMonthNoViewClick},
        {7, 360, true, true, Generator::OneMonthWithViewClick},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Chosen(c.favourite, c.dpi, c.print, c.shift), c.expected)
            << "favourite " << c.favourite << " dpi " << c.dpi << " print " << c.print << " shift " << c.shift;
}

TEST(ReportCatalogue, FavouritesSlotsAndSamples)
{
    // Favourites run from 1 to 23 with 12 left out, which agrees with 22 entries.
    EXPECT_EQ(ReportCatalogue().size(), 22u);
    EXPECT_EQ(EntryOfFavourite(12), nullptr);
    EXPECT_EQ(EntryOfFavourite(0), nullptr);
    EXPECT_EQ(EntryOfFavourite(24), nullptr);
    EXPECT_EQ(EntryOfSlot(13), nullptr);
    struct Case {
        int favourite, slot;
        const char *button, *caption, *sample;
    };
    const Case cases[] = {
        {1, 1, "SpeedButton28", "12 Month Calendar", "Backgrounds\\Type-01.bmp"},
        {3, 12, "SpeedButton52", "1 Month + Events + View", "Backgrounds\\Type-14.bmp"},
        {9, 7, "SpeedButton62", "3 Month With View", "Backgrounds\\Type-04.bmp"},
        {13, 11, "SpeedButton66", "Yearly Planner", "Backgrounds\\Type-13.bmp"},
        {19, 19, "SpeedButton20", "1 Month + Planets", "Backgrounds\\Type-26.bmp"},
        {23, 23, "SpeedButton24", "Monthly Gazette + Events", "Backgrounds\\Type-25.bmp"},
    };
    for (const Case &c : cases) {
        const CatalogueEntry *e = EntryOfFavourite(c.favourite);
        // Asserted, because the lines below dereference the entry.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->slot, c.slot);
        EXPECT_STREQ(e->button, c.button);
        EXPECT_STREQ(e->caption, c.caption);
        EXPECT_EQ(SamplePicturePath(*e), c.sample);
        // Compares addresses: both lookups must return the same stored entry, not an equal copy.
        EXPECT_EQ(EntryOfSlot(c.slot), e);
    }
}

TEST(ReportMargins, TextsGiveTruncatedPageUnits)
{
    struct Case {
        const char *text;
        int units;
    };
    // Units are hundredths, cut towards zero. The double nearest 0.7 lies just below it, so its
    // exact product with 100 is under 70 and gives 69. A product first rounded to double would be
    // 70 and fail this row, as 1.2 would with 120. Unreadable, huge and decimal comma texts give
    // 0.
    const Case cases[] = {
        {"1.5", 150},  {"2", 200},      {"0.75", 75}, {"0.7", 69},  {"1.15", 114}, {"", 0},    {"abc", 0},
        {"-0.5", -50}, {" 1.25 ", 125}, {"1.2", 119}, {"1e300", 0}, {"nan", 0},    {"1,5", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MarginUnits(ParseMarginText(QLatin1String(c.text))), c.units) << c.text;
}

TEST(ReportMargins, SaveCompletesAOneCharacterText)
{
    // Length decides here, not the kind of number: "1" gains ".00", while "12" stays as typed and
    // an empty text stays empty.
    EXPECT_EQ(CompletedMarginText(QStringLiteral("1")), "1.00");
    EXPECT_EQ(CompletedMarginText(QStringLiteral("0.7")), "0.7");
    EXPECT_EQ(CompletedMarginText(QString()), "");
    EXPECT_EQ(CompletedMarginText(QStringLiteral("12")), "12");
}

TEST(ReportYear, HeldWithin1753To2100)
{
    EXPECT_EQ(ClampReportYear(1600), 1753);
    EXPECT_EQ(ClampReportYear(2500), 2100);
    EXPECT_EQ(ClampReportYear(2150), 2100);
    EXPECT_EQ(ClampReportYear(2009), 2009);
    EXPECT_EQ(ClampReportYear(0), 1753);
}

TEST(ReportColours, ListNamesAndWindowsValues)
{
    EXPECT_EQ(ReportColourNames()[0], std::string("Black"));
    EXPECT_EQ(ReportColourNames()[kNavyReportColour], std::string("Navy"));
    EXPECT_EQ(ReportColourNames()[21], std::string("Pale Blue"));
    // The low byte is red and the high byte blue, so 0x800000 is a dark blue and (48, 104, 255)
    // becomes 0xFF6830. Indices outside the list give 0, the same value as black.
    EXPECT_EQ(ReportColour(kNavyReportColour), 0x800000);
    EXPECT_EQ(ReportColour(9), 0x0000FF);   // red
    EXPECT_EQ(ReportColour(15), 0xFF6830);  // L. Blue (48, 104, 255)
    EXPECT_EQ(ReportColour(19), 0x0098FF);  // Orange (255, 152, 0)
    EXPECT_EQ(ReportColour(-1), 0);
    EXPECT_EQ(ReportColour(22), 0);
}
