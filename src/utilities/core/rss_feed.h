// The RSS reader's data: the feed list BLOGS.TXT (four lines a feed: name, a line not used, the
// feed's address, a separator) and an RSS 2.0 feed read into items (title, publication date,
// link, description).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace utilities {

// One configured feed.
struct RSSBlog {
    QString Name;
    QString Second;  // read, not used
    QString Address;
};
// The list holds 26 feeds; a shorter file leaves the rest empty.
inline constexpr int kRssBlogCount = 26;
// The longest name and address a feed may have: far beyond any feed's.
inline constexpr qsizetype kRssNameMaxChars = 255;
inline constexpr qsizetype kRssAddressMaxChars = 2048;
// The 26 feeds of the list's lines. An entry whose name and address lines are blank is empty.
// Every other entry is a feed only when its address is a web address (IsFeedAddress) and its
// name and address are text of at most the lengths above; any other is left empty, and faults
// (when given) gets one line for it, "line <n>: " and what is wrong.
std::array<RSSBlog, kRssBlogCount> ReadFeedList(const QStringList &lines, QStringList *faults = nullptr);
// Whether an address is a feed's: http or https, with a host.
bool IsFeedAddress(const QString &address);

// One item of a feed, its texts as the feed gives them (control characters included).
struct RSSFeed {
    QString Title;
    QString PubDate;
    QString Link;
    QString Description;
};
// At most this many items are read from a feed, however long it is.
inline constexpr int kRssMaxItems = 29;
// A feed is downloaded once, up to this size.
inline constexpr qint64 kRssMaxBytes = 4 * 1024 * 1024;

enum class RssParse {
    Read,    // the document was read (it may hold no items)
    Errors,  // not well-formed, a document type declared, or nested deeper than any feed
};
struct RssResult {
    RssParse Outcome = RssParse::Read;
    QList<RSSFeed> Items;  // the items read before any error
    QString Error;
};

// Reads a feed with a streaming parser that refuses a document type declaration (so no entity
// of the feed's own is ever expanded and nothing outside the document is fetched). The items
// are the first `item` element among the children of the root's first child element and the
// elements that follow it there, whatever their names, up to kRssMaxItems; of each, the
// children title, pubDate, link and description give their text (empty when missing).
RssResult ParseRssFeed(const QByteArray &bytes);

// The text without its characters below 32 (tab, line breaks and the like).
QString StripControlChars(const QString &text);

}  // namespace utilities
