/*
 * Finds the store of a diary year and converts between memo text, year tables and file lines. A
 * line's position alone tells its day, so DiaryLineFromText must take the line breaks out of an
 * entry before it enters a table; DiaryTextFromLine puts them back. ReadDiaryYearFile leaves an
 * empty year whenever it fails. DiaryWeekOf gives each day its own year and slot, which is what a
 * lookup across New Year needs.
 */
#include "organiser/core/diary_store.h"

#include "base/text_file_io.h"
#include "calendar/core/microca3.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

namespace organiser {

namespace {
constexpr QChar kLineSeparator(0x2028);
}

bool IsDiaryYear(int year) { return year >= DiaryFirstYear && year <= DiaryLastYear; }

DiaryHome DiaryHomeOfYear(int year)
{
    if (year >= FirstTableYear && year < FirstTableYear + TableYears)
        return DiaryHome::Table2000;
    if (year == 2010)
        return DiaryHome::Table2010;
    // Years outside 1753..2150 end up here too; IsDiaryYear has to be asked separately.
    return DiaryHome::YearFile;
}

QString Diary2000FileName() { return QStringLiteral("DATA\\DIARY.TXT"); }
QString Diary2010FileName() { return QStringLiteral("DATA\\DIARY_2010.TXT"); }
QString DiaryYearFileName(int year) { return QStringLiteral("DATA\\DIARIES\\DIARY_%1.TXT").arg(year); }

QString DiaryLineFromText(const QString &text)
{
    // CR LF stands first so that the pair becomes one separator instead of two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QString line = text;
    line.replace(breaks, QString(kLineSeparator));
    // The cut comes after the replacement, so a CR LF counts as one character of the 255.
    return line.left(DiaryEntryMaxLength);
}

QString DiaryTextFromLine(const QString &line)
{
    QString text = line;
    text.replace(kLineSeparator, QLatin1Char('\n'));
    return text;
}

QStringList Diary2000FileLines(const TDiary2000Table &table)
{
    QStringList lines;
    lines.reserve(DiaryDaySlots * TableYears);
    // The slot is the outer loop, as ReadDiary2000Lines expects: 2 January 2003 (slot 2, y 3) is
    // written at index 13.
    for (int slot = 1; slot <= DiaryDaySlots; ++slot)
        for (int y = 0; y < TableYears; ++y)
            lines.append(table[std::size_t(y)][std::size_t(slot)]);
    return lines;
}

QStringList DiaryYearFileLines(const TDiaryYear &year)
{
    QStringList lines;
    lines.reserve(DiaryDaySlots);
    for (int slot = 1; slot <= DiaryDaySlots; ++slot)
        lines.append(year[std::size_t(slot)]);
    return lines;
}

bool ReadDiaryYearFile(const QString &path, TDiaryYear &year, QString *problem)
{
    QByteArray bytes;
    QString error;
    const base::FileRead read =
        path.isEmpty() ? base::FileRead::Missing : base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error);
    if (problem)
        *problem = read == base::FileRead::Missing ? QString() : error;
    // Clearing the buffer keeps entries of a year read into it earlier from passing for this
    // one's.
    if (read != base::FileRead::Read) {
        year.fill(QString());
        return false;
    }
    int line = 0;
    const QStringList lines = base::DecodeTextLines(bytes, &line);
    // A line that is not text is no diary entry: the file is damaged, and none of it is taken.
    if (line) {
        if (problem)
            *problem = base::NotTextProblem(path, line);
        year.fill(QString());
        return false;
    }
    ReadDiaryYearLines(lines, year);
    return true;
}

void MergeOld2010WeekCopy(TDiaryYear &diary2010, const TDiaryYear &oldCopy)
{
    for (int slot = 361; slot <= 365; ++slot) {
        QString &kept = diary2010[std::size_t(slot)];
        const QString &old = oldCopy[std::size_t(slot)];
        // This makes a repeated merge harmless: "Dentist" and an old "Lunch" give both on two
        // lines, and the next run finds "Lunch" already there. An old text that is merely part of
        // the kept one is skipped as well.
        if (old.isEmpty() || kept.contains(old))
            continue;
        kept = kept.isEmpty() ? old : (kept + kLineSeparator + old).left(DiaryEntryMaxLength);
    }
}

std::array<DiaryWeekDay, 7> DiaryWeekOf(int year, int month, int day)
{
    // The diary's days are Gregorian whatever the Julian view is doing.
    const std::uint8_t savedMode = calendar::JulianMode;
    calendar::JulianMode = 0;
    const QDate date(year, month, day);
    // Qt numbers Monday 1 to Sunday 7. Wednesday 1 January 2025 goes back two days to 30 December
    // 2024, which is slot 365 of 2024.
    const QDate monday = date.addDays(1 - date.dayOfWeek());
    std::array<DiaryWeekDay, 7> week;
    for (int j = 0; j < 7; ++j) {
        const QDate d = monday.addDays(j);
        DiaryWeekDay &w = week[std::size_t(j)];
        w.Year = d.year();
        w.Month = d.month();
        w.Day = d.day();
        w.Slot = calendar::DayOfYear(w.Day, w.Month, w.Year);
        w.InRange = IsDiaryYear(w.Year);
    }
    // The mode is shared with the rest of the program, so no return may be added before this line.
    calendar::JulianMode = savedMode;
    return week;
}

}  // namespace organiser
