// The diary files: DATA\DIARY.TXT (ten years in one file) and the one-year files. Any bytes
// read into the tables with every entry within its 255 characters, or refused with the reason,
// and a year written out and read again is the same year.
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "organiser/core/diary_store.h"
#include "organiser/core/diary_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static organiser::TDiary2000Table table;
    static organiser::TDiaryYear year, again, old;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    table = {};
    organiser::ReadDiary2000Lines(base::DecodeTextLines(bytes), table);
    organiser::ContinueDiaryYears(table);
    (void)organiser::Diary2000FileLines(table);

    year = {};
    QString problem;
    // An empty file, or one with a line that is not text, is refused, saying why, with the year
    // left empty.
    if (!organiser::ReadDiaryYearFile(fuzz::scratchFile("DIARY_2011.TXT", bytes), year, &problem)) {
        fuzz::require(!problem.isEmpty());
        for (const QString &entry : year)
            fuzz::require(entry.isEmpty());
        return 0;
    }
    for (const QString &entry : year)
        fuzz::require(entry.size() <= organiser::DiaryEntryMaxLength);
    (void)organiser::DiaryTextFromLine(year[1]);
    again = {};
    organiser::ReadDiaryYearLines(organiser::DiaryYearFileLines(year), again);
    for (int d = 1; d <= organiser::DiaryDaySlots; ++d)
        fuzz::require(again[std::size_t(d)] == year[std::size_t(d)]);

    old = year;
    organiser::MergeOld2010WeekCopy(year, old);
    return 0;
}
