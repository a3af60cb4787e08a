// An event scheme file: read into the table and its events placed in a year, or refused with the
// reason; the same bytes as the extra events of the conversion, taken or refused with the reason.
// The count read stays within the table, and no more than the year's 50 events are placed.
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "organiser/core/event_records.h"
#include "organiser/core/year_events.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static organiser::TEventTable table;
    static organiser::TYearEvents year;
    table = {};
    year = {};
    int count = 0;
    const QString path = fuzz::scratchFile("SCHEMES.TXT", fuzz::bytesOf(data, size));
    // The same bytes as the extra events an upgrade adds to older schemes: text of some line, or
    // refused, naming the file.
    {
        QStringList extra;
        QString why;
        if (organiser::ReadExtraEvents(path, extra, why))
            fuzz::require(!extra.isEmpty() && base::FirstNonTextLine(extra) == 0);
        else
            fuzz::require(why.contains(QStringLiteral("SCHEMES.TXT")));
    }
    const organiser::SchemeReadResult read = organiser::ReadSchemeFile(path, table, count);
    fuzz::require(count >= 0 && count <= organiser::MaxStoredEvents);
    // An empty file, one with a line that is not text, or one far too large, is refused, saying
    // why.
    if (!read.Opened) {
        fuzz::require(!read.Unread.isEmpty());
        return 0;
    }
    (void)organiser::DescribeProblems(path, read.Problems);
    // A year of the built-in Chinese tables, so no input waits on a solar-term search.
    organiser::YearContext ctx;
    ctx.Year = 1900 + int(size % 200);
    ctx.HomeLatitude = size % 2 ? -33.9 : 51.5;
    const organiser::YearPlacement placed = organiser::PlaceYearEvents(table, count, ctx, year);
    fuzz::require(placed.ActiveEventCount >= 0 && placed.ActiveEventCount <= organiser::MaxActiveEvents);
    for (int i = 1; i <= placed.ActiveEventCount; ++i)
        fuzz::require(year[std::size_t(i)].Month >= 1 && year[std::size_t(i)].Month <= 12);
    organiser::SortEventsByName(table, count);
    return 0;
}
