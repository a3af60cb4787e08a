// Seeding the program folder from the installed factory tree, safe against a start that is
// cut short: a mark file says "seed under way" from before the first copy until every copy has
// reached the disk, and a start that finds the mark copies every factory file again.
#include "platform/platform_options.h"

#include "base/folder_sync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

const char kSeedMark[] = ".velmiro-seed-incomplete";

// reason: the system's own, taken at the call that failed.
bool writeMark(const QString &mark, QString &reason)
{
    static const char text[] = "Velmiro is copying its factory files into this folder.\n";
    const int fd = ::open(QFile::encodeName(mark).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, text, sizeof text - 1) == ssize_t(sizeof text - 1) && ::fsync(fd) == 0;
    if (!ok)
        reason = QString::fromLocal8Bit(std::strerror(errno ? errno : ENOSPC));
    if (fd >= 0)
        ::close(fd);
    if (ok && !base::SyncFolder(QFileInfo(mark).absolutePath())) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        ok = false;
    }
    return ok;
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
    QString reason = QStringLiteral("the folder cannot be created");
    if (!QDir().mkpath(app) || !writeMark(mark, reason))
        return fail(
            QStringLiteral("Velmiro cannot write to its folder\r%1\r(%2)").arg(QDir::toNativeSeparators(app), reason));
    QStringList failed;
    // A first seed goes into a folder without program files; anything else there stays.
    // A seed cut short replaces what it copied before, which may be torn.
    const bool copied = copyTree(factory, app, unfinished, &failed);
    if (!copied)
        return fail(QStringLiteral("Could not copy %1 into the program folder").arg(failed.join(QStringLiteral(", "))));
    if (!base::SyncFolder(app, true))
        return fail(QStringLiteral("The copies in the program folder\r%1\rcould not be written to the disk (%2).")
                        .arg(QDir::toNativeSeparators(app), QString::fromLocal8Bit(std::strerror(errno))));
    // Only now is the seed complete.
    if (!QFile::remove(mark) || !base::SyncFolder(app))
        return fail(QStringLiteral("Velmiro cannot write to its folder\r%1").arg(QDir::toNativeSeparators(app)));
    return SeedOutcome::Seeded;
}

}  // namespace platform
