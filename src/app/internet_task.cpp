#include "app/internet_task.h"

#include "app/core/rtf_reader.h"
#include "app/form1.h"
#include "app/system_helpers.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_control.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace app {

// ---- The news text --------------------------------------------------------------------------

void FillTextDocument(QTextDocument &document, const RtfDocument &rtf)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    bool first = true;
    for (const RtfParagraph &p : rtf.Paragraphs) {
        QTextBlockFormat block;
        switch (p.Alignment) {
        case RtfAlignment::Left: block.setAlignment(Qt::AlignLeft); break;
        case RtfAlignment::Centre: block.setAlignment(Qt::AlignHCenter); break;
        case RtfAlignment::Right: block.setAlignment(Qt::AlignRight); break;
        case RtfAlignment::Justify: block.setAlignment(Qt::AlignJustify); break;
        }
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, QTextCharFormat());
        first = false;
        for (const RtfRun &run : p.Runs) {
            QTextCharFormat format;
            format.setFontWeight(run.Format.Bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.Format.Italic);
            format.setFontUnderline(run.Format.Underline);
            if (run.Format.HalfPoints > 0)
                format.setFontPointSize(run.Format.HalfPoints / 2.0);
            if (run.Format.Colour >= 0)
                format.setForeground(QColor(QRgb(run.Format.Colour)));
            cursor.insertText(run.Text, format);
        }
    }
    cursor.endEditBlock();
}

void LoadRtfIntoDocument(QTextDocument &document, const QByteArray &rtfBytes)
{
    FillTextDocument(document, ReadRtf(rtfBytes));
}

// ---- The run --------------------------------------------------------------------------------

namespace {

void reportWriteFailure(TForm1 &f, const QString &error)
{
    f.Platform().dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"), error, platform::BtnOk);
}

}  // namespace

NewsFiles NewsFilesOf(TForm1 &form)
{
    NewsFiles files;
    files.news = form.AppPath(QStringLiteral("news2009.ini"));
    files.seen = form.AppPath(QStringLiteral("OLDNEWS9.INI"));
    files.text = form.AppPath(QStringLiteral("news2009.rtf"));
    files.newsDownload = form.AppDir + QStringLiteral("news2009.download");
    files.textDownload = form.AppDir + QStringLiteral("news2009.rtf.download");
    return files;
}

bool ReadDownloadedNewsFile(const QString &downloaded, base::IniFile &news)
{
    // Its web links are opened in the browser later: only http and https addresses stay.
    const bool read = news.load(downloaded) && IsNewsFile(news);
    base::RemoveFile(downloaded);
    if (read)
        RemoveUnsafeNewsLinks(news);
    return read;
}

bool ReadDownloadedNewsText(const QString &downloaded, QByteArray &text, QString *why)
{
    const bool read = base::ReadWholeFile(downloaded, kNewsTextMaxBytes, text, why) == base::FileRead::Read;
    base::RemoveFile(downloaded);
    return read;
}

bool LoadNewsSeen(const NewsFiles &files, base::IniFile &seen, QString *problem)
{
    if (!seen.loadForUpdate(files.seen, problem))
        return false;
    // Its date would read as none, and the news seen before would come back as new.
    if (const int stray = seen.strayLineCount()) {
        if (problem)
            *problem = base::StrayLinesProblem(files.seen, stray, QStringLiteral("settings"));
        return false;
    }
    return true;
}

