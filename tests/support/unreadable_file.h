// A file that exists but cannot be read, also when the tests run as root: root reads any file
// whatever its mode, through two capabilities. While a ScopedNoFileOverride lives, the calling
// thread has them out of its effective set, so a mode-0200 file is as unreadable to it as to an
// ordinary user.
#pragma once

#include <QString>

namespace testsupport {

class ScopedNoFileOverride {
public:
    ScopedNoFileOverride();
    ~ScopedNoFileOverride();
    ScopedNoFileOverride(const ScopedNoFileOverride &) = delete;
    ScopedNoFileOverride &operator=(const ScopedNoFileOverride &) = delete;

private:
    unsigned effective_[2] = {0, 0};
    bool changed_ = false;
};

// Takes every read permission from an existing file (mode 0200: its owner may write only).
bool MakeUnreadable(const QString &path);

}  // namespace testsupport
