/*
 * Holds the start-up decisions as plain functions of their arguments: whether a backup or an
 * update banner is due, and which count, menu position or text follows. The stored counts and
 * settings stay with the caller, which passes them in and keeps the results.
 */
#include "app/core/startup_rules.h"

#include "base/text_helpers.h"
#include "organiser/core/on_this_day.h"

#include <limits>

namespace app {

QString OnThisDayFileName(int, int month, int day) { return organiser::OnThisDayFileName(month, day); }

QString UpdateBannerText(const QString &version, const QString &build, const QString &date)
{
    const QString v = QStringLiteral("v") + version;
    const QString current = QStringLiteral("v1.00");
    const int byVersion = QString::compare(v, current, Qt::CaseSensitive);
    // The build counts only when the versions are equal. As text, build "10" sorts after "1" and
    // gives a banner, while "09" sorts before it and gives none.
    const bool newer = byVersion > 0 || (byVersion == 0 && QString::compare(build, QStringLiteral("1")) > 0);
    if (!newer)
        return QString();
    return QStringLiteral("New version of Velmiro ready for download - v") + version + QStringLiteral(" (Build ") +
           build + QStringLiteral("), ") + date;
}

// 0 % 21 is 0 too, so the first test keeps a count of 0 from asking for a backup.
bool PeriodicBackupDue(int timesUsed) { return timesUsed > 0 && timesUsed % 21 == 0; }

int RaisedStartCount(int timesUsed) { return timesUsed < std::numeric_limits<int>::max() ? timesUsed + 1 : timesUsed; }

int GlobeRegionMenuItem(int globeRegion)
{
    constexpr int kFirstRegionItem = 9, kLastRegion = 11;
    return globeRegion >= 0 && globeRegion <= kLastRegion ? globeRegion + kFirstRegionItem : -1;
}

QString HomeLineCoordinate(double unsignedDegrees, const QString &bearing, bool degreesMinutes)
{
    // One blank before the bearing in both forms (not two after the decimals' degree sign).
    const QString number = degreesMinutes ? base::FormatDegreesMinutes(unsignedDegrees)
                                          : QString::number(unsignedDegrees, 'f', 2) + QChar(0x00B0);
    return number + QLatin1Char(' ') + bearing;
}

}  // namespace app
