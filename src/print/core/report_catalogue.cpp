/*
 * Holds the fixed table of reports and the small conversions around it. A caller finds an entry by
 * favourite or slot number, then takes its sample picture path from SamplePicturePath and the
 * routine to run from ChooseGenerator. The remaining functions stand apart from the table: they
 * supply the report colours, turn typed margins into whole units and limit the year. Nothing here
 * changes after it is built, so pointers to entries stay valid while the program runs.
 */
#include "print/core/report_catalogue.h"

#include <algorithm>
#include <cmath>

namespace print {

namespace {

using G = Generator;
using S = StartsRule;
using LR = ListsRule;
// Fills the optional generator cells of the table; a row with it in both cells gives Shift no
// effect in ChooseGenerator.
constexpr std::nullopt_t none = std::nullopt;

}  // namespace

// The table is built on the first call. kReportCount has to follow the number of rows: a row too
// many does not compile, while a row too few leaves a default entry at the end that the lookups
// also visit. The leading numbers are not row positions, as the first column skips 12 and the
// second skips 13, so entries must be searched for and not indexed. No number repeats within a
// column.
const std::array<CatalogueEntry, kReportCount> &ReportCatalogue()
{
    // clang-format off
    static const std::array<CatalogueEntry, kReportCount> table{{
        {1, 1, "SpeedButton28", "12 Month Calendar", 1, false, "12", false, S::January, LR::HidePlanets,
         G::OneYearCalendarClick, G::OneYearCalendar360Click, none, none, false, true},
        {2, 2, "SpeedButton34", "1 Month + Events", 11, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::OneMonthWithEvents, G::OneMonthWithEvents, none, G::TwoYearCalendarBClick3, false, true},
        {3, 12, "SpeedButton52", "1 Month + Events + View", 14, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::OneMonthWithEventsAndView, G::OneMonthWithEventsAndView, none, G::TwoYearCalendarBClick4, false, true},
        {4, 3, "SpeedButton35", "Yearly Moon Phases", 6, false, "12", false, S::January, LR::HidePlanets,
         G::MoonPhaseCalendarClick, G::MoonPhaseCalendarClick, G::MoonPhaseCalendarClick3, none, false, true},
        {5, 4, "SpeedButton36", "1 Month + Astronomy", 10, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::OneMonthWithAstro, G::OneMonthWithAstro, none, none, false, true},
        {6, 9, "SpeedButton21", "View + 3 Months", 21, false, "1", false, S::CalendarMonth, LR::HidePlanetsEnableColour,
         G::OneMonthWithViewClick2, G::OneMonthWithViewClick2, none, none, false, true},
        {7, 5, "SpeedButton61", "1 Month Calendar + View", 3, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::OneMonthWithViewClick, G::OneMonthWithViewClick, none, none, false, true},
        {8, 6, "SpeedButton43", "3 Month No View", 5, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::ThreeMonthNoViewClick, G::ThreeMonthNoViewClick, none, none, true, true},
        {9, 7, "SpeedButton62", "3 Month With View", 4, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::ThreeMonthWithViewBClick, G::ThreeMonthWithViewBClick, none, none, true, true},
        {10, 10, "SpeedButton4", "24 Month Calendar", 2, false, "12", false, S::January, LR::HidePlanets,
         G::TwoYearCalendarBClick, G::TwoYearCalendarBClick, none, G::TwoYearCalendarBClick2, false, true},
        {11, 8, "SpeedButton63", "3 Year Vertical", 7, true, "36", false, S::January, LR::HidePlanets,
         G::ThreeYearVerticalClick, G::ThreeYearVerticalClick, none, none, false, true},
        {13, 11, "SpeedButton66", "Yearly Planner", 13, false, "12", true, S::Unchanged, LR::HidePlanets,
         G::ViewPlanner, G::ViewPlanner360, none, none, false, true},
        {14, 14, "SpeedButton3", "Monthly Diary", 16, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::ViewDiary, G::ViewDiary360, none, none, false, true},
        {15, 15, "SpeedButton12", "1 Year + Events", 17, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::TwoYearCalendarBClick3, G::TwoYearCalendarBClick3, none, none, false, true},
        {16, 16, "SpeedButton10", "1 Year + View", 18, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::TwoYearCalendarBClick4, G::TwoYearCalendarBClick4, none, none, false, true},
        {17, 17, "SpeedButton11", "200 Year Calendar", 19, false, "1", false, S::CalendarMonth, LR::HidePlanets,
         G::TwoYearCalendarBClick2, G::TwoYearCalendarBClick2, none, none, false, true},
        {18, 18, "SpeedButton64", "3 Year Horizontal", 20, true, "36", false, S::January, LR::HidePlanets,
         G::ThreeYearHorizontalClick, G::ThreeYearHorizontalClick, none, none, false, true},
        {19, 19, "SpeedButton20", "1 Month + Planets", 26, false, "1", false, S::CalendarMonth,
         LR::ShowPlanetsDisableColour, G::OneMonthWithAstroPlanets, G::OneMonthWithAstroPlanets, none, none, false, true},
        {20, 20, "SpeedButton55", "Monthly Gazette", 22, false, "1", false, S::CalendarMonth, LR::HidePlanetsEnableColour,
         G::ViewGazette, G::ViewGazette360, none, none, false, false},
        {21, 21, "SpeedButton19", "View + 1 Month", 23, false, "1", false, S::CalendarMonth, LR::HidePlanetsEnableColour,
         G::OneMonthWithEventsAndView2, G::OneMonthWithEventsAndView2, none, none, false, true},
        {22, 22, "SpeedButton22", "Monthly Gazette + View", 24, false, "1", false, S::CalendarMonth,
         LR::HidePlanetsEnableColour, G::ViewGazette360b, G::ViewGazette360b, none, none, false, true},
        {23, 23, "SpeedButton24", "Monthly Gazette + Events", 25, false, "1", false, S::CalendarMonth,
         LR::HidePlanetsEnableColour, G::ViewGazette360e, G::ViewGazette360e, none, none, false, true},
    }};
    // clang-format on
    return table;
}

// Scans in table order and returns a pointer into the table, not a copy. The result is null for a
// number no row carries, so callers must test it.
const CatalogueEntry *EntryOfFavourite(int favourite)
{
    for (const CatalogueEntry &e : ReportCatalogue())
        if (e.favourite == favourite)
            return &e;
    return nullptr;
}

// The same scan over the layout slot, which is numbered separately from the favourite; the two can
// differ for one report and must not be swapped.
const CatalogueEntry *EntryOfSlot(int slot)
{
    for (const CatalogueEntry &e : ReportCatalogue())
        if (e.slot == slot)
            return &e;
    return nullptr;
}

QString SamplePicturePath(const CatalogueEntry &entry)
{
    // The number is padded to two digits: sample 7 gives Type-07.bmp and sample 26 gives
    // Type-26.bmp. The path is relative.
    return QStringLiteral("Backgrounds\\Type-%1.bmp").arg(entry.sample, 2, 10, QLatin1Char('0'));
}

Generator ChooseGenerator(const CatalogueEntry &entry, int reportDpi, bool print, bool shift)
{
    // The order of the tests matters: shiftAlways wins whether or not the report is being printed,
    // and shiftPrint is considered only when printing. A Shift press without a matching generator
    // falls through to the normal choice.
    if (shift && entry.shiftAlways)
        return *entry.shiftAlways;
    if (shift && print && entry.shiftPrint)
        return *entry.shiftPrint;
    // Only exactly 300 selects at300. Any other value, including the 0 that ReportDPI starts with,
    // selects at360.
    return reportDpi == 300 ? entry.at300 : entry.at360;
}

const std::array<const char *, kReportColourCount> &ReportColourNames()
{
    // Position is the link to the colours in ReportColour: both lists must be kept in the same
    // order, so a new name needs its colour at the same index.
    static constexpr std::array<const char *, kReportColourCount> names{
        "Black",    "Maroon",   "Green",     "Olive",  "Navy", "Purple",   "Teal",  "Gray",
        "Silver",   "Red",      "Lime",      "Yellow", "Blue", "Fuchsia",  "White", "L. Blue",
        "L. Green", "D. Green", "Hot Light", "Orange", "Plum", "Pale Blue"};
    return names;
}

int ReportColour(int position)
{
    struct Rgb {
        int r, g, b;
    };
    static constexpr std::array<Rgb, kReportColourCount> colours{
        {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128},     {128, 0, 128},
         {0, 128, 128},   {128, 128, 128}, {192, 192, 192}, {255, 0, 0},    {0, 255, 0},     {255, 255, 0},
         {0, 0, 255},     {255, 0, 255},   {255, 255, 255}, {48, 104, 255}, {192, 220, 192}, {48, 152, 96},
         {100, 139, 203}, {255, 152, 0},   {144, 48, 96},   {144, 200, 255}}};
    // An invalid position yields 0, which is also the value of Black at position 0, so the caller
    // can not tell them apart.
    if (position < 0 || position >= kReportColourCount)
        return 0;
    const Rgb &c = colours[static_cast<std::size_t>(position)];
    // Red goes in the lowest byte and blue in the third. Orange, position 19, is 255 + 152 * 256 =
    // 39167. Qt's QRgb has red and blue the other way round, so the value can not be passed as
    // one.
    return c.r | (c.g << 8) | (c.b << 16);
}

double ParseMarginText(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1000.0)
        return 0.0;
    return v;
}

int MarginUnits(double centimetres)
{
    // The fraction is cut towards zero, so 1.259 gives 125 and -1.259 gives -125. The width of the
    // product matters: 0.7 is stored slightly below 0.7, so an extended long double gives 69, but
    // where long double equals double the product rounds to 70. The result must fit an int; the
    // limit in ParseMarginText keeps it within 100000.
    const long double product = static_cast<long double>(centimetres) * 100.0L;
    return static_cast<int>(std::trunc(product));
}

// Goes by length alone: "2" becomes "2.00", while "12", "2.5" and an empty text come back
// unchanged.
QString CompletedMarginText(const QString &text) { return text.size() == 1 ? text + QStringLiteral(".00") : text; }

// A year outside the range moves to the nearer limit and is not rejected. std::clamp needs the
// first year to be no later than the last.
int ClampReportYear(int year) { return std::clamp(year, kFirstReportYear, kLastReportYear); }

}  // namespace print
