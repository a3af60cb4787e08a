// First run, upgrade and periodic backup: the one-off work that the start counter and the two
// upgrade markers call for, and the messages and prompts that follow the displays.
//
// The Windows program also wrote an uninstall entry and copied its uninstaller into the Windows
// folder on the first run and on upgrade; a Linux installation is removed by its package
// manager, so neither exists here.
#include "app/form1.h"

#include "app/core/settings_store.h"
#include "app/core/startup_rules.h"
#include "app/core/system_info.h"
#include "app/startup_controls.h"
#include "app/system_helpers.h"
#include "base/own_folder.h"
#include "base/tree_copy.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "worldtime/core/system_zone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>
#include <utility>

app::SettingsFolder startup::SettingsFolderOf(TForm1 &f)
{
    return {f.AppDir, [&f](const QString &p) { return f.Platform().paths->resolve(p); }};
}

namespace {

// Empty when the installation record was written, else why not. A registry file that could not
// be read is never written: the start has told of it (step 6), and goes on without the record.
QString writeInstallationRecord(TForm1 &f)
{
    platform::Registry &registry = *f.Platform().registry;
    bool unread = false;
    registry.storeProblem(&unread);
    QString error;
    return unread || app::WriteInstallationRecord(registry, f.ProgramFilePath(), &error) ? QString() : error;
}

// Whether the registry holds the installation record (its program path); unread, with the
// store's problem, when the store could not be read, which holds no record either.
bool installationRecordFound(TForm1 &f, bool &unread, QString *problem = nullptr)
{
    const QString told = f.Platform().registry->storeProblem(&unread);
    if (problem)
        *problem = told;
    QString path;
    int status = platform::RegValueMissing;
    app::ReadMachineRegString(f.Platform(), QLatin1String(app::kVelmiroRegKey), QStringLiteral("Path"), path, status);
    return !unread && status == platform::RegDone;
}

}  // namespace

void AppModule::Startup32FirstRunWork()
{
    // A start whose count was lost is no first start: the user's files stay as they are.
    if (TimesUsed != 0 || startCountLost_)
        return;
    // The first page shows neither the shortcuts, nor the installation record, nor the font
    // lists: they wait until it is on the screen (RunWorkAfterFirstPaint). The chosen appearance
    // scheme it does show; its keys are written with the count.
    firstRunWorkDue_ = true;
    schemesDueWithCount_ = true;
    ComboBox3Change(ComboBox3.ifBuilt());
    firstRunFontListsDue_ = true;

    // Factory copies. They are taken from the installed factory tree, never from the program
    // folder, whose files a start that only looks like a first run (a damaged start counter)
    // may hold damaged; without a factory tree only missing copies are made. A first start's
    // seed lays them itself once the window shows: nothing the window shows reads them. (Asked
    // before the folders' paths, which would wait for the seed's copies.)
    const QDir app(AppDir);
    if (platform::seedCopiesInto(app.filePath(QStringLiteral("Backups/INI"))) &&
        platform::seedCopiesInto(app.filePath(QStringLiteral("Backups/Data"))))
        return;
    const QString backupIni = AppPath(QStringLiteral("Backups\\INI"));
    const QString backupData = AppPath(QStringLiteral("Backups\\Data"));
    // The copies are not reported (the first run goes on without them), but what kept one from
    // being made (a link where their folders belong, never written through) is said on the
    // program's log.
    QStringList failed;
    auto tell = [&failed] {
        for (const QString &why : failed)
            qWarning("velmiro: a factory copy of the first run was not made: %s", qPrintable(why));
    };
    QString error;
    if (!base::OwnFolder::open(backupIni, true, &error).isOpen()) {
        failed << error;
        return tell();
    }
    const QString factory = form().Platform().paths->factoryDir();
    if (!factory.isEmpty() && QFileInfo(factory).isDir()) {  // the installed files
        app::ShellCopyFiles(factory + QStringLiteral("*.ini"), backupIni, &failed);
        base::CopyTreeInto(platform::Paths::resolveUnder(factory, QStringLiteral("Data")), backupData,
                           base::ExistingFiles::Keep, failed);
        return tell();
    }
    // Without an installed tree the program folder's own files stand in, as the folder holds them.
    for (const auto &[name, kind] : base::OwnFolder::open(AppDir, false).entries())
        if (kind != base::EntryKind::Folder && name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) &&
            base::KindAt(QDir(backupIni).filePath(name)) == base::EntryKind::Missing)
            app::ShellCopyFiles(AppDir + name, backupIni, &failed);
    if (base::KindAt(AppPath(QStringLiteral("Data"))) != base::EntryKind::Missing)
        base::CopyTreeInto(AppPath(QStringLiteral("Data")), backupData, base::ExistingFiles::Keep, failed);
    tell();
}

