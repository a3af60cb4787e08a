#include "platform/platform_options.h"

#include "base/folder_sync.h"
#include "base/own_folder.h"
#include "base/steps.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>  // over the installed factory tree
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The toolkit's command-line options: those followed by a value, and those standing alone.
// The toolkit takes them with one dash or two, and a value also after "=".
const char *const kToolkitOptionsWithValue[] = {"platform",
                                                "platformpluginpath",
                                                "platformtheme",
                                                "plugin",
                                                "qwindowgeometry",
                                                "geometry",
                                                "qwindowtitle",
                                                "title",
                                                "qwindowicon",
                                                "icon",
                                                "session",
                                                "display",
                                                "name",
                                                "style",
                                                "stylesheet",
                                                "visual",
                                                "qmljsdebugger"};
const char *const kToolkitFlags[] = {"reverse", "nograb", "dograb", "widgetcount", "testability", "sync"};

// 0 when a is no toolkit option, 1 when it stands alone (or carries its value after "="), 2
// when the next argument is its value.
int toolkitOption(const QString &a)
{
    if (!a.startsWith(QLatin1Char('-')))
        return 0;
    QString name = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
    const bool inlineValue = name.contains(QLatin1Char('='));
    name = name.section(QLatin1Char('='), 0, 0);
    for (const char *o : kToolkitOptionsWithValue)
        if (name == QLatin1String(o))
            return inlineValue ? 1 : 2;
    for (const char *o : kToolkitFlags)
        if (name == QLatin1String(o) && !inlineValue)
            return 1;
    return 0;
}

}  // namespace

StartOptions parseStartOptions(const QStringList &arguments)
{
    StartOptions o;
    o.appDir = qEnvironmentVariable("VELMIRO_APPDIR");
    o.factoryDir = qEnvironmentVariable("VELMIRO_FACTORY");
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // A folder option needs a folder: an empty one would quietly mean the default folder.
        auto folder = [&](QString &into, const char *option) {
            QString v;
            if (a.contains(QLatin1Char('=')))
                v = a.section(QLatin1Char('='), 1);
            else if (i + 1 < arguments.size())
                v = arguments.at(++i);
            if (v.isEmpty() && o.invalid.isEmpty())
                o.invalid = QStringLiteral("%1 needs a folder: %1 DIR").arg(QLatin1String(option));
            else
                into = v;
        };
        if (a == QLatin1String("--appdir") || a.startsWith(QLatin1String("--appdir=")))
            folder(o.appDir, "--appdir");
        else if (a == QLatin1String("--factory") || a.startsWith(QLatin1String("--factory=")))
            folder(o.factoryDir, "--factory");
        else if (a == QLatin1String("--disable-autostart"))
            o.disableAutostart = true;
        else if (a == QLatin1String("--diagnostic-start"))
            o.diagnosticStart = true;
        else if (a == QLatin1String("--factory-settings"))
            o.factorySettings = true;
        else if (a == QLatin1String("--restore-locations"))
            o.restoreLocations = true;
        else if (a == QLatin1String("--abandon"))
            o.abandon = true;
        else if (a == QLatin1String("--autostart-once"))
            o.startedByRunOnce = true;
        else if (a == QLatin1String("--verbose"))
            o.verbose = true;
        else if (a == QLatin1String("-s"))
            o.syncAutomatic = true;
        else if (a == QLatin1String("-d"))
            o.syncAutomatic = o.syncHidden = true;
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            o.help = true;
        else if (a == QLatin1String("--version"))
            o.version = true;
        else if (const int taken = toolkitOption(a))
            i += taken - 1;
        else
            o.unknown << a;
    }
    return o;
}

QString startOptionsHelp()
{
    return QStringLiteral("Usage: velmiro [OPTION]...\n"
                          "Velmiro, a calendar and almanac.\n"
                          "\n"
                          "  --appdir DIR           use DIR as the program folder (also VELMIRO_APPDIR)\n"
                          "  --factory DIR          seed a new program folder from DIR (also VELMIRO_FACTORY)\n"
                          "  --disable-autostart    offer to stop starting Velmiro at login\n"
                          "  --diagnostic-start     offer to start Velmiro once at the next login\n"
                          "  --factory-settings     restore the factory settings and missing program files\n"
                          "  --restore-locations    restore the factory location lists\n"
                          "  --abandon              end the start at once\n"
                          "  -s                     start the clock synchronisation's automatic mode\n"
                          "  -d                     the same, with the synchronisation window hidden\n"
                          "  --verbose              show the toolkit's warnings on the terminal\n"
                          "  -h, --help             show this help and end\n"
                          "  --version              show the version and end\n");
}

QString versionText() { return QStringLiteral("Velmiro 2009 v1.00 (Build 1)\n"); }

QString userHomeDir()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    if (const passwd *entry = getpwuid(geteuid()); entry && entry->pw_dir && *entry->pw_dir)
        return QFile::decodeName(entry->pw_dir);
    return QString();
}

