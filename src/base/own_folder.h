// The one door to the disk for the program folder. The program folder is known once, at the
// start (SetProgramFolder, by the platform's paths), and opened from its path then, once: from
// that moment it is held open for the run, and everything below it is reached from that
// descriptor, whatever becomes of the folder's name or the folders above it (a folder swapped for
// a link after the start sends no write elsewhere). Below it a link where the program keeps a
// folder or a file of its own was put there by someone else (a portable folder prepared with
// one): a write through it would land outside, a removal would empty the folder it leads to. So
// every read, look, listing, write, folder made, removal, rename, swap, copy and append below the
// program folder is walked down from the held folder one name at a time, each name opened from
// the folder above it with O_NOFOLLOW; the folders met are held for the run too, each checked to
// be still the one at its name before it is used again. No caller picks where that walk starts:
// the path alone says whether it lies below the program folder. A link is removed as a link
// (never what it leads to) where the program would remove or replace what stands there anyway,
// and is otherwise refused with words naming it and what to do. The program folder itself may lie
// behind links of the user's own: those are followed, once, when it is opened. A path elsewhere
// is one the user chose or the desktop keeps (an export, the autostart and menu folders, the
// registry's folder, the cache): reached as the system reaches it. Names are bytes from the disk
// to the disk (file_names.h).
#pragma once

#include "base/file_names.h"
#include "base/text_file_io.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <ctime>
#include <functional>
#include <memory>
#include <utility>

struct stat;

namespace base {

namespace detail {
class Descriptor;
}

// What stands at a name: the name itself, not what a link there leads to.
enum class EntryKind { Missing, File, Folder, Link, Other };

// The program folder, absolute: set by the start as soon as it knows it, before anything is
// written there (the tests' fake platform sets its own). Empty until then: every walk below it
// is refused. The folder is opened from its path here, and held; a folder not made yet is opened
// (and held) when the door first makes it or finds it there.
void SetProgramFolder(const QString &folder);
QString ProgramFolder();
// Whether path is the program folder or lies below it (by its name, or by the name of the
// folder the program folder's path leads to).
bool InProgramFolder(const QString &path);

// The door's path-taking work, anywhere: below the program folder walked down from it (a link on
// the way refused, errno ELOOP, the words naming it); elsewhere as the system does it.
//
// Makes the folder at path and the folders on the way where missing: the one way the program
// makes folders. False with error naming the folder and errno the system's error (ENOTDIR where
// something else stands in a folder's place).
bool MakeFolder(const QString &path, QString *error = nullptr);
// ReplaceFile, the folders on the way to the file made first where missing.
bool ReplaceFileMakingFolders(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                              AtTheName atTheName = AtTheName::TheFileRead);
// Removes the file or link at path: a link itself, never what it leads to. Nothing there (nor
// the folder that would hold it) is no failure; a folder is refused.
bool RemoveFile(const QString &path, QString *error = nullptr);
// What stands at path; Missing when the folders on the way cannot be reached (a link on the way
// is worded, LinkNotRead, to be named to the user).
EntryKind KindAt(const QString &path);
// The first link on the way from the program folder to path, path itself included; empty when
// there is none, or path lies outside the program folder.
QString LinkOnTheWay(const QString &path);
// The names of the plain files in the folder at path whose names match mask ("*.ini", matched
// without regard to case), sorted: the folder as it holds them, reached as OwnFolder::openChosen
// reaches it, so a link among its names is none of its files. Empty when the folder cannot be
// opened, error (when given) saying why; a missing folder holds no files, and is no error.
QStringList FilesMatching(const QString &folder, const QString &mask, QString *error = nullptr);
// lstat(2) of what stands at path, the path below the program folder: walked down from it, a
// link on the way refused (false, errno ELOOP) and a link at the name told as the link itself.
bool StatusAt(const QString &path, struct ::stat &there);

// For tests: watch is called with the path of every file below the program folder the door opens
// to read or copy, and of every folder there it lists, as each is asked for (an empty function
// stops the watch). Tests list from it what an operation reads.
void WatchReadsForTesting(std::function<void(const QString &path)> watch);
// Tells the watch of such a read (the door's own readers call it).
void NoteRead(const QString &path);

class OwnFolder {
public:
    OwnFolder() = default;
    OwnFolder(OwnFolder &&other) noexcept;
    OwnFolder &operator=(OwnFolder &&other) noexcept;
    OwnFolder(const OwnFolder &) = delete;
    OwnFolder &operator=(const OwnFolder &) = delete;
    ~OwnFolder();

