// The Help page's "Diagnostics": the report of the machine, the installation and the settings
// written into the program's Diagnostics folder, then offered in the desktop's text viewer.
#include "app/core/diagnostics_report.h"
#include "app/core/settings_store.h"
#include "app/form1.h"
#include "app/system_helpers.h"
#include "base/own_folder.h"
#include "platform/platform.h"
#include "utilities/core/desktop_entry.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The desktop's web browser: the name of the first installed application its file-type defaults
// open web addresses with; empty when none is.
QString webBrowserName(const platform::Desktop &desktop)
{
    QStringList ids;
    for (const QString &list : desktop.mimeAppsFiles()) {
        QByteArray bytes;
        if (base::ReadWholeFile(list, 4 * 1024 * 1024, bytes) != base::FileRead::Read)
            continue;
        for (const char *type : {"x-scheme-handler/https", "x-scheme-handler/http"})
            for (const QString &id : utilities::MimeApplicationIds(bytes, QLatin1String(type)))
                if (!ids.contains(id))
                    ids << id;
    }
    const QStringList folders = desktop.applicationFolders();
    for (const QString &id : ids) {
        // The first folder that holds the entry decides, as it hides the ones after it.
        for (const QString &folder : folders) {
            QByteArray bytes;
            const base::FileRead read =
                base::ReadWholeFile(QDir(folder).filePath(id), utilities::kMaxDesktopEntryBytes, bytes);
            if (read == base::FileRead::Missing)
                continue;
            const utilities::DesktopEntry entry =
                read == base::FileRead::Read ? utilities::ParseDesktopEntry(bytes) : utilities::DesktopEntry{};
            if (entry.launcher && !entry.hidden)
                return entry.name.isEmpty() ? id : entry.name;
            break;
        }
    }
    return QString();
}

}  // namespace

void AppModule::Button45Click(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const QString key = QLatin1String(app::kVelmiroRegKey);
    auto machineValue = [&](const char *name) {
        QString value;
        int status = 0;
        app::ReadMachineRegString(p, key, QLatin1String(name), value, status);
        return status == platform::RegDone ? value : QString();
    };

    app::DiagnosticsFacts facts;
    facts.pathValue = machineValue("Path");
    facts.buildValue = machineValue("Build");
    facts.dateValue = machineValue("Date");
    facts.productValue = machineValue("Product");
    facts.versionValue = machineValue("Version");

    facts.systemName = p.system->systemName();
    facts.totalMemoryBytes = p.machine->totalMemoryBytes();
    facts.windowsFolder = app::GetWindowsFolder(p);
    facts.tempFolder = p.machine->tempFolder();
    QList<platform::MountedVolume> volumes;
    facts.hasVolumeList = p.machine->diskVolumes(volumes);
    for (const platform::MountedVolume &v : volumes)
        facts.volumes.append({v.root, v.totalBytes, v.freeBytes});
    facts.webBrowser = webBrowserName(*p.desktop);
    facts.mouse = p.machine->hasMouse();
    facts.sound = p.machine->hasSoundOutput();
    facts.defaultPrinter = p.machine->defaultPrinter();
    GetResolution(facts.screenWidth, facts.screenHeight, facts.colourDepth);
    const platform::LocaleFormats locale = p.machine->localeFormats();
    facts.languageName = locale.languageName;
    facts.longDateFormat = locale.longDateFormat;
    facts.shortTimeFormat = locale.shortTimeFormat;
    facts.longTimeFormat = locale.longTimeFormat;
    facts.currencyString = locale.currencySymbol;
    facts.thousandSeparator = locale.thousandsSeparator;

    // The report is of the program folder in use: the files it copies and the folders it lists
    // are that folder's. The installation record's Path is a line of the report only: a portable
    // program folder may hold a record someone else wrote, naming a folder of their choice.
    QDir::setCurrent(AppDir);
    QList<app::DiagnosticsUnreadFile> unread;
    const QByteArray report = app::BuildDiagnosticsReport(facts, withSlash(AppDir), &unread);
    // What the report could not take in is said in its place there, and told here with the
    // step that mends it: the user sends the report on, and would not read why it lacks a file.
    for (const app::DiagnosticsUnreadFile &file : unread)
        ReportUnreadFile(file.path, file.problem,
                         file.step.isEmpty()
                             ? QStringLiteral("The diagnostics report is made without it, and Velmiro leaves the file "
                                              "as it is.")
                             : QStringLiteral("The diagnostics report is made without its listing, and Velmiro leaves "
                                              "the folder as it is."),
                         file.step);

    // The report goes into the program folder in use, whatever folder the installation record
    // names: that record lies in a portable program folder, which may have been prepared or
    // copied elsewhere, and must not decide where the program writes. The folder is made when it
    // is missing; a report that could not be written is said so, never announced as saved.
    const QString folder = platform::Paths::resolveUnder(AppDir, QStringLiteral("Diagnostics"));
    const QString file = folder + QStringLiteral("/DIAGNOSE.TXT");
    QString error;
    if (!base::ReplaceFileMakingFolders(file, report, &error, base::AtTheName::Anything)) {
        p.dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                              QStringLiteral("Velmiro diagnostics could not be saved.\r\r") + error, platform::BtnOk);
        return;
    }
    // Without a list of the drives the report ends after its first part, and nothing is shown.
    if (!facts.hasVolumeList)
        return;
    const int answer = p.dialogs->messageBox(
        platform::MsgKind::Information, QStringLiteral("Velmiro"),
        QStringLiteral("Velmiro diagnostics successfully saved!\r\rData file DIAGNOSE.TXT can be found in the "
                       "following location: \r") +
            QDir::toNativeSeparators(folder) + QStringLiteral("\r") + QStringLiteral("\r") +
            QStringLiteral("Click the OK button below to view the diagnostics file."),
        platform::BtnOk | platform::BtnCancel);
    if (answer == platform::BtnOk)
        form().OpenFileWithDesktop(file);
}
