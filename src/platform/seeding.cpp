// Seeding the program folder from the installed factory tree, safe against a start that is
// cut short at any point, by a kill or by a power cut.
//
// Every copy is written under a passing name and only then given its own name: a killed seed
// leaves no part of a file under a file's own name. The copies are not forced to the disk one
// by one before the window shows (that wait was most of a first start). Instead each carries
// the seed's time stamp: the time of a mark that stands in the folder, on the disk, from
// before the first copy until every copy and folder of the seed is on the disk. A start that
// finds the mark copies what is missing and copies again each file that still carries the
// stamp but no longer holds the factory's bytes (what a power cut took from a copy whose name
// was on the disk before its bytes); a file without the stamp was written since, by the
// program or its user, and is kept. The stamp lies a few seconds before the seed began, on an
// even second (the coarsest time a file system keeps), so no later write carries it; and a
// journalling file system puts a copy's time stamp on the disk no later than its name.
//
// At the seed's end the files are synced side by side and the folders once; never the whole
// file system, which would also wait for whatever other programs wrote there.
#include "platform/platform_options.h"

#include "base/folder_entries.h"
#include "base/folder_sync.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// A path in lower case. Nearly every path of the factory tree is ASCII, lowered here letter by
// letter; one with any other letter takes the toolkit's full case mapping, which costs some
// thousands of instructions a path (a first start lowers its seven hundred paths beside the
// window).
QString lowerCase(const QString &text)
{
    QString lower(text.size(), Qt::Uninitialized);
    QChar *out = lower.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return text.toLower();
        *out++ = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
    }
    return lower;
}

// Stands while a seed is incomplete; its time of last change is the stamp of the seed's copies.
const char kRestMark[] = ".velmiro-seed-rest";
// Left by earlier versions' seeds cut before their window ran: their copies under their own
// names are whole, and nothing there is the user's.
const char kSeedMark[] = ".velmiro-seed-incomplete";
// Appended to a copy's own name while it is written.
const char kPassingSuffix[] = ".velmiro-seeding";

std::mutex stepHookLock;
std::function<bool(const QString &)> stepHook;

// True where a test has the seed stop as a killed program would, before the step that writes
// `what`.
bool cutHere(const QString &what)
{
    std::function<bool(const QString &)> hook;
    {
        std::lock_guard<std::mutex> hold(stepHookLock);
        hook = stepHook;
    }
    return hook && !hook(what);
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error ? error : EIO)); }

// One copy or folder of a seed that failed: its path in the program folder, the system's reason
// and error, and, when it was the factory tree that could not be read, the path read there.
struct CopyFault {
    QString path, reason;
    int error = 0;
    QString unreadSource;
};
using Faults = std::vector<CopyFault>;

CopyFault writeFault(const QString &path, int error) { return {path, systemReason(error), error, {}}; }

// Writes the mark (a new file: nothing stands at its name, a link neither) in the program
// folder with its time set to a new stamp, and puts both on the disk before any copy. error:
// the system's own, taken at the call that failed.
bool writeMark(const QString &app, const char *mark, timespec &stamp, int &error)
{
    static const char text[] = "Velmiro is copying its factory files into this folder.\n";
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    stamp = {now.tv_sec - now.tv_sec % 2 - 2, 0};
    const timespec times[2] = {stamp, stamp};
    const base::OwnFolder folder = base::OwnFolder::open(app, false);
    const int fd = folder.isOpen() ? folder.createNew(QLatin1String(mark), 0644) : -1;
    bool ok = fd >= 0 && ::write(fd, text, sizeof text - 1) == ssize_t(sizeof text - 1) && ::futimens(fd, times) == 0 &&
              ::fsync(fd) == 0;
    if (!ok)
        error = errno ? errno : ENOSPC;
    if (fd >= 0)
        ::close(fd);
    if (ok && !folder.sync()) {
        error = errno;
        ok = false;
    }
    return ok;
}

bool exists(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isPlainFile(const QString &path, struct stat *st = nullptr)
{
    struct stat own {};
    st = st ? st : &own;
    return ::lstat(QFile::encodeName(path).constData(), st) == 0 && S_ISREG(st->st_mode);
}

// A plain file whose time of last change is the seed's stamp: a copy nobody has written since.
bool carriesStamp(const QString &path, const timespec &stamp)
{
    struct stat st {};
    return isPlainFile(path, &st) && st.st_mtim.tv_sec == stamp.tv_sec && st.st_mtim.tv_nsec == stamp.tv_nsec;
}

// True when both files can be read and hold the same bytes.
bool sameBytes(const QString &a, const QString &b)
{
    QByteArray one, two;
    return base::ReadWholeFile(a, base::kMaxReplacedFileBytes, one) == base::FileRead::Read &&
           base::ReadWholeFile(b, base::kMaxReplacedFileBytes, two) == base::FileRead::Read && one == two;
}

// Gives the copy passing in folder its own name. Without replace, a file already there (one the
// program wrote meanwhile) stays and the copy goes: answers EEXIST then. 0 when named.
int nameCopy(const base::OwnFolder &folder, const QString &passing, const QString &name, bool replace)
{
    if (folder.rename(passing, folder, name, nullptr, !replace))
        return 0;
    const int error = errno;
    if (error == EEXIST)
        folder.removeFile(passing);
    return error;
}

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
    bool bytesOf(const SeedFile &file, QByteArray &bytes, QString &reason)
    {
        auto made = made_.find(file.from);
        if (made == made_.end()) {
            QByteArray whole;
            QString error;
            if (!pieces_.make || base::ReadWholeFile(QDir(factory_).filePath(file.from), base::kMaxDataFileBytes, whole,
                                                     &error) != base::FileRead::Read) {
                reason = error.isEmpty() ? systemReason(EIO) : error;
                return false;
            }
            made = made_.emplace(file.from, pieces_.make(file.from, whole)).first;
        }
        if (file.piece < 0 || std::size_t(file.piece) >= made->second.size()) {
            reason = systemReason(EINVAL);
            return false;
        }
        bytes = made->second[std::size_t(file.piece)];
        return true;
    }

    // True when target holds the bytes the seed lays there.
    bool holdsSeedBytes(const SeedFile &file, const QString &target)
    {
        if (file.piece < 0)
            return sameBytes(QDir(factory_).filePath(file.from), target);
        QByteArray wanted, there;
        QString reason;
        return bytesOf(file, wanted, reason) &&
               base::ReadWholeFile(target, base::kMaxDataFileBytes, there) == base::FileRead::Read && there == wanted;
    }

private:
    QString factory_;
    SeedPieces pieces_;
    std::map<QString, std::vector<QByteArray>> made_;
};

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

