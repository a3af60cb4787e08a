// The online services on a main window over the fake network and shell: the euro rates
// downloaded into the rate cache, the RSS page, and the web links with their dates, countries
// and zones. Nothing here reaches beyond the fakes.
#include "support/form_fixture.h"
#include "support/test_files.h"

#include "base/ini_file.h"
#include "support/qt_print.h"
#include "support/shown_text.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
#include "utilities/convert_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// The fake network looks up its responses by exact address, so a test serves rates only when it
// files the body under this string. The form composes the same address from its server setting and
// a fixed path, as the server setting test below shows.
const QString kRatesUrl = QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml");

// A reference-rate file in the bank's published layout.
QByteArray rateFile(const QByteArray &cubes)
{
    // The caller passes only the currency elements. The time attribute of the enclosing Cube is
    // the date the tests expect back, written 01/03/2009 in the cache and 1/3/2009 on the labels,
    // so the day comes first.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gesmes:Envelope "
           "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
           "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
           "<gesmes:subject>Reference rates</gesmes:subject>\n<Cube>\n<Cube time='2009-03-01'>\n" +
           cubes + "</Cube>\n</Cube>\n</gesmes:Envelope>\n";
}

const QByteArray kRates = rateFile("<Cube currency='USD' rate='1.0843'/>\n<Cube currency='JPY' rate='115.34'/>\n"
                                   "<Cube currency='GBP' rate='0.87535'/>\n");

// Base fixture of the tests below except the fresh folder one. GoogleTest builds a new object for
// each test, so settings files, served responses and recorded dialogs do not carry over from one
// test to the next.
class Online : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    // The form reads and writes its files under AppDir. Pointing it at the fake's folder makes
    // those the same files that file() names, so a derived SetUp calls this one before it builds a
    // page or edits a setting.
    void SetUp() override { f->AppDir = f.fake->appDir(); }
    QString file(const char *name) { return f.fake->file(QLatin1String(name)); }
    // Collects the texts of the dialogs shown so far, in order. The record grows until a test
    // clears it, so an empty result means that nothing was said since the last clear.
    QStringList messages()
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
};

// ---- Euro rates -----------------------------------------------------------------------------

TEST_F(Online, DownloadedRatesReplaceTheCacheAndShowOnEveryLabel)
{
    // The body must be in place before the download is asked for, because an address without a
    // response counts as a failed fetch.
    f.fake->net->responses[kRatesUrl] = kRates;
    f->BuildPage(pgRSS);
    ui::userSelectTab(f->PageControl1, pgConvert);
    ui::userClick(f->BitBtn4);
    ASSERT_NE(f->ConvertForm1, nullptr);
    // Kept for comparison at the end: a download changes the date shown on the convert form's
    // label but must leave RateDateText as it was.
    const QString startDate = f->RateDateText;

    f->DownloadEuroRates();

    // The cache is compared byte for byte: CRLF line ends, a colon before each equals sign, the
    // currencies in the order of the download, and a blank line between the sections.
    EXPECT_EQ(testsupport::FileBytes(file("EURORATE2.INI")),
              QByteArray("[EURORATES]\r\nUSD:=1.0843\r\nJPY:=115.34\r\nGBP:=0.87535\r\n\r\n[DATES]\r\n"
                         "Date:=01/03/2009\r\n"));
    // The download is also kept exactly as received, next to the cache derived from it.
    EXPECT_EQ(testsupport::FileBytes(file("EURO.WML")), kRates);
    // A factor is the reciprocal of the published rate, here euros for one pound: 1 / 0.87535,
    // about 1.1424.
    EXPECT_DOUBLE_EQ(f->EuroRates.factors[1], 1 / 0.87535);
    f->BuildPage(pgHelp);
    EXPECT_EQ(f->Help15->Caption(), QLatin1String(">> European Exchange Rates Downloaded: 1/3/2009 at 12:00 pm <<"));
    EXPECT_EQ(f->Label64->Caption(),
              QLatin1String("1 GBP = 1.1424 EUR, 1.2387 USD, 131.7644 JPY - 1/3/2009 at 12:00 pm"));
    EXPECT_EQ(f->ConvertForm1->Label1->Caption(), QLatin1String("XCh Rates: 01/03/2009"));
    EXPECT_EQ(f->RateDateText, startDate);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Online, ADownloadWithoutRatesChangesNothing)
{
    // An error page served as success, a cut-off file, a file with an entity bomb: the cache
    // stays as it was and nothing claims a download.
    const QByteArray cache = testsupport::FileBytes(file("EURORATE2.INI"));
    // An empty or absent cache would make the comparisons below pass without proving anything.
    ASSERT_FALSE(cache.isEmpty());
    f->BuildPage(pgRSS);
    // A planted value that the rates in these bodies would not produce, so a recalculation after a
    // rejected download shows up as a change.
    f->EuroRates.factors[0] = 0.5;
    f->BuildPage(pgHelp);
    const QString help = f->Help15->Caption();
    // Dropping the last 40 bytes removes the 35 bytes of closing tags and five more, so the second
    // body ends inside the pound's rate. The dollar and yen entries before the cut are complete,
    // and still they must not be taken over.
    const QByteArray bodies[] = {
        "<html><body>Service unavailable</body></html>",
        kRates.left(kRates.size() - 40),
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\">]><Cube currency='USD' rate='1.1'>&a;</Cube>",
    };
    // The bodies run against one form without a reset, so a change made by an earlier one would
    // also fail the checks of those after it.
    for (const QByteArray &body : bodies) {
        f.fake->net->responses[kRatesUrl] = body;
        f->DownloadEuroRates();
        EXPECT_EQ(testsupport::FileBytes(file("EURORATE2.INI")), cache);
        EXPECT_EQ(f->EuroRates.factors[0], 0.5);
        EXPECT_EQ(f->Help15->Caption(), help);
        EXPECT_TRUE(f->Label64->Caption().isEmpty());
    }
    // With no connection at all the result is the same as with a bad body: the cache stays and no
    // dialog appears.
    f.fake->net->online = false;
    f->DownloadEuroRates();
    EXPECT_EQ(testsupport::FileBytes(file("EURORATE2.INI")), cache);
    EXPECT_TRUE(messages().isEmpty());
}

