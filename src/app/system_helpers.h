// Thin wrappers over the platform services that many handlers share, under the program's own
// names. Each takes the services it needs; none keeps state.
#pragma once

#include "app/core/system_info.h"

#include <QString>

#include <functional>

namespace platform {
struct Platform;
struct DownloadResult;
}  // namespace platform

namespace app {

int GetOSVersionCode(const platform::Platform &p);
bool IsWindows64Bit(const platform::Platform &p);

// Registry strings: status 0 done, 1 value missing (readers only), 2 key not opened. The text
// is left unchanged unless the status is 0.
void ReadMachineRegString(platform::Platform &p, const QString &keyPath, const QString &valueName, QString &text,
                          int &status);
void WriteMachineRegString(platform::Platform &p, const QString &keyPath, const QString &valueName, const QString &text,
                           int &status);
void ReadUserRegString(platform::Platform &p, const QString &keyPath, const QString &valueName, QString &text,
                       int &status);
void WriteUserRegString(platform::Platform &p, const QString &keyPath, const QString &valueName, const QString &text,
                        int &status);

// Every start sets the relaunch guard (the machine value VISTA) to "0": the program never
// relaunches itself for administrator rights, so the guard never reads anything else. A value
// as it stands costs no write of the store.
void WriteRelaunchGuard(platform::Platform &p);

// The stand-in for the Windows folder, ending in '/', at most 255 characters.
QString GetWindowsFolder(const platform::Platform &p);

bool IsCtrlKeyDown(const platform::Platform &p);
bool IsShiftKeyDown(const platform::Platform &p);
bool IsAltKeyDown(const platform::Platform &p);

// False when offline; else true with the connection's name.
bool GetInternetConnectionType(const platform::Platform &p, QString &connection);

// Downloads a URL to a file without waiting for it: done runs once with the outcome (what went
// wrong, when it failed), on the window's thread, when the file has arrived or the download
// failed. Nothing waits for a download in an event loop of its own, so a box open meanwhile
// answers at once and Exit ends the program at once, whatever is being downloaded.
void DownloadUrlToFile(platform::Platform &p, const QString &url, const QString &localPath, int timeoutMs,
                       qint64 maxBytes, std::function<void(const platform::DownloadResult &)> done);

}  // namespace app
