// The generators of the month reports: each gathers what its page reads from the calendar, the
// events, the home place and the Reports page, and draws it inside the report frame.
#include "app/form1.h"

#include "app/startup_pictures.h"
#include "platform/platform.h"
#include "print/core/report_catalogue.h"
#include "reports/core/month_astronomy.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/lists.h"
#include "worldtime/core/dst_rules.h"

// ---- What the month reports read -------------------------------------------------------------

reports::MonthPhases ReportsModule::ShownMonthPhases() const
{
    const TForm1 &f = form();
    return reports::MonthPhasesOnTheClock(f.HomePhaseSource(), f.CalMonth, f.CalYear, f.Home.HomeDstStart,
                                          f.Home.HomeDstEnd, f.HomeDstMode, f.Use24HourClock);
}

reports::PhaseSymbols ReportsModule::PhaseSymbolPictures() const
{
    const TForm1 &f = form();
    reports::PhaseSymbols symbols;
    // Without loaded pictures the images stay null; SymbolOf then answers none, and a day cell
    // prints the phase's time alone.
    if (f.Pictures)
        for (std::size_t i = 0; i < symbols.size(); ++i)
            symbols[i] = f.Pictures->MoonPhaseSymbols[i];
    return symbols;
}

reports::ShownMonthPage ReportsModule::ShownMonth(bool WithPhases) const
{
    const TForm1 &f = form();
    reports::ShownMonthPage m;
    m.year = f.CalYear;
    m.month = f.CalMonth;
    m.weekStartsSunday = f.WeekStartsSunday;
    m.grid = f.PrintGridCopy;
    m.reportDpi = f.ReportDPI;
    m.centre = f.ToolButton18->Down();
    // A page without phases keeps the default entries, whose Day of 0 matches no day, so the cell
    // drawing needs no flag of its own to leave them out.
    if (WithPhases) {
        m.phases = ShownMonthPhases();
        m.symbols = PhaseSymbolPictures();
    }
    return m;
}

reports::ReportEvents ReportsModule::ShownYearEvents() const
{
    const TForm1 &f = form();
    reports::ReportEvents events;
    // Record 0 is passed over, so record 1 lands at index 0 of the result, as DrawEventList
    // expects. Blank records are copied as well, which keeps each event in its own row of the
    // list.
    for (int i = 1; i <= organiser::MaxActiveEvents; ++i) {
        const organiser::TYearEventRec &e = f.YearEvents[std::size_t(i)];
        events.push_back({e.Name, e.WeekdayName, e.DayText, e.MonthText, e.Day, e.Month});
    }
    return events;
}

QString ReportsModule::ChosenSchemeName() const
{
    const TForm1 &f = form();
    // The list counts from 0 and the names are read from 1: the first entry, index 0, takes
    // SchemeNames[1], and index 9 takes SchemeNames[10]. Both -1 and 10 fall outside and give an
    // empty name.
    const int i = f.SchemeListIndex();
    // No scheme chosen in the list: the line names none.
    return i >= 0 && i + 1 <= 10 ? f.SchemeNames[i + 1] : QString();
}

int ReportsModule::ListColour() const
{
    const TForm1 &f = form();
    // In print style the colour chosen in ComboBox4 is not looked at.
    return f.PrinterStyle == 1 ? reports::kNavy : print::ReportColour(f.ComboBox4->ItemIndex());
}

namespace {

QImage MonthPictureOf(const TForm1 &f) { return f.StarSignImage ? f.StarSignImage->Picture() : f.MonthPicture; }

}  // namespace

// ---- Monthly gazettes ------------------------------------------------------------------------

void ReportsModule::RunGazette(reports::GazetteKind Kind)
{
    TForm1 &f = form();
    // The input is gathered in full before the frame is run. The drawing callback holds it and
    // Kind by reference, so it has to be called before this method returns.
    reports::GazetteInput in;
    in.year = f.CalYear;
    in.month = f.CalMonth;
    in.reportDpi = f.ReportDPI;
    in.phases = ShownMonthPhases();
    in.symbols = PhaseSymbolPictures();
    in.events = ShownYearEvents();
    // The picture belongs to the View kind alone, the scheme name and list colour to the Events
    // kind alone. The other kinds leave these fields at their defaults, while events and phases
    // are gathered for each kind.
    if (Kind == reports::GazetteKind::View)
        in.picture = MonthPictureOf(f);
    if (Kind == reports::GazetteKind::Events) {
        in.schemeName = ChosenSchemeName();
        in.listColour = ListColour();
    }
    // The whole page is bold and its title always centred: the style toggles play no part.
    print::ReportLayoutInput layout = f.LayoutInput(f.ReportDPI, false);
    layout.italic = false;
    f.RunFramed(layout, 28, [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        reports::DrawGazette(c, o, Kind, in);
    });
}

// The four handlers differ only in the kind they pass; the resolution comes from ReportDPI for
// each of them.
void ReportsModule::ViewGazette(QObject *) { RunGazette(reports::GazetteKind::Plain300); }
void ReportsModule::ViewGazette360(QObject *) { RunGazette(reports::GazetteKind::Plain360); }
void ReportsModule::ViewGazette360b(QObject *) { RunGazette(reports::GazetteKind::View); }
void ReportsModule::ViewGazette360e(QObject *) { RunGazette(reports::GazetteKind::Events); }

// ---- One-month pages with events -------------------------------------------------------------

