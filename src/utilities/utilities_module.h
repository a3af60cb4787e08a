// Utilities and online services: the Convert and RSS pages, tools, backups, news.
#pragma once

#include "ui/forward.h"
#include "utilities/core/utilities_settings.h"

#include <QString>

class QWidget;
class TForm1;

class UtilitiesModule : public utilities::UtilitiesSettings {
public:
    // RSS page
    ui::TBitBtn *BitBtn18 = nullptr;  // "Download RSS Feeds"
    ui::TBitBtn *RSSRefresh = nullptr;

    // Filled with the currency page: checks EURORATE2.INI and reads the stored euro rates.
    void ReadCurrencyRatesOffline();
    // Filled with the shortcuts: the program's shortcuts (1: also the Read Me shortcut).
    void GenerateXPShortcuts(int WithReadMe);
    // Filled with backup and restore: "Backup Data to Hard Disk" of the File Operations window.
    void BackupDataToHardDisk();
    // Filled with the euro rates: downloads the day's rates, rewrites the rates file and the
    // currency labels; shows no message box.
    void DownloadEuroRates();
    // Filled with the RSS page: "Download RSS Feeds" (the feed list and the first feed).
    void BitBtn18Click(QObject *Sender);
    // Set by the RSS reader once a feed was read.
    bool RssFeedLoaded = false;
    // Filled with the system facts: whether the screen saver is enabled; the free physical
    // memory in MB with two decimals; "Uptime: " and the time since the system started.
    bool IsScreenSaverActive() const;
    QString GetFreeMemoryText() const;
    QString FormatUptimeText() const;

protected:
    TForm1 &form();
    const TForm1 &form() const;
};
