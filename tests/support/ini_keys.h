// One key of a settings file, laid out before a start or read after a handler wrote it.
#pragma once

#include "base/ini_file.h"

#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

// Sets one key of the settings file at path; the file's other keys stay.
inline void SetIniKey(const QString &path, const QString &section, const QString &key, const QString &value)
{
    base::IniFile ini;
    ini.load(path);
    ini.writeString(section, key, value);
    ASSERT_TRUE(ini.save(path)) << path.toStdString();
}

// The key's value, or "<missing>".
inline QString IniKey(const QString &path, const QString &section, const QString &key)
{
    base::IniFile ini;
    ini.load(path);
    return ini.readString(section, key, QStringLiteral("<missing>"));
}

}  // namespace testsupport
