// Desktop entry files (the freedesktop.org launchers): what the startup programs list reads of
// the autostart entries, the entries the program writes for a program added to the user's
// autostart and for its own shortcuts, and the override that switches a system entry off for the
// user.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace utilities {

// Larger files are no desktop entries; they are refused before they are read.
inline constexpr qint64 kMaxDesktopEntryBytes = 64 * 1024;

struct DesktopEntry {
    // A launcher: its first group is [Desktop Entry], with Type=Application and an Exec line.
    bool launcher = false;
    QString name;  // Name, without a locale
    QString exec;  // Exec, with the string escapes resolved
    // Switched off: Hidden=true, or X-GNOME-Autostart-enabled=false.
    bool hidden = false;
    // What the application menus read: its Categories, NoDisplay=true and Terminal=true (a
    // program that needs a terminal window).
    QStringList categories;
    bool noDisplay = false;
    bool terminal = false;
};

DesktopEntry ParseDesktopEntry(const QByteArray &bytes);

// The program and its arguments of an Exec value (string escapes already resolved): arguments
// split at blanks, double-quoted ones with \" \` \$ \\ resolved, the field codes (%f %u %i ...)
// dropped and %% made %. Empty when the line is empty or a quote is left open.
QStringList SplitExecLine(const QString &exec);

// The desktop entry ids a mimeapps.list, defaults.list or mimeinfo.cache gives for a MIME type,
// the default applications first ([Default Applications]), then the others ([Added
// Associations], [MIME Cache]); ids in [Removed Associations] are left out.
QStringList MimeApplicationIds(const QByteArray &bytes, const QString &mimeType);

// A command as the list shows it: when it starts with a double quote, or its first double quote
// is its last character, the first and the last character are removed.
QString StripOuterQuotes(const QString &command);

// A new entry. execLine is written as it is given (platform::DesktopExecLine makes one, escapes
// included); the other values are written with the string escapes, on one line each. An empty workingFolder or icon is left out; a
// link entry (Type=Link) takes url instead of execLine.
struct NewDesktopEntry {
    QString name;
    QString comment;
    QString execLine;
    QString workingFolder;
    QString icon;
    QString url;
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