void ReportsModule::RunOneMonthPage(reports::OneMonthKind Kind)
{
    TForm1 &f = form();
    // "View + 1 Month" reads the year's events afresh, sorted by date, and shows them so.
    if (Kind == reports::OneMonthKind::ViewAbove)
        f.EventDisplay2(true, false, true);
    reports::OneMonthInput in;
    // Assigning through the base reference fills only the shared month part and leaves the
    // picture, events, scheme name and list colour as they were built. The page with the picture
    // behind its grid is the one that gets no phases.
    static_cast<reports::ShownMonthPage &>(in) = ShownMonth(Kind != reports::OneMonthKind::EventsAndView);
    // Events takes the list without a picture, ViewAbove the picture without a list, and
    // EventsAndView takes both. A new kind has to be placed in each of these tests.
    if (Kind != reports::OneMonthKind::Events)
        in.picture = MonthPictureOf(f);
    if (Kind != reports::OneMonthKind::ViewAbove) {
        in.events = ShownYearEvents();
        in.schemeName = ChosenSchemeName();
        in.listColour = ListColour();
    }
    f.RunFramed(f.LayoutInput(f.ReportDPI, true), Kind == reports::OneMonthKind::ViewAbove ? 32 : 36,
                [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
                    reports::DrawOneMonthPage(c, o, Kind, in);
                });
}

void ReportsModule::OneMonthWithEvents(QObject *) { RunOneMonthPage(reports::OneMonthKind::Events); }
void ReportsModule::OneMonthWithEventsAndView(QObject *) { RunOneMonthPage(reports::OneMonthKind::EventsAndView); }
void ReportsModule::OneMonthWithEventsAndView2(QObject *) { RunOneMonthPage(reports::OneMonthKind::ViewAbove); }

// ---- 1 Month + Astronomy and 1 Month + Planets ----------------------------------------------

void ReportsModule::OneMonthWithAstro(QObject *)
{
    TForm1 &f = form();
    reports::AstroMonthInput in;
    static_cast<reports::ShownMonthPage &>(in) = ShownMonth(true);
    in.caption = f.HomeLineText;
    in.oddLineColour = ListColour();
    const astronomy::ObserverPlace place = f.HomePlace();
    // One line is added per day in rising order, so day d sits at index d - 1 and the vector's
    // size is the length of the month. The place is read once, before the loop, and serves each
    // day.
    for (int d = 1; d <= calendar::DaysInMonth(f.CalMonth, f.CalYear); ++d)
        in.days.push_back(reports::SunMoonDayLine(place, f.UKDstStartFlag, f.Use24HourClock, d, f.CalMonth, f.CalYear));
    f.RunFramed(f.LayoutInput(f.ReportDPI, true), 36, [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        reports::DrawAstronomyMonthPage(c, o, reports::AstroMonthKind::Astronomy, in);
    });
}

void ReportsModule::OneMonthWithAstroPlanets(QObject *)
{
    TForm1 &f = form();
    // The planet is the one the list names, by its name: a text typed into the list that names
    // none of them is refused.
    const QString typed = f.ComboBox12->Text().trimmed();
    // This test comes before anything is gathered or drawn, so a refused name leaves no half-made
    // report, and *planet can be read freely below.
    const std::optional<int> planet = reports::PlanetNumberOfName(typed);
    if (!planet) {
        f.Platform().dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                                         QStringLiteral("\"") + typed +
                                             QStringLiteral("\" is not a planet of the list.\r"
                                                            "Please choose one of the planets from the list."),
                                         platform::BtnOk);
        return;
    }
    // The caption takes the list's own spelling: with "Mars" in the list, a typed "mars" is
    // printed as "Mars". If no item matches apart from case, the typed text stands.
    QString name = typed;
    for (const QString &item : f.ComboBox12->Items())
        if (item.compare(typed, Qt::CaseInsensitive) == 0)
            name = item;

    reports::AstroMonthInput in;
    static_cast<reports::ShownMonthPage &>(in) = ShownMonth(true);
    in.caption = f.HomeLineText + QStringLiteral(" - ") + name;
    in.oddLineColour = ListColour();
    // The report's own copy of the planet inputs: the Planets page keeps its date and time.
    reports::PlanetSite site;
    site.latitude = f.Home.HomeLatitude;
    site.longitudeWest = f.Home.HomeLongitude;
    site.zone = f.Home.HomeTimeZone;
    // The home record and the mode are captured by value, so this function does not depend on the
    // form once it is made. The window is worked out from the year passed in, not from the shown
    // year, so an hour across New Year is judged by its own year's rule.
    site.dstHours = [home = f.Home, mode = int(f.HomeDstMode)](int year, int month, int day, int hour) {
        const worldtime::DstWindow window = worldtime::CalendarYearDstWindow(home, mode, year);
        // A home without a daylight saving rule adds 0 hours whatever the window says; otherwise
        // the answer is 1 inside the window and 0 outside it.
        return worldtime::HasDstRule(home.HomeRecord) && worldtime::DstInForceAt(window, mode, {year, month, day, hour})
                   ? 1
                   : 0;
    };
    for (int d = 1; d <= calendar::DaysInMonth(f.CalMonth, f.CalYear); ++d) {
        reports::AstroDayLine line;
        // Only the planet text of the line is filled; the Planets kind passed to the drawing below
        // goes with it.
        line.planet = reports::PlanetDayText(site, *planet, d, f.CalMonth, f.CalYear, f.Use24HourClock);
        in.days.push_back(line);
    }
    f.RunFramed(f.LayoutInput(f.ReportDPI, true), 36, [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        reports::DrawAstronomyMonthPage(c, o, reports::AstroMonthKind::Planets, in);
    });
}
