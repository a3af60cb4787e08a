// A downloaded RSS feed: any bytes give at most 29 items, with the shown texts free of control
// characters. (The feed list has a target of its own: feed_list_fuzz.)
#include "fuzz_input.h"
#include "utilities/core/rss_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const utilities::RssResult result = utilities::ParseRssFeed(bytes);
    fuzz::require(result.Items.size() <= utilities::kRssMaxItems);
    fuzz::require((result.Outcome == utilities::RssParse::Errors) == !result.Error.isEmpty());
    for (const utilities::RSSFeed &item : result.Items)
        for (const QChar c : utilities::StripControlChars(item.Title + item.PubDate))
            fuzz::require(c.unicode() >= 32);
    return 0;
}
