/*
 * Stands in for the services the program asks of its system: requests are recorded in public
 * lists, and answers come from values and queues the test fills in. FakePlatform makes the
 * temporary program folder, then renew() builds the services, hands them to one Platform and keeps
 * a plain pointer to each, through which a test scripts and inspects them after take() has given
 * the Platform away. Downloads, the trash and the registry work on real files in the temporary
 * folder, so these outlast a renew().
 */
#include "support/fake_platform.h"

#include "base/text_file_io.h"
#include "platform/platform_options.h"
#include "platform/registry_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <utility>

namespace testsupport {

int FakeDialogs::showMessageBox(platform::MsgKind kind, const QString &caption, const QString &text, int buttons, int)
{
    shown.push_back({kind, caption, text, buttons, {}});
    // A copy, because whileShown may open further boxes, and a growing list would leave a
    // reference dangling.
    const ShownMessage box = shown.back();
    if (whileShown)
        whileShown(box);
    // Taken only after whileShown, so a box opened meanwhile is answered first: with Yes and No
    // queued, the inner box gets Yes and this one No.
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    if (answerFor)
        if (const std::optional<int> a = answerFor(box))
            return *a;
    // The order here decides, not the order on the box: Yes and No give Yes; Abort, Retry and
    // Ignore give Retry.
    for (int b : {platform::BtnOk, platform::BtnYes, platform::BtnRetry, platform::BtnAbort, platform::BtnNo,
                  platform::BtnCancel, platform::BtnIgnore})
        if (buttons & b)
            return b;
    return platform::BtnOk;
}

int FakeDialogs::messageBoxWithCaptions(platform::MsgKind kind, const QString &text, int buttons,
                                        const QStringList &captions, int defaultButton)
{
    const auto index = shown.size();  // boxes opened while this one is open come after it
    const int answer = showMessageBox(kind, QString(), text, buttons, defaultButton);
    // Filled in after the answer, so whileShown and answerFor see the box without its captions.
    shown[index].buttonCaptions = captions;
    return answer;
}

bool FakeDialogs::inputQuery(const QString &caption, const QString &prompt, QString &text)
{
    inputs.push_back({caption, prompt, text});
    if (inputAnswers.empty())
        return true;
    // No value cancels and leaves the caller's text alone; an empty string is typed and confirmed.
    const std::optional<QString> a = inputAnswers.front();
    inputAnswers.pop_front();
    if (!a)
        return false;
    text = *a;
    return true;
}

QString FakeDialogs::nextFile()
{
    // Open, save and folder boxes draw on this one queue, in the order they are asked.
    if (fileAnswers.empty())
        return QString();
    const QString f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

void FakeClock::setSystemTime(const QDateTime &utc, platform::RequestDone done)
{
    // Only the request is recorded: the fake clock does not move, even when allowed. allowSet is
    // read when the answer is given, so with late answers a test can still change it after the
    // request.
    setRequests << utc;
    answer([this, done = std::move(done)] {
        done(allowSet, allowSet ? QString() : QStringLiteral("Operation not permitted"));
    });
}

bool FakeSound::play(const QString &path, bool loop)
{
    played << (loop ? path + QStringLiteral(" (loop)") : path);
    return QFileInfo(path).isFile();
}

void FakeShell::openUrl(const QString &url, Failed failed)
{
    // A refused link is not recorded in opened; an allowed one is, even when failWith then makes
    // it fail.
    if (!isAllowedLink(url)) {
        failed(QStringLiteral("only web, mail and telephone links are opened"), QString());
        return;
    }
    opened << url;
    if (!failWith.isEmpty())
        failed(failWith, failStep);
}

void FakeNet::download(const QUrl &url, const QString &localPath, int, qint64 maxBytes,
                       std::function<void(const platform::DownloadResult &)> done)
{
    requested << url.toString();
    if (!online) {
        done({false, QStringLiteral("offline")});
        return;
    }
    auto it = responses.find(url.toString());
    if (it == responses.end()) {
        done({false, QStringLiteral("not found")});
        return;
    }
    // The limit itself still passes: with maxBytes 100, 100 bytes are written and 101 refused.
    // Zero or less means no limit.
    if (maxBytes > 0 && it->size() > maxBytes) {
        done({false, QStringLiteral("too large")});
        return;
    }
    QString error;
    if (!base::ReplaceDownloadedFile(localPath, *it, &error)) {
        done({false, error});
        return;
    }
    done({true, QString()});
}

void FakeNet::downloadWithProgress(const QUrl &url, const QString &localPath, int timeoutMs, qint64 maxBytes,
                                   Progress progress, std::function<void(const platform::DownloadResult &)> done)
{
    // Offline, even a held address fails at once through download(). Only one download is held at
    // a time: a second would take its place and the first one's done would never be called, so a
    // test ends one before the next starts.
    if (!held.contains(url.toString()) || !online) {
        download(url, localPath, timeoutMs, maxBytes, std::move(done));
        return;
    }
    requested << url.toString();
    held_ = Held{url, localPath, maxBytes, std::move(progress), std::move(done)};
}

bool FakeNet::report(qint64 received, qint64 total)
{
    // Also true when nothing is held or no progress function was given.
    if (!held_.done || !held_.progress || held_.progress(received, total))
        return true;
    // Stopped by the downloader: the download fails.
    const auto done = std::exchange(held_, Held{}).done;
    // The slot is emptied before this call, so a new download started from done can be held in
    // turn.
    done({false, QStringLiteral("The download was stopped")});
    return false;
}

void FakeNet::finishHeld()
{
    const Held h = std::exchange(held_, Held{});
    if (!h.done)
        return;
    // The checks of download() run only now, so a test may set the response, or go offline, while
    // the download is held.
    download(h.url, h.localPath, 0, h.maxBytes, h.done);
    // The address was asked for once.
    requested.removeLast();
}

namespace {

class LoopbackUdpSocket : public platform::UdpSocket {
public:
    LoopbackUdpSocket(QStringList &hosts) : hosts_(hosts), real_(platform::makeRealUdp()->createSocket()) {}
    void connectTo(const QString &host, quint16 port, int timeoutMs, Connected done) override
    {
        hosts_ << host;
        if (!QHostAddress(host.trimmed()).isLoopback()) {
            real_->stop();
            done(QStringLiteral("Host not found (tests reach only this machine)"));
            return;
        }
        real_->connectTo(host, port, timeoutMs, std::move(done));
    }
    platform::HostAddress peerAddress() const override { return real_->peerAddress(); }
    quint16 peerPort() const override { return real_->peerPort(); }
    bool send(const QByteArray &datagram) override { return real_->send(datagram); }
    void receive(int timeoutMs, Replies replies) override { real_->receive(timeoutMs, std::move(replies)); }
    void stop() override { real_->stop(); }

private:
    QStringList &hosts_;
    std::unique_ptr<platform::UdpSocket> real_;
};

}  // namespace

std::unique_ptr<platform::UdpSocket> FakeUdp::createSocket() { return std::make_unique<LoopbackUdpSocket>(hosts); }
bool FakeDesktop::moveToTrash(const QString &path, QString *error)
{
    const QString bin = home + QStringLiteral(".trash/");
    QDir().mkpath(bin);
    // The number keeps equal names apart: two files called a.txt become 0-a.txt and 1-a.txt.
    const QString to = bin + QString::number(trashed.size()) + QLatin1Char('-') + QFileInfo(path).fileName();
    if (!trashWorks || !QFileInfo::exists(path) || !QDir().rename(path, to)) {
        if (error)
            *error = QStringLiteral("the trash refused %1").arg(path);
        return false;
    }
    trashed << path;
    return true;
}

void FakeDesktop::requestPower(platform::PowerAction action, platform::RequestDone done)
{
    // Recorded whether or not it is allowed; powerAllowed is read when the answer is given.
    powerRequests << action;
    answer([this, done = std::move(done)] {
        done(powerAllowed, powerAllowed ? QString() : QStringLiteral("Access denied"));
    });
}

FakePaths::FakePaths(QString app, QString cache)
    : app_(std::move(app)), factory_(QStringLiteral(VELMIRO_FACTORY_DIR) + QLatin1Char('/')), cache_(std::move(cache))
{
    // As a start says where the program was installed.
    base::SetInstalledTree(factory_);
}

void FakePaths::setFactoryDir(const QString &dir)
{
    // Both places change together, so that factoryDir() and the base code name the same tree.
    factory_ = dir;
    base::SetInstalledTree(dir);
}

FakePlatform::FakePlatform(bool copyFactory)
{
    // The closing slash matters: file() and the paths append relative names directly.
    appDir_ = QDir(dir_.path()).absolutePath() + QStringLiteral("/Velmiro/");
    QDir().mkpath(appDir_);
    programFolder_.emplace(appDir_);
    if (copyFactory && QFileInfo(QStringLiteral(VELMIRO_FACTORY_DIR)).isDir())
        testsupport::CopyTreeMissing(QStringLiteral(VELMIRO_FACTORY_DIR), appDir_);
    // A program folder that has started before: its first start wrote the installation record.
    // (A test of a first start takes the record away.)
    const QString config = appDir_ + QStringLiteral(".config/");
    // Without copyFactory the folder stays empty and has no record, like one that never started.
    // The record is written before renew() sets a registry over the same file.
    if (copyFactory && QDir().mkpath(config)) {
        QFile record(config + QStringLiteral("registry.ini"));
        if (record.open(QIODevice::WriteOnly))
            record.write("[HKLM\\Software\\Velmiro]\nPath=" + QFile::encodeName(appDir_) +
                         "velmiro\nProduct=2009\nVersion=v1.00\nBuild=1\nDate=1st December 2008\n\n");
    }
    renew();
}

void FakePlatform::renew()
{
    // Every service starts with its default values: scripted answers, recorded calls and a factory
    // folder set by a test are gone. Each block below takes the plain pointer before the move,
    // which leaves the local one null.
    platform_ = std::make_unique<platform::Platform>();
    auto paths = std::make_unique<FakePaths>(appDir_, QDir(dir_.path()).absolutePath() + QStringLiteral("/cache/"));
    this->paths = paths.get();
    // Asks for the folder while the local pointer still owns the paths; two lines on it is empty.
    auto reg = std::make_unique<platform::FileRegistry>(paths->configDir() + QStringLiteral("registry.ini"));
    registry = reg.get();
    platform_->paths = std::move(paths);
    platform_->registry = std::move(reg);
    auto d = std::make_unique<FakeDialogs>();
    dialogs = d.get();
    platform_->dialogs = std::move(d);
    auto k = std::make_unique<FakeKeyboard>();
    keyboard = k.get();
    platform_->keyboard = std::move(k);
    auto c = std::make_unique<FakeClock>();
    clock = c.get();
    platform_->clock = std::move(c);
    auto s = std::make_unique<FakeSound>();
    sound = s.get();
    platform_->sound = std::move(s);
    auto sh = std::make_unique<FakeShell>();
    shell = sh.get();
    platform_->shell = std::move(sh);
    auto n = std::make_unique<FakeNet>();
    net = n.get();
    platform_->net = std::move(n);
    auto sc = std::make_unique<FakeScreen>();
    screen = sc.get();
    platform_->screen = std::move(sc);
    auto si = std::make_unique<FakeSystemInfo>();
    system = si.get();
    platform_->system = std::move(si);
    auto a = std::make_unique<FakeAutostart>();
    autostart = a.get();
    platform_->autostart = std::move(a);
    auto de = std::make_unique<FakeDesktop>(QDir(dir_.path()).absolutePath() + QStringLiteral("/home/"));
    QDir().mkpath(de->home);
    desktop = de.get();
    platform_->desktop = std::move(de);
    auto t = std::make_unique<FakeTray>();
    tray = t.get();
    platform_->tray = std::move(t);
    auto m = std::make_unique<FakeMachineFacts>();
    machine = m.get();
    platform_->machine = std::move(m);
    auto i = std::make_unique<FakeSingleInstance>();
    instance = i.get();
    platform_->instance = std::move(i);
    auto u = std::make_unique<FakeUdp>();
    udp = u.get();
    platform_->udp = std::move(u);
    // Throwing keeps the test process alive and, as a real exit would, keeps the code after the
    // call from running; the test catches the exception and reads the exit code.
    platform_->exitProcess = [](int code) { throw ProcessExit(code); };
}

}  // namespace testsupport
