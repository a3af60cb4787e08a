// The generators of the year sheets: 24 Month Calendar, the two 3 Year sheets, the 200 Year
// Calendar, 1 Year + Events, 1 Year + View and the Yearly Moon Phases. Each gathers what its
// report reads from the calendar, the events, the home place and the Reports page, and draws it
// inside the report frame.
#include "app/form1.h"

#include "astronomy/lunar_dx/moon_phase_windows.h"
#include "print/core/year_sheets.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/lists.h"
#include "worldtime/core/dst_rules.h"

// ---- 24 Month Calendar, 3 Year Horizontal, 3 Year Vertical -----------------------------------

void PrintModule::RunMultiMonthSheet(print::MultiMonthSheet Sheet)
{
    const TForm1 &f = form();
    const print::MultiMonthInput in{Sheet, f.CalYear, f.WeekStartsSunday != 0, ReportDPI};
    RunFramed(
        LayoutInput(ReportDPI, false), print::MultiMonthPoints(Sheet),
        [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) { print::DrawMultiMonthSheet(c, o, in); });
}

void PrintModule::TwoYearCalendarBClick() { RunMultiMonthSheet(print::MultiMonthSheet::TwentyFourMonths); }
void PrintModule::ThreeYearHorizontalClick() { RunMultiMonthSheet(print::MultiMonthSheet::ThreeYearsHorizontal); }
void PrintModule::ThreeYearVerticalClick() { RunMultiMonthSheet(print::MultiMonthSheet::ThreeYearsVertical); }

// ---- 200 Year Calendar ------------------------------------------------------------------------

void PrintModule::TwoYearCalendarBClick2()
{
    const print::TwoHundredYearInput in{form().WeekStartsSunday != 0, ReportDPI};
    RunFramed(LayoutInput(ReportDPI, false), 16, [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawTwoHundredYears(c, o, in);
    });
}

// ---- 1 Year + Events and 1 Year + View --------------------------------------------------------

void PrintModule::TwoYearCalendarBClick3()
{
    const TForm1 &f = form();
    print::YearWithEventsInput in;
    in.year = f.CalYear;
    in.weekStartsSunday = f.WeekStartsSunday != 0;
    in.reportDpi = ReportDPI;
    const int chosen = f.SchemeListIndex();
    if (chosen >= 0 && chosen < 10)
        in.schemeName = f.SchemeNames[chosen + 1];
    in.eventColour =
        PrinterStyle == 1 ? print::ReportColour(print::kNavyReportColour) : print::ReportColour(ComboBox4->ItemIndex());
    for (int n = 1; n <= print::kYearEventLines; ++n) {
        const organiser::TYearEventRec &e = f.YearEvents[static_cast<std::size_t>(n)];
        in.events[static_cast<std::size_t>(n - 1)] = {e.WeekdayName, e.DayText, e.MonthText, e.Name};
    }
    RunFramed(LayoutInput(ReportDPI, false), 28, [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawYearWithEvents(c, o, in);
    });
}

void PrintModule::TwoYearCalendarBClick4()
{
    const TForm1 &f = form();
    print::YearWithViewInput in;
    in.year = f.CalYear;
    in.weekStartsSunday = f.WeekStartsSunday != 0;
    in.reportDpi = ReportDPI;
    in.centre = ToolButton18->Down();
    in.picture = f.StarSignImage ? f.StarSignImage->Picture() : f.MonthPicture;
    RunFramed(LayoutInput(ReportDPI, true), 28, [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawYearWithView(c, o, in);
    });
}

// ---- Yearly Moon Phases -----------------------------------------------------------------------

void PrintModule::RunMoonPhases(bool ShiftForm)
{
    const TForm1 &f = form();
    const astronomy::PhaseSource source = f.HomePhaseSource();
    const astronomy::ShownDaylightSaving dst = f.HomeShownDaylightSaving();
    const print::MonthPhaseSource phases = [&source](int month, int year) {
        const astronomy::MonthPhaseList list = source(month, year);
        std::vector<print::MonthPhase> out;
        for (int i = 1; i <= std::min<int>(list.Count, 5); ++i) {
            const auto s = static_cast<std::size_t>(i);
            out.push_back({list.Day[s], list.Type[s], list.Hour[s], list.Minute[s]});
        }
        return out;
    };
    // The window of each phase's own year, as the Moon Phases page shows the phases.
    const print::DaylightSavingShift shift = [&dst](int &hour, int &day, int &month, int &year) {
        const worldtime::DstWindow window = worldtime::ResolveDstWindow(dst.Rule, year);
        worldtime::AddDaylightSavingHour(window.Start, window.End, dst.Mode, hour, day, month, year);
    };

    print::MoonPhasesInput in;
    in.year = f.CalYear;
    in.use24Hour = f.Use24HourClock != 0;
    in.centredTitle = !ShiftForm && ToolButton18->Down();
    in.locationLine = f.HomeLineText;
    if (ShiftForm)
        in.locationLine +=
            f.Home.DstInForceNow == 1 ? QStringLiteral(", DST: Active") : QStringLiteral(", DST: Inactive");
    // The Moon Phases page is built, and its picture decoded, when that page is first shown:
    // maybe not yet.
    form().BuildPage(pgMoonPhases);
    form().RunKeptWork(AppModule::PageWork::MoonPicture);
    in.picture = f.MoonPhaseImage ? f.MoonPhaseImage->Picture() : QImage();
    in.list = print::BuildPhaseList(in.year, in.use24Hour, phases, shift);
    in.reportDpi = ReportDPI;
    RunFramed(
        LayoutInput(ReportDPI, !ShiftForm), 30,
        [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) { print::DrawYearlyMoonPhases(c, o, in); });
}

void PrintModule::MoonPhaseCalendarClick() { RunMoonPhases(false); }
void PrintModule::MoonPhaseCalendarClick3() { RunMoonPhases(true); }
