// Reading and writing the program's text files: UTF-8 with CR LF on the way out; on the way in
// LF or CR LF, and Windows-1252 for lines that are not UTF-8, so files from the Windows program
// still load. Files are replaced whole (temporary file + rename), never half-written.
//
// Every call that takes a path decides from the path alone how the file is reached: below the
// program folder (own_folder.h) from the program folder one name at a time, nothing read,
// looked at or written through a link; elsewhere (a file the user chose, the desktop's files)
// as the system reaches it, the user's own links followed. No caller can go around that.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

namespace base {

// Reads a whole text file as lines (UTF-8, or Windows-1252 for lines that are not; CR LF or
// LF), as ReadWholeFile reads it; false when it is missing, cannot be read, or is larger than
// kMaxDataFileBytes.
bool ReadTextLines(const QString &path, QStringList &lines);

// Splits raw file bytes into lines without their line ends (LF, CR LF or a lone CR). A UTF-8
// byte-order mark that starts the file is dropped (one that starts a later line is part of that
// line). Each line is UTF-8 when it is valid UTF-8, else Windows-1252. With firstNonText, also
// FirstNonTextLine of the lines, told from the bytes as they are split (only a line beyond
// ASCII is looked at again, decoded).
QStringList DecodeTextLines(const QByteArray &bytes, int *firstNonText = nullptr);

// A text file's lines, split and checked for text (firstNonText, as FirstNonTextLine) as
// DecodeTextLines does, each decoded only when it is asked for: a reader that takes the first
// lines of a large file pays for those alone, and for a look at the bytes of the rest.
class TextLines {
public:
    explicit TextLines(const QByteArray &bytes);
    qsizetype size() const { return qsizetype(lines_.size()); }
    QString operator[](qsizetype i) const;
    // The line, or an empty one past the last.
    QString value(qsizetype i) const;
    // The number (1-based) of the first line that is not text; 0 when every one is.
    int firstNonText() const { return firstNonText_; }
    // Whether every line is empty or blanks (QString::trimmed leaves nothing of it).
    bool holdsOnlyBlanks() const;

private:
    struct Line {
        qsizetype start, end;
        bool notAscii;
    };
    QByteArray bytes_;
    qsizetype skip_ = 0;  // the file's byte-order mark
    std::vector<Line> lines_;
    int firstNonText_ = 0;
};

// Whether a line read from a text file is text: no control character but the tab, and no byte
// that is no character in Windows-1252 (decoded as U+FFFD). The program writes no other; a file
// that is not text at all (random bytes, some binary file under a text file's name) gives lines
// that are not.
bool IsTextLine(QStringView line);
// The number (1-based) of the first line that is not text; 0 when every one is.
int FirstNonTextLine(const QStringList &lines);
// Whether every line is empty or blanks: a file of them holds no text.
bool HoldsOnlyBlanks(const QStringList &lines);
// Why a text file whose line (1-based) is not text at all cannot be used, naming it.
QString NotTextProblem(const QString &path, int line);
// Why a file read for what it holds has lines that are none of it (count of them; what: "settings",
// "exchange rates"), naming the file: "<path> holds 3 lines that are not settings: the file is
// damaged".
QString StrayLinesProblem(const QString &path, int count, const QString &what);
// One byte string of Windows-1252 text as Unicode (the undefined bytes map to U+FFFD).
QString DecodeWindows1252(const QByteArray &bytes);

// Joins lines as UTF-8, each ended by CR LF; behind a byte-order mark when the first line starts
// with one, so that DecodeTextLines gives the same lines back.
QByteArray EncodeTextLines(const QStringList &lines);

// What reading a whole file found. Only a path with nothing at it is Missing: a file that is
// there but cannot be read (no permission, a folder in its place) is Unreadable, and is never
// to be replaced as if it were missing.
enum class FileRead { Read, Missing, Unreadable, TooLarge };

// Size limits for reading whole files, far above any file the program writes or ships (the
// largest INI file is a few KB, the largest data file under 1 MB), so a damaged or foreign file
// is refused before it is read rather than stalling the program.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;
inline constexpr qint64 kMaxDataFileBytes = 32 * 1024 * 1024;
// The largest file the program keeps at all (an update it downloaded, a picture): a file there
// that is larger still was never the program's, and is not replaced unread.
inline constexpr qint64 kMaxReplacedFileBytes = 64 * 1024 * 1024;

// Reads the whole file at path into bytes, or refuses it unread when it is larger than
// maxBytes. Unless the answer is Read, bytes is empty and error (when given) says why, naming
// the file. Below the program folder nothing is read through a link: a link at the file or on
// its way is Unreadable, error naming it (LinkNotRead), and a folder on the way that is not
// there makes the file Missing.
FileRead ReadWholeFile(const QString &path, qint64 maxBytes, QByteArray &bytes, QString *error = nullptr);
// Opens the plain file at path for reading as ReadWholeFile opens it (below the program folder
// never through a link; never a named pipe, a folder or a device): its descriptor, which the
// caller closes, or -1 with error (when given) saying why, naming the file. For readers that
// take a file a part at a time, or hand it on.
int OpenFileForReading(const QString &path, QString *error = nullptr);
// Whether the plain files at a and b (each opened as OpenFileForReading opens it) both have
// size bytes and hold the same bytes. Read in blocks into one buffer kept for the thread rather
// than mapped: a first start compares a dozen font faces of a few hundred KB each, and mapping
// costs a page-table entry per page and a flush on unmapping, many times what copying costs.
bool FilesHoldTheSameBytes(const QString &a, const QString &b, qint64 size);

// ReadWholeFile of the file name in the open folder (a descriptor; path names the file in the
// words of error), opened without following a link: a link there is Unreadable.
// base::OwnFolder::readFile words a link itself.
FileRead ReadWholeFileIn(int folder, const QString &name, const QString &path, qint64 maxBytes, QByteArray &bytes,
                         QString *error = nullptr);

// Reads a text file a line at a time from its start, the lines split and decoded as
// DecodeTextLines splits and decodes them, each cut to its first maxLineChars characters. It
// holds no more than a chunk of the file and the first characters of one line, and reads no
// further than the chunk that ends the last line asked for: a reader that needs only a file's
// first lines pays for those, whatever the size of the file (a line is still read to its end, to
// find where the next one starts).
class TextLineReader {
public:
    explicit TextLineReader(qsizetype maxLineChars, qsizetype chunkBytes = 16 * 1024);
    ~TextLineReader();
    TextLineReader(const TextLineReader &) = delete;
    TextLineReader &operator=(const TextLineReader &) = delete;

