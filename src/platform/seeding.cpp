// Seeding the program folder from the installed factory tree, safe against a start that is
// cut short at any point.
//
// Every copy is written under a passing name, forced to the disk and only then given its own
// name: a factory file under its own name is whole, whatever stopped the seed. Two marks say
// how far a seed came. The first stands from before the first copy until the files the window
// needs are copied; a start that finds it copies every factory file again (the window never
// ran, so nothing there is the user's). It then becomes the second, in one rename, which
// stands until every file and every folder's names are on the disk; a start that finds it
// copies only what is missing, since the window may already have changed what was copied.
//
// The files are synced side by side, each part's at its end, and the folders once, before the
// second mark goes; never the whole file system, which would also wait for whatever other
// programs wrote there.
#include "platform/platform_options.h"

#include "base/folder_sync.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

const char kSeedMark[] = ".velmiro-seed-incomplete";
const char kRestMark[] = ".velmiro-seed-rest";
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

// The mark's name is what counts, not its words: only the folder holding it is synced.
// reason: the system's own, taken at the call that failed.
bool writeMark(const QString &mark, const char *text, QString &reason)
{
    const std::size_t size = std::strlen(text);
    const int fd = ::open(QFile::encodeName(mark).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, text, size) == ssize_t(size);
    if (!ok)
        reason = systemReason(errno ? errno : ENOSPC);
    if (fd >= 0)
        ::close(fd);
    if (ok && !base::SyncFolder(QFileInfo(mark).absolutePath())) {
        reason = systemReason(errno);
        ok = false;
    }
    return ok;
}

bool exists(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Gives the copy its own name. Without replace, a file already there (one the program wrote
// meanwhile) stays and the copy goes: answers EEXIST then. 0 when named.
int nameCopy(const QString &passing, const QString &target, bool replace)
{
    const QByteArray from = QFile::encodeName(passing), to = QFile::encodeName(target);
    if (replace)
        return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    int error = errno;
    // File systems without that kind of rename: a second link fails just as well on a name
    // that is taken; without links either, the name is checked first.
    if (error == EINVAL || error == ENOSYS) {
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return 0;
        }
        error = errno;
        if (error != EEXIST)
            error = exists(target) ? EEXIST : (::rename(from.constData(), to.constData()) == 0 ? 0 : errno);
    }
    if (error == EEXIST)
        ::unlink(from.constData());
    return error;
}

// The factory tree, as paths relative to its top ('/'-separated), in a fixed order.
struct FactoryTree {
    QStringList folders, first, rest;
};

FactoryTree listFactory(const QString &factory)
{
    FactoryTree tree;
    const QDir top(factory);
    QDirIterator dirs(factory, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext())
        tree.folders << top.relativeFilePath(dirs.next());
    QDirIterator files(factory, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString rel = top.relativeFilePath(files.next());
        (neededBeforeWindow(rel) ? tree.first : tree.rest) << rel;
    }
    tree.folders.sort();
    tree.first.sort();
    tree.rest.sort();
    return tree;
}

enum class Result { Done, Failed, Cut };

// Copies the files (relative paths) from the factory tree into the program folder: all under
// their passing names, then all forced to the disk, then each given its own name. Without
// replace, a file there already is kept. The folders that received a copy go into written,
// what failed into failed.
Result copyBatch(const QString &factory, const QString &app, const QStringList &files, bool replace,
                 std::set<QString> &written, QStringList &failed)
{
    const QDir from(factory), to(app);
    std::vector<QString> passing, targets;
    for (const QString &rel : files) {
        const QString target = to.filePath(rel), temporary = target + QLatin1String(kPassingSuffix);
        if (cutHere(temporary))
            return Result::Cut;
        ::unlink(QFile::encodeName(temporary).constData());  // left by a seed cut short
        if (!replace && exists(target))
            continue;
        QString reason;
        if (copyFileUnsynced(from.filePath(rel), temporary, reason)) {
            passing.push_back(temporary);
            targets.push_back(target);
        } else {
            failed << QStringLiteral("%1 (%2)").arg(target, reason);
        }
    }
    const std::vector<int> synced = base::SyncFiles(passing);
    for (std::size_t i = 0; i < passing.size(); ++i) {
        if (synced[i] != 0) {
            failed << QStringLiteral("%1 (%2)").arg(targets[i], systemReason(synced[i]));
            ::unlink(QFile::encodeName(passing[i]).constData());
            continue;
        }
        if (cutHere(targets[i]))
            return Result::Cut;
        const int error = nameCopy(passing[i], targets[i], replace);
        if (error == 0)
            written.insert(QFileInfo(targets[i]).absolutePath());
        else if (error != EEXIST)
            failed << QStringLiteral("%1 (%2)").arg(targets[i], systemReason(error));
    }
    return failed.isEmpty() ? Result::Done : Result::Failed;
}

// Puts the names in the folders on the disk (side by side, as the files).
void syncFolders(const std::set<QString> &folders, QStringList &failed)
{
    const std::vector<QString> list(folders.begin(), folders.end());
    const std::vector<int> synced = base::SyncFiles(list);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (synced[i] != 0)
            failed << QStringLiteral("%1 (%2)").arg(list[i], systemReason(synced[i]));
}

QString copyFailedText(const QStringList &failed)
{
    return QStringLiteral("Could not copy %1 into the program folder").arg(failed.join(QStringLiteral(", ")));
}

// Lower case, '/'-separated, relative to the program folder: how waiting readers and the copy
// name a file (the program matches names without regard to case).
QString seedKey(const QString &rel) { return rel.toLower(); }

}  // namespace

