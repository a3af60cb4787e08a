#include "worldtime/atomic_form.h"

#include "app/core/log_files.h"
#include "base/ini_file.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_kit.h"
#include "ui/timer.h"
#include "ui/win_color.h"
#include "ui/window_keys.h"
#include "worldtime/sntp_send.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QTimer>

#include <cmath>

namespace {

// The result lines' size of type while they fit.
constexpr int kLinePixels = 11;

ui::TBitBtn *Button(QWidget *parent, const char *name, const char *caption, int left, int top)
{
    auto *b = new ui::TBitBtn(parent, QLatin1String(name), QLatin1String(caption));
    b->setBounds(left, top, 96, 25);
    return b;
}

}  // namespace

TAtomicForm::TAtomicForm(QWidget *owner, platform::Platform &platform, const QString &appDir,
                         const QStringList &arguments, const TellUnreadFile &tellUnread)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      platform_(platform), appDir_(appDir)
{
    using namespace ui;
    setObjectName(QStringLiteral("AtomicForm"));
    setWindowTitle(QStringLiteral("Atomic Clock Synchronization"));
    setFont(QFont(QStringLiteral("VL Fixed Font 8"), 8));
    setFixedSize(ClientWidth, ClientHeight);
    // As the close box: the settings are written.
    ui::CloseOnEscape(this);

    // Wide enough for the bold caption, up to the server box.
    Label2 = kit::FixedLabel(this, QStringLiteral("Label2"), 8, 10, 133, 14, taLeftJustify, 11, true);
    Label2->setCaption(QStringLiteral("Atomic Clock Server:"));
    ComboBox1 = new TComboBox(this, QStringLiteral("ComboBox1"));
    ComboBox1->setStyle(csDropDown);
    ComboBox1->setDropDownCount(17);
    ComboBox1->setBounds(142, 6, 170, 22);
    BitBtn1 = Button(this, "BitBtn1", "Show Time", 8, 34);
    BitBtn2 = Button(this, "BitBtn2", "Set Time", 112, 34);
    BitBtn3 = Button(this, "BitBtn3", "Start", 216, 34);
    BitBtn3->setVisible(false);
    Shape1 = new TShape(this, QStringLiteral("Shape1"));
    Shape1->setBounds(8, 64, 304, 36);
    Shape1->setBrushColor(clWhite);
    Shape1->setPenColor(clGray);
    Label3 = kit::FixedLabel(this, QStringLiteral("Label3"), 12, 66, 296, 15, taLeftJustify, kLinePixels);
    Label3->setFontColor(clGreen);
    Label4 = kit::FixedLabel(this, QStringLiteral("Label4"), 12, 83, 296, 15, taLeftJustify, kLinePixels);
    Label4->setFontColor(clNavy);
    Label1 = kit::FixedLabel(this, QStringLiteral("Label1"), 4, 106, 312, 15, taCenter, kLinePixels);
    for (TLabel *line : {Label1, Label3, Label4})
        line->setEllipsisPosition(epEndEllipsis);
    // The log's header lives on the window only to be copied into the log.
    Label8 = kit::FixedLabel(this, QStringLiteral("Label8"), 8, ClientHeight + 40, 600, 15);
    Label8->setCaption(worldtime::SyncLogHeader());
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->setVisible(false);
    Timer1 = new TTimer(this, QStringLiteral("Timer1"));
    Timer1->setEnabled(false);
    Timer2 = new TTimer(this, QStringLiteral("Timer2"));
    Timer2->setInterval(50);
    Timer2->setEnabled(false);

    BitBtn1->OnClick = [this](QObject *s) { BitBtn1Click(s); };
    BitBtn2->OnClick = [this](QObject *s) { BitBtn2Click(s); };
    BitBtn3->OnClick = [this](QObject *s) { BitBtn3Click(s); };
    Timer1->OnTimer = [this](QObject *s) { Timer1Timer(s); };

    // FormCreate.
    Label3->setCaption(QString());
    Label4->setCaption(QString());
    SntpClient = std::make_unique<TSNTPSend>(*platform_.clock, *platform_.udp);
    readFiles(tellUnread);
    if (Settings.NtpHost.isEmpty())
        Settings.NtpHost = ComboBox1->Text();
    ComboBox1->setText(Settings.NtpHost);
    // The user's limit holds for every way the clock can be set: "Set Time" and the scheduled
    // synchronisation as well as the automatic mode.
    SntpClient->MaxCorrection = Settings.MaxSync;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-s"))
            AutoStartRequested = true;
        else if (arguments[i] == QLatin1String("-d"))
            AutoStartRequested = HiddenAutoMode = true;
    }
    Label1->setCaption(QStringLiteral("Synchronized: ") + ReadLastSyncStamp());
    fitLines();
    if (AutoStartRequested)
        BitBtn3Click(BitBtn3);
}

