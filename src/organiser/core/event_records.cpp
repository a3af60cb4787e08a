#include "organiser/core/event_records.h"

#include "base/text_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace organiser {

const std::array<const char *, CategoryCount> CategoryNames{
    "Anniversary",    "Astronomy",       "Birthday",     "Calculated", "Cinema",      "Coffee", "Concert",
    "Date",           "Day Out",         "Doctors",      "Drinks",     "Fixed Event", "Meal",   "Meeting",
    "Public Holiday", "Religious Event", "Sports Event", "Travel",     "Vacation",    "Wedding"};

const std::array<const char *, CategoryCount> CategoryBitmapFiles{
    "00 - Anniversary.bmp", "01 - Astronomy.bmp", "02 - Birthday.bmp",       "03 - Calculated.bmp",
    "04 - Cinema.bmp",      "05 - Coffee.bmp",    "06 - Concert.bmp",        "07 - Date.bmp",
    "08 - Day Out.bmp",     "09 - Doctors.bmp",   "10 - Drinks.bmp",         "11 - Fixed Event.bmp",
    "12 - Meal.bmp",        "13 - Meeting.bmp",   "14 - Public Holiday.bmp", "15 - Religious.bmp",
    "16 - Sports.bmp",      "17 - Travel.bmp",    "18 - Vacation.bmp",       "19 - Wedding.bmp"};

namespace {

const QString kUsDstBegins = QStringLiteral("US DST Begins (02:00, US)");
const QString kUsDstEnds = QStringLiteral("US DST Ends (02:00, US)");

// The fields in file order, for reading and writing alike.
template <typename Rec>
auto fields(Rec &rec)
{
    return std::array{&rec.Name,   &rec.Day,        &rec.Weekday,  &rec.Month,  &rec.WeekendMove, &rec.Reserved,
                      &rec.Active, &rec.Calculated, &rec.Category, &rec.OneOff, &rec.Year};
}

// False with why when the file is there but was not read (empty when it is missing).
bool readLines(const QString &path, QStringList &lines, QString &why)
{
    QByteArray bytes;
    const base::FileRead read = base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &why);
    if (read == base::FileRead::Missing)
        why.clear();
    if (read != base::FileRead::Read)
        return false;
    lines = base::DecodeTextLines(bytes);
    return true;
}

bool readLines(const QString &path, QStringList &lines)
{
    QString why;
    return readLines(path, lines, why);
}

// The lines of a scheme file that the table takes, each cut to a field's length: the version and
// count lines, then as many lines as the events of the count take (at most the table's 200).
// A file made elsewhere may hold any number of events; the rest costs nothing, however large.
// False with why when the file is there but was not read (empty when it is missing).
bool readSchemeLines(const QString &path, QStringList &lines, QString &why)
{
    // A file far larger than any scheme is refused unread, as the data files read whole are.
    if (base::StampOnDisk(path, true).size > base::kMaxDataFileBytes) {
        QByteArray none;
        if (base::ReadWholeFile(path, base::kMaxDataFileBytes, none, &why) == base::FileRead::TooLarge)
            return false;
    }
    base::TextLineReader reader(MaxFieldLength);
    const base::FileRead read = reader.open(path, &why);
    if (read == base::FileRead::Missing)
        why.clear();
    if (read != base::FileRead::Read)
        return false;
    constexpr int firstRecordLine = 4;
    qsizetype wanted = 2;
    QString line;
    while (lines.size() < wanted && reader.next(line)) {
        lines << line;
        if (lines.size() == 2) {
            // The last block's ignored line is not needed.
            const int count = std::clamp(lines[1].trimmed().toInt(), 0, MaxStoredEvents);
            wanted = count > 0 ? firstRecordLine - 1 + count * LinesPerEvent - 1 : 2;
        }
    }
    why = reader.error();
    if (!why.isEmpty())
        return false;
    // Every scheme file is written with its version and count: one without a line has lost its
    // events, and one whose lines are not text is none of the program's.
    if (lines.isEmpty()) {
        why = QStringLiteral("%1 is empty: it holds none of the scheme's events").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (const int bad = base::FirstNonTextLine(lines)) {
        why = base::NotTextProblem(path, bad);
        return false;
    }
    return true;
}

}  // namespace

