#include "app/core/diagnostics_report.h"

#include "base/own_folder.h"
#include "base/steps.h"
#include "base/text_file_io.h"
#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace app {

QString TotalMemoryMBText(qint64 bytes)
{
    if (bytes < 0)
        return QStringLiteral("0");
    constexpr qint64 kMB = 1048576;
    // Formed without overflow: the memory is far below 2^62 bytes.
    const qint64 sum = bytes + 655360;
    qint64 mb = sum / kMB;
    const qint64 rest = sum % kMB;
    if (2 * rest > kMB || (2 * rest == kMB && mb % 2 == 1))
        ++mb;
    return QString::number(mb);
}

qint64 WholeMegabytes(qint64 bytes) { return bytes < 0 ? 0 : bytes / 1024 / 1024; }

QString VideoModeText(int depth, int width, int height)
{
    return QString::asprintf("%d bit, %d x %d, %.15g", depth, width, height, std::pow(2.0, depth));
}

QString ListingLine(const QDateTime &modified, const QString &name, qint64 size)
{
    return modified.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + name.rightJustified(40) + QStringLiteral(" - ") +
           QString::number(qint32(quint32(quint64(size))));
}

namespace {

// The report is at most this large; a settings file copied into it is read up to this size.
constexpr qint64 kMaxCopiedFileBytes = 4 * 1024 * 1024;

class Report {
public:
    void line(const QString &text = QString())
    {
        bytes_ += text.toUtf8();
        bytes_ += "\r\n";
    }
    // A file's content as readCopied gives it.
    void copy(const QByteArray &content) { bytes_ += content; }
    QByteArray bytes_;
};

struct CopiedFile {
    const char *path, *header, *marker;
    bool blankBefore;
};

const CopiedFile kCopiedFiles[] = {
    {"VL600.INI", "VL600.INI", "VL600.INI", false},
    {"VL2002.INI", "VL2002.INI", "VL2002.INI", true},
    {"VL2003.INI", "VL2003.INI", "VL2003.INI", true},
    {"VL2003UP.INI", "VL2003UP.INI", "VL2003UP.INI", true},
    {"VL2004.INI", "VL2004.INI", "VL2004.INI", false},
    {"VL2005.INI", "VL2005.INI", "VL2005.INI", true},
    {"VL2006.INI", "VL2006.INI", "VL2006.INI", true},
    {"Data\\User Defined.TXT", "Data/User Defined.TXT", "USER DEFINED.TXT", true},
    {"Data\\Memorised Locations.TXT", "Data/Memorised Locations.TXT", "MEMORISED LOCATIONS.TXT", true},
    {"Data\\SCHEMES.INI", "Data/SCHEMES.INI", "SCHEMES.INI", true},
    {"VLCLOCK.INI", "VLCLOCK.INI", "VLCLOCK.INI", true},
    {"CONTRAST.INI", "CONTRAST.INI", "CONTRAST.INI", true},
    {"TIMESERVER.TXT", "TIMESERVER.TXT", "TIMESERVER.TXT", true},
    {"TIMEMEMO.INI", "TIMEMEMO.INI", "TIMEMEMO.INI", true},
    {"NEWS2009.INI", "NEWS2009.INI", "NEWS2009.INI", true},
};

const char *const kListedFolders[] = {
    "Data",
    "Backgrounds",
    "Moons",
    "Sounds",
    "Backups",
    "Backups\\Data",
    "Backups\\INI",
    "Seasons_Nature_01",
    "Seasons_Nature_02",
    "Seasons_Nature_03",
    "On This Day",
    "On This Day\\001 - 031 January",
    "On This Day\\032 - 060 February",
    "On This Day\\061 - 091 March",
    "On This Day\\092 - 121 April",
    "On This Day\\122 - 152 May",
    "On This Day\\153 - 182 June",
    "On This Day\\183 - 213 July",
    "On This Day\\214 - 244 August",
    "On This Day\\245 - 274 September",
    "On This Day\\275 - 305 October",
    "On This Day\\306 - 335 November",
    "On This Day\\336 - 366 December",
};

// The content of the file at path, or nothing when it is not there, up to its end or a Ctrl-Z,
// whichever comes first. A file that cannot be read, or holds what is not text at all, is
// reported in place of its content, and added to unread. The program's files are read as they
// stand: a link among them (or on the way to one) was put there by someone else, and the report,
// which the user sends on, names it instead of taking in what it leads to.
bool readCopied(const QString &path, QByteArray &content, QList<DiagnosticsUnreadFile> *unread)
{
    QString error;
    switch (base::ReadWholeFile(path, kMaxCopiedFileBytes, content, &error)) {
    case base::FileRead::Read: {
        if (const qsizetype end = content.indexOf('\x1a'); end >= 0)
            content.truncate(end);
        const int notText = base::TextLines(content).firstNonText();
        if (notText == 0)
            return true;
        error = base::NotTextProblem(path, notText);
        break;
    }
    case base::FileRead::Missing: return false;
    case base::FileRead::Unreadable: {
        // A file in the place of the folder that would hold it: there is no such folder, so no
        // file in it, as when the folder is missing (whatever needs the folder tells of it).
        const base::EntryKind folder = base::KindAt(QFileInfo(path).path());
        if (folder == base::EntryKind::File || folder == base::EntryKind::Other)
            return false;
        break;
    }
    case base::FileRead::TooLarge: break;
    }
    content = error.toUtf8() + "\r\n";
    if (unread)
        unread->append({path, error, QString()});
    return true;
}

// A folder as the listing shows it: every entry whose attributes are not exactly those of a
// plain folder (so "." and ".." are left out, a read-only or hidden folder is listed). The
// entries are told as they stand: a link is listed as itself, and a link in the folder's place
// is named instead of listing what it leads to. A folder that is there but cannot be opened has
// why in its listing's place, and is added to unread with the step that mends it: an empty
// listing would say the folder holds nothing.
void listFolder(Report &r, const QString &folder, QList<DiagnosticsUnreadFile> *unread)
{
    QString error;
    const base::OwnFolder open = base::OwnFolder::open(folder, false, &error);
    const auto unlisted = [&] {
        r.line(error);
        if (unread)
            unread->append({folder, error,
                            QStringLiteral("To mend it, make the folder readable for you: ") +
                                base::ShellCommand(QStringLiteral("chmod u+rwx"), {QDir::toNativeSeparators(folder)})});
    };
    if (!open.isOpen()) {
        if (const QString link = base::LinkOnTheWay(folder); !link.isEmpty())
            r.line(base::LinkNotRead(link, true));
        else if (base::KindAt(folder) == base::EntryKind::Folder)
            unlisted();
        return;
    }
    error.clear();
    const QList<base::OwnFolder::Status> entries = open.entriesWithStatus(&error);
    if (!error.isEmpty()) {
        unlisted();
        return;
    }
    int listed = 0;
    for (const base::OwnFolder::Status &entry : entries) {
        if (listed >= 100000)
            break;
        // The read-only attribute of the entry itself, whoever reads it.
        const bool readOnly = !entry.ownerMayWrite;
        const bool hidden = entry.name.startsWith(QLatin1Char('.'));
        const bool isFolder = entry.kind == base::EntryKind::Folder;
        if (isFolder && !readOnly && !hidden)
            continue;
        r.line(ListingLine(QDateTime::fromSecsSinceEpoch(entry.modifiedSecs), entry.name, isFolder ? 0 : entry.size));
        ++listed;
    }
}

}  // namespace

