#include "utilities/file_operations_form.h"

#include "app/core/settings_store.h"
#include "app/core/tick_rules.h"
#include "app/form1.h"
#include "app/startup_modes.h"
#include "base/file_names.h"
#include "base/file_set.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "base/steps.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "platform/title_bar.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "ui/timer.h"
#include "utilities/core/backup_files.h"
#include "worldtime/core/favourites.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <new>

namespace {

const char kDiskSpaceText[] = "Unable to backup data files - Please check for disk space.";
const char kBackupFailedText[] = "Unable to backup data files.";
// A new desktop has no program icon on it: the program starts from the applications menu or
// the command line.
const char kCloseDownAdvice[] =
    " Velmiro will now close down. \r\rClick Ok and then start Velmiro again from your applications menu or with the "
    "command velmiro.";

QString joined(const QString &a, const QString &b) { return QDir(a).filePath(b); }

// A copy of the data folder that stopped at files of it it could not copy (notCopied): each
// failure that names a data file is followed by the step that mends the file, as the program
// gives it for any data file it cannot read, so that the copy can be made again. A file that
// step moves out of the way goes beside the data folder rather than into it, which the copy
// takes whole (one far too large would stop it again).
QStringList withSteps(const TForm1 &f, const QStringList &failures, const QStringList &notCopied)
{
    const QString data = QDir::cleanPath(f.AppPath(QStringLiteral("Data")));
    std::vector<std::pair<QString, QString>> steps;  // the file as the failures show it, its step
    for (const QString &path : notCopied) {
        if (!QDir::cleanPath(path).startsWith(data + QLatin1Char('/')))
            continue;
        QString step = f.UnreadFileStep(path);
        if (step.isEmpty())
            continue;
        const QString shown = QDir::toNativeSeparators(path);
        const QString aside = QDir(QFileInfo(data).path()).filePath(QFileInfo(path).fileName()) +
                              QLatin1String(AppModule::kMovedOutOfTheWay);
        QString free = aside;
        for (int n = 2; base::KindAt(free) != base::EntryKind::Missing; ++n)
            free = aside + QLatin1Char(' ') + QString::number(n);
        step.replace(base::ShellWord(shown + QLatin1String(AppModule::kMovedOutOfTheWay)),
                     base::ShellWord(QDir::toNativeSeparators(free)));
        steps.emplace_back(shown, step);
    }
    QStringList told;
    for (const QString &failure : failures) {
        told << failure;
        for (auto it = steps.begin(); it != steps.end();)
            if (failure.contains(it->first)) {
                told << it->second;
                it = steps.erase(it);
            } else {
                ++it;
            }
    }
    for (const auto &[shown, step] : steps)
        told << step;
    return told;
}

// Reads the INI file name of a folder of the program's own: true with ini read, or made empty
// when the file is not there; false with the reason in failures when it cannot be read, or is a
// link (nothing is read through one).
bool readOwnIni(const base::OwnFolder &folder, const QString &name, base::IniFile &ini, QStringList &failures)
{
    QByteArray bytes;
    QString error;
    switch (folder.readFile(name, base::kMaxSettingsFileBytes, bytes, &error)) {
    case base::FileRead::Read: ini = base::IniFile::parse(bytes); return true;
    case base::FileRead::Missing: ini = base::IniFile(); return true;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge: break;
    }
    failures << error;
    return false;
}

// Reads the INI file name of a folder of the program's own for an update, lets edit change it
// and writes it back whole, never through a link; a file that is there but cannot be read is
// left alone and named in failures.
void updateIni(const base::OwnFolder &folder, const QString &name, const std::function<void(base::IniFile &)> &edit,
               QStringList &failures)
{
    base::IniFile ini;
    if (!readOwnIni(folder, name, ini, failures))
        return;
    edit(ini);
    QString error;
    if (!folder.writeFile(name, ini.serialize(), &error))
        failures << error;
}

// Adds to set a copy of the factory copy at source over target, read and looked at first: one
// that cannot be read, or is none to restore (app::RestoreCopyProblem), is named in failures with
// why and the step that mends it, and the restore then restores nothing.
void addFactoryCopy(const TForm1 &f, base::FileSet &set, const QString &source, const QString &target,
                    QStringList &failures)
{
    QByteArray bytes;
    QString problem;
    if (base::ReadWholeFile(source, base::kMaxDataFileBytes, bytes, &problem) == base::FileRead::Read)
        problem = app::RestoreCopyProblem(source, bytes);
    if (problem.isEmpty()) {
        set.replace(target, bytes, base::AtTheName::Anything);
        return;
    }
    while (problem.endsWith(QLatin1Char('.')))
        problem.chop(1);
    // (A link's words carry their own step.)
    const QString step = f.UnreadFileStep(source);
    failures << problem + QStringLiteral(".") +
                    (step.isEmpty() ? QString()
                                    : QStringLiteral("\r") + step + QStringLiteral("\rThen do this again."));
}

// addFactoryCopy of each factory copy in folder whose name mask matches (without regard to case)
// into destination. Whatever stands under such a name is one: a folder there, left out, would
// leave the user's file of that name alone among the factory's.
void addFactoryCopies(const TForm1 &f, base::FileSet &set, const QString &folder, const QString &mask,
                      const QString &destination, QStringList &failures)
{
    QStringList names;
    if (!utilities::MatchingNames(folder, mask, names, failures, utilities::MatchingKinds::Anything))
        return;
    for (const QString &name : names)
        addFactoryCopy(f, set, QDir(folder).filePath(name), QDir(destination).filePath(name), failures);
}

// Writes a restore's files together: all of them, or (a failure met) none, told in failures.
void commitRestore(base::FileSet &set, QStringList &failures)
{
    if (!failures.isEmpty() || !set.commit())
        failures << set.failures();
}

}  // namespace

