// The network module's entry point: UDP sockets over Qt Network, loaded by the program when one
// is first pointed at a host (module_loader.cpp). Downloads run the same library's code in a
// program of their own (fetch_main.cpp).
#include "platform/online_module.h"

namespace {

class QtNetworkServices : public platform::NetworkServices {
public:
    std::unique_ptr<platform::Udp> makeUdp() override { return platform::makeQtUdp(); }
};

}  // namespace

extern "C" Q_DECL_EXPORT platform::NetworkServices *velmiro_create_network_services() { return new QtNetworkServices; }
