// Printing plain lines of text as a line printer would: one line under the other in a fixed
// face, a form feed ("\f" alone on its line) starting a new page, and a new page also whenever
// the next line would not fit on the sheet.
#pragma once

#include <QString>
#include <QStringList>

namespace print {
class PrinterAccess;
}

// Prints the lines as one job on the printer chosen last, in "Courier New" 10 point. False,
// with the reason in error, when the job could not be opened or handed to the spooler.
bool PrintTextLines(print::PrinterAccess &printers, const QString &title, const QStringList &lines,
                    QString *error = nullptr);
