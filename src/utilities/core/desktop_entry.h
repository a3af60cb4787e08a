// Desktop entry files (the freedesktop.org launchers): what the startup programs list reads of
// the autostart entries, the entries the program writes for a program added to the user's
// autostart and for its own shortcuts, and the override that switches a system entry off for the
// user.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace utilities {

// Larger files are no desktop entries; they are refused before they are read.
inline constexpr qint64 kMaxDesktopEntryBytes = 64 * 1024;

struct DesktopEntry {
    // A launcher: its first group is [Desktop Entry], with Type=Application and an Exec line.
    bool launcher = false;
    QString name;  // Name, without a locale
    QString exec;  // Exec, with the string escapes resolved
    QString icon;  // Icon
    // What decides whether a desktop starts or shows it: the desktops it is only for, the ones
    // it is not for, and the program that must be installed for it (TryExec).
    QStringList onlyShowIn, notShowIn;
    QString tryExec;
    // Switched off: Hidden=true, or X-GNOME-Autostart-enabled=false.
    bool hidden = false;
    // What the application menus read: its Categories, NoDisplay=true and Terminal=true (a
    // program that needs a terminal window).
    QStringList categories;
    bool noDisplay = false;
    bool terminal = false;
};

DesktopEntry ParseDesktopEntry(const QByteArray &bytes);

// What the field codes %c, %i and %k of an Exec value stand for: the entry's name, its icon
// and where its file lies. Left empty, they stand for nothing.
struct ExecFields {
    QString name, icon, file;
};

// The program and its arguments of an Exec value (string escapes already resolved), as a desktop
// starts them with no file or address given: arguments split at blanks; inside double quotes
// \" \` \$ \\ stand for the character after the backslash; single quotes and a backslash outside
// quotes as the shell reads them (as the desktops' launchers do). The field codes of files and
// addresses (%f %F %u %U) and the deprecated ones give nothing, %c the name, %k the file, %i
// "--icon" and the icon (nothing without one), %% a percent sign, inside quotes too (the rules
// undo the quoting before the codes). Empty when the line is empty or a quote is left open.
QStringList SplitExecLine(const QString &exec, const ExecFields &fields = {});

// A program and its arguments as one line to read, each argument that holds one of the
// desktop-entry rules' reserved characters (a blank, a quote, a backslash, "$", ";", "*" ...), or
// none at all, in double quotes with the rules' escapes: what SplitExecLine splits back into the
// same words, but for a percent sign, which stays one (the line is for reading, not an Exec value).
QString CommandLineText(const QStringList &programAndArguments);

// Whether the desktop starts an autostart entry at login, and when not, why not (a text to
// follow "Not started: "). desktops are the names the desktop gives itself
// ($XDG_CURRENT_DESKTOP, in order); installed answers whether a program (a name on the search
// path, or a full path) is there. The entries switched off (hidden) are not asked about.
struct AutostartVerdict {
    bool starts = true;
    QString reason;
};
AutostartVerdict AutostartVerdictOf(const DesktopEntry &entry, const QStringList &desktops,
                                    const std::function<bool(const QString &)> &installed);

// The desktop entry ids a mimeapps.list, defaults.list or mimeinfo.cache gives for a MIME type,
// the default applications first ([Default Applications]), then the others ([Added
// Associations], [MIME Cache]); ids in [Removed Associations] are left out.
QStringList MimeApplicationIds(const QByteArray &bytes, const QString &mimeType);

// A new application entry. execLine is written as it is given (platform::DesktopExecLine makes
// one, escapes included); the other values are written with the string escapes, on one line
// each. An empty workingFolder, icon or tryExec is left out.
struct NewDesktopEntry {
    QString name;
    QString comment;
    QString execLine;
    QString workingFolder;
    QString icon;
    QString tryExec;  // the program that must be installed for the desktop to show the entry
};
QByteArray DesktopEntryText(const NewDesktopEntry &entry);

// The user's copy of a system entry that switches it off: the same lines with Hidden=true in
// its [Desktop Entry] group.
QByteArray HiddenOverrideOf(const QByteArray &systemEntry);

// A file name (without ".desktop") for a title the user typed: letters, digits, blanks, '-',
// '_' and '.' kept, everything else '_', no leading dot, at most 64 characters; "program" when
// nothing is left.
QString SafeFileStem(const QString &title);

// The height of the startup programs list for its number of rows, each rowHeight pixels high,
// under a header and within a frame that take chrome pixels together: every row shows, up to
// 278 pixels in all (more rows scroll).
inline constexpr int kAutoRunListMaxHeight = 278;
int AutoRunListHeight(int rows, int rowHeight, int chrome);

}  // namespace utilities