TForm5::TForm5(TForm1 &form) : QDialog(&form), form_(form)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("File Operations"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(196, 124);
    setFont(form.font());

    struct Option {
        ui::TRadioButton *TForm5::*member;
        const char *name;
        const char *caption;
    };
    const Option options[] = {
        {&TForm5::Restore5, "Restore5", "Backup Data to Floppy Disk"},
        {&TForm5::Restore6, "Restore6", "Backup Data to Hard Disk"},
        {&TForm5::Restore4, "Restore4", "Restore Original Event Schemes"},
        {&TForm5::Restore2, "Restore2", "Restore Locations"},
        {&TForm5::Restore1, "Restore1", "Restore All Preferences"},
    };
    int top = 6;
    for (const Option &o : options) {
        auto *button = new ui::TRadioButton(this, QLatin1String(o.name), QLatin1String(o.caption));
        button->setGeometry(10, top, 180, 16);
        this->*o.member = button;
        top += 17;
    }
    Button1 = new ui::TButton(this, QStringLiteral("Button1"), QStringLiteral("Cancel"));
    Button1->setGeometry(10, 93, 84, 25);
    Button1->OnClick = [this](QObject *s) { Button1Click(s); };
    Button2 = new ui::TButton(this, QStringLiteral("Button2"), QStringLiteral("Execute"));
    Button2->setGeometry(102, 93, 84, 25);
    Button2->OnClick = [this](QObject *s) { Button2Click(s); };
    platform::WidenForTitles(this, {windowTitle()});
}

void TForm5::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Above the main window (it opens centred on it, as every secondary window does).
    raise();
}

QString TForm5::BackupFolder() const { return form_.Platform().paths->windowsDir() + QStringLiteral("VL2003 BACKUP"); }

QString TForm5::PreviousFolder() const { return BackupFolder() + QStringLiteral("/Previous"); }

void TForm5::Button1Click(QObject *) { close(); }

void TForm5::Button2Click(QObject *)
{
    // Nothing here may end the program through the exception handler: a failure is reported
    // and the program goes on.
    try {
        if (Restore1->Checked())
            RestoreAllPreferences();
        else if (Restore2->Checked())
            RestoreLocations();
        else if (Restore4->Checked())
            RestoreOriginalEventSchemes();
        else if (Restore5->Checked())
            BackupToRemovableDisk();
        else if (Restore6->Checked())
            BackupToHardDisk();
    } catch (const std::bad_alloc &) {
        form_.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("File Operations"),
                                             QStringLiteral("Not enough memory for the file operation."),
                                             platform::BtnOk);
    }
}

