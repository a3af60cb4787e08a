// The "Atomic Clock Synchronization" window: the PC clock against an internet time server,
// "Show Time" and "Set Time", an automatic mode that corrects the clock when it drifts
// (started only from the command line), the log TIMEMEMO.TXT and the stamp TIMESTAMP.TXT of
// the last successful setting. Created once, then only hidden and shown. A query waits for its
// server in the background; what is asked meanwhile runs once it has ended.
#pragma once

#include "ui/forward.h"
#include "worldtime/core/time_sync.h"

#include <QDateTime>
#include <QSet>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

class TSNTPSend;

namespace platform {
struct Platform;
}

class TAtomicForm : public QWidget {
    Q_OBJECT
public:
    // A file of the window's that is there but could not be read, or not used (path: where it
    // is; problem names it and says why; consequence: what follows for the window), for the
    // main window to tell.
    using TellUnreadFile = std::function<void(const QString &path, const QString &problem, const QString &consequence)>;
    // appDir: the program folder, ending in '/'; arguments: the program's command line, where
    // "-s" starts the automatic mode and "-d" starts it with the window kept hidden.
    TAtomicForm(QWidget *owner, platform::Platform &platform, const QString &appDir, const QStringList &arguments,
                const TellUnreadFile &tellUnread = {});
    ~TAtomicForm() override;

    ui::TLabel *Label2;              // "Atomic Clock Server:"
    ui::TComboBox *ComboBox1;        // the server
    ui::TBitBtn *BitBtn1, *BitBtn2;  // "Show Time", "Set Time"
    ui::TBitBtn *BitBtn3;            // "Start" / "Stop", hidden
    ui::TShape *Shape1;              // the frame of the two time lines
    ui::TLabel *Label3, *Label4;     // "PC Time: ", "NT Time: "
    ui::TLabel *Label1;              // "Synchronized: " + stamp
    ui::TLabel *Label8;              // the log's column header, outside the visible area
    ui::TMemo *Memo1;                // hidden: the result lines since the window was made
    ui::TTimer *Timer1, *Timer2;     // automatic mode; Timer2 does nothing

    std::unique_ptr<TSNTPSend> SntpClient;
    worldtime::TimeSyncSettings Settings;  // RefRate, SyncEvery, MinSync, MaxSync from TIMEMEMO.INI
    QDateTime LastSyncTime;                // UTC; invalid until the first automatic correction
    bool AutoStartRequested = false, HiddenAutoMode = false;

    // The main window's Help-page line after a successful setting ("PC Clock Synchronized: ...").
    std::function<void(const QString &)> OnClockSet;

    static constexpr int ClientWidth = 320, ClientHeight = 127;

    void BitBtn1Click(QObject *Sender);  // "Show Time"
    // "Set Time"; also the tick's scheduled synchronisation, which goes on with `then` once the
    // setting has ended.
    void BitBtn2Click(QObject *Sender, std::function<void()> then = {});
    void BitBtn3Click(QObject *Sender);  // "Start" / "Stop"
    // A turn of the automatic mode; one that falls while a query waits is let pass.
    void Timer1Timer(QObject *Sender);
    // Whether a query waits for its server, or what was asked meanwhile is still to run.
    bool Querying() const { return busy_; }

    // The first line of TIMESTAMP.TXT, or "Not known!".
    QString ReadLastSyncStamp() const;
    // A line at the end of TIMEMEMO.TXT.
    void AppendSyncLog(const QString &line);
    void WriteLastSyncStamp(const QString &stamp);

protected:
    void showEvent(QShowEvent *e) override;
    // The close box only hides the window; the settings are written each time.
    void closeEvent(QCloseEvent *e) override;

private:
    // What the user asks for runs in turn, in the order asked, as the clicks on a window busy
    // with a query would once it has ended. A step calls `ended` when it has.
    using Step = std::function<void(std::function<void()> ended)>;
    void inTurn(Step step);
    void nextInTurn();
    // One query; the automatic mode may then correct the clock.
    void QueryServerTime(bool automatic, std::function<void()> ended);
    // A query that sets the clock, its line in the log and, on success, the stamp.
    void SetClockFromServer(std::function<void()> ended);
    void trimResults();
    QString path(const char *name) const;
    QDateTime utcNow() const;
    QDateTime localNow() const;
    void addResult(const QString &line);
    // The window's status line after an exchange: the stamp of the last setting, or why the
    // last query or setting failed.
    void showOutcome(const QString &failure);
    // A failed write is reported once, not at every correction of the automatic mode, until
    // that file has been written again.
    void reportWrite(const QString &path, bool written, const QString &error);
    void showTimes(double offset, bool withUnit);
    void fitLines();

    // Reads TIMESERVER.TXT and TIMEMEMO.INI, telling what is wrong with either.
    void readFiles(const TellUnreadFile &tellUnread);

    platform::Platform &platform_;
    QString appDir_;
    QSet<QString> failedWrites_;
    std::deque<Step> turns_;
    bool busy_ = false;
    int settingTurns_ = 0;  // "Set Time" asked for and not yet ended
};