bool AppModule::FirstRunWorkIfDue(bool quietly)
{
    const bool firstRun = std::exchange(firstRunWorkDue_, false);
    if (!std::exchange(installationRecordDue_, false) && !firstRun)
        return true;
    TForm1 &f = form();
    if (firstRun)
        f.GenerateXPShortcuts(1);
    const QString error = writeInstallationRecord(f);
    if (error.isEmpty())
        return true;
    if (!quietly)
        throw std::runtime_error(error.toStdString());
    AppendErrorLogLine(QStringLiteral("The installation record could not be written: ") + error);
    return false;
}

void AppModule::CheckInstallationRecord()
{
    TForm1 &f = form();
    platform::Registry &registry = *f.Platform().registry;
    bool unread = false;
    QString problem;
    if (installationRecordFound(f, unread, &problem) || unread)
        return;
    installationRecordDue_ = true;
    // A damaged file moved out of the way as its message said: the record is written anew, as
    // that message said it would be.
    if (base::KindAt(registry.storeFile()) == base::EntryKind::Missing &&
        base::KindAt(registry.storeFile() + QLatin1String(kMovedOutOfTheWay)) != base::EntryKind::Missing)
        return;
    const QString file = QDir::toNativeSeparators(registry.storeFile());
    TellWhenWhole(platform::MsgKind::Warning,
                  (problem.isEmpty() ? QStringLiteral("%1 holds no installation record").arg(file)
                                     : QDir::toNativeSeparators(problem)) +
                      QStringLiteral(".\r\rVelmiro keeps its installation record there (where it is installed, and "
                                     "its version), and did not find it. Velmiro writes the record there anew."));
}

bool AppModule::HasStartedBefore()
{
    // A folder this start has set up is new, whatever record an earlier folder of the same name
    // left in the user's registry.
    if (platform::seedCopiesInto(QDir(AppDir).filePath(QStringLiteral("Backups/INI"))))
        return false;
    bool unread = false;
    return installationRecordFound(form(), unread);
}

void AppModule::FillFirstRunFontListsIfDue()
{
    if (!firstRunFontListsDue_)
        return;
    firstRunFontListsDue_ = false;
    // The calendar font box from the fonts there are, showing the scheme's calendar font.
    EnsureProgramFonts();
    const QString calendarFont = AppearanceSchemes[11].FontName;
    const QStringList families = QFontDatabase::families();
    // A font that is not installed shows no name.
    FontBoxName = families.contains(calendarFont) ? calendarFont : QString();
    for (ui::TComboBox *box : {ComboBox1.ifBuilt(), dxfFontBox.ifBuilt()}) {
        if (box) {
            box->setItems(families);
            box->setItemIndex(box->Items().indexOf(calendarFont));
        }
    }
}

