// Inside base only: how its readers and its writer open files, and what the writer and the
// clean-up after a kill share. Code outside base reads and writes through text_file_io.h and
// own_folder.h, which decide from the path how a file is reached.
#pragma once

#include "base/text_file_io.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <vector>

namespace base {
class OwnFolder;
}

namespace base::detail {

// A descriptor that closes when the last of its holders lets go: the program folder and the
// folders met below it are held by the door for the run and shared by every OwnFolder and write
// reaching them, without a copy of the descriptor each.
class Descriptor {
public:
    explicit Descriptor(int handle) : fd(handle) {}
    ~Descriptor();
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    const int fd;
};
using Held = std::shared_ptr<const Descriptor>;
// The descriptor held; none for -1.
Held Hold(int fd);

// The flags every folder below the program folder is opened with: never through a link.
inline constexpr int kOwnFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The one depth rule: a tree is walked no deeper than this many folders below its top. Deeper
// than any folder the program makes or copies; a tree deeper still is not the program's, and what
// lies below the limit is told (a copy, a removal), never left out without a word.
inline constexpr int kMaxTreeDepth = 64;

// One entry of a folder: its name (bytes, as the disk holds it) and its kind (DT_REG, DT_DIR,
// DT_LNK, ... of <dirent.h>; asked with lstat where the file system does not tell it, so a link
// stays DT_LNK).
struct FolderEntry {
    QByteArray name;
    unsigned char kind = 0;
    bool enter = false;  // for TreeWalk: a folder to walk into
};
// The entries of the folder open at folder, "." and ".." left out; the descriptor is neither
// moved nor closed (the folder is read through a descriptor of its own, so that two threads may
// list one held folder). False with errno when it cannot be read.
bool ListFolder(int folder, std::vector<FolderEntry> &entries);

// The one walk of a tree of folders: depth first from its top, each folder opened from the one
// above it by its name with O_NOFOLLOW (a link is never entered) and listed once, holding only
// the folders on the way down; no deeper than kMaxTreeDepth. Linear in the size of the tree,
// whatever its shape.
class TreeWalk {
public:
    virtual ~TreeWalk() = default;
    // What notWalked is told of a folder below the depth limit.
    static constexpr int kTooDeep = -1;
    // Walks the tree below top, an open folder.
    void walk(const Held &top);

protected:
    // A folder listed (relative: its place below the top, '/'-separated bytes, empty for the
    // top): each of its folders is walked next unless the call sets its enter to false.
    virtual void atFolder(const Held &folder, const QByteArray &relative, std::vector<FolderEntry> &entries) = 0;
    // The folder name of parent (at relative) walked whole.
    virtual void afterFolder(const Held &parent, const QByteArray &name, const QByteArray &relative)
    {
        (void)parent, (void)name, (void)relative;
    }
    // The folder name of parent (at relative; the top: no parent, and name empty) not walked:
    // kTooDeep, or the system's error opening or listing it (ELOOP or ENOTDIR: it is no folder
    // since it was listed).
    virtual void notWalked(const Held &parent, const QByteArray &name, const QByteArray &relative, int error)
    {
        (void)parent, (void)name, (void)relative, (void)error;
    }

private:
    void walkBelow(const Held &folder, const QByteArray &relative, int depth, bool listedHere);
};

// The folder's descriptor as the door holds it.
Held HeldOf(const OwnFolder &folder);

// ReplaceFileIn in a held folder: with bytes, or (source not -1) with the sourceSize bytes of the
// open file source (its path: sourcePath, for the words of a failure to read it), copied
// without passing through memory whole.
bool ReplaceInFolder(const Held &folder, const QString &name, const QString &path, const QByteArray &bytes,
                     QString *error, int mode = -1, int source = -1, qint64 sourceSize = 0,
                     const QString &sourcePath = QString());

// ReplaceFilesTogether, each file that was not written named in failures with its reason.
bool ReplaceTogether(const std::vector<FileToReplace> &files, QStringList &failures);

// Copies the count bytes of the open file in to the open file out from their starts, the system
// moving them itself where it can: 0, or the error of the call that failed, reading telling
// whether it was a read.
int CopyBytes(int in, qint64 count, int out, bool &reading);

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
// the renames) finishes the renames, so the files are never left part old, part new. Once the
// renames are done, or known to have failed, the record goes: a record left behind would put the
// write's files back over a later one.
// Each line after the header names one file: the folder of its temporary file relative to the
// record's folder, the temporary file's name and the file's own name, each escaped
// (EscapeRecordName) and separated by one blank, so that a name of any bytes (a line break, a
// carriage return, a byte that is no UTF-8) is kept whole. The records of older versions, one
// temporary file's path a line as text, are still read.
inline constexpr char kCommitPrefix[] = ".velmiro-commit-";
inline constexpr char kCommitHeader[] = "Velmiro: these files are being replaced together";
inline constexpr char kCommitHeaderOfNames[] = "Velmiro: these files are being replaced together, named byte for byte";
// name with every byte that is not a printable ASCII character but '%', and '%' and the blank
// themselves, written as '%' and two hexadecimal digits; UnescapeRecordName gives it back (false
// for what no escaping gives).
QByteArray EscapeRecordName(const QByteArray &name);
bool UnescapeRecordName(const QByteArray &escaped, QByteArray &name);

// The folder at relative ('/'-separated, possibly empty) beneath the open folder top, reached
// through real folders only: a link anywhere on the way, or a name that leads up or nowhere
// ("..", ".", an empty one), gives -1. The caller closes what it gets.
int OpenFolderBeneath(int top, const QByteArray &relative);

// The temporary file's name for a write of the file name: name, a dot, the mark and six random
// letters or digits; a name too long to take them all is cut (at a whole byte: the name is bytes)
// so that the temporary name stays within the longest the system allows.
QByteArray TemporaryNameFor(const QByteArray &name, const QByteArray &random);
// Whether name (bytes) is a temporary file of a write: something, a dot, the mark and six letters
// or digits, whatever bytes come before. The file it was for is before's (the name it carried,
// cut when cut is set: TemporaryNameFor cut it).
bool IsTemporaryName(const QByteArray &name, QByteArray *before = nullptr, bool *cut = nullptr);

// A file to write whole into an open folder: a temporary file beside name, renamed over it once
// its bytes are on the disk.
struct FileInFolder {
    Held folder;                // the folder, held while the file is written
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
