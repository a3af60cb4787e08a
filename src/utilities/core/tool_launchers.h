// The desktop programs that stand for the Windows accessories and control-panel pages of the
// tools menus, and how one is chosen on this computer: the desktop's default application of a
// file type, a list of well-known programs (some with the page of a settings program to open),
// or any installed application whose desktop entry carries the right categories.
#pragma once

#include "utilities/core/desktop_entry.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace utilities {

enum class Tool {
    Calculator,
    FileManager,
    FreeCell,
    Solitaire,
    MediaPlayer,
    Terminal,
    TextEditor,
    PictureEditor,
    PhoneDialer,
    DiskChecker,
    WordProcessor,
    SoftwareManager,
    Backup,
    Settings,
    DiskUsage,
    DisplaySettings,
    NetworkSettings,
    FirewallSettings,
    DateTimeSettings,
    SystemMonitor,
    SystemRestore,
    VolumeControl,
};

struct ToolNeed {
    // What the user is told is missing: "No <noun> is installed on this computer."; the programs
    // of the commands are named as those that would do.
    const char *noun;
    // The desktop's default application of this file type comes first (nullptr: none asked).
    const char *mimeType;
    // Programs with their arguments, tried in order.
    QVector<QStringList> commands;
    // Else an application whose entry carries every one of these categories and none of the
    // excluded ones (empty: no such search).
    QStringList categories;
    QStringList excludedCategories;
};

const ToolNeed &NeedOf(Tool tool);

// "No media player is installed on this computer.", with the programs that would do.
QString NoToolText(Tool tool);

// An installed application: its desktop entry id ("org.gnome.Calculator.desktop") and entry.
struct InstalledApplication {
    QString id;
    DesktopEntry entry;
};

// The command (program as found, then its arguments) that starts the tool; empty when nothing
// on this computer serves. findProgram answers the full path of a program name, empty when it
// is not installed; mimeDefaults are the entry ids the desktop gives for the need's file type,
// best first. Entries that are hidden, need a terminal or name a program that is not
// installed are passed over.
QStringList ChooseToolCommand(const ToolNeed &need, const std::function<QString(const QString &)> &findProgram,
                              const QVector<InstalledApplication> &applications, const QStringList &mimeDefaults);

}  // namespace utilities
