/*
 * Downcasts the astronomy part to its window, which needs TForm1 complete.
 */
#include "app/form1.h"

// Unchecked cast: this object must be a TForm1's base part.
TForm1 &AstronomyModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &AstronomyModule::form() const { return static_cast<const TForm1 &>(*this); }