// Adds the folders and files (plain files, and links to them) beneath the folder top/rel,
// relative to top. A link to a folder is listed, not entered. Read straight from the folders:
// a first start lists a few hundred entries before its window.
// What the link at path leads to: DT_DIR, DT_REG, or DT_UNKNOWN for anything else (nothing, a
// pipe, a socket, a device).
unsigned char linkedKind(const QByteArray &path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return DT_UNKNOWN;
    return S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
}

// A folder that cannot be read is a fault of the factory tree (for its place under app): its
// files would be missed. So is anything else that is neither a folder nor a file (nor a link
// to one): its copy would be missing without a word.
void listTree(const QByteArray &top, const QByteArray &rel, std::set<QString> &folders, QStringList &files,
              Faults &unread, Faults &damaged, const QString &app)
{
    const QByteArray here = rel.isEmpty() ? top : top + '/' + rel;
    const bool listed = base::ForEachEntry(here, [&](const char *name, unsigned char kind) {
        const QByteArray path = rel.isEmpty() ? QByteArray(name) : rel + '/' + name;
        const unsigned char seen = kind == DT_LNK ? linkedKind(top + '/' + path) : kind;
        if (seen == DT_DIR) {
            folders.insert(QFile::decodeName(path));
            if (kind != DT_LNK)
                listTree(top, path, folders, files, unread, damaged, app);
        } else if (seen == DT_REG) {
            files << QFile::decodeName(path);
        } else {
            const QString source = QFile::decodeName(top + '/' + path);
            const QString what = base::NotAPlainFile(source);
            damaged.push_back({QDir(app).filePath(QFile::decodeName(path)),
                               what.isEmpty() ? systemReason(ENOENT) : what, EINVAL, source});
        }
    });
    if (!listed) {
        const int error = errno;
        unread.push_back(
            {QDir(app).filePath(QFile::decodeName(rel)), systemReason(error), error, QFile::decodeName(here)});
    }
}

// The files the tree's list names that the tree does not hold as files (the tree's own faults
// already name those that something else stands in for); a list that cannot be read is a fault
// itself. A tree without a list has nothing to check.
void checkAgainstList(const QString &factory, const QString &app, const QStringList &files, Faults &damaged)
{
    const QString list = QDir(factory).filePath(QLatin1String(kFactoryFileList));
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(list, base::kMaxSettingsFileBytes, bytes, &error)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing: return;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge:
        damaged.push_back({QDir(app).filePath(QLatin1String(kFactoryFileList)), error, EIO, list});
        return;
    }
    const std::set<QString> found(files.begin(), files.end());
    std::set<QString> named;
    for (const CopyFault &fault : damaged)
        named.insert(fault.unreadSource);
    for (const QString &rel : parseFactoryFileList(bytes)) {
        const QString source = QDir(factory).filePath(rel);
        if (!found.count(rel) && !named.count(source))
            damaged.push_back({QDir(app).filePath(rel), systemReason(ENOENT), ENOENT, source});
    }
}

// Where among the files a start reads before its window relativePath comes; -1 when it is
// not among them.
int windowPlace(const QString &relativePath);

