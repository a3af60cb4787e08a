// Where the diary keeps each year, the diary files' line layout, the line form of an entry with
// line breaks, and the week of the diary panels.
#include "organiser/core/diary_store.h"

#include "base/text_file_io.h"
#include "support/qt_print.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace organiser {
namespace {

TEST(DiaryStore, EveryYearOfTheCalendarHasItsStore)
{
    // The years 2000 to 2009 share one table, 2010 has its own, and the years around them are kept
    // in one text file each.
    EXPECT_EQ(DiaryHomeOfYear(1999), DiaryHome::YearFile);
    EXPECT_EQ(DiaryHomeOfYear(2000), DiaryHome::Table2000);
    EXPECT_EQ(DiaryHomeOfYear(2009), DiaryHome::Table2000);
    EXPECT_EQ(DiaryHomeOfYear(2010), DiaryHome::Table2010);
    EXPECT_EQ(DiaryHomeOfYear(2011), DiaryHome::YearFile);
    EXPECT_EQ(DiaryYearFileName(1753), "DATA\\DIARIES\\DIARY_1753.TXT");
    EXPECT_EQ(DiaryYearFileName(2150), "DATA\\DIARIES\\DIARY_2150.TXT");
    EXPECT_TRUE(IsDiaryYear(1753));
    EXPECT_TRUE(IsDiaryYear(2150));
    EXPECT_FALSE(IsDiaryYear(1752));
    EXPECT_FALSE(IsDiaryYear(2151));
}

TEST(DiaryStore, DecadeFileLinesByDaySlotAndYear)
{
    // The first index is the year minus 2000, the second the day of the year from 1. Slot 60 is 29
    // February in 2004 but 1 March in 2003.
    TDiary2000Table table{};
    table[4][60] = "29 February 2004";
    table[4][61] = "1 March 2004";
    table[3][60] = "1 March 2003";
    table[0][366] = "31 December 2000";
    table[1][366] = "slot 366 of 2001";
    const QStringList lines = Diary2000FileLines(table);
    // The zero-based line is (slot - 1) * 10 + year index: slot 60 of 2004 gives 590 + 4 = 594,
    // the 595th line. 366 slots of ten years make 3660.
    ASSERT_EQ(lines.size(), 3660);
    EXPECT_EQ(lines[595 - 1], "29 February 2004");
    EXPECT_EQ(lines[(61 - 1) * 10 + 4], "1 March 2004");
    EXPECT_EQ(lines[(60 - 1) * 10 + 3], "1 March 2003");
    EXPECT_EQ(lines[3651 - 1], "31 December 2000");
    EXPECT_EQ(lines[3652 - 1], "slot 366 of 2001");

    // Read back, every entry sits where it was.
    TDiary2000Table back{};
    ReadDiary2000Lines(lines, back);
    EXPECT_EQ(back[4][60], "29 February 2004");
    EXPECT_EQ(back[1][366], "slot 366 of 2001");
}

TEST(DiaryStore, YearFilesHold366LinesAndCutLongEntries)
{
    TDiaryYear year{};
    year[1] = "first";
    year[366] = "last";
    const QStringList lines = DiaryYearFileLines(year);
    ASSERT_EQ(lines.size(), 366);
    EXPECT_EQ(lines.first(), "first");
    EXPECT_EQ(lines.last(), "last");

    QTemporaryDir dir;
    const QString path = dir.filePath("DIARY_2030.TXT");
    ASSERT_TRUE(base::ReplaceFile(path, base::EncodeTextLines({QString(300, 'x'), "two"})));
    TDiaryYear read{};
    // The file holds two lines, so the read itself has to clear slot 5.
    read[5] = "stale";
    ASSERT_TRUE(ReadDiaryYearFile(path, read));
    EXPECT_EQ(read[1], QString(255, 'x'));
    EXPECT_EQ(read[2], "two");
    EXPECT_TRUE(read[5].isEmpty());

    // A year without its file is an empty year.
    read[7] = "stale";
    // False reports the missing file, yet the array is cleared as well; otherwise entries of a
    // year read earlier would show up under this one.
    EXPECT_FALSE(ReadDiaryYearFile(dir.filePath("DIARY_2031.TXT"), read));
    EXPECT_TRUE(read[7].isEmpty());
}

TEST(DiaryStore, LineBreaksStayInsideTheirDaysLine)
{
    // Each of the three kinds of line break counts as one and comes back as a plain line feed.
    const QString typed = "Dentist 9:00\nBuy milk\r\nCall Ann\rEnd";
    const QString line = DiaryLineFromText(typed);
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_FALSE(line.contains('\r'));
    EXPECT_EQ(DiaryTextFromLine(line), "Dentist 9:00\nBuy milk\nCall Ann\nEnd");

    // Written and read again, the file keeps one line per day and the text as typed.
    TDiaryYear year{};
    year[10] = line;
    // With raw breaks the four lines of slot 10 would fill 10 to 13 and push this entry to 14.
    year[11] = "next day";
    const QStringList decoded = base::DecodeTextLines(base::EncodeTextLines(DiaryYearFileLines(year)));
    ASSERT_EQ(decoded.size(), 366);
    TDiaryYear back{};
    ReadDiaryYearLines(decoded, back);
    EXPECT_EQ(DiaryTextFromLine(back[10]), "Dentist 9:00\nBuy milk\nCall Ann\nEnd");
    EXPECT_EQ(back[11], "next day");

    // The limit of 255 characters applies as soon as the line is formed, not just when a file is
    // read.
    EXPECT_EQ(DiaryLineFromText(QString(300, 'y')).size(), 255);
}

TEST(DiaryStore, OldSecondCopyOfLateDecember2010JoinsTheOneCopy)
{
    // Slots 361 to 365 are 27 to 31 December 2010. An empty kept day takes the old text, equal
    // texts stay single, and differing ones are joined with the kept text first.
    TDiaryYear kept{}, old{};
    kept[361] = "";
    old[361] = "typed in the 2011 week";
    kept[362] = "same";
    old[362] = "same";
    kept[363] = "kept text";
    old[363] = "other text";
    old[360] = "not one of the five days";
    MergeOld2010WeekCopy(kept, old);
    EXPECT_EQ(kept[361], "typed in the 2011 week");
    EXPECT_EQ(kept[362], "same");
    EXPECT_EQ(DiaryTextFromLine(kept[363]), "kept text\nother text");
    EXPECT_TRUE(kept[360].isEmpty());
    // Joining twice adds nothing more.
    const TDiaryYear once = kept;
    // The old text is now part of the joined entry, so the merge has to recognise it there too.
    MergeOld2010WeekCopy(kept, old);
    EXPECT_EQ(kept, once);
}

TEST(DiaryStore, WeekOfADateRunsMondayToSundayAcrossYearEnds)
{
    // Index 0 is Monday, so the Tuesday sits at 1 and the day before it belongs to 2001, with that
    // year's slot 365.
    const auto week = DiaryWeekOf(2002, 1, 1);  // a Tuesday
    EXPECT_EQ(week[0].Year, 2001);
    EXPECT_EQ(week[0].Slot, 365);
    EXPECT_EQ(week[1].Slot, 1);
    EXPECT_EQ(week[6].Day, 6);

    const auto last = DiaryWeekOf(2150, 12, 31);  // a Thursday
    EXPECT_TRUE(last[3].InRange);
    // Days past the last diary year keep their true date and are marked as out of range.
    EXPECT_FALSE(last[4].InRange);
    EXPECT_EQ(last[4].Year, 2151);
    EXPECT_EQ(last[6].Day, 3);

    const auto leap = DiaryWeekOf(2000, 12, 31);  // a Sunday, day 366
    EXPECT_EQ(leap[6].Slot, 366);
    EXPECT_EQ(leap[0].Slot, 360);
}

}  // namespace
}  // namespace organiser
