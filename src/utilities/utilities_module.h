// Utilities and online services: the Convert and RSS pages, tools, backups, news.
#pragma once

#include "ui/forward.h"
#include "utilities/core/utilities_settings.h"

#include <QString>

class QWidget;
class TForm1;

class UtilitiesModule : public utilities::UtilitiesSettings {
public:
    // Filled with the currency page: checks EURORATE2.INI and reads the stored euro rates.
    void ReadCurrencyRatesOffline();
    // Filled with the shortcuts: the program's shortcuts (1: also the Read Me shortcut).
    void GenerateXPShortcuts(int WithReadMe);
    // Filled with backup and restore: "Backup Data to Hard Disk" of the File Operations window.
    void BackupDataToHardDisk();


protected:
    // Creates and places the controls of the pages this subsystem owns.
    void BuildUtilitiesModulePages();
    TForm1 &form();
    const TForm1 &form() const;
};