// The rates may come before the RSS page is made (the Internet task, "Latest News"): the page
// shows the line when it is first shown, with the base currency marked.
TEST_F(Online, RatesDownloadedBeforeTheRssPageIsMadeShowOnIt)
{
    f.fake->net->responses[kRatesUrl] = kRates;
    f->DownloadEuroRates();
    // Were the page already built, the download would write the line straight onto it and the late
    // path would go untested.
    ASSERT_FALSE(f->PageBuilt(pgRSS));
    ui::userSelectTab(f->PageControl1, pgRSS);
    EXPECT_EQ(f->Label64->Caption(),
              QLatin1String("1 GBP = 1.1424 EUR, 1.2387 USD, 131.7644 JPY - 1/3/2009 at 12:00 pm"));
    EXPECT_TRUE(f->GBP1->Checked());
    EXPECT_FALSE(f->EURO1->Checked());
}

TEST_F(Online, TheRatesServerIsASetting)
{
    const QString vl2006 = file("VL2006.INI");
    // Read once before the loop, so each case appends its section to the same starting text
    // instead of piling up on the case before.
    const QByteArray original = testsupport::FileBytes(vl2006);
    struct Case {
        const char *setting;
        const char *asked;  // empty: nothing asked
    } cases[] = {
        {"Euro Rates Server: =http://127.0.0.1:8089/", "http://127.0.0.1:8089/stats/eurofxref/eurofxref-daily.xml"},
        {"Euro Rates Server: =", ""},
        {"Euro Rates Server: =file:///etc", ""},
    };
    // The first server ends in a slash and the path follows it with a single slash between them.
    // The last case shows that a server with another scheme than a web address leads to no
    // request.
    for (const Case &c : cases) {
        testsupport::WriteFileBytes(vl2006, original + "\r\n[Internet]\r\n" + c.setting + "\r\n");
        // The fake adds to this list on each request, so it is emptied before each case.
        f.fake->net->requested.clear();
        f->DownloadEuroRates();
        // Joining the requests into one string checks their number too: a second request would add
        // a space and another address.
        EXPECT_EQ(f.fake->net->requested.join(QLatin1Char(' ')), QLatin1String(c.asked)) << c.setting;
    }
}

TEST_F(Online, TheBaseCurrencyMenuMovesItsMarkAndRedrawsTheLine)
{
    f.fake->net->responses[kRatesUrl] = kRates;
    f->BuildPage(pgRSS);
    EXPECT_TRUE(f->GBP1->Checked());
    // No rates were downloaded before this click, so the figures in the line come from a fetch
    // that the menu entry itself starts. With the euro as base the published rates appear
    // undivided, to four decimals.
    ASSERT_TRUE(ui::userMenuClick(f->EURO1));
    EXPECT_EQ(f->Label64->Caption(),
              QLatin1String("1 EUR = 0.8753 GBP, 1.0843 USD, 115.3400 JPY - 1/3/2009 at 12:00 pm"));
    EXPECT_TRUE(f->EURO1->Checked());
    EXPECT_FALSE(f->GBP1->Checked());

    // Offline the mark moves and the line stays.
    f.fake->net->online = false;
    // The mark follows the user's choice even when the fetch fails, while the line keeps the last
    // base it could be drawn for. Mark and line may therefore differ until the next download.
    ASSERT_TRUE(ui::userMenuClick(f->JPY1));
    EXPECT_TRUE(f->JPY1->Checked());
    EXPECT_FALSE(f->EURO1->Checked());
    EXPECT_TRUE(f->Label64->Caption().startsWith(QLatin1String("1 EUR = ")));
    EXPECT_TRUE(messages().isEmpty());
}

// ---- RSS page -------------------------------------------------------------------------------

// The first feed of the shipped BLOGS.TXT.
const QString kFirstFeed = QStringLiteral("https://feeds.bbci.co.uk/news/rss.xml");

// Builds a feed of numbered stories, with extra placed in front of them unescaped, so the caller
// must pass well-formed items. feed(0, extra) holds only those items.
QByteArray feed(int items, const QByteArray &extra = QByteArray())
{
    QByteArray out = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>Feed</title>\n" + extra;
    // Numbering starts at 1 while rows start at 0: with no extra items, row 28 is Story 29.
    for (int n = 1; n <= items; ++n)
        out += "<item><title>Story " + QByteArray::number(n) + "</title><link>https://news.example/" +
               QByteArray::number(n) + "</link><pubDate>Thu, 05 Mar 2009</pubDate></item>\n";
    return out + "</channel></rss>\n";
}

// Adds the RSS page to the base fixture. Selecting the tab builds the page, but the feed list
// stays empty until BitBtn18 is clicked.
class RssPage : public Online {
protected:
    void SetUp() override
    {
        Online::SetUp();
        ui::userSelectTab(f->PageControl1, pgRSS);
    }
    // Gives each row as title, bar, date. Asking for the first sub-item with value(0) yields an
    // empty string when there is none, so such a row ends in the bar.
    QStringList rows()
    {
        QStringList out;
        for (int r = 0; r < f->Lv->Count(); ++r)
            out << f->Lv->Caption(r) + QLatin1Char('|') + f->Lv->SubItems(r).value(0);
        return out;
    }
    // A failed ASSERT in this helper leaves the helper and not the calling test, which goes on
    // without the click.
    void clickRow(int row)
    {
        QTreeWidgetItem *item = f->Lv->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        // Item rectangles are in viewport coordinates, so a row far down must be scrolled into
        // view before its centre can be clicked.
        f->Lv->scrollToItem(item);
        ui::userClick(f->Lv->viewport(), f->Lv->visualItemRect(item).center());
    }
};

TEST_F(RssPage, RefreshBeforeTheFeedListIsLoadedDoesNothing)
{
    // The feed box is still empty at this point, so there is no address to fetch, and the caption
    // keeps its starting text.
    ui::userClick(f->RSSRefresh);
    EXPECT_TRUE(f.fake->net->requested.isEmpty());
    EXPECT_EQ(f->dxfLabel18->Caption(), QLatin1String("RSS News Feed Reader"));
    EXPECT_EQ(f->Lv->Count(), 0);
}

