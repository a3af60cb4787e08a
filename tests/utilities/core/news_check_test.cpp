// The Help page's news and update checks: the versions compared by character order, the news
// message, and the update download's progress lines with the figures worked by hand.
#include "utilities/core/news_check.h"

#include <gtest/gtest.h>

using namespace utilities;

TEST(NewsCheck, VersionsCompareByCharacterOrder)
{
    const struct {
        const char *version, *build;
        bool newer;
    } cases[] = {
        {"1.00", "2", true}, {"1.00", "1", false}, {"1.00", "0", false}, {"0.99", "9", false}, {"10.0", "1", true},
        {"2", "0", true},    {"1.01", "0", true},  {"1.00", "10", true}, {"1.0", "5", false},  {"", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNewerVersion(QLatin1String(c.version), QLatin1String(c.build)), c.newer)
            << c.version << " build " << c.build;
}

TEST(NewsCheck, MessagesOfTheChecks)
{
    EXPECT_EQ(LastNewsUpdateText(2, QStringLiteral("March"), 2009), QLatin1String("Last news update: 2 March 2009"));
    EXPECT_EQ(NewVersionQuestion("1.00", "2", "1st March 2009"),
              QLatin1String("New version of Velmiro ready for download!\r\rv1.00 (Build 2), 1st March 2009\r\r"
                            "Do you wish to download the update now?"));
    EXPECT_EQ(LatestVersionInstalledText("1.00", "1", "1st December 2008"),
              QLatin1String("Latest version of Velmiro already installed!\r\rVelmiro 2009 v1.00 (Build 1), "
                            "1st December 2008"));
}

TEST(NewsCheck, ProgressLinesOfTheWorkedExample)
{
    // 90 seconds into 2048 KB of which 900 KB arrived: 10 KB/s, 204.8 -> 205 s in all, 115 s
    // left.
    int peak = 0;
    const DownloadProgressLines l = UpdateProgressLines(900 * 1024, 2048 * 1024, 90, peak);
    EXPECT_EQ(l.Line1, QLatin1String("Downloaded: 900 KB / Left: 1148 KB"));
    EXPECT_EQ(l.Line5, QLatin1String("00:01:30 - 10.00 kbps"));
    EXPECT_EQ(l.Line9, QLatin1String("Total Time: 3 mins, 25 seconds, Time Left: 1 min, 55 seconds"));
    EXPECT_EQ(l.Line14, QLatin1String("Total: 2048 KB"));
    EXPECT_EQ(peak, 10);

    // Near the end; a slower report keeps the peak.
    const DownloadProgressLines late = UpdateProgressLines(2000 * 1024, 2048 * 1024, 250, peak);
    EXPECT_EQ(late.Line9, QLatin1String("Total Time: 4 mins, 16 seconds, Time Left: 6 seconds"));
    const DownloadProgressLines early = UpdateProgressLines(0, 2048 * 1024, 0, peak);
    EXPECT_EQ(early.Line5, QLatin1String("00:00:00 - 0.00 kbps"));
    EXPECT_EQ(early.Line9, QLatin1String("Total Time: 0 seconds, Time Left: 0 seconds"));
    int slowPeak = 0;
    const DownloadProgressLines slow = UpdateProgressLines(5 * 1024, 100 * 1024, 10, slowPeak);
    // 0.5 KB/s: 200 s in all, 190 s left.
    EXPECT_EQ(slow.Line9, QLatin1String("Total Time: 3 mins, 20 seconds, Time Left: 3 mins, 10 seconds"));
    const DownloadProgressLines over = UpdateProgressLines(1024 * 1024, 1024 * 1024, 2000, slowPeak);
    // 1024 KB at 0.512 KB/s is 2000 s: nothing left.
    EXPECT_EQ(over.Line9, QLatin1String("Total Time: 33 mins, 20 seconds, Time Left: 0 seconds"));
    int hourPeak = 0;
    const DownloadProgressLines hours = UpdateProgressLines(1024, 4000 * 1024, 1, hourPeak);
    EXPECT_EQ(hours.Line9,
              QLatin1String("Total Time: 1 hours, 6 mins, 40 seconds, Time Left: 1 hours, 6 mins, 39 seconds"));
    // More bytes than announced: the estimate (100 s) is shorter than the time gone (110 s).
    int negPeak = 0;
    const DownloadProgressLines behind = UpdateProgressLines(1100 * 1024, 1000 * 1024, 110, negPeak);
    EXPECT_EQ(behind.Line9, QLatin1String("Total Time: 1 min, 40 seconds, Time Left: -10 seconds"));
}

TEST(NewsCheck, DurationsAndSummaryLines)
{
    const Duration d = SplitDuration(90061);
    EXPECT_EQ(d.Days, 1);
    EXPECT_EQ(d.Hours, 1);
    EXPECT_EQ(d.Minutes, 1);
    EXPECT_EQ(d.Seconds, 1);
    EXPECT_EQ(DownloadRateLine(2048 * 1024, 204.8, 12), QLatin1String("Average Rate: 10 kbps, Peak Rate: 12 kbps"));
    EXPECT_EQ(DownloadSizeLine(2048 * 1024, 204.8), QLatin1String("Downloaded: 2048 KB in 204.80 Seconds."));
}
