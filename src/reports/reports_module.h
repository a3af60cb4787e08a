// Gazette, diary and monthly reports.
#pragma once

#include "ui/forward.h"

#include <QString>

class QWidget;
class TForm1;

class ReportsModule {
public:
    // ---- Generators --------------------------------------------------------------------------
    // The Monthly Diary at 300 and at 360 dpi.
    void ViewDiary(QObject *Sender);
    void ViewDiary360(QObject *Sender);
    // View + 3 Months.
    void OneMonthWithViewClick2();

protected:
    TForm1 &form();
    const TForm1 &form() const;

private:
    void RunMonthlyDiary(int Dpi);
};
