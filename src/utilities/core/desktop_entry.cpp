/*
 * Reads launcher entries from bytes, writes new ones, and works out whether a desktop would start
 * them. Parsing fills a DesktopEntry in one pass over the lines; its Exec value can then be split
 * into words, which the autostart verdict also uses to see whether the command is readable. String
 * escapes and command-line quoting are two separate layers: parsing undoes the first, splitting
 * the second. The functions share no state and open no files, so the caller supplies bytes, stores
 * the results and answers through a callback whether a program is installed.
 */
#include "utilities/core/desktop_entry.h"

#include "base/text_file_io.h"

#include <QStringList>

#include <algorithm>

namespace utilities {

namespace {

// The string escapes of the desktop entry format: \s \n \t \r \\.
QString unescape(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has no partner and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // Stepping past the escaped character stops it from being read twice: two backslashes and
        // an "n" give a backslash and an "n", not a line break.
        switch (value[++i].unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        // An unknown escape keeps its backslash, so a \" in an Exec value reaches SplitExecLine
        // intact.
        default: out += QLatin1Char('\\'); out += value[i];
        }
    }
    return out;
}

QString escape(const QString &value)
{
    // A raw line break would end the value and start a new line of the entry, so breaks are
    // written as two characters. Blanks are left alone.
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// The comparison is exact: "True" and "1" do not count.
bool isTrue(const QString &value) { return value == QLatin1String("true"); }

}  // namespace

DesktopEntry ParseDesktopEntry(const QByteArray &bytes)
{
    DesktopEntry e;
    // Oversized input gives the default entry, whose launcher flag is false.
    if (bytes.size() > kMaxDesktopEntryBytes)
        return e;
    QString group;
    bool firstGroup = true, sawGroup = false;
    QString type;
    for (const QString &raw : base::DecodeTextLines(bytes)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // The second header clears firstGroup for good, so a repeated [Desktop Entry] further
            // down is ignored.
            if (sawGroup)
                firstGroup = false;
            sawGroup = true;
            group = line.mid(1, line.size() - 2);
            continue;
        }
        // Keys before any group, and keys of groups other than the first [Desktop Entry], are
        // not the launcher's.
        if (!sawGroup || !firstGroup || group != QLatin1String("Desktop Entry"))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // This drops lines without "=" and lines with nothing before it.
        if (eq <= 0)
            continue;
        // The key is compared whole, so a localised "Name[de]" does not match "Name".
        const QString key = line.left(eq).trimmed();
        // Trimming comes before unescaping, so a blank written as \s at either end of a value
        // survives.
        const QString value = unescape(line.mid(eq + 1).trimmed());
        // For texts and lists the first non-empty value wins. The flags only ever switch on: a
        // later Hidden=false does not undo an earlier Hidden=true.
        if (key == QLatin1String("Name") && e.name.isEmpty())
            e.name = value;
        else if (key == QLatin1String("Exec") && e.exec.isEmpty())
            e.exec = value;
        else if (key == QLatin1String("Type") && type.isEmpty())
            type = value;
        else if (key == QLatin1String("Hidden") && isTrue(value))
            e.hidden = true;
        else if (key == QLatin1String("X-GNOME-Autostart-enabled") && value == QLatin1String("false"))
            e.hidden = true;
        else if (key == QLatin1String("Categories") && e.categories.isEmpty())
            e.categories = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("Icon") && e.icon.isEmpty())
            e.icon = value;
        else if (key == QLatin1String("OnlyShowIn") && e.onlyShowIn.isEmpty())
            e.onlyShowIn = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("NotShowIn") && e.notShowIn.isEmpty())
            e.notShowIn = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if (key == QLatin1String("TryExec") && e.tryExec.isEmpty())
            e.tryExec = value;
        else if (key == QLatin1String("NoDisplay") && isTrue(value))
            e.noDisplay = true;
        else if (key == QLatin1String("Terminal") && isTrue(value))
            e.terminal = true;
    }
    e.launcher = type == QLatin1String("Application") && !e.exec.trimmed().isEmpty();
    return e;
}