// ---- The restores ----------------------------------------------------------------------------

bool TForm5::AskRestore(const QString &question, const QString &caption)
{
    close();
    return form_.Platform().dialogs->messageBox(platform::MsgKind::Confirmation, caption, question,
                                                platform::BtnYes | platform::BtnNo) == platform::BtnYes;
}

void TForm5::FinishRestore(const QStringList &failures, const QString &doneMessage)
{
    platform::Platform &p = form_.Platform();
    if (!failures.isEmpty()) {
        p.dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("File Operations"),
                              QStringLiteral("Nothing was restored: your files are as they were. Velmiro keeps "
                                             "running.\r\r") +
                                  failures.join(QLatin1Char('\r')),
                              platform::BtnOk);
        return;
    }
    form_.HaltPeriodicWork();
    p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"), doneMessage, platform::BtnOk);
    // The astronomy library is linked in: there is nothing to free.
    form_.LunarDllLoaded = false;
    p.exitProcess(1);
}

void TForm5::RestoreAllPreferences()
{
    if (!AskRestore(QStringLiteral("Are you sure you want to restore the default settings?\r\rPlease note - all "
                                   "settings will default to the factory setting!"),
                    QStringLiteral("Restore Settings")))
        return;
    platform::Platform &p = form_.Platform();
    const QString appDir = form_.AppDir;
    const QString data = form_.AppPath(QStringLiteral("Data"));
    const QString factoryData = form_.AppPath(QStringLiteral("Backups\\Data"));

    // The factory copies are read and looked at before anything is copied or kept: a damaged one
    // leaves every file as it is. They come back as one set: a kill or a full disk among them
    // leaves them all the user's or all the factory's.
    QStringList failures;
    base::FileSet set;
    for (const char *mask : {"*.txt", "*.ini", "*.dat"})
        addFactoryCopies(form_, set, factoryData, QLatin1String(mask), data, failures);
    addFactoryCopies(form_, set, form_.AppPath(QStringLiteral("Backups\\INI")), QStringLiteral("*.ini"), appDir,
                     failures);
    if (!failures.isEmpty()) {
        FinishRestore(failures, QString());
        return;
    }

    // The factory copies replace the user's diaries, contacts and events too: the files as they
    // are now are kept first in a dated folder, and nothing is restored unless that copy is
    // whole on the disk.
    const QDateTime now = p.clock->now();
    const QString kept =
        joined(joined(joined(appDir, QStringLiteral("Data Copy")),
                      utilities::DatedFolderName(now.date().year(), now.date().month(), now.date().day())),
               QStringLiteral("Before Restore ") + now.toString(QStringLiteral("HH_mm_ss")));
    // The factory files are copied into a folder of the program's own only: a link in Data's
    // place is refused before anything is copied.
    QString error;
    if (const base::EntryKind there = base::KindAt(data); there == base::EntryKind::Link) {
        failures << base::LinkRefusal(data, true);
    } else if (there == base::EntryKind::Folder) {
        const base::OwnFolder keptFolder = base::OwnFolder::open(kept, true, &error);
        QStringList notCopied;
        if (keptFolder.isOpen()) {
            // A link among the files is none of the user's: the restore replaces it anyway.
            if (!utilities::ReplaceFolderWithMergedCopy(data, keptFolder, QStringLiteral("Data"), failures,
                                                        base::LinksInTree::Dropped, &notCopied))
                failures = withSteps(form_, failures, notCopied);
        } else {
            failures << error;
        }
    }
    const bool keptMade = failures.isEmpty() && base::MakeFolder(kept, &error);
    if (keptMade)
        utilities::CopyMatchingFiles(appDir, QStringLiteral("*.ini"), kept, failures);
    else if (failures.isEmpty())
        failures << error;
    if (!failures.isEmpty()) {
        p.dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Restore Settings"),
                              QStringLiteral("Nothing was restored: a copy of your present files could not be "
                                             "made first.\r\r") +
                                  failures.join(QLatin1Char('\r')),
                              platform::BtnOk);
        return;
    }
    commitRestore(set, failures);
    if (!failures.isEmpty())
        failures << QStringLiteral("\rYour files as they were before are kept in:\r") + kept;
    FinishRestore(failures, QStringLiteral("Initial file settings restored!") + QLatin1String(kCloseDownAdvice));
}

