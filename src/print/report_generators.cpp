// The generators of the calendar-grid reports: each gathers what its report reads from the
// calendar and the Reports page and draws it inside the report frame.
#include "app/form1.h"

#include "app/system_helpers.h"
#include "base/picture_file.h"
#include "calendar/core/microca3.h"
#include "platform/platform.h"
#include "print/core/calendar_reports.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/lists.h"
#include "ui/range_controls.h"

using print::Generator;

// Reads the controls as they stand at the call, so a later change on the page does not reach a
// report already under way. The margins stay text here and become centimetres in OriginOf(). With
// no font chosen in ComboBox7, fontListName is left empty.
print::ReportLayoutInput PrintModule::LayoutInput(int FontResolution, bool ReadsCentre) const
{
    print::ReportLayoutInput in;
    in.fontResolution = FontResolution;
    // The Reports page's layout, which a report run from another page reads too (the
    // Mini-View's Julian year): the page is made for it then, with the layouts stored.
    in.fontListName = ComboBox7->ItemIndex() >= 0 ? ComboBox7->Text() : QString();
    in.fontName = dxfFontBox2->Text();
    in.italic = ToolButton17->Down();
    // A caller that passes false for ReadsCentre gets centre off, even while the button is down.
    in.centre = ReadsCentre && ToolButton18->Down();
    in.xOffset = XOffset->Text();
    in.yOffset = YOffset->Text();
    return in;
}

// The common path of the reports here: the caller supplies the layout, the title size and a
// drawing callback, and RunReport() answers with an outcome instead of leaving the messages to
// each generator.
void PrintModule::RunFramed(const print::ReportLayoutInput &Layout, int TitlePoints, const print::ReportDrawing &Draw,
                            bool AlwaysPreview)
{
    TForm1 &f = form();
    // The margins are stored in the module before the run, so they match this layout even when the
    // printing or drawing then fails.
    const print::ReportOrigin origin = print::OriginOf(Layout);
    ReportLeftMargin = origin.leftCm;
    ReportTopMargin = origin.topCm;
    // Printing needs both conditions: with PrintToPrinter at 1 and AlwaysPreview true, the report
    // is still previewed.
    const print::ReportOutcome outcome =
        print::RunReport(Document(), Layout, TitlePoints, PrintToPrinter == 1 && !AlwaysPreview, Draw);
    if (outcome.printFailed)
        f.Platform().dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                                         QStringLiteral("There is no default printer currently selected!\r"
                                                        "You must install one before using this feature."),
                                         platform::BtnOk);
    // A report that could not be drawn whole is shown as far as it got; the program goes on.
    if (!outcome.drawn)
        f.Platform().dialogs->messageBox(
            platform::MsgKind::Warning, QStringLiteral("Velmiro"),
            QStringLiteral("The report could not be drawn completely:\r") + outcome.drawFailure, platform::BtnOk);
}

