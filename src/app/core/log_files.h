// The program's own text logs: the error log and the start-up trace.
#pragma once

#include <QString>

namespace app {

// Appends one line (with CR LF) to a text file, creating the file but never its folder.
// False when the line could not be written.
bool AppendLogLine(const QString &path, const QString &line);

// Starts a new trace file with the moment and an empty line (number 0 or no file yet), or
// appends to the existing one; then writes the number. False when the write failed.
bool WriteStartupCheckpoint(const QString &path, int number, const QString &momentText);

}  // namespace app