QStringList SplitExecLine(const QString &exec, const ExecFields &fields)
{
    QStringList words;
    QString word;
    // A word holds something once it has a character or a pair of quotes ("" is an empty
    // argument); one made only of field codes that stand for nothing is no argument at all.
    bool something = false, icon = false;
    QChar quote;  // the quote open, if any
    // The icon yields two words, so it is added here and only if the word held nothing else: a
    // lone %i gives "--icon" and the icon, while a%i gives just "a". A run of blanks ends empty
    // words, which add nothing.
    auto endWord = [&] {
        if (something)
            words << word;
        else if (icon && !fields.icon.isEmpty())
            words << QStringLiteral("--icon") << fields.icon;
        word.clear();
        something = icon = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        const bool last = i + 1 == exec.size();
        // Codes are handled before the quote state is looked at, which is why they work inside
        // quotes. A percent sign at the very end falls through as an ordinary character.
        if (c == QLatin1Char('%') && !last) {
            // The field codes: a launcher started at login is given no files or addresses.
            switch (exec[++i].unicode()) {
            case '%':
                word += QLatin1Char('%');
                something = true;
                break;
            case 'c':
                // The name is added without being scanned, so blanks or quotes in it neither split
                // the argument nor open a quotation.
                word += fields.name;
                something = something || !fields.name.isEmpty();
                break;
            case 'k':
                word += fields.file;
                something = something || !fields.file.isEmpty();
                break;
            case 'i': icon = true; break;
            // The other codes vanish: "prog %U" gives the single word "prog".
            default: break;
            }
            continue;
        }
        // Closing a quote does not end the word, so a"b c"d is the one argument "ab cd". A
        // backslash before a character outside the four listed stays in the word.
        if (quote == QLatin1Char('"')) {
            if (c == QLatin1Char('"'))
                quote = QChar();
            else if (c == QLatin1Char('\\') && !last && QStringLiteral("\"`$\\").contains(exec[i + 1]))
                word += exec[++i];
            else
                word += c;
            continue;
        }
        // Between single quotes a backslash is an ordinary character.
        if (quote == QLatin1Char('\'')) {
            if (c == QLatin1Char('\''))
                quote = QChar();
            else
                word += c;
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            endWord();
            continue;
        }
        // Set before the character is examined, so an opening quote alone already makes an
        // argument and "" yields an empty one.
        something = true;
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            quote = c;
        else if (c == QLatin1Char('\\') && !last)
            word += exec[++i];
        else
            word += c;
    }
    // With a quote left open the word boundaries are unknown, so no words are returned at all.
    if (!quote.isNull())
        return {};
    // The last word has no blank after it to end it.
    endWord();
    return words;
}

QString CommandLineText(const QStringList &programAndArguments)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList out;
    for (const QString &word : programAndArguments) {
        // An empty word starts as not plain, so it is written as "" and is not lost between two
        // blanks.
        bool plain = !word.isEmpty();
        for (const QChar c : word)
            plain = plain && !reserved.contains(c);
        if (plain) {
            out << word;
            continue;
        }
        QString quoted(QLatin1Char('"'));
        for (const QChar c : word) {
            // Only these four need a backslash inside double quotes; the quotes protect the rest.
            // The word a b$c becomes "a b\$c".
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        out << quoted + QLatin1Char('"');
    }
    return out.join(QLatin1Char(' '));
}

AutostartVerdict AutostartVerdictOf(const DesktopEntry &entry, const QStringList &desktops,
                                    const std::function<bool(const QString &)> &installed)
{
    if (!entry.launcher)
        return {false, QStringLiteral("it names no program to start")};
    // The desktop's names in order: the first that either list holds decides; with none, an
    // entry for some desktops only is not started.
    bool decided = false;
    for (const QString &desktop : desktops) {
        // For one desktop name OnlyShowIn is asked first and so beats NotShowIn. Between names the
        // order decides: with desktops A then B, NotShowIn=A and OnlyShowIn=B, the match on A
        // comes first and the entry is not started.
        if (entry.onlyShowIn.contains(desktop)) {
            decided = true;
            break;
        }
        if (entry.notShowIn.contains(desktop))
            return {false, QStringLiteral("the desktop does not start it on %1").arg(desktop)};
    }
    // No desktop name matched either list. With no names given, an entry with OnlyShowIn stays off
    // and one with only NotShowIn goes on to the next checks.
    if (!decided && !entry.onlyShowIn.isEmpty())
        return {false, QStringLiteral("it is started only on %1").arg(entry.onlyShowIn.join(QStringLiteral(", ")))};
    // The callback is called only when TryExec is set, and must be callable then.
    if (!entry.tryExec.isEmpty() && !installed(entry.tryExec))
        return {false, QStringLiteral("%1 is not installed").arg(entry.tryExec)};
    // Empty fields suffice, since only whether a word comes out matters here, not its text.
    if (SplitExecLine(entry.exec).isEmpty())
        return {false, QStringLiteral("its command line cannot be read")};
    return {};
}

