/*
 * Reads, checks and writes the location list files, which hold a count line, a blank line and then
 * records of a fixed number of lines. ReadListRecord finds a record by arithmetic alone and passes
 * it through checkCoordinates; ParseLocationList and LocationListFaults both go through it, so
 * loading and fault reporting judge coordinates alike. ReadListCityNames takes its own path and
 * checks only the count. FormatLocationList must write the same layout that the readers step
 * through.
 */
#include "worldtime/core/location_lists.h"

#include "base/text_file_io.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>

namespace worldtime {

namespace {

// The position is the list's index, so the order must agree with UserDefinedList, MemorisedList,
// CapitalsList and AlphaList.
constexpr std::array<LocationListInfo, LocationListCount> kLists = {{
    {"United Kingdom", "UK.TXT", 15},
    {"Europe", "Europe.TXT", 15},
    {"North America", "North America.TXT", 15},
    {"South America", "South America.TXT", 15},
    {"Africa", "Africa.TXT", 15},
    {"Middle East", "Middle East.TXT", 15},
    {"Asia", "Asia.TXT", 15},
    {"Australasia", "Australasia.TXT", 15},
    {"Caribbean", "Caribbean.TXT", 15},
    {"USER-DEFINED", "User Defined.TXT", 16},
    {"MEMORISED", "Memorised Locations.TXT", 16},
    {"CAPITALS", "CAPITALS_2.TXT", 15},
    {"ALPHA SORT", "ALPHA_2.TXT", 15},
}};

QString lineAt(const QStringList &lines, qsizetype i) { return i >= 0 && i < lines.size() ? lines.at(i) : QString(); }

// Reads fifteen lines whatever the list's record length, so the caller gives only the first line;
// lineAt supplies empty text past the end.
TLocationRec recordAt(const QStringList &lines, qsizetype first)
{
    TLocationRec rec;
    for (int f = 0; f < LocationFieldCount; ++f)
        LocationField(rec, f) = lineAt(lines, first + f);
    return rec;
}

constexpr qsizetype kHeaderLines = 2;

// Field index of a coordinate and the most degrees it may hold either side of zero.
struct CoordinateField {
    // Indexes the field order of LocationField, and also serves as the line offset within a
    // record.
    int field;
    const char *name;
    double limit;
};
constexpr std::array<CoordinateField, 2> kCoordinates = {{{2, "latitude", 90.0}, {4, "longitude", 180.0}}};

void checkCoordinates(TLocationRec &rec, qsizetype first, QStringList *faults)
{
    for (const CoordinateField &c : kCoordinates) {
        QString &text = LocationField(rec, c.field);
        const double v = TextToDouble(text);
        // Unreadable text has already become 0 in TextToDouble, so it passes here without a fault
        // and keeps its text; only numbers out of range and non-finite ones are replaced.
        if (std::isfinite(v) && std::fabs(v) <= c.limit)
            continue;
        if (faults)
            faults->append(QStringLiteral("line %1: the %2 \"%3\" is no number of degrees from -%4 to %4; "
                                          "it was read as 0")
                               .arg(QString::number(first + c.field + 1), QLatin1String(c.name), text.left(40),
                                    QString::number(c.limit)));
        text = QStringLiteral("0");
    }
}

}  // namespace

const LocationListInfo &LocationList(int index) { return kLists[index >= 0 && index < LocationListCount ? index : 0]; }

bool ListHasSlot(int index) { return index == UserDefinedList || index == MemorisedList; }

QString LocationListPath(int index)
{
    return QStringLiteral("Data\\") + QString::fromLatin1(LocationList(index).fileName);
}

QStringList ReadListCityNames(const QStringList &lines, int linesPerRecord)
{
    QStringList names;
    const int count = TextToInt(lineAt(lines, 0));
    if (count < 1)
        return names;
    // The count only sets the block size, so the names run to the end of the file: a count of 2
    // over five records still gives five. linesPerRecord must be above 0, or the position would
    // never advance.
    qsizetype pos = kHeaderLines;
    // A block that would start past the last line is not read: the file has ended.
    while (pos < lines.size()) {
        for (int r = 0; r < count && pos < lines.size(); ++r, pos += linesPerRecord)
            names.append(lines.at(pos));
    }
    return names;
}

QStringList LocationListFaults(const QStringList &lines, int linesPerRecord)
{
    QStringList faults;
    const QString first = lineAt(lines, 0);
    const int count = TextToInt(first);
    if (count < 1) {
        faults.append(QStringLiteral("line 1: \"%1\" is no count of places").arg(first.left(40)));
        return faults;
    }
    // The records the file holds (its count may say more than it holds: the list ends there).
    const qsizetype held = (lines.size() - kHeaderLines + linesPerRecord - 1) / std::max(linesPerRecord, 1);
    // Rounding up keeps a last record that is cut short: 40 lines of 15-line records hold 3,
    // starting at 2, 17 and 32. The records themselves are dropped; the calls are made for their
    // faults.
    for (qsizetype k = 0; k < std::min<qsizetype>(count, held); ++k)
        ReadListRecord(lines, int(k), linesPerRecord, &faults);
    return faults;
}

TLocationRec ReadListRecord(const QStringList &lines, int k, int linesPerRecord, QStringList *faults)
{
    // Widening k before the multiplication keeps a large count from overflowing int.
    const qsizetype first = kHeaderLines + qsizetype(k) * linesPerRecord;
    TLocationRec rec = recordAt(lines, first);
    checkCoordinates(rec, first, faults);
    return rec;
}

LocationListFile ParseLocationList(const QStringList &lines, int linesPerRecord, int minRecords, int maxRecords,
                                   QStringList *faults)
{
    LocationListFile list;
    // The count stays as read, even when negative or above maxRecords, and so may differ from the
    // number of records.
    list.count = TextToInt(lineAt(lines, 0));
    int n = std::max(list.count, 0);
    if (maxRecords >= 0)
        n = std::min(n, maxRecords);
    // The file's length does not end this loop; records past its end come out empty.
    for (int k = 0; k < n; ++k)
        list.records.push_back(ReadListRecord(lines, k, linesPerRecord, faults));
    // Padding comes after the cap: a count of 3 with minRecords 10 gives 10 records and still a
    // count of 3.
    while (int(list.records.size()) < minRecords)
        list.records.emplace_back();
    return list;
}

QByteArray FormatLocationList(const LocationListFile &list, bool withSlot)
{
    // Fourteen fields and the blank line make the 15-line record, fifteen and the blank line the
    // 16-line one; withSlot must match the list's linesPerRecord.
    const int fields = withSlot ? LocationFieldCount : LocationFieldsWithoutSlot;
    // Writes the stored count, not the number of records, so a caller that adds or removes a place
    // must update it.
    QStringList lines{QString::number(list.count), QString()};
    for (const TLocationRec &rec : list.records) {
        for (int f = 0; f < fields; ++f)
            lines << LocationField(rec, f);
        lines << QString();
    }
    return base::EncodeTextLines(lines);
}

bool SaveLocationList(const QString &path, const LocationListFile &list, bool withSlot, QString *error)
{
    return base::ReplaceFile(path, FormatLocationList(list, withSlot), error);
}

}  // namespace worldtime