    // Opens a plain file as ReadWholeFile does (never a named pipe, a folder or a device, nor
    // through a link below the program folder): Read, or why not, with error (when given)
    // naming the file.
    FileRead open(const QString &path, QString *error = nullptr);
    // The next line; false at the end of the file, or when reading failed (error() then says
    // why, naming the file).
    bool next(QString &line);
    QString error() const { return error_; }
    // How many bytes have been read from the file so far.
    qint64 bytesRead() const { return bytesRead_; }

private:
    bool fill();
    QString finishLine();

    qsizetype maxLineChars_, chunkBytes_, keepBytes_;
    int fd_ = -1;
    QString path_, error_;
    QByteArray chunk_;
    qsizetype at_ = 0;  // the next byte of chunk_ to look at
    bool ended_ = false, skipLineFeed_ = false;
    qint64 bytesRead_ = 0;
    // The line being read: its first bytes, its length, whether every byte so far is ASCII,
    // and how its bytes go on as UTF-8 (need: continuation bytes still wanted, within
    // [low, high] for the next; bad: not UTF-8).
    QByteArray line_;
    qint64 lineBytes_ = 0;
    bool ascii_ = true, bad_ = false;
    int need_ = 0;
    unsigned char low_ = 0x80, high_ = 0xBF;
};

// Whether the words of a failure are the system's for a disk that is full: no space left on it,
// the user's share of it used up, or a file grown past the largest the system lets it be. The
// failures of the program's file work end in the system's own words for their cause.
bool SaysDiskIsFull(const QString &failure);

// What stands at path when it is not a plain file: "a folder", "a named pipe (FIFO)", "a loop of
// links", "a link that leads nowhere", ...; empty for a plain file (or, outside the program
// folder, a link to one) and for nothing at all. Below the program folder a link is "a link",
// whatever it leads to. Such a thing is never opened for reading: a named pipe would hold the
// program.
QString NotAPlainFile(const QString &path);
// The same words for a file type of stat(2) that is not a plain file.
QString NotAPlainFileKind(unsigned mode);

// What tells one version of a file from another without reading it: where it lies on the disk,
// its size and times as the system keeps them, and how often this process replaced it through
// the writers below. The count catches the program's own writes that a coarse file clock
// would hide (two writes of the same size within one tick). No file at path: exists is false.
// Below the program folder a link is stamped as itself.
struct FileStamp {
    bool exists = false;
    qint64 device = 0, inode = 0, size = 0, modifiedNs = 0, changedNs = 0;
    quint64 replacedHere = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
FileStamp StampOf(const QString &path);
// The stamp as the disk alone tells it (replacedHere is 0), for files the program never writes;
// with plainFileOnly, anything but a plain file (or a link to one) counts as nothing there.
FileStamp StampOnDisk(const QString &path, bool plainFileOnly = false);

// True for a plain file whose mode lets nobody write to it (chmod 444): its owner made it
// read-only, and the program reads it but never replaces it.
bool IsReadOnlyFile(const QString &path);

// What a writer meets at a file's own name below the program folder, and may replace.
enum class AtTheName {
    // The file the program read (or found missing) and now writes back: a link there, whose file
    // the door never read, is left as it is and the write refused, naming it.
    TheFileRead,
    // Whatever stands there: a file the program writes anew each time and never reads (a
    // report, an export, a download, a backup of a file): a link there is replaced, itself, and
    // what it leads to is neither read nor written.
    Anything,
};

// Replaces the file at path with bytes through a temporary file in the same folder: the
// temporary file replaces the real one only once all its bytes are on the disk (written, synced
// and its size checked). On failure (a full disk, a folder that cannot be written, a file there
// that cannot be read or that is read-only) the old file is left as it was and error (when
// given) says why, naming the file. A file that exists but cannot be read is never replaced: its
// contents were not known to whatever is written in their place.
// Below the program folder the folder that holds the file is reached through base::OwnFolder,
// from the program folder and never through a link: a link on the way, or in the file's own
// place, is left as it is and refused, error naming it (what it leads to was never read, so the
// file it stands for is not known). Elsewhere the folder is reached as the system reaches it,
// and a link of the user's in the file's own place stays: the file it leads to is replaced.
// Every file the program replaces whole is written through here; once it is renamed into place
// its folder is synced too, so that a power cut cannot bring the old file back.
bool ReplaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                 AtTheName atTheName = AtTheName::TheFileRead);

// ReplaceFile for a file the program downloaded whole, which replaces whatever stands there
// (AtTheName::Anything) up to the largest file the program keeps (kMaxReplacedFileBytes).
bool ReplaceDownloadedFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Writes many files as ReplaceFile writes one, with one sync of their file system for all of
// them instead of one per file (a first start writes hundreds), and as one change: all land or
// none. Once every file's bytes are on the disk, a commit record naming the temporary files is
// put on the disk beside them (in their common folder); only then are they renamed, and the
// record goes last. A failure before the record leaves every file as it was; a kill among the
// renames leaves the record, and the clean-up at the next start (RemoveInterruptedWrites)
// finishes the renames. error names the file.
// Each file is given with what the write does with a link at its name.
struct FileToReplace {
    QString path;
    QByteArray bytes;
    AtTheName atTheName = AtTheName::TheFileRead;
};
bool ReplaceFilesTogether(const std::vector<FileToReplace> &files, QString *error = nullptr);

// Writes each file as ReplaceFile writes one, but with the bytes of all of them put on the disk
// in one pass (the file system commits them together) and then the folders of their new names,
// instead of one sync per file. Unlike ReplaceFilesTogether each file lands or fails on its own:
// answers each file's error (naming it), empty where the file was written.
std::vector<QString> ReplaceEachFile(const std::vector<std::pair<QString, QByteArray>> &files);

// ReplaceFile of the file name in the open folder (a descriptor of a folder of the program's
// own; path names the file in the words of error), for work that puts its file there whatever
// stands there (a restore, a backup's copy): a link at the name is replaced, itself. The new file
// has mode (chmod bits), or the replaced file's with -1.
bool ReplaceFileIn(int folder, const QString &name, const QString &path, const QByteArray &bytes,
                   QString *error = nullptr, int mode = -1);

// Makes a new temporary file for writing beside the file name in the open folder: named name, a
// dot, the mark below and six random letters or digits, never opened through a link or over a
// file already there. Answers its descriptor and temporary its name; -1 (errno telling why) when
// none could be made.
int CreateTemporaryFile(int folder, const QString &name, QByteArray &temporary);

// Finishes, in folder and its subfolders, the multi-file writes cut off after their commit
// record (see ReplaceFilesTogether), then removes the temporary files of atomic writes that
// were cut off (the program killed, the power gone) before their rename. Such a file is named
// after the file it was to replace, a dot, the mark "vltmp-" and six random letters or digits
// ("DIARY.TXT.vltmp-WXsGap"), which no file of the user's carries by chance; only regular
// files of that form are removed. Answers the paths removed. Run it only while no write of the
// program can be under way there.
QStringList RemoveInterruptedWrites(const QString &folder);
// The same, telling what it found: the files a write cut off after its commit record has now
// put in place (finished), and the files whose write was cut off before it (leftAsBefore: each
// holds what it held before that write), with the temporary files removed.
struct InterruptedWrites {
    QStringList finished, leftAsBefore, removed;
};
InterruptedWrites FinishInterruptedWrites(const QString &folder);

// The mark between a replaced file's name and the random letters of its temporary file.
inline constexpr char kInterruptedWriteMark[] = "vltmp-";

}  // namespace base
