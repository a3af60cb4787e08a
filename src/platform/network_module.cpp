// The network module's entry point: downloads, the connection state and UDP sockets over Qt
// Network, loaded by the program when one of them is first used (module_loader.cpp).
#include "platform/online_module.h"

namespace {

class QtNetworkServices : public platform::NetworkServices {
public:
    std::unique_ptr<platform::Net> makeNet(platform::FileWriter write) override { return platform::makeQtNet(write); }
    std::unique_ptr<platform::Udp> makeUdp() override { return platform::makeQtUdp(); }
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::NetworkServices *velmiro_create_network_services() { return new QtNetworkServices; }
