// The Help page's news buttons: "Velmiro News" fetches the news file, tells whether its news is
// new and shows the news text; "Latest Updates" tells whether a newer version is on offer and
// fetches its updater with the progress on the update panel. Nothing downloaded is ever run:
// updates come from the package manager or the download page.
#include "app/core/news_rules.h"
#include "app/form1.h"
#include "app/internet_task.h"
#include "app/system_helpers.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "base/text_helpers.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/range_controls.h"
#include "utilities/core/news_check.h"
#include "utilities/online_common.h"

#include <QDir>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

void tell(TForm1 &f, platform::MsgKind kind, const QString &text) { utilities::TellUser(f, kind, text); }

}  // namespace

void UtilitiesModule::DownloadNewsFile(
    std::function<void(std::shared_ptr<base::IniFile> news, const QString &why)> then)
{
    TForm1 &f = form();
    const QString server = NewsServerAddress();
    if (server.isEmpty()) {
        then(nullptr, QString());
        return;
    }
    // Fetched beside the news file and checked before it is taken: a failed or foreign download
    // never costs the links.
    const QString downloaded = app::NewsFilesOf(f).newsDownload;
    Download(server + QStringLiteral("/news2009.ini"), downloaded, app::kNewsFileMaxBytes,
             [downloaded, then = std::move(then)](const platform::DownloadResult &r) {
                 if (!r.ok) {
                     base::RemoveFile(downloaded);
                     then(nullptr, r.error);
                     return;
                 }
                 auto news = std::make_shared<base::IniFile>();
                 if (app::ReadDownloadedNewsFile(downloaded, *news))
                     then(news, QString());
                 else
                     then(nullptr, QStringLiteral("The file is not a news file"));
             });
}

void UtilitiesModule::BitBtn7Click(QObject *)
{
    if (NewsDownloading)
        return;
    NewsDownloading = true;
    ShowLatestNews([this](const QString &problem) {
        NewsDownloading = false;
        if (!problem.isEmpty()) {
            tell(form(), platform::MsgKind::Warning, problem);
            return;
        }
        DownloadEuroRates();
    });
}

void UtilitiesModule::ShowLatestNews(std::function<void(const QString &problem)> then)
{
    if (NewsServerAddress().isEmpty()) {
        then(NoNewsServerText(QStringLiteral("there is no news to download")));
        return;
    }
    DownloadBusy(true);
    DownloadNewsFile([this, then = std::move(then)](std::shared_ptr<base::IniFile> news, const QString &why) {
        DownloadBusy(false);
        // What went wrong, in its own words: no answer, an error page, too large, sent on. A
        // connection or a server that is down comes back; a server that answers the wrong thing
        // does not, and the step for that is to check the server set.
        if (!news) {
            then(QStringLiteral("Unable to download news file: ") + NewsServerAddress() +
                 QStringLiteral("/news2009.ini\r") + why +
                 QStringLiteral(".\r\rIf the connection or the news server is down, try again later. If it keeps "
                                "failing, the news server set may be the wrong one. ") +
                 NewsServerSettingText());
            return;
        }
        const app::NewsFiles files = app::NewsFilesOf(form());
        auto seen = std::make_shared<base::IniFile>();
        QString error;
        if (!app::LoadNewsSeen(files, *seen, &error)) {
            then(app::NewsSeenUnreadText(form(), files, error));
            return;
        }
        const app::NewsDate date = app::ReadNewsDate(*news, QStringLiteral("News"));
        const bool isNew = app::IsNewerNews(date, app::ReadNewsDate(*seen, QStringLiteral("Updates")));
        // New news counts as seen only together with its text, once that is here; news seen
        // before is taken at once, and said when it was.
        QString seenBefore;
        if (isNew) {
            app::WriteNewsDate(*seen, QStringLiteral("Updates"), date);
        } else {
            if (!app::TakeNews(files, news.get(), nullptr, nullptr, &error)) {
                then(error);
                return;
            }
            seenBefore = utilities::LastNewsUpdateText(date.Day, base::LongMonthName(date.Month), date.Year);
        }
        ShowLatestNewsText(news, seen, isNew, seenBefore, then);
    });
}

