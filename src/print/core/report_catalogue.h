// The report catalogue of the Reports page: the 22 reports with their favourite numbers, layout
// slots, sample pictures, "Months" and "Starts" settings and the generators the Preview and Print
// buttons run; the report colours; and the small rules for margins and the report year.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace print {

// The generators, by the name of the window's method that runs each.
enum class Generator {
    OneYearCalendarClick,
    OneYearCalendar360Click,
    OneMonthWithViewClick,
    ThreeMonthNoViewClick,
    ThreeMonthWithViewBClick,
    ViewPlanner,
    ViewPlanner360,
    TwoYearCalendarBClick,
    ThreeYearVerticalClick,
    ThreeYearHorizontalClick,
    TwoYearCalendarBClick2,
    TwoYearCalendarBClick3,
    TwoYearCalendarBClick4,
    MoonPhaseCalendarClick,
    MoonPhaseCalendarClick3,
    ViewGazette,
    ViewGazette360,
    ViewGazette360b,
    ViewGazette360e,
    OneMonthWithEvents,
    OneMonthWithEventsAndView,
    OneMonthWithEventsAndView2,
    OneMonthWithAstro,
    OneMonthWithAstroPlanets,
    ViewDiary,
    ViewDiary360,
    OneMonthWithViewClick2,
};

// What "Starts" shows when a report is chosen.
enum class StartsRule { January, CalendarMonth, Unchanged };
// What a selector does with the planet list and the report colour list.
enum class ListsRule { HidePlanets, HidePlanetsEnableColour, ShowPlanetsDisableColour };

struct CatalogueEntry {
    int favourite;        // 1..23, 12 unused
    int slot;             // layout slot 1..23, 13 unused
    const char *button;   // the report button's name
    const char *caption;  // the report button's caption
    int sample;           // Backgrounds\Type-NN.bmp
    bool threeYears;      // "Months" offers 24 and 36 as well
    const char *months;   // the "Months" entry shown
    bool monthsEnabled;
    StartsRule starts;
    ListsRule lists;
    // The generator Preview and Print run at 300 dpi and at 360 dpi (the same for most).
    Generator at300, at360;
    // Shift chooses another generator: for Preview and Print alike, or for Print only.
    std::optional<Generator> shiftAlways, shiftPrint;
    bool forcesSidePanel;  // the three-month reports print the two mini calendars
    bool keepsToggles;     // every report but the gazette keeps italic and centre per slot
};

inline constexpr int kReportCount = 22;

// In favourite order (1..11, 13..23).
const std::array<CatalogueEntry, kReportCount> &ReportCatalogue();
// The entry of a favourite number, or none (0, 12, out of range).
const CatalogueEntry *EntryOfFavourite(int favourite);
// The entry of a layout slot, or none.
const CatalogueEntry *EntryOfSlot(int slot);
// Backgrounds\Type-NN.bmp of an entry.
QString SamplePicturePath(const CatalogueEntry &entry);

// The generator a dispatcher runs for an entry.
Generator ChooseGenerator(const CatalogueEntry &entry, int reportDpi, bool print, bool shift);

// The "Report Colour" list: its entry names and their colours (Windows values).
inline constexpr int kReportColourCount = 22;
const std::array<const char *, kReportColourCount> &ReportColourNames();
// The colour at a list position; black for a position outside the list.
int ReportColour(int position);
inline constexpr int kNavyReportColour = 4;

// A margin field's text in centimetres: a decimal number with a point; an empty text, one that
// is not a number, and one beyond any page (more than 1000 cm either way) count as 0.
double ParseMarginText(const QString &text);
// The margin in page units (0.1 mm): the centimetres times 100, truncated toward zero, the
// product taken in extended precision ("0.7" gives 69 and "1.15" gives 114, as stored layouts
// were made with).
int MarginUnits(double centimetres);
// "Save Margins" completes a one-character margin text with ".00" ("1" becomes "1.00").
QString CompletedMarginText(const QString &text);

// The report year range: 1753..2100.
inline constexpr int kFirstReportYear = 1753;
inline constexpr int kLastReportYear = 2100;
int ClampReportYear(int year);

}  // namespace print
