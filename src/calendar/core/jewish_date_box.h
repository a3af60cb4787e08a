// The text of the Christian-to-Jewish date box that a double click on a day cell shows.
#pragma once

#include "calendar/core/month_grid.h"

#include <QString>

namespace calendar {

// "\r" separates the lines, as the program's message boxes expect. The weekday and month names
// are the user's locale's.
QString JewishDateBoxText(const CivilDate &date);

}  // namespace calendar