    // The folder at path: the program folder, or a folder below it, reached from the program
    // folder one name at a time. With create, the folders on the way are made where missing.
    // Not open when path lies outside the program folder (EINVAL), or a name on the way is a
    // link, is no folder, is missing (without create) or cannot be made or opened; error then
    // says why, naming it, and errno tells the system's error (ELOOP for a link).
    static OwnFolder open(const QString &path, bool create, QString *error = nullptr);
    // The folder that holds path (below the program folder, never the program folder itself),
    // opened as open() opens it; name is path's last name.
    static OwnFolder openParent(const QString &path, bool create, QString &name, QString *error = nullptr);
    // A folder the user chose for the program's work (where a backup is sent): below the
    // program folder as open() opens it; elsewhere the user's own path, links to it followed
    // (made where missing with create). What lies below it is reached as below the program
    // folder, through sub().
    static OwnFolder openChosen(const QString &path, bool create, QString *error = nullptr);

    // A folder inside this one (relative, '/'-separated), reached as open() reaches it.
    OwnFolder sub(const QString &relative, bool create, QString *error = nullptr) const;

    bool isOpen() const { return fd_ >= 0; }
    // The folder's descriptor, valid while this object lives (it may be shared with the door's
    // own hold of the folder: never closed by the caller).
    int handle() const { return fd_; }
    // Absolute and clean, for messages and for the paths of what the folder holds.
    const QString &path() const { return path_; }
    QString pathOf(const QString &name) const;

    EntryKind kind(const QString &name) const;
    // The names in the folder with what stands at each, "." and ".." left out.
    QList<QPair<QString, EntryKind>> entries() const;
    // What the system keeps of one entry, itself (a link as a link).
    struct Status {
        QString name;
        EntryKind kind = EntryKind::Missing;
        bool ownerMayWrite = false;
        qint64 size = 0;
        qint64 modifiedSecs = 0;  // since the epoch
    };
    // Each entry of the folder with its status, in the order the folder gives them. Nothing, with
    // error saying why, when an entry's status cannot be asked (a folder this user may read but
    // not enter): a listing short of its entries would look whole.
    QList<Status> entriesWithStatus(QString *error = nullptr) const;

    // Removes the file or link name: a link itself, never what it leads to. Nothing there is no
    // failure; a folder is refused.
    bool removeFile(const QString &name, QString *error = nullptr) const;
    // Removes name whatever it is: a folder with everything in it, entering real folders only (a
    // link inside is removed as a link). Nothing there is no failure.
    bool removeTree(const QString &name, QString *error = nullptr) const;
    // Renames name to newName in `to` (this folder or another of the program's own). What stands
    // at newName is replaced as rename(2) replaces it: a file or a link itself, never what a link
    // leads to. With noReplace, a name that is taken fails with EEXIST instead.
    bool rename(const QString &name, const OwnFolder &to, const QString &newName, QString *error = nullptr,
                bool noReplace = false) const;
    // Gives the link name (itself, never what it leads to) a second place, newName in `to` (this
    // folder or another of the program's own; nothing may stand there): the link stays where it
    // is until what replaces it is whole, and is kept all the same. A link the system gives no
    // second name (another file system) is copied there as a link to the same place.
    bool keepLinkAs(const QString &name, const OwnFolder &to, const QString &newName, QString *error = nullptr) const;
    // Puts the names in the folder on the disk.
    bool sync(QString *error = nullptr) const;

