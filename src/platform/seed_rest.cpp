// The rest of a seed, on its own thread: the window's files first, one by one in the order a
// start reads them, then the rest in small batches once the window has painted; a reader of a
// file not laid yet has it copied first and waits for it. At the end the seed is forced to the
// disk and its mark taken away. The seeds under way in the process answer the program's paths.
#include "platform/seeding_internal.h"

#include "base/own_folder.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Lower case, '/'-separated, relative to the program folder: how waiting readers and the copy
// name a file (the program matches names without regard to case).
QString seedKey(const QString &rel) { return seeding::lowerCase(rel); }

}  // namespace

std::vector<seeding::SeedFile> SeedRest::State::next(std::size_t &cursor)
{
    static const std::size_t kBatch = 32;
    std::vector<seeding::SeedFile> batch;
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

void SeedRest::State::placed(const std::vector<seeding::SeedFile> &batch)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        for (const seeding::SeedFile &file : batch)
            pending.erase(seedKey(file.to));
    }
    changed.notify_all();
}

void SeedRest::State::end(bool success, const QString &why)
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

void SeedRest::State::publish(const seeding::FactoryTree &tree)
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

void SeedRest::State::holdUntilListed(std::unique_lock<std::mutex> &hold)
{
    changed.wait(hold, [this] { return listed || finished; });
}

bool SeedRest::State::layWindowFiles()
{
    seeding::Faults failed;
    if (!markToLay.isEmpty()) {
        const seeding::FactoryTree tree = seeding::listFactory(factory, app, alsoCopy, pieces);
        publish(tree);
        // A factory tree with a folder that cannot be read would seed a folder without its
        // files: nothing is written.
        if (!tree.unread.empty()) {
            end(false, seeding::copyFailedText(tree.unread, appAsGiven));
            return false;
        }
        int error = 0;
        if (seeding::cutHere(markToLay) || !seeding::writeMark(app, seeding::kRestMark, stamp, error)) {
            end(false, error == 0 ? QStringLiteral("cut short") : folderNotWritableText(appAsGiven, error));
            return false;
        }
        if (!seeding::makeFolders(app, foldersToMake, failed)) {
            end(false, seeding::copyFailedText(failed, appAsGiven));
            return false;
        }
    }
    for (std::size_t i = 0; i < windowFiles; ++i) {
        {
            std::lock_guard<std::mutex> hold(lock);
            if (stop)
                return false;  // the mark stays: the next start finishes the copy
        }
        const std::vector<seeding::SeedFile> one{files[i]};
        if (seeding::copyBatch(factory, app, one, false, stamp, *maker, failed) == seeding::Result::Cut) {
            end(false, QStringLiteral("cut short"));
            return false;
        }
        placed(one);
    }
    if (!failed.empty()) {
        end(false, seeding::copyFailedText(failed, appAsGiven));
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        windowDone = true;
    }
    changed.notify_all();
    return true;
}

void SeedRest::State::run()
{
    // Beside a first start's window the processor is short: the main thread, the font
    // configuration's and the font comparison's threads all run before the window's files
    // are needed, so the seed gives way to them (and, after the window, to the user's other
    // programs); a start that waits for a file leaves the seed a processor. A refusal
    // leaves it as it was.
    setpriority(PRIO_PROCESS, gettid(), 10);
    if (!layWindowFiles())
        return;
    seeding::Faults failed;
    std::size_t cursor = windowFiles;
    for (std::vector<seeding::SeedFile> batch = next(cursor); !batch.empty(); batch = next(cursor)) {
        if (seeding::copyBatch(factory, app, batch, false, stamp, *maker, failed) == seeding::Result::Cut)
            return end(false, QStringLiteral("cut short"));
        placed(batch);
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        if (stop)
            return;  // the mark stays: the next start finishes the copy
    }
    if (failed.empty())
        seeding::syncSeed(laid, folders, failed);
    // What the tree could not give: the rest is on the disk, and the mark stays, so that the
    // next start copies these once the tree is mended.
    failed.insert(failed.end(), damaged.begin(), damaged.end());
    if (!failed.empty()) {
        const QString why = seeding::copyFailedText(failed, appAsGiven);
        qWarning("velmiro: %s", qPrintable(QString(why).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        return end(false, why);
    }
    // Only now is the seed complete.
    const QString mark = QDir(app).filePath(QLatin1String(seeding::kRestMark));
    if (seeding::cutHere(mark))
        return end(false, QStringLiteral("cut short"));
    const base::OwnFolder folder = base::OwnFolder::open(app, false);
    if (!folder.isOpen() || !folder.removeFile(QLatin1String(seeding::kRestMark)) || !folder.sync()) {
        const QString why = folderNotWritableText(app, errno);
        qWarning("velmiro: %s", qPrintable(why));
        return end(false, why);
    }
    end(true, QString());
}

bool SeedRest::State::keyOf(const QString &path, QString &key) const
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

std::vector<QString> SeedRest::State::pendingUnder(const QString &key) const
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

void SeedRest::State::startLocked()
{
    if (started || stop)
        return;
    started = true;
    worker = std::thread([this] { run(); });
}

bool SeedRest::State::waitFor(const QString &path)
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
        if (!seeding::exists(target))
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
            const seeding::SeedFile &file = s->files[s->pending.at(pending)];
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

int SeedRest::readersWaiting() const
{
    std::lock_guard<std::mutex> hold(state_->lock);
    return state_->readers;
}

}  // namespace platform
