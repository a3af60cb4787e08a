// Command-line options that choose the program folder and the start-up modes, and the
// construction of the real platform from them.
#pragma once

#include "platform/platform.h"

namespace platform {

struct StartOptions {
    QString appDir;       // --appdir DIR or VELMIRO_APPDIR; empty: the per-user folder
    QString factoryDir;   // --factory DIR or VELMIRO_FACTORY; empty: found beside the program
    bool disableAutostart = false;   // --disable-autostart
    bool diagnosticStart = false;    // --diagnostic-start
    bool factorySettings = false;    // --factory-settings
    bool restoreLocations = false;   // --restore-locations
    bool abandon = false;            // --abandon
    bool startedByRunOnce = false;   // --autostart-once (written into the run-once entry)
    QStringList unknown;             // options we do not know, reported by the caller
};

StartOptions parseStartOptions(const QStringList &arguments);

// The folder the factory tree is installed in, from the options or the program's location.
QString findFactoryDir(const StartOptions &options);

// Builds the real services. The program folder is created and seeded from the factory tree
// when it does not exist yet; error is set when that fails.
std::unique_ptr<Platform> makeRealPlatform(const StartOptions &options, QString *error);

// Copies a folder tree (its empty folders too), never overwriting a file that exists. False
// when any copy failed.
bool copyTreeMissing(const QString &from, const QString &to, QStringList *failed = nullptr);

}  // namespace platform
