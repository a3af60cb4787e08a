/*
 * Words the news and update messages, decides whether an offered version is newer, and turns
 * download counts into progress and closing lines. UpdateProgressLines works from totals since the
 * start, so the peak rate is the one value carried between reports. The caller keeps it, passes it
 * by reference each time and hands it to DownloadRateLine at the end. SplitDuration serves both
 * the running clock and the worded times.
 */
#include "utilities/core/news_check.h"

#include "base/text_helpers.h"

#include <cmath>

namespace utilities {

QString LastNewsUpdateText(int day, const QString &longMonthName, int year)
{
    return QStringLiteral("Last news update: %1 %2 %3").arg(day).arg(longMonthName).arg(year);
}

bool IsNewerVersion(const QString &version, const QString &build)
{
    const QString latest = QLatin1Char('v') + version;
    const QString own = QLatin1Char('v') + QLatin1String(kOwnVersion);
    // The first differing character decides: "v10.0" beats "v1.00" because "0" sorts after the
    // point. The build counts only when the versions are equal.
    const int order = QString::compare(latest, own, Qt::CaseSensitive);
    return order > 0 || (order == 0 && QString::compare(build, QLatin1String(kOwnBuild), Qt::CaseSensitive) > 0);
}

QString NewVersionQuestion(const QString &version, const QString &build, const QString &date)
{
    return QStringLiteral("New version of Velmiro ready for download!\r\rv") + version + QStringLiteral(" (Build ") +
           build + QStringLiteral("), ") + date + QStringLiteral("\r\rDo you wish to download the update now?");
}

QString LatestVersionInstalledText(const QString &version, const QString &build, const QString &date)
{
    return QStringLiteral("Latest version of Velmiro already installed!\r\rVelmiro 2009 v") + version +
           QStringLiteral(" (Build ") + build + QStringLiteral("), ") + date;
}

Duration SplitDuration(int seconds)
{
    // Each larger unit is taken off before the next is worked out: 93784 seconds give 1 day, 2
    // hours, 3 minutes and 4 seconds.
    Duration d;
    d.Days = seconds / 86400;
    seconds -= d.Days * 86400;
    d.Hours = seconds / 3600;
    seconds -= d.Hours * 3600;
    d.Minutes = seconds / 60;
    d.Seconds = seconds - d.Minutes * 60;
    return d;
}

namespace {

// "Total Time: " or ", Time Left: " and the duration; nothing from a day on.
QString durationText(const QString &lead, int seconds)
{
    if (seconds < 60)
        return lead + QString::number(seconds) + QStringLiteral(" seconds");
    const Duration d = SplitDuration(seconds);
    if (seconds < 3600)
        return lead + QString::number(d.Minutes) +
               (d.Minutes == 1 ? QStringLiteral(" min, ") : QStringLiteral(" mins, ")) + QString::number(d.Seconds) +
               QStringLiteral(" seconds");
    if (seconds < 86400)
        return lead + QString::number(d.Hours) + QStringLiteral(" hours, ") + QString::number(d.Minutes) +
               QStringLiteral(" mins, ") + QString::number(d.Seconds) + QStringLiteral(" seconds");
    return QString();
}

}  // namespace

DownloadProgressLines UpdateProgressLines(qint64 received, qint64 total, int elapsedSeconds, int &peakRate)
{
    DownloadProgressLines lines;
    const qint64 receivedKB = received / 1024, totalKB = total / 1024;
    // What is left is taken from the bytes and cut to whole KB separately, so the two figures can
    // add up to one less than the total. With 1500 of 2048 bytes they show 1 and 0, against a
    // total of 2.
    lines.Line1 = QStringLiteral("Downloaded: %1 KB / Left: %2 KB").arg(receivedKB).arg((total - received) / 1024);
    lines.Line14 = QStringLiteral("Total: %1 KB").arg(totalKB);
    const int s = std::max(elapsedSeconds, 0);
    // The mean rate since the download began, not the speed of the moment. It is 0 in the first
    // second or below 1 KB, and the next line then avoids dividing by it.
    const double rate = s > 0 ? double(receivedKB) / s : 0;
    const int totalSeconds = rate != 0 ? int(std::lround(double(totalKB) / rate)) : 0;
    // The peak is thus the highest mean reported so far, kept as a whole number.
    if (rate > peakRate)
        peakRate = int(std::lround(rate));
    // For 900 of 2048 KB after 90 seconds the rate is 10, the total 204.8 rounded to 205 seconds,
    // and 115 remain.
    const int left = totalSeconds - s;
    const Duration e = SplitDuration(s);
    // Days are folded into the hours, so 90000 seconds show as 25:00:00.
    lines.Line5 = base::PadTwoDigits(e.Days * 24 + e.Hours) + QLatin1Char(':') + base::PadTwoDigits(e.Minutes) +
                  QLatin1Char(':') + base::PadTwoDigits(e.Seconds) + QStringLiteral(" - ") +
                  QStringLiteral("%1").arg(rate, 3, 'f', 2) + QStringLiteral(" kbps");
    lines.Line9 = durationText(QStringLiteral("Total Time: "), totalSeconds) +
                  durationText(QStringLiteral(", Time Left: "), left);
    return lines;
}

QString DownloadRateLine(qint64 totalBytes, double elapsedSeconds, int peakRate)
{
    const qint64 sizeKB = totalBytes / 1024;
    // A download with no measured time reports an average of 0 instead of dividing by zero.
    const long average = elapsedSeconds > 0 ? std::lround(double(sizeKB) / elapsedSeconds) : 0;
    return QStringLiteral("Average Rate: %1 kbps, Peak Rate: %2 kbps").arg(average).arg(peakRate);
}

QString DownloadSizeLine(qint64 totalBytes, double elapsedSeconds)
{
    return QStringLiteral("Downloaded: %1 KB in %2 Seconds.").arg(totalBytes / 1024).arg(elapsedSeconds, 0, 'f', 2);
}

}  // namespace utilities
