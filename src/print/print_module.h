// The report catalogue of the Reports page and the calendar reports: the page's controls, the
// selectors that load each report's layout, the Preview and Print dispatchers, the layout
// settings, and the generators of the calendar-grid reports.
#pragma once

#include "app/core/page_index.h"
#include "print/core/print_settings.h"
#include "print/core/report_catalogue.h"
#include "print/core/report_frame.h"
#include "ui/forward.h"
#include "ui/page_member.h"

#include <QString>
#include <Qt>

#include <array>
#include <cstdint>
#include <memory>

class QWidget;
class TForm1;

namespace print {
enum class MultiMonthSheet;
class PrintEngine;
class TPreviewPrinter;
}  // namespace print

class PrintModule : public print::PrintSettings {
public:
    // The window that builds this module's pages when code first needs their controls
    // (ui/page_member.h).
    ui::PageBuilds pageBuilds_;

    PrintModule();
    ~PrintModule();

    // ---- Reports page (page 9) ---------------------------------------------------------------
    ui::PageMember<ui::TGroupBox> ReportsGroupBox{pageBuilds_, pgReports};  // "Available Calendar Reports"
    // The report buttons, each the selector of its report; one is always down.
    ui::PageMember<ui::TSpeedButton> SpeedButton3{pageBuilds_, pgReports}, SpeedButton4{pageBuilds_, pgReports},
        SpeedButton10{pageBuilds_, pgReports}, SpeedButton11{pageBuilds_, pgReports},
        SpeedButton12{pageBuilds_, pgReports}, SpeedButton19{pageBuilds_, pgReports},
        SpeedButton20{pageBuilds_, pgReports}, SpeedButton21{pageBuilds_, pgReports},
        SpeedButton22{pageBuilds_, pgReports}, SpeedButton24{pageBuilds_, pgReports},
        SpeedButton28{pageBuilds_, pgReports}, SpeedButton34{pageBuilds_, pgReports},
        SpeedButton35{pageBuilds_, pgReports}, SpeedButton36{pageBuilds_, pgReports},
        SpeedButton43{pageBuilds_, pgReports}, SpeedButton52{pageBuilds_, pgReports},
        SpeedButton55{pageBuilds_, pgReports}, SpeedButton61{pageBuilds_, pgReports},
        SpeedButton62{pageBuilds_, pgReports}, SpeedButton63{pageBuilds_, pgReports},
        SpeedButton64{pageBuilds_, pgReports}, SpeedButton66{pageBuilds_, pgReports};
    // The same buttons in catalogue order.
    ui::PageMembers<ui::TSpeedButton, print::kReportCount> ReportButtons{pageBuilds_, pgReports};
    ui::PageMember<ui::TSpeedButton> SpeedButton37{pageBuilds_, pgReports};  // "Preview"
    ui::PageMember<ui::TSpeedButton> SpeedButton14{pageBuilds_, pgReports};  // "Print"
    ui::PageMember<ui::TLabel> SampleLabel{pageBuilds_, pgReports};          // "Example of Your Chosen Report"
    ui::PageMember<ui::TImage> PreviewImg{pageBuilds_, pgReports};           // the chosen report's sample
    ui::PageMember<ui::TLabel> StartsLabel{pageBuilds_, pgReports}, MonthsLabel{pageBuilds_, pgReports},
        YearLabel{pageBuilds_, pgReports};
    ui::PageMember<ui::TComboBox> ComboBox2{pageBuilds_, pgReports};  // "Starts": the first month
    ui::PageMember<ui::TComboBox> ComboBox5{pageBuilds_, pgReports};  // "Months": the number of months
    ui::PageMember<ui::TEdit> ReportYearEdit{pageBuilds_, pgReports};
    ui::PageMember<ui::TUpDown> UpDown12{pageBuilds_, pgReports};       // the report year, 1753..2150
    ui::PageMember<ui::TComboBox> dxfFontBox2{pageBuilds_, pgReports};  // "Report Font"
    ui::PageMember<ui::TComboBox> ComboBox7{pageBuilds_, pgReports};    // the screen's font names, hidden
    ui::PageMember<ui::TComboBox> FontCombo{pageBuilds_, pgReports};    // the font number, outside the visible area
    ui::PageMember<ui::TLabel> Label260{pageBuilds_, pgReports};        // "Example Font!"
    ui::PageMember<ui::TToolBar> ReportStyleBar{pageBuilds_, pgReports};
    ui::PageMember<ui::TToolButton> ToolButton17{pageBuilds_, pgReports};  // italic
    ui::PageMember<ui::TToolButton> ToolButton18{pageBuilds_, pgReports};  // centre
    ui::PageMember<ui::TRadioButton> DPIBut1{pageBuilds_, pgReports},
        DPIBut2{pageBuilds_, pgReports};                              // "300 dpi", "360 dpi"
    ui::PageMember<ui::TComboBox> ComboBox4{pageBuilds_, pgReports};  // "Report Colour"
    ui::PageMember<ui::TLabel> LeftMarginLabel{pageBuilds_, pgReports}, TopMarginLabel{pageBuilds_, pgReports};
    ui::PageMember<ui::TEdit> XOffset{pageBuilds_, pgReports}, YOffset{pageBuilds_, pgReports};
    ui::PageMember<ui::TBitBtn> BitBtn1{pageBuilds_, pgReports};       // "Save Margins"
    ui::PageMember<ui::TComboBox> ComboBox12{pageBuilds_, pgReports};  // the planet of "1 Month + Planets"