TEST_F(RssPage, AFeedOfFortyItemsListsTwentyNineAndARowOpensItsLink)
{
    f.fake->net->responses[kFirstFeed] = feed(40);
    f.fake->net->responses[kRatesUrl] = kRates;
    // One click fills the feed box from the shipped list, selects the first entry, fetches that
    // feed and then downloads the rates.
    ui::userClick(f->BitBtn18);
    EXPECT_EQ(f->ComboBox10->Count(), 26);
    EXPECT_EQ(f->ComboBox10->Item(0), QLatin1String("BBC News - Top Stories"));
    EXPECT_EQ(f->dxfLabel18->Caption(), QLatin1String("BBC News - Top Stories"));
    EXPECT_EQ(f->dxfLabel19->Caption(), kFirstFeed);
    // The page takes at most 29 items of the 40 served. This is an ASSERT because the checks on
    // row 28 below need the row to exist.
    ASSERT_EQ(f->Lv->Count(), 29);
    EXPECT_EQ(rows().value(28), QLatin1String("Story 29|Thu, 05 Mar 2009"));
    EXPECT_TRUE(f->RssFeedLoaded);
    // The feed is fetched once, then the rates.
    EXPECT_EQ(f.fake->net->requested, (QStringList{kFirstFeed, kRatesUrl}));
    EXPECT_TRUE(f->Label64->Caption().startsWith(QLatin1String("1 GBP = 1.1424 EUR")));
    // The headlines' temporary file must not be left in the program folder once the feed has been
    // read.
    EXPECT_FALSE(QFile::exists(file("temp.vlpheadlines.xml")));

    clickRow(28);
    EXPECT_EQ(f.fake->shell->opened, QStringList{QStringLiteral("https://news.example/29")});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RssPage, TitlesAreShownStrippedAndKeptRaw)
{
    f.fake->net->responses[kFirstFeed] =
        feed(0, "<item><title>Line one\n\tand two</title><link>https://news.example/a</link></item>"
                "<item><title>No date</title></item>");
    ui::userClick(f->BitBtn18);
    // Line feeds and tabs are dropped and not replaced by spaces, which is why "one" and "and" run
    // together. An item without a date still gets its row, with an empty second column.
    EXPECT_EQ(rows(), (QStringList{"Line oneand two|", "No date|"}));
    ASSERT_EQ(f->RSSFeeds.size(), 2);
    // The stored item keeps the line feed and tab, so the stripping affects what is displayed and
    // not the data behind it.
    EXPECT_EQ(f->RSSFeeds[0].Title, QLatin1String("Line one\n\tand two"));
}

// A feed's name in the feed list and a headline of the feed are words from outside: markup in
// them shows on the page as the characters it is, wherever the page shows them.
TEST_F(RssPage, AFeedsNameAndHeadlinesHoldingMarkupShowAsTheirCharacters)
{
    // Both strings hold tags that rich text would interpret. Shown as such, the tags would vanish
    // from the visible text and the comparison below would fail.
    const QString name = QStringLiteral("<h1 style=color:red>Damaged!</h1><a href=https://example.com>Mend</a>");
    const QString headline = QStringLiteral("<b>Story</b> <a href=https://example.com/x>here</a>");
    // The first feed of the shipped list under that name.
    QByteArray list = testsupport::FileBytes(file("Data/BLOGS.TXT"));
    list.replace("BBC News - Top Stories", name.toUtf8());
    testsupport::WriteFileBytes(file("Data/BLOGS.TXT"), list);
    // The headline is escaped so that the XML reader hands the tags back as text. Unescaped, they
    // would be child elements of the title and the test would not reach the display code.
    f.fake->net->responses[kFirstFeed] = feed(0, "<item><title>" + headline.toHtmlEscaped().toUtf8() +
                                                     "</title><link>https://news.example/a</link></item>");
    ui::userClick(f->BitBtn18);
    EXPECT_EQ(f->ComboBox10->Item(0), name);
    EXPECT_EQ(rows(), QStringList{headline + QLatin1Char('|')});
    int shown = 0;
    // Searching the form's labels instead of naming them covers any label that carries these
    // texts. What the label shows is compared with its own text, with runs of white space
    // collapsed by simplified().
    for (const QLabel *label : f->findChildren<QLabel *>())
        if (label->text().contains(QLatin1String("<h1")) || label->text().contains(QLatin1String("<b>"))) {
            ++shown;
            EXPECT_EQ(testsupport::ShownText(*label), label->text().simplified()) << label->objectName().toStdString();
        }
    // Without this the test would pass when no label matched and the loop checked nothing.
    EXPECT_GT(shown, 0) << "the feed's name is on no label";
}

TEST_F(RssPage, LinksThatAreNoWebPagesAreRefusedWithAMessage)
{
    f.fake->net->responses[kFirstFeed] = feed(0, "<item><title>Script</title><link>javascript:alert(1)</link></item>"
                                                 "<item><title>File</title><link>file:///etc/passwd</link></item>");
    // Both items are listed like others. The scheme is judged when a row is clicked, not when the
    // feed is read.
    ui::userClick(f->BitBtn18);
    clickRow(0);
    clickRow(1);
    EXPECT_TRUE(f.fake->shell->opened.isEmpty());
    const QStringList shown = messages();
    // Each refused click must give its own message, and the indexing below relies on there being
    // two.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains(QLatin1String("only web pages"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QLatin1String("file:///etc/passwd")));
}

TEST_F(RssPage, OfflineGivesOneMessageThenTheRatesFailSilently)
{
    f.fake->net->online = false;
    ui::userClick(f->BitBtn18);
    // The feed and the rates both fail here, but only the feed's failure is told, so the user gets
    // one dialog for one click.
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("Unable to connect to the Internet. Make sure you are connected!")});
    // The fake records a request even when offline, so this shows that the rates are still tried
    // after the feed has failed.
    EXPECT_EQ(f.fake->net->requested, (QStringList{kFirstFeed, kRatesUrl}));
    EXPECT_FALSE(f->RssFeedLoaded);
}