// True means that the generator was called, not that its report succeeded, as failures are
// reported inside RunFramed(). The month reports are members of the form and are reached through
// form(); those with a sender parameter get nullptr because no control raised the call.
bool PrintModule::RunGenerator(Generator G)
{
    switch (G) {
    case Generator::OneYearCalendarClick: OneYearCalendarClick(); return true;
    case Generator::OneYearCalendar360Click: OneYearCalendar360Click(); return true;
    case Generator::OneMonthWithViewClick: OneMonthWithViewClick(); return true;
    case Generator::ThreeMonthNoViewClick: ThreeMonthNoViewClick(); return true;
    case Generator::ThreeMonthWithViewBClick: ThreeMonthWithViewBClick(); return true;
    case Generator::ViewPlanner: ViewPlanner(); return true;
    case Generator::ViewPlanner360: ViewPlanner360(); return true;
    case Generator::TwoYearCalendarBClick: TwoYearCalendarBClick(); return true;
    case Generator::ThreeYearHorizontalClick: ThreeYearHorizontalClick(); return true;
    case Generator::ThreeYearVerticalClick: ThreeYearVerticalClick(); return true;
    case Generator::TwoYearCalendarBClick2: TwoYearCalendarBClick2(); return true;
    case Generator::TwoYearCalendarBClick3: TwoYearCalendarBClick3(); return true;
    case Generator::TwoYearCalendarBClick4: TwoYearCalendarBClick4(); return true;
    case Generator::MoonPhaseCalendarClick: MoonPhaseCalendarClick(); return true;
    case Generator::MoonPhaseCalendarClick3: MoonPhaseCalendarClick3(); return true;
    case Generator::ViewDiary: form().ViewDiary(nullptr); return true;
    case Generator::ViewDiary360: form().ViewDiary360(nullptr); return true;
    case Generator::OneMonthWithViewClick2: form().OneMonthWithViewClick2(); return true;
    case Generator::ViewGazette: form().ViewGazette(nullptr); return true;
    case Generator::ViewGazette360: form().ViewGazette360(nullptr); return true;
    case Generator::ViewGazette360b: form().ViewGazette360b(nullptr); return true;
    case Generator::ViewGazette360e: form().ViewGazette360e(nullptr); return true;
    case Generator::OneMonthWithEvents: form().OneMonthWithEvents(nullptr); return true;
    case Generator::OneMonthWithEventsAndView: form().OneMonthWithEventsAndView(nullptr); return true;
    case Generator::OneMonthWithEventsAndView2: form().OneMonthWithEventsAndView2(nullptr); return true;
    case Generator::OneMonthWithAstro: form().OneMonthWithAstro(nullptr); return true;
    case Generator::OneMonthWithAstroPlanets: form().OneMonthWithAstroPlanets(nullptr); return true;
    default: return false;
    }
}

namespace {

// Gathers the calendar's month for the one- and three-month pages, so both start from the same
// values. The picture comes from StarSignImage when that control exists and from MonthPicture
// otherwise.
print::ShownMonth ShownMonthOf(const TForm1 &f)
{
    print::ShownMonth m;
    m.year = f.CalYear;
    m.month = f.CalMonth;
    m.weekStartsSunday = f.WeekStartsSunday;
    m.grid = f.PrintGridCopy;
    m.picture = f.StarSignImage ? f.StarSignImage->Picture() : f.MonthPicture;
    return m;
}

}  // namespace

// ---- 12 Month Calendar and the Julian year page ----------------------------------------------

void PrintModule::OneYearCalendarClick()
{
    const TForm1 &f = form();
    // The page gets a fixed 300, while the fonts in the layout follow ReportDPI.
    // OneYearCalendar360Click() differs from this method only in passing 360.
    const print::YearPageInput in{f.CalYear, f.WeekStartsSunday, 300, ToolButton18->Down()};
    // The callback refers to the local input, so it may be called only until RunFramed() returns.
    // The other generators here rely on the same rule.
    RunFramed(LayoutInput(ReportDPI, true), 24, [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawYearCalendar(c, o, in);
    });
}

void PrintModule::OneYearCalendar360Click()
{
    const TForm1 &f = form();
    const print::YearPageInput in{f.CalYear, f.WeekStartsSunday, 360, ToolButton18->Down()};
    RunFramed(LayoutInput(ReportDPI, true), 24, [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawYearCalendar(c, o, in);
    });
}

void PrintModule::OneYearJulianCalendar360Click(QObject *)
{
    const TForm1 &f = form();
    // The year is JulianYear, not the calendar's CalYear. The first true stands where the other
    // year pages pass the centre button, so this page is centred whatever the button shows,
    // although its layout is read with centre off.
    print::YearPageInput in{f.JulianYear, f.WeekStartsSunday, ReportDPI, true, true, calendar::Reform1752 == 1};
    // The whole page is bold; the italic toggle is not read.
    print::ReportLayoutInput layout = LayoutInput(ReportDPI, false);
    layout.italic = false;
    // The forced preview matters because PrintToPrinter may still be 1 from an earlier Print, and
    // this report can be started from another page.
    RunFramed(
        layout, 24,
        [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) { print::DrawYearCalendar(c, o, in); },
        /*AlwaysPreview=*/true);
}

// ---- One- and three-month pages ----------------------------------------------------------------

