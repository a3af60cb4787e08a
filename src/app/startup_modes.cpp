#include "app/startup_modes.h"

#include "app/core/settings_store.h"
#include "app/core/system_info.h"
#include "app/form1.h"
#include "app/system_helpers.h"
#include "base/file_looks.h"
#include "base/file_set.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "base/steps.h"
#include "base/text_file_io.h"
#include "base/tree_copy.h"
#include "organiser/core/on_this_day.h"
#include "organiser/core/quotations.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "worldtime/core/favourites.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace app {

namespace {

int ask(platform::Platform &p, platform::MsgKind kind, const QString &caption, const QString &text, int buttons)
{
    return p.dialogs->messageBox(kind, caption, text, buttons);
}

void warn(platform::Platform &p, const QString &text)
{
    ask(p, platform::MsgKind::Warning, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

// The folder the restores work in. An empty or missing "Path" never means the current folder.
// A restore works on the whole folder, so a first start's seed finishes first.
QString restoreFolder(platform::Platform &p)
{
    platform::awaitSeeded(p.paths->appDir());
    return p.paths->appDir();
}

// Whether the file at target holds exactly the bytes of the file at source.
bool sameBytes(const QString &target, const QString &source)
{
    QByteArray there, factory;
    return base::ReadWholeFile(target, base::kMaxDataFileBytes, there) == base::FileRead::Read &&
           base::ReadWholeFile(source, base::kMaxDataFileBytes, factory) == base::FileRead::Read && there == factory;
}

// Copies every file of `fromFolder` matching `mask` into `toFolder`, each taken from
// `goodFolder` (the installed factory tree, when given) where that holds it, since the copies
// in `fromFolder` may be damaged; without any in `fromFolder`, those of `goodFolder` are copied.
// A file about to be replaced is first copied into `keepFolder` (when given) and named in
// out.keptFiles (named from appDir, the program folder); a file whose safety copy fails is left as
// it is, and one that holds the factory copy's bytes already is not replaced at all. The copies
// join `set`, which the restore writes as one change. Nothing is written through a link in the
// program folder: the copies into a folder that is a link are refused, naming it.
void restoreFiles(const QString &appDir, const QString &fromFolder, const QString &goodFolder, const QString &mask,
                  const QString &toFolder, const QString &keepFolder, RestoreOutcome &out, base::FileSet &set,
                  const QStringList &keptAlready = {})
{
    QStringList names = base::FilesMatching(fromFolder, mask);
    if (names.isEmpty() && !goodFolder.isEmpty())
        names = base::FilesMatching(goodFolder, mask);
    if (names.isEmpty()) {
        out.failed << QDir(fromFolder).filePath(mask);
        return;
    }
    for (const QString &name : names) {
        const QString good = goodFolder.isEmpty() ? QString() : platform::Paths::resolveUnder(goodFolder, name);
        // good lies in the installed files.
        const QString source = !good.isEmpty() && QFileInfo(good).isFile() ? good : QDir(fromFolder).filePath(name);
        const QString target = platform::Paths::resolveUnder(toFolder, name);
        QString error, targetName;
        const base::OwnFolder targetFolder = base::OwnFolder::openParent(target, false, targetName, &error);
        if (!targetFolder.isOpen()) {
            out.failed << error;
            continue;
        }
        const base::EntryKind there = targetFolder.kind(targetName);
        if (!keepFolder.isEmpty() && there == base::EntryKind::File && sameBytes(target, source))
            continue;
        if (!keepFolder.isEmpty() && (there == base::EntryKind::File || there == base::EntryKind::Link) &&
            !keptAlready.contains(QDir::cleanPath(target))) {
            // A file that cannot be read cannot be copied, and a link is kept as the link it is
            // (what it leads to is none of the program's, and is neither read nor copied): the
            // file is moved into the keep folder instead, which needs no more than its name (a
            // free one: an earlier restore of the day may have kept a file of that name); the
            // link is kept there under a second name and stays in its place until the set
            // replaces it, so that a kill before then leaves it where it was.
            QStringList failed;
            bool kept = false;
            QByteArray bytes;
            if (there == base::EntryKind::File &&
                base::ReadWholeFile(target, base::kMaxReplacedFileBytes, bytes) == base::FileRead::Read) {
                kept = ShellCopyFiles(target, keepFolder, &failed);
            } else if (const base::OwnFolder keep = base::OwnFolder::open(keepFolder, true, &error); keep.isOpen()) {
                QString aside = targetName;
                for (int n = 2; keep.kind(aside) != base::EntryKind::Missing; ++n)
                    aside = targetName + QStringLiteral(" (%1)").arg(n);
                kept = there == base::EntryKind::Link ? targetFolder.keepLinkAs(targetName, keep, aside, &error)
                                                      : targetFolder.rename(targetName, keep, aside, &error);
            }
            if (!kept) {
                out.failed << (failed.isEmpty() ? (error.isEmpty() ? target : error) : failed.join(QLatin1Char('\r')));
                continue;
            }
            out.keptFiles << QDir(appDir).relativeFilePath(target);
        }
        // A kept copy that is damaged itself replaces nothing, and is named. (The installed files
        // are known to be good.)
        QByteArray bytes;
        QString problem;
        if (base::ReadWholeFile(source, base::kMaxDataFileBytes, bytes, &problem) == base::FileRead::Read &&
            base::InProgramFolder(source))
            problem = RestoreCopyProblem(source, bytes);
        if (!problem.isEmpty()) {
            out.failed << problem;
            continue;
        }
        set.replace(target, bytes, base::AtTheName::Anything);
    }
}

void writeKeys(const QString &path, const QString &section, const QList<QPair<QString, int>> &keys, base::FileSet &set)
{
    set.editIni(path, [&](base::IniFile &ini) {
        for (const auto &k : keys)
            ini.writeInteger(section, k.first, k.second);
    });
}

// Writes the restore's files together: all of them, or (a failure met) none.
void commitRestore(base::FileSet &set, RestoreOutcome &out)
{
    if (!set.commit())
        out.failed << set.failures();
}

// Said when the program folder cannot be seeded; the exit code of the start.
int seedFailed(platform::Platform &p, const QString &error)
{
    qCritical("velmiro: %s", qPrintable(QString(error).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    ask(p, platform::MsgKind::Error, QStringLiteral("Velmiro"), error, platform::BtnOk);
    return 1;
}

// The files a restore kept, as the message names them: the first few, and how many more.
QString keptFilesText(const QStringList &kept)
{
    constexpr int kNamed = 8;
    QStringList named;
    for (const QString &file : kept.mid(0, kNamed))
        named << QDir::toNativeSeparators(file);
    QString text = named.join(QStringLiteral(", "));
    if (kept.size() > kNamed)
        text += QStringLiteral(" and %1 more").arg(kept.size() - kNamed);
    return text;
}

QString failureText(const QString &what, const QStringList &failed)
{
    return what + QStringLiteral(" could not be restored completely. Not restored:\r\r") +
           failed.join(QLatin1Char('\r')) + QStringLiteral("\r\rVelmiro will now close down.");
}

}  // namespace

namespace {

// Said when a restore is asked for a folder Velmiro runs on; the exit code of the start.
int refuseWhileRunning(platform::Platform &p, const StartupModes &modes)
{
    const bool factory = modes.factorySettings;
    const QString text =
        QStringLiteral("Velmiro is running on its folder\r%1\r\r%2 not restored: as it ends, the running Velmiro "
                       "writes its settings over them. Close it first (Exit, in the menu of its icon in the "
                       "notification area), then run this command again:\r%3")
            .arg(QDir::toNativeSeparators(QDir::cleanPath(p.paths->appDir())),
                 factory ? QStringLiteral("The factory settings were") : QStringLiteral("The locations were"),
                 base::VelmiroCommand(factory ? QStringLiteral("--factory-settings")
                                              : QStringLiteral("--restore-locations")));
    qCritical("velmiro: %s", qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    ask(p, platform::MsgKind::Error, QStringLiteral("Velmiro"), text, platform::BtnOk);
    return 1;
}

}  // namespace

QString AlreadyRunningText()
{
    return QStringLiteral(
        "Velmiro is already running!\r\rClick the Velmiro icon in the notification area of your panel.");
}

QStringList FactoryCopyPlaces(const QString &factoryPath)
{
    if (!factoryPath.contains(QLatin1Char('/')) && factoryPath.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        return {QStringLiteral("Backups/INI/") + factoryPath};
    if (factoryPath.startsWith(QLatin1String("Data/"), Qt::CaseInsensitive))
        return {QStringLiteral("Backups/") + factoryPath};
    return {};
}

QString RestoreCopyProblem(const QString &path, const QByteArray &bytes)
{
    // Every settings and data file installed with Velmiro holds something.
    if (bytes.isEmpty())
        return QStringLiteral("%1 is empty").arg(QDir::toNativeSeparators(path));
    if (path.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) {
        QVector<organiser::TQuoteRec> records;
        QString fault;
        if (!organiser::DecodeQuoteFile(bytes, records, &fault))
            return QStringLiteral("%1 is not a quotations file of Velmiro's: %2")
                .arg(QDir::toNativeSeparators(path), fault);
        return QString();
    }
    const bool text = path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ||
                      path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
    if (const int line = text ? base::TextLines(bytes).firstNonText() : 0; line != 0)
        return base::NotTextProblem(path, line);
    return QString();
}

namespace {

// Where the day's piece of the factory's On This Day file lies in the program folder.
QString OnThisDayPlace(int month, int day)
{
    return QStringLiteral("On This Day/") +
           organiser::OnThisDayFileName(month, day).replace(QLatin1Char('\\'), QLatin1Char('/')) +
           QStringLiteral(".TXT");
}

}  // namespace

platform::SeedPieces OnThisDayPieces()
{
    platform::SeedPieces pieces;
    pieces.places = [](const QString &factoryPath) {
        QStringList places;
        if (factoryPath.compare(QLatin1String("Data/OTHISDAY.TXT"), Qt::CaseInsensitive) != 0)
            return places;
        // Day 1 first, as the pieces come.
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; organiser::OnThisDayNumber(month, day) != 0; ++day)
                places << OnThisDayPlace(month, day);
        return places;
    };
    pieces.make = [](const QString &, const QByteArray &bytes) { return organiser::OnThisDayFileBytes(bytes); };
    return pieces;
}

int ClaimAndSeedProgramFolder(platform::Platform &p, std::unique_ptr<platform::SeedRest> *rest,
                              const StartupModes &modes)
{
    QString error;
    switch (p.instance->claim(&error)) {
    case platform::InstanceClaim::HeldByRunning:
        // A restore under the running program would be written over by its end, which writes
        // its settings: the user closes it first.
        if (modes.factorySettings || modes.restoreLocations)
            return refuseWhileRunning(p, modes);
        if (!p.instance->askRunningToShow(3000))
            warn(p, AlreadyRunningText());
        return 0;
    case platform::InstanceClaim::FolderNotWritable:
        qCritical("velmiro: %s", qPrintable(QString(error).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        ask(p, platform::MsgKind::Error, QStringLiteral("Velmiro"), error, platform::BtnOk);
        return 1;
    case platform::InstanceClaim::Acquired: break;
    }
    // The first run's factory copies and On This Day files come with the seed, after the
    // window: a cut seed is finished by the next start, copies and all, whatever start counter
    // it finds. With rest, the files the window reads are copied beside the window's making.
    const platform::SeedOutcome seeded =
        rest ? platform::startSeedForWindow(p.paths->factoryDir(), p.paths->appDir(), &error, rest, FactoryCopyPlaces,
                                            OnThisDayPieces())
             : platform::seedProgramFolder(p.paths->factoryDir(), p.paths->appDir(), &error, FactoryCopyPlaces,
                                           OnThisDayPieces());
    if (seeded == platform::SeedOutcome::Failed)
        return seedFailed(p, error);
    // The window also reads the day's On This Day file before its first paint: made right after
    // the window's files, it is there when the window comes to it. The day is the system's; where
    // the home's differs, the window waits for its own day's file as for any other.
    if (rest && *rest) {
        const QDate today = p.clock->now().date();
        (*rest)->copySoon({QDir(p.paths->appDir()).filePath(OnThisDayPlace(today.month(), today.day()))});
    }
    return -1;
}

namespace {

QString notSetUpText(platform::Platform &p)
{
    const QString app = p.paths->appDir();
    // Every folder the program has set up holds its settings file, which every start reads.
    // (Whatever stands in its place is the start's to tell.)
    if (base::KindAt(p.paths->resolve(QLatin1String(kVl600Ini))) != base::EntryKind::Missing)
        return QString();
    QStringList held = platform::programFilesIn(p.paths->factoryDir(), app);
    if (held.isEmpty())
        return QString();
    // The names the user sees in the folder: the program's hidden bookkeeping is left out.
    if (const QStringList shown = held.filter(QRegularExpression(QStringLiteral("^[^.]"))); !shown.isEmpty())
        held = shown;
    constexpr qsizetype kNamed = 4;
    QString names = held.mid(0, kNamed).join(QStringLiteral(", "));
    if (held.size() > kNamed)
        names += QStringLiteral(" and %1 more").arg(held.size() - kNamed);
    return QStringLiteral("Velmiro cannot start in the folder\r%1\rIt holds %2, named as files of Velmiro's own, "
                          "but not the settings file %3 that every folder Velmiro has set up holds. Velmiro never "
                          "sets up a folder over files it finds there, so it did not set this one up.\r\rTo set up "
                          "the folder, restore the factory settings there, which add the files the folder lacks and "
                          "keep any settings or data file they replace in the folder Data Copy: %4\rOr start "
                          "Velmiro with --appdir and a new folder.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(app)), names, QLatin1String(kVl600Ini),
             base::VelmiroCommand(QStringLiteral("--factory-settings")));
}

}  // namespace

int RefuseFolderNotSetUp(platform::Platform &p)
{
    const QString why = notSetUpText(p);
    return why.isEmpty() ? -1 : seedFailed(p, why);
}

int AwaitSeedForWindow(platform::Platform &p, platform::SeedRest *rest)
{
    QString error;
    return !rest || rest->waitForWindowFiles(&error) ? -1 : seedFailed(p, error);
}

int AwaitSeedForWindow(TForm1 &window, platform::SeedRest *rest)
{
    QString error;
    if (!rest || rest->waitForWindowFiles(&error))
        return -1;
    window.HaltPeriodicWork();
    return seedFailed(window.Platform(), error);
}

StartupModes ModesFrom(const platform::StartOptions &options, const platform::Keyboard &keyboard)
{
    StartupModes m;
    const platform::Keyboard::Held held = keyboard.held();
    m.disableAutostart = options.disableAutostart || held.shift;
    m.diagnosticStart = options.diagnosticStart;
    m.factorySettings = options.factorySettings || held.ctrl;
    m.restoreLocations = options.restoreLocations;
    m.abandon = options.abandon || held.alt;
    m.disableAutostartByKey = !options.disableAutostart && m.disableAutostart;
    m.abandonByKey = !options.abandon && m.abandon;
    return m;
}

RestoreOutcome FactoryRestore(platform::Platform &p, const QDate &today)
{
    RestoreOutcome out;
    const QString f = restoreFolder(p);
    const QString kept =
        platform::Paths::resolveUnder(f, QStringLiteral("Data Copy\\") + today.toString(QStringLiteral("dd_MM_yyyy")));
    // Program files missing from the user's folder come back from the installed factory
    // tree; a file that exists is never overwritten here. What stands in a file's place and is
    // no file (a folder, a named pipe, a loop of links), or in a folder's place and is none (a
    // link to a folder elsewhere, which the copies would go into), is moved aside first, kept
    // beside the replaced files (in a folder of their own: the copies of the replaced files use
    // the program's folder names).
    // A link in a file's place stays there until the factory's file replaces it, with the
    // settings and data files, as one change: a kill before that leaves the link in its place,
    // and after it the file; never neither.
    QStringList linksAtFiles;
    base::FileSet set;
    if (!p.paths->factoryDir().isEmpty()) {
        for (const QString &moved : platform::moveAsideMisplaced(
                 p.paths->factoryDir(), f, kept + QStringLiteral("/Moved aside"), &out.failed, &linksAtFiles))
            out.keptFiles << QDir(f).relativeFilePath(moved);
        for (QString &link : linksAtFiles) {
            link = QDir::cleanPath(link);
            set.copy(QDir(p.paths->factoryDir()).filePath(QDir(f).relativeFilePath(link)), link);
        }
        base::CopyTreeInto(p.paths->factoryDir(), f, base::ExistingFiles::Keep, out.failed);
    }
    // The copies known to be good are those installed with the program: the factory copies
    // under Backups\ name the files to restore, and their content comes from the factory tree
    // wherever it holds them.
    const QString factory = p.paths->factoryDir();
    const bool installed = !factory.isEmpty() && QFileInfo(factory).isDir();  // the installed files
    const QString factoryData = installed ? platform::Paths::resolveUnder(factory, QStringLiteral("Data")) : QString();
    const QString factoryIni = installed ? factory : QString();
    const QString backupData = platform::Paths::resolveUnder(f, QStringLiteral("Backups\\Data"));
    const QString backupIni = platform::Paths::resolveUnder(f, QStringLiteral("Backups\\INI"));
    const QString data = platform::Paths::resolveUnder(f, QStringLiteral("Data"));
    // The settings and data files come back as one set: a kill or a full disk among them leaves
    // them all the user's or all the factory's.
    for (const char *mask : {"*.txt", "*.ini", "*.dat"})
        restoreFiles(f, backupData, factoryData, QLatin1String(mask), data, kept + QStringLiteral("/Data"), out, set,
                     linksAtFiles);
    restoreFiles(f, backupIni, factoryIni, QStringLiteral("*.ini"), f, kept + QStringLiteral("/INI"), out, set,
                 linksAtFiles);
    commitRestore(set, out);
    if (!out.keptFiles.isEmpty())
        out.keptCopies = kept;
    return out;
}

RestoreOutcome LocationRestore(platform::Platform &p)
{
    RestoreOutcome out;
    const QString f = restoreFolder(p);
    const QString backupData = platform::Paths::resolveUnder(f, QStringLiteral("Backups\\Data"));
    const QString data = platform::Paths::resolveUnder(f, QStringLiteral("Data"));
    // The places come from the factory copies the program folder keeps, or, where those were
    // lost or never made, from the installed tree.
    const QString factory = p.paths->factoryDir();
    const QString factoryData = !factory.isEmpty() && QFileInfo(factory).isDir()  // the installed files
                                    ? platform::Paths::resolveUnder(factory, QStringLiteral("Data"))
                                    : QString();
    // A kept copy that is damaged (or none) gives way to the installed one, known to be good.
    auto sourceOf = [&](const QString &name) {
        QByteArray bytes;
        const bool keptIsGood = base::ReadWholeFile(platform::Paths::resolveUnder(backupData, name),
                                                    base::kMaxDataFileBytes, bytes) == base::FileRead::Read &&
                                RestoreCopyProblem(name, bytes).isEmpty();
        return !keptIsGood && !factoryData.isEmpty() &&
                       base::PlainFileAt(platform::Paths::resolveUnder(factoryData, name))
                   ? factoryData
                   : backupData;
    };
    base::FileSet set;
    for (const char *file : {"Memorised Locations.TXT", "User Defined.TXT"})
        restoreFiles(f, sourceOf(QLatin1String(file)), QString(), QLatin1String(file), data, QString(), out, set);
    // The places and the keys that name their home go together: none of them without the others.
    if (!out.failed.isEmpty())
        return out;
    // Both settings files locate the home of the restored favourites, so the next start has
    // the factory home again.
    // (Read from the copy restored: the set is not written yet.)
    const QString favourites = QStringLiteral("Memorised Locations.TXT");
    const int home = worldtime::HomeFavouritePosition(platform::Paths::resolveUnder(sourceOf(favourites), favourites));
    const QList<QPair<QString, int>> keys = {{QStringLiteral("Location Code: "), home - 1},
                                             {QStringLiteral("Continent: "), worldtime::MemorisedList},
                                             {QStringLiteral("Mem Location: "), home},
                                             {QStringLiteral("Mem Continent: "), worldtime::MemorisedList}};
    writeKeys(platform::Paths::resolveUnder(f, QStringLiteral("VL600.INI")), QStringLiteral("Settings"), keys, set);
    writeKeys(platform::Paths::resolveUnder(f, QStringLiteral("Data\\SCHEMES.INI")), QStringLiteral("Location"), keys,
              set);
    commitRestore(set, out);
    return out;
}

namespace {

bool runMode(platform::Platform &p, const StartupModes &modes, const QDate &today)
{
    using platform::MsgKind;
    const int yesNo = platform::BtnYes | platform::BtnNo;
    if (modes.disableAutostart) {
        if (ask(p, MsgKind::Confirmation, QStringLiteral("Velmiro"),
                QStringLiteral("Velmiro has not been loaded as ") +
                    (modes.disableAutostartByKey ? QStringLiteral("the left SHIFT key was depressed")
                                                 : QStringLiteral("--disable-autostart was given")) +
                    QStringLiteral("!\r\rClick the Yes button to prevent Run At Startup or No to return to the "
                                   "desktop!"),
                yesNo) == platform::BtnYes) {
            QString error;
            if (p.autostart->removePermanent(&error))
                warn(p, QStringLiteral("Run at Startup function now disabled!\r\rVelmiro will no longer start "
                                       "automatically each time you log in."));
            else
                warn(p, QStringLiteral("Run at Startup could not be disabled:\r") + error);
        }
        return true;
    }
    if (modes.diagnosticStart) {
        if (ask(p, MsgKind::Confirmation, QStringLiteral("Velmiro"),
                QStringLiteral("Are you sure you want to run Velmiro in diagnostic mode?\r\rN.B. The next time you "
                               "log in, Velmiro will load at once!"),
                yesNo) == platform::BtnYes) {
            QString error;
            if (p.autostart->installRunOnce(&error))
                warn(p, QStringLiteral("Diagnostic setting activated!\rClick Ok and then log out and in again and "
                                       "Velmiro will load at once."));
            else
                warn(p, QStringLiteral("The diagnostic start could not be set:\r") + error);
        }
        return true;
    }
    if (modes.factorySettings) {
        if (ask(p, MsgKind::Confirmation, QStringLiteral("Velmiro Factory Settings"),
                QStringLiteral("Are you sure you want to restore the default settings?\r\rPlease note - all "
                               "settings default to the factory setting!"),
                yesNo) == platform::BtnYes) {
            const RestoreOutcome r = FactoryRestore(p, today);
            QString text = r.failed.isEmpty()
                               ? QStringLiteral("All factory settings restored! Velmiro will now close down. \rClick "
                                                "Ok and then start Velmiro again.")
                               : failureText(QStringLiteral("The factory settings"), r.failed);
            if (!r.keptCopies.isEmpty())
                text += QStringLiteral("\r\rThe files that were replaced (") + keptFilesText(r.keptFiles) +
                        QStringLiteral(") have been kept in:\r") + QDir::toNativeSeparators(r.keptCopies);
            warn(p, text);
        }
        return true;
    }
    if (modes.restoreLocations) {
        if (ask(p, MsgKind::Confirmation, QStringLiteral("Velmiro Restore Locations"),
                QStringLiteral("Are you sure you want to restore your locations?\r\rPlease note - all memorised and "
                               "user-defined locations will return to the factory setting!"),
                yesNo) == platform::BtnYes) {
            const RestoreOutcome r = LocationRestore(p);
            warn(p, r.failed.isEmpty()
                        ? QStringLiteral("All location settings restored! Velmiro will now close down. \rClick Ok "
                                         "and then start Velmiro again.")
                        : failureText(QStringLiteral("The location settings"), r.failed));
        }
        return true;
    }
    if (modes.abandon) {
        ask(p, MsgKind::Confirmation, QStringLiteral("Velmiro"),
            QStringLiteral("Velmiro has not been loaded as ") +
                (modes.abandonByKey ? QStringLiteral("the left ALT key was depressed")
                                    : QStringLiteral("--abandon was given")) +
                QStringLiteral("!\r\rClick the OK button to return to your desktop!"),
            platform::BtnOk);
        return true;
    }
    return false;
}

}  // namespace

bool RunStartupMode(platform::Platform &p, const StartupModes &modes, const QDate &today)
{
    if (!runMode(p, modes, today))
        return false;
    // A start that goes on sets the relaunch guard with its count of starts; this one ends here.
    WriteRelaunchGuard(p);
    return true;
}

}  // namespace app
