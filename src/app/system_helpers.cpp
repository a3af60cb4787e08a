/*
 * Free functions that forward system, registry, keyboard and network requests to the service
 * objects held by the Platform passed in, so callers need not touch those services directly. No
 * state is kept here between calls. The registry helpers differ only in root, machine or user, and
 * hand the service's result back through status.
 */
#include "app/system_helpers.h"

#include "app/core/settings_store.h"
#include "platform/platform.h"

#include <QUrl>

namespace app {

int GetOSVersionCode(const platform::Platform &p) { return p.system->versionCode(); }

bool IsWindows64Bit(const platform::Platform &p) { return p.system->is64Bit(); }

void ReadMachineRegString(platform::Platform &p, const QString &keyPath, const QString &valueName, QString &text,
                          int &status)
{
    status = p.registry->readString(platform::RegRoot::LocalMachine, keyPath, valueName, text);
}

void WriteMachineRegString(platform::Platform &p, const QString &keyPath, const QString &valueName, const QString &text,
                           int &status)
{
    status = p.registry->writeString(platform::RegRoot::LocalMachine, keyPath, valueName, text);
}

void WriteRelaunchGuard(platform::Platform &p)
{
    // The write result stays in this local, so callers get no sign of whether the value was
    // stored.
    int status = 0;
    WriteMachineRegString(p, QLatin1String(kVelmiroRegKey), QStringLiteral("VISTA"), QStringLiteral("0"), status);
}

void ReadUserRegString(platform::Platform &p, const QString &keyPath, const QString &valueName, QString &text,
                       int &status)
{
    status = p.registry->readString(platform::RegRoot::CurrentUser, keyPath, valueName, text);
}

void WriteUserRegString(platform::Platform &p, const QString &keyPath, const QString &valueName, const QString &text,
                        int &status)
{
    status = p.registry->writeString(platform::RegRoot::CurrentUser, keyPath, valueName, text);
}

QString GetWindowsFolder(const platform::Platform &p)
{
    // The cut to 255 characters comes before the slash check, so the result can reach 256.
    QString dir = p.paths->windowsDir().left(255);
    // Callers can append a file name directly: "C:/Windows" becomes "C:/Windows/", while an empty
    // path becomes "/".
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

bool IsCtrlKeyDown(const platform::Platform &p) { return p.keyboard->ctrlDown(); }
bool IsShiftKeyDown(const platform::Platform &p) { return p.keyboard->shiftDown(); }
bool IsAltKeyDown(const platform::Platform &p) { return p.keyboard->altDown(); }

bool GetInternetConnectionType(const platform::Platform &p, QString &connection)
{
    return p.net->connectionType(connection);
}

void DownloadUrlToFile(platform::Platform &p, const QString &url, const QString &localPath, int timeoutMs,
                       qint64 maxBytes, std::function<void(const platform::DownloadResult &)> done)
{
    // The outcome is reported through done, not a return value; the callback is moved, so it must
    // not be used here afterwards.
    p.net->download(QUrl(url), localPath, timeoutMs, maxBytes, std::move(done));
}

}  // namespace app
