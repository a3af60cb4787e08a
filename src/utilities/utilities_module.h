// Utilities and online services: the Convert and RSS pages, tools, backups, news.
#pragma once

#include "ui/control.h"
#include "ui/forward.h"
#include "utilities/core/conversions.h"
#include "utilities/core/unit_converters.h"
#include "utilities/core/utilities_settings.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class QWidget;
class TConvertForm1;
class TFc_Form1;
namespace print {
class PrinterAccess;
}
class TForm1;

class UtilitiesModule : public utilities::UtilitiesSettings {
public:
    // Registers the standard conversion families and the euro currencies.
    UtilitiesModule();
    UtilitiesModule(const UtilitiesModule &) = delete;
    UtilitiesModule &operator=(const UtilitiesModule &) = delete;

    // Euros per unit of each currency and their rounding; read by every currency conversion.
    utilities::EuroRates EuroRates = utilities::DefaultEuroRates();
    // The date of the rates read from the cache at start-up.
    QString RateDateText;
    utilities::ConversionRegistry Conversions;
    int EuroFamily = -1;
    // "Conversion Calculator", made on the first "Currency Converter" click.
    TConvertForm1 *ConvertForm1 = nullptr;
    // "Currency Converter" (the button is the main window's BitBtn4).
    void BitBtn4Click(QObject *Sender);

    // Convert page: six converter groups, each a box with its input, the input's up-down, a
    // radio button, a result field and a unit label per unit (in the order of the group's
    // table in utilities/core/unit_converters.h).
    struct ConvertGroupControls {
        ui::TGroupBox *Box = nullptr;
        ui::TEdit *Input = nullptr;
        ui::TUpDown *InputUpDown = nullptr;
        std::vector<ui::TRadioButton *> Units;
        std::vector<ui::TEdit *> Results;
        std::vector<ui::TLabel *> UnitLabels;
    };
    std::array<ConvertGroupControls, utilities::ConvertGroupCount> ConvertGroups;
    ui::TEdit *PrecisionEdit = nullptr;
    ui::TUpDown *UpDown11 = nullptr;
    // Decimals of every result; not saved.
    int ConvertPrecision = utilities::DefaultConvertPrecision;

    void BuildConvertPage();
    // Converts the group's input into all its units (the input's change, a unit's click).
    void ConvertGroupChange(utilities::ConvertGroup group);
    // The right button on an input's up-down resets its group to 0.
    void ConvertUpDownMouseDown(utilities::ConvertGroup group, ui::MouseButton Button);
    void PrecisionEditChange(QObject *Sender);
    // Any button on the precision up-down shows every group with the decimals it now holds.
    void UpDown11Click(QObject *Sender, ui::UpDownButton Button);
    void UpDown11MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ConvertAllGroups();

    // The loan and mortgage calculator, made on the first "Loan Calculator" or "Mortgage
    // Calculator" click (the buttons are the main window's BitBtn2 and BitBtn5) and kept.
    TFc_Form1 *Fc_Form1 = nullptr;
    void BitBtn2Click(QObject *Sender);
    void BitBtn5Click(QObject *Sender);
    // The page's tool bar: "Print" (the window as it looks, on the default printer) and
    // "Calculator" (the desktop's calculator, hidden when there is none).
    ui::TToolBar *ConvertToolBar = nullptr;
    ui::TToolButton *ToolButton30 = nullptr, *ToolButton32 = nullptr;
    void ToolButton30Click(QObject *Sender);
    void ToolButton32Click(QObject *Sender);
    // The printers of the calculator's printout and the window's print; the program's unless a
    // test gives its own first.
    print::PrinterAccess *UtilityPrinters = nullptr;
    print::PrinterAccess &Printers();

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
    // Makes the calculator window on first use.
    TFc_Form1 &FinancialCalculator();
    const TForm1 &form() const;

private:
    std::shared_ptr<print::PrinterAccess> ownPrinters_;
};
