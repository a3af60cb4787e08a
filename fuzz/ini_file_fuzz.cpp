// The INI reader: any bytes must parse, answer typed reads, take a write and come back from
// their own serialisation with the written value intact.
#include "base/ini_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    base::IniFile ini = base::IniFile::parse(bytes);
    for (const QString &section : ini.sectionNames())
        for (const QString &key : ini.keys(section)) {
            (void)ini.readInteger(section, key, 0);
            (void)ini.readDate(section, key, QDate());
            (void)ini.readBool(section, key, false);
        }
    ini.writeString(QStringLiteral("Settings"), QStringLiteral("Chime Path "), QString::fromLatin1(bytes.left(64)));
    const base::IniFile back = base::IniFile::parse(ini.serialize());
    fuzz::require(back.readString(QStringLiteral("Settings"), QStringLiteral("Chime Path "), {}) ==
                  ini.readString(QStringLiteral("Settings"), QStringLiteral("Chime Path "), {}));
    return 0;
}
