#include "app/form1.h"

TForm1 &PrintModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &PrintModule::form() const { return static_cast<const TForm1 &>(*this); }

// Filled in with the calendar reports.
void PrintModule::OneYearJulianCalendar360Click(QObject *) {}