void PrintModule::OneMonthWithViewClick()
{
    const print::ShownMonth m = ShownMonthOf(form());
    // The resolution and the centre button are read once, so the layout's fonts and the drawing
    // work from the same resolution.
    const int dpi = ReportDPI;
    const bool centre = ToolButton18->Down();
    RunFramed(LayoutInput(dpi, true), 36, [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawOneMonthWithView(c, o, m, dpi, centre);
    });
}

namespace {

// Builds the input for both three-month reports. The side panel view and the two small grids are
// filled in either way, so withView is the only value that tells the reports apart.
print::ThreeMonthInput ThreeMonthInputOf(const TForm1 &f, bool withView)
{
    print::ThreeMonthInput in;
    in.shown = ShownMonthOf(f);
    in.withView = withView;
    in.sidePanelView = f.SidePanelView;
    in.miniA = f.MiniGridA;
    in.miniB = f.MiniGridB;
    return in;
}

}  // namespace

void PrintModule::ThreeMonthNoViewClick()
{
    const print::ThreeMonthInput in = ThreeMonthInputOf(form(), false);
    // Only the drawing receives this value: at a ReportDPI of 360 the layout still gets 300 and
    // DrawThreeMonths() gets 360.
    const int dpi = ReportDPI;
    const bool centre = ToolButton18->Down();
    // The page's fonts are at 300 dpi whatever the resolution; the small months' rows follow it.
    RunFramed(LayoutInput(300, true), 36, [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawThreeMonths(c, o, in, dpi, centre);
    });
}

void PrintModule::ThreeMonthWithViewBClick()
{
    const print::ThreeMonthInput in = ThreeMonthInputOf(form(), true);
    // Unlike the page without the view, this one passes the same resolution to the layout and to
    // the drawing.
    const int dpi = ReportDPI;
    const bool centre = ToolButton18->Down();
    RunFramed(LayoutInput(dpi, true), 36, [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawThreeMonths(c, o, in, dpi, centre);
    });
}

// ---- Yearly Planner -------------------------------------------------------------------------

void PrintModule::RunPlanner(int Dpi)
{
    // Collects the planner's input from the Reports page and the events year, loads a shading
    // pattern if one is needed, then draws in the frame. The pattern must be loaded before
    // RunFramed(), as the drawing reads it from the input.
    TForm1 &f = form();
    print::PlannerInput in;
    in.year = f.EventsYear();
    // List positions count from 0 and months from 1: position 3 starts the planner in April, and
    // position 11 in the next list gives 12 months.
    in.startMonth = ComboBox2->ItemIndex() + 1;
    in.months = ComboBox5->ItemIndex() + 1;
    in.reportDpi = Dpi;
    in.printerStyle = PrinterStyle == 1;
    in.centre = ToolButton18->Down();
    in.dayColour = print::ReportColour(ComboBox4->ItemIndex());
    // Version codes below 3 get solid shading and no bitmap is read; from 3 upwards a pattern file
    // is loaded.
    in.solidShade = app::GetOSVersionCode(f.Platform()) < 3;
    if (!in.solidShade) {
        // This one choice selects both the file and the field it is read into, so the two must
        // stay in step. The other pattern is left unfilled, which suits the drawing only while it
        // decides the style by the same rule.
        const bool printStyle = print::PlannerDrawsPrintStyle(Dpi, in.printerStyle);
        const QString file = printStyle ? QStringLiteral("Backgrounds\\MyBrushBitmap.bmp")
                                        : QStringLiteral("Backgrounds\\MyBrushBitmap2.bmp");
        f.FileError(file);
        base::ReadPictureFile(f.AppPath(file), printStyle ? in.printPattern : in.screenPattern);
    }
    // The fonts follow ReportDPI while the planner's own resolution is the Dpi argument:
    // ViewPlanner() with ReportDPI at 360 draws with 300 and takes fonts for 360.
    RunFramed(LayoutInput(ReportDPI, true), 24, [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawYearlyPlanner(c, o, in);
    });
}

void PrintModule::ViewPlanner() { RunPlanner(300); }
void PrintModule::ViewPlanner360() { RunPlanner(360); }
