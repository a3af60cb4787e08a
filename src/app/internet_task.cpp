#include "app/internet_task.h"

#include "app/core/rtf_reader.h"
#include "app/form1.h"
#include "app/system_helpers.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_control.h"

#include <QFile>
#include <QFileInfo>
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

QString newsFilePath(TForm1 &f) { return f.AppPath(QStringLiteral("news2009.ini")); }

void reportWriteFailure(TForm1 &f, const QString &error)
{
    f.Platform().dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"), error, platform::BtnOk);
}

}  // namespace

bool TakeDownloadedNewsFile(const QString &downloaded, const QString &newsFile, QString *error)
{
    // Its web links are opened in the browser later: only http and https addresses stay.
    base::IniFile news;
    QString unread;
    const bool read = news.load(downloaded, &unread) && IsNewsFile(news);
    base::RemoveFile(downloaded);
    if (!read)
        return false;
    RemoveUnsafeNewsLinks(news);
    return news.save(newsFile, error);
}

void InternetTask::start()
{
    running_ = true;
    server_ = form_.NewsServerAddress();
    form_.NewsFileRead = !server_.isEmpty();
    if (server_.isEmpty()) {
        // No news server is set: the rest of the run goes on without the news.
        afterNewsFile(false);
        return;
    }
    // Downloaded beside the news file and checked before it replaces the one in use.
    const QString downloaded = form_.AppDir + QStringLiteral("news2009.download");
    const std::weak_ptr<int> alive = alive_;
    form_.Platform().net->download(QUrl(server_ + QStringLiteral("/news2009.ini")), downloaded, kNewsFileTimeoutMs,
                                   kNewsFileMaxBytes, [this, alive, downloaded](const platform::DownloadResult &r) {
                                       if (alive.expired() || cancelled_)
                                           return;
                                       newsFileArrived(r.ok, downloaded);
                                   });
}

void InternetTask::newsFileArrived(bool ok, const QString &downloaded)
{
    if (!ok) {
        base::RemoveFile(downloaded);
        form_.SetPageLine(
            &TForm1::Help526,
            QStringLiteral(
                ">> N.B. Firewall blocking Internet access or modem in Standby mode. Please investigate! <<"));
        finish();
        return;
    }
    QString error;
    const bool read = TakeDownloadedNewsFile(downloaded, newsFilePath(form_), &error);
    if (!read && !error.isEmpty()) {
        reportWriteFailure(form_, error);
        finish();
        return;
    }
    afterNewsFile(read);
}

void InternetTask::afterNewsFile(bool haveNews)
{
    TForm1 &f = form_;
    if (!f.LastBackupText.isEmpty())
        f.SetPageLine(&TForm1::Help526, f.SupportMailAddress.isEmpty()
                                            ? QStringLiteral(">> ") + f.LastBackupText + QStringLiteral(" <<")
                                            : QStringLiteral("E-Mail Support: ") + f.SupportMailAddress +
                                                  QStringLiteral("; ") + f.LastBackupText);
    f.DownloadEuroRates();
    if (!f.RssFeedLoaded) {
        // The feed list and the first feed fill the RSS page's controls, shown or not.
        f.BuildPage(pgRSS);
        f.LoadFeedsInBackground();
    }
    QString build;
    if (haveNews) {
        base::IniFile news;
        news.load(newsFilePath(f));
        newsDate_ = ReadNewsDate(news, QStringLiteral("News"));
        version_ = news.readString(QStringLiteral("Latest"), QStringLiteral("Version"), QString());
        build = news.readString(QStringLiteral("Latest"), QStringLiteral("Build"), QString());
        // "Latest Updates" compares with these from now on.
        f.LatestVersion = news.readString(QStringLiteral("Latest"), QStringLiteral("Version"), f.LatestVersion);
        f.LatestBuild = news.readString(QStringLiteral("Latest"), QStringLiteral("Build"), f.LatestBuild);
        f.LatestDate = news.readString(QStringLiteral("Latest"), QStringLiteral("Date"), f.LatestDate);
        f.NewsIsNewsletter = IsNewsletter(version_, build) ? 1 : 0;
    }
    // The PC clock is set only when the user asked for it ("Synchronize PC Clock").
    if (f.SynchroniseClock) {
        f.TimerSyncDone = 0;
        f.RunAtomicClockSync(f.AtomicFormPending != 0);
        f.AtomicFormPending = 0;
        f.TimerSyncDone = 1;
        f.SetPageLine(&TForm1::Help19, QStringLiteral("PC Clock Synchronized: ") + f.ReadLastSyncStamp());
    }
    if (!haveNews) {
        finish();
        return;
    }
    const QString oldNewsPath = f.AppPath(QStringLiteral("OLDNEWS9.INI"));
    base::IniFile oldNews;
    QString error;
    if (!oldNews.loadForUpdate(oldNewsPath, &error)) {
        reportWriteFailure(f, error);
        finish();
        return;
    }
    if (!IsNewerNews(newsDate_, ReadNewsDate(oldNews, QStringLiteral("Updates")))) {
        finish();
        return;
    }
    // Recorded before the text is fetched: a failed fetch does not bring the same news back.
    WriteNewsDate(oldNews, QStringLiteral("Updates"), newsDate_);
    if (!oldNews.save(oldNewsPath, &error)) {
        reportWriteFailure(f, error);
        finish();
        return;
    }
    const std::weak_ptr<int> alive = alive_;
    f.Platform().net->download(QUrl(server_ + QStringLiteral("/news2009.rtf")),
                               f.AppPath(QStringLiteral("news2009.rtf")), kNewsTextTimeoutMs, kNewsTextMaxBytes,
                               [this, alive](const platform::DownloadResult &r) {
                                   if (alive.expired() || cancelled_)
                                       return;
                                   newsTextArrived(r.ok);
                               });
}

void InternetTask::newsTextArrived(bool ok)
{
    TForm1 &f = form_;
    if (!ok) {
        finish();
        return;
    }
    // The news goes onto the Help page, made now if it has not been shown yet.
    f.BuildPage(pgHelp);
    if (ui::TRichEdit *rich = f.RichEdit1.ifBuilt()) {
        QFile text(f.AppPath(QStringLiteral("news2009.rtf")));
        if (text.open(QIODevice::ReadOnly))
            LoadRtfIntoDocument(*rich->document(), text.readAll());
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