FactoryTree listFactory(const QString &factory, const QString &app, const SeedCopies &alsoCopy,
                        const SeedPieces &pieces)
{
    FactoryTree tree;
    std::set<QString> folders;
    QStringList all, first, rest;
    const QString top = QDir::cleanPath(factory);
    listTree(QFile::encodeName(top), QByteArray(), folders, all, tree.unread, tree.damaged, app);
    // A folder that cannot be read is told first, alone: the list would name all its files.
    if (tree.unread.empty())
        checkAgainstList(top, app, all, tree.damaged);
    std::vector<std::pair<int, QString>> window;
    for (const QString &rel : all)
        if (const int place = windowPlace(rel); place >= 0)
            window.emplace_back(place, rel);
        else
            rest << rel;
    std::sort(window.begin(), window.end());
    for (const auto &file : window)
        first << file.second;
    rest.sort();
    for (const QString &rel : first)
        tree.first.push_back({rel, rel});
    for (const QString &rel : rest)
        tree.rest.push_back({rel, rel});
    if (alsoCopy || pieces.places) {
        std::vector<SeedFile> further, split;
        QString lastFolder;
        auto add = [&](std::vector<SeedFile> &to, SeedFile &&file) {
            to.push_back(std::move(file));
            const QString &path = to.back().to;
            // Neighbours mostly share their folder (the pieces of a file do): it is listed once.
            const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
            if (last <= 0 || QStringView(path).left(last) == lastFolder)
                return;
            for (qsizetype cut = last; cut > 0; cut = path.lastIndexOf(QLatin1Char('/'), cut - 1))
                folders.insert(path.left(cut));
            lastFolder = path.left(last);
        };
        for (const QStringList *part : {&first, &rest})
            for (const QString &rel : *part) {
                for (const QString &to : alsoCopy ? alsoCopy(rel) : QStringList())
                    add(further, {rel, to});
                const QStringList places = pieces.places ? pieces.places(rel) : QStringList();
                split.reserve(split.size() + std::size_t(places.size()));
                for (qsizetype i = 0; i < places.size(); ++i)
                    add(split, {rel, places[i], int(i)});
            }
        std::sort(further.begin(), further.end(), [](const SeedFile &a, const SeedFile &b) { return a.to < b.to; });
        tree.rest.insert(tree.rest.end(), further.begin(), further.end());
        // The pieces in the order they are made.
        tree.rest.insert(tree.rest.end(), split.begin(), split.end());
    }
    tree.folders = QStringList(folders.begin(), folders.end());  // sorted: parents first
    return tree;
}

enum class Result { Done, Failed, Cut };

// Copies the files from the factory tree into the program folder (or writes their pieces),
// each under its passing name, stamped, then given its own name; none is forced to the disk.
// Without replace, a file there already is kept. What failed goes into failed.
Result copyBatch(const QString &factory, const QString &app, const std::vector<SeedFile> &files, bool replace,
                 const timespec &stamp, PieceMaker &maker, Faults &failed)
{
    const QDir from(factory), to(app);
    // Each file's folder reached from the program folder without following a link; neighbours
    // mostly share theirs.
    QString folderRel, folderError;
    int folderErrno = 0;
    base::OwnFolder folder;
    for (const SeedFile &file : files) {
        const QString target = to.filePath(file.to), temporary = target + QLatin1String(kPassingSuffix);
        if (cutHere(temporary))
            return Result::Cut;
        const qsizetype cut = file.to.lastIndexOf(QLatin1Char('/'));
        const QString rel = cut < 0 ? QString() : file.to.left(cut), name = file.to.mid(cut + 1);
        const QString passing = name + QLatin1String(kPassingSuffix);
        if (!folder.isOpen() || rel != folderRel) {
            folderRel = rel;
            folder = base::OwnFolder::open(to.filePath(rel), false, &folderError);
            folderErrno = errno;
        }
        if (!folder.isOpen()) {
            failed.push_back({target, folderError, folderErrno, QString()});
            continue;
        }
        folder.removeFile(passing);  // left by a seed cut short
        if (!replace && folder.kind(name) != base::EntryKind::Missing)
            continue;
        QString reason;
        QByteArray piece;
        CopyFailure failure;
        if (file.piece >= 0 && !maker.bytesOf(file, piece, reason)) {
            failed.push_back({target, reason, EIO, from.filePath(file.from)});
            continue;
        }
        if (file.piece >= 0 ? !writeFileUnsynced(folder, passing, piece, reason, &stamp, &failure)
                            : !copyFileUnsynced(from.filePath(file.from), folder, passing, reason, &stamp, &failure)) {
            failed.push_back({target, reason, failure.error, failure.reading ? from.filePath(file.from) : QString()});
            continue;
        }
        if (cutHere(target))
            return Result::Cut;
        const int error = nameCopy(folder, passing, name, replace);
        if (error != 0 && error != EEXIST)
            failed.push_back(writeFault(target, error));
    }
    return failed.empty() ? Result::Done : Result::Failed;
}

// Puts the files (side by side) and then the names in the folders on the disk. A file that
// is gone (the program removed it) or is no plain file (opening a named pipe would wait for
// a writer) has nothing of the seed's to sync.
void syncSeed(const std::vector<QString> &files, const std::set<QString> &folders, Faults &failed)
{
    std::vector<QString> plain;
    std::copy_if(files.begin(), files.end(), std::back_inserter(plain),
                 [](const QString &f) { return isPlainFile(f); });
    const std::vector<QString> list(folders.begin(), folders.end());
    for (const std::vector<QString> *part : {&std::as_const(plain), &list}) {
        const std::vector<int> synced = base::SyncFiles(*part);
        for (std::size_t i = 0; i < part->size(); ++i)
            if (synced[i] != 0 && synced[i] != ENOENT)
                failed.push_back(writeFault((*part)[i], synced[i]));
    }
}

// Folders first, so the empty ones of the tree (Diagnostics, Snapshots) exist too: the program
// writes into them but never creates them. A link where one belongs is refused, named: nothing
// of the seed goes through it. False with what failed.
bool makeFolders(const QString &app, const QStringList &folders, Faults &failed)
{
    for (const QString &folder : folders) {
        QString error;
        if (!base::MakeFolder(QDir(app).filePath(folder), &error)) {
            const int code = errno;
            failed.push_back({QDir(app).filePath(folder), error, code, QString()});
        }
    }
    return failed.empty();
}

