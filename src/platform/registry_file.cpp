/*
 * Keeps registry-like keys and text values in one UTF-8 text file, as "[key]" headers followed by
 * "name=value" lines. The constructor loads the file into keys_, and reads are then answered from
 * that memory alone. A change is made in keys_ first, then save() writes the whole store out
 * again. Loading and saving must agree on the escaping, or names and values come back altered. A
 * file that exists but could not be read sets unread_, which blocks saving so that its contents
 * are not overwritten.
 */
#include "platform/registry_file.h"

#include "base/own_folder.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

FileRegistry::FileRegistry(QString filePath) : path_(std::move(filePath)) { load(); }

// Gives one spelling per key, so that lookups need only ignore case: "/A/B/" under a root other
// than LocalMachine becomes "HKCU\A\B". The root is part of the name, which keeps equal paths
// under the two roots apart.
QString FileRegistry::keyName(RegRoot root, const QString &keyPath)
{
    QString k = keyPath;
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    while (k.startsWith(QLatin1Char('\\')))
        k.remove(0, 1);
    return (root == RegRoot::LocalMachine ? QStringLiteral("HKLM\\") : QStringLiteral("HKCU\\")) + k;
}

// The pointer leads into keys_ and is no longer good once a key is added.
FileRegistry::Key *FileRegistry::findKey(const QString &name)
{
    for (Key &k : keys_)
        if (k.name.compare(name, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

// Line breaks must not reach the file raw, as the loader splits on them. The backslash is doubled
// so that a literal backslash followed by "n" does not read back as a line break.
QString FileRegistry::escape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString FileRegistry::unescape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Characters other than n and r stand for themselves after a backslash, which brings back
        // "\\", "\=" and "\[". A lone backslash at the end of the text is kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text.at(++i);
            if (n == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (n == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else
                out += n;
        } else {
            out += c;
        }
    }
    return out;
}

// Tells about loading only; the reason for a failed save is kept in writeProblem_. The unread flag
// separates a file that could not be read from one that merely held no values, which may still be
// saved over.
QString FileRegistry::storeProblem(bool *unread) const
{
    if (unread)
        *unread = unread_;
    return problem_;
}

void FileRegistry::load()
{
    keys_.clear();
    QByteArray bytes;
    unread_ = false;
    problem_.clear();
    switch (base::ReadWholeFile(path_, base::kMaxSettingsFileBytes, bytes, &problem_)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing: return;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge:
        unread_ = true;  // answers nothing, and is never replaced by what this store holds
        return;
    }
    problem_.clear();
    const QString all = QString::fromUtf8(bytes);
    Key *current = nullptr;
    for (QString line : all.split(QLatin1Char('\n'))) {
        // Accepts files with CRLF line ends. A carriage return belonging to a value is stored
        // escaped, so it is not lost here.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2);
            // A header that appears twice, even in different case, continues the first key instead
            // of starting a second one that findKey would never reach.
            current = findKey(name);
            if (!current) {
                keys_.push_back(Key{name, {}});
                current = &keys_.back();
            }
            continue;
        }
        // Looks for the first unescaped '='. In "a\=b=c" the one at index 2 is skipped and eq
        // becomes 4, giving the name "a=b" and the value "c". Further '=' signs belong to the
        // value.
        int eq = -1;
        for (int i = 0; i < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('\\')) {
                ++i;  // the escaped character never ends a name
            } else if (line.at(i) == QLatin1Char('=')) {
                eq = i;
                break;
            }
        }
        if (!current || eq < 0)
            continue;  // a damaged line is dropped, the rest of the store still loads
        current->values.push_back({unescape(line.left(eq)), unescape(line.mid(eq + 1))});
    }
    // Only a report: unread_ stays false, so the next write can fill the file.
    if (std::none_of(keys_.cbegin(), keys_.cend(), [](const Key &k) { return !k.values.isEmpty(); }))
        problem_ = bytes.trimmed().isEmpty() ? QStringLiteral("%1 is empty").arg(path_)
                                             : QStringLiteral("%1 holds no values").arg(path_);
}