int FieldNumber(const QString &field)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString DescribeProblems(const QString &path, const QList<SchemeProblem> &problems)
{
    QStringList out;
    const QString name = QFileInfo(path).fileName();
    for (const SchemeProblem &p : problems)
        out.append(QStringLiteral("%1, line %2: %3").arg(name).arg(p.Line).arg(p.What));
    return out.join(QLatin1Char('\n'));
}

bool SchemeReadResult::IsOlderVersion() const
{
    return Version == QLatin1String("3.00") || Version == QLatin1String("6.00");
}

void ApplyUsDstCorrection(TEventRec &rec)
{
    if (rec.Name == kUsDstBegins) {
        rec.Day = QStringLiteral("2");
        rec.Weekday = QStringLiteral("6");
        rec.Month = QStringLiteral("2");
    } else if (rec.Name == kUsDstEnds) {
        rec.Day = QStringLiteral("1");
        rec.Weekday = QStringLiteral("6");
        rec.Month = QStringLiteral("10");
    }
}

SchemeReadResult ReadSchemeFile(const QString &path, TEventTable &table, int &count)
{
    SchemeReadResult result;
    QStringList lines;
    if (!readSchemeLines(path, lines, result.Unread)) {
        if (result.Unread.isEmpty())
            result.Problems.append({0, QStringLiteral("the file cannot be read")});
        return result;
    }
    result.Opened = true;
    auto line = [&lines](int n) { return n <= lines.size() ? lines[n - 1] : QString(); };

    result.Version = line(1);
    const QString countText = line(2).trimmed();
    bool numeric = false;
    int stated = countText.toInt(&numeric);
    if (!numeric) {
        result.Problems.append({2, QStringLiteral("the event count \"%1\" is not a number; "
                                                  "no events were read")
                                       .arg(countText)});
        stated = 0;
    } else if (stated < 0) {
        result.Problems.append({2, QStringLiteral("the event count %1 is negative; no events "
                                                  "were read")
                                       .arg(stated)});
        stated = 0;
    } else if (stated > MaxStoredEvents) {
        result.Problems.append({2, QStringLiteral("the file holds %1 events; only the first %2 "
                                                  "were read")
                                       .arg(stated)
                                       .arg(MaxStoredEvents)});
        stated = MaxStoredEvents;
    }
    count = stated;

    const bool older = result.IsOlderVersion();
    constexpr int firstRecordLine = 4;
    for (int i = 1; i <= count; ++i) {
        const int start = firstRecordLine + (i - 1) * LinesPerEvent;
        auto targets = fields(table[static_cast<std::size_t>(i)]);
        for (int f = 0; f < FieldsPerEvent; ++f)
            *targets[static_cast<std::size_t>(f)] = line(start + f);
        if (older)
            ApplyUsDstCorrection(table[static_cast<std::size_t>(i)]);
    }
    // The last block's ignored line may be missing.
    const int needed = firstRecordLine - 1 + count * LinesPerEvent - 1;
    if (count > 0 && lines.size() < needed) {
        const int incomplete = (static_cast<int>(lines.size()) - (firstRecordLine - 1) + 1) / LinesPerEvent + 1;
        result.Problems.append({static_cast<int>(lines.size()) + 1,
                                QStringLiteral("the file ends early: event %1 of %2 and the ones after it are "
                                               "incomplete")
                                    .arg(std::max(incomplete, 1))
                                    .arg(count)});
    }
    return result;
}

bool WriteSchemeFile(const QString &path, const QString &version, const TEventTable &table, int count, QString *error)
{
    return base::ReplaceFile(path, SchemeFileBytes(version, table, count), error);
}

QByteArray SchemeFileBytes(const QString &version, const TEventTable &table, int count)
{
    QStringList lines;
    lines.reserve(3 + count * LinesPerEvent);
    lines << version << QString::number(count) << QString();
    for (int i = 1; i <= count; ++i) {
        for (const QString *field : fields(table[static_cast<std::size_t>(i)]))
            lines << *field;
        lines << QString();
    }
    return base::EncodeTextLines(lines);
}

