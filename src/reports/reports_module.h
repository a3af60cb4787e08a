// Gazette, diary and monthly reports.
#pragma once

#include "ui/forward.h"

#include <QString>

class QWidget;
class TForm1;

class ReportsModule {
public:
protected:
    TForm1 &form();
    const TForm1 &form() const;
};
