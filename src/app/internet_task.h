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

// A news file downloaded to `downloaded` becomes the program's news file only when it is one
// (its three sections), with every [Web] link that is not a web page blanked; the stored news
// file is replaced whole. The downloaded file is removed either way. False when it is not a
// news file or the news file could not be written (error then names the file).
bool TakeDownloadedNewsFile(const QString &downloaded, const QString &newsFile, QString *error);

class InternetTask {
public:
    explicit InternetTask(TForm1 &form) : form_(form) {}

    // True from the start of a run's first download until the run ends.
    bool running() const { return running_; }
    // Starts the work of a run (the schedule and the connection were checked by the caller).
    void start();
    // The window is going: answers that arrive later do nothing.
    void cancel() { cancelled_ = true; }

private:
    void newsFileArrived(bool ok, const QString &downloaded);
    void afterNewsFile(bool haveNews);
    void newsTextArrived(bool ok);
    void finish() { running_ = false; }

    TForm1 &form_;
    bool running_ = false;
    bool cancelled_ = false;
    QString server_;
    NewsDate newsDate_;
    QString version_;
    // Answers of the downloads test this token: a run cancelled by the window's end, or the
    // task destroyed, lets them fall on the floor.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace app
