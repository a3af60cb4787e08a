// The news and update checks of the Help page: the message for news already seen, the version
// comparison by plain character order, and the texts of the update download's progress lines.
#pragma once

#include <QString>

namespace utilities {

// The program's own version and build.
inline constexpr char kOwnVersion[] = "1.00";
inline constexpr char kOwnBuild[] = "1";

// "Last news update: 2 March 2009" from the news date, with the month's long name.
QString LastNewsUpdateText(int day, const QString &longMonthName, int year);

// A newer version exists when "v" + version sorts after "v1.00" by character codes, or equals
// it and the build sorts after "1" ("10.0" is newer, "0.99" is not, "1.00" build "2" is).
bool IsNewerVersion(const QString &version, const QString &build);
QString NewVersionQuestion(const QString &version, const QString &build, const QString &date);
QString LatestVersionInstalledText(const QString &version, const QString &build, const QString &date);

// Whole days, hours, minutes and seconds of a number of seconds.
struct Duration {
    int Days = 0, Hours = 0, Minutes = 0, Seconds = 0;
};
Duration SplitDuration(int seconds);

// The four lines and the peak rate of the update download after a progress report: bytes
// received and in all, and the whole seconds since the download began.
struct DownloadProgressLines {
    QString Line1;   // "Downloaded: 900 KB / Left: 1148 KB"
    QString Line5;   // "00:01:30 - 10.00 kbps"
    QString Line9;   // "Total Time: 3 mins, 25 seconds, Time Left: 1 min, 55 seconds"
    QString Line14;  // "Total: 2048 KB"
};
DownloadProgressLines UpdateProgressLines(qint64 received, qint64 total, int elapsedSeconds, int &peakRate);
// The lines when the download is complete: the average and peak rates, and the size and time.
QString DownloadRateLine(qint64 totalBytes, double elapsedSeconds, int peakRate);
QString DownloadSizeLine(qint64 totalBytes, double elapsedSeconds);

}  // namespace utilities
