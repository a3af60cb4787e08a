// The tick's internet task: the news file, the euro rates, the RSS feeds, the clock
// synchronisation and the news text. The downloads run in the background through the
// platform's network service, one run at a time: the window keeps responding, and a tick that
// falls due while a run is still waiting starts nothing.
#pragma once

#include "app/core/news_rules.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QTextDocument;
class TForm1;

namespace base {
class IniFile;
}
namespace platform {
struct DownloadResult;
}

namespace app {

struct RtfDocument;

// Where the news server is set: VL2006.INI [Internet] "News Server: ", a web address under
// which the server keeps "/news2009.ini" and "/news2009.rtf". There is no default server.
inline constexpr char kNewsServerFile[] = "VL2006.INI";
inline constexpr char kNewsServerSection[] = "Internet";
inline constexpr char kNewsServerKey[] = "News Server: ";

// Time-outs and size limits of the two downloads.
inline constexpr int kNewsFileTimeoutMs = 30000;
inline constexpr int kNewsTextTimeoutMs = 60000;
inline constexpr qint64 kNewsFileMaxBytes = 256 * 1024;
inline constexpr qint64 kNewsTextMaxBytes = 4 * 1024 * 1024;

// Replaces the document's text by a read RTF text, with its character formats and alignment.
void FillTextDocument(QTextDocument &document, const RtfDocument &rtf);
// Reads RTF bytes into the document.
void LoadRtfIntoDocument(QTextDocument &document, const QByteArray &rtfBytes);

// The news files, in the program folder, which change together: the news file, the date of the
// news last shown (OLDNEWS9.INI) and the news text; and where their downloads arrive, beside
// them, to be checked before they are taken.
struct NewsFiles {
    QString news, seen, text;
    QString newsDownload, textDownload;
};
NewsFiles NewsFilesOf(TForm1 &form);

// The news file downloaded to `downloaded`, read and checked (the download is removed either
// way): a news file has its three sections; every [Web] link that is not a web page is blanked.
// False when it is no news file.
bool ReadDownloadedNewsFile(const QString &downloaded, base::IniFile &news);
// The news text downloaded to `downloaded`, read (the download is removed either way); false,
// with why, when it cannot be read.
bool ReadDownloadedNewsText(const QString &downloaded, QByteArray &text, QString *why);

// The date of the news last shown (files.seen), read for its update: false, with problem naming
// the file and saying why, when the file is there but cannot be read or holds lines that are not
// settings; no news is taken then, and the file is left as it is.
bool LoadNewsSeen(const NewsFiles &files, base::IniFile &seen, QString *problem);
// What the user is told of such a file at each look for news: the problem, what follows, and the
// step that mends it.
QString NewsSeenUnreadText(TForm1 &form, const NewsFiles &files, const QString &problem);

// Takes what of the news has arrived: the news file, the date seen and the text that are given
// replace the stored ones as one change, all or none. A news file that brings no new news is
// taken alone; new news only once its text is here, with the date seen, so a text that never
// arrives leaves the news unseen and it is fetched again next time. False, with error naming
// the file, when they could not be written; the stored files are then as they were.
bool TakeNews(const NewsFiles &files, const base::IniFile *news, const base::IniFile *seen, const QByteArray *text,
              QString *error);

// What the user is told when the news text did not arrive: its address, why, and what follows:
// new news stays unseen and is fetched again; news seen before is fetched again on request.
QString NewsTextFailedText(const QString &address, const QString &why, bool newNews);

class InternetTask {
public:
    explicit InternetTask(TForm1 &form) : form_(form) {}

    // True from the start of a run's first download until the run ends, its last download
    // (of the news, the rates, the feeds) arrived or failed.
    bool running() const { return running_; }
    // Starts the work of a run (the schedule and the connection were checked by the caller).
    void start();
    // The window is going: answers that arrive later do nothing.
    void cancel() { cancelled_ = true; }

private:
    void newsFileArrived(const platform::DownloadResult &r);
    void afterNewsFile();
    void afterFeeds();
    void afterClockSync();
    void newsTextArrived(const platform::DownloadResult &r);
    void finish() { running_ = false; }

    TForm1 &form_;
    bool running_ = false;
    bool cancelled_ = false;
    QString server_;
    NewsDate newsDate_;
    QString version_;
    // The news file this run downloaded, checked (null when none arrived), and the date seen,
    // read for its update once the news is new.
    std::shared_ptr<base::IniFile> news_, seen_;
    // Answers of the downloads test this token: a run cancelled by the window's end, or the
    // task destroyed, lets them fall on the floor.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace app
