/*
 * Builds web addresses purely from the arguments and the constants below, keeping no state and
 * opening nothing. The dated links append to the caller's text as it stands, so that text must
 * already end where the date part can follow. The horoscope and stock-market links start from
 * fixed sites instead.
 */
#include "utilities/core/web_links.h"

#include "base/text_helpers.h"

#include <array>

namespace utilities {

namespace {

// Indexed by the star sign number, so the order must stay: 3 gives "ariesdailyhoroscope".
const std::array<const char *, 12> kHoroscopePages{
    "capricorndailyhoroscope", "aquariusdailyhoroscope", "piscesdailyhoroscope",  "ariesdailyhoroscope",
    "taurusdailyhoroscope",    "geminidailyhoroscope",   "cancerdailyhoroscope",  "leodailyhoroscope",
    "virgodailyhoroscope",     "libradailyhoroscope",    "scorpiodailyhoroscope", "sagittariusdailyhoroscope",
};

// The horoscope site; its pages live under /us/astrology/today/.
constexpr char kHoroscopeSite[] = "https://www.astrology.com";
constexpr char kFtseSite[] = "https://www.lse.co.uk";
constexpr char kDowSite[] = "https://money.cnn.com";

}  // namespace

QString BirthdaysLink(const QString &link, int month, int day)
{
    // Only the day is padded: 3 May adds "mon=5&day=03". The cut comes last, so an overlong link
    // loses its date first.
    return (link + QStringLiteral("mon=") + QString::number(month) + QStringLiteral("&day=") + base::PadTwoDigits(day))
        .left(kMaxLinkLength);
}

QString ChronicleLink(const QString &link, const QString &longMonthName, int day)
{
    return (link + longMonthName + QLatin1Char('/') + QString::number(day) + QStringLiteral("/default.stm"))
        .left(kMaxLinkLength);
}

QString Chronicle2Link(const QString &link, int month, int day)
{
    // Unlike BirthdaysLink, the month is padded too: "month=05&day=03".
    return (link + QStringLiteral("month=") + base::PadTwoDigits(month) + QStringLiteral("&day=") +
            base::PadTwoDigits(day))
        .left(kMaxLinkLength);
}

QString HoroscopeLink(int sign)
{
    // The range is checked before the cast, which would turn -1 into a huge index.
    const QString page =
        sign >= 0 && sign < int(kHoroscopePages.size()) ? QLatin1String(kHoroscopePages[std::size_t(sign)]) : QString();
    // The pages were addressed with backslashes, which browsers read as slashes; written here
    // as the slashes a web address has.
    return (QLatin1String(kHoroscopeSite) + QStringLiteral("/us/astrology/today/") + page + QStringLiteral(".html"))
        .left(kMaxLinkLength);
}

QString StockMarketLink(double homeTimeZoneHours)
{
    // Fractions count: -0.5 already gives the Dow page.
    return homeTimeZoneHours >= 0 ? QLatin1String(kFtseSite) + QStringLiteral("/stocks/ftse350/")
                                  : QLatin1String(kDowSite) + QStringLiteral("/markets/stocks/movers_index_dow.html");
}

// Case matters: "usa" with the left button gives false.
bool ChoosesUsLink(const QString &country, bool leftButton) { return !leftButton || country == QLatin1String("USA"); }

}  // namespace utilities
