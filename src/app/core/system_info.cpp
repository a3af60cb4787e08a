/*
 * Decodes Windows version records, copies files by path or mask, and words the memory and uptime
 * figures. GetOSVersionName names the codes that VersionCodeFromRecord returns, so the two must
 * agree on the numbers. ShellCopyFiles gathers its sources before it opens the destination, so a
 * mask that matches nothing leaves the destination untouched.
 */
#include "app/core/system_info.h"

#include "base/own_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace app {

int VersionCodeFromRecord(int platformId, int major, int minor, const QString &servicePack)
{
    if (platformId == 1) {
        if (major == 4 && minor == 0)
            return 0;
        // The size is tested before the second character is read, as the text may be empty. " A "
        // gives 2, an empty text 1.
        if (major == 4 && minor == 10)
            return servicePack.size() >= 2 && servicePack.at(1) == QLatin1Char('A') ? 2 : 1;
        if (major == 4 && minor == 90)
            return 3;
        return -2;
    }
    if (platformId == 2) {
        if (major < 4)
            return 10;
        if (major == 4)
            return 4;
        // Version 5.1 becomes 5 + 1 = 6, Windows XP. Minors 3 and 4 give 8 and 9, which
        // GetOSVersionName has no case for and names as unknown.
        if (major == 5 && minor >= 0 && minor <= 4)
            return 5 + minor;
        if (major == 6)
            return 11;
    }
    return 100;
}

QString GetOSVersionName(int code)
{
    // Takes in the -2 of an unrecognised 9x record, which the switch would otherwise name as an
    // unknown 32/64-bit system.
    if (code < 0)
        return QStringLiteral("Microsoft Windows (Unknown 16)");
    switch (code) {
    case 0: return QStringLiteral("Microsoft Windows 95");
    case 1: return QStringLiteral("Microsoft Windows 98");
    case 2: return QStringLiteral("Microsoft Windows 98SE");
    case 3: return QStringLiteral("Microsoft Windows ME");
    case 4: return QStringLiteral("Microsoft Windows NT");
    case 5: return QStringLiteral("Microsoft Windows 2000");
    case 6: return QStringLiteral("Microsoft Windows XP");
    case 7: return QStringLiteral("Microsoft Windows 2003");
    case 10: return QStringLiteral("Microsoft Windows NT 3.x");
    case 11: return QStringLiteral("Microsoft Vista");
    default: return QStringLiteral("Microsoft Windows (Unknown 32/64)");
    }
}

bool ShellCopyFiles(const QString &sourceOrMask, const QString &destinationFolder, QStringList *failed)
{
    QString source = sourceOrMask;
    // On Linux a backslash is an ordinary character of a name, so QFileInfo could not split a
    // Windows-style path into folder and file without this.
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(source);  // its names; below the program folder looked at through the door
    QStringList files;
    // A mask character anywhere in the path leads here, but the pattern is made from the last part
    // alone; a '*' in a folder's name stands for itself.
    if (source.contains(QLatin1Char('*')) || source.contains(QLatin1Char('?'))) {
        // The folder as it holds its names: a link among them is copied as nothing, and named.
        const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(info.fileName()),
                                         QRegularExpression::CaseInsensitiveOption);
        const base::OwnFolder from = base::OwnFolder::openChosen(info.absolutePath(), false);
        for (const auto &[name, kind] : from.entries())
            if ((kind == base::EntryKind::File || kind == base::EntryKind::Link) && matches.match(name).hasMatch())
                files << from.pathOf(name);
        files.sort(Qt::CaseInsensitive);
    } else if (base::InProgramFolder(source) ? base::KindAt(source) != base::EntryKind::Missing : info.isFile()) {
        files << info.absoluteFilePath();
    }
    // Nothing is added to failed here, so a caller must go by the result and not take an empty
    // list for success.
    if (files.isEmpty())
        return false;
    QString error;
    const base::OwnFolder to = base::OwnFolder::openChosen(destinationFolder, true, &error);
    if (!to.isOpen()) {
        if (failed)
            *failed << error;
        return false;
    }
    bool ok = true;
    for (const QString &file : files) {
        // The copy is made beside the target and replaces it only once whole, so a failed copy
        // never leaves the old file half gone.
        if (!to.copyFileIn(file, QFileInfo(file).fileName(), &error)) {
            // The loop goes on after a failure: the remaining files are still copied, and one
            // failure is enough to make the result false.
            ok = false;
            if (failed)
                *failed << error;
        }
    }
    return ok;
}

QString FreeMemoryText(qint64 bytes)
{
    if (bytes < 0)
        return QStringLiteral("?");
    // 1572864 bytes give " 1.50", padded to five characters.
    return QString::asprintf("%5.2f", double(bytes) / 1024.0 / 1024.0);
}

QString UptimeText(qint64 ms)
{
    if (ms < 0)
        return QString();
    // % and / bind equally and run from left to right, so the remainder is taken first. 93784000
    // ms is 1 day, 2 hours and 3 minutes; the 4 seconds left over are dropped.
    const qint64 days = ms / 86400000, hours = ms % 86400000 / 3600000, minutes = ms % 3600000 / 60000;
    auto part = [](qint64 n, const char *one, const char *many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    QString text = QStringLiteral("Uptime: ");
    if (days)
        text += part(days, "Day ", "Days ");
    if (hours)
        text += part(hours, "Hour ", "Hours ");
    return text + part(minutes, "Min", "Mins");
}

}  // namespace app
