// The toolkit's own messages on stderr. Qt and its plugins report conditions a user cannot act
// on (no audio service, XDG_RUNTIME_DIR not set, a missing accessibility bus) as debug, info
// or warning messages: they reach stderr only with --verbose. Critical and fatal messages
// always do. The program reports its own errors in message boxes and never through these.
#pragma once

#include <QString>
#include <functional>

namespace platform {

// Installs the filter as Qt's message handler; every message shown goes to sink, formatted by
// QT_MESSAGE_PATTERN (stderr when no sink is given).
void filterQtMessages(bool verbose, std::function<void(const QString &)> sink = {});

}  // namespace platform
