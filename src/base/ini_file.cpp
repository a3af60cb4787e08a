#include "base/ini_file.h"

#include "base/text_file_io.h"

#include <QFile>

namespace base {

namespace {

// A repeated section or key is there but never read: the first one wins.
template <class Index>
void IndexFirst(Index &index, const QString &name, int at)
{
    index.emplace(name, at);  // keeps an entry already there
}

// A header is '[' ... ']' with optional blanks around it. A line that opens a bracket and
// never closes it is not a header: it stays an ordinary line of the section it sits in.
std::optional<QString> HeaderName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1);
}

// A value as one line of text its own reader takes back: a line break, or a character that
// would make the line read as none of text (a damaged file's mark), becomes a blank.
QString OneLine(QString value)
{
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar &c : value)
        if (c != QLatin1Char('\t') && !base::IsTextLine(QStringView(&c, 1)))
            c = QLatin1Char(' ');
    return value;
}

bool AllDigits(QStringView s, qsizetype minLen, qsizetype maxLen)
{
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}  // namespace

IniFile IniFile::parse(const QByteArray &bytes)
{
    IniFile ini;
    std::vector<Line> *target = &ini.preamble_;
    for (const QString &raw : base::DecodeTextLines(bytes)) {
        // A line that is not text (a file damaged, or none of ours) is neither a section nor a
        // key, whatever brackets or equals signs it holds.
        if (!base::IsTextLine(raw)) {
            target->push_back(Line{false, QString(), raw});
            continue;
        }
        if (auto name = HeaderName(raw)) {
            IndexFirst(ini.firstSection_, *name, int(ini.sections_.size()));
            ini.sections_.push_back(Section{*name, raw, {}, {}});
            target = &ini.sections_.back().lines;
            continue;
        }
        Line line;
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && target != &ini.preamble_) {
            line.isEntry = true;
            line.key = raw.left(eq);
            line.text = raw.mid(eq + 1);
        } else {
            line.text = raw;
        }
        target->push_back(std::move(line));
    }
    for (Section &s : ini.sections_)
        s.indexEntries();
    return ini;
}

std::size_t IniFile::FoldedHash::operator()(const QString &name) const
{
    // As QString::compare(..., Qt::CaseInsensitive) folds: by code point, simple case folding.
    std::size_t h = 0;
    const qsizetype n = name.size();
    const QChar *c = name.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t u = c[i].unicode();
        if (u < 0x80) {
            if (u >= 'A' && u <= 'Z')
                u += 'a' - 'A';
        } else {
            if (QChar::isHighSurrogate(u) && i + 1 < n && c[i + 1].isLowSurrogate())
                u = QChar::surrogateToUcs4(char16_t(u), c[++i].unicode());
            u = QChar::toCaseFolded(u);
        }
        h = h * 31 + u;
    }
    return h;
}

bool IniFile::FoldedEqual::operator()(const QString &a, const QString &b) const
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void IniFile::Section::indexEntries()
{
    firstEntry.clear();
    for (int i = 0; i < int(lines.size()); ++i)
        if (lines[std::size_t(i)].isEntry)
            IndexFirst(firstEntry, lines[std::size_t(i)].key, i);
}

