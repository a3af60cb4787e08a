// The international dialling codes of the Contacts page's panel: the country calling codes
// assigned under ITU-T Recommendation E.164, one entry per country or territory.
#pragma once

#include <QStringList>

namespace organiser {

// "code - country" entries ordered by code (the digits compared as text, as the ITU list
// orders them: 1, 20, 211 .. 27, 290 .. 30 ..), countries of one code by name.
QStringList DiallingCodesByCode();
// The same entries ordered by country name.
QStringList DiallingCodesByCountry();

}  // namespace organiser
