// A downloaded RSS feed: any bytes give at most 29 items, with the shown texts free of control
// characters, and the feed list reads any lines into its 26 entries.
#include "fuzz_input.h"
#include "utilities/core/rss_feed.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const utilities::RssResult result = utilities::ParseRssFeed(bytes);
    fuzz::require(result.Items.size() <= utilities::kRssMaxItems);
    fuzz::require((result.Outcome == utilities::RssParse::Errors) == !result.Error.isEmpty());
    for (const utilities::RSSFeed &item : result.Items)
        for (const QChar c : utilities::StripControlChars(item.Title + item.PubDate))
            fuzz::require(c.unicode() >= 32);
    const auto blogs = utilities::ReadFeedList(QString::fromUtf8(bytes).split(QLatin1Char('\n')));
    fuzz::require(blogs.size() == std::size_t(utilities::kRssBlogCount));
    return 0;
}