QString NewsSeenUnreadText(TForm1 &form, const NewsFiles &files, const QString &problem)
{
    QString said = problem;
    while (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    const QString step = form.UnreadFileStep(files.seen);
    return said +
           QStringLiteral(".\r\rVelmiro takes no news until it can read the file, and leaves the file as it is.") +
           (step.isEmpty() ? QString() : QLatin1Char(' ') + step);
}

bool TakeNews(const NewsFiles &files, const base::IniFile *news, const base::IniFile *seen, const QByteArray *text,
              QString *error)
{
    std::vector<base::FileToReplace> together;
    if (news)
        together.push_back({files.news, news->serialize()});
    if (seen)
        together.push_back({files.seen, seen->serialize()});
    if (text)
        together.push_back({files.text, *text});
    return base::ReplaceFilesTogether(together, error);
}

QString NewsTextFailedText(const QString &address, const QString &why, bool newNews)
{
    return QStringLiteral("Unable to download the news text: ") + address + QStringLiteral("\r") + why +
           QStringLiteral(".\r\r") +
           (newNews ? QStringLiteral("The news stays unread: Velmiro fetches it again the next time it looks for news "
                                     "(at its next start), or when you press \"Velmiro News\" on the Help page.")
                    : QStringLiteral("Press \"Velmiro News\" on the Help page to fetch it again."));
}

void InternetTask::start()
{
    running_ = true;
    server_ = form_.NewsServerAddress();
    form_.NewsFileRead = !server_.isEmpty();
    news_.reset();
    seen_.reset();
    if (server_.isEmpty()) {
        // No news server is set: the rest of the run goes on without the news.
        afterNewsFile();
        return;
    }
    // Downloaded beside the news file and checked before it is taken.
    const std::weak_ptr<int> alive = alive_;
    form_.Platform().net->download(QUrl(server_ + QStringLiteral("/news2009.ini")), NewsFilesOf(form_).newsDownload,
                                   kNewsFileTimeoutMs, kNewsFileMaxBytes,
                                   [this, alive](const platform::DownloadResult &r) {
                                       if (alive.expired() || cancelled_)
                                           return;
                                       newsFileArrived(r);
                                   });
}

void InternetTask::newsFileArrived(const platform::DownloadResult &r)
{
    const QString downloaded = NewsFilesOf(form_).newsDownload;
    if (!r.ok) {
        base::RemoveFile(downloaded);
        form_.SetPageLine(
            &TForm1::Help526,
            QStringLiteral(
                ">> N.B. Firewall blocking Internet access or modem in Standby mode. Please investigate! <<"));
        finish();
        return;
    }
    auto news = std::make_shared<base::IniFile>();
    if (ReadDownloadedNewsFile(downloaded, *news))
        news_ = news;
    afterNewsFile();
}

void InternetTask::afterNewsFile()
{
    TForm1 &f = form_;
    if (!f.LastBackupText.isEmpty())
        f.SetPageLine(&TForm1::Help526, f.SupportMailAddress.isEmpty()
                                            ? QStringLiteral(">> ") + f.LastBackupText + QStringLiteral(" <<")
                                            : QStringLiteral("E-Mail Support: ") + f.SupportMailAddress +
                                                  QStringLiteral("; ") + f.LastBackupText);
    // The rates, then the feeds, each in the background: the rest of the run follows once they
    // have arrived or failed.
    const std::weak_ptr<int> alive = alive_;
    const auto going = [this, alive] { return !alive.expired() && !cancelled_; };
    f.DownloadEuroRates([this, going] {
        if (!going())
            return;
        if (form_.RssFeedLoaded) {
            afterFeeds();
            return;
        }
        // The feed list and the first feed fill the RSS page's controls, shown or not.
        form_.BuildPage(pgRSS);
        form_.LoadFeedsInBackground([this, going] {
            if (going())
                afterFeeds();
        });
    });
}

void InternetTask::afterFeeds()
{
    TForm1 &f = form_;
    if (news_) {
        const base::IniFile &news = *news_;
        newsDate_ = ReadNewsDate(news, QStringLiteral("News"));
        version_ = news.readString(QStringLiteral("Latest"), QStringLiteral("Version"), QString());
        const QString build = news.readString(QStringLiteral("Latest"), QStringLiteral("Build"), QString());
        // "Latest Updates" compares with these from now on.
        f.LatestVersion = news.readString(QStringLiteral("Latest"), QStringLiteral("Version"), f.LatestVersion);
        f.LatestBuild = news.readString(QStringLiteral("Latest"), QStringLiteral("Build"), f.LatestBuild);
        f.LatestDate = news.readString(QStringLiteral("Latest"), QStringLiteral("Date"), f.LatestDate);
        f.NewsIsNewsletter = IsNewsletter(version_, build) ? 1 : 0;
    }
    // The PC clock is set only when the user asked for it ("Synchronize PC Clock"); its query
    // waits for the time server in the background, and the run goes on from its end.
    if (!f.SynchroniseClock) {
        afterClockSync();
        return;
    }
    f.TimerSyncDone = 0;
    const std::weak_ptr<int> alive = alive_;
    f.RunAtomicClockSync(f.AtomicFormPending != 0, [this, alive] {
        if (alive.expired() || cancelled_)
            return;
        form_.TimerSyncDone = 1;
        form_.SetPageLine(&TForm1::Help19, QStringLiteral("PC Clock Synchronized: ") + form_.ReadLastSyncStamp());
        afterClockSync();
    });
    f.AtomicFormPending = 0;
}

void InternetTask::afterClockSync()
{
    TForm1 &f = form_;
    if (!news_) {
        finish();
        return;
    }
    const NewsFiles files = NewsFilesOf(f);
    auto seen = std::make_shared<base::IniFile>();
    QString error;
    if (!LoadNewsSeen(files, *seen, &error)) {
        reportWriteFailure(f, NewsSeenUnreadText(f, files, error));
        finish();
        return;
    }
    if (!IsNewerNews(newsDate_, ReadNewsDate(*seen, QStringLiteral("Updates")))) {
        // Nothing new to fetch: the news file is taken on its own.
        if (!TakeNews(files, news_.get(), nullptr, nullptr, &error))
            reportWriteFailure(f, error);
        finish();
        return;
    }
    // The news counts as seen only once its text is here: a text that does not arrive brings
    // the same news back at the next run.
    WriteNewsDate(*seen, QStringLiteral("Updates"), newsDate_);
    seen_ = seen;
    const std::weak_ptr<int> alive = alive_;
    f.Platform().net->download(QUrl(server_ + QStringLiteral("/news2009.rtf")), files.textDownload, kNewsTextTimeoutMs,
                               kNewsTextMaxBytes, [this, alive](const platform::DownloadResult &r) {
                                   if (alive.expired() || cancelled_)
                                       return;
                                   newsTextArrived(r);
                               });
}

void InternetTask::newsTextArrived(const platform::DownloadResult &r)
{
    TForm1 &f = form_;
    const NewsFiles files = NewsFilesOf(f);
    QByteArray text;
    QString why = r.error;
    if (!r.ok)
        base::RemoveFile(files.textDownload);
    if (!r.ok || !ReadDownloadedNewsText(files.textDownload, text, &why)) {
        // Nobody asked for this run: no box takes the user's next click. The Help page says it,
        // and the news stays unseen for the next run.
        const QString address = server_ + QStringLiteral("/news2009.rtf");
        qWarning("velmiro: news text %s not downloaded: %s", qPrintable(address), qPrintable(why));
        f.SetPageLine(&TForm1::Help526, QStringLiteral(">> The news text could not be downloaded (") + why +
                                            QStringLiteral("): Velmiro fetches it again at its next start. <<"));
        finish();
        return;
    }
    QString error;
    if (!TakeNews(files, news_.get(), seen_.get(), &text, &error)) {
        reportWriteFailure(f, error);
        finish();
        return;
    }
    // The news goes onto the Help page, made now if it has not been shown yet.
    f.BuildPage(pgHelp);
    if (ui::TRichEdit *rich = f.RichEdit1.ifBuilt()) {
        LoadRtfIntoDocument(*rich->document(), text);
        rich->setBounds(4, 159, 560, 247);
        rich->setVisible(true);
    }
    if (f.RichEditButton)
        f.RichEditButton->setVisible(true);
    if (f.AutoDetectNews) {
        if (GetOSVersionCode(f.Platform()) >= 5 && f.TrayAvailable) {
            f.AddNewsTrayIcon();
            f.ShowNewsBalloon(QString::number(newsDate_.Day), QString::number(newsDate_.Month),
                              QString::number(newsDate_.Year), version_);
        } else {
            // No balloons here: the news opens on the Help page in front of every window.
            f.PageControl1->setActivePageIndex(pgHelp);
            f.Details1Click(nullptr);
        }
    }
    finish();
}

}  // namespace app

// ---- The tick's step ------------------------------------------------------------------------

void AppModule::RunInternetTask(int Hour, int Minute, int Second)
{
    if (!app::InternetTaskDue(InternetTaskCount, InternetReached != 0, Hour, Minute, Second, SynchroniseClock))
        return;
    // One run at a time: a run still waiting for its downloads lets this chance pass.
    if (InternetTaskRunning())
        return;
    platform::Platform &p = form().Platform();
    if (!app::UsableConnection([&p](QString &text) { return p.net->connectionType(text); }))
        return;
    InternetReached = 1;
    if (!internet_)
        internet_ = std::make_shared<app::InternetTask>(form());
    internet_->start();
}

bool AppModule::InternetTaskRunning() const { return internet_ && internet_->running(); }
