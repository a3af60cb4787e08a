#include "organiser/core/on_this_day.h"

#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <set>
#include <vector>

namespace organiser {

namespace {

struct MonthFolder {
    const char *folder;
    const char *code;
    int firstDay;  // on the leap-year scale
    int days;
};

const MonthFolder kMonths[12] = {
    {"001 - 031 January", "JAN", 1, 31},     {"032 - 060 February", "FEB", 32, 29},
    {"061 - 091 March", "MAR", 61, 31},      {"092 - 121 April", "APR", 92, 30},
    {"122 - 152 May", "MAY", 122, 31},       {"153 - 182 June", "JUN", 153, 30},
    {"183 - 213 July", "JUL", 183, 31},      {"214 - 244 August", "AUG", 214, 31},
    {"245 - 274 September", "SEP", 245, 30}, {"275 - 305 October", "OCT", 275, 31},
    {"306 - 335 November", "NOV", 306, 30},  {"336 - 366 December", "DEC", 336, 31},
};

// A day file's own name without its extension: "061MAR01" (day of the leap year, month code,
// day of the month). Written digit by digit: the first start names all 366 of them.
std::array<char, 8> dayFileStem(const MonthFolder &m, int number, int day)
{
    return {char('0' + number / 100),
            char('0' + number / 10 % 10),
            char('0' + number % 10),
            m.code[0],
            m.code[1],
            m.code[2],
            char('0' + day / 10),
            char('0' + day % 10)};
}

}  // namespace

int OnThisDayNumber(int month, int day)
{
    if (month < 1 || month > 12)
        return 0;
    const MonthFolder &m = kMonths[month - 1];
    return day >= 1 && day <= m.days ? m.firstDay + day - 1 : 0;
}

QString OnThisDayFileName(int month, int day)
{
    const int n = OnThisDayNumber(month, day);
    if (n == 0)
        return QString();
    const MonthFolder &m = kMonths[month - 1];
    return QLatin1String(m.folder) + QLatin1Char('\\') + QLatin1String(dayFileStem(m, n, day).data(), 8);
}

QStringList OnThisDayMonthFolders()
{
    QStringList folders;
    for (const MonthFolder &m : kMonths)
        folders << QLatin1String(m.folder);
    return folders;
}

OnThisDayDayLines SplitOnThisDayLines(const QStringList &source)
{
    OnThisDayDayLines days;
    for (int d = 0; d < OnThisDayDays; ++d)
        for (int k = 0; k < OnThisDayLinesPerDay; ++k)
            days[std::size_t(d)] << source.value(d * OnThisDayLinesPerDay + k);
    return days;
}

std::vector<QByteArray> OnThisDayFileBytes(const QByteArray &source)
{
    std::vector<QByteArray> dayBytes;
    dayBytes.reserve(std::size_t(OnThisDayDays));
    for (const QStringList &lines : SplitOnThisDayLines(base::DecodeTextLines(source)))
        dayBytes.push_back(base::EncodeTextLines(lines));
    return dayBytes;
}

QString OnThisDaySourceProblem(const QString &path, const QByteArray &bytes)
{
    int notText = 0;
    const QStringList lines = base::DecodeTextLines(bytes, &notText);
    if (notText)
        return base::NotTextProblem(path, notText);
    if (base::HoldsOnlyBlanks(lines))
        return QDir::toNativeSeparators(path) + QStringLiteral(" is empty: it holds none of the notes of On This Day");
    return QString();
}

QStringList SplitOnThisDayFiles(const QString &folder, const QString &sourcePath, const QString &installedPath,
                                bool *installedUsed)
{
    if (installedUsed)
        *installedUsed = false;
    // The day files go into folders of the program's own: a link in the place of one (or of the
    // folder that holds them all) is refused, and nothing is written into it; the same refusal
    // is said once.
    QStringList problems;
    std::set<QString> refused;
    for (const QString &month : OnThisDayMonthFolders()) {
        QString error;
        if (!base::MakeFolder(folder + QLatin1Char('/') + month, &error)) {
            if (!problems.contains(error))
                problems << error;
            refused.insert(month);
        }
    }

    QByteArray bytes;
    QString error;
    // Copied into the day files: a link in its place is not followed.
    const base::FileRead read = base::ReadWholeFile(sourcePath, base::kMaxDataFileBytes, bytes, &error);
    if (read == base::FileRead::Read)
        error = OnThisDaySourceProblem(sourcePath, bytes);
    if (read != base::FileRead::Missing && !error.isEmpty()) {
        // Told first, and never copied into the day files: they get the notes installed with
        // Velmiro where those can be read.
        problems.prepend(error);
        QByteArray installed;
        const bool usable =
            !installedPath.isEmpty() &&
            base::ReadWholeFile(installedPath, base::kMaxDataFileBytes, installed) == base::FileRead::Read &&
            OnThisDaySourceProblem(installedPath, installed).isEmpty();
        bytes = usable ? installed : QByteArray();
        if (installedUsed)
            *installedUsed = usable;
    }
    std::vector<QByteArray> dayBytes = OnThisDayFileBytes(bytes);

    // The day files are written together, with one sync for all of them: a first start writes
    // 366, and one sync each cost more than the rest of the start.
    std::vector<base::FileToReplace> files;
    for (int month = 1; month <= 12; ++month) {
        const MonthFolder &m = kMonths[month - 1];
        const QString monthFolder = folder + QLatin1Char('/') + QLatin1String(m.folder) + QLatin1Char('/');
        if (refused.count(QLatin1String(m.folder)))
            continue;
        for (int day = 1; day <= m.days; ++day) {
            // A day file that is there holds the user's notes (or cannot be read, and is
            // reported when its day is shown): it is kept.
            const int number = m.firstDay + day - 1;
            const QString path =
                monthFolder + QLatin1String(dayFileStem(m, number, day).data(), 8) + QLatin1String(".TXT");
            if (base::KindAt(path) != base::EntryKind::Missing)
                continue;
            files.push_back({path, std::move(dayBytes[std::size_t(number - 1)])});
        }
    }
    if (!base::ReplaceFilesTogether(files, &error))
        problems << error;
    return problems;
}

bool SaveOnThisDay(const QString &base, const QStringList &lines, QString *error)
{
    const QString text = base + QStringLiteral(".TXT"), backup = base + QStringLiteral(".BAK");
    // The backup is a copy rather than a rename, so the day keeps a file until its new text is
    // on the disk. A link in the backup's place is no backup of the day's: the copy replaces it.
    if (const base::EntryKind kept = base::KindAt(backup);
        kept == base::EntryKind::Missing || kept == base::EntryKind::Link) {
        QByteArray old;
        // Copied into the backup: a link in the day's place is not followed, and not saved over.
        switch (base::ReadWholeFile(text, base::kMaxDataFileBytes, old, error)) {
        case base::FileRead::Read:
            if (!base::ReplaceFile(backup, old, error, base::AtTheName::Anything))
                return false;
            break;
        case base::FileRead::Missing: break;
        case base::FileRead::Unreadable:
        case base::FileRead::TooLarge: return false;
        }
    }
    return base::ReplaceFile(text, base::EncodeTextLines(lines), error);
}

OnThisDayRestore RestoreOnThisDay(const QString &base, QString *error)
{
    const QString text = base + QStringLiteral(".TXT"), backup = base + QStringLiteral(".BAK");
    if (error)
        error->clear();
    QByteArray kept;
    // Copied into the day's file: a link in the backup's place is not followed.
    switch (base::ReadWholeFile(backup, base::kMaxDataFileBytes, kept, error)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing: return OnThisDayRestore::NoBackup;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge: return OnThisDayRestore::Failed;
    }
    // The program writes a backup only of text: one that is not is no note of the day's, and
    // would put what is not text in the day's file.
    if (const int line = base::FirstNonTextLine(base::DecodeTextLines(kept))) {
        if (error)
            *error = base::NotTextProblem(backup, line);
        return OnThisDayRestore::Failed;
    }
    if (!base::ReplaceFile(text, kept, error))
        return OnThisDayRestore::Failed;
    // A backup left behind only means the next save keeps it; the text itself is back.
    if (!base::RemoveFile(backup) && error)
        *error = QStringLiteral("The text is restored, but its backup %1 could not be removed").arg(backup);
    return OnThisDayRestore::Restored;
}

}  // namespace organiser
