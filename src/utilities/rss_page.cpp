// The RSS page: the feed list of BLOGS.TXT in the feed box, a chosen feed downloaded once and
// read into at most 29 headlines, and a click on a headline opening its page.
#include "app/form1.h"
#include "app/system_helpers.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "utilities/online_common.h"

namespace {

void warn(TForm1 &f, const QString &text) { utilities::TellUser(f, platform::MsgKind::Warning, text); }

}  // namespace

void UtilitiesModule::BitBtn18Click(QObject *) { LoadFeeds(true, {}); }

void UtilitiesModule::LoadFeedsInBackground(std::function<void()> then) { LoadFeeds(false, std::move(then)); }

void UtilitiesModule::LoadFeeds(bool asked, std::function<void()> then)
{
    if (!ComboBox10) {
        if (then)
            then();
        return;
    }
    FeedListLoaded = true;
    ComboBox10->setDropDownCount(utilities::kRssBlogCount);
    ComboBox10->Clear();
    if (!ReadFeedListFile()) {
        if (then)
            then();
        return;
    }
    for (const utilities::RSSBlog &blog : RSSBlogs)
        ComboBox10->Add(blog.Name);
    ComboBox10->setItemIndex(0);
    ChooseFeed(asked, [this, then = std::move(then)] { DownloadEuroRates(then); });
}

bool UtilitiesModule::ReadFeedListFile()
{
    TForm1 &f = form();
    RSSBlogs = {};
    const QString path = f.AppPath(QStringLiteral("Data\\BLOGS.TXT"));
    const QString consequence = QStringLiteral("The RSS page offers no news feeds until it is mended, and Velmiro "
                                               "leaves the file as it is.");
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing: f.FileError(path); return false;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge: f.ReportUnreadFile(path, error, consequence); return false;
    }
    const QStringList lines = base::DecodeTextLines(bytes);
    if (const int bad = base::FirstNonTextLine(lines)) {
        f.ReportUnreadFile(path, base::NotTextProblem(path, bad), consequence);
        return false;
    }
    if (f.HoldsNoText(lines)) {
        f.ReportEmptyFile(path, QStringLiteral("no news feeds"), consequence);
        return false;
    }
    QStringList faults;
    RSSBlogs = utilities::ReadFeedList(lines, &faults);
    f.ReportFileFaults(path, faults);
    return true;
}

void UtilitiesModule::ComboBox10Change(QObject *) { ChooseFeed(true, {}); }

void UtilitiesModule::ChooseFeed(bool asked, std::function<void()> then)
{
    const int index = ComboBox10 ? ComboBox10->ItemIndex() : -1;
    // Text typed into the box chooses no feed.
    if (index < 0 || index >= utilities::kRssBlogCount || ComboBox10->Text() != ComboBox10->Item(index)) {
        if (then)
            then();
        return;
    }
    const utilities::RSSBlog &blog = RSSBlogs[std::size_t(index)];
    CurrentFeedUrl = blog.Address;
    dxfLabel18->setCaption(blog.Name);
    dxfLabel19->setCaption(blog.Address);
    Lv->Clear();
    RefreshFeed(asked, std::move(then));
}

void UtilitiesModule::RSSRefreshClick(QObject *) { RefreshFeed(true, {}); }

void UtilitiesModule::RefreshFeed(bool asked, std::function<void()> then)
{
    // A refresh asked for while a feed's download runs does nothing; an entry of the list
    // without a feed (a shorter list's) has nothing to fetch.
    if (!FeedListLoaded || RssRefreshing || !Lv || CurrentFeedUrl.isEmpty()) {
        if (then)
            then();
        return;
    }
    TForm1 &f = form();
    // Downloaded into the program folder: the folder of the program itself is not the user's
    // to write.
    const QString temp = f.AppPath(QStringLiteral("temp.vlpheadlines.xml"));
    const QString address = CurrentFeedUrl;
    RssRefreshing = true;
    if (asked)
        DownloadBusy(true);
    Download(address, temp, utilities::kRssMaxBytes,
             [this, asked, address, temp, then = std::move(then)](const platform::DownloadResult &r) {
                 RssRefreshing = false;
                 if (asked)
                     DownloadBusy(false);
                 // Another feed chosen meanwhile is the one to list: this one's answer is not it.
                 if (address != CurrentFeedUrl) {
                     base::RemoveFile(temp);
                     RefreshFeed(asked, then);
                     return;
                 }
                 QString reason;
                 const QString problem = ListDownloadedFeed(r, temp, reason);
                 if (!problem.isEmpty()) {
                     // The message says what the user can do; the log keeps what went wrong, in
                     // its own words.
                     if (reason.isEmpty())
                         reason = QString(problem).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
                     qWarning("velmiro: RSS feed %s not read: %s", qPrintable(address), qPrintable(reason));
                     if (asked)
                         warn(form(), problem);
                 }
                 if (then)
                     then();
             });
}

QString UtilitiesModule::ListDownloadedFeed(const platform::DownloadResult &r, const QString &temp, QString &reason)
{
    TForm1 &f = form();
    // The download is the reachability test: whatever stopped it, the user is asked to check
    // the connection.
    if (!r.ok) {
        base::RemoveFile(temp);
        reason = r.error;
        QString connection;
        if (reason.isEmpty() && !app::GetInternetConnectionType(f.Platform(), connection))
            reason = QStringLiteral("No connection to the Internet");
        return QStringLiteral("Unable to connect to the Internet. Make sure you are connected!");
    }
    if (!base::StampOnDisk(temp).exists)
        return QStringLiteral("Cannot locate the RSS feed!");
    Lv->Clear();
    RSSFeeds.clear();
    // The feed is read from the one download, never fetched a second time.
    QByteArray bytes;
    const base::FileRead read = base::ReadWholeFile(temp, utilities::kRssMaxBytes, bytes);
    base::RemoveFile(temp);
    if (read != base::FileRead::Read)
        return QStringLiteral("RSS news feed selected currently unavailable!\r\rPlease choose a different news feed.");
    const utilities::RssResult result = utilities::ParseRssFeed(bytes);
    for (const utilities::RSSFeed &item : result.Items) {
        const QString date = utilities::StripControlChars(item.PubDate);
        Lv->AddItem(utilities::StripControlChars(item.Title), date.isEmpty() ? QStringList() : QStringList{date});
        RSSFeeds.append(item);
    }
    if (result.Outcome == utilities::RssParse::Errors)
        return QStringLiteral("RSS news feed selected contains errors!\r\rPlease choose a different news feed.");
    RssFeedLoaded = true;
    return QString();
}

void UtilitiesModule::LvClick(QObject *Sender)
{
    const int row = Lv ? Lv->ItemIndex() : -1;
    if (row < 0 || row >= RSSFeeds.size())
        return;
    OpenWebSite(RSSFeeds[row].Link, Sender);
}
