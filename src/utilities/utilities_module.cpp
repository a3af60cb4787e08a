#include "app/form1.h"

TForm1 &UtilitiesModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &UtilitiesModule::form() const { return static_cast<const TForm1 &>(*this); }

void UtilitiesModule::BuildUtilitiesModulePages() {}

// Filled in with the currency rates, the shortcuts and backup and restore.
void UtilitiesModule::ReadCurrencyRatesOffline() {}
void UtilitiesModule::GenerateXPShortcuts(int) {}
void UtilitiesModule::BackupDataToHardDisk() {}

// Filled in with the euro rates, the RSS reader and the system facts.
void UtilitiesModule::DownloadEuroRates() {}
void UtilitiesModule::BitBtn18Click(QObject *) {}
bool UtilitiesModule::IsScreenSaverActive() const { return true; }
QString UtilitiesModule::GetFreeMemoryText() const { return QString(); }
QString UtilitiesModule::FormatUptimeText() const { return QString(); }
