// The program's shortcuts as desktop entries (in the user's applications folder and on the
// desktop) and its Internet links as a bookmarks file a browser imports. Uninstall and installer
// shortcuts do not exist here: the package manager installs and removes the program.
#include "app/core/help_rules.h"
#include "app/form1.h"
#include "base/file_looks.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "utilities/core/desktop_entry.h"
#include "utilities/core/internet_links.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <utility>
#include <vector>

namespace {

const char kShortcutDescription[] = "v1.00 Build 1 - 1st December 2008";

// The shortcuts to write, each with its folder: written together (their bytes put on the disk
// in one pass), each made or failed on its own. A launcher on the desktop is marked
// executable, which desktops ask of the launchers they trust.
struct ShortcutFile {
    QString folder;
    QString path;
    utilities::NewDesktopEntry entry;
    bool executable = false;
};

void addShortcut(std::vector<ShortcutFile> &to, const QString &folder, const utilities::NewDesktopEntry &entry,
                 bool executable)
{
    to.push_back({folder, QDir(folder).filePath(entry.name + QStringLiteral(".desktop")), entry, executable});
}

void writeShortcuts(const std::vector<ShortcutFile> &shortcuts, UtilitiesModule::ShortcutReport &report)
{
    std::vector<std::pair<QString, QByteArray>> files;
    std::vector<const ShortcutFile *> written;
    for (const ShortcutFile &s : shortcuts) {
        // The desktop's menu, desktop and documents folders, outside the program folder.
        QString error;
        if (!base::MakeFolder(s.folder, &error)) {
            report.failed << error;
            continue;
        }
        files.emplace_back(s.path, utilities::DesktopEntryText(s.entry));
        written.push_back(&s);
    }
    const std::vector<QString> errors = base::ReplaceEachFile(files);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const ShortcutFile &s = *written[i];
        if (!errors[i].isEmpty()) {
            report.failed << errors[i];
            continue;
        }
        if (s.executable)
            QFile(s.path).setPermissions(QFile(s.path).permissions() | QFile::ExeOwner | QFile::ExeUser);
        report.made << s.path;
    }
}

// One of the desktop's own folders (in the home), made where it is missing as the desktop makes
// it at login (xdg-user-dirs). False when it cannot be made; a missing home is never made.
bool makeUserFolder(const QString &folder, QStringList &made, QStringList &failed)
{
    if (QFileInfo(folder).isDir())  // in the user's home
        return true;
    // Only the folder itself, in the user's home (outside the program folder).
    if (!QDir().mkdir(folder)) {  // in the user's home
        failed << QStringLiteral("Unable to create the folder %1").arg(folder);
        return false;
    }
    made << folder;
    return true;
}

// What was made and where, for the user: the menu entries, the desktop's launchers and the
// folders made for them, each group after an empty line.
QStringList madeLines(const UtilitiesModule::ShortcutReport &report, const QStringList &foldersMade)
{
    QStringList menu, desktop;
    for (const QString &path : report.made) {
        const QFileInfo file(path);  // a menu entry or launcher made, the desktop's
        (file.absolutePath() == QDir::cleanPath(report.menuFolder) ? menu : desktop) << file.completeBaseName();
    }
    QStringList lines;
    if (!menu.isEmpty())
        lines << QString() << QStringLiteral("Menu entries made in %1:").arg(report.menuFolder)
              << menu.join(QStringLiteral(", "));
    if (!desktop.isEmpty())
        lines << QString() << QStringLiteral("Launchers made on the desktop (%1):").arg(report.desktopFolder)
              << desktop.join(QStringLiteral(", "));
    if (!foldersMade.isEmpty())
        lines << QString() << QStringLiteral("Folders made: ") + foldersMade.join(QStringLiteral(", "));
    return lines;
}

