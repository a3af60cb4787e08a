// Constructors of the real services that live in their own files.
#pragma once

#include "platform/platform.h"

namespace platform {

// A /proc file's text (the first megabyte; empty when it cannot be read).
QByteArray procFile(const char *path);

std::unique_ptr<Net> makeRealNet();
// The system's facts: its name, memory, uptime, and whether a screen saver runs in the session.
std::unique_ptr<SystemInfo> makeRealSystemInfo();

// The real platform's exitProcess: ends the program's download processes, flushes the standard
// streams and ends the process at once with the code, without the library's exit handlers.
[[noreturn]] void EndProcessNow(int code);

// What an autostart entry starts and shows: the program file, its arguments, and an icon (a
// theme icon name, or a full path to an icon file).
struct AutostartCommand {
    QString program;
    QStringList arguments;
    QString icon = QStringLiteral("velmiro");
};
// The given program (the running one) with the program folder chosen by --appdir or
// VELMIRO_APPDIR (empty: none), and the icon installed beside it: the theme's "velmiro" when
// the program is installed with its icons, else the full path of the build's icon.
AutostartCommand autostartCommand(const QString &program, const QString &appDirOption);
// Autostart entries in the given XDG autostart folder, starting the given command.
std::unique_ptr<Autostart> makeXdgAutostart(const QString &autostartDir, const AutostartCommand &command);
// The desktop's folders, trash, screen, session and drives; the XDG folders under the given
// home, config and data homes.
std::unique_ptr<Desktop> makeRealDesktop(const QString &home, const QString &configHome, const QString &dataHome);
// The desktop's notification area through QSystemTrayIcon.
std::unique_ptr<Tray> makeRealTray();

// One running program per folder, with its lock file and its Unix socket.
std::unique_ptr<SingleInstance> makeFolderInstance(const QString &folder);
// Where the instance on the folder listens: in XDG_RUNTIME_DIR when that is a private folder of
// the user's, else in the user's own private folder in the temporary folder; empty when neither
// can be had.
QString singleInstanceSocketPath(const QString &folder);

}  // namespace platform
