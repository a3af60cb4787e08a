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
    MonthGrid Grid;  // DayText and Colour only
    GridWeeks Weeks;  // always counted Monday first
};
MiniCalendar BuildMiniCalendar(int month, int year, bool weekStartsSunday);

// Where the first two header labels go for the user's language: the languages of list A get a
// trailing blank after the first header (Monday first) and the second header moved to 20 or 18
// pixels; those of list B move the first header to 1 pixel.
enum class HeaderLanguage { ListA, ListB, Other };
HeaderLanguage HeaderLanguageOf(const QString &englishLanguageName);

struct MiniHeaders {
    std::array<QString, 7> Texts;
    int FirstLeft = 4;        // left of the first header label
    int SecondLeft = -1;      // left of the second header label, -1 to leave it where it is
};
// shortDayNames: the short weekday names Monday..Sunday (index 0..6).
MiniHeaders BuildMiniHeaders(bool weekStartsSunday, HeaderLanguage language,
                             const std::array<QString, 7> &shortDayNames);

}  // namespace calendar