// ---- The rest, on its own thread ---------------------------------------------------------------

struct SeedRest::State {
    QString factory, app;  // app: clean, absolute
    QStringList files;     // relative, in the order copied unless asked for
    // Every folder of the tree: the names copied before the window are synced with the rest.
    std::set<QString> folders;
    std::mutex lock;
    std::condition_variable changed;
    std::set<QString> pending;   // keys not copied yet
    std::deque<QString> wanted;  // keys readers wait for, copied first
    bool started = false, stop = false, finished = false, ok = false;
    int readers = 0;  // waiting in waitFor
    QString error;
    std::thread worker;

    // The next files to copy, those readers wait for first; empty when none is left or the
    // copy is to stop. Small batches, so that a reader waits for little more than its file.
    QStringList next(std::size_t &cursor)
    {
        static const int kBatch = 32;
        QStringList batch;
        std::set<QString> taken;
        std::lock_guard<std::mutex> hold(lock);
        if (stop)
            return batch;
        while (!wanted.empty() && batch.size() < kBatch) {
            const QString key = wanted.front();
            wanted.pop_front();
            if (pending.count(key) && taken.insert(key).second)
                for (const QString &rel : files)
                    if (seedKey(rel) == key) {
                        batch << rel;
                        break;
                    }
        }
        if (!batch.isEmpty())
            return batch;  // a reader waits for these alone
        for (; cursor < std::size_t(files.size()) && batch.size() < kBatch; ++cursor) {
            const QString &rel = files[qsizetype(cursor)];
            if (pending.count(seedKey(rel)) && taken.insert(seedKey(rel)).second)
                batch << rel;
        }
        return batch;
    }