QStringList MimeApplicationIds(const QByteArray &bytes, const QString &mimeType)
{
    // The groups are collected in full before filtering, so a removal counts wherever it stands in
    // the file.
    QStringList defaults, others, removed;
    if (bytes.size() > 4 * 1024 * 1024)
        return {};
    QString group;
    for (const QString &raw : base::DecodeTextLines(bytes)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.left(eq).trimmed() != mimeType)
            continue;
        const QStringList ids = line.mid(eq + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (group == QLatin1String("Default Applications"))
            defaults << ids;
        else if (group == QLatin1String("Added Associations") || group == QLatin1String("MIME Cache"))
            others << ids;
        else if (group == QLatin1String("Removed Associations"))
            removed << ids;
    }
    QStringList out;
    // Removals apply to the defaults too, and a repeated id keeps its first place: defaults a;b,
    // added b;c and removed a give b, c.
    for (const QString &id : defaults + others) {
        const QString t = id.trimmed();
        if (!t.isEmpty() && !removed.contains(t) && !out.contains(t))
            out << t;
    }
    return out;
}

QByteArray DesktopEntryText(const NewDesktopEntry &entry)
{
    QStringList lines{QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application")};
    lines << QStringLiteral("Name=") + escape(entry.name);
    if (!entry.comment.isEmpty())
        lines << QStringLiteral("Comment=") + escape(entry.comment);
    if (!entry.tryExec.isEmpty())
        lines << QStringLiteral("TryExec=") + escape(entry.tryExec);
    // The line already carries its escapes, and escaping again would double the backslashes. A
    // line break becomes a blank so that the command stays on its own line; the copy is needed
    // because replace changes the string in place.
    lines << QStringLiteral("Exec=") + QString(entry.execLine).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!entry.workingFolder.isEmpty())
        lines << QStringLiteral("Path=") + escape(entry.workingFolder);
    lines << QStringLiteral("Terminal=false");
    if (!entry.icon.isEmpty())
        lines << QStringLiteral("Icon=") + escape(entry.icon);
    // Desktop entries are LF-ended text.
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QByteArray HiddenOverrideOf(const QByteArray &systemEntry)
{
    QStringList out;
    bool inEntry = false, placed = false, sawGroup = false;
    // Only a trimmed copy is compared; the lines themselves are passed on, so comments, localised
    // names and other groups survive.
    for (const QString &line : base::DecodeTextLines(systemEntry)) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            // Only a first group is the entry's own; a later [Desktop Entry] is not read.
            inEntry = t == QLatin1String("[Desktop Entry]") && !sawGroup;
            sawGroup = true;
            out << line;
            if (inEntry) {
                out << QStringLiteral("Hidden=true");
                placed = true;
            }
            continue;
        }
        // The entry's own Hidden lines are dropped in favour of the one placed under the header.
        // Taking the text before "=" also catches "Hidden = false".
        if (inEntry && t.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Hidden"))
            continue;
        out << line;
    }
    // Without a leading [Desktop Entry] group one is put in front, where it becomes the first
    // group and is therefore the one read.
    if (!placed)
        out.prepend(QStringLiteral("[Desktop Entry]\nHidden=true"));
    return (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QString SafeFileStem(const QString &title)
{
    QString stem;
    // A slash becomes "_", so a title cannot name a folder: "a/b: c" gives "a_b_ c".
    for (const QChar c : title.trimmed().left(64))
        stem += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_') ||
                 c == QLatin1Char('.'))
                    ? c
                    : QLatin1Char('_');
    while (stem.startsWith(QLatin1Char('.')))
        stem.remove(0, 1);
    // Trimmed again because removing a dot can uncover a blank and the cut at 64 can leave one at
    // the end.
    stem = stem.trimmed();
    return stem.isEmpty() ? QStringLiteral("program") : stem;
}

int AutoRunListHeight(int rows, int rowHeight, int chrome)
{
    // Computed in long long, as rows times height could overflow an int; negative counts and
    // heights are taken as 0. With 20 pixel rows and 30 of chrome, 5 rows need 130 and 20 rows
    // need 430, which is capped to 278.
    const long long wanted = chrome + static_cast<long long>(std::max(rows, 0)) * std::max(rowHeight, 0);
    return int(std::min<long long>(wanted, kAutoRunListMaxHeight));
}

}  // namespace utilities