TEST_F(RssPage, AFeedWithErrorsKeepsTheRowsBeforeAndSaysSo)
{
    QByteArray broken = feed(3);
    // The cut falls inside the third item's title. The first two items are complete, which gives
    // the two rows expected below.
    broken.truncate(broken.indexOf("Story 3"));
    f.fake->net->responses[kFirstFeed] = broken;
    ui::userClick(f->BitBtn18);
    EXPECT_EQ(f->Lv->Count(), 2);
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "RSS news feed selected contains errors!\r\rPlease choose a different news feed.")});
    EXPECT_FALSE(f->RssFeedLoaded);

    // Another feed chosen from the box is listed in its place; typed text chooses none.
    const QString second = QStringLiteral("https://feeds.bbci.co.uk/news/world/rss.xml");
    f.fake->net->responses[second] = feed(1);
    // Choosing an entry fetches its feed at once. The single row proves that the two rows of the
    // broken feed were cleared first.
    ui::userChoose(f->ComboBox10, 1);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("Story 1|Thu, 05 Mar 2009")});
    EXPECT_EQ(f->dxfLabel19->Caption(), second);
    f.fake->net->requested.clear();
    // Typing changes the box's text without choosing an entry, so nothing is fetched and the
    // listed feed stays.
    ui::userType(f->ComboBox10, QStringLiteral("x"));
    EXPECT_TRUE(f.fake->net->requested.isEmpty());
    EXPECT_EQ(f->Lv->Count(), 1);
}

// ---- Web links ------------------------------------------------------------------------------

class WebLinks : public Online {
protected:
    // Each link gets an address made from its own key, so the address that was opened tells which
    // key the handler looked up.
    void SetUp() override
    {
        Online::SetUp();
        for (const char *key :
             {"History2", "Chronicle", "Chronicle2", "News",      "NewsUS",    "Sports",    "SportsUS",
              "TV",       "TVUS",      "Finance",    "FinanceUS", "Weather04", "Weather05", "Convert",
              "Tax",      "Body",      "Unit",       "Tourist",   "Flexible",  "Clothing"})
            f->NewsLinks[QLatin1String(key)] =
                QStringLiteral("https://") + QLatin1String(key) + QStringLiteral(".example/");
        // The handlers append the date to these two links as query fields, so here they need to
        // end in a question mark.
        f->NewsLinks[QStringLiteral("History2")] = QStringLiteral("https://history.example/day?");
        f->NewsLinks[QStringLiteral("Chronicle2")] = QStringLiteral("https://chronicle.example/day?");
    }
    // On an empty list the index is -1, for which value() returns an empty string instead of
    // failing. The result may stem from an earlier click, so a test that expects one particular
    // opening clears the list first or uses differing addresses.
    QString lastOpened() { return f.fake->shell->opened.value(f.fake->shell->opened.size() - 1); }
};

TEST_F(WebLinks, DatedLinksCarryTheOnThisDayDate)
{
    f->BuildPage(pgOnThisDay);
    // A month and a day of one digit bring out the padding. History2 gets mon=3 with day=05,
    // Chronicle gets the month's name with a plain 5, and Chronicle2 gets 03 with 05.
    f->OnThisDayPicker->setDate(QDate(2009, 3, 5));
    f->BitBtn46Click(nullptr);
    EXPECT_EQ(lastOpened(), QLatin1String("https://history.example/day?mon=3&day=05"));
    // The button sent with the event decides between the two links: left takes Chronicle, right
    // takes Chronicle2.
    f->BitBtn51MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0);
    EXPECT_EQ(lastOpened(), QLatin1String("https://Chronicle.example/March/5/default.stm"));
    f->BitBtn51MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0);
    EXPECT_EQ(lastOpened(), QLatin1String("https://chronicle.example/day?month=03&day=05"));

    // A link longer than 255 characters is cut there.
    f->NewsLinks[QStringLiteral("History2")] =
        QStringLiteral("https://history.example/") + QString(300, QLatin1Char('a'));
    // The address before the date is already 24 + 300 = 324 characters, so the cut at 255 also
    // loses the date.
    f->BitBtn46Click(nullptr);
    EXPECT_EQ(lastOpened().size(), 255);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WebLinks, CountryAndButtonChooseTheUnitedStatesLinks)
{
    // The United States link is taken when the country is exactly "USA" or when the button is not
    // the left one. Other spellings such as "usa" count as another country.
    struct Case {
        const char *country;
        ui::MouseButton button;
        const char *opened;
    } cases[] = {
        {"USA", ui::mbLeft, "https://NewsUS.example/"}, {"USA", ui::mbRight, "https://NewsUS.example/"},
        {"usa", ui::mbLeft, "https://News.example/"},   {"United States", ui::mbLeft, "https://News.example/"},
        {"UK", ui::mbRight, "https://NewsUS.example/"}, {"UK", ui::mbMiddle, "https://NewsUS.example/"},
    };
    for (const Case &c : cases) {
        f->Picker.Country = QLatin1String(c.country);
        f->BitBtn52MouseDown(nullptr, c.button, Qt::NoModifier, 0, 0);
        EXPECT_EQ(lastOpened(), QLatin1String(c.opened)) << c.country << " " << c.button;
    }
    f->Picker.Country = QStringLiteral("USA");
    f->BitBtn53MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0);
    EXPECT_EQ(lastOpened(), QLatin1String("https://SportsUS.example/"));
    f->BitBtn50MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0);
    EXPECT_EQ(lastOpened(), QLatin1String("https://TVUS.example/"));
    f->Picker.Country = QStringLiteral("usa");
    f->BitBtn49MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0);
    EXPECT_EQ(lastOpened(), QLatin1String("https://Finance.example/"));
}

TEST_F(WebLinks, TheHomeZoneChoosesTheStockMarket)
{
    f->Home.HomeTimeZone = 0;
    // Zero and above lead to the London index, anything below zero to the New York one. The half
    // hour in -0.5 shows that the zone is not cut to a whole number before the test.
    f->ToolButton31Click(nullptr);
    EXPECT_TRUE(lastOpened().endsWith(QLatin1String("/stocks/ftse350/")));
    f->Home.HomeTimeZone = -0.5;
    f->ToolButton31Click(nullptr);
    EXPECT_TRUE(lastOpened().endsWith(QLatin1String("/markets/stocks/movers_index_dow.html")));
}