void TForm5::RestoreLocations()
{
    if (!AskRestore(QStringLiteral("Are you sure you want to restore your locations?\r\rPlease note - all "
                                   "memorised and user-defined locations will return to the factory setting!"),
                    QStringLiteral("Velmiro Restore Settings")))
        return;
    QStringList failures;
    base::FileSet set;
    for (const char *name : {"Memorised Locations.TXT", "User Defined.TXT"}) {
        const QString file = QLatin1String(name);
        addFactoryCopy(form_, set, form_.AppPath(QStringLiteral("Backups\\Data\\") + file),
                       form_.AppPath(QStringLiteral("Data\\") + file), failures);
    }
    // Both settings files locate the home of the restored favourites, so the next start has the
    // factory home again. (Read from the copy restored: the set is written last.)
    const int home =
        worldtime::HomeFavouritePosition(form_.AppPath(QStringLiteral("Backups\\Data\\Memorised Locations.TXT")));
    auto writeCodes = [&](const QString &path, const char *section) {
        set.editIni(path, [&](base::IniFile &ini) {
            const QString s = QLatin1String(section);
            ini.writeInteger(s, QStringLiteral("Location Code: "), home - 1);
            ini.writeInteger(s, QStringLiteral("Continent: "), 10);
            ini.writeInteger(s, QStringLiteral("Mem Location: "), home);
            ini.writeInteger(s, QStringLiteral("Mem Continent: "), 10);
        });
    };
    writeCodes(form_.AppPath(QStringLiteral("VL600.INI")), "Settings");
    writeCodes(form_.AppPath(QStringLiteral("Data\\SCHEMES.INI")), "Location");
    commitRestore(set, failures);
    // The program's own values follow the files once they are written: a restore that wrote
    // nothing leaves them as they were, or the program's end would write half of it.
    if (failures.isEmpty()) {
        form_.LocationCode = home - 1;
        form_.LocationListIndex = 10;
        form_.MemLocationSlot = home;
        form_.MemLocationList = 10;
    }
    FinishRestore(failures, QStringLiteral("All location settings restored!") + QLatin1String(kCloseDownAdvice));
}

void TForm5::RestoreOriginalEventSchemes()
{
    if (!AskRestore(QStringLiteral("Are you sure you want to restore the original event schemes?\r\rPlease note - "
                                   "all memorised events will return to the factory setting!"),
                    QStringLiteral("Restore Settings")))
        return;
    QStringList failures;
    const QString factoryData = form_.AppPath(QStringLiteral("Backups\\Data"));
    const QString data = form_.AppPath(QStringLiteral("Data"));
    base::FileSet set;
    addFactoryCopies(form_, set, factoryData, QStringLiteral("Scheme*.txt"), data, failures);
    addFactoryCopies(form_, set, factoryData, QStringLiteral("SCHEMES*.ini"), data, failures);
    static const char *const names[] = {"Great Britain", "U.S.A.", "Australasia", "Europe", "Canada", "World"};
    auto nameOf = [](int i) { return i <= 6 ? QLatin1String(names[i - 1]) : QLatin1String(); };
    set.editIni(form_.AppPath(QStringLiteral("VL600.INI")), [&](base::IniFile &ini) {
        ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Scheme Count: "), 6);
        ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Scheme Chosen: "), 1);
        for (int i = 1; i <= 10; ++i)
            ini.writeString(QStringLiteral("Events"), QStringLiteral("Scheme Name: ") + QString::number(i), nameOf(i));
    });
    commitRestore(set, failures);
    // The program's own values follow the files once they are written (its end writes them back).
    if (failures.isEmpty()) {
        for (int i = 1; i <= 10; ++i)
            form_.SchemeNames[i] = nameOf(i);
        form_.SchemeCount = 6;
        form_.SchemeChosen = 1;
    }
    FinishRestore(failures, QStringLiteral("All event schemes now restored!") + QLatin1String(kCloseDownAdvice));
}

