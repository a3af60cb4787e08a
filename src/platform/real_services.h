// Constructors of the real services that live in their own files.
#pragma once

#include "platform/platform.h"

namespace platform {

std::unique_ptr<Net> makeRealNet();
// Autostart entries in the given XDG autostart folder, starting the given program.
std::unique_ptr<Autostart> makeXdgAutostart(const QString &autostartDir, const QString &program);

}  // namespace platform