TEST_F(WebLinks, MenusAndButtonsOpenTheirNewsFileLinks)
{
    ui::TPopupMenu *weather = f->WeatherMenu();
    // Entries are picked by position below, so the count and the captions are checked first: a
    // moved entry then fails by name and not through a puzzling address.
    ASSERT_EQ(weather->Count(), 15);
    EXPECT_EQ(weather->Items(7)->Caption(), QLatin1String("Australasia"));
    ASSERT_TRUE(ui::userMenuClick(weather->Items(7)));
    EXPECT_EQ(lastOpened(), QLatin1String("https://Weather05.example/"));
    EXPECT_EQ(weather->Items(6)->Caption(), QLatin1String("Asia South East"));
    ASSERT_TRUE(ui::userMenuClick(weather->Items(6)));
    EXPECT_EQ(lastOpened(), QLatin1String("https://Weather04.example/"));
    f->BitBtn3Click(nullptr);
    EXPECT_EQ(lastOpened(), QLatin1String("https://Convert.example/"));
    f->BitBtn39Click(nullptr);
    EXPECT_EQ(lastOpened(), QLatin1String("https://Tax.example/"));
    // Star signs count from 0 for Capricorn, so 3 is Aries. The button test further down covers 0.
    f->StarSign = 3;
    f->BitBtn47Click(nullptr);
    EXPECT_TRUE(lastOpened().endsWith(QLatin1String("/us/astrology/today/ariesdailyhoroscope.html")));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WebLinks, OnlyWebPagesOpenAndARefusalIsSaid)
{
    const char *refused[] = {"file:///etc/passwd", "javascript:alert(1)",   "/usr/bin/xterm",
                             "mailto:a@b.example", "ftp://files.example/x", ""};
    for (const char *address : refused) {
        // Cleared for each address, so the size of 1 means that exactly this address was refused,
        // and with a single message.
        f.fake->dialogs->shown.clear();
        f->OpenWebSite(QLatin1String(address), nullptr);
        EXPECT_EQ(f.fake->dialogs->shown.size(), 1) << address;
    }
    EXPECT_TRUE(f.fake->shell->opened.isEmpty());
    // Spaces around an address are trimmed before it is judged and opened.
    f->OpenWebSite(QStringLiteral("  https://example.org/page  "), nullptr);
    EXPECT_EQ(lastOpened(), QLatin1String("https://example.org/page"));
}

// ---- The buttons and menu entries as the user presses them -------------------------------

TEST_F(WebLinks, TheOnThisDayButtonsOpenTheirLinks)
{
    // "Weather" is not among the links set by SetUp. The loop also replaces the History2 link with
    // one lacking the question mark, so that link is put back right after.
    for (const char *key : {"Weather", "History2"})
        f->NewsLinks[QLatin1String(key)] =
            QStringLiteral("https://") + QLatin1String(key) + QStringLiteral(".example/");
    f->NewsLinks[QStringLiteral("History2")] = QStringLiteral("https://history.example/day?");
    // Pages are built when first shown, so the tab is selected before the table below copies the
    // button pointers.
    ui::userSelectTab(f->PageControl1, pgOnThisDay);
    f->OnThisDayPicker->setDate(QDate(2009, 3, 5));
    // With a country other than the USA, the left button leads to the general links and the other
    // buttons to the United States ones.
    f->Picker.Country = QStringLiteral("UK");
    f->StarSign = 0;
    const struct {
        QWidget *button;
        ui::MouseButton mouse;
        const char *opened;  // a whole address, or the end of one
    } cases[] = {
        {f->BitBtn46, ui::mbLeft, "https://history.example/day?mon=3&day=05"},
        {f->BitBtn46, ui::mbRight, "/yearbyyear.html"},
        {f->BitBtn47, ui::mbLeft, "/us/astrology/today/capricorndailyhoroscope.html"},
        {f->BitBtn48, ui::mbRight, "https://Weather.example/"},
        {f->BitBtn49, ui::mbLeft, "https://Finance.example/"},
        {f->BitBtn49, ui::mbRight, "https://FinanceUS.example/"},
        {f->BitBtn50, ui::mbLeft, "https://TV.example/"},
        {f->BitBtn52, ui::mbLeft, "https://News.example/"},
        {f->BitBtn53, ui::mbMiddle, "https://SportsUS.example/"},
        {f->BitBtn51, ui::mbLeft, "https://Chronicle.example/March/5/default.stm"},
        {f->BitBtn51, ui::mbRight, "https://chronicle.example/day?month=03&day=05"},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.button, nullptr) << c.opened;
        EXPECT_TRUE(c.button->isVisibleTo(f->OnThisDayTabSheet)) << c.opened;
        // Emptied per case so that the count below covers this press alone.
        f.fake->shell->opened.clear();
        // A left click is a press and a release, so a button that acts on both would open two
        // pages. The other mouse buttons act on the press, which is all that is sent for them.
        if (c.mouse == ui::mbLeft)
            ui::userClick(c.button);
        else
            ui::userMouseDown(c.button, c.mouse);
        // One press opens one page.
        ASSERT_EQ(f.fake->shell->opened.size(), 1) << c.opened;
        EXPECT_TRUE(lastOpened().endsWith(QLatin1String(c.opened))) << lastOpened().toStdString();
    }
    // "Weather" and "Comic Strips" offer their menus.
    f.fake->shell->opened.clear();
    // The left button on "Weather" shows the menu, whereas the right one in the table above opened
    // a link directly.
    ui::userClick(f->BitBtn48);
    ASSERT_NE(f->PopupMenu4, nullptr);
    EXPECT_TRUE(f->PopupMenu4->isVisible());
    // An open popup would take the next click, so it is hidden before the other button is pressed.
    f->PopupMenu4->hide();
    ui::userClick(f->ComicsButton);
    ASSERT_NE(f->PopupMenu5, nullptr);
    EXPECT_TRUE(f->PopupMenu5->isVisible());
    f->PopupMenu5->hide();
    EXPECT_TRUE(f.fake->shell->opened.isEmpty());
    EXPECT_TRUE(messages().isEmpty());

    // Above the buttons the notes still show their eighteen lines without a scroll bar.
    const int margin = int(f->Memo1->document()->documentMargin());
    // The height needed is eighteen line spacings plus the document's margin above and below. With
    // a spacing of 15 and a margin of 4 pixels that is 18 * 15 + 2 * 4 = 278.
    EXPECT_GE(f->Memo1->viewport()->height(), 18 * QFontMetrics(f->Memo1->font()).lineSpacing() + 2 * margin);
    EXPECT_LE(f->Memo1->geometry().bottom(), f->BitBtn46->geometry().top());
}

