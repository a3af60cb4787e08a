// An environment variable set, or unset, for one scope, and put back as it was after.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

class ScopedEnv {
public:
    // Sets the variable to value, or unsets it for nullptr.
    ScopedEnv(const char *name, const QByteArray *value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Sets the variable to a path or text (an empty one included).
    ScopedEnv(const char *name, const QString &value) : ScopedEnv(name, nullptr)
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

}  // namespace testsupport