QString xdgBaseDir(const char *variable, const char *underHome, const QString &home)
{
    const QString set = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return home.isEmpty() ? QString() : QDir::cleanPath(home + QLatin1String(underHome));
}

void ignoreRelativeXdgFolders()
{
    for (const char *variable :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        if (qEnvironmentVariableIsSet(variable) && !QDir::isAbsolutePath(qEnvironmentVariable(variable)))
            qunsetenv(variable);
    for (const char *variable : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        if (!qEnvironmentVariableIsSet(variable))
            continue;
        const QByteArray set = qgetenv(variable);
        QByteArrayList kept;
        for (const QByteArray &entry : set.split(':'))
            if (entry.startsWith('/'))
                kept << entry;
        if (kept.isEmpty())
            qunsetenv(variable);
        else if (kept.size() != set.split(':').size())
            qputenv(variable, kept.join(':'));
    }
}

void settleEnvironment()
{
    ignoreRelativeXdgFolders();
    if (const QString home = userHomeDir(); qEnvironmentVariableIsEmpty("HOME") && !home.isEmpty())
        qputenv("HOME", QFile::encodeName(home));
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // The program's patterns (and the toolkit's file name filters) are matched against short
    // texts a few times each: compiling each to machine code first costs more time than it
    // saves, and keeps the compiler's code and the compiled patterns resident for the run. A
    // setting of the variable by the user stands.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
}

bool mayCreateFolder(const QString &folder, QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        return refuse(QStringLiteral("The folder \"%1\" is not a full path.").arg(folder));
    QString existing = QDir::cleanPath(folder);
    if (QFileInfo(existing).isDir())  // the program folder's own path, the user's
        return true;
    while (!QFileInfo::exists(existing))  // the program folder's own path, the user's
        existing = QFileInfo(existing).absolutePath();
    if (!QFileInfo(existing).isDir()) {  // the program folder's own path, the user's
        // The file is the user's: moved beside its place, under a name nothing holds yet, it
        // stays theirs and the folder can be made.
        QString aside = existing + QStringLiteral(".old");
        struct stat taken {};
        for (int n = 2; ::lstat(QFile::encodeName(aside).constData(), &taken) == 0;  // the user's, as above
             ++n)
            aside = existing + QStringLiteral(".old ") + QString::number(n);
        return refuse(QStringLiteral("Cannot create the folder %1: %2 is not a folder.\r\rTo mend it, move it out of "
                                     "the way: ")
                          .arg(folder, existing) +
                      base::ShellCommand(QStringLiteral("mv"),
                                         {QDir::toNativeSeparators(existing), QDir::toNativeSeparators(aside)}));
    }
    if (QDir(existing).isRoot())
        return refuse(
            QStringLiteral("Cannot create the folder %1: it would lie outside your own folders.").arg(folder));
    struct stat st {};
    if (::stat(QFile::encodeName(existing).constData(), &st) != 0 || st.st_uid != geteuid())  // the user's
        return refuse(QStringLiteral("Cannot create the folder %1: %2 does not belong to you.").arg(folder, existing));
    return true;
}

QString programFolderProblem(const QString &folder)
{
    const QFileInfo info(folder);  // the program folder itself, the user's
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.exists())
        return QString();
    auto refuse = [&](const QString &why, int error) {
        return why + QStringLiteral("\r\r") + folderNotWritableStep(info.absoluteFilePath(), error, true);
    };
    if (!info.isDir())
        return refuse(
            QStringLiteral("Velmiro cannot use %1 as its program folder: it is a file, not a folder.").arg(shown),
            ENOTDIR);
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    // The kernel's own file systems take no files of programs (and answer a new file in
    // /proc with "No such file or directory", which would mislead).
    struct KernelFileSystem {
        unsigned long magic;
        const char *name;
    };
    static const KernelFileSystem kernel[] = {
        {0x9fa0, "proc"},          {0x62656572, "sysfs"},   {0x1cd1, "devpts"},      {0x27e0eb, "cgroup"},
        {0x63677270, "cgroup2"},   {0x64626720, "debugfs"}, {0x74726163, "tracefs"}, {0x73636673, "securityfs"},
        {0x62656570, "configfs"},  {0xcafe4a11, "bpf"},     {0x6165676c, "pstore"},  {0xde5e81e4, "efivarfs"},
        {0xf97cff8c, "selinuxfs"}, {0x19800202, "mqueue"},
    };
    struct statfs fs {};
    if (::statfs(path.constData(), &fs) == 0)
        for (const KernelFileSystem &k : kernel)
            if (static_cast<unsigned long>(fs.f_type) == k.magic)
                return refuse(QStringLiteral("Velmiro cannot use %1 as its program folder: it belongs to the "
                                             "kernel's %2 file system, which holds no files of programs.")
                                  .arg(shown, QLatin1String(k.name)),
                              0);
    // A folder the start may not write to is left as it stands, which the user is told: where
    // the step is not theirs to take (the disk's mount, another user's folder), their settings and
    // data are still there, whatever folder they start Velmiro with meanwhile.
    const QString keptAsItWas =
        QStringLiteral(" Velmiro changed nothing there: every file in %1 is kept as it was.").arg(shown);
    const QString readOnlyDisk =
        QStringLiteral("Velmiro cannot write to its program folder %1: it lies on a file system mounted read-only.")
            .arg(shown) +
        keptAsItWas;
    struct statvfs vfs {};
    if (::statvfs(path.constData(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY))
        return refuse(readOnlyDisk, EROFS);
    if (::access(path.constData(), W_OK | X_OK) != 0) {
        const int error = errno;
        if (error == EROFS)
            return refuse(readOnlyDisk, EROFS);
        return refuse(QStringLiteral("Velmiro cannot write to its program folder %1: the folder is read-only for you.")
                              .arg(shown) +
                          keptAsItWas,
                      EACCES);
    }
    return QString();
}

QString findFactoryDir(const StartOptions &options, const QString &exeDirGiven)
{
    auto usable = [](const QString &d) { return !d.isEmpty() && QFileInfo(d).isDir(); };  // the installed files
    if (usable(options.factoryDir))
        return QDir(options.factoryDir).absolutePath() + QLatin1Char('/');
    const QString exeDir = exeDirGiven.isEmpty() ? QCoreApplication::applicationDirPath() : exeDirGiven;
    const QStringList candidates = {
        exeDir + QStringLiteral("/../share/velmiro"),  // installed
        exeDir + QStringLiteral("/../factory"),        // the build tree
    };
    for (const QString &c : candidates)
        if (usable(c))
            return QDir(c).absolutePath() + QLatin1Char('/');
    return QString();
}

namespace {

// The folder rel ('/'-separated, empty for the top) beneath the open folder root, reopened only
// when it differs from the one asked for last: neighbours in a tree mostly share their folder.
struct FolderCache {
    const base::OwnFolder &root;
    QString rel, error;
    base::OwnFolder folder;
    const base::OwnFolder &at(const QString &wanted, bool create)
    {
        if (!folder.isOpen() || wanted != rel) {
            rel = wanted;
            folder = root.sub(wanted, create, &error);
        }
        return folder;
    }
};

QString folderPart(const QString &rel)
{
    const qsizetype cut = rel.lastIndexOf(QLatin1Char('/'));
    return cut < 0 ? QString() : rel.left(cut);
}

QString namePart(const QString &rel) { return rel.mid(rel.lastIndexOf(QLatin1Char('/')) + 1); }

}  // namespace

QStringList moveAsideMisplaced(const QString &from, const QString &to, const QString &keepFolder, QStringList *failed,
                               QStringList *linksAtFiles)
{
    QStringList moved;
    const QDir src(from);
    QString error;
    const base::OwnFolder root = base::OwnFolder::open(to, false, &error);
    if (!root.isOpen())
        return moved;
    FolderCache parents{root, {}, {}, {}};
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,  // the factory tree
                    QDirIterator::Subdirectories);                                                // the factory tree
    while (it.hasNext()) {
        const QString rel = src.relativeFilePath(it.next());
        const QString target = QDir(to).filePath(rel), name = namePart(rel);
        // A folder above that was moved aside (or is missing) is copied in later as a whole.
        const base::OwnFolder &parent = parents.at(folderPart(rel), false);
        const base::EntryKind kind = parent.kind(name);
        if (kind == base::EntryKind::Missing)
            continue;  // missing: copied in later
        // A link stands for nothing of the program's, whatever it leads to: what it leads to is
        // never read, and the factory's own file or folder takes its place.
        const bool wantFolder = it.fileInfo().isDir();
        if (wantFolder ? kind == base::EntryKind::Folder : kind == base::EntryKind::File)
            continue;
        // A free name in the keep folder: an earlier restore of the same day may have used it.
        const base::OwnFolder keep = base::OwnFolder::open(QDir(keepFolder).filePath(folderPart(rel)), true, &error);
        QString aside = name;
        for (int n = 2; keep.isOpen() && keep.kind(aside) != base::EntryKind::Missing; ++n)
            aside = name + QStringLiteral(" (%1)").arg(n);
        const bool keptInPlace = linksAtFiles && !wantFolder && kind == base::EntryKind::Link;
        if (keep.isOpen() &&
            (keptInPlace ? parent.keepLinkAs(name, keep, aside, &error) : parent.rename(name, keep, aside, &error))) {
            moved << target;
            if (keptInPlace)
                *linksAtFiles << target;
        } else if (failed) {
            *failed << error;
        }
    }
    return moved;
}

}  // namespace platform