// Each web-link button of the Convert page, clicked where the user sees it, opens its link of
// the news file.
TEST_F(WebLinks, TheConvertPageLinkButtonsOpenTheirLinks)
{
    f->PageControl1->setActivePageIndex(pgConvert);
    // Lets pending layout and show events run, so that the buttons are in their final places when
    // they are clicked.
    QCoreApplication::processEvents();
    const struct {
        ui::TBitBtn *button;
        const char *opens;
    } cases[] = {
        {f->BitBtn3, "https://Convert.example/"},  {f->BitBtn35, "https://Unit.example/"},
        {f->BitBtn6, "https://Body.example/"},     {f->BitBtn38, "https://Clothing.example/"},
        {f->BitBtn39, "https://Tax.example/"},     {f->BitBtn37, "https://Flexible.example/"},
        {f->BitBtn36, "https://Tourist.example/"},
    };
    for (const auto &c : cases) {
        ASSERT_NE(c.button, nullptr) << c.opens;
        // isVisible() holds only if the whole chain of parents is shown as well, so a button on a
        // hidden page fails here.
        EXPECT_TRUE(c.button->isVisible()) << c.opens;
        ui::userClick(c.button);
        // The addresses in the table all differ, so a button that opened nothing would leave the
        // previous one in place and fail.
        EXPECT_EQ(lastOpened(), QLatin1String(c.opens));
    }
    EXPECT_EQ(f->BitBtn36->Hint(), QLatin1String("Tourist Rates"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WebLinks, TheConvertPageStockButtonFollowsTheHomeZone)
{
    ui::userSelectTab(f->PageControl1, pgConvert);
    ASSERT_NE(f->ToolButton31, nullptr);
    // A zone above zero belongs with zero, so it leads to London as well. Here the choice goes
    // through real clicks and not through a direct call of the handler.
    f->Home.HomeTimeZone = 1;
    ui::userClick(f->ToolButton31);
    EXPECT_TRUE(lastOpened().endsWith(QLatin1String("/stocks/ftse350/")));
    f->Home.HomeTimeZone = -5;
    ui::userClick(f->ToolButton31);
    EXPECT_TRUE(lastOpened().endsWith(QLatin1String("/markets/stocks/movers_index_dow.html")));
}

TEST_F(WebLinks, TheLocationLinksAndTheTrayBrowserEntryOpenWebPagesOnly)
{
    // These two keys are not set by SetUp, so the test supplies them before it clicks their
    // buttons.
    f->NewsLinks[QStringLiteral("Getty")] = QStringLiteral("https://pictures.example/");
    f->NewsLinks[QStringLiteral("CIA")] = QStringLiteral("https://factbook.example/");
    ui::userSelectTab(f->PageControl1, pgLocation);
    ui::userClick(f->BitBtn54);
    EXPECT_EQ(lastOpened(), QLatin1String("https://pictures.example/"));
    ui::userClick(f->BitBtn55);
    EXPECT_EQ(lastOpened(), QLatin1String("https://factbook.example/"));
    // The tray entry is pressed through its menu, so the menus are opened before the pointer is
    // checked and used.
    f.openMenus();
    ASSERT_NE(f->InternetExplorer2, nullptr);
    ASSERT_TRUE(ui::userMenuClick(f->InternetExplorer2));
    EXPECT_EQ(lastOpened(), QLatin1String("https://www.google.com/"));
    EXPECT_TRUE(messages().isEmpty());

    // A news file's link that is no web page is refused with a message, not handed on.
    f->NewsLinks[QStringLiteral("Getty")] = QStringLiteral("file:///etc/passwd");
    // The earlier links were opened legitimately and are cleared, so that an empty list proves the
    // refusal.
    f.fake->shell->opened.clear();
    ui::userClick(f->BitBtn54);
    EXPECT_TRUE(f.fake->shell->opened.isEmpty());
    EXPECT_EQ(messages().size(), 1);
}

// ---- No news server ------------------------------------------------------------------------

// The factory sets no news server: "Velmiro News" and "Latest Updates" each say plainly that
// there is none (or that the one set is no web address) and where it is set, fetch nothing, and
// do not ask the user to try again later.
TEST_F(Online, WithoutANewsServerTheNewsButtonsSaySoAndWhereItIsSet)
{
    ui::userSelectTab(f->PageControl1, pgHelp);
    // Both buttons end their message with the same hint. Carriage returns separate its lines, and
    // the path is written with the platform's own separators.
    const QString where = QStringLiteral("The news server is set in the program folder's VL2006.INI:\r") +
                          QDir::toNativeSeparators(file("VL2006.INI")) +
                          QStringLiteral("\runder [Internet], in the line \"News Server: =https://your.server/path\".");
    // The order matters: the case without a setting must come first, because the next one writes
    // its line into the same file and it stays there.
    const struct {
        const char *setting;  // nullptr: the factory's file, without the line
        const char *opening;
    } cases[] = {
        {nullptr, "No news server is set"},
        {"ftp://news.example", "The news server set, \"ftp://news.example\", is not a web address"},
    };
    for (const auto &c : cases) {
        if (c.setting) {
            base::IniFile settings;
            ASSERT_TRUE(settings.loadForUpdate(file("VL2006.INI")));
            settings.writeString("Internet", "News Server: ", c.setting);
            ASSERT_TRUE(settings.save(file("VL2006.INI")));
        }
        f.fake->dialogs->shown.clear();
        // The news button is clicked before the update button, and the expected list has their
        // messages in that order.
        ui::userClick(f->BitBtn7);
        ui::userClick(f->BitBtn9);
        EXPECT_EQ(
            messages(),
            (QStringList{QLatin1String(c.opening) + QStringLiteral(", so there is no news to download.\r\r") + where,
                         QLatin1String(c.opening) +
                             QStringLiteral(", so Velmiro cannot look for a newer version.\r\r") + where}))
            << c.opening;
        EXPECT_TRUE(f.fake->net->requested.isEmpty()) << c.opening;
    }
}

// ---- The update download ------------------------------------------------------------------

class UpdateDownload : public Online {
protected:
    // The form builds this address from the news server set below and the updater's file name.
    // Holding works by exact address, so the two must agree or the download would not pause.
    const QString updater = QStringLiteral("https://news.example/VL800UP.EXE");
    void SetUp() override
    {
        Online::SetUp();
        base::IniFile settings;
        const QString path = file("VL2006.INI");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // half-prepared folder.
        ASSERT_TRUE(settings.loadForUpdate(path));
        settings.writeString("Internet", "News Server: ", "https://news.example");
        ASSERT_TRUE(settings.save(path));
        f->NewsLinks[QStringLiteral("Download")] = QStringLiteral("https://news.example/download.html");
        // The news file already read by the tick offers version 1.00, build 2.
        f->NewsFileRead = true;
        // This offer is what makes the update button ask its question. It is set directly in the
        // form's fields, so no news file has to be downloaded.
        f->LatestVersion = QStringLiteral("1.00");
        f->LatestBuild = QStringLiteral("2");
        f->LatestDate = QStringLiteral("2 March 2009");
        // A held request neither succeeds nor fails by itself. The test reports progress and ends
        // it with finishHeld(), so the timing is under its control.
        f.fake->net->held << updater;
        // The answer is queued before the click because the question is asked while the click is
        // being handled. "Yes" starts the download.
        f.fake->dialogs->answers.push_back(platform::BtnYes);
        ui::userSelectTab(f->PageControl1, pgHelp);
        ui::userClick(f->BitBtn9);
        // Drops the question just answered, so messages() holds only what the download itself
        // says.
        f.fake->dialogs->shown.clear();
    }
    QString downloaded() { return file("Updates/VL800UP.EXE"); }
};

TEST_F(UpdateDownload, ThePanelShowsTheProgressAndTheProgramIsNeverRun)
{
    ASSERT_TRUE(f.fake->net->isHolding());
    EXPECT_TRUE(f->Panel36->isVisibleTo(f->HelpTabSheet));
    // The example of the progress lines: 90 seconds in, 900 KB of 2048 KB arrived.
    f.fake->clock->advance(90 * 1000);
    // 900 KB in 90 seconds is 10 KB a second. At that rate 2048 KB take 204.8 seconds, shown as 3
    // minutes 25, and 204.8 - 90 = 114.8 seconds remain, shown as 1 minute 55.
    ASSERT_TRUE(f.fake->net->report(900 * 1024, 2048 * 1024));
    EXPECT_EQ(f->DownButton1->Caption(), QLatin1String("Downloaded: 900 KB / Left: 1148 KB"));
    EXPECT_EQ(f->DownButton5->Caption(), QLatin1String("00:01:30 - 10.00 kbps"));
    EXPECT_EQ(f->DownButton9->Caption(), QLatin1String("Total Time: 3 mins, 25 seconds, Time Left: 1 min, 55 seconds"));
    EXPECT_EQ(f->DownButton14->Caption(), QLatin1String("Total: 2048 KB"));
    // The bar counts bytes while the captions count kilobytes, hence the factor of 1024 here.
    EXPECT_EQ(f->dxfProgressBar1->Max(), 2048 * 1024);
    EXPECT_EQ(f->dxfProgressBar1->Position(), 900 * 1024);

    // Done 110 seconds later: 2048 KB in 200 seconds, about 10 KB a second, the peak 10.
    f.fake->net->responses[updater] = QByteArray(2048 * 1024, 'x');
    f.fake->clock->advance(110 * 1000);
    // Both the body and the clock are set before this call, since it delivers the file and
    // computes the totals: 2048 / 200 = 10.24, shown as 10.
    f.fake->net->finishHeld();
    EXPECT_EQ(f->DownButton9->Caption(), QLatin1String("Downloaded: 2048 KB in 200.00 Seconds."));
    EXPECT_EQ(f->DownButton14->Caption(), QLatin1String("Average Rate: 10 kbps, Peak Rate: 10 kbps"));
    EXPECT_EQ(QFileInfo(downloaded()).size(), 2048 * 1024);
    EXPECT_TRUE(f->Panel36->isVisibleTo(f->HelpTabSheet));
    EXPECT_TRUE(messages().isEmpty());

    // "Install Update ..." opens the download page; the downloaded program is not started.
    ui::userClick(f->BitBtn63);
    EXPECT_EQ(f.fake->shell->opened, QStringList{QStringLiteral("https://news.example/download.html")});
    EXPECT_TRUE(f.fake->shell->started.isEmpty());
    EXPECT_FALSE(f->Panel36->isVisibleTo(f->HelpTabSheet));
}

TEST_F(UpdateDownload, CancelStopsTheDownloadAndHidesThePanel)
{
    ASSERT_TRUE(f.fake->net->report(100 * 1024, 2048 * 1024));
    // Cancelling hides the panel at once, but the transfer ends only at its next progress report,
    // which answers false to tell the network to stop.
    ui::userClick(f->BitBtn64);
    EXPECT_FALSE(f->Panel36->isVisibleTo(f->HelpTabSheet));
    // The next report stops the download; no message, no file.
    EXPECT_FALSE(f.fake->net->report(200 * 1024, 2048 * 1024));
    EXPECT_FALSE(f.fake->net->isHolding());
    EXPECT_FALSE(QFileInfo::exists(downloaded()));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(f->UpdateDownloading);
}

TEST_F(UpdateDownload, AFailedDownloadIsSaidAndThePanelStays)
{
    f.fake->net->finishHeld();  // nothing served: the download fails
    ASSERT_EQ(messages().size(), 1);
    // Only the fixed start of the message is compared, as the rest gives the reason of the
    // failure.
    EXPECT_TRUE(messages()[0].startsWith(QLatin1String("Unable to download the update: ")));
    // Unlike a cancel, a failure leaves the panel on the page.
    EXPECT_TRUE(f->Panel36->isVisibleTo(f->HelpTabSheet));
    EXPECT_FALSE(QFileInfo::exists(downloaded()));
    EXPECT_FALSE(f->UpdateDownloading);
}

// ---- A fresh program folder --------------------------------------------------------------

// Every link button and link menu item of a new install opens a web page: the shipped news file
// names an address for each, and the program's own Internet shortcut stands for the maker's
// home page while no news server is set.
TEST(FreshFolderLinks, EveryLinkOpensAWebPage)
{
    // Uses the fixture directly and starts it by hand, with none of the links or settings that the
    // classes above prepare. The addresses are therefore those a new install has.
    testsupport::FormFixture f(false);
    f.start();
    // Shift changes what "Latest Updates" does, so the keyboard state is fixed before the clicks
    // begin.
    f.fake->keyboard->shift = false;
    // Dialogs shown during start are dropped, because any dialog recorded after this point counts
    // as a failure at the end.
    f.fake->dialogs->shown.clear();
    using Click = std::function<void()>;
    TForm1 &w = *f;
    // Wraps a mouse handler and a button into a click that takes no arguments. Despite the name it
    // passes on whichever button it is given. The handler and button are captured by value, as the
    // clicks run after this call has returned.
    auto left = [&w](void (UtilitiesModule::*h)(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int),
                     ui::MouseButton b) { return Click([&w, h, b] { (w.*h)(nullptr, b, Qt::NoModifier, 0, 0); }); };
    std::vector<std::pair<const char *, Click>> links = {
        {"More Conversions", [&w] { w.BitBtn3Click(nullptr); }},
        {"Body Mass Index", [&w] { w.BitBtn6Click(nullptr); }},
        {"Units", [&w] { w.BitBtn35Click(nullptr); }},
        {"Tourist Rates", [&w] { w.BitBtn36Click(nullptr); }},
        {"Flexible Mortgage", [&w] { w.BitBtn37Click(nullptr); }},
        {"Clothing", [&w] { w.BitBtn38Click(nullptr); }},
        {"Tax", [&w] { w.BitBtn39Click(nullptr); }},
        {"Stock market", [&w] { w.ToolButton31Click(nullptr); }},
        {"CIA", [&w] { w.SpeedButton45Click(nullptr); }},
        {"Find pictures", [&w] { w.BitBtn54Click(nullptr); }},
        {"World Factbook", [&w] { w.BitBtn55Click(nullptr); }},
        {"Web Browser", [&w] { w.InternetExplorer2Click(nullptr); }},
        {"Birthdays", [&w] { w.BitBtn46Click(nullptr); }},
        {"Year by year", left(&UtilitiesModule::BitBtn46MouseDown, ui::mbRight)},
        {"Horoscope", [&w] { w.BitBtn47Click(nullptr); }},
        {"Weather", left(&UtilitiesModule::BitBtn48MouseDown, ui::mbRight)},
        {"Finance", left(&UtilitiesModule::BitBtn49MouseDown, ui::mbLeft)},
        {"Finance US", left(&UtilitiesModule::BitBtn49MouseDown, ui::mbRight)},
        {"TV", left(&UtilitiesModule::BitBtn50MouseDown, ui::mbLeft)},
        {"TV US", left(&UtilitiesModule::BitBtn50MouseDown, ui::mbRight)},
        {"News", left(&UtilitiesModule::BitBtn52MouseDown, ui::mbLeft)},
        {"News US", left(&UtilitiesModule::BitBtn52MouseDown, ui::mbRight)},
        {"Sport", left(&UtilitiesModule::BitBtn53MouseDown, ui::mbLeft)},
        {"Sport US", left(&UtilitiesModule::BitBtn53MouseDown, ui::mbRight)},
        {"Chronicle", left(&UtilitiesModule::BitBtn51MouseDown, ui::mbLeft)},
        {"Chronicle 2", left(&UtilitiesModule::BitBtn51MouseDown, ui::mbRight)},
        {"NASA", [&w] { w.BitBtn42Click(nullptr); }},
        {"Eclipses (Sky)", [&w] { w.BitBtn43Click(nullptr); }},
        {"Solar eclipse", [&w] { w.SolarEclipseLabelClick(nullptr); }},
        {"Lunar eclipse", [&w] { w.LunarEclipseLabelClick(nullptr); }},
        {"Web site", [&w] { w.BitBtn8Click(nullptr); }},
        {"Download page", [&w] { w.BitBtn63Click(nullptr); }},
    };
    // Adds each entry of the two menus, whatever their number, and skips the separators, whose
    // caption is a dash. A new menu entry is thus covered without a change here.
    for (ui::TPopupMenu *menu : {w.WeatherMenu(), w.ComicsMenu()})
        for (int i = 0; i < menu->Count(); ++i)
            if (ui::TMenuItem *item = menu->Items(i); item->Caption() != QLatin1String("-"))
                links.emplace_back("menu item", [item] { item->Click(); });
    // "Latest Updates" with Shift held opens the updates page.
    links.emplace_back("Updates", [&f] {
        // Shift is held just for this click and released again, so the state does not leak into
        // what runs after it.
        f.fake->keyboard->shift = true;
        f->BitBtn9Click(nullptr);
        f.fake->keyboard->shift = false;
    });
    for (const auto &[what, click] : links) {
        const qsizetype before = f.fake->shell->opened.size();
        click();
        // Stops at the first link that opens nothing or more than one page, since back() below
        // must be the page of this click.
        ASSERT_EQ(f.fake->shell->opened.size(), before + 1) << what;
        const QString address = f.fake->shell->opened.back();
        // The scheme alone is 8 characters, so more than 12 demands at least five characters of
        // host after it.
        EXPECT_TRUE(address.startsWith(QLatin1String("https://")) && address.size() > 12)
            << what << ": " << address.toStdString();
    }
    // Reports each dialog with its text, so a refused address can be read from the test output.
    for (const auto &m : f.fake->dialogs->shown)
        ADD_FAILURE() << m.text.toStdString();
    // Each click has added exactly one page, so the total can differ only if something was opened
    // outside the loop, for instance during start.
    EXPECT_EQ(f.fake->shell->opened.size(), qsizetype(links.size()));
}

}  // namespace
