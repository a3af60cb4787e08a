/*
 * Gives the report layouts their shared primitives: coloured text, single lines, month titles and
 * weekday header rows. WriteText leaves its colour set in the canvas font, and DrawLine uses
 * whatever pen the caller has set. WriteHeaders takes its names from HeaderNames and sends each
 * one through WriteText.
 */
#include "print/core/report_drawing.h"

#include "base/text_helpers.h"
#include "print/core/report_grids.h"

namespace print {

void WriteText(TVarnMetaFileCanvas &c, int x, int y, const QString &text, int colour)
{
    c.Font.Color = colour;
    c.TextOut(x, y, text);
}

void DrawLine(TVarnMetaFileCanvas &c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

QString MonthTitle(int month, int year)
{
    QString name;
    base::GetLongMonthName(month, name);
    return name + QLatin1Char(' ') + QString::number(year);
}

std::array<QString, 7> HeaderNames(bool weekStartsSunday, bool english)
{
    std::array<QString, 7> names;
    for (int k = 0; k < 7; ++k) {
        // A Sunday-first row wraps round the Monday-based index: k = 0 gives 6 (Sunday), k = 1
        // gives 0 (Monday), k = 6 gives 5.
        const int weekday = weekStartsSunday ? (k + 6) % 7 : k;  // 0 Monday .. 6 Sunday
        QString &name = names[static_cast<std::size_t>(k)];
        if (english)
            GetEnglishTwoLetterDayName(weekday, name);
        else
            base::GetTwoLetterDayName(weekday, name);
    }
    return names;
}

void WriteHeaders(TVarnMetaFileCanvas &c, int x0, int pitch, int y, bool weekStartsSunday, bool english)
{
    const std::array<QString, 7> names = HeaderNames(weekStartsSunday, english);
    for (int k = 0; k < 7; ++k)
        WriteText(c, x0 + pitch * k, y, names[static_cast<std::size_t>(k)], kReportNavy);
}

}  // namespace print