bool IniFile::Line::isStray() const
{
    const QString t = text.trimmed();
    return !isEntry && !t.isEmpty() &&
           ((!t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#'))) || !base::IsTextLine(text));
}

int IniFile::strayLineCount() const
{
    int count = 0;
    auto countIn = [&count](const std::vector<Line> &lines) {
        for (const Line &l : lines)
            count += l.isStray() ? 1 : 0;
    };
    countIn(preamble_);
    for (const Section &s : sections_)
        countIn(s.lines);
    return count;
}

QByteArray IniFile::serialize() const
{
    QStringList out;
    // What is not settings is not written back (the damaged file is kept aside by save).
    auto appendLines = [&out](const std::vector<Line> &lines) {
        for (const Line &l : lines)
            if (!l.isStray())
                out.append(l.isEntry ? l.key + QLatin1Char('=') + l.text : l.text);
    };
    appendLines(preamble_);
    for (const Section &s : sections_) {
        out.append(s.header);
        appendLines(s.lines);
    }
    return base::EncodeTextLines(out);
}

bool IniFile::load(const QString &path, QString *error, base::FileRead *found)
{
    *this = IniFile();
    QByteArray bytes;
    const base::FileRead read = base::ReadWholeFile(path, base::kMaxSettingsFileBytes, bytes, error);
    if (found)
        *found = read;
    if (read != base::FileRead::Read)
        return false;
    *this = parse(bytes);
    if (strayLineCount() > 0)
        damagedBytes_ = bytes;
    return true;
}

QString IniFile::KeptAsidePath(const QString &path)
{
    // A free name: an earlier damaged copy kept there stays.
    QString aside = path + QStringLiteral(".damaged");
    for (int n = 2; base::StampOnDisk(aside).exists; ++n)
        aside = path + QStringLiteral(".damaged%1").arg(n);
    return aside;
}

bool IniFile::loadForUpdate(const QString &path, QString *error)
{
    base::FileRead found = base::FileRead::Read;
    return load(path, error, &found) || found == base::FileRead::Missing;
}

bool IniFile::save(const QString &path, QString *error) const
{
    // The damaged file read is kept whole before its settings alone replace it.
    if (!damagedBytes_.isEmpty() &&
        !base::ReplaceFile(KeptAsidePath(path), damagedBytes_, error, base::AtTheName::Anything))
        return false;
    if (!base::ReplaceFile(path, serialize(), error))
        return false;
    damagedBytes_.clear();
    return true;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto it = firstSection_.find(name);
    return it == firstSection_.end() ? nullptr : &sections_[std::size_t(it->second)];
}

const IniFile::Line *IniFile::findEntry(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    const auto it = s->firstEntry.find(key);
    return it == s->firstEntry.end() ? nullptr : &s->lines[std::size_t(it->second)];
}

IniFile::Section &IniFile::sectionForWrite(const QString &name)
{
    if (const Section *found = findSection(name))
        return sections_[std::size_t(found - sections_.data())];
    // Keep the sections apart with a blank line, as a hand-written file would.
    if (!sections_.empty() || !preamble_.empty()) {
        std::vector<Line> &last = sections_.empty() ? preamble_ : sections_.back().lines;
        if (last.empty() || last.back().isEntry || !last.back().text.trimmed().isEmpty())
            last.push_back(Line{});
    }
    IndexFirst(firstSection_, name, int(sections_.size()));
    sections_.push_back(Section{name, QLatin1Char('[') + name + QLatin1Char(']'), {}, {}});
    return sections_.back();
}

bool IniFile::hasSection(const QString &section) const { return findSection(section) != nullptr; }

bool IniFile::hasKey(const QString &section, const QString &key) const { return value(section, key).has_value(); }

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    if (const Line *l = findEntry(section, key))
        return l->text;
    return std::nullopt;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section &s : sections_)
        names.append(s.name);
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (l.isEntry)
                names.append(l.key);
    return names;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    return value(section, key).value_or(def);
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    if (auto text = value(section, key))
        if (auto n = parseInteger(*text))
            return *n;
    return def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

QDate IniFile::readDate(const QString &section, const QString &key, const QDate &def) const
{
    if (auto text = value(section, key))
        if (auto d = parseDate(*text))
            return *d;
    return def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionForWrite(section);
    if (const auto it = s.firstEntry.find(key); it != s.firstEntry.end()) {
        s.lines[std::size_t(it->second)].text = OneLine(value);
        return;
    }
    // After the last key, so blank lines that end the section stay before the next header.
    auto pos = s.lines.end();
    while (pos != s.lines.begin() && !std::prev(pos)->isEntry && std::prev(pos)->text.trimmed().isEmpty())
        --pos;
    s.lines.insert(pos, Line{true, key, OneLine(value)});
    s.indexEntries();  // the lines after it moved
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeDate(const QString &section, const QString &key, const QDate &value)
{
    writeString(section, key, formatDate(value));
}

std::optional<int> IniFile::parseInteger(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<QDate> IniFile::parseDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3 || !AllDigits(parts[0], 1, 2) || !AllDigits(parts[1], 1, 2) || !AllDigits(parts[2], 4, 4))
        return std::nullopt;
    const QDate d(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString IniFile::formatDate(const QDate &date)
{
    return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

}  // namespace base