void UtilitiesModule::ShowLatestNewsText(std::shared_ptr<base::IniFile> news, std::shared_ptr<base::IniFile> seen,
                                         bool isNew, const QString &seenBefore,
                                         std::function<void(const QString &problem)> then)
{
    TForm1 &f = form();
    f.BuildPage(pgHelp);  // the news shows on the Help page
    const app::NewsFiles files = app::NewsFilesOf(f);
    const QString address = NewsServerAddress() + QStringLiteral("/news2009.rtf");
    DownloadBusy(true);
    Download(address, files.textDownload, app::kNewsTextMaxBytes,
             [this, files, address, news, seen, isNew, seenBefore,
              then = std::move(then)](const platform::DownloadResult &r) {
                 DownloadBusy(false);
                 TForm1 &f = form();
                 QByteArray text;
                 QString why = r.error;
                 if (!r.ok)
                     base::RemoveFile(files.textDownload);
                 if (!r.ok || !app::ReadDownloadedNewsText(files.textDownload, text, &why)) {
                     // One box says all, and the rates are fetched all the same.
                     const QString failed = app::NewsTextFailedText(address, why, isNew);
                     tell(f, platform::MsgKind::Warning,
                          seenBefore.isEmpty() ? failed : seenBefore + QStringLiteral("\r\r") + failed);
                     then(QString());
                     return;
                 }
                 QString error;
                 if (!app::TakeNews(files, isNew ? news.get() : nullptr, isNew ? seen.get() : nullptr, &text, &error)) {
                     then(error);
                     return;
                 }
                 if (!seenBefore.isEmpty())
                     tell(f, platform::MsgKind::Information, seenBefore);
                 if (f.RichEdit1) {
                     app::LoadRtfIntoDocument(*f.RichEdit1->document(), text);
                     f.RichEdit1->setBounds(4, 159, 560, 247);
                     f.RichEdit1->setVisible(true);
                     if (f.RichEditButton)
                         f.RichEditButton->setVisible(true);
                 }
                 then(QString());
             });
}

void UtilitiesModule::BitBtn9Click(QObject *Sender)
{
    TForm1 &f = form();
    if (app::IsShiftKeyDown(f.Platform())) {
        OpenNewsFileLink("Updates", Sender);
        return;
    }
    if (NewsFileRead) {
        OfferNewerVersion();
        return;
    }
    if (NewsServerAddress().isEmpty()) {
        tell(f, platform::MsgKind::Warning,
             NoNewsServerText(QStringLiteral("Velmiro cannot look for a newer version")));
        return;
    }
    // Offline, or without a news file to read: nothing happens.
    platform::Platform &p = f.Platform();
    if (NewsDownloading || !app::UsableConnection([&p](QString &text) { return p.net->connectionType(text); }))
        return;
    NewsDownloading = true;
    DownloadNewsFile([this](std::shared_ptr<base::IniFile> news, const QString &) {
        NewsDownloading = false;
        if (!news)
            return;
        // Taken when it brings no news to fetch; new news waits for its text ("Velmiro News", or
        // the tick's next look for news), with which it is taken. A record of the news seen that
        // cannot be read keeps the news file as it is, and is told; the version is offered all
        // the same.
        const app::NewsFiles files = app::NewsFilesOf(form());
        base::IniFile seen;
        QString error;
        if (!app::LoadNewsSeen(files, seen, &error)) {
            tell(form(), platform::MsgKind::Warning, app::NewsSeenUnreadText(form(), files, error));
        } else if (!app::IsNewerNews(app::ReadNewsDate(*news, QStringLiteral("News")),
                                     app::ReadNewsDate(seen, QStringLiteral("Updates")))) {
            if (!app::TakeNews(files, news.get(), nullptr, nullptr, &error)) {
                tell(form(), platform::MsgKind::Warning, error);
                return;
            }
        }
        LatestVersion = news->readString(QStringLiteral("Latest"), QStringLiteral("Version"), LatestVersion);
        LatestBuild = news->readString(QStringLiteral("Latest"), QStringLiteral("Build"), LatestBuild);
        LatestDate = news->readString(QStringLiteral("Latest"), QStringLiteral("Date"), LatestDate);
        OfferNewerVersion();
    });
}

void UtilitiesModule::OfferNewerVersion()
{
    TForm1 &f = form();
    if (!utilities::IsNewerVersion(LatestVersion, LatestBuild)) {
        tell(f, platform::MsgKind::Information,
             utilities::LatestVersionInstalledText(LatestVersion, LatestBuild, LatestDate));
        return;
    }
    const int answer = f.Platform().dialogs->messageBox(
        platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
        utilities::NewVersionQuestion(LatestVersion, LatestBuild, LatestDate), platform::BtnYes | platform::BtnNo);
    if (answer == platform::BtnYes) {
        f.BuildPage(pgHelp);  // the progress shows on the Help page
        if (f.Panel36) {
            f.Panel36->setVisible(true);
            f.Panel36->raise();
        }
        DownloadUpdateFile();
    }
}

// ---- The update download ------------------------------------------------------------------

