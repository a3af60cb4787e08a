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

void UtilitiesModule::BitBtn18Click(QObject *)
{
    TForm1 &f = form();
    if (!ComboBox10)
        return;
    FeedListLoaded = true;
    ComboBox10->setDropDownCount(utilities::kRssBlogCount);
    ComboBox10->Clear();
    const QString path = f.AppPath(QStringLiteral("Data\\BLOGS.TXT"));
    f.FileError(path);
    QByteArray bytes;
    QString error;
    if (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error) != base::FileRead::Read) {
        f.ReportUnreadFile(path, error);
        return;
    }
    RSSBlogs = utilities::ReadFeedList(base::DecodeTextLines(bytes));
    for (const utilities::RSSBlog &blog : RSSBlogs)
        ComboBox10->Add(blog.Name);
    ComboBox10->setItemIndex(0);
    ComboBox10Change(ComboBox10.ifBuilt());
    DownloadEuroRates();
}

void UtilitiesModule::ComboBox10Change(QObject *)
{
    const int index = ComboBox10 ? ComboBox10->ItemIndex() : -1;
    // Text typed into the box chooses no feed.
    if (index < 0 || index >= utilities::kRssBlogCount || ComboBox10->Text() != ComboBox10->Item(index))
        return;
    const utilities::RSSBlog &blog = RSSBlogs[std::size_t(index)];
    CurrentFeedUrl = blog.Address;
    dxfLabel18->setCaption(blog.Name);
    dxfLabel19->setCaption(blog.Address);
    Lv->Clear();
    RSSRefreshClick(ComboBox10.ifBuilt());
}

void UtilitiesModule::RSSRefreshClick(QObject *)
{
    TForm1 &f = form();
    // The download keeps the window's events running; a second refresh meanwhile does nothing.
    if (!FeedListLoaded || RssRefreshing || !Lv)
        return;
    RssRefreshing = true;
    QString reason;
    const QString problem = ReadCurrentFeed(reason);
    RssRefreshing = false;
    if (problem.isEmpty())
        return;
    // The message says what the user can do; the log keeps what went wrong, in its own words.
    if (reason.isEmpty())
        reason = QString(problem).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified();
    qWarning("velmiro: RSS feed %s not read: %s",
             qPrintable(CurrentFeedUrl.isEmpty() ? QStringLiteral("(no address)") : CurrentFeedUrl),
             qPrintable(reason));
    if (!RssInBackground)
        warn(f, problem);
}

void UtilitiesModule::LoadFeedsInBackground()
{
    RssInBackground = true;
    BitBtn18Click(nullptr);
    RssInBackground = false;
}

QString UtilitiesModule::ReadCurrentFeed(QString &reason)
{
    TForm1 &f = form();
    // Downloaded into the program folder: the folder of the program itself is not the user's
    // to write.
    const QString temp = f.AppPath(QStringLiteral("temp.vlpheadlines.xml"));
    utilities::BusyCursor wait(f, Qt::WaitCursor);
    // The download is the reachability test: whatever stopped it, the user is asked to check
    // the connection.
    if (!app::DownloadUrlToFile(f.Platform(), CurrentFeedUrl, temp, DownloadTimeoutMs, utilities::kRssMaxBytes,
                                &reason)) {
        base::RemoveFile(temp);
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