// The links of a folder of ".url" files and its sub-folders, the program's own: read as the
// folder holds them. One that cannot be read or holds no address (whatever stands under a
// ".url" name, a link or a folder among them) is left out, named in problems with its step.
utilities::LinkFolder readLinkFolder(const TForm1 &f, const QString &folder, QStringList &problems, int depth = 0)
{
    utilities::LinkFolder links;
    links.title = QFileInfo(folder).fileName();
    QStringList files, folders;
    const base::OwnFolder open = base::OwnFolder::openChosen(folder, false);
    for (const auto &[name, kind] : open.entries()) {
        if (name.endsWith(QLatin1String(".url"), Qt::CaseInsensitive))
            files << name;
        else if (kind == base::EntryKind::Folder)
            folders << name;
    }
    files.sort();
    folders.sort();
    for (const QString &name : files) {
        QString problem;
        const QString address = f.ReadProgramShortcut(open.pathOf(name), problem);
        if (!address.isEmpty())
            links.links.append({QFileInfo(name).completeBaseName(), address});
        else
            problems << problem;
    }
    if (depth < 8)
        for (const QString &name : folders)
            links.folders << readLinkFolder(f, open.pathOf(name), problems, depth + 1);
    return links;
}

}  // namespace

UtilitiesModule::ShortcutReport UtilitiesModule::MakeProgramShortcuts(bool withReadMe, bool makeDesktopFolder)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    ShortcutReport report;
    // A program folder chosen at the start (not the user's usual one, which keeps its registry
    // apart) goes into the shortcut, so that it starts the program on that same folder.
    QStringList command{QCoreApplication::applicationFilePath()};
    if (p.paths->configDir() == p.paths->appDir())
        command << QStringLiteral("--appdir") << QDir(f.AppDir).absolutePath();

    utilities::NewDesktopEntry program;
    program.name = QStringLiteral("Velmiro 2009");
    program.comment = QLatin1String(kShortcutDescription);
    program.execLine = platform::DesktopExecLine(command);
    program.workingFolder = QDir(f.AppDir).absolutePath();
    program.icon = QStringLiteral("velmiro");

    // An entry that opens an address, or a file of the program folder, with the desktop's
    // application for it: an application entry, the only kind every desktop's menu lists, that
    // starts the desktop's opener on the address, shown only where the opener is installed. No
    // entry (an empty command) when there is nothing to open.
    auto opener = [&](const QString &name, const QString &address, const char *icon) {
        utilities::NewDesktopEntry entry;
        entry.name = name;
        entry.comment = QLatin1String(kShortcutDescription);
        entry.icon = QLatin1String(icon);
        if (!address.isEmpty()) {
            entry.execLine = platform::DesktopExecLine({QStringLiteral("xdg-open"), address});
            entry.tryExec = QStringLiteral("xdg-open");
        }
        return entry;
    };
    auto fileAddress = [&](const QString &windowsPath) {
        const QString file = f.AppPath(windowsPath);
        // The launcher names the file for the desktop to open whenever it is chosen.
        return base::PlainFileAt(file) ? QUrl::fromLocalFile(file).toString() : QString();
    };
    // The program's manual.
    const utilities::NewDesktopEntry help =
        opener(QStringLiteral("Velmiro Help"), fileAddress(QLatin1String(app::kManualFile)), "help-browser");
    // The program's web site, from its own Internet shortcut: one that cannot be read is told with
    // the shortcuts not made.
    QString onlineProblem;
    const utilities::NewDesktopEntry online = [&] {
        const QString file = f.AppPath(QStringLiteral("Velmiro 2009.url"));
        QString problem;
        const QString address = f.ReadProgramShortcut(file, problem);
        if (address.isEmpty() && base::KindAt(file) != base::EntryKind::Missing)
            onlineProblem = QStringLiteral("Velmiro Online: ") + problem;
        return opener(QStringLiteral("Velmiro Online"), address, "web-browser");
    }();
    const utilities::NewDesktopEntry readMe =
        opener(QStringLiteral("Velmiro Read Me"), fileAddress(QStringLiteral("README.RTF")), "text-x-generic");

    std::vector<ShortcutFile> shortcuts;
    const QString applications = p.desktop->applicationsDir();
    if (!applications.isEmpty()) {
        report.menuFolder = QDir(applications).filePath(QStringLiteral("Velmiro 2009"));
        addShortcut(shortcuts, report.menuFolder, program, false);
        for (const utilities::NewDesktopEntry *link : {&help, &online, &readMe})
            if (!link->execLine.isEmpty())
                addShortcut(shortcuts, report.menuFolder, *link, false);
    }
    // The desktop: only a folder of its own, never the home folder a desktop without one shows.
    const QString desktop = p.desktop->desktopDir();
    const bool ownFolder = !desktop.isEmpty() && QDir::cleanPath(desktop) != QDir::cleanPath(p.desktop->homeDir());
    if (ownFolder && (QFileInfo(desktop).isDir() ||  // the user's desktop folder
                      (makeDesktopFolder && makeUserFolder(desktop, report.foldersMade, report.failed)))) {
        report.desktopFolder = desktop;
        addShortcut(shortcuts, desktop, program, true);
        if (withReadMe && !readMe.execLine.isEmpty())
            addShortcut(shortcuts, desktop, readMe, true);
    }
    writeShortcuts(shortcuts, report);
    if (!onlineProblem.isEmpty() && !report.menuFolder.isEmpty())
        report.failed << onlineProblem;
    return report;
}

