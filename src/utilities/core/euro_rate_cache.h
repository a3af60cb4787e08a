// The euro rates kept in the rate cache EURORATE2.INI: section [EURORATES] holds the units of
// each currency per euro ("USD:=1.0843"), section [DATES] the date of the download.
#pragma once

#include "utilities/core/conversions.h"

#include <QString>

namespace base {
class IniFile;
}

namespace utilities {

// The code each currency is cached under, empty for the two whose rate is fixed.
const char *EuroRateCode(int currency);

// Sets the factor (1 / rate) of every currency whose cached rate is a positive finite number;
// a currency whose rate is missing, not a number, zero or negative keeps its factor. The date
// text is replaced when the cache has one. Returns the number of rates taken.
int ApplyCachedEuroRates(const base::IniFile &cache, EuroRates &rates, QString &dateText);

}  // namespace utilities
