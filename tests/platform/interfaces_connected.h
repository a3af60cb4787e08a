// What the network interfaces tell of a connection, by Qt Network's reading of them (the network
// module's own): the answer the connection check falls back on when NetworkManager tells nothing.
#pragma once

#include <QNetworkInterface>

namespace testsupport {

inline bool InterfacesConnected()
{
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if ((f & QNetworkInterface::IsUp) && (f & QNetworkInterface::IsRunning) &&
            !(f & QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    return false;
}

}  // namespace testsupport