// What the user is told of a seed that failed: which files, why, and the step that mends it. A
// factory tree that cannot be read is damaged, and only a new installation mends it; a copy
// that could not be written is finished by the next start (its mark stays) once the cause is
// gone, a full disk the most common.
QString copyFailedText(const Faults &failed, const QString &app)
{
    const bool damaged =
        std::any_of(failed.begin(), failed.end(), [](const CopyFault &f) { return !f.unreadSource.isEmpty(); });
    // One cause met by many copies (a link where a folder of them belongs) is said once, after them.
    QStringList reasons;
    for (const CopyFault &fault : failed)
        if (damaged != fault.unreadSource.isEmpty() && !reasons.contains(fault.reason))
            reasons << fault.reason;
    const bool oneReason = !damaged && reasons.size() == 1;
    QStringList copies, sources;
    qsizetype others = 0;
    for (const CopyFault &fault : failed) {
        if (damaged == fault.unreadSource.isEmpty())
            continue;
        if (copies.size() == 3) {
            ++others;
            continue;
        }
        const QString reason = QStringLiteral(" (%1)").arg(fault.reason);
        copies << QDir::toNativeSeparators(fault.path) + (damaged || oneReason ? QString() : reason);
        sources << QDir::toNativeSeparators(fault.unreadSource) + reason;
    }
    QString text = QStringLiteral("Could not copy %1%2 into the program folder\r%3\r\r")
                       .arg(copies.join(QStringLiteral(", ")),
                            others == 0 ? QString() : QStringLiteral(" and %1 more").arg(others),
                            QDir::toNativeSeparators(QDir::cleanPath(app)));
    if (oneReason)
        text += QStringLiteral("(%1)\r\r").arg(reasons.first());
    if (damaged)
        return text + QStringLiteral("The files installed with Velmiro are damaged: Velmiro cannot read\r%1\r\r"
                                     "Please reinstall Velmiro; its next start then finishes the copy.")
                          .arg(sources.join(QLatin1Char('\r')));
    const bool noRoom = std::any_of(failed.begin(), failed.end(),
                                    [](const CopyFault &f) { return f.error == ENOSPC || f.error == EDQUOT; });
    return text + QStringLiteral("The copy of Velmiro's files did not finish. ") +
           (noRoom ? QStringLiteral("Free some room on the disk: the next start of Velmiro finishes the copy.")
                   : QStringLiteral("The next start of Velmiro finishes the copy once this is mended."));
}

// Lower case, '/'-separated, relative to the program folder: how waiting readers and the copy
// name a file (the program matches names without regard to case).
QString seedKey(const QString &rel) { return lowerCase(rel); }

}  // namespace

// ---- The rest, on its own thread ---------------------------------------------------------------

