// The feed list BLOGS.TXT as the RSS page reads it: any bytes give 26 entries, each empty or a
// feed whose name and address are text within their lengths and whose address is a web address;
// one fault line at most for each entry.
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "utilities/core/rss_feed.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList lines = base::DecodeTextLines(fuzz::bytesOf(data, size));
    QStringList faults;
    const auto blogs = utilities::ReadFeedList(lines, &faults);
    fuzz::require(blogs.size() == std::size_t(utilities::kRssBlogCount));
    fuzz::require(faults.size() <= utilities::kRssBlogCount);
    for (const QString &fault : faults)
        fuzz::require(fault.startsWith(QLatin1String("line ")));
    for (const utilities::RSSBlog &blog : blogs) {
        if (blog.Address.isEmpty()) {
            fuzz::require(blog.Name.isEmpty());
            continue;
        }
        fuzz::require(utilities::IsFeedAddress(blog.Address));
        fuzz::require(base::IsTextLine(blog.Name) && blog.Name.size() <= utilities::kRssNameMaxChars);
        fuzz::require(blog.Address.size() <= utilities::kRssAddressMaxChars);
    }
    return 0;
}
