#include "app/core/system_info.h"
#include "app/form1.h"
#include "app/system_helpers.h"
#include "base/ini_file.h"
#include "platform/platform.h"
#include "utilities/core/euro_rate_cache.h"

TForm1 &UtilitiesModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &UtilitiesModule::form() const { return static_cast<const TForm1 &>(*this); }

UtilitiesModule::UtilitiesModule()
{
    utilities::RegisterStandardFamilies(Conversions);
    EuroFamily = utilities::RegisterEuroConversions(Conversions, EuroRates).value_or(-1);
}

// The start-up has checked that the cache exists. A cache that cannot be read, or holds no rates,
// leaves the factors as they are (the conversions then report what they cannot calculate), and is
// told; the next download of the rates writes it anew.
void UtilitiesModule::ReadCurrencyRatesOffline()
{
    TForm1 &f = form();
    const QString path = f.AppDir + QStringLiteral("EURORATE2.INI");
    const QString consequence = QStringLiteral(
        "The currency conversions go without the rates it held until Velmiro downloads them again, and Velmiro "
        "leaves the file as it is.");
    base::IniFile cache;
    QString error;
    if (!cache.load(path, &error)) {
        f.ReportUnreadFile(path, error, consequence);
        return;
    }
    if (const int stray = cache.strayLineCount())
        f.ReportUnreadFile(path, base::StrayLinesProblem(path, stray, QStringLiteral("exchange rates")), consequence);
    else if (cache.sectionNames().isEmpty())
        f.ReportEmptyFile(path, QStringLiteral("no exchange rates"), consequence);
    utilities::ApplyCachedEuroRates(cache, EuroRates, RateDateText);
}

void UtilitiesModule::Download(const QString &address, const QString &localPath, qint64 maxBytes,
                               std::function<void(const platform::DownloadResult &)> then)
{
    const std::weak_ptr<int> alive = downloadsAlive_;
    app::DownloadUrlToFile(form().Platform(), address, localPath, DownloadTimeoutMs, maxBytes,
                           [alive, then = std::move(then)](const platform::DownloadResult &r) {
                               if (!alive.expired())
                                   then(r);
                           });
}

void UtilitiesModule::DownloadBusy(bool busy)
{
    TForm1 &f = form();
    busyDownloads_ += busy ? 1 : -1;
    if (busy && busyDownloads_ == 1)
        f.setCursor(Qt::BusyCursor);
    else if (!busy && busyDownloads_ == 0 && !systemRequestWaiting_)
        f.unsetCursor();
}

// The screen saver may run: the desktop has one, and the program does not hold it off (when the
// answer comes).
void UtilitiesModule::AskScreenSaverActive(std::function<void(bool)> told)
{
    TForm1 &f = form();
    f.Platform().system->askScreenSaverEnabled(
        &f, [this, told = std::move(told)](bool enabled) { told(enabled && !ScreenSaverHeldOff); });
}
QString UtilitiesModule::GetFreeMemoryText() const
{
    return app::FreeMemoryText(form().Platform().system->availableMemoryBytes());
}
QString UtilitiesModule::FormatUptimeText() const { return app::UptimeText(form().Platform().system->uptimeMs()); }