bool FileRegistry::save()
{
    if (unread_) {
        writeProblem_ = problem_;
        return false;
    }
    // The store's folder: the user's configuration folder, or with --appdir the program folder,
    // where nothing is followed.
    if (!base::MakeFolder(QFileInfo(path_).absolutePath(), &writeProblem_))
        return false;
    QByteArray out;
    for (const Key &k : keys_) {
        out += '[' + k.name.toUtf8() + "]\n";
        for (const auto &v : k.values) {
            // '=' cannot appear unescaped in a value name.
            QString name = escape(v.first);
            name.replace(QLatin1Char('='), QLatin1String("\\="));
            // Nor may a value line begin with '[': with a value ending in ']' it would read back
            // as the header of another key, taking this key's later values with it.
            if (name.startsWith(QLatin1Char('[')))
                name.prepend(QLatin1Char('\\'));
            out += name.toUtf8() + '=' + escape(v.second).toUtf8() + '\n';
        }
        // The blank line is for people reading the file; the loader drops it, as it has no '='.
        out += '\n';
    }
    if (!base::ReplaceFile(path_, out, &writeProblem_))
        return false;
    writeProblem_.clear();
    return true;
}

int FileRegistry::readString(RegRoot root, const QString &keyPath, const QString &valueName, QString &text)
{
    const Key *k = findKey(keyName(root, keyPath));
    if (!k)
        return RegValueMissing;
    for (const auto &v : k->values) {
        if (v.first.compare(valueName, Qt::CaseInsensitive) == 0) {
            text = v.second;
            return RegDone;
        }
    }
    return RegValueMissing;
}

// Changes memory only and expects a name made by keyName(). An existing key or value keeps its
// stored spelling when the given one differs in case.
void FileRegistry::setValue(const QString &keyName, const QString &valueName, const QString &text)
{
    Key *k = findKey(keyName);
    if (!k) {
        keys_.push_back(Key{keyName, {}});
        k = &keys_.back();
    }
    for (auto &v : k->values) {
        if (v.first.compare(valueName, Qt::CaseInsensitive) == 0) {
            v.second = text;
            return;
        }
    }
    k->values.push_back({valueName, text});
}

int FileRegistry::writeString(RegRoot root, const QString &keyPath, const QString &valueName, const QString &text)
{
    return writeStrings(root, keyPath, {{valueName, text}});
}

// Stores the values together with a single save, so either all of them reach the file or none
// does.
int FileRegistry::writeStrings(RegRoot root, const QString &keyPath, const QList<QPair<QString, QString>> &values,
                               QString *failedValue)
{
    const QString name = keyName(root, keyPath);
    // The copy serves both to detect that nothing changed and to go back when saving fails.
    const QVector<Key> before = keys_;
    for (const auto &[valueName, text] : values)
        setValue(name, valueName, text);
    // Values written again as they stand cost no write of the file (each puts it on the disk):
    // the program writes some on every start.
    if (!unread_ && keys_ == before && base::StampOnDisk(path_).exists)
        return RegDone;
    if (!save()) {
        keys_ = before;  // what is on disk is what the store answers
        // No single value is to blame when the one save fails, so the first of the list is named.
        if (failedValue && !values.isEmpty())
            *failedValue = values.front().first;
        return RegKeyFailed;
    }
    return RegDone;
}

// An absent key or value returns RegValueMissing without touching the file. A key that loses its
// last value stays in the store as a bare header.
int FileRegistry::deleteValue(RegRoot root, const QString &keyPath, const QString &valueName)
{
    Key *k = findKey(keyName(root, keyPath));
    if (!k)
        return RegValueMissing;
    for (int i = 0; i < k->values.size(); ++i) {
        if (k->values[i].first.compare(valueName, Qt::CaseInsensitive) == 0) {
            const QVector<Key> before = keys_;
            k->values.remove(i);
            if (!save()) {
                keys_ = before;
                return RegKeyFailed;
            }
            return RegDone;
        }
    }
    return RegValueMissing;
}

}  // namespace platform