    void placed(const QStringList &batch)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            for (const QString &rel : batch)
                pending.erase(seedKey(rel));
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
    }

    void run()
    {
        std::set<QString> written = folders;
        QStringList failed;
        std::size_t cursor = 0;
        for (QStringList batch = next(cursor); !batch.isEmpty(); batch = next(cursor)) {
            if (copyBatch(factory, app, batch, false, written, failed) == Result::Cut)
                return end(false, QStringLiteral("cut short"));
            placed(batch);
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            if (stop)
                return;  // the mark stays: the next start finishes the copy
        }
        syncFolders(written, failed);
        if (!failed.isEmpty()) {
            const QString why = copyFailedText(failed);
            qWarning("velmiro: %s", qPrintable(why));
            return end(false, why);
        }
        // Only now is the seed complete.
        const QString mark = QDir(app).filePath(QLatin1String(kRestMark));
        if (cutHere(mark))
            return end(false, QStringLiteral("cut short"));
        if (::unlink(QFile::encodeName(mark).constData()) != 0 || !base::SyncFolder(app)) {
            const QString why = QStringLiteral("Velmiro cannot write to its folder\r%1 (%2)")
                                    .arg(QDir::toNativeSeparators(app), systemReason(errno));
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
        if (key.isEmpty())
            return {pending.begin(), pending.end()};
        std::vector<QString> found;
        if (pending.count(key))
            found.push_back(key);
        const QString below = key + QLatin1Char('/');
        for (auto it = pending.lower_bound(below); it != pending.end() && it->startsWith(below); ++it)
            found.push_back(*it);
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
    std::lock_guard<std::mutex> hold(state_->lock);
    state_->startLocked();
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

bool awaitSeeded(const QString &path)
{
    if (activeCount.load(std::memory_order_acquire) == 0 || path.isEmpty())
        return false;
    std::vector<std::shared_ptr<SeedRest::State>> seeds;
    {
        std::lock_guard<std::mutex> hold(activeLock);
        seeds = activeSeeds;
    }
    bool waited = false;
    for (const auto &s : seeds)
        waited = s->waitFor(path) || waited;
    return waited;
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

// ---- Which files the window needs --------------------------------------------------------------

bool neededBeforeWindow(const QString &relativePath)
{
    // What a start never reads before its first paint: the pictures, lists and documents of
    // choices other than the factory settings' and of pages opened later. Everything else is
    // copied before the window, so that a file added to the tree is there at once. A file
    // missing from this list costs a wait for its copy, never a wrong read.
    static const char *const kLater[] = {
        "Backgrounds/Type-0[2-9]*",  // the card types other than the first
        "Backgrounds/Type-[1-9]*",
        "Data/Scheme60[2-9].TXT",   // event schemes other than the first
        "Data/world_outlines.txt",  // the globe's coasts and borders
        "Data/ALPHA_2.TXT",         // the lists of places and capitals
        "Data/CAPITALS_2.TXT",
        "Data/Africa.TXT",
        "Data/Asia.TXT",
        "Data/Australasia.TXT",
        "Data/Caribbean.TXT",
        "Data/Europe.TXT",
        "Data/Middle East.TXT",
        "Data/North America.TXT",
        "Data/South America.TXT",
        "Data/UK.TXT",
        "Data/User Defined.TXT",
        "Data/BLOGS.TXT",
        "Data/v6 Extra Events.TXT",
        "Seasons_Nature_0[2-9]/*",  // the nature packs other than the first
        "Help/*",
        "Licences/*",
        "VL 2009 URLs/*",
    };
    // One expression for the whole list: a seed asks this of every file of the factory tree.
    static const QRegularExpression later = [] {
        QStringList alternatives;
        for (const char *p : kLater)
            alternatives << QStringLiteral("(?:%1)").arg(QRegularExpression::wildcardToRegularExpression(
                QString::fromLatin1(p), QRegularExpression::UnanchoredWildcardConversion));
        QRegularExpression all(QRegularExpression::anchoredPattern(alternatives.join(QLatin1Char('|'))),
                               QRegularExpression::CaseInsensitiveOption);
        all.optimize();
        return all;
    }();
    return !later.match(relativePath).hasMatch();
}

// ---- The seed ----------------------------------------------------------------------------------

bool holdsProgramFiles(const QString &factory, const QString &app)
{
    const QStringList ours = QDir(factory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList present = QDir(app).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : present)
        if (ours.contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

SeedOutcome seedProgramFolderForWindow(const QString &factory, const QString &app, QString *error,
                                       std::unique_ptr<SeedRest> *rest)
{
    const QString seedMark = QDir(app).filePath(QLatin1String(kSeedMark));
    const QString restMark = QDir(app).filePath(QLatin1String(kRestMark));
    const bool unfinished = exists(seedMark), restUnfinished = exists(restMark);
    if (!unfinished && !restUnfinished && !factory.isEmpty() && holdsProgramFiles(factory, app))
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
    auto cannotWrite = [&](const QString &reason) {
        return fail(
            QStringLiteral("Velmiro cannot write to its folder\r%1\r(%2)").arg(QDir::toNativeSeparators(app), reason));
    };
    if (!QDir().mkpath(app))
        return cannotWrite(QStringLiteral("the folder cannot be created"));
    const FactoryTree tree = listFactory(factory);
    QStringList failed;
    // The mark comes first: a folder holding any program file or folder without it counts
    // as seeded.
    const bool beforeWindow = unfinished || !restUnfinished;
    QString reason;
    if (beforeWindow && !unfinished &&
        (cutHere(seedMark) || !writeMark(seedMark, "Velmiro is copying its factory files into this folder.\n", reason)))
        return reason.isEmpty() ? fail(QStringLiteral("cut short")) : cannotWrite(reason);
    // Folders first, so the empty ones of the tree (Diagnostics, Snapshots) exist too: the
    // program writes into them but never creates them.
    for (const QString &folder : tree.folders)
        if (!QDir(app).mkpath(folder))
            failed << QDir(app).filePath(folder);
    if (!failed.isEmpty())
        return fail(copyFailedText(failed));

    std::set<QString> allFolders{QDir::cleanPath(app)};
    for (const QString &folder : tree.folders)
        allFolders.insert(QDir::cleanPath(QDir(app).filePath(folder)));
    QStringList later = tree.rest;
    if (beforeWindow) {
        // A seed cut short before the window replaces every copy, but all were written under
        // passing names: the window never ran, so nothing there is the user's.
        QStringList now = tree.first;
        if (!rest || unfinished) {
            now += tree.rest;
            later.clear();
        }
        std::set<QString> written = allFolders;
        if (copyBatch(factory, app, now, unfinished, written, failed) == Result::Cut)
            return fail(QStringLiteral("cut short"));
        if (!failed.isEmpty())
            return fail(copyFailedText(failed));
        if (!later.isEmpty()) {
            // The second mark takes the first one's place in one step. The names copied so
            // far need not be on the disk yet: a file under its own name is whole, and what
            // a crash loses is missing, which the rest's copy fills in.
            if (cutHere(restMark))
                return fail(QStringLiteral("cut short"));
            if (::rename(QFile::encodeName(seedMark).constData(), QFile::encodeName(restMark).constData()) != 0 ||
                !base::SyncFolder(app))
                return cannotWrite(systemReason(errno));
        } else {
            syncFolders(written, failed);
            if (!failed.isEmpty())
                return fail(copyFailedText(failed));
            if (cutHere(seedMark))
                return fail(QStringLiteral("cut short"));
            // Only now is the seed complete.
            if ((restUnfinished && ::unlink(QFile::encodeName(restMark).constData()) != 0) ||
                ::unlink(QFile::encodeName(seedMark).constData()) != 0 || !base::SyncFolder(app))
                return cannotWrite(systemReason(errno));
        }
    } else {
        // The rest of a seed the window already ran with: only what is missing, since the
        // program may have changed what was copied. What a changed rule of this list now
        // wants before the window is fetched first.
        later = tree.first + tree.rest;
    }
    if (later.isEmpty())
        return SeedOutcome::Seeded;
    auto state = std::make_shared<SeedRest::State>();
    state->factory = factory;
    state->app = QDir::cleanPath(QDir(app).absolutePath());
    state->files = later;
    state->folders = allFolders;
    for (const QString &rel : later)
        state->pending.insert(seedKey(rel));
    std::unique_ptr<SeedRest> started(new SeedRest(std::move(state)));
    if (rest) {
        *rest = std::move(started);
        return SeedOutcome::Seeded;
    }
    QString why;
    return started->wait(&why) ? SeedOutcome::Seeded : fail(why);
}

SeedOutcome seedProgramFolder(const QString &factory, const QString &app, QString *error)
{
    return seedProgramFolderForWindow(factory, app, error, nullptr);
}

}  // namespace platform
