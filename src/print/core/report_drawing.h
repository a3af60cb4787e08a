// Small drawing steps the report layouts share: a text in a colour, a line, a month's title and
// a row of weekday headers.
#pragma once

#include "print/core/page_canvas.h"

#include <QString>

#include <array>

namespace print {

inline constexpr int kReportBlack = 0x000000;
inline constexpr int kReportWhite = 0xFFFFFF;
inline constexpr int kReportNavy = 0x800000;
inline constexpr int kReportSilver = 0xC0C0C0;
inline constexpr int kReportGrey = 0x808080;

void WriteText(TVarnMetaFileCanvas &c, int x, int y, const QString &text, int colour);
void DrawLine(TVarnMetaFileCanvas &c, int x1, int y1, int x2, int y2);

// The locale's long month name, a blank and the year ("March 2010").
QString MonthTitle(int month, int year);

// The weekday names of a header row in the week-start order: the locale's two-letter names, or
// the fixed English ones.
std::array<QString, 7> HeaderNames(bool weekStartsSunday, bool english = false);
// A header row in navy, the k-th name at x0 + pitch * k.
void WriteHeaders(TVarnMetaFileCanvas &c, int x0, int pitch, int y, bool weekStartsSunday, bool english = false);

}  // namespace print