void RestoreSeasonNames(TEventTable &table, int count)
{
    static const std::array<QString, 4> names{QStringLiteral("Spring Begins"), QStringLiteral("Summer Begins"),
                                              QStringLiteral("Autumn Begins"), QStringLiteral("Winter Begins")};
    for (int i = 1; i <= count; ++i) {
        TEventRec &rec = table[static_cast<std::size_t>(i)];
        for (int code = 47; code <= 50; ++code)
            if (rec.Day == QString::number(code))
                rec.Name = names[static_cast<std::size_t>(code - 47)];
    }
}

void SortEventsByName(TEventTable &table, int count)
{
    // QString's operator< compares UTF-16 code units, which for the names of a scheme is the
    // byte order: every upper-case initial before every lower-case one, a prefix first.
    for (int n = count - 1; n >= 1; --n) {
        for (int j = 1; j <= n; ++j) {
            auto &a = table[static_cast<std::size_t>(j)];
            auto &b = table[static_cast<std::size_t>(j + 1)];
            if (b.Name < a.Name) {
                table[0] = a;
                a = b;
                b = table[0];
            }
        }
    }
}

bool EventNameExists(const TEventTable &table, int count, const QString &name)
{
    for (int i = 1; i <= count; ++i)
        if (table[static_cast<std::size_t>(i)].Name == name)
            return true;
    return false;
}

bool RemoveEvent(TEventTable &table, int &count, int index)
{
    if (index < 1 || index > count)
        return false;
    table[static_cast<std::size_t>(index)] = table[static_cast<std::size_t>(count)];
    --count;
    SortEventsByName(table, count);
    return true;
}

bool IsOldScheme(const QString &path)
{
    QStringList lines;
    return base::StampOnDisk(path).exists && readLines(path, lines) &&
           lines.value(0).left(MaxFieldLength) == QLatin1String("3.00");
}

bool ReadExtraEvents(const QString &path, QStringList &lines, QString &why)
{
    QByteArray bytes;
    switch (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &why)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing:
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge: return false;
    }
    int notText = 0;
    lines = base::DecodeTextLines(bytes, &notText);
    if (notText) {
        why = base::NotTextProblem(path, notText);
        return false;
    }
    // The records are appended as they stand: a file of blank lines would add empty events.
    if (base::HoldsOnlyBlanks(lines)) {
        why = QDir::toNativeSeparators(path) +
              QStringLiteral(" is empty: it holds none of the events Velmiro adds to your older event schemes");
        return false;
    }
    return true;
}

ConversionResult ConvertOldScheme(const QString &source, const QString &target, const QString &extraEventsPath,
                                  QString *error)
{
    QStringList old;
    if (!base::StampOnDisk(source).exists || !readLines(source, old))
        return ConversionResult::Skipped;
    if (old.value(0).left(MaxFieldLength) != QLatin1String("3.00"))
        return ConversionResult::Skipped;

    QStringList extra;
    if (QString why; !ReadExtraEvents(extraEventsPath, extra, why)) {
        if (error)
            *error = why;
        return ConversionResult::Failed;
    }
    // The count grows by the records actually appended (a record's last line may be missing
    // at the end of the file), and never past the table's 200 events.
    while (!extra.isEmpty() && extra.last().isEmpty())
        extra.removeLast();
    const int sourceCount = FieldNumber(old.value(1).left(MaxFieldLength));
    const int available = int((extra.size() + LinesPerEvent - 1) / LinesPerEvent);
    const int appended = std::clamp(MaxStoredEvents - sourceCount, 0, available);
    QStringList out;
    out << QStringLiteral("6.00") << QString::number(sourceCount + appended);
    // Everything after the count line; a two-line source still gives its (empty) third line.
    for (qsizetype i = 2; i < std::max<qsizetype>(old.size(), 3); ++i)
        out << old.value(i).left(MaxFieldLength);
    const qsizetype taken = std::min<qsizetype>(extra.size(), qsizetype(appended) * LinesPerEvent);
    for (qsizetype i = 0; i < taken; ++i)
        out << extra[i].left(MaxFieldLength);
    if (appended > 0 && taken < qsizetype(appended) * LinesPerEvent)
        out << QString();  // the ignored line that closes the last record
    return base::ReplaceFile(target, base::EncodeTextLines(out), error) ? ConversionResult::Converted
                                                                        : ConversionResult::Failed;
}

}  // namespace organiser