// ---- The backups -----------------------------------------------------------------------------

void TForm5::ReportBackupFailure(const QStringList &failures)
{
    // The disk is blamed only when it is full, or when nothing says what went wrong; a failure
    // with another cause (a link in the way, a file that cannot be read) says that cause.
    const bool diskMayBeFull =
        failures.isEmpty() || std::any_of(failures.begin(), failures.end(), base::SaysDiskIsFull);
    form_.Platform().dialogs->messageBox(
        platform::MsgKind::Error, QStringLiteral("File Operations"),
        (diskMayBeFull ? QLatin1String(kDiskSpaceText) : QLatin1String(kBackupFailedText)) +
            (failures.isEmpty() ? QString() : QStringLiteral("\r\r") + failures.mid(0, 8).join(QLatin1Char('\r'))),
        platform::BtnOk);
}

bool TForm5::BackUpInto(const base::OwnFolder &backup, QStringList &failures, QString &date, QString &time)
{
    QStringList notCopied;
    if (!utilities::ReplaceFolderWithMergedCopy(form_.AppPath(QStringLiteral("Data")), backup, QStringLiteral("Data"),
                                                failures, base::LinksInTree::Refused, &notCopied)) {
        failures = withSteps(form_, failures, notCopied);
        return false;
    }
    const QDateTime now = form_.Platform().clock->now();
    const utilities::BackupStamp stamp{app::FormatClockText(now, QStringLiteral("dddd, d mmmm yyyy")),
                                       app::FormatClockText(now, QStringLiteral("h:nn:ss"))};
    const int before = failures.size();
    updateIni(
        backup, QStringLiteral("DATA.INI"), [&](base::IniFile &ini) { utilities::WriteBackupStamp(ini, stamp); },
        failures);
    if (failures.size() != before)
        return false;
    date = stamp.date;
    time = stamp.time;
    const QString last = app::LastBackupLine(date, time);
    if (QDir::cleanPath(backup.path()) == QDir::cleanPath(BackupFolder()))
        form_.LastBackupText = last;
    form_.SetPageLine(&TForm1::Help526, last);
    return true;
}

namespace {

// The question before a backup into the folder backup: the stamp of the last one there, or,
// with none, the no-backup text (and the template stamp copied in). Empty, with failures, when
// a stamp is there but cannot be read: it is not overwritten.
QString backupQuestion(TForm1 &f, const base::OwnFolder &backup, bool &previous, QStringList &failures)
{
    const QString stamp = QStringLiteral("DATA.INI");
    // A link where the stamp belongs is none of the program's: nothing is read through it, and
    // it is not the program's to replace. What it stands for (a backup there or none) is not
    // known, so no backup is made until it is gone.
    const base::EntryKind there = backup.kind(stamp);
    if (there == base::EntryKind::Link) {
        failures << base::LinkRefusal(backup.pathOf(stamp), false);
        return QString();
    }
    previous = there != base::EntryKind::Missing;
    if (!previous) {
        QByteArray bytes;
        if (base::ReadWholeFile(f.AppPath(QStringLiteral("Backups\\INI\\DATA.INI")), base::kMaxSettingsFileBytes,
                                bytes) == base::FileRead::Read)
            backup.writeFile(stamp, bytes);
        return utilities::NoBackupQuestion();
    }
    base::IniFile ini;
    if (!readOwnIni(backup, stamp, ini, failures))
        return QString();
    const QDateTime now = f.Platform().clock->now();
    const utilities::BackupStamp defaults{app::FormatClockText(now, QStringLiteral("dddd, dd mmmm yyyy")),
                                          app::FormatClockText(now, QStringLiteral("hh:nn:ss"))};
    return utilities::PreviousBackupQuestion(utilities::ReadBackupStamp(ini, defaults));
}

}  // namespace

