// What the seed's own files share (not part of the platform's interface): the marks a seed
// leaves in the program folder, its copies and what failed of them, the factory tree it lists,
// the steps that write, and the state of a seed under way, which its thread and the readers
// that wait for a file share. seeding.cpp holds the seed's start and says how it survives a cut.
#pragma once

#include "platform/platform_options.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace seeding {

// Stands while a seed is incomplete; its time of last change is the stamp of the seed's copies.
inline constexpr char kRestMark[] = ".velmiro-seed-rest";
// Left by earlier versions' seeds cut before their window ran: their copies under their own
// names are whole, and nothing there is the user's.
inline constexpr char kSeedMark[] = ".velmiro-seed-incomplete";

// ---- Which files the window needs (seed_window_files.cpp) -------------------------------------

// A path in lower case. Nearly every path of the factory tree is ASCII, lowered here letter by
// letter; one with any other letter takes the toolkit's full case mapping, which costs some
// thousands of instructions a path (a first start lowers its seven hundred paths beside the
// window).
QString lowerCase(const QString &text);

// Where among the files a start reads before its window relativePath comes; -1 when it is
// not among them.
int windowPlace(const QString &relativePath);

// ---- The steps that write (seed_copies.cpp) ----------------------------------------------------

// True where a test has the seed stop as a killed program would, before the step that writes
// `what`.
bool cutHere(const QString &what);

QString systemReason(int error);

// One copy or folder of a seed that failed: its path in the program folder, the system's reason
// and error, and, when it was the factory tree that could not be read, the path read there.
struct CopyFault {
    QString path, reason;
    int error = 0;
    QString unreadSource;
};
using Faults = std::vector<CopyFault>;

// Writes the mark (a new file: nothing stands at its name, a link neither) in the program
// folder with its time set to a new stamp, and puts both on the disk before any copy. error:
// the system's own, taken at the call that failed.
bool writeMark(const QString &app, const char *mark, timespec &stamp, int &error);

bool exists(const QString &path);

bool isPlainFile(const QString &path, struct stat *st = nullptr);

// A plain file whose time of last change is the seed's stamp: a copy nobody has written since.
bool carriesStamp(const QString &path, const timespec &stamp);

// One copy of a seed: relative to the factory tree and to the program folder. A piece of a
// split factory file holds the bytes of its piece, counted from 0, instead of the file's.
struct SeedFile {
    QString from, to;
    int piece = -1;
};

// The pieces of the factory files that are split, each file read and split once.
class PieceMaker {
public:
    PieceMaker(QString factory, SeedPieces pieces) : factory_(std::move(factory)), pieces_(std::move(pieces)) {}

    // The bytes file is to hold. False with the reason when they cannot be made.
    bool bytesOf(const SeedFile &file, QByteArray &bytes, QString &reason);

    // True when target holds the bytes the seed lays there.
    bool holdsSeedBytes(const SeedFile &file, const QString &target);

private:
    QString factory_;
    SeedPieces pieces_;
    std::map<QString, std::vector<QByteArray>> made_;
};

enum class Result { Done, Failed, Cut };

// Copies the files from the factory tree into the program folder (or writes their pieces),
// each under its passing name, stamped, then given its own name; none is forced to the disk.
// Without replace, a file there already is kept. What failed goes into failed.
Result copyBatch(const QString &factory, const QString &app, const std::vector<SeedFile> &files, bool replace,
                 const timespec &stamp, PieceMaker &maker, Faults &failed);

// Puts the files (side by side) and then the names in the folders on the disk. A file that
// is gone (the program removed it) or is no plain file (opening a named pipe would wait for
// a writer) has nothing of the seed's to sync.
void syncSeed(const std::vector<QString> &files, const std::set<QString> &folders, Faults &failed);

// Folders first, so the empty ones of the tree (Diagnostics, Snapshots) exist too: the program
// writes into them but never creates them. A link where one belongs is refused, named: nothing
// of the seed goes through it. False with what failed.
bool makeFolders(const QString &app, const QStringList &folders, Faults &failed);

// What the user is told of a seed that failed: which files, why, and the step that mends it. A
// factory tree that cannot be read is damaged, and only a new installation mends it; a copy
// that could not be written is finished by the next start (its mark stays) once the cause is
// gone, a full disk the most common.
QString copyFailedText(const Faults &failed, const QString &app);

