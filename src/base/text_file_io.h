// Reading and writing the program's text files: UTF-8 with CR LF on the way out; on the way in
// LF or CR LF, and Windows-1252 for lines that are not UTF-8, so files from the Windows program
// still load. Files are replaced whole (temporary file + rename), never half-written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace base {

// Reads a whole text file as lines (UTF-8, or Windows-1252 for lines that are not; CR LF or
// LF); false when it cannot be read.
bool ReadTextLines(const QString &path, QStringList &lines);

// Splits raw file bytes into lines without their line ends (LF, CR LF or a lone CR). A UTF-8
// byte-order mark is dropped. Each line is UTF-8 when it is valid UTF-8, else Windows-1252.
QStringList DecodeTextLines(const QByteArray &bytes);

// One byte string of Windows-1252 text as Unicode (the undefined bytes map to U+FFFD).
QString DecodeWindows1252(const QByteArray &bytes);

// Joins lines as UTF-8, each ended by CR LF.
QByteArray EncodeTextLines(const QStringList &lines);

// Replaces the file at path with bytes through a temporary file in the same folder. On failure
// the old file is left as it was and error (when given) says why, naming the file.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

}  // namespace base
