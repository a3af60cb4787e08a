/*
 * Takes two file-access capabilities out of the calling thread's effective set with the raw capget
 * and capset calls, and puts the saved set back when the scope ends.
 */
#include "support/unreadable_file.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr unsigned kOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool capabilities(__user_cap_data_struct (&data)[2])
{
    // The 0 means the calling thread; version 3 passes 64 capability bits as two 32-bit words,
    // hence the array of two.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

ScopedNoFileOverride::ScopedNoFileOverride()
{
    __user_cap_data_struct data[2]{};
    if (!capabilities(data))
        return;
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    if (!(data[0].effective & kOverrideBits))
        return;
    // Only the effective bits go: the permitted ones stay, and without them the destructor could
    // not raise these again.
    data[0].effective &= ~kOverrideBits;
    changed_ = setCapabilities(data);
}

ScopedNoFileOverride::~ScopedNoFileOverride()
{
    __user_cap_data_struct data[2]{};
    if (!changed_ || !capabilities(data))
        return;
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    setCapabilities(data);
}

bool MakeUnreadable(const QString &path) { return QFile::setPermissions(path, QFileDevice::WriteOwner); }

}  // namespace testsupport