void UtilitiesModule::GenerateXPShortcuts(int WithReadMe)
{
    // At a start nobody asked for the shortcuts: what failed goes to the program's output only.
    for (const QString &failure : MakeProgramShortcuts(WithReadMe != 0, false).failed)
        qWarning("velmiro: shortcut not made: %s", qPrintable(failure));
}

void UtilitiesModule::CreateShortcut1Click(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const ShortcutReport shortcuts = MakeProgramShortcuts(false, true);
    QStringList foldersMade = shortcuts.foldersMade;
    QStringList problems;
    if (!shortcuts.failed.isEmpty())
        problems << QStringLiteral("Shortcuts not made:") << shortcuts.failed;

    // Browsers keep their bookmarks in their own profiles: the links go into a bookmarks file,
    // which the user imports, in the documents folder (made as the desktop makes it), else in
    // the home folder.
    const QString home = p.desktop->homeDir();
    QString folder = p.desktop->documentsDir();
    QStringList folderFailed;
    if (folder.isEmpty() || QDir::cleanPath(folder) == QDir::cleanPath(home) ||
        !makeUserFolder(folder, foldersMade, folderFailed)) {
        problems << folderFailed;
        folder = home;
    }
    auto tell = [&](platform::MsgKind kind, const QStringList &opening) {
        QStringList lines = opening + madeLines(shortcuts, foldersMade);
        if (!problems.isEmpty())
            lines << QString() << problems;
        p.dialogs->messageBox(kind, QStringLiteral("Velmiro"), lines.join(QLatin1Char('\r')), platform::BtnOk);
    };
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {  // the user's documents or home folder
        tell(platform::MsgKind::Warning,
             {QStringLiteral("Velmiro Internet links not copied: there is no documents folder or home folder to "
                             "put them in.")});
        return;
    }
    // The links of earlier versions go to the trash, from where the user can take them back.
    QStringList oldOnes;
    for (int year = 2003; year <= 2009; ++year)
        oldOnes << QStringLiteral("VL %1 URLs").arg(year);
    oldOnes << QStringLiteral("VL 2009 URLs.html");
    for (const QString &name : oldOnes) {
        const QString old = QDir(folder).filePath(name);
        // A link of the user's at the bookmarks file stays: the file it leads to is written.
        if (!QFileInfo::exists(old) || QFileInfo(old).isSymLink())  // the user's documents or home folder
            continue;
        QString error;
        if (!p.desktop->moveToTrash(old, &error))
            problems << QStringLiteral("Not moved to the trash: ") + old + QStringLiteral(" (") + error +
                            QLatin1Char(')');
    }
    QStringList linksLeftOut;
    const utilities::LinkFolder links = readLinkFolder(f, f.AppPath(QStringLiteral("VL 2009 URLs")), linksLeftOut);
    if (!linksLeftOut.isEmpty())
        problems << QStringLiteral("Internet links left out:") << linksLeftOut;
    const QString bookmarks = QDir(folder).filePath(QStringLiteral("VL 2009 URLs.html"));
    QString error;
    if (utilities::LinkCount(links) == 0) {
        tell(platform::MsgKind::Warning,
             {QStringLiteral("Velmiro Internet links not copied: the program folder holds no links (%1).")
                  .arg(f.AppPath(QStringLiteral("VL 2009 URLs")))});
    } else if (!base::ReplaceFile(bookmarks, utilities::BookmarksHtml(links), &error)) {
        tell(platform::MsgKind::Warning, {QStringLiteral("Velmiro Internet links not copied: ") + error});
    } else {
        tell(problems.isEmpty() ? platform::MsgKind::Information : platform::MsgKind::Warning,
             {QStringLiteral("Velmiro Internet links copied successfully to"), bookmarks, QString(),
              QStringLiteral("To use them, import this bookmarks file into your browser.")});
    }
}
