/*
 * Holds the fixed description of the main window's pages, from which other code finds a page's
 * sheet, builds it and shows it. A row stores member pointers instead of objects, so the table can
 * exist before any window does; the caller supplies the window or module when it uses a row. The
 * build entries are small functions that pass the call on to the window, while the sheet and show
 * entries are applied to the AppModule part of it. Nothing here changes after the table is made.
 */
#include "app/page_table.h"

#include "app/form1.h"

// Callers index the result by page number, as GiveBrightnessBar does to find a sheet, so a row's
// position must equal its PageIndex.
const std::array<PageRow, PageCount> &PageTable()
{
    using M = AppModule;
    // Made on the first call and shared by later ones. Too many rows fail to compile, but too few
    // would leave empty rows with null pointers at the end, so PageCount and the rows must change
    // together. The two flags at the end of a row go by position: Calendar gives neither and is
    // built with the window, and a row that needs the font flag must write the first one too, as
    // Clocks, Reports, Mini-View and Options do.
    static const std::array<PageRow, PageCount> table{{
        {pgCalendar, "CalendarTabSheet", "Calendar", "calendar", &M::CalendarTabSheet,
         [](TForm1 &f) { f.BuildCalendarPage(); }, &M::CalendarTabSheetShow},
        {pgMoonPhases, "MoonTabSheet", "Moon Phases", "astronomy", &M::MoonTabSheet,
         [](TForm1 &f) { f.BuildMoonPhasesPage(); }, &M::MoonTabSheetShow, true},
        {pgEvents, "EventsTabSheet", "Events", "organiser", &M::EventsTabSheet, [](TForm1 &f) { f.BuildEventsPage(); },
         &M::EventsTabSheetShow, true},
        {pgAstronomy, "AstronomyTabSheet", "Astronomy", "astronomy", &M::AstronomyTabSheet,
         [](TForm1 &f) { f.BuildAstronomyPage(); }, &M::AstronomyTabSheetShow, true},
        {pgOnThisDay, "OnThisDayTabSheet", "On This Day", "organiser", &M::OnThisDayTabSheet,
         [](TForm1 &f) { f.BuildOnThisDayPage(); }, &M::OnThisDayTabSheetShow, true},
        {pgLocation, "LocationTabSheet", "Location", "worldtime", &M::LocationTabSheet,
         [](TForm1 &f) { f.BuildLocationPage(); }, &M::LocationTabSheetShow, true},
        {pgSundial, "SunDialTabSheet", "Sundial", "astronomy", &M::SunDialTabSheet,
         [](TForm1 &f) { f.BuildSundialPage(); }, &M::SunDialTabSheetShow, true},
        {pgClocks, "ClockFacesTabSheet", "Clocks", "worldtime", &M::ClockFacesTabSheet,
         [](TForm1 &f) { f.BuildClocksPage(); }, &M::ClockFacesTabSheetShow, true, true},
        {pgConvert, "ConversionTabSheet", "Convert", "utilities", &M::ConversionTabSheet,
         [](TForm1 &f) { f.BuildConvertPage(); }, &M::ConversionTabSheetShow, true},
        {pgReports, "ReportsTabSheet", "Reports", "print", &M::ReportsTabSheet, [](TForm1 &f) { f.BuildReportsPage(); },
         &M::ReportsTabSheetShow, true, true},
        {pgEventEditor, "EventEditorTabSheet", "Event Editor", "organiser", &M::EventEditorTabSheet,
         [](TForm1 &f) { f.BuildEventEditorPage(); }, &M::EventEditorTabSheetShow, true},
        {pgContacts, "ContactsTabSheet", "Contacts", "organiser", &M::ContactsTabSheet,
         [](TForm1 &f) { f.BuildContactsPage(); }, &M::ContactsTabSheetShow, true},
        {pgMiniView, "VLOriginalTabSheet", "Mini-View", "calendar", &M::VLOriginalTabSheet,
         [](TForm1 &f) { f.BuildMiniViewPage(); }, &M::VLOriginalTabSheetShow, true, true},
        {pgRSS, "RSSTabSheet", "RSS", "utilities", &M::RSSTabSheet, [](TForm1 &f) { f.BuildRSSPage(); },
         &M::RSSTabSheetShow, true},
        {pgPlanets, "PlanetsTabSheet", "Planets", "astronomy", &M::PlanetsTabSheet,
         [](TForm1 &f) { f.BuildPlanetsPage(); }, &M::PlanetsTabSheetShow, true},
        {pgOptions, "PreferencesTabSheet", "Options", "app", &M::PreferencesTabSheet,
         [](TForm1 &f) { f.BuildOptionsPage(); }, &M::PreferencesTabSheetShow, true, true},
        {pgNaturePack, "CatalogTabSheet", "Nature Pack", "app", &M::CatalogTabSheet,
         [](TForm1 &f) { f.BuildNaturePackPage(); }, &M::CatalogTabSheetShow, true},
        {pgHelp, "HelpTabSheet", "Help", "app", &M::HelpTabSheet, [](TForm1 &f) { f.BuildHelpPage(); },
         &M::HelpTabSheetShow, true},
        {pgAbout, "AboutTabSheet", "About", "app", &M::AboutTabSheet, [](TForm1 &f) { f.BuildAboutPage(); },
         &M::AboutTabSheetShow, true},
    }};
    // The table is static, so the reference and pointers to its rows stay valid after the call.
    return table;
}
