/*
 * Fills the diary years in memory from file lines, whose position gives year and day. Both readers
 * clear their target first, so a short file leaves empty entries. ContinueDiaryYears has to follow
 * ReadDiary2000Lines, which would wipe the rows it adds.
 */
#include "organiser/core/diary_tables.h"

#include "calendar/core/microca3.h"

namespace organiser {

namespace {
constexpr int kMaxEntry = 255;
}

void ReadDiary2000Lines(const QStringList &lines, TDiary2000Table &table)
{
    for (TDiaryYear &year : table)
        year.fill(QString());
    for (int slot = 1; slot <= DiaryDaySlots; ++slot)
        for (int y = 0; y < TableYears; ++y) {
            const qsizetype line = qsizetype(slot - 1) * TableYears + y;
            if (line < lines.size())
                table[std::size_t(y)][std::size_t(slot)] = lines[line].left(kMaxEntry);
        }
}

QStringList EmptyDiary2000Lines()
{
    QStringList lines;
    for (int i = 0; i < DiaryDaySlots * TableYears; ++i)
        lines.append(QString());
    return lines;
}

void ReadDiaryYearLines(const QStringList &lines, TDiaryYear &year)
{
    year.fill(QString());
    for (int slot = 1; slot <= DiaryDaySlots && slot <= lines.size(); ++slot)
        year[std::size_t(slot)] = lines[slot - 1].left(kMaxEntry);
}

void ContinueDiaryYears(TDiary2000Table &table)
{
    for (int d = 1; d <= 7; ++d) {
        for (int y = 0; y < TableYears - 1; ++y) {
            // The copied week starts right after the year's own last day: 1 January 2001 lands in
            // row 367 of 2000, 1 January 2002 in row 366 of 2001.
            const int last = calendar::IsLeapYear(FirstTableYear + y) ? 366 : 365;
            table[std::size_t(y)][std::size_t(last + d)] = table[std::size_t(y + 1)][std::size_t(d)];
        }
        table[TableYears - 1][std::size_t(365 + d)].clear();
    }
}

}  // namespace organiser
