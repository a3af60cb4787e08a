// The report catalogue of the Reports page and the calendar reports.
#pragma once

#include "print/core/print_settings.h"
#include "ui/forward.h"

#include <QString>

class QWidget;
class TForm1;

class PrintModule : public print::PrintSettings {
public:

    // Previews the Julian-calendar year page for the year of the Julian view.
    void OneYearJulianCalendar360Click(QObject *Sender);

protected:
    // Creates and places the controls of the pages this subsystem owns.
    void BuildPrintModulePages();
    TForm1 &form();
    const TForm1 &form() const;
};
