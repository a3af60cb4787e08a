#include "app/core/startup_rules.h"

#include "base/text_helpers.h"

#include <limits>

namespace app {

namespace {

// Day ranges of the month folders, on the 366-day scale of a leap year.
const char *const kMonthFolders[12] = {"001 - 031 January", "032 - 060 February", "061 - 091 March",
                                       "092 - 121 April",   "122 - 152 May",      "153 - 182 June",
                                       "183 - 213 July",    "214 - 244 August",   "245 - 274 September",
                                       "275 - 305 October", "306 - 335 November", "336 - 366 December"};
const char *const kMonthCodes[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const int kDaysBefore[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};  // leap year

}  // namespace

QString OnThisDayFileName(int, int month, int day)
{
    if (month < 1 || month > 12)
        return QString();
    const int dayOfYear = kDaysBefore[month - 1] + day;
    return QLatin1String(kMonthFolders[month - 1]) + QLatin1Char('\\') +
           QStringLiteral("%1").arg(dayOfYear, 3, 10, QLatin1Char('0')) + QLatin1String(kMonthCodes[month - 1]) +
           QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
}

QString UpdateBannerText(const QString &version, const QString &build, const QString &date)
{
    const QString v = QStringLiteral("v") + version;
    const QString current = QStringLiteral("v1.00");
    const int byVersion = QString::compare(v, current, Qt::CaseSensitive);
    const bool newer = byVersion > 0 || (byVersion == 0 && QString::compare(build, QStringLiteral("1")) > 0);
    if (!newer)
        return QString();
    return QStringLiteral("New version of Velmiro ready for download - v") + version + QStringLiteral(" (Build ") +
           build + QStringLiteral("), ") + date;
}

bool PeriodicBackupDue(int timesUsed) { return timesUsed > 0 && timesUsed % 21 == 0; }

int RaisedStartCount(int timesUsed) { return timesUsed < std::numeric_limits<int>::max() ? timesUsed + 1 : timesUsed; }

int GlobeRegionMenuItem(int globeRegion)
{
    constexpr int kFirstRegionItem = 9, kLastRegion = 11;
    return globeRegion >= 0 && globeRegion <= kLastRegion ? globeRegion + kFirstRegionItem : -1;
}

QString HomeLineCoordinate(double unsignedDegrees, const QString &bearing, bool degreesMinutes)
{
    const QString number = degreesMinutes ? base::FormatDegreesMinutes(unsignedDegrees)
                                          : QString::number(unsignedDegrees, 'f', 2) + QChar(0x00B0) + QLatin1Char(' ');
    return number + QLatin1Char(' ') + bearing;
}

}  // namespace app
