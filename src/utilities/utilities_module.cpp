#include "app/core/system_info.h"
#include "app/form1.h"
#include "platform/platform.h"

TForm1 &UtilitiesModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &UtilitiesModule::form() const { return static_cast<const TForm1 &>(*this); }

// Filled in with the currency rates, the shortcuts and backup and restore.
void UtilitiesModule::ReadCurrencyRatesOffline() {}
void UtilitiesModule::GenerateXPShortcuts(int) {}
void UtilitiesModule::BackupDataToHardDisk() {}

// Filled in with the euro rates, the RSS reader and the system facts.
void UtilitiesModule::DownloadEuroRates() {}
void UtilitiesModule::BitBtn18Click(QObject *) {}
bool UtilitiesModule::IsScreenSaverActive() const { return form().Platform().system->screenSaverEnabled(); }
QString UtilitiesModule::GetFreeMemoryText() const
{
    return app::FreeMemoryText(form().Platform().system->availableMemoryBytes());
}
QString UtilitiesModule::FormatUptimeText() const { return app::UptimeText(form().Platform().system->uptimeMs()); }