// ---- What a seed copies (seed_factory_tree.cpp) ------------------------------------------------

// The factory tree and the further copies, relative paths ('/'-separated) in a fixed order.
struct FactoryTree {
    QStringList folders;                // of the program folder, parents before children
    std::vector<SeedFile> first, rest;  // the further copies at the end of rest
    Faults unread;                      // folders of the factory tree that could not be listed
    // Files of the tree that cannot be copied: something that is no file in a file's place (a
    // named pipe, a socket, a link that leads nowhere), or a file the tree's list names and
    // the tree lacks. The seed copies the rest and keeps its mark, so that the next start, on
    // a mended tree, copies them.
    Faults damaged;
};

// What the link at path leads to: DT_DIR, DT_REG, or DT_UNKNOWN for anything else (nothing, a
// pipe, a socket, a device).
unsigned char linkedKind(const QByteArray &path);

FactoryTree listFactory(const QString &factory, const QString &app, const SeedCopies &alsoCopy,
                        const SeedPieces &pieces);

}  // namespace seeding

// ---- The rest, on its own thread (seed_rest.cpp) -----------------------------------------------

struct SeedRest::State {
    QString factory, app;  // app: clean, absolute
    // To copy, in this order unless asked for: first the windowFiles a start reads before its
    // window, then the rest.
    std::vector<seeding::SeedFile> files;
    std::size_t windowFiles = 0;
    // A new seed's mark, made by the thread before its first copy (none for a seed that is
    // finished), and what it is listed with.
    QString markToLay, appAsGiven;
    SeedCopies alsoCopy;
    SeedPieces pieces;
    QStringList foldersToMake;  // relative to app
    seeding::Faults damaged;    // of the factory tree: told at the end, the mark kept
    // Whether the files, folders and keys are known: readers wait for it.
    bool listed = false;
    std::vector<QString> laid;  // every copy of the seed (absolute): synced at its end
    // Every folder of the seed: the names given before the window are synced with the rest.
    std::set<QString> folders;
    timespec stamp{};
    std::unique_ptr<seeding::PieceMaker> maker;  // used by the thread alone
    std::set<QString> keys;                      // of every copy of the seed
    std::mutex lock;
    std::condition_variable changed;
    std::map<QString, std::size_t> pending;  // keys not copied yet, with their places in files
    std::deque<QString> wanted;              // keys readers wait for, copied first; then copySoon's
    // begun: the whole copy asked for; before, the thread copies only the window's files, what
    // readers wait for and what copySoon asks for. windowDone: the window's files are all laid.
    bool started = false, begun = false, stop = false, finished = false, ok = false, windowDone = false;
    int readers = 0;  // waiting in waitFor
    QString error;
    std::thread worker;
    // Who is told of the end: under a lock of its own, so that whenEnded and end tell once.
    std::mutex endLock;
    bool ended = false;
    std::function<void(bool, const QString &)> onEnd;

    // The next files to copy, those readers wait for first; empty when none is left or the
    // copy is to stop. Small batches, so that a reader waits for little more than its file.
    std::vector<seeding::SeedFile> next(std::size_t &cursor);

    void placed(const std::vector<seeding::SeedFile> &batch);

    void end(bool success, const QString &why);

    // Takes the tree's files, the window's first, and folders as the seed's.
    void publish(const seeding::FactoryTree &tree);

    // Called with the lock held.
    void holdUntilListed(std::unique_lock<std::mutex> &hold);

    // Lays the files a start reads before its window, one by one in the order it reads them, so
    // that a reader waits for little more than its own file; readers of other files wait until
    // these are laid. A failure here ends the seed: the start cannot show its window.
    bool layWindowFiles();

    void run();

    // Key of path relative to the program folder; false when it lies outside. The folder
    // itself has the empty key.
    bool keyOf(const QString &path, QString &key) const;

    // The pending keys at or beneath key. Called with the lock held.
    std::vector<QString> pendingUnder(const QString &key) const;

    // Called with the lock held.
    void startLocked();

    bool waitFor(const QString &path);
};

}  // namespace platform