struct SeedRest::State {
    QString factory, app;  // app: clean, absolute
    // To copy, in this order unless asked for: first the windowFiles a start reads before its
    // window, then the rest.
    std::vector<SeedFile> files;
    std::size_t windowFiles = 0;
    // A new seed's mark, made by the thread before its first copy (none for a seed that is
    // finished), and what it is listed with.
    QString markToLay, appAsGiven;
    SeedCopies alsoCopy;
    SeedPieces pieces;
    QStringList foldersToMake;  // relative to app
    Faults damaged;             // of the factory tree: told at the end, the mark kept
    // Whether the files, folders and keys are known: readers wait for it.
    bool listed = false;
    std::vector<QString> laid;  // every copy of the seed (absolute): synced at its end
    // Every folder of the seed: the names given before the window are synced with the rest.
    std::set<QString> folders;
    timespec stamp{};
    std::unique_ptr<PieceMaker> maker;  // used by the thread alone
    std::set<QString> keys;             // of every copy of the seed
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
    std::vector<SeedFile> next(std::size_t &cursor)
    {
        static const std::size_t kBatch = 32;
        std::vector<SeedFile> batch;
        std::set<QString> taken;
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            changed.wait(hold, [this] { return stop || begun || !wanted.empty(); });
            if (stop)
                return batch;
            while (!wanted.empty() && batch.size() < kBatch) {
                const QString key = wanted.front();
                wanted.pop_front();
                if (const auto it = pending.find(key); it != pending.end() && taken.insert(key).second)
                    batch.push_back(files[it->second]);
            }
            if (!batch.empty())
                return batch;  // a reader waits for these alone
            if (begun)
                break;
        }
        for (; cursor < files.size() && batch.size() < kBatch; ++cursor) {
            const QString key = seedKey(files[cursor].to);
            if (pending.count(key) && taken.insert(key).second)
                batch.push_back(files[cursor]);
        }
        return batch;
    }

    void placed(const std::vector<SeedFile> &batch)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            for (const SeedFile &file : batch)
                pending.erase(seedKey(file.to));
        }
        changed.notify_all();
    }

    void end(bool success, const QString &why)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            finished = true;
            ok = success;
            error = why;
        }
        changed.notify_all();
        std::function<void(bool, const QString &)> tell;
        {
            std::lock_guard<std::mutex> hold(endLock);
            ended = true;
            tell = std::move(onEnd);
        }
        if (tell)
            tell(success, why);
    }

    // Takes the tree's files, the window's first, and folders as the seed's.
    void publish(const FactoryTree &tree)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            // What is missing, the program's removals among it, is copied again.
            files = tree.first;
            files.insert(files.end(), tree.rest.begin(), tree.rest.end());
            windowFiles = tree.first.size();
            foldersToMake = tree.folders;
            damaged = tree.damaged;
            // The paths are made by hand: a seed lays some nine hundred files.
            const QString under = app + QLatin1Char('/');
            folders.insert(app);
            for (const QString &folder : tree.folders)
                folders.insert(QDir::cleanPath(under + folder));
            laid.reserve(files.size());
            for (std::size_t i = 0; i < files.size(); ++i) {
                laid.push_back(under + files[i].to);
                pending.emplace(*keys.insert(seedKey(files[i].to)).first, i);
            }
            listed = true;
        }
        changed.notify_all();
    }

    // Called with the lock held.
    void holdUntilListed(std::unique_lock<std::mutex> &hold)
    {
        changed.wait(hold, [this] { return listed || finished; });
    }

    // Lays the files a start reads before its window, one by one in the order it reads them, so
    // that a reader waits for little more than its own file; readers of other files wait until
    // these are laid. A failure here ends the seed: the start cannot show its window.
    bool layWindowFiles()
    {
        Faults failed;
        if (!markToLay.isEmpty()) {
            const FactoryTree tree = listFactory(factory, app, alsoCopy, pieces);
            publish(tree);
            // A factory tree with a folder that cannot be read would seed a folder without its
            // files: nothing is written.
            if (!tree.unread.empty()) {
                end(false, copyFailedText(tree.unread, appAsGiven));
                return false;
            }
            int error = 0;
            if (cutHere(markToLay) || !writeMark(app, kRestMark, stamp, error)) {
                end(false, error == 0 ? QStringLiteral("cut short") : folderNotWritableText(appAsGiven, error));
                return false;
            }
            if (!makeFolders(app, foldersToMake, failed)) {
                end(false, copyFailedText(failed, appAsGiven));
                return false;
            }
        }
        for (std::size_t i = 0; i < windowFiles; ++i) {
            {
                std::lock_guard<std::mutex> hold(lock);
                if (stop)
                    return false;  // the mark stays: the next start finishes the copy
            }
            const std::vector<SeedFile> one{files[i]};
            if (copyBatch(factory, app, one, false, stamp, *maker, failed) == Result::Cut) {
                end(false, QStringLiteral("cut short"));
                return false;
            }
            placed(one);
        }
        if (!failed.empty()) {
            end(false, copyFailedText(failed, appAsGiven));
            return false;
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            windowDone = true;
        }
        changed.notify_all();
        return true;
    }

    void run()
    {
        // Beside a first start's window the processor is short: the main thread, the font
        // configuration's and the font comparison's threads all run before the window's files
        // are needed, so the seed gives way to them (and, after the window, to the user's other
        // programs); a start that waits for a file leaves the seed a processor. A refusal
        // leaves it as it was.
        setpriority(PRIO_PROCESS, gettid(), 10);
        if (!layWindowFiles())
            return;
        Faults failed;
        std::size_t cursor = windowFiles;
        for (std::vector<SeedFile> batch = next(cursor); !batch.empty(); batch = next(cursor)) {
            if (copyBatch(factory, app, batch, false, stamp, *maker, failed) == Result::Cut)
                return end(false, QStringLiteral("cut short"));
            placed(batch);
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            if (stop)
                return;  // the mark stays: the next start finishes the copy
        }
        if (failed.empty())
            syncSeed(laid, folders, failed);
        // What the tree could not give: the rest is on the disk, and the mark stays, so that the
        // next start copies these once the tree is mended.
        failed.insert(failed.end(), damaged.begin(), damaged.end());
        if (!failed.empty()) {
            const QString why = copyFailedText(failed, appAsGiven);
            qWarning("velmiro: %s", qPrintable(QString(why).replace(QLatin1Char('\r'), QLatin1Char(' '))));
            return end(false, why);
        }
        // Only now is the seed complete.
        const QString mark = QDir(app).filePath(QLatin1String(kRestMark));
        if (cutHere(mark))
            return end(false, QStringLiteral("cut short"));
        const base::OwnFolder folder = base::OwnFolder::open(app, false);
        if (!folder.isOpen() || !folder.removeFile(QLatin1String(kRestMark)) || !folder.sync()) {
            const QString why = folderNotWritableText(app, errno);
            qWarning("velmiro: %s", qPrintable(why));
            return end(false, why);
        }
        end(true, QString());
    }

    // Key of path relative to the program folder; false when it lies outside. The folder
    // itself has the empty key.
    bool keyOf(const QString &path, QString &key) const
    {
        const QString clean = QDir::cleanPath(path);
        if (clean.compare(app, Qt::CaseInsensitive) == 0) {
            key.clear();
            return true;
        }
        if (clean.size() <= app.size() + 1 || clean.at(app.size()) != QLatin1Char('/') ||
            !clean.startsWith(app, Qt::CaseInsensitive))
            return false;
        key = seedKey(clean.mid(app.size() + 1));
        return true;
    }

    // The pending keys at or beneath key. Called with the lock held.
    std::vector<QString> pendingUnder(const QString &key) const
    {
        std::vector<QString> found;
        if (key.isEmpty()) {
            for (const auto &p : pending)
                found.push_back(p.first);
            return found;
        }
        if (pending.count(key))
            found.push_back(key);
        const QString below = key + QLatin1Char('/');
        for (auto it = pending.lower_bound(below); it != pending.end() && it->first.startsWith(below); ++it)
            found.push_back(it->first);
        return found;
    }

    // Called with the lock held.
    void startLocked()
    {
        if (started || stop)
            return;
        started = true;
        worker = std::thread([this] { run(); });
    }

    bool waitFor(const QString &path)
    {
        QString key;
        if (!keyOf(path, key))
            return false;
        std::unique_lock<std::mutex> hold(lock);
        holdUntilListed(hold);
        std::vector<QString> keys = pendingUnder(key);
        if (finished || keys.empty())
            return false;
        wanted.insert(wanted.begin(), keys.begin(), keys.end());
        ++readers;
        startLocked();
        changed.notify_all();
        changed.wait(hold, [&] { return finished || pendingUnder(key).empty(); });
        --readers;
        return true;
    }
};

