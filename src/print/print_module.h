// The report catalogue of the Reports page and the calendar reports: the page's controls, the
// selectors that load each report's layout, the Preview and Print dispatchers, the layout
// settings, and the generators of the calendar-grid reports.
#pragma once

#include "print/core/print_settings.h"
#include "print/core/report_catalogue.h"
#include "print/core/report_frame.h"
#include "ui/forward.h"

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
    PrintModule();
    ~PrintModule();

    // ---- Reports page (page 9) ---------------------------------------------------------------
    ui::TGroupBox *ReportsGroupBox = nullptr;  // "Available Calendar Reports"
    // The report buttons, each the selector of its report; one is always down.
    ui::TSpeedButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton10 = nullptr,
                     *SpeedButton11 = nullptr, *SpeedButton12 = nullptr, *SpeedButton19 = nullptr,
                     *SpeedButton20 = nullptr, *SpeedButton21 = nullptr, *SpeedButton22 = nullptr,
                     *SpeedButton24 = nullptr, *SpeedButton28 = nullptr, *SpeedButton34 = nullptr,
                     *SpeedButton35 = nullptr, *SpeedButton36 = nullptr, *SpeedButton43 = nullptr,
                     *SpeedButton52 = nullptr, *SpeedButton55 = nullptr, *SpeedButton61 = nullptr,
                     *SpeedButton62 = nullptr, *SpeedButton63 = nullptr, *SpeedButton64 = nullptr,
                     *SpeedButton66 = nullptr;
    // The same buttons in catalogue order.
    std::array<ui::TSpeedButton *, print::kReportCount> ReportButtons{};
    ui::TSpeedButton *SpeedButton37 = nullptr;  // "Preview"
    ui::TSpeedButton *SpeedButton14 = nullptr;  // "Print"
    ui::TLabel *SampleLabel = nullptr;          // "Example of Your Chosen Report"
    ui::TImage *PreviewImg = nullptr;           // the chosen report's sample
    ui::TLabel *StartsLabel = nullptr, *MonthsLabel = nullptr, *YearLabel = nullptr;
    ui::TComboBox *ComboBox2 = nullptr;  // "Starts": the first month
    ui::TComboBox *ComboBox5 = nullptr;  // "Months": the number of months
    ui::TEdit *ReportYearEdit = nullptr;
    ui::TUpDown *UpDown12 = nullptr;       // the report year, 1753..2150
    ui::TComboBox *dxfFontBox2 = nullptr;  // "Report Font"
    ui::TComboBox *ComboBox7 = nullptr;    // the screen's font names, hidden
    ui::TComboBox *FontCombo = nullptr;    // the font number, outside the visible area
    ui::TLabel *Label260 = nullptr;        // "Example Font!"
    ui::TToolBar *ReportStyleBar = nullptr;
    ui::TToolButton *ToolButton17 = nullptr;                  // italic
    ui::TToolButton *ToolButton18 = nullptr;                  // centre
    ui::TRadioButton *DPIBut1 = nullptr, *DPIBut2 = nullptr;  // "300 dpi", "360 dpi"
    ui::TComboBox *ComboBox4 = nullptr;                       // "Report Colour"
    ui::TLabel *LeftMarginLabel = nullptr, *TopMarginLabel = nullptr;
    ui::TEdit *XOffset = nullptr, *YOffset = nullptr;
    ui::TBitBtn *BitBtn1 = nullptr;       // "Save Margins"
    ui::TComboBox *ComboBox12 = nullptr;  // the planet of "1 Month + Planets"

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
    void LeaveTopLayer();
    void RunPlanner(int Dpi);
    void RunMultiMonthSheet(print::MultiMonthSheet Sheet);
    void RunMoonPhases(bool ShiftForm);

    std::unique_ptr<print::PrintEngine> engine_;
    // The calendar's month after the start while the page was not built (0: none).
    int monthToFollow_ = 0;
};
