// The registry stand-in's file: any bytes load; a value written is read back, also by a
// store that loads the file afresh.
#include "fuzz_input.h"
#include "platform/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::scratchFile("registry.ini", bytes);
    const QString key = QStringLiteral("Software\\Velmiro\\");
    platform::FileRegistry registry(path);
    QString text;
    (void)registry.readString(platform::RegRoot::LocalMachine, key, QStringLiteral("Install Path"), text);
    (void)registry.readString(platform::RegRoot::CurrentUser, key, QStringLiteral("Version"), text);
    const QString value = QString::fromUtf8(bytes.left(80));
    if (registry.writeString(platform::RegRoot::CurrentUser, key, QStringLiteral("Path"), value) != platform::RegDone)
        return 0;
    platform::FileRegistry again(path);
    QString read;
    fuzz::require(again.readString(platform::RegRoot::CurrentUser, key, QStringLiteral("Path"), read) ==
                      platform::RegDone &&
                  read == value);
    return 0;
}
