// Stored events and the event scheme files: the record, the table of the current scheme, the
// reader (with the correction of the US daylight-saving rows of older files), the writers, the
// name sort, the delete and the conversion of the older "3.00" schemes.
//
// A scheme file: a version line ("7.00"; "6.00" and "3.00" are older files of the same layout),
// the event count, an empty line, then per event its eleven fields and one ignored line.
#pragma once

#include <QList>
#include <QString>

#include <array>

namespace organiser {

inline constexpr int MaxStoredEvents = 200;
inline constexpr int FieldsPerEvent = 11;
inline constexpr int LinesPerEvent = 12;
inline constexpr int MaxFieldLength = 255;

inline const QString CurrentSchemeVersion = QStringLiteral("7.00");

// One stored event; every field is text as it stands in the file.
struct TEventRec {
    QString Name;
    QString Day;          // "0" last, "1".."31", or a calculated code "33".."54"
    QString Weekday;      // "0" Monday .. "6" Sunday, "7" fixed date
    QString Month;        // "0" January .. "11" December
    QString WeekendMove;  // "0".."4"
    QString Reserved;     // written "0", never read
    QString Active;       // "True" / "False"
    QString Calculated;   // "True" / "False"
    QString Category;     // "0".."19"
    QString OneOff;       // "True" / "False"
    QString Year;

    friend bool operator==(const TEventRec &, const TEventRec &) = default;
};

// Record 0 is the swap buffer of the sorts; records 1..count are the events.
using TEventTable = std::array<TEventRec, MaxStoredEvents + 1>;

// The category names of the event dialog and their pictures under Backgrounds\.
inline constexpr int CategoryCount = 20;
extern const std::array<const char *, CategoryCount> CategoryNames;
extern const std::array<const char *, CategoryCount> CategoryBitmapFiles;

// A number field: decimal text; anything that is not a number reads as 0.
int FieldNumber(const QString &field);

// One thing wrong with a scheme file, with the 1-based line it was found on.
struct SchemeProblem {
    int Line = 0;
    QString What;
    friend bool operator==(const SchemeProblem &, const SchemeProblem &) = default;
};

// "<file>, line <n>: <what>" for each problem, one a line.
QString DescribeProblems(const QString &path, const QList<SchemeProblem> &problems);

struct SchemeReadResult {
    bool Opened = false;  // false when the file could not be read at all
    QString Unread;       // then, when it is there: why not, naming the file
    QString Version;      // the first line as it stands
    QList<SchemeProblem> Problems;
    bool IsOlderVersion() const;  // "3.00" or "6.00": corrected and rewritten after reading
};

// Reads a scheme file into records 1..count (at most 200; a larger count is reported and cut).
// Records of an older file get the US daylight-saving correction. Records above count keep
// what they held. A file that ends early gives empty fields for what is missing.
SchemeReadResult ReadSchemeFile(const QString &path, TEventTable &table, int &count);

// The rows renamed in an older file: US DST start becomes the second Sunday of March, its end
// the first Sunday of November.
void ApplyUsDstCorrection(TEventRec &rec);

// Writes the whole scheme (version line, count, empty line, the records) at once, replacing the
// file only when everything was written. On failure error names the file and the reason.
bool WriteSchemeFile(const QString &path, const QString &version, const TEventTable &table, int count,
                     QString *error = nullptr);
// The bytes of such a file, for a write of several files together.
QByteArray SchemeFileBytes(const QString &version, const TEventTable &table, int count);

// The writer of a user's edit of the whole table: seasons' rows get their plain names back
// before the file is written (in the table too).
void RestoreSeasonNames(TEventTable &table, int count);

// Bubble sort of records 1..count by Name, byte-wise, stable, through record 0.
void SortEventsByName(TEventTable &table, int count);

bool EventNameExists(const TEventTable &table, int count, const QString &name);

// Removes record index (1..count) by moving the last record into its place, then sorts by
// name. Returns false, changing nothing, when index is not a stored event.
bool RemoveEvent(TEventTable &table, int &count, int index);

// Converts one older scheme: when source is a "3.00" file, writes target as "6.00" with the
// source's remaining lines followed by the records of extraEventsPath, as many as fit in the
// table of 200 events, and the count raised by the records appended. Returns Converted, Skipped (no source, or not "3.00"; nothing touched) or
// Failed (error says why; the target is left as it was).
enum class ConversionResult { Converted, Skipped, Failed };
ConversionResult ConvertOldScheme(const QString &source, const QString &target, const QString &extraEventsPath,
                                  QString *error = nullptr);

// Whether path holds an older scheme ("3.00"), which ConvertOldScheme converts.
bool IsOldScheme(const QString &path);

// The lines of the extras file, whose records the conversion appends to each older scheme; false,
// with why (naming the file), when it is missing, cannot be read, holds only blank lines or holds
// a line that is not text at all.
bool ReadExtraEvents(const QString &path, QStringList &lines, QString &why);

// The extra events of the factory's extras file.
inline constexpr int ExtraEventCount = 21;

}  // namespace organiser