TAtomicForm::~TAtomicForm() = default;

void TAtomicForm::readFiles(const TellUnreadFile &tellUnread)
{
    const auto tell = [&](const QString &file, const QString &problem, const QString &consequence) {
        if (tellUnread)
            tellUnread(file, problem, consequence);
    };
    // The server list is the user's to edit, never written here: a file that gives no server
    // leaves the three preset ones.
    QStringList servers = worldtime::PresetTimeServers();
    const QString serverPath = path("TIMESERVER.TXT");
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(serverPath, base::kMaxDataFileBytes, bytes, &error)) {
    case base::FileRead::Read: {
        QStringList faults;
        const QStringList lines = base::DecodeTextLines(bytes);
        const QStringList listed = worldtime::ParseTimeServerList(lines, &faults);
        const QString offered = listed.isEmpty() ? QStringLiteral("Velmiro offers its own three servers instead")
                                                 : QStringLiteral("Velmiro offers the servers it could read from it");
        if (!faults.isEmpty())
            tell(serverPath,
                 QStringLiteral("%1 holds %2 that %3 no server's name: the file is damaged")
                     .arg(QDir::toNativeSeparators(serverPath),
                          faults.size() == 1 ? QStringLiteral("a line") : QStringLiteral("%1 lines").arg(faults.size()),
                          faults.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")),
                 offered + QStringLiteral(" and leaves the file as it is."));
        else if (listed.isEmpty())
            tell(serverPath,
                 QStringLiteral("%1 is empty: it holds none of the servers the Atomic Clock window offers")
                     .arg(QDir::toNativeSeparators(serverPath)),
                 offered + QStringLiteral(" and leaves the file as it is."));
        if (!listed.isEmpty())
            servers = listed;
        break;
    }
    case base::FileRead::Missing: break;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge:
        tell(serverPath, error,
             QStringLiteral("Velmiro offers its own three servers instead and leaves the file as it is."));
        break;
    }
    ComboBox1->setItems(servers);
    ComboBox1->setText(servers.first());

    // The settings: a missing file gives the defaults; the window writes the file whole when it
    // closes, keeping a damaged one beside it first.
    const QString settingsPath = path("TIMEMEMO.INI");
    base::IniFile ini;
    base::FileRead found = base::FileRead::Missing;
    if (!ini.load(settingsPath, &error, &found)) {
        if (found != base::FileRead::Missing) {
            tell(settingsPath, error,
                 QStringLiteral("The Atomic Clock window goes on with the factory settings in their place and "
                                "leaves the file as it is."));
        }
    } else if (const int stray = ini.strayLineCount()) {
        tell(settingsPath, base::StrayLinesProblem(settingsPath, stray, QStringLiteral("settings")),
             QStringLiteral("The Atomic Clock window uses the settings it could read from it, and the factory "
                            "settings for the rest. When it closes it writes the file anew with those settings "
                            "alone, keeping the damaged file beside it as\r%1")
                 .arg(QDir::toNativeSeparators(base::IniFile::KeptAsidePath(settingsPath))));
    } else if (ini.sectionNames().isEmpty()) {
        tell(settingsPath,
             QStringLiteral("%1 is empty: it holds none of the Atomic Clock window's settings")
                 .arg(QDir::toNativeSeparators(settingsPath)),
             QStringLiteral("The Atomic Clock window goes on with the factory settings in their place, and writes "
                            "them there when it closes."));
    }
    Settings = worldtime::ReadTimeSyncSettings(ini);

    // The stamp of the last setting, which the next setting writes anew.
    const QString stampPath = path("TIMESTAMP.TXT");
    QString stampProblem;
    worldtime::ReadLastSyncStamp(stampPath, &stampProblem);
    if (!stampProblem.isEmpty())
        tell(stampPath, stampProblem,
             QStringLiteral("The Atomic Clock window shows the time the clock was last set as not known and leaves the "
                            "file as it is."));
}

QString TAtomicForm::path(const char *name) const { return appDir_ + QLatin1String(name); }

QDateTime TAtomicForm::localNow() const { return platform_.clock->now(); }

QDateTime TAtomicForm::utcNow() const { return platform_.clock->now().toUTC(); }

void TAtomicForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // No visual themes of the Windows kind here: the plain window's height.
    setFixedSize(ClientWidth, ClientHeight);
    raise();
    if (HiddenAutoMode)
        QTimer::singleShot(0, this, [this] { hide(); });
}

