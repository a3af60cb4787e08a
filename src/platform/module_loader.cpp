// Finding and loading the program's modules, and the network services that load theirs on
// first use (see online_module.h).
#include "base/text_file_io.h"
#include "platform/online_module.h"
#include "platform/real_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

namespace platform {

namespace {

QString programDir()
{
    // Without an application object (a command-line test) the kernel still names the program.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// Where the modules and the download program are looked for: beside the program (the build
// tree), then in the library folder of an installation.
QStringList moduleFolders(const QString &here)
{
    return {here, QDir::cleanPath(here + QStringLiteral("/" VELMIRO_MODULE_DIR_FROM_BIN))};
}

template <typename Services>
Services *loadOnce(const char *file, const char *entry, const char *whatIsOff)
{
    using Make = Services *(*)();
    static const std::unique_ptr<Services> services = [&]() -> std::unique_ptr<Services> {
        if (auto make = reinterpret_cast<Make>(findModuleEntry(file, entry, whatIsOff)))
            return std::unique_ptr<Services>(make());
        return nullptr;
    }();
    return services.get();
}

QString missingNetwork()
{
    return QStringLiteral("The network module %1 is missing").arg(QLatin1String(kNetworkModuleFile));
}

// The socket itself is made when it is first pointed at a host: the time synchronisation
// makes its socket with its window, long before (and mostly without) a query.
class ModuleUdpSocket : public UdpSocket {
public:
    explicit ModuleUdpSocket(std::function<NetworkServices *()> load) : load_(std::move(load)) {}
    void connectTo(const QString &host, quint16 port, int timeoutMs, Connected done) override
    {
        if (!socket_) {
            NetworkServices *services = load_();
            std::unique_ptr<Udp> udp = services ? services->makeUdp() : nullptr;
            socket_ = udp ? udp->createSocket() : nullptr;
        }
        if (socket_)
            socket_->connectTo(host, port, timeoutMs, std::move(done));
        else
            done(missingNetwork());
    }
    HostAddress peerAddress() const override { return socket_ ? socket_->peerAddress() : HostAddress(); }
    quint16 peerPort() const override { return socket_ ? socket_->peerPort() : 0; }
    bool send(const QByteArray &datagram) override { return socket_ && socket_->send(datagram); }
    void receive(int timeoutMs, Replies replies) override
    {
        // Without a socket nothing can arrive: the wait is over at once.
        if (socket_)
            socket_->receive(timeoutMs, std::move(replies));
        else
            replies(nullptr);
    }
    void stop() override
    {
        if (socket_)
            socket_->stop();
    }

private:
    std::function<NetworkServices *()> load_;
    std::unique_ptr<UdpSocket> socket_;
};

class ModuleUdp : public Udp {
public:
    explicit ModuleUdp(std::function<NetworkServices *()> load) : load_(std::move(load)) {}
    std::unique_ptr<UdpSocket> createSocket() override { return std::make_unique<ModuleUdpSocket>(load_); }

private:
    std::function<NetworkServices *()> load_;
};

}  // namespace

QFunctionPointer findModuleEntry(const char *file, const char *entry, const char *whatIsOff)
{
    const QString here = programDir();
    QString why;  // a module that is there but cannot be loaded says why
    for (const QString &dir : moduleFolders(here)) {
        QLibrary module(dir + QLatin1Char('/') + QLatin1String(file));
        if (QFunctionPointer f = module.resolve(entry))
            return f;
        if (why.isEmpty() && QFileInfo::exists(module.fileName()))  // the installed modules
            why = module.errorString();
    }
    QTextStream(stderr) << "velmiro: " << whatIsOff << ": the module " << file
                        << (why.isEmpty() ? QStringLiteral(" was not found beside ") + here
                                          : QStringLiteral(" cannot be loaded: ") + why)
                        << "\n";
    return nullptr;
}

NetworkServices *networkServices()
{
    return loadOnce<NetworkServices>(kNetworkModuleFile, "velmiro_create_network_services", "the network is off");
}

BusServices *busServices()
{
    return loadOnce<BusServices>(kBusModuleFile, "velmiro_create_bus_services", "the desktop's message buses are off");
}

std::unique_ptr<Udp> makeModuleUdp(std::function<NetworkServices *()> load)
{
    return std::make_unique<ModuleUdp>(std::move(load));
}

QString fetchProgram()
{
    static const QString program = [] {
        const QString here = programDir();
        for (const QString &dir : moduleFolders(here)) {
            const QFileInfo file(dir + QLatin1Char('/') + QLatin1String(kFetchProgramFile));  // the installed program
            if (file.isFile() && file.isExecutable())
                return file.filePath();
        }
        QTextStream(stderr) << "velmiro: downloads are off: the program " << kFetchProgramFile
                            << " was not found beside " << here << "\n";
        return QString();
    }();
    return program;
}

std::unique_ptr<Net> makeRealNet()
{
    auto watch = std::make_shared<ConnectionWatch>(&busServices);
    return makeFetchProcessNet(&fetchProgram, &base::ReplaceDownloadedFile,
                               [watch](QString &text) { return watch->state(text); });
}
std::unique_ptr<Udp> makeRealUdp() { return makeModuleUdp(&networkServices); }

}  // namespace platform