void AppModule::Startup47VersionUpgrade()
{
    if (!UpgradePending || upgradeMarkersUnread_)
        return;
    TForm1 &f = form();
    // The older event schemes are converted with the extra events added to each: without them
    // the upgrade waits, whole, for a start that can read them.
    if (app::UpgradeCopiesData(startup::SettingsFolderOf(f)) && !f.OldEventSchemesConvertible())
        return;
    UpgradeRanThisStart = true;
    f.GenerateXPShortcuts(0);
    bool copyData = false;
    const app::SaveResult cleared = app::ClearUpgradeMarkers(startup::SettingsFolderOf(f), copyData);
    if (!cleared.ok())
        throw std::runtime_error(cleared.failures.first().toStdString());
    if (copyData)
        f.ConvertOldEventSchemes();
    if (const QString error = writeInstallationRecord(f); !error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

namespace {

// Before each of the two information messages the window takes its page's width and the
// drum sounds.
void prepareInformation(TForm1 &f)
{
    f.setClientWidth(f.PageControl1->ActivePageIndex() == pgMiniView ? 260 : 576);
    f.Platform().sound->play(f.AppPath(QStringLiteral("Sounds\\DRUM.WAV")), false);
}

void inform(TForm1 &f, const QString &text)
{
    prepareInformation(f);
    f.Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

QString installedText()
{
    return QStringLiteral("Velmiro 2009, v1.00 successfully installed!\rBuild 1, Monday 1st December 2008.");
}

// The home line in a box, which wraps its text at blanks: "TZ:" keeps its zone and each
// coordinate its hemisphere on one line, where a wrap would leave "-05.00" or a lone "N" at
// the start of the next.
QString homeLineForBox(QString line)
{
    static const QRegularExpression pairs(QStringLiteral("(?<=TZ:) |(?<=[0-9°'\"]) (?=[NSEW]\\b)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    return line.replace(pairs, QString(QChar(QChar::Nbsp)));
}

bool confirm(TForm1 &f, const QString &text)
{
    return f.Platform().dialogs->messageBox(platform::MsgKind::Confirmation, QStringLiteral("Velmiro"), text,
                                            platform::BtnYes | platform::BtnNo) == platform::BtnYes;
}

}  // namespace

void AppModule::Startup67UpgradeMessage()
{
    if (UpgradeRanThisStart)
        inform(form(),
               QStringLiteral("Upgrade to Velmiro 2009, v1.00 successful.\rBuild 1, Monday 1st December 2008."));
}

bool AppModule::StartMessagesDue() const
{
    return UpgradeRanThisStart || (!startCountLost_ && (TimesUsed == 1 || TimesUsed == 2 || TimesUsed == 5));
}

void AppModule::FollowSeedRest(platform::SeedRest &rest)
{
    seedRestUnderWay_ = true;
    // Told on the copy's thread; the window hears of it from its own event loop, while it lives.
    rest.whenEnded([window = QPointer<TForm1>(&form())](bool ok, const QString &error) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [window, ok, error] {
                if (window)
                    window->SeedRestEnded(ok, error);
            },
            Qt::QueuedConnection);
    });
}

void AppModule::SeedRestEnded(bool ok, const QString &error)
{
    seedRestUnderWay_ = false;
    const bool firstRun = std::exchange(installedMessageDue_, false);
    if (Terminating)
        return;
    TForm1 &f = form();
    if (ok) {
        if (firstRun)
            inform(f, installedText());
        return;
    }
    const QString lead = firstRun ? QStringLiteral("Velmiro 2009, v1.00 is not completely installed.\r\r") : QString();
    f.Platform().dialogs->messageBox(
        platform::MsgKind::Warning, QStringLiteral("Velmiro"),
        lead + error + QStringLiteral("\r\rUntil then some pages lack their pictures or sounds."), platform::BtnOk);
}

void AppModule::Startup68RunPrompts()
{
    TForm1 &f = form();
    // A start whose count was lost was told as such (step 29): it installed nothing, and is
    // none of a folder's first starts.
    if (startCountLost_)
        return;
    if (TimesUsed == 1) {
        // Said once the copy of the factory files has ended, and only when it has succeeded.
        if (seedRestUnderWay_)
            installedMessageDue_ = true;
        else
            inform(f, installedText());
    } else if (TimesUsed == 2) {
        const double systemZone =
            worldtime::GetWindowsTimeZoneHours(f.Platform().clock->timeZone(), f.Platform().clock->now());
        const QString lead =
            systemZone != f.Home.HomeTimeZone
                ? QStringLiteral("Your computer's time zone does not match your selected home time zone!")
                : QStringLiteral("Remember to change your location to match your position on Earth!");
        // Without a home place (its list lost or damaged, as told) there is no line to show.
        const bool noHome = f.CurrentCity.City.trimmed().isEmpty();
        if (confirm(f, noHome ? QStringLiteral("Velmiro has no home location: the sun and the moon are worked out "
                                               "for latitude 0°, longitude 0°.\r\rDo you wish to choose your home "
                                               "location?")
                              : lead + QStringLiteral("\rCurrent Location: ") + homeLineForBox(HomeLineText) +
                                    QStringLiteral("\r\rDo you wish to check your home location?"))) {
            PageControl1->setActivePageIndex(pgLocation);
            Details1Click(nullptr);
        }
    } else if (TimesUsed == 5) {
        if (confirm(f, QStringLiteral("Remember to change your events list to match your country!\rVelmiro "
                                      "defaults to Great Britain for events.\r\rDo you wish to change your event "
                                      "scheme?"))) {
            PageControl1->setActivePageIndex(pgEventEditor);
            Details1Click(nullptr);
        }
    }
}

void AppModule::Startup74PeriodicBackup()
{
    // The automatic-backup option is not consulted: every 21st start backs the data up.
    if (app::PeriodicBackupDue(TimesUsed))
        form().BackupDataToHardDisk();
}