    // ---- Report state --------------------------------------------------------------------------
    std::uint8_t PrintToPrinter = 0;  // 0 preview, 1 print
    std::uint8_t PrinterStyle = 0;    // 1 print style, 0 screen style
    double ReportLeftMargin = 0, ReportTopMargin = 0;
    int ReportSlot = 0;  // the layout slot of the report chosen last; 0 until a selector ran
    // The report document. Made with the program's printers when first needed; a test may put
    // its own in first.
    print::TPreviewPrinter *PreviewPrinter1 = nullptr;

    // The sample the page shows until a report is chosen (the first report's).
    static constexpr const char *FirstSamplePicture = "Backgrounds\\Type-01.bmp";

    // ---- Selectors, dispatchers and layout controls --------------------------------------------
    // The selector of a report: its button's click.
    void SelectReport(const print::CatalogueEntry &Entry);
    // The stored favourite report chosen as the start chooses it: its button down, its selector run.
    void SelectFavouriteReport();
    // The report's start month follows the calendar's month, unless the chosen report starts in
    // January.
    void FollowCalendarMonth(int Month);
    void SpeedButton37Click(QObject *Sender);  // Preview
    void SpeedButton14Click(QObject *Sender);  // Print
    void BitBtn1Click(QObject *Sender);        // "Save Margins"
    void DPIBut1Click(QObject *Sender);
    void DPIBut2Click(QObject *Sender);
    void ToolButton17Click(QObject *Sender);
    void ToolButton18Click(QObject *Sender);
    void ComboBox2Change(QObject *Sender);
    void ReportYearEditChange(QObject *Sender);
    // Typing in the year box ended: it shows the year the reports are made for.
    void ReportYearEditExit(QObject *Sender);
    void UpDown12Click(QObject *Sender, ui::UpDownButton Button);
    void UpDown12MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void dxfFontBox2Change(QObject *Sender);
    // At start-up: the resolution buttons and the first slot's margins and font.
    void ShowStoredReportLayouts();
    // The button of the report whose button is down, or none.
    const print::CatalogueEntry *ChosenReport() const;
    ui::TSpeedButton *ReportButton(const print::CatalogueEntry &Entry) const;

    // ---- Generators --------------------------------------------------------------------------
    void OneYearCalendarClick();
    void OneYearCalendar360Click();
    void OneMonthWithViewClick();
    void ThreeMonthNoViewClick();
    void ThreeMonthWithViewBClick();
    void ViewPlanner();
    void ViewPlanner360();
    void TwoYearCalendarBClick();     // 24 Month Calendar
    void ThreeYearHorizontalClick();  // 3 Year Horizontal
    void ThreeYearVerticalClick();    // 3 Year Vertical
    void TwoYearCalendarBClick2();    // 200 Year Calendar
    void TwoYearCalendarBClick3();    // 1 Year + Events
    void TwoYearCalendarBClick4();    // 1 Year + View
    void MoonPhaseCalendarClick();    // Yearly Moon Phases
    void MoonPhaseCalendarClick3();   // Yearly Moon Phases, the Shift form
    // Previews the Julian-calendar year page for the year of the Julian view.
    void OneYearJulianCalendar360Click(QObject *Sender);
    // Runs a generator; false for the reports not built yet.
    bool RunGenerator(print::Generator Generator);

    void BuildReportsPage();

    // The layout controls as the generators read them, at a font resolution.
    print::ReportLayoutInput LayoutInput(int FontResolution, bool ReadsCentre) const;
    // Runs the frame and answers its failures with their messages.
    void RunFramed(const print::ReportLayoutInput &Layout, int TitlePoints, const print::ReportDrawing &Draw,
                   bool AlwaysPreview = false);

protected:
    TForm1 &form();
    const TForm1 &form() const;

private:
    // The month reports' generators run inside the same frame.
    friend class ReportsModule;
    void Dispatch(bool Print);
    print::TPreviewPrinter &Document();
    void ShowSamplePicture(const print::CatalogueEntry &Entry);
    void ShowFontSample();
    void SetReportYear(int Year);
    // The year box shows the report year of the calendar's year, which its text sets; false when
    // it showed it already (and nothing was set).
    bool ShowReportYearUsed();
    void LeaveTopLayer();
    void RunPlanner(int Dpi);
    void RunMultiMonthSheet(print::MultiMonthSheet Sheet);
    void RunMoonPhases(bool ShiftForm);

    std::unique_ptr<print::PrintEngine> engine_;
    // The calendar's month after the start while the page was not built (0: none).
    int monthToFollow_ = 0;
};
