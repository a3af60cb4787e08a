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
//
// The seed's parts each have a file: seed_factory_tree.cpp lists what a seed copies,
// seed_window_files.cpp which of it a start reads before its window, seed_copies.cpp the steps
// that write (the mark, the copies, the sync), seed_rest.cpp the thread that lays the copies
// and the readers that wait for one. Here: whether a folder is to be seeded, and the seed's
// start, which finishes a seed cut short before it answers.
#include "platform/seeding_internal.h"

#include "base/folder_entries.h"
#include "base/own_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The names, case-folded, of the folders and plain files directly in folder, links to them among
// them (not links to nothing, pipes, sockets or devices). Read straight from the folder: every
// start asks, twice.
std::set<QString> foldedNamesIn(const QString &folder)
{
    std::set<QString> names;
    const QByteArray path = QFile::encodeName(folder);
    base::ForEachEntry(path, [&](const char *name, unsigned char kind) {
        const unsigned char seen = kind == DT_LNK ? seeding::linkedKind(path + '/' + name) : kind;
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
        const unsigned char seen = kind == DT_LNK ? seeding::linkedKind(path + '/' + name) : kind;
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
    const QString seedMark = QDir(app).filePath(QLatin1String(seeding::kSeedMark));
    const QString restMark = QDir(app).filePath(QLatin1String(seeding::kRestMark));
    const bool earlier = seeding::exists(seedMark), resumed = seeding::exists(restMark);
    if (!earlier && !resumed && !factory.isEmpty() && holdsProgramFiles(factory, app))
        return SeedOutcome::Untouched;
    auto fail = [&](const QString &what) {
        if (error)
            *error = what;
        return SeedOutcome::Failed;
    };
    if (factory.isEmpty() || !QFileInfo(factory).isDir())  // the installed files
        return fail(QStringLiteral("The files installed with Velmiro were not found, so the program folder\r%1\r"
                                   "cannot be set up.")
                        .arg(QDir::toNativeSeparators(app)));
    auto cannotWrite = [&](int error) { return fail(folderNotWritableText(app, error)); };
    if (!base::MakeFolder(app))
        return cannotWrite(errno);
    auto state = std::make_shared<SeedRest::State>();
    state->factory = factory;
    state->app = QDir::cleanPath(QDir(app).absolutePath());
    state->appAsGiven = app;
    state->maker = std::make_unique<seeding::PieceMaker>(factory, pieces);
    // The mark comes first, on the disk with its time: a folder holding any program file or
    // folder without it counts as seeded. A new seed is listed, and its mark and folders made, by
    // its thread before its first copy; a seed to finish has them made, and its damaged copies
    // copied again, before this answers.
    if (resumed || earlier) {
        const seeding::FactoryTree tree = seeding::listFactory(factory, state->app, alsoCopy, pieces);
        if (!tree.unread.empty())
            return fail(seeding::copyFailedText(tree.unread, app));
        seeding::Faults failed;
        if (resumed) {
            struct stat st {};
            if (!base::StatusAt(restMark, st))
                return cannotWrite(errno);
            state->stamp = st.st_mtim;
        } else {
            int error = 0;
            if (seeding::cutHere(restMark) || !seeding::writeMark(app, seeding::kRestMark, state->stamp, error))
                return error == 0 ? fail(QStringLiteral("cut short")) : cannotWrite(error);
        }
        if (earlier) {
            if (seeding::cutHere(seedMark))
                return fail(QStringLiteral("cut short"));
            if (!base::RemoveFile(seedMark))
                return cannotWrite(errno);
        }
        if (!seeding::makeFolders(app, tree.folders, failed))
            return fail(seeding::copyFailedText(failed, app));
        // Copies that lost bytes to a power cut, copied again before the window reads any:
        // nothing else writes in the folder yet. After an earlier version's seed whose window
        // never ran every file there is a copy.
        std::vector<seeding::SeedFile> damaged;
        for (const std::vector<seeding::SeedFile> *part : {&tree.first, &tree.rest})
            for (const seeding::SeedFile &file : *part) {
                const QString target = QDir(app).filePath(file.to);
                if ((earlier ? seeding::isPlainFile(target) : seeding::carriesStamp(target, state->stamp)) &&
                    !state->maker->holdsSeedBytes(file, target))
                    damaged.push_back(file);
            }
        if (seeding::copyBatch(factory, app, damaged, true, state->stamp, *state->maker, failed) ==
            seeding::Result::Cut)
            return fail(QStringLiteral("cut short"));
        if (!failed.empty())
            return fail(seeding::copyFailedText(failed, app));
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