namespace {

// The seeds under way in this process, for the readers that wait.
std::mutex activeLock;
std::vector<std::shared_ptr<SeedRest::State>> activeSeeds;
std::atomic<int> activeCount{0};

// Cheap when there are none: no lock is taken.
std::vector<std::shared_ptr<SeedRest::State>> seedsUnderWay()
{
    if (activeCount.load(std::memory_order_acquire) == 0)
        return {};
    std::lock_guard<std::mutex> hold(activeLock);
    return activeSeeds;
}

}  // namespace

SeedRest::SeedRest(std::shared_ptr<State> state) : state_(std::move(state))
{
    {
        std::lock_guard<std::mutex> hold(activeLock);
        activeSeeds.push_back(state_);
        activeCount.store(int(activeSeeds.size()), std::memory_order_release);
    }
}

void SeedRest::begin()
{
    {
        std::lock_guard<std::mutex> hold(state_->lock);
        state_->begun = true;
        state_->startLocked();
    }
    state_->changed.notify_all();
}

SeedRest::~SeedRest()
{
    {
        std::lock_guard<std::mutex> hold(state_->lock);
        state_->stop = true;
    }
    state_->changed.notify_all();
    if (state_->worker.joinable())
        state_->worker.join();
    {
        std::lock_guard<std::mutex> hold(state_->lock);
        state_->finished = true;
    }
    state_->changed.notify_all();
    std::lock_guard<std::mutex> hold(activeLock);
    activeSeeds.erase(std::remove(activeSeeds.begin(), activeSeeds.end(), state_), activeSeeds.end());
    activeCount.store(int(activeSeeds.size()), std::memory_order_release);
}

bool SeedRest::wait(QString *error)
{
    begin();
    std::unique_lock<std::mutex> hold(state_->lock);
    state_->changed.wait(hold, [this] { return state_->finished; });
    if (error)
        *error = state_->error;
    return state_->ok;
}

bool SeedRest::waitFor(const QString &path) { return state_->waitFor(path); }

void SeedRest::whenEnded(std::function<void(bool ok, const QString &error)> tell)
{
    {
        std::lock_guard<std::mutex> hold(state_->endLock);
        if (!state_->ended) {
            state_->onEnd = std::move(tell);
            return;
        }
    }
    bool ok = false;
    QString error;
    {
        std::lock_guard<std::mutex> hold(state_->lock);
        ok = state_->ok;
        error = state_->error;
    }
    if (tell)
        tell(ok, error);
}

void SeedRest::startWindowFiles()
{
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->startLocked();
}

void SeedRest::copySoon(const QStringList &paths)
{
    std::lock_guard<std::mutex> hold(state_->lock);
    // Behind the readers that wait; the thread takes them once the window's files are laid, and
    // passes over what it has laid already or does not lay.
    for (const QString &path : paths)
        if (QString key; state_->keyOf(path, key) && !key.isEmpty())
            state_->wanted.push_back(key);
    state_->changed.notify_all();
}

bool SeedRest::waitForWindowFiles(QString *error)
{
    std::unique_lock<std::mutex> hold(state_->lock);
    state_->changed.wait(hold, [this] { return state_->windowDone || state_->finished; });
    if (error && !state_->windowDone)
        *error = state_->error;
    return state_->windowDone;
}

bool awaitSeeded(const QString &path)
{
    if (path.isEmpty())
        return false;
    bool waited = false;
    for (const auto &s : seedsUnderWay())
        waited = s->waitFor(path) || waited;
    return waited;
}

bool seedWillLay(const QString &path)
{
    if (path.isEmpty())
        return false;
    for (const auto &s : seedsUnderWay()) {
        QString key, target;
        if (!s->keyOf(path, key) || key.isEmpty())
            continue;
        {
            std::unique_lock<std::mutex> hold(s->lock);
            s->holdUntilListed(hold);
            const auto it = s->pending.find(key);
            if ((s->finished && !s->ok) || it == s->pending.end())
                continue;
            target = s->app + QLatin1Char('/') + s->files[it->second].to;
        }
        // A copy is named only where nothing stands: it lays a plain file there.
        if (!exists(target))
            return true;
    }
    return false;
}

QString seedSourceOf(const QString &path)
{
    if (path.isEmpty())
        return {};
    for (const auto &s : seedsUnderWay()) {
        QString key;
        if (!s->keyOf(path, key) || key.isEmpty())
            continue;
        std::unique_lock<std::mutex> hold(s->lock);
        s->holdUntilListed(hold);
        if (s->finished && !s->ok)
            continue;
        // A copy of the factory file of the same name, not a further copy or a piece: the
        // factory holds it, or the folder, under the name the program folder is given.
        for (const QString &pending : s->pendingUnder(key)) {
            const SeedFile &file = s->files[s->pending.at(pending)];
            if (file.piece < 0 && file.from == file.to)
                return s->factory + QLatin1Char('/') + file.from.left(key.size());
        }
    }
    return {};
}

bool seedCopiesInto(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    for (const auto &s : seedsUnderWay()) {
        QString key;
        if (!s->keyOf(folder, key))
            continue;
        std::unique_lock<std::mutex> hold(s->lock);
        s->holdUntilListed(hold);
        if (s->finished && !s->ok)
            continue;
        if (key.isEmpty() ? !s->keys.empty() : [&] {
                const QString below = key + QLatin1Char('/');
                const auto it = s->keys.lower_bound(below);
                return it != s->keys.end() && it->startsWith(below);
            }())
            return true;
    }
    return false;
}

