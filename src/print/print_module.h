// The report catalogue of the Reports page and the calendar reports.
#pragma once

#include "print/core/print_settings.h"
#include "ui/forward.h"

#include <QString>

class QWidget;
class TForm1;

class PrintModule : public print::PrintSettings {
public:
    // Reports page: the report buttons, each the selector of its report.
    ui::TSpeedButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton10 = nullptr,
                     *SpeedButton11 = nullptr, *SpeedButton12 = nullptr, *SpeedButton19 = nullptr,
                     *SpeedButton20 = nullptr, *SpeedButton21 = nullptr, *SpeedButton22 = nullptr,
                     *SpeedButton24 = nullptr, *SpeedButton28 = nullptr, *SpeedButton34 = nullptr,
                     *SpeedButton35 = nullptr, *SpeedButton36 = nullptr, *SpeedButton43 = nullptr,
                     *SpeedButton52 = nullptr, *SpeedButton55 = nullptr, *SpeedButton61 = nullptr,
                     *SpeedButton62 = nullptr, *SpeedButton63 = nullptr, *SpeedButton64 = nullptr,
                     *SpeedButton66 = nullptr;
    ui::TUpDown *UpDown12 = nullptr;     // the report year
    ui::TComboBox *ComboBox2 = nullptr;  // the start month
    ui::TComboBox *ComboBox4 = nullptr;  // the report colour
    ui::TComboBox *ComboBox5 = nullptr;
    ui::TImage *PreviewImg = nullptr;  // the chosen report's sample

    // Previews the Julian-calendar year page for the year of the Julian view.
    void OneYearJulianCalendar360Click(QObject *Sender);

protected:
    TForm1 &form();
    const TForm1 &form() const;
};
