/*
 * Turns a generation number k into file content that can be rebuilt from k alone, hands it to one
 * of the program's writers, and later recognises it by reading k back out of the file and
 * comparing with what k should have produced. WriteGeneration and WholeGeneration share the small
 * builders at the top, so a change to a builder moves both sides together. The files in the folder
 * are the only state between calls. The settings file differs from the others: its padding stays
 * at generation 0 and just its count moves with k.
 */
#include "write_loop.h"

#include "app/core/settings_store.h"
#include "base/ini_file.h"
#include "base/text_file_io.h"
#include "organiser/core/diary_store.h"
#include "organiser/core/event_records.h"
#include "platform/registry_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace writeloop {

namespace {

// About 20 KB of text that names its generation on every line, so a file cut anywhere, or
// made of two generations, shows.
QString padding(int k)
{
    // 400 records run together without line breaks, so the text can serve as a single INI or
    // registry value. For k = 1 a record is "g1/000 " plus 40 letters, 47 characters, and the
    // whole is 18,800.
    QString out;
    for (int i = 0; i < 400; ++i)
        out += QStringLiteral("g%1/%2 ").arg(k).arg(i, 3, 10, QLatin1Char('0')) + QString(40, QLatin1Char('x'));
    return out;
}

// The slot number is part of the text, so an entry that lands on the wrong day differs as well as
// one from another generation.
QString diaryEntry(int k, int slot)
{
    return QStringLiteral("generation %1, day %2 ").arg(k).arg(slot) + QString(40, 'd');
}

QString eventName(int k, int i) { return QStringLiteral("Generation %1 event %2").arg(k).arg(i); }

// Takes the digits directly after the prefix: "generation 12, day 3" gives 12. The text behind the
// number is not looked at, so callers rebuild the full content from the result and compare.
std::optional<int> generationIn(const QString &text, const QString &prefix)
{
    if (!text.startsWith(prefix))
        return std::nullopt;
    qsizetype end = prefix.size();
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    // toInt gives 0 both for no digits and for a number too large for int, so the test for k >= 1
    // turns both away.
    const int k = text.mid(prefix.size(), end - prefix.size()).toInt();
    return k >= 1 ? std::optional<int>(k) : std::nullopt;
}

const QString kKey = QStringLiteral("Software\\Velmiro");

// The batch's files lie in two folders, as the day files lie in month folders.
QString batchFile(int i)
{
    // Even numbers go to January and odd ones to February: 7 becomes "On This
    // Day/February/007.TXT".
    return QStringLiteral("On This Day/%1/%2.TXT").arg(i % 2 ? "February" : "January").arg(i, 3, 10, QLatin1Char('0'));
}

// The file's own index is in the bytes, so content written to the wrong file of the batch does not
// match.
QByteArray batchBytes(int k, int i)
{
    return QStringLiteral("generation %1, file %2 ").arg(k).arg(i).toUtf8() + QByteArray(200, 'b') + "\r\n";
}

}  // namespace

const char *NameOf(Writer w)
{
    switch (w) {
    case Writer::Diary: return "diary";
    case Writer::Schemes: return "schemes";
    case Writer::Settings: return "settings";
    case Writer::Registry: return "registry";
    case Writer::Batch: return "batch";
    }
    return "";
}

std::optional<Writer> WriterNamed(const QString &name)
{
    // A new writer has to be added to this list as well as to NameOf, or its name is not found
    // here.
    for (Writer w : {Writer::Diary, Writer::Schemes, Writer::Settings, Writer::Registry, Writer::Batch})
        if (name == QLatin1String(NameOf(w)))
            return w;
    return std::nullopt;
}

QString FileOf(Writer w)
{
    switch (w) {
    case Writer::Diary: return QStringLiteral("Data/DIARY_2012.TXT");
    case Writer::Schemes: return QStringLiteral("Data/Scheme601.TXT");
    case Writer::Settings: return QStringLiteral("VL600.INI");
    case Writer::Registry: return QStringLiteral("registry.ini");
    case Writer::Batch: return batchFile(0);
    }
    return {};
}

