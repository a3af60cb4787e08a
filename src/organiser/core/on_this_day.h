// The On This Day notes: one text file per day of a leap year, in twelve month folders under
// "On This Day\", split once from the installed Data\OTHISDAY.TXT (ten lines per day). A day's
// file is saved with a backup of the text from before its first save (".BAK"), which a restore
// brings back and uses up.
//
// Every file here is replaced whole through base::ReplaceFile: a failed write leaves
// the old file as it was, and a file that is there but cannot be read is never replaced.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace organiser {

inline constexpr int OnThisDayDays = 366;        // the days of a leap year
inline constexpr int OnThisDayLinesPerDay = 10;  // lines of each day in OTHISDAY.TXT

// The day of a leap year (1..366) for a month and day: 1 March is day 61 in every year, so a
// common year skips day 60 (29 February). 0 for a month or day outside the leap year.
int OnThisDayNumber(int month, int day);

// A day's file relative to the "On This Day" folder, without its extension: the month's folder,
// the day number as three digits, the month's three upper-case letters and the day of the month
// as two digits: "061 - 091 March\061MAR01". Empty for a day outside the leap year.
QString OnThisDayFileName(int month, int day);

// The twelve month folders ("001 - 031 January" .. "336 - 366 December").
QStringList OnThisDayMonthFolders();

// The source's lines dealt out ten to a day, day 1 first. A short source leaves the days it
// does not reach with empty lines; lines past the 3660th are not used.
using OnThisDayDayLines = std::array<QStringList, OnThisDayDays>;
OnThisDayDayLines SplitOnThisDayLines(const QStringList &source);

// The bytes of every day's file (day 1 first) made from the source file's bytes: the day's ten
// lines as DecodeTextLines reads the source, written as EncodeTextLines writes them.
std::vector<QByteArray> OnThisDayFileBytes(const QByteArray &source);

// Makes the month folders under `folder` and, from the source file at `sourcePath`, every day
// file that does not exist yet; a day file that exists holds the user's notes and is kept. A
// missing source gives ten empty lines a day. A source that is there but cannot be used (it
// cannot be read, is far too large, holds only blank lines or a line that is not text at all) is
// reported first, and left as it is: the day files come from `installedPath` (the copy installed
// with Velmiro) where that one can be used, else they get empty lines; installedUsed tells which.
// A link in the program folder where a month folder (or `folder`) belongs is refused, and that
// month's files are not written. Answers the problems met, one sentence each naming its file or
// folder; empty when all went well.
QStringList SplitOnThisDayFiles(const QString &folder, const QString &sourcePath,
                                const QString &installedPath = QString(), bool *installedUsed = nullptr);

// Why the notes read from path (bytes, read whole) cannot be split: they hold only blank lines,
// or a line that is not text at all; empty when they can.
QString OnThisDaySourceProblem(const QString &path, const QByteArray &bytes);

// Saves a day's lines to base + ".TXT". When base + ".BAK" does not exist yet, the text the
// file holds now is first kept there; an existing backup stays as it is. False, with the
// reason in error, when the file or its backup could not be read or written; nothing is
// replaced then.
bool SaveOnThisDay(const QString &base, const QStringList &lines, QString *error);

enum class OnThisDayRestore { Restored, NoBackup, Failed };
// Puts the backup base + ".BAK" back as base + ".TXT" and removes the backup (a link there as a
// link; nothing in the program folder is followed). Failed, saying why and replacing nothing,
// when the backup cannot be read or is not text; Restored with an error when only the removal of
// the backup failed.
OnThisDayRestore RestoreOnThisDay(const QString &base, QString *error);

}  // namespace organiser
