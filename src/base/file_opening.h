// Inside base only: how its readers and its writer open files, and what the writer and the
// clean-up after a kill share. Code outside base reads and writes through text_file_io.h and
// own_folder.h, which decide from the path how a file is reached.
#pragma once

#include "base/text_file_io.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <functional>
#include <vector>

namespace base::detail {

// One line's bytes as text: UTF-8 when they are valid UTF-8, else Windows-1252.
QString DecodeLine(const char *data, qsizetype size);
// The same for a line whose bytes are known to be all ASCII (notAscii false) or not; utf8 (when
// given) tells whether they were taken as UTF-8.
QString DecodeLine(const char *data, qsizetype size, bool notAscii, bool *utf8 = nullptr);

// Where the line that starts at from ends (at the first CR or LF, or at size), and what its bytes
// hold: a byte of 0x80 or above, a control byte other than the tab or DEL (which no line of text
// holds, in either encoding). Looks at the bytes eight at a time.
struct LineScan {
    qsizetype end = 0;
    bool notAscii = false, control = false;
};
LineScan ScanLine(const char *data, qsizetype from, qsizetype size);
// What a byte that starts a character asks of the bytes after it in UTF-8 as the decoder takes
// it (the shortest form of each character up to U+10FFFF, no surrogates): how many (need; -1: the
// byte starts none) and the range of the first of them (the others are 0x80-0xBF).
struct Utf8Lead {
    int need = -1;
    unsigned char low = 0x80, high = 0xBF;
};
Utf8Lead Utf8LeadOf(unsigned char b);
// Whether the line scanned from start, decoded as UTF-8 or not (utf8), is text (IsTextLine).
bool LineIsText(const char *data, const LineScan &scan, qsizetype start, bool utf8);

// Opens an existing plain file for reading, never waiting: a named pipe, a folder or a device
// in a file's place is refused before anything is read from it (a pipe would otherwise hold the
// program until someone writes to it). The answer is Read with the descriptor in fd, or why
// not, with the reason (naming the file) in error.
// With a folder (not AT_FDCWD), name is opened from it and a link there is not followed.
FileRead OpenPlainFile(const QString &path, int &fd, QString *error, qint64 *size = nullptr,
                       int folder = AT_FDCWD,  // outside
                       const QString &name = QString());

// Opens the plain file at path for reading as OpenPlainFile opens one. Below the program folder
// it is reached from the program folder one name at a time and nothing is read through a link:
// a link at the file or on its way is Unreadable, error naming the link (LinkNotRead), so that
// no caller can take in what a link someone else left there leads to. Elsewhere (a file the user
// chose, the desktop's files) the path is opened as the system opens it.
FileRead OpenToRead(const QString &path, int &fd, QString *error, qint64 *size = nullptr);

// Reads the whole of the plain file open at fd (size: its size when it was opened) and closes
// it, as ReadWholeFile reads a file; unless the answer is Read, bytes is empty and error says
// why, naming path.
FileRead ReadOpened(int fd, qint64 size, const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error);

// A multi-file write's commit record: the temporary files that are to become their files,
// written and put on the disk after all their bytes and before the first rename. Once it is
// there the write is as good as done: a start that finds it (the program was killed among
// the renames) finishes the renames, so the files are never left part old, part new.
inline constexpr char kCommitPrefix[] = ".velmiro-commit-";
inline constexpr char kCommitHeader[] = "Velmiro: these files are being replaced together";

// The folder at relative ('/'-separated, possibly empty) beneath the open folder top, reached
// through real folders only: a link anywhere on the way, or a name that leads up or nowhere
// ("..", ".", an empty one), gives -1. The caller closes what it gets.
int OpenFolderBeneath(int top, const QByteArray &relative);

// A file to write whole into an open folder: a temporary file beside name, renamed over it once
// its bytes are on the disk.
struct FileInFolder {
    int folder = -1;            // a descriptor of the folder, which stays the caller's
    QString name;               // its name there
    QString path;               // its path, for the words of a failure
    bool keepExisting = false;  // whatever stands at the name stays: only a missing file is written
};
// Writes each file as ReplaceEachFile writes its files (a batch at a time, each landing or
// failing on its own; a link at a name is replaced, itself), its bytes and mode (-1: a new
// file's) given by fill, which answers false with the reason when they cannot be had. Answers
// each file's error, empty where it was written or kept.
std::vector<QString> WriteEachInFolders(const std::vector<FileInFolder> &files,
                                        const std::function<bool(std::size_t, QByteArray &, int &, QString &)> &fill);

}  // namespace base::detail