    // Reads the plain file name, refusing a link: what ReadWholeFile answers for a file there,
    // but a link is Unreadable, error naming it (LinkNotRead) and nothing read through it.
    FileRead readFile(const QString &name, qint64 maxBytes, QByteArray &bytes, QString *error = nullptr) const;
    // Replaces the file name with bytes as ReplaceFile replaces a file: a temporary file
    // in this folder, synced, then renamed over it. A file there that cannot be read, is far too
    // large or is read-only, and anything else but a file or a link, is left as it was and
    // refused; a link there is replaced, itself.
    bool writeFile(const QString &name, const QByteArray &bytes, QString *error = nullptr) const;
    // Copies the plain file at source (read as it stands, of any size) to name the same way, the
    // copy readable and writable by its owner. Whatever file or link stood at name is replaced;
    // a folder there is refused.
    bool copyFileIn(const QString &source, const QString &name, QString *error = nullptr) const;
    // Appends bytes to the file name, made when missing. A link there, or anything but a plain
    // file, is refused and left as it is.
    bool append(const QString &name, const QByteArray &bytes, QString *error = nullptr) const;
    // Writes the file name anew with bytes, whatever it held: a link there is removed first;
    // anything else but a plain file is refused.
    bool rewrite(const QString &name, const QByteArray &bytes, QString *error = nullptr) const;
    // A new file name, opened for writing with mode (less the umask); nothing may stand there, a
    // link neither. The descriptor, or -1 with errno.
    int createNew(const QString &name, unsigned mode) const;
    // Copies the plain file at source (read as every file is read: through the door below the
    // program folder) to the new file name, where nothing may stand, a link neither: its mode
    // kept and writable by its owner, its time of last change set to modified when given, and
    // not forced to the disk (for a copy of many files synced at its end). False with the
    // system's error in error, reading telling whether it was the source that failed, and the
    // reason; nothing is left at name then.
    bool copyNewFile(const QString &source, const QString &name, const timespec *modified, int &error, bool &reading,
                     QString &reason) const;
    // The same for bytes held in memory: written to the new file name (created with the usual
    // permissions), unsynced, stamped with modified when given; nothing is left on failure.
    bool writeNewFile(const QString &name, const QByteArray &bytes, const timespec *modified, int &error,
                      QString &reason) const;

private:
    friend struct OwnFolderAccess;
    OwnFolder(std::shared_ptr<const detail::Descriptor> held, QString path, bool own, QByteArray relative);
    std::shared_ptr<const detail::Descriptor> held_;
    int fd_ = -1;
    QString path_;
    // Below the program folder (reached from the held program folder): where, relative to it.
    bool own_ = false;
    QByteArray relative_;
};

// The words for a link found at path where the program keeps a folder (or a file) of its own.
QString LinkRefusal(const QString &path, bool folder);
// The same when the program would have read what stands there: what it leads to is left out.
QString LinkNotRead(const QString &path, bool folder);
// What the user does about such a link at path, said after either: remove it, and where the
// installed factory tree holds what belongs there, put that back.
QString LinkStep(const QString &path, bool folder);
// Where the installed factory tree holds what belongs at relative, a path below the program
// folder ('/'-separated): the same place, but for the factory copies the restores take their files
// from, which come from the tree's settings files (Backups/INI/x: x) and data files
// (Backups/Data/x: Data/x).
QString InstalledPlaceOf(const QString &relative);
// The installed factory tree that LinkStep puts files and folders back from: set by the start
// (the tests' fake platform sets its own). Empty until then: the steps put nothing back.
void SetInstalledTree(const QString &tree);

// A link is named to the user once a run, with its step, wherever the program meets it again (the
// start reads a file, Save writes it, the exit writes it once more): LinkRefusal and LinkNotRead
// keep each notice they give, and the places that tell the user (the message boxes, the error
// log) tell a link they named before by what it is alone, without the step again. What the link
// made fail is told every time.
enum class Telling { Box, Log, Terminal };
// text with each notice of a link already named by way of telling cut to what the link is (its
// step left out); those it names now are counted as named. nothingElse (when given): text holds
// notices of links named before that a read met, and nothing else, which need not be told again
// (a write the link refused is a failure, told every time).
QString WithoutLinksNamedBefore(const QString &text, Telling telling, bool *nothingElse = nullptr);
// The notices, one a link, of the links the door met this run that were not yet named by way of
// telling: for the window to name those nobody else told of.
QStringList LinksNotYetNamed(Telling telling);
// Called, on whatever thread the door ran, each time the door words a link it met.
void WhenALinkIsMet(std::function<void()> callback);

}  // namespace base
