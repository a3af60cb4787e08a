// Where the mini calendars' first two weekday headers stand, in pixels of their calendar, for
// the week's first day and the user's language.
#pragma once

#include "calendar/core/mini_calendar.h"

namespace calendar {

struct MiniHeaderPlaces {
    int FirstLeft = 4;    // left of the first header label
    int SecondLeft = -1;  // left of the second header label, -1 to leave it where it is
};

// The first header at 4 (Monday first) or 2 (Sunday first), at 1 for the languages of list B;
// the second header of the languages of list A at 20 or 18.
inline MiniHeaderPlaces PlaceMiniHeaders(bool weekStartsSunday, HeaderLanguage language)
{
    MiniHeaderPlaces p;
    if (language == HeaderLanguage::ListA)
        p.SecondLeft = weekStartsSunday ? 18 : 20;
    if (language == HeaderLanguage::ListB)
        p.FirstLeft = 1;
    else
        p.FirstLeft = weekStartsSunday ? 2 : 4;
    return p;
}

}  // namespace calendar
