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

// Stand-ins for the tray's "add icon" and "Details" while the tray is not linked in: weak, so
// the tray's own definitions replace them.
[[gnu::weak]] void AppModule::AddTrayIcon() {}

[[gnu::weak]] void AppModule::Details1Click(QObject *)
{
    TForm1 &f = form();
    f.show();
    f.raise();
    f.activateWindow();
}
