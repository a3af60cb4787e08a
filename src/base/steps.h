// The commands a message gives the user as its step, worded so that they work when typed or
// pasted into a shell as they stand, on the program folder in use.
#pragma once

#include <QString>
#include <QStringList>

namespace base {

// text as one word of the shell, whatever it holds: in single quotes, a quote in it as '\''.
QString ShellWord(const QString &text);

// A command for the shell: its own words as they are, then each path as one word of its own.
// ShellCommand("mv", {"/a b/c", "/a b/c.old"}) is "mv '/a b/c' '/a b/c.old'".
QString ShellCommand(const QString &words, const QStringList &paths = {});

// How this run of Velmiro was started, said once by the start: the program as the user's shell
// finds it ("velmiro", or the program's path where the shell finds another or none), and whether
// its program folder was chosen (--appdir, VELMIRO_APPDIR) rather than the user's own default
// one. Until then: "velmiro", on a chosen folder.
void SetHowVelmiroStarts(const QString &program, bool folderChosen);

// The command that starts Velmiro with options on the program folder in use: a chosen folder is
// named with --appdir, as the start that uses it was given it.
// VelmiroCommand("--restore-locations") is "velmiro --appdir '/x y' --restore-locations".
QString VelmiroCommand(const QString &options);

}  // namespace base
