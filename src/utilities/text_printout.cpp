/*
 * Draws lines down the sheet at a running height y, which goes back to 0 on each new page, and
 * turns a print error into a false result with its reason.
 */
#include "utilities/text_printout.h"

#include "app/program_fonts.h"
#include "print/core/printer_access.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

bool PrintTextLines(print::PrinterAccess &printers, const QString &title, const QStringList &lines, QString *error)
{
    try {
        printers.setTitle(title);
        std::unique_ptr<print::PrintJob> job = printers.beginJob();
        QPainter &p = job->painter();
        QFont font = app::ProgramFont(QStringLiteral("Courier New"));
        font.setPointSize(10);
        p.setFont(font);
        p.setPen(Qt::black);
        // Measured for the printer's device, whose resolution differs from the screen's.
        const QFontMetrics metrics(font, p.device());
        const int pageHeight = p.device()->height();
        const int step = std::max(1, metrics.lineSpacing());
        int y = 0;
        for (const QString &line : lines) {
            if (line == QLatin1String("\f")) {
                job->newPage();
                p.setFont(font);
                p.setPen(Qt::black);
                y = 0;
                continue;
            }
            // A line that would run off the sheet starts the next one.
            if (y > 0 && y + step > pageHeight) {
                // With a height of 100 and a step of 30, lines start at 0, 30 and 60; a fourth
                // would end at 120. At y = 0 no page is added, even for a sheet lower than one
                // line.
                job->newPage();
                p.setFont(font);
                p.setPen(Qt::black);
                y = 0;
            }
            // drawText takes the baseline, hence the ascent.
            p.drawText(0, y + metrics.ascent(), line);
            y += step;
        }
        job->end();
        return true;
    } catch (const print::PrintError &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}
