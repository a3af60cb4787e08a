// The program's shortcuts as desktop entries (in the user's applications folder and on the
// desktop) and its Internet links as a bookmarks file a browser imports. Uninstall and installer
// shortcuts do not exist here: the package manager installs and removes the program.
#include "app/form1.h"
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
        if (!QDir().mkpath(s.folder)) {
            report.failed << QStringLiteral("Unable to create the folder %1").arg(s.folder);
            continue;
        }
        files.emplace_back(s.path, utilities::DesktopEntryText(s.entry));
        written.push_back(&s);
    }
    const std::vector<QString> errors = base::WriteEachFileAtomically(files);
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

// The links of a folder of ".url" files and its sub-folders.
utilities::LinkFolder readLinkFolder(const QString &folder, int depth = 0)
{
    utilities::LinkFolder links;
    links.title = QFileInfo(folder).fileName();
    const QDir dir(folder);
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.url")}, QDir::Files, QDir::Name)) {
        QByteArray bytes;
        if (base::ReadWholeFile(file.absoluteFilePath(), 64 * 1024, bytes) != base::FileRead::Read)
            continue;
        const QString address = utilities::ParseInternetShortcut(bytes);
        if (!address.isEmpty())
            links.links.append({file.completeBaseName(), address});
    }
    if (depth < 8)
        for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
            links.folders << readLinkFolder(sub.absoluteFilePath(), depth + 1);
    return links;
}

}  // namespace

UtilitiesModule::ShortcutReport UtilitiesModule::MakeProgramShortcuts(bool withReadMe)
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

    utilities::NewDesktopEntry online;
    QByteArray urlFile;
    if (base::ReadWholeFile(f.AppPath(QStringLiteral("Velmiro 2009.url")), 64 * 1024, urlFile) == base::FileRead::Read)
        online.url = utilities::ParseInternetShortcut(urlFile);
    online.name = QStringLiteral("Velmiro Online");
    online.comment = QLatin1String(kShortcutDescription);

    utilities::NewDesktopEntry readMe;
    const QString readMeFile = f.AppPath(QStringLiteral("README.RTF"));
    if (QFileInfo(readMeFile).isFile())
        readMe.url = QUrl::fromLocalFile(readMeFile).toString();
    readMe.name = QStringLiteral("Velmiro Read Me");
    readMe.comment = QLatin1String(kShortcutDescription);

    std::vector<ShortcutFile> shortcuts;
    const QString applications = p.desktop->applicationsDir();
    if (!applications.isEmpty()) {
        const QString menu = QDir(applications).filePath(QStringLiteral("Velmiro 2009"));
        addShortcut(shortcuts, menu, program, false);
        if (!online.url.isEmpty())
            addShortcut(shortcuts, menu, online, false);
        if (!readMe.url.isEmpty())
            addShortcut(shortcuts, menu, readMe, false);
    }
    // The desktop: only when there is a desktop folder.
    const QString desktop = p.desktop->desktopDir();
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) {
        addShortcut(shortcuts, desktop, program, true);
        if (withReadMe && !readMe.url.isEmpty())
            addShortcut(shortcuts, desktop, readMe, true);
    }
    writeShortcuts(shortcuts, report);
    return report;
}

void UtilitiesModule::GenerateXPShortcuts(int WithReadMe)
{
    // At a start nobody asked for the shortcuts: what failed goes to the program's output only.
    for (const QString &failure : MakeProgramShortcuts(WithReadMe != 0).failed)
        qWarning("velmiro: shortcut not made: %s", qPrintable(failure));
}

void UtilitiesModule::CreateShortcut1Click(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const ShortcutReport shortcuts = MakeProgramShortcuts(false);
    QStringList lines;
    if (!shortcuts.failed.isEmpty())
        lines << QStringLiteral("Shortcuts not made:") << shortcuts.failed;

    // Browsers keep their bookmarks in their own profiles: the links go into a bookmarks file in
    // the documents folder, which the user imports.
    const QString favorites = p.desktop->documentsDir();
    if (favorites.isEmpty() || !QFileInfo(favorites).isDir()) {
        p.dialogs->messageBox(
            platform::MsgKind::Warning, QStringLiteral("Velmiro"),
            QStringLiteral("Velmiro Internet links not copied as Favorites folder not found!") +
                (lines.isEmpty() ? QString() : QStringLiteral("\r\r") + lines.join(QLatin1Char('\r'))),
            platform::BtnOk);
        return;
    }
    // The links of earlier versions go to the trash, from where the user can take them back.
    QStringList oldOnes;
    for (int year = 2003; year <= 2009; ++year)
        oldOnes << QStringLiteral("VL %1 URLs").arg(year);
    oldOnes << QStringLiteral("VL 2009 URLs.html");
    for (const QString &name : oldOnes) {
        const QString old = QDir(favorites).filePath(name);
        if (!QFileInfo::exists(old))
            continue;
        QString error;
        if (!p.desktop->moveToTrash(old, &error))
            lines << QStringLiteral("Not moved to the trash: ") + old + QStringLiteral(" (") + error + QLatin1Char(')');
    }
    const utilities::LinkFolder links = readLinkFolder(f.AppPath(QStringLiteral("VL 2009 URLs")));
    const QString bookmarks = QDir(favorites).filePath(QStringLiteral("VL 2009 URLs.html"));
    QString error;
    if (utilities::LinkCount(links) == 0) {
        lines.prepend(QStringLiteral("Velmiro Internet links not copied: the program folder holds no links (%1).")
                          .arg(f.AppPath(QStringLiteral("VL 2009 URLs"))));
    } else if (!base::WriteFileAtomically(bookmarks, utilities::BookmarksHtml(links), &error)) {
        lines.prepend(QStringLiteral("Velmiro Internet links not copied: ") + error);
    } else {
        p.dialogs->messageBox(
            platform::MsgKind::Information, QStringLiteral("Velmiro"),
            QStringLiteral("Velmiro Internet links copied successfully to\r") + favorites +
                QStringLiteral("\r\rLinks appear inside the VL 2009 URL's folder.") +
                QStringLiteral("\r\rImport the bookmarks file \"VL 2009 URLs.html\" into your "
                               "browser to use them.") +
                (lines.isEmpty() ? QString() : QStringLiteral("\r\r") + lines.join(QLatin1Char('\r'))),
            platform::BtnOk);
        return;
    }
    p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"), lines.join(QLatin1Char('\r')),
                          platform::BtnOk);
}