void setSeedStepHookForTesting(std::function<bool(const QString &)> hook)
{
    std::lock_guard<std::mutex> hold(stepHookLock);
    stepHook = std::move(hook);
}

int SeedRest::readersWaiting() const
{
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->readers;
}

// ---- The factory tree's list of its files --------------------------------------------------------

QStringList parseFactoryFileList(const QByteArray &bytes)
{
    // Longer than any path the system takes.
    constexpr qsizetype kLongestPath = 4096;
    QStringList paths;
    for (const QString &line : base::DecodeTextLines(bytes)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.size() > kLongestPath ||
            line.contains(QChar(0)) || line.startsWith(QLatin1Char('/')))
            continue;
        const QStringList parts = line.split(QLatin1Char('/'));
        if (std::any_of(parts.begin(), parts.end(), [](const QString &part) {
                return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
            }))
            continue;
        paths << line;
    }
    return paths;
}

bool factoryListNames(const QString &factory, const QString &relativePath)
{
    QByteArray bytes;
    if (base::ReadWholeFile(QDir(factory).filePath(QLatin1String(kFactoryFileList)), base::kMaxSettingsFileBytes,
                            bytes) != base::FileRead::Read)
        return false;
    const QStringList listed = parseFactoryFileList(bytes);
    return std::any_of(listed.begin(), listed.end(),
                       [&](const QString &path) { return path.compare(relativePath, Qt::CaseInsensitive) == 0; });
}

// ---- Which files the window needs --------------------------------------------------------------