void TAtomicForm::closeEvent(QCloseEvent *e)
{
    e->ignore();
    hide();
    base::IniFile ini;
    QString error;
    // A file that is there but cannot be read keeps its keys: nothing is written over it.
    const QString settingsPath = path("TIMEMEMO.INI");
    bool saved = ini.loadForUpdate(settingsPath, &error);
    if (saved) {
        Settings.NtpHost = ComboBox1->Text().trimmed();
        worldtime::WriteTimeSyncSettings(ini, Settings);
        saved = ini.save(settingsPath, &error);
    }
    reportWrite(settingsPath, saved, error);
    Label3->setCaption(QString());
    Label4->setCaption(QString());
}

QString TAtomicForm::ReadLastSyncStamp() const { return worldtime::ReadLastSyncStamp(path("TIMESTAMP.TXT")); }

void TAtomicForm::AppendSyncLog(const QString &line) { app::AppendLogLine(path("TIMEMEMO.TXT"), line); }

void TAtomicForm::WriteLastSyncStamp(const QString &stamp)
{
    const QString stampPath = path("TIMESTAMP.TXT");
    QString error;
    const bool written = base::ReplaceFile(stampPath, base::EncodeTextLines({stamp}), &error);
    reportWrite(stampPath, written, error);
}

void TAtomicForm::reportWrite(const QString &path, bool written, const QString &error)
{
    if (written) {
        failedWrites_.remove(path);
        return;
    }
    if (failedWrites_.contains(path))
        return;
    failedWrites_.insert(path);
    platform_.dialogs->messageBox(platform::MsgKind::Error, windowTitle(),
                                  error + QStringLiteral("\r\rThe file on disk was left as it was."), platform::BtnOk);
}

void TAtomicForm::showOutcome(const QString &failure)
{
    Label1->setCaption(failure.isEmpty() ? QStringLiteral("Synchronized: ") + ReadLastSyncStamp() : failure);
    // A long reason may end in "..." on the narrow window: the whole of it is a hover away.
    Label1->setHint(failure);
    fitLines();
}

void TAtomicForm::addResult(const QString &line)
{
    Memo1->Add(line);
    AppendSyncLog(line);
}

void TAtomicForm::showTimes(double offset, bool withUnit)
{
    const QDateTime local = localNow();
    Label3->setCaption(QStringLiteral("PC Time: ") + worldtime::FormatSyncTime(local));
    Label4->setCaption(QStringLiteral("NT Time: ") +
                       worldtime::FormatSyncTime(local.addMSecs(std::llround(offset * 1000))) +
                       QStringLiteral(", Difference: ") + QString::asprintf("%1.3f", offset) +
                       (withUnit ? QStringLiteral("s") : QString()));
    fitLines();
}

// The window is only 320 pixels wide: a line too long for it at the window's size of type is
// drawn smaller, down to 8 pixels, and ends in "..." if even that is too wide. The two time
// lines keep one size, so that their columns stay under each other.
void TAtomicForm::fitLines()
{
    const auto fitting = [](ui::TLabel *line) {
        QFont f = line->font();
        int pixels = kLinePixels;
        f.setPixelSize(pixels);
        while (pixels > 8 && QFontMetrics(f).horizontalAdvance(line->Caption()) > line->width())
            f.setPixelSize(--pixels);
        return pixels;
    };
    const int times = qMin(fitting(Label3), fitting(Label4));
    for (const auto &[line, pixels] : {std::pair{Label1, fitting(Label1)}, {Label3, times}, {Label4, times}}) {
        QFont f = line->font();
        f.setPixelSize(pixels);
        line->setFont(f);
    }
}

void TAtomicForm::inTurn(Step step)
{
    turns_.push_back(std::move(step));
    if (!busy_)
        nextInTurn();
}

void TAtomicForm::nextInTurn()
{
    busy_ = !turns_.empty();
    if (!busy_)
        return;
    const Step step = std::move(turns_.front());
    turns_.pop_front();
    step([this] { nextInTurn(); });
}

void TAtomicForm::BitBtn1Click(QObject *)
{
    inTurn([this](std::function<void()> ended) {
        SntpClient->TargetHost = ComboBox1->Text().trimmed();
        AppendSyncLog(QStringLiteral("NTP Server : ") + SntpClient->TargetHost);
        QueryServerTime(false, std::move(ended));
    });
}