bool WriteGeneration(Writer w, const QString &folder, int k, QString *error)
{
    const QString path = folder + QLatin1Char('/') + FileOf(w);
    // Lets the first write start from an empty folder, where Data does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (w) {
    case Writer::Diary: {
        organiser::TDiaryYear year{};
        // Days begin at slot 1; slot 0 stays as initialised here and in the check, so the two
        // encodings agree.
        for (std::size_t slot = 1; slot < year.size(); ++slot)
            year[slot] = diaryEntry(k, int(slot));
        return base::ReplaceFile(path, base::EncodeTextLines(organiser::DiaryYearFileLines(year)), error);
    }
    case Writer::Schemes: {
        organiser::TEventTable table{};
        // Only the name carries the generation. The table is filled to its last event, which lets
        // the check treat a smaller count as a cut file.
        for (int i = 1; i <= organiser::MaxStoredEvents; ++i)
            table[std::size_t(i)] = {eventName(k, i), "1", "7", "0", "0", "0", "True", "False", "3", "False", "2012"};
        return organiser::WriteSchemeFile(path, organiser::CurrentSchemeVersion, table, organiser::MaxStoredEvents,
                                          error);
    }
    case Writer::Settings: {
        // The padding goes in once, by hand; each generation is then the program's own write of
        // the start count, which keeps every other line of the file.
        if (!QFileInfo::exists(path)) {
            base::IniFile ini;
            ini.writeString("Padding", "Text", padding(0));
            if (!ini.save(path, error))
                return false;
        }
        // The start count is the generation number itself, so the check reads k straight from it.
        const app::SaveResult saved = app::WriteTimesUsed(k, app::SettingsFolder{folder, {}});
        if (error && !saved.failures.isEmpty())
            *error = saved.failures.join(QLatin1Char('\n'));
        return saved.failures.isEmpty();
    }
    case Writer::Batch: {
        // The files are gathered first and handed over in one call, because the check demands one
        // generation across the whole batch. Replacing them one by one would let a kill leave some
        // at k and the rest at k - 1.
        std::vector<base::FileToReplace> files;
        for (int i = 0; i < kBatchFiles; ++i) {
            const QString file = folder + QLatin1Char('/') + batchFile(i);
            QDir().mkpath(QFileInfo(file).absolutePath());
            files.push_back({file, batchBytes(k, i)});
        }
        return base::ReplaceFilesTogether(files, error);
    }
    case Writer::Registry: {
        platform::FileRegistry registry(path);
        // The order matters: && writes "Last" only once the padded value is stored. The check
        // accepts a "Last" one behind the value; the reverse order would leave it one ahead, which
        // is refused.
        return registry.writeString(platform::RegRoot::CurrentUser, kKey, "Generation", padding(k)) ==
                   platform::RegDone &&
               registry.writeString(platform::RegRoot::CurrentUser, kKey, "Last", QString::number(k)) ==
                   platform::RegDone;
    }
    }
    return false;
}

// Works in two steps for each writer: find a candidate k near the start of the content, then hold
// the content against what WriteGeneration produces for that k.
std::optional<int> WholeGeneration(Writer w, const QString &folder)
{
    const QString path = folder + QLatin1Char('/') + FileOf(w);
    switch (w) {
    case Writer::Diary: {
        organiser::TDiaryYear year{};
        if (!organiser::ReadDiaryYearFile(path, year))
            return std::nullopt;
        const std::optional<int> k = generationIn(year[1], QStringLiteral("generation "));
        if (!k)
            return std::nullopt;
        // The file is read again as raw bytes, so the comparison covers line ends and layout too,
        // beyond the entries the parsed year holds.
        QByteArray bytes;
        base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes);
        organiser::TDiaryYear whole{};
        for (std::size_t slot = 1; slot < whole.size(); ++slot)
            whole[slot] = diaryEntry(*k, int(slot));
        return bytes == base::EncodeTextLines(organiser::DiaryYearFileLines(whole)) ? k : std::nullopt;
    }
    case Writer::Schemes: {
        organiser::TEventTable table{};
        int count = 0;
        const organiser::SchemeReadResult read = organiser::ReadSchemeFile(path, table, count);
        // A file cut between two events could still parse without a problem; the count exposes it.
        if (!read.Opened || !read.Problems.isEmpty() || count != organiser::MaxStoredEvents)
            return std::nullopt;
        const std::optional<int> k = generationIn(table[1].Name, QStringLiteral("Generation "));
        if (!k)
            return std::nullopt;
        // Name and Year are the first and last values WriteGeneration gives an event. The values
        // between them are not compared.
        for (int i = 1; i <= count; ++i)
            if (table[std::size_t(i)].Name != eventName(*k, i) || table[std::size_t(i)].Year != "2012")
                return std::nullopt;
        return k;
    }
    case Writer::Settings: {
        base::IniFile ini;
        if (!ini.load(path))
            return std::nullopt;
        const int k = ini.readInteger("Settings", "Times VL Used: ", 0);
        // The padding must still be generation 0's, whatever the count says: this shows that
        // rewriting the count kept the rest of the file.
        if (k < 1 || ini.readString("Padding", "Text", {}) != padding(0))
            return std::nullopt;
        return k;
    }
    case Writer::Batch: {
        std::optional<int> k;
        for (int i = 0; i < kBatchFiles; ++i) {
            QByteArray bytes;
            if (base::ReadWholeFile(folder + QLatin1Char('/') + batchFile(i), base::kMaxDataFileBytes, bytes) !=
                base::FileRead::Read)
                return std::nullopt;
            const std::optional<int> here = generationIn(QString::fromUtf8(bytes), QStringLiteral("generation "));
            // Each file must be whole and must also agree with the ones before it. File 0 at
            // generation 5 and file 1 at 6 give nothing, though both are intact.
            if (!here || bytes != batchBytes(*here, i) || (k && *k != *here))
                return std::nullopt;
            k = here;
        }
        return k;
    }
    case Writer::Registry: {
        platform::FileRegistry registry(path);
        QString text, last;
        // A kill between the two writes of generation 1 leaves no "Last" in a new file, and the
        // answer is then nothing.
        if (registry.readString(platform::RegRoot::CurrentUser, kKey, "Generation", text) != platform::RegDone ||
            registry.readString(platform::RegRoot::CurrentUser, kKey, "Last", last) != platform::RegDone)
            return std::nullopt;
        const std::optional<int> k = generationIn(text, QStringLiteral("g"));
        // Two writes make one generation: the value, then its number. Between them the file is
        // the new value with the previous number, itself a whole file.
        if (!k || text != padding(*k) || (last.toInt() != *k && last.toInt() != *k - 1))
            return std::nullopt;
        return k;
    }
    }
    return std::nullopt;
}

}  // namespace writeloop
