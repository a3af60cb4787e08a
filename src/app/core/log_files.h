// The program's own text logs: the error log and the start-up trace.
#pragma once

#include <QString>

namespace app {

// Appends one line (with CR LF) to a text file in the program folder, creating the file but
// never its folder. Nothing is written through a link: a link in the log's place or its
// folder's is left as it is and said on the program's log. False when the line could not be
// written.
bool AppendLogLine(const QString &path, const QString &line);

// Starts a new trace file with the moment and an empty line (number 0 or no file yet; a link in
// its place is removed first), or appends to the existing one; then writes the number. Its
// folder reached as AppendLogLine reaches it. False when the write failed.
bool WriteStartupCheckpoint(const QString &path, int number, const QString &momentText);

}  // namespace app