void UtilitiesModule::DownloadUpdateFile()
{
    TForm1 &f = form();
    if (UpdateDownloading)
        return;
    const QString server = NewsServerAddress();
    const QString folder = f.AppPath(QStringLiteral("Updates"));
    if (server.isEmpty()) {
        tell(f, platform::MsgKind::Warning, NoNewsServerText(QStringLiteral("the update cannot be downloaded")));
        return;
    }
    // The updater goes into the program's own folder, never through a link in its place.
    QString error;
    if (!base::MakeFolder(folder, &error)) {
        tell(f, platform::MsgKind::Warning, QStringLiteral("The update cannot be downloaded.\r\r") + error);
        return;
    }
    PeakRate = 0;
    UpdateTotalBytes = 0;
    UpdateCancelled = false;
    UpdateDownloading = true;
    if (f.dxfProgressBar1) {
        f.dxfProgressBar1->setMax(100);
        f.dxfProgressBar1->setPosition(0);
    }
    ClearUpdateLines();
    // "Install Update ..." is offered for a download that is complete only.
    if (f.BitBtn63)
        f.BitBtn63->setVisible(false);
    DownloadStartMs = f.Platform().clock->monotonicMs();
    const std::weak_ptr<int> alive = downloadsAlive_;
    // The program is downloaded to be kept, never started from here.
    f.Platform().net->downloadWithProgress(
        QUrl(server + QLatin1Char('/') + QLatin1String(UpdaterFileName)),
        folder + QLatin1Char('/') + QLatin1String(UpdaterFileName), UpdateTimeoutMs, UpdateMaxBytes,
        [this, alive](qint64 received, qint64 total) {
            return !alive.expired() && UpdateDownloadProgress(received, total);
        },
        [this, alive](const platform::DownloadResult &r) {
            if (!alive.expired())
                UpdateDownloadDone(r.ok, r.error);
        });
}

void UtilitiesModule::ClearUpdateLines()
{
    TForm1 &f = form();
    for (ui::TLabel *line :
         {f.DownButton1.ifBuilt(), f.DownButton5.ifBuilt(), f.DownButton9.ifBuilt(), f.DownButton14.ifBuilt()})
        if (line)
            line->setCaption(QString());
}

bool UtilitiesModule::UpdateDownloadProgress(qint64 Received, qint64 Total)
{
    if (UpdateCancelled)
        return false;
    TForm1 &f = form();
    // A server that does not say the size: what has arrived is all that is known.
    const qint64 total = Total >= 0 ? Total : Received;
    if (Total > 0) {
        UpdateTotalBytes = Total;
        if (f.dxfProgressBar1)
            f.dxfProgressBar1->setMax(int(std::min<qint64>(Total, std::numeric_limits<int>::max())));
    }
    if (Received > 0 && f.dxfProgressBar1)
        f.dxfProgressBar1->setPosition(int(std::min<qint64>(Received, std::numeric_limits<int>::max())));
    const int elapsed = int((f.Platform().clock->monotonicMs() - DownloadStartMs) / 1000);
    const utilities::DownloadProgressLines lines = utilities::UpdateProgressLines(Received, total, elapsed, PeakRate);
    const std::pair<ui::TLabel *, const QString &> shown[] = {{f.DownButton1, lines.Line1},
                                                              {f.DownButton5, lines.Line5},
                                                              {f.DownButton9, lines.Line9},
                                                              {f.DownButton14, lines.Line14}};
    for (const auto &[line, text] : shown)
        if (line)
            line->setCaption(text);
    return true;
}

void UtilitiesModule::UpdateDownloadDone(bool Ok, const QString &Error)
{
    TForm1 &f = form();
    UpdateDownloading = false;
    if (UpdateCancelled)
        return;
    if (!Ok) {
        // The panel stays beside the message, but nothing on it looks like a download done: the
        // bar is emptied (an error page or a file that could not be written may have filled
        // it) and the progress lines give way to the failure.
        if (f.dxfProgressBar1)
            f.dxfProgressBar1->setPosition(0);
        ClearUpdateLines();
        if (f.DownButton1)
            f.DownButton1->setCaption(QStringLiteral("Unable to download the update."));
        tell(f, platform::MsgKind::Warning,
             QStringLiteral("Unable to download the update: ") + Error +
                 QStringLiteral(".\r\rIf the connection or the server is down, try again later. If it keeps failing, "
                                "open the page of updates instead: hold Shift and press \"Latest Updates\"."));
        return;
    }
    if (f.BitBtn63)
        f.BitBtn63->setVisible(true);
    const double elapsed = double(f.Platform().clock->monotonicMs() - DownloadStartMs) / 1000.0;
    const qint64 size =
        UpdateTotalBytes > 0
            ? UpdateTotalBytes
            : base::StampOnDisk(f.AppPath(QStringLiteral("Updates/")) + QLatin1String(UpdaterFileName), true).size;
    if (f.DownButton14)
        f.DownButton14->setCaption(utilities::DownloadRateLine(size, elapsed, PeakRate));
    if (f.DownButton9)
        f.DownButton9->setCaption(utilities::DownloadSizeLine(size, elapsed));
}

// A downloaded program is not run: the new version comes from its download page (or the
// package manager).
void UtilitiesModule::BitBtn63Click(QObject *Sender)
{
    if (form().Panel36)
        form().Panel36->setVisible(false);
    OpenNewsFileLink("Download", Sender);
}

void UtilitiesModule::BitBtn64Click(QObject *)
{
    // A download still running stops at its next report; the file already fetched is kept.
    UpdateCancelled = UpdateDownloading;
    if (form().Panel36)
        form().Panel36->setVisible(false);
}