void TForm5::BackupToRemovableDisk()
{
    close();
    platform::Platform &p = form_.Platform();
    if (p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("Please ensure you have a ready formatted floppy\rdisk in the drive and "
                                             "click Ok to continue"),
                              platform::BtnOk | platform::BtnCancel) != platform::BtnOk)
        return;
    // There is no drive A: here: the user shows where the removable disk is mounted. The folder
    // chosen is the user's (a link to it is followed); below it nothing is.
    const QString disk = p.dialogs->existingDirectory(QStringLiteral("Backup Data to Floppy Disk"), QString());
    if (disk.isEmpty())
        return;
    QStringList failures;
    QString error;
    base::OwnFolder folder = base::OwnFolder::openChosen(disk, true, &error);
    if (folder.isOpen())
        folder = folder.sub(QStringLiteral("VL2003 BACKUP"), true, &error);
    if (!folder.isOpen()) {
        ReportBackupFailure({error});
        return;
    }
    utilities::RecoverInterruptedSwap(folder, QStringLiteral("Data"));
    bool previous = false;
    const QString question = backupQuestion(form_, folder, previous, failures);
    if (question.isEmpty()) {
        ReportBackupFailure(failures);
        return;
    }
    if (p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"), question,
                              platform::BtnOk | platform::BtnCancel) != platform::BtnOk)
        return;
    QString date, time;
    if (!BackUpInto(folder, failures, date, time)) {
        ReportBackupFailure(failures);
        return;
    }
    p.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                          QStringLiteral("Data files successfully backed up to floppy disk.\r") + date +
                              QStringLiteral(" - ") + time,
                          platform::BtnOk);
}

void TForm5::BackupToHardDisk()
{
    close();
    platform::Platform &p = form_.Platform();
    QStringList failures;
    QString error;
    const base::OwnFolder backup = base::OwnFolder::open(BackupFolder(), true, &error);
    const base::OwnFolder previousFolder =
        backup.isOpen() ? backup.sub(QStringLiteral("Previous"), true, &error) : base::OwnFolder();
    if (!previousFolder.isOpen()) {
        ReportBackupFailure({error});
        return;
    }
    utilities::RecoverInterruptedSwap(backup, QStringLiteral("Data"));
    utilities::RecoverInterruptedSwap(previousFolder, QStringLiteral("Data"));
    bool previous = false;
    const QString question = backupQuestion(form_, backup, previous, failures);
    if (question.isEmpty()) {
        ReportBackupFailure(failures);
        return;
    }
    if (!form_.AutomaticBackups &&
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"), question,
                              platform::BtnOk | platform::BtnCancel) != platform::BtnOk)
        return;
    // The backup before this one moves on to Previous first: its data, then its stamp, so that a
    // stamp there always names data that is there. When that fails, the backup stays as it is
    // and the new one is not made.
    if (previous) {
        // Only a folder of the program's own is the last backup's data; a link there is not, nor
        // a link among its files, which the new backup's copies replace.
        if (backup.kind(QStringLiteral("Data")) == base::EntryKind::Folder)
            utilities::ReplaceFolderWithMergedCopy(backup.pathOf(QStringLiteral("Data")), previousFolder,
                                                   QStringLiteral("Data"), failures, base::LinksInTree::Dropped);
        QByteArray stamp;
        if (failures.isEmpty() && (backup.readFile(QStringLiteral("DATA.INI"), base::kMaxSettingsFileBytes, stamp,
                                                   &error) != base::FileRead::Read ||
                                   !previousFolder.writeFile(QStringLiteral("DATA.INI"), stamp, &error)))
            failures << error;
        if (!failures.isEmpty()) {
            ReportBackupFailure(failures);
            return;
        }
    }
    QString date, time;
    if (!BackUpInto(backup, failures, date, time)) {
        ReportBackupFailure(failures);
        return;
    }
    p.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                          QStringLiteral("Data files successfully backed up to the folder\r") + BackupFolder() +
                              QStringLiteral("\r\r") + date + QStringLiteral(" - ") + time,
                          platform::BtnOk);
}
