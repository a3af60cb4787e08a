// Operations of the shell that the start-up calls and that later work fills in: the tray,
// the Options page, the appearance schemes and the pictures' brightness.
#include "app/form1.h"

// Filled in with the Options page.
void AppModule::SetOptionControlsFromSettings() {}

// Filled in with the appearance schemes.
void AppModule::ApplyStoredAppearance(bool) {}

// Filled in with the pictures' brightness.
void AppModule::ApplyEventsImageBrightness() {}
void AppModule::ApplyMoonImageBrightness() {}
void AppModule::ApplySunMoonImageBrightness() {}
