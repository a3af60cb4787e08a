// Seeding the program folder from the installed factory tree, safe against a start that is
// cut short: a mark file says "seed under way" from before the first copy until every copy has
// reached the disk, and a start that finds the mark copies every factory file again.
#include "platform/platform_options.h"

#include "base/folder_sync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace platform {

namespace {

const char kSeedMark[] = ".velmiro-seed-incomplete";

bool writeMark(const QString &mark)
{
    QFile f(mark);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = f.write("Velmiro is copying its factory files into this folder.\n") > 0 && f.flush();
    const bool synced = written && ::fsync(f.handle()) == 0;
    f.close();
    return synced && base::SyncFolder(QFileInfo(mark).absolutePath());
}

}  // namespace

bool holdsProgramFiles(const QString &factory, const QString &app)
{
    const QStringList ours = QDir(factory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList present = QDir(app).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : present)
        if (ours.contains(name, Qt::CaseInsensitive))
            return true;
    return false;
}

SeedOutcome seedProgramFolder(const QString &factory, const QString &app, QString *error)
{
    const QString mark = QDir(app).filePath(QLatin1String(kSeedMark));
    const bool unfinished = QFileInfo::exists(mark);
    if (!unfinished && !factory.isEmpty() && holdsProgramFiles(factory, app))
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
    if (!QDir().mkpath(app) || !writeMark(mark))
        return fail(QStringLiteral("Velmiro cannot write to its folder\r%1").arg(QDir::toNativeSeparators(app)));
    QStringList failed;
    // A first seed goes into a folder without program files; anything else there stays.
    // A seed cut short replaces what it copied before, which may be torn.
    const bool copied = copyTree(factory, app, unfinished, &failed);
    if (!copied)
        return fail(QStringLiteral("Could not copy %1 into the program folder").arg(failed.join(QStringLiteral(", "))));
    if (!base::SyncFolder(app, true))
        return fail(QStringLiteral("The copies in the program folder\r%1\rcould not be written to the disk.")
                        .arg(QDir::toNativeSeparators(app)));
    // Only now is the seed complete.
    if (!QFile::remove(mark) || !base::SyncFolder(app))
        return fail(QStringLiteral("Velmiro cannot write to its folder\r%1").arg(QDir::toNativeSeparators(app)));
    return SeedOutcome::Seeded;
}

}  // namespace platform
