// The two mini calendars of the Calendar page's side panel: which months they show, their 42
// cells and week numbers, and the weekday headers above them.
#pragma once

#include "calendar/core/month_grid.h"

#include <QString>

#include <array>

namespace calendar {

struct MonthOfYear {
    int Month = 0;
    int Year = 0;
    friend bool operator==(const MonthOfYear &, const MonthOfYear &) = default;
};

// Side panel 1 shows the months before and after the selected one, any other view the next two.
// The years are not held to the calendar's range.
std::array<MonthOfYear, 2> MiniCalendarMonths(int sidePanelView, int month, int year);

struct MiniCalendar {
    MonthGrid Grid;   // DayText and Colour only
    GridWeeks Weeks;  // always counted Monday first
};
MiniCalendar BuildMiniCalendar(int month, int year, bool weekStartsSunday);

// The languages whose weekday headers are set apart: those of list A get a trailing blank after
// the first header (Monday first) and a moved second header, those of list B a moved first one.
enum class HeaderLanguage { ListA, ListB, Other };
HeaderLanguage HeaderLanguageOf(const QString &englishLanguageName);

struct MiniHeaders {
    std::array<QString, 7> Texts;
};
// shortDayNames: the short weekday names Monday..Sunday (index 0..6).
MiniHeaders BuildMiniHeaders(bool weekStartsSunday, HeaderLanguage language,
                             const std::array<QString, 7> &shortDayNames);

}  // namespace calendar
