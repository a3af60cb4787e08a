// The Help page's news buttons: "Velmiro News" fetches the news file, tells whether its news is
// new and shows the news text; "Latest Updates" tells whether a newer version is on offer and
// opens its download page. Nothing downloaded is ever run: updates come from the package
// manager or the download page.
#include "app/core/news_rules.h"
#include "app/form1.h"
#include "app/internet_task.h"
#include "app/system_helpers.h"
#include "base/ini_file.h"
#include "base/text_helpers.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "utilities/core/news_check.h"
#include "utilities/online_common.h"

#include <QFile>

using utilities::BusyCursor;

namespace {

void tell(TForm1 &f, platform::MsgKind kind, const QString &text) { utilities::TellUser(f, kind, text); }

}  // namespace

bool UtilitiesModule::DownloadNewsFile(QString *error)
{
    TForm1 &f = form();
    const QString server = NewsServerAddress();
    if (server.isEmpty())
        return false;
    // Fetched beside the news file and checked before it replaces the one in use: a failed or
    // foreign download never costs the links.
    const QString downloaded = f.AppDir + QStringLiteral("news2009.download");
    if (!app::DownloadUrlToFile(f.Platform(), server + QStringLiteral("/news2009.ini"), downloaded, DownloadTimeoutMs,
                                app::kNewsFileMaxBytes)) {
        QFile::remove(downloaded);
        return false;
    }
    return app::TakeDownloadedNewsFile(downloaded, f.AppPath(QStringLiteral("news2009.ini")), error);
}

void UtilitiesModule::BitBtn7Click(QObject *)
{
    TForm1 &f = form();
    if (NewsDownloading)
        return;
    NewsDownloading = true;
    const QString problem = ShowLatestNews();
    NewsDownloading = false;
    if (!problem.isEmpty()) {
        tell(f, platform::MsgKind::Warning, problem);
        return;
    }
    DownloadEuroRates();
}

QString UtilitiesModule::ShowLatestNews()
{
    TForm1 &f = form();
    QString error;
    {
        BusyCursor busy(f);
        if (!DownloadNewsFile(&error))
            return error.isEmpty() ? QStringLiteral("Unable to download news file: ") + NewsServerAddress() +
                                         QStringLiteral("/news2009.ini\rPlease try again later.")
                                   : error;
    }
    base::IniFile news, oldNews;
    const QString oldNewsPath = f.AppPath(QStringLiteral("OLDNEWS9.INI"));
    if (!news.load(f.AppPath(QStringLiteral("news2009.ini")), &error) || !oldNews.loadForUpdate(oldNewsPath, &error))
        return error;
    const app::NewsDate date = app::ReadNewsDate(news, QStringLiteral("News"));
    if (app::IsNewerNews(date, app::ReadNewsDate(oldNews, QStringLiteral("Updates")))) {
        app::WriteNewsDate(oldNews, QStringLiteral("Updates"), date);
        if (!oldNews.save(oldNewsPath, &error))
            return error;
    } else {
        tell(f, platform::MsgKind::Information,
             utilities::LastNewsUpdateText(date.Day, base::LongMonthName(date.Month), date.Year));
    }
    BusyCursor busy(f);
    const QString text = f.AppPath(QStringLiteral("news2009.rtf"));
    if (app::DownloadUrlToFile(f.Platform(), NewsServerAddress() + QStringLiteral("/news2009.rtf"), text,
                               DownloadTimeoutMs, app::kNewsTextMaxBytes) &&
        f.RichEdit1) {
        QFile rtf(text);
        if (rtf.open(QIODevice::ReadOnly))
            app::LoadRtfIntoDocument(*f.RichEdit1->document(), rtf.readAll());
        f.RichEdit1->setBounds(4, 159, 560, 247);
        f.RichEdit1->setVisible(true);
        if (f.RichEditButton)
            f.RichEditButton->setVisible(true);
    }
    return QString();
}

void UtilitiesModule::BitBtn9Click(QObject *Sender)
{
    TForm1 &f = form();
    if (app::IsShiftKeyDown(f.Platform())) {
        OpenNewsFileLink("Updates", Sender);
        return;
    }
    if (!NewsFileRead) {
        // Offline, or without a news file to read: nothing happens.
        platform::Platform &p = f.Platform();
        if (NewsDownloading || !app::UsableConnection([&p](QString &text) { return p.net->connectionType(text); }))
            return;
        NewsDownloading = true;
        QString error;
        const bool taken = DownloadNewsFile(&error);
        NewsDownloading = false;
        if (!taken) {
            if (!error.isEmpty())
                tell(f, platform::MsgKind::Warning, error);
            return;
        }
        base::IniFile news;
        news.load(f.AppPath(QStringLiteral("news2009.ini")));
        LatestVersion = news.readString(QStringLiteral("Latest"), QStringLiteral("Version"), LatestVersion);
        LatestBuild = news.readString(QStringLiteral("Latest"), QStringLiteral("Build"), LatestBuild);
        LatestDate = news.readString(QStringLiteral("Latest"), QStringLiteral("Date"), LatestDate);
    }
    if (!utilities::IsNewerVersion(LatestVersion, LatestBuild)) {
        tell(f, platform::MsgKind::Information,
             utilities::LatestVersionInstalledText(LatestVersion, LatestBuild, LatestDate));
        return;
    }
    const int answer = f.Platform().dialogs->messageBox(
        platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
        utilities::NewVersionQuestion(LatestVersion, LatestBuild, LatestDate), platform::BtnYes | platform::BtnNo);
    // The update is fetched from its download page in the browser, never run from here.
    if (answer == platform::BtnYes)
        OpenNewsFileLink("Download", Sender);
}