QByteArray BuildDiagnosticsReport(const DiagnosticsFacts &facts, const QString &folder,
                                  QList<DiagnosticsUnreadFile> *unread)
{
    Report r;
    // 1. Program and system.
    r.line(facts.systemName);
    r.line(TotalMemoryMBText(facts.totalMemoryBytes) + QStringLiteral(" MB"));
    r.line();
    r.line(QStringLiteral("v1.00"));
    r.line(QStringLiteral("Build 1"));
    r.line(QStringLiteral("1st December 2008"));
    r.line();
    r.line(facts.windowsFolder);
    r.line(facts.tempFolder);
    r.line();
    r.line(facts.pathValue);
    r.line();
    // 2. Drives; without a list of them the report ends here.
    if (!facts.hasVolumeList)
        return r.bytes_;
    for (const DiagnosticsVolume &v : facts.volumes)
        r.line(v.root + QStringLiteral(" Size: ") + QString::number(WholeMegabytes(v.totalBytes)) +
               QStringLiteral(" MB") + QStringLiteral(", Free: ") + QString::number(WholeMegabytes(v.freeBytes)) +
               QStringLiteral(" MB"));
    r.line();
    // 3. The web browser.
    r.line(facts.webBrowser.isEmpty() ? QStringLiteral("Web Browser not found!")
                                      : QStringLiteral("Web Browser: %1").arg(facts.webBrowser.left(255)));
    r.line();
    // 4. Devices.
    r.line(facts.mouse ? QStringLiteral("Mouse located.") : QStringLiteral("Mouse not found!"));
    r.line(facts.sound ? QStringLiteral("Sound Card located.") : QStringLiteral("Sound Card not found!"));
    r.line(QStringLiteral("Default Printer: ") + facts.defaultPrinter.left(255));
    r.line(QStringLiteral("Video Mode: ") + VideoModeText(facts.colourDepth, facts.screenWidth, facts.screenHeight));
    r.line();
    // 5. Locale, with the separators and the short date format the program fixes.
    r.line(QStringLiteral("LanguageID        = ") + facts.languageName);
    r.line(QStringLiteral("DateSeparator     = /"));
    r.line(QStringLiteral("ShortDateFormat   = dd/mm/yyyy"));
    r.line(QStringLiteral("LongDateFormat    = ") + facts.longDateFormat);
    r.line(QStringLiteral("TimeSeparator     = :"));
    r.line(QStringLiteral("ShortTimeFormat   = ") + facts.shortTimeFormat);
    r.line(QStringLiteral("LongTimeFormat    = ") + facts.longTimeFormat);
    r.line(QStringLiteral("CurrencyString    = ") + facts.currencyString);
    r.line(QStringLiteral("ThousandSeparator = ") + facts.thousandSeparator);
    r.line(QStringLiteral("DecimalSeparator  = ."));
    r.line();
    // 6. Installation record.
    r.line();
    r.line(QStringLiteral("30: ") + facts.buildValue);
    r.line(QStringLiteral("31: ") + facts.dateValue);
    r.line(QStringLiteral("34: ") + facts.pathValue);
    r.line(QStringLiteral("35: ") + facts.productValue);
    r.line(QStringLiteral("36: ") + facts.versionValue);
    r.line();
    // 7. Settings and data files.
    bool first = true;
    for (const CopiedFile &c : kCopiedFiles) {
        QByteArray content;
        if (readCopied(platform::Paths::resolveUnder(folder, QLatin1String(c.path)), content, unread)) {
            if (c.blankBefore)
                r.line();
            r.line(QStringLiteral(">>> ") + folder + QLatin1String(c.header) + QStringLiteral(" <<<"));
            r.line();
            r.copy(content);
        } else {
            if (!first)
                r.line();
            const QString marker = QStringLiteral(">>> ") + QLatin1String(c.marker) + QStringLiteral(" MISSING <<<");
            r.line(marker);
            r.line(QString(marker.size(), QLatin1Char('=')));
            r.line();
        }
        first = false;
    }
    // 8. Folder listings.
    r.line();
    r.line();
    r.line();
    r.line(folder);
    listFolder(r, folder, unread);
    for (const char *name : kListedFolders) {
        r.line();
        r.line(folder + QString::fromLatin1(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        listFolder(r, platform::Paths::resolveUnder(folder, QLatin1String(name)), unread);
    }
    // 9. Error log.
    QByteArray log;
    const QString logPath = platform::Paths::resolveUnder(folder, QStringLiteral("Diagnostics\\VLERRLOG.TXT"));
    if (readCopied(logPath, log, unread)) {
        r.line();
        r.line(QStringLiteral(">>> ") + folder + QStringLiteral("Diagnostics/VLERRLOG.TXT <<<"));
        r.line();
        r.copy(log);
    }
    return r.bytes_;
}

}  // namespace app
