// The RSS reader's data: the feed list and a feed read into at most 29 items, with every
// document that could make the parser fetch or expand something refused.
#include "utilities/core/rss_feed.h"

#include <gtest/gtest.h>

using namespace utilities;

namespace {

// An RSS 2.0 document (the channel with its own title and link, then the items).
QByteArray feed(const QByteArray &items, const QByteArray &prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
{
    // The atom prefix is bound on the root because one test puts an atom:link element among the
    // items, and an unbound prefix is an error to a namespace-aware XML reader. The prolog can be
    // replaced so that a case can set a DOCTYPE before the root.
    return prolog +
           "<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n<channel>\n"
           "<title>Local news</title>\n<link>https://news.example/</link>\n<description>All of it</description>\n" +
           items + "</channel>\n</rss>\n";
}

QByteArray item(int n)
{
    // The minute is a zero followed by the last digit of n, so it stays two digits for any n from
    // 0 up: item 1 is dated 10:01:00 and item 29 is dated 10:09:00. Items ten apart share a date,
    // so only the title, link and description tell them apart.
    return "<item><title>Story " + QByteArray::number(n) + "</title><link>https://news.example/" +
           QByteArray::number(n) + "</link><pubDate>Thu, 05 Mar 2009 10:0" + QByteArray::number(n % 10) +
           ":00 GMT</pubDate><description>Text " + QByteArray::number(n) + "</description></item>\n";
}

}  // namespace

TEST(RssFeed, AFeedOfFortyItemsGivesTheFirstTwentyNine)
{
    QByteArray items;
    for (int n = 1; n <= 40; ++n)
        items += item(n);
    const RssResult r = ParseRssFeed(feed(items));
    // Reaching the limit is no fault: the eleven items left over do not turn the outcome into
    // Errors.
    EXPECT_EQ(r.Outcome, RssParse::Read);
    // Fatal on purpose, since the checks below index up to 28 and would read past the end of a
    // shorter list.
    ASSERT_EQ(r.Items.size(), 29);
    EXPECT_EQ(r.Items[0].Title, QLatin1String("Story 1"));
    EXPECT_EQ(r.Items[0].PubDate, QLatin1String("Thu, 05 Mar 2009 10:01:00 GMT"));
    EXPECT_EQ(r.Items[0].Description, QLatin1String("Text 1"));
    // Index 28 holds item 29, so the items kept are the first ones in document order, with none
    // skipped.
    EXPECT_EQ(r.Items[28].Link, QLatin1String("https://news.example/29"));
}

TEST(RssFeed, ItemTextsAreKeptRawAndShownWithoutControlCharacters)
{
    const RssResult r = ParseRssFeed(
        feed("<item><title>Line one\nline\ttwo &amp; more</title><link>https://news.example/a</link></item>\n"
             "<item><title><![CDATA[<b>Bold</b> news]]></title><description>A <i>marked</i> text</description>"
             "</item>\n"
             "<atom:link href=\"https://news.example/rss\" rel=\"self\"/>\n"));
    ASSERT_EQ(r.Outcome, RssParse::Read);
    // Every element after the first item counts as an item, whatever its name.
    ASSERT_EQ(r.Items.size(), 3);
    // The parser resolves the &amp; entity but leaves the line break and the tab in the text;
    // removing them is a separate step for display.
    EXPECT_EQ(r.Items[0].Title, QLatin1String("Line one\nline\ttwo & more"));
    // Control characters are dropped without a blank in their place, so "one", "line" and "two"
    // run together.
    EXPECT_EQ(StripControlChars(r.Items[0].Title), QLatin1String("Line onelinetwo & more"));
    EXPECT_TRUE(r.Items[0].PubDate.isEmpty());
    // Markup inside CDATA is plain text and keeps its tags, whereas the real child element in the
    // description below loses its tags and leaves its text in place.
    EXPECT_EQ(r.Items[1].Title, QLatin1String("<b>Bold</b> news"));
    EXPECT_EQ(r.Items[1].Description, QLatin1String("A marked text"));
    // The third item is the atom:link element, which has attributes but no title child.
    EXPECT_TRUE(r.Items[2].Title.isEmpty());
    // The blank is kept: it is the first character above the control range, which ends at 0x1F.
    EXPECT_EQ(StripControlChars(QStringLiteral("\r\n\t\x01 ok\x1f")), QLatin1String(" ok"));
    // A null and an empty QString compare equal, so this asks only for an empty result.
    EXPECT_EQ(StripControlChars(QString()), QString());
}

TEST(RssFeed, WhatComesBeforeTheFirstItemOrAfterTheChannelIsNoItem)
{
    // The image's title stands before the first item and must not open one. Item 2 is well formed
    // but sits in a second channel, so only Story 1 may be counted.
    const QByteArray doc = "<rss><channel><title>T</title><image><title>Logo</title></image>" + item(1) +
                           "</channel><channel>" + item(2) + "</channel></rss>";
    const RssResult r = ParseRssFeed(doc);
    ASSERT_EQ(r.Items.size(), 1);
    EXPECT_EQ(r.Items[0].Title, QLatin1String("Story 1"));
    EXPECT_TRUE(ParseRssFeed("<rss><channel><title>None</title></channel></rss>").Items.isEmpty());
    EXPECT_TRUE(ParseRssFeed("<rss/>").Items.isEmpty());
}

TEST(RssFeed, DangerousOrBrokenDocumentsAreErrorsKeepingTheItemsBefore)
{
    // Ten thousand elements opened and never closed; the case inside an item repeats this ten
    // times, for 100,000 levels.
    QByteArray deep;
    for (int i = 0; i < 10000; ++i)
        deep += "<a>";
    const QByteArray withTwo = feed(item(1) + item(2));
    // The count kept is the number of items completed before the fault. In the entity expansion
    // case item 1 is sound and uses no entity, yet nothing is kept, because the fault lies in the
    // DOCTYPE ahead of it. The cut off case ends inside the second item's title, so only the first
    // item counts.
    const struct {
        const char *what;
        QByteArray bytes;
        int itemsKept;
    } cases[] = {
        {"entity expansion",
         feed(item(1),
              "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"),
         0},
        {"external entity",
         feed("<item><title>&x;</title></item>", "<!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"), 0},
        {"undeclared entity", feed(item(1) + "<item><title>&x;</title></item>"), 1},
        {"deep nesting", "<rss><channel>" + deep, 0},
        // Nested inside an item's text (read without recursion, so the stack holds).
        {"deep inside an item", "<rss><channel>" + item(1) + "<item><description>" + deep.repeated(10), 1},
        {"cut off", withTwo.left(withTwo.indexOf("Story 2")), 1},
        {"not XML", "<html><body>Service unavailable", 0},
        {"empty", "", 0},
        {"binary", QByteArray(100, '\x01'), 0},
    };
    for (const auto &c : cases) {
        const RssResult r = ParseRssFeed(c.bytes);
        EXPECT_EQ(r.Outcome, RssParse::Errors) << c.what;
        EXPECT_FALSE(r.Error.isEmpty()) << c.what;
        EXPECT_EQ(r.Items.size(), c.itemsKept) << c.what;
    }
}

TEST(RssFeed, TheFeedListTakesFourLinesAFeed)
{
    const QStringList lines = {"BBC News - Top Stories",
                               "News",
                               "https://feeds.bbci.co.uk/news/rss.xml",
                               "--------",
                               "Second",
                               "Science",
                               " https://example.org/feed.xml ",
                               "--------",
                               "Third"};
    QStringList faults;
    const auto blogs = ReadFeedList(lines, &faults);
    EXPECT_EQ(blogs[0].Name, QLatin1String("BBC News - Top Stories"));
    EXPECT_EQ(blogs[0].Second, QLatin1String("News"));
    EXPECT_EQ(blogs[0].Address, QLatin1String("https://feeds.bbci.co.uk/news/rss.xml"));
    // The blanks around the address in the list are trimmed.
    EXPECT_EQ(blogs[1].Address, QLatin1String("https://example.org/feed.xml"));
    // A name cut off from its address (the file ends) is no feed.
    EXPECT_TRUE(blogs[2].Name.isEmpty());
    EXPECT_TRUE(blogs[2].Address.isEmpty());
    EXPECT_EQ(faults, QStringList{"line 11: the feed \"Third\" has no address; the feed is left out"});
    // Slots beyond the entries of a short list exist and are empty, so they can be read without
    // checking the list's length.
    EXPECT_TRUE(blogs[25].Name.isEmpty());
}

// Every entry of the list is range-checked: a feed is a name of text and a web address; any
// other entry is left out and said, at its line. Blank entries (a shorter list's) are empty
// and no fault.
TEST(RssFeed, AnEntryOfTheFeedListThatIsNoFeedIsLeftOutAndSaid)
{
    // One character over the limit. The expected messages spell the limits out as 255 and 2048, so
    // a change to either constant must be checked against those texts.
    const QString longName(utilities::kRssNameMaxChars + 1, QLatin1Char('n'));
    const QString longAddress =
        QStringLiteral("https://example.org/") + QString(utilities::kRssAddressMaxChars, QLatin1Char('a'));
    // A fault in the name is reported at the entry's first line, 5, and one in the address at its
    // third, 7.
    const struct {
        const char *what;
        QString name, address;
        const char *fault;  // empty: a feed
    } cases[] = {
        {"a feed", "Local", "http://127.0.0.1/feed", ""},
        {"https in capitals", "Local", "HTTPS://example.org/feed", ""},
        {"blank", "", "", ""},
        {"no address", "Local", "", "line 7: the feed \"Local\" has no address; the feed is left out"},
        {"a file", "Local", "file:///etc/passwd",
         "line 7: \"file:///etc/passwd\" is no web address (http or https) of at most 2048 characters; the feed is "
         "left out"},
        {"words", "Local", "Sport",
         "line 7: \"Sport\" is no web address (http or https) of at most 2048 characters; the "
         "feed is left out"},
        {"no host", "Local", "https:///feed",
         "line 7: \"https:///feed\" is no web address (http or https) of at most "
         "2048 characters; the feed is left out"},
        {"an address far too long", "Local", longAddress,
         "line 7: \"https://example.org/aaaaaaaaaaaaaaaaaaaa\" is no web address (http or https) of at most 2048 "
         "characters; the feed is left out"},
        {"a name far too long", longName, "https://example.org/feed",
         "line 5: the feed's name is not text of at most 255 characters; the feed is left out"},
        {"a name that is no text", QStringLiteral("News\x01"), "https://example.org/feed",
         "line 5: the feed's name is not text of at most 255 characters; the feed is left out"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The entry second in the list (lines 5 to 8), behind a good one.
        const QStringList lines = {"First",   "News", "https://example.org/first", "----", c.name, "News",
                                   c.address, "----"};
        QStringList faults;
        const auto blogs = ReadFeedList(lines, &faults);
        EXPECT_EQ(blogs[0].Address, QLatin1String("https://example.org/first"));
        if (*c.fault) {
            // The faults are joined so that a second, unexpected one would also break the match.
            EXPECT_EQ(faults.join(" | "), QLatin1String(c.fault));
            // A refused entry leaves its slot wholly empty: a good name is dropped along with a
            // bad address, and the other way round.
            EXPECT_TRUE(blogs[1].Name.isEmpty());
            EXPECT_TRUE(blogs[1].Address.isEmpty());
        } else {
            EXPECT_TRUE(faults.isEmpty()) << faults.join(" | ").toStdString();
            EXPECT_EQ(blogs[1].Name, c.name);
            // The address is kept as written, so the scheme in capitals is accepted without being
            // changed to small letters.
            EXPECT_EQ(blogs[1].Address, c.address);
        }
    }
}
