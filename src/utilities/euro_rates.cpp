// The euro reference rates: the day's rates downloaded from the bank, checked, kept in the rate
// cache and turned into the currency factors; the rate line of the RSS page and its menu of base
// currencies.
#include "app/core/news_rules.h"
#include "app/form1.h"
#include "base/ini_file.h"
#include "base/text_file_io.h"
#include "base/text_helpers.h"
#include "platform/platform.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/menus.h"
#include "utilities/convert_form.h"
#include "utilities/core/euro_rate_cache.h"

#include <array>

QString UtilitiesModule::EuroRatesAddress() const
{
    base::IniFile settings;
    settings.load(form().AppPath(QLatin1String(kEuroRatesServerFile)));
    const std::optional<QString> setting =
        settings.value(QLatin1String(kEuroRatesServerSection), QLatin1String(kEuroRatesServerKey));
    // Without the setting the bank's own server is asked; a setting that is not a web address
    // (left empty, say) switches the download off.
    const QString server =
        app::NewsServerBase(setting ? *setting : QString::fromLatin1(utilities::kEuroRatesDefaultServer));
    return server.isEmpty() ? QString() : server + QLatin1String(utilities::kEuroRatesPath);
}

void UtilitiesModule::DownloadEuroRates(std::function<void()> then)
{
    TForm1 &f = form();
    // One download at a time: a request while one runs is answered by that one.
    const QString address = EuroRatesAddress();
    if (EuroRatesDownloading || address.isEmpty()) {
        if (then)
            then();
        return;
    }
    const QString wml = f.AppPath(QStringLiteral("EURO.WML"));
    EuroRatesDownloading = true;
    Download(address, wml, utilities::kEuroRatesMaxBytes,
             [this, address, wml, then = std::move(then)](const platform::DownloadResult &r) {
                 EuroRatesDownloading = false;
                 EuroRatesArrived(address, wml, r);
                 if (then)
                     then();
             });
}

void UtilitiesModule::EuroRatesArrived(const QString &address, const QString &wml, const platform::DownloadResult &r)
{
    TForm1 &f = form();
    // No box: the rates are fetched without being asked for. The log says why, and the rates
    // of the last download stay.
    if (!r.ok) {
        qWarning("velmiro: euro rates not downloaded from %s: %s", qPrintable(address), qPrintable(r.error));
        return;
    }

    // Only a file that holds rates replaces the cache: an error page or a cut-off file leaves
    // the cache, the factors and the labels as they were.
    QByteArray bytes;
    QString error;
    QList<utilities::EuroReferenceRate> rates;
    if (base::ReadWholeFile(wml, utilities::kEuroRatesMaxBytes, bytes, &error) != base::FileRead::Read ||
        !utilities::ParseEuroReferenceRates(bytes, rates, &error)) {
        qWarning("velmiro: euro rates not taken: %s", qPrintable(error));
        return;
    }
    const QDateTime now = f.Platform().clock->now();
    const QDate today = now.date();
    const QString dateText = base::FormatShortDate(today.year(), today.month(), today.day());
    const QByteArray cacheBytes = utilities::EuroRateCacheBytes(rates, dateText);
    if (!base::ReplaceFile(f.AppPath(QStringLiteral("EURORATE2.INI")), cacheBytes, &error)) {
        f.Platform().dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"), error, platform::BtnOk);
        return;
    }
    if (ConvertForm1 && ConvertForm1->Label1)
        ConvertForm1->Label1->setCaption(QStringLiteral("XCh Rates: ") + dateText);
    // The date shown at start-up stays; only a calculator open now shows the new one.
    QString unchangedDate;
    utilities::ApplyCachedEuroRates(base::IniFile::parse(cacheBytes), EuroRates, unchangedDate);

    EuroRatesTimeText =
        utilities::EuroRateTimeText(today.year(), today.month(), today.day(), now.time().hour(), now.time().minute());
    f.SetPageLine(&TForm1::Help15, QStringLiteral(">> European Exchange Rates Downloaded: ") + EuroRatesTimeText +
                                       QStringLiteral(" <<"));
    ShowEuroRateLine();
}

void UtilitiesModule::ShowEuroRateLine()
{
    if (!Label64)
        return;
    const auto factor = [this](const char *code) {
        return EuroRates.factors[std::size_t(utilities::EuroCurrencyIndex(code))];
    };
    Label64->setCaption(
        utilities::EuroRateLine(BaseCurrency, factor("GBP"), factor("USD"), factor("JPY"), EuroRatesTimeText));
}

void UtilitiesModule::Image9MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    if (!PopupMenu6 || !Image9)
        return;
    const QPoint at = Image9->mapToGlobal(QPoint(X, Y));
    PopupMenu6->Popup(at.x() - 60, at.y() + 10);
}

void UtilitiesModule::ChooseBaseCurrency(int currency)
{
    BaseCurrency = currency;
    DownloadEuroRates();
    const std::array<ui::TMenuItem *, 4> items{GBP1, EURO1, USD1, JPY1};
    for (int i = 0; i < int(items.size()); ++i)
        if (items[std::size_t(i)])
            items[std::size_t(i)]->setChecked(i == currency);
}

void UtilitiesModule::GBP1Click(QObject *) { ChooseBaseCurrency(utilities::bcGBP); }
void UtilitiesModule::EURO1Click(QObject *) { ChooseBaseCurrency(utilities::bcEUR); }
void UtilitiesModule::USD1Click(QObject *) { ChooseBaseCurrency(utilities::bcUSD); }
void UtilitiesModule::JPY1Click(QObject *) { ChooseBaseCurrency(utilities::bcJPY); }