void TAtomicForm::BitBtn2Click(QObject *, std::function<void()> then)
{
    // "Set Time" waits for the server and then for the system, which may ask the user for
    // permission for as long as they take: the button is off until the setting has ended, so a
    // second press cannot ask again.
    ++settingTurns_;
    BitBtn2->setEnabled(false);
    inTurn([this, then = std::move(then)](std::function<void()> ended) {
        SntpClient->TargetHost = ComboBox1->Text().trimmed();
        AppendSyncLog(QStringLiteral("NTP Server : ") + SntpClient->TargetHost);
        SetClockFromServer([this, then, ended = std::move(ended)] {
            if (--settingTurns_ == 0)
                BitBtn2->setEnabled(true);
            if (then)
                then();
            ended();
        });
    });
}

void TAtomicForm::BitBtn3Click(QObject *)
{
    inTurn([this](std::function<void()> ended) {
        if (Timer1->Enabled()) {
            Timer1->setEnabled(false);
            BitBtn3->setCaption(QStringLiteral("Start"));
            addResult(worldtime::FormatSyncTime(utcNow()) + QStringLiteral(" Stop"));
            ended();
            return;
        }
        SntpClient->TargetHost = ComboBox1->Text().trimmed();
        SntpClient->MaxCorrection = Settings.MaxSync;
        Timer1->setInterval(Settings.RefRate * 1000);
        Timer1->setEnabled(true);
        BitBtn3->setCaption(QStringLiteral("Stop"));
        for (const QString &line : {QStringLiteral(" "), QStringLiteral("NTP Server : ") + SntpClient->TargetHost,
                                    QStringLiteral(" "), Label8->Caption(), worldtime::SyncLogRule()})
            AppendSyncLog(line);
        QueryServerTime(true, std::move(ended));
    });
}

void TAtomicForm::Timer1Timer(QObject *)
{
    // A turn that falls while a query waits (a server slow to answer, a short RefRate) is let
    // pass: turns never pile up behind a server that does not answer, and the next one comes.
    if (busy_)
        return;
    inTurn([this](std::function<void()> ended) { QueryServerTime(true, std::move(ended)); });
}

void TAtomicForm::QueryServerTime(bool automatic, std::function<void()> ended)
{
    SntpClient->QueryTime([this, automatic, ended = std::move(ended)](bool valid) {
        const auto done = [this, ended] {
            trimResults();
            ended();
        };
        if (valid) {
            TSNTPSend &c = *SntpClient;
            const QString line =
                worldtime::SyncQueryLine(utcNow(), worldtime::SyncDateTimeToUtc(c.ServerTime), c.Offset, c.Delay);
            showTimes(c.Offset, true);
            addResult(line);
            if (automatic && worldtime::AutomaticCorrectionDue(c.Offset, Settings, utcNow(), LastSyncTime)) {
                SetClockFromServer([this, done] {
                    LastSyncTime = utcNow();
                    done();
                });
                return;
            }
            showOutcome(QString());
        } else if (!(automatic && SntpClient->HeldOff)) {
            // The automatic mode said when the server asked for its pause; it does not repeat
            // that at every turn of the timer while the pause lasts.
            addResult(worldtime::SyncErrorLine(utcNow(), SntpClient->LastError));
            showOutcome(SntpClient->LastError);
        }
        done();
    });
}

void TAtomicForm::trimResults()
{
    QStringList lines = Memo1->Lines();
    const int before = lines.size();
    worldtime::TrimSyncMemo(lines);
    if (lines.size() != before)
        Memo1->setLines(lines);
}

void TAtomicForm::SetClockFromServer(std::function<void()> ended)
{
    SntpClient->QuerySetTime([this, ended = std::move(ended)](bool valid, bool set) {
        QString line;
        if (!valid) {
            line = worldtime::SyncErrorLine(utcNow(), SntpClient->LastError);
            Memo1->Add(line);
            showOutcome(SntpClient->LastError);
        } else {
            TSNTPSend &c = *SntpClient;
            line = worldtime::SyncSetLine(utcNow(), worldtime::SyncDateTimeToUtc(c.ServerTime), c.Offset, c.Delay, set,
                                          c.LastError);
            Memo1->Add(line);
            if (set) {
                const QDateTime local = localNow();
                Label3->setCaption(QStringLiteral("PC Time: ") + worldtime::FormatSyncTime(local));
                Label4->setCaption(QStringLiteral("NT Time: ") +
                                   worldtime::FormatSyncTime(local.addMSecs(std::llround(c.Offset * 1000))));
                const QString stamp = worldtime::FormatSyncStamp(local);
                WriteLastSyncStamp(stamp);
                Label1->setCaption(QStringLiteral("Synchronized: ") + stamp);
                fitLines();
                if (OnClockSet)
                    OnClockSet(QStringLiteral("PC Clock ") + Label1->Caption());
            } else {
                showTimes(c.Offset, false);
                showOutcome(QStringLiteral("Not set: ") + c.LastError);
            }
        }
        AppendSyncLog(line);
        ended();
    });
}