namespace {

char lowered(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// Whether text (in lower case) matches the shell pattern without regard to case: '*' for any
// run of characters but '/', "[x-y]" for one character of a range, any other character for
// itself. Cheaper than a regular expression or fnmatch for the few hundred files of a seed.
bool globMatches(const char *pattern, QStringView text)
{
    for (; *pattern; ++pattern) {
        if (*pattern == '*') {
            for (qsizetype i = 0;; ++i) {
                if (globMatches(pattern + 1, text.mid(i)))
                    return true;
                if (i == text.size() || text[i] == u'/')
                    return false;
            }
        }
        if (text.isEmpty())
            return false;
        const char16_t c = text.front().unicode();
        if (*pattern == '[') {
            if (c < char16_t(lowered(pattern[1])) || c > char16_t(lowered(pattern[3])))
                return false;
            pattern += 4;  // at the ']'
        } else if (c != char16_t(lowered(*pattern))) {
            return false;
        }
        text = text.mid(1);
    }
    return text.isEmpty();
}

int windowPlace(const QString &relativePath)
{
    // What a first start reads before its first paint, with the factory settings, in the order
    // it first reads them: the menus' images (the window's constructor), the settings and the
    // first page's lists, events, diaries and places, the pictures of the event categories and
    // the Moon. Everything else comes after the paint: a file that is only looked for before it
    // (a required sound, a page's picture) is taken as there while the seed lays it
    // (seedWillLay), a reader of a file missing from this list waits for its copy (it costs a
    // wait, never a wrong read), and the program's fonts, which the window's constructor
    // compares with the system's, are read from their factory copies (seedSourceOf).
    static const char *const kBefore[] = {
        "Resources/ImageList[1-2].png",
        "*.ini",             // the settings files of the top folder
        "Velmiro 2009.url",  // the first run's shortcuts
        "README.RTF",
        "Data/SCHEMES.INI",
        "Data/Scheme601.TXT",  // the factory settings' event scheme
        "Data/TimeZones.TXT",
        "Data/QUOTES.DAT",
        "Data/DIARY.TXT",
        "Data/DIARY_2010.TXT",
        "Data/CONTACTS.TXT",
        "Data/Memorised Locations.TXT",
        "Backgrounds/[0-1][0-9] - *",  // the event categories' pictures
        "Backgrounds/MOON*",
        "Backgrounds/NM3.BMP",  // the phase symbols
        "Backgrounds/FQ3.BMP",
        "Backgrounds/FM3.BMP",
        "Backgrounds/LQ3.BMP",
        "Backgrounds/Lunar Surface.JPG",  // the factory pictures of three pages: their paths are taken
        "Backgrounds/Mars.JPG",
        "Backgrounds/Seashore.JPG",
        "Moons/*",
        "Resources/BUSY_BEE.cur",
        "Resources/NVLICON.ico",
    };
    const QString path = lowerCase(relativePath);
    for (int i = 0; i < int(std::size(kBefore)); ++i)
        if (globMatches(kBefore[i], path))
            return i;
    return -1;
}

}  // namespace

bool neededBeforeWindow(const QString &relativePath) { return windowPlace(relativePath) >= 0; }

// ---- The seed ----------------------------------------------------------------------------------

namespace {

// The names, case-folded, of the folders and plain files directly in folder, links to them among
// them (not links to nothing, pipes, sockets or devices). Read straight from the folder: every
// start asks, twice.
std::set<QString> foldedNamesIn(const QString &folder)
{
    std::set<QString> names;
    const QByteArray path = QFile::encodeName(folder);
    base::ForEachEntry(path, [&](const char *name, unsigned char kind) {
        const unsigned char seen = kind == DT_LNK ? linkedKind(path + '/' + name) : kind;
        if (seen == DT_DIR || seen == DT_REG)
            names.insert(QFile::decodeName(name).toCaseFolded());
    });
    return names;
}

}  // namespace

bool holdsProgramFiles(const QString &factory, const QString &app) { return !programFilesIn(factory, app).isEmpty(); }

QStringList programFilesIn(const QString &factory, const QString &app)
{
    const std::set<QString> factoryNames = foldedNamesIn(factory);
    QStringList held;
    const QByteArray path = QFile::encodeName(app);
    base::ForEachEntry(path, [&](const char *name, unsigned char kind) {
        const unsigned char seen = kind == DT_LNK ? linkedKind(path + '/' + name) : kind;
        const QString shown = QFile::decodeName(name);
        if ((seen == DT_DIR || seen == DT_REG) && factoryNames.count(shown.toCaseFolded()))
            held << shown;
    });
    held.sort(Qt::CaseInsensitive);
    return held;
}

SeedOutcome startSeedForWindow(const QString &factory, const QString &app, QString *error,
                               std::unique_ptr<SeedRest> *rest, const SeedCopies &alsoCopy, const SeedPieces &pieces)
{
    const QString seedMark = QDir(app).filePath(QLatin1String(kSeedMark));
    const QString restMark = QDir(app).filePath(QLatin1String(kRestMark));
    const bool earlier = exists(seedMark), resumed = exists(restMark);
    if (!earlier && !resumed && !factory.isEmpty() && holdsProgramFiles(factory, app))
        return SeedOutcome::Untouched;
    auto fail = [&](const QString &what) {
        if (error)
            *error = what;
        return SeedOutcome::Failed;
    };
    if (factory.isEmpty() || !QFileInfo(factory).isDir())
        return fail(QStringLiteral("The files installed with Velmiro were not found, so the program folder\r%1\r"
                                   "cannot be set up.")
                        .arg(QDir::toNativeSeparators(app)));
    auto cannotWrite = [&](int error) { return fail(folderNotWritableText(app, error)); };
    if (int made = 0; !makeFolderPath(app, &made))
        return cannotWrite(made);
    auto state = std::make_shared<SeedRest::State>();
    state->factory = factory;
    state->app = QDir::cleanPath(QDir(app).absolutePath());
    state->appAsGiven = app;
    state->maker = std::make_unique<PieceMaker>(factory, pieces);
    // The mark comes first, on the disk with its time: a folder holding any program file or
    // folder without it counts as seeded. A new seed is listed, and its mark and folders made, by
    // its thread before its first copy; a seed to finish has them made, and its damaged copies
    // copied again, before this answers.
    if (resumed || earlier) {
        const FactoryTree tree = listFactory(factory, state->app, alsoCopy, pieces);
        if (!tree.unread.empty())
            return fail(copyFailedText(tree.unread, app));
        Faults failed;
        if (resumed) {
            struct stat st {};
            if (::stat(QFile::encodeName(restMark).constData(), &st) != 0)
                return cannotWrite(errno);
            state->stamp = st.st_mtim;
        } else {
            int error = 0;
            if (cutHere(restMark) || !writeMark(app, kRestMark, state->stamp, error))
                return error == 0 ? fail(QStringLiteral("cut short")) : cannotWrite(error);
        }
        if (earlier) {
            if (cutHere(seedMark))
                return fail(QStringLiteral("cut short"));
            if (!base::RemoveFile(seedMark))
                return cannotWrite(errno);
        }
        if (!makeFolders(app, tree.folders, failed))
            return fail(copyFailedText(failed, app));
        // Copies that lost bytes to a power cut, copied again before the window reads any:
        // nothing else writes in the folder yet. After an earlier version's seed whose window
        // never ran every file there is a copy.
        std::vector<SeedFile> damaged;
        for (const std::vector<SeedFile> *part : {&tree.first, &tree.rest})
            for (const SeedFile &file : *part) {
                const QString target = QDir(app).filePath(file.to);
                if ((earlier ? isPlainFile(target) : carriesStamp(target, state->stamp)) &&
                    !state->maker->holdsSeedBytes(file, target))
                    damaged.push_back(file);
            }
        if (copyBatch(factory, app, damaged, true, state->stamp, *state->maker, failed) == Result::Cut)
            return fail(QStringLiteral("cut short"));
        if (!failed.empty())
            return fail(copyFailedText(failed, app));
        state->publish(tree);
    } else {
        state->markToLay = restMark;
        state->alsoCopy = alsoCopy;
        state->pieces = pieces;
    }
    rest->reset(new SeedRest(std::move(state)));
    (*rest)->startWindowFiles();
    return SeedOutcome::Seeded;
}

SeedOutcome seedProgramFolderForWindow(const QString &factory, const QString &app, QString *error,
                                       std::unique_ptr<SeedRest> *rest, const SeedCopies &alsoCopy,
                                       const SeedPieces &pieces)
{
    std::unique_ptr<SeedRest> started;
    const SeedOutcome outcome = startSeedForWindow(factory, app, error, &started, alsoCopy, pieces);
    if (outcome != SeedOutcome::Seeded)
        return outcome;
    QString why;
    if (started->waitForWindowFiles(&why) && (rest || started->wait(&why))) {
        if (rest)
            *rest = std::move(started);
        return SeedOutcome::Seeded;
    }
    started.reset();
    if (error)
        *error = why;
    return SeedOutcome::Failed;
}

SeedOutcome seedProgramFolder(const QString &factory, const QString &app, QString *error, const SeedCopies &alsoCopy,
                              const SeedPieces &pieces)
{
    return seedProgramFolderForWindow(factory, app, error, nullptr, alsoCopy, pieces);
}

}  // namespace platform
