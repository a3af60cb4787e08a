#include "organiser/core/events_reader.h"

#include "calendar/core/microca3.h"

namespace organiser {

// What one read of the file gave: the records as placed (placement renames calculated rows),
// the placed entries and the result; with what they depended on.
struct EventsReader::Kept {
    QString path;
    base::FileStamp stamp;
    YearContext ctx;
    std::uint8_t julianMode = 0, reform1752 = 0;  // the calendar the year was placed in
    TEventTable table;
    int count = 0;
    TYearEvents yearEvents;
    ReadEventsResult result;
};

EventsReader::EventsReader() = default;
EventsReader::~EventsReader() = default;

void EventsReader::forget() { kept_.reset(); }

ReadEventsResult EventsReader::read(const QString &path, TEventTable &table, int &count, const YearContext &ctx,
                                    TYearEvents &yearEvents)
{
    const base::FileStamp stamp = base::StampOf(path);
    if (kept_ && kept_->path == path && kept_->stamp == stamp && kept_->ctx == ctx &&
        kept_->julianMode == calendar::JulianMode && kept_->reform1752 == calendar::Reform1752) {
        const Kept &k = *kept_;
        count = k.count;
        for (int i = 1; i <= count; ++i)
            table[std::size_t(i)] = k.table[std::size_t(i)];
        // The entries after the last placed one are cleared but keep their category, as a
        // placement leaves them.
        const int placed = k.result.Year.ActiveEventCount;
        for (int i = 1; i < int(yearEvents.size()); ++i) {
            TYearEventRec &e = yearEvents[std::size_t(i)];
            const int category = e.Category;
            e = k.yearEvents[std::size_t(i)];
            if (i > placed)
                e.Category = category;
        }
        return k.result;
    }
    ++fileReads_;
    kept_.reset();
    ReadEventsResult result = ReadEvents(path, table, count, ctx, yearEvents);
    // A file not read, or one just rewritten in the current format, is read again next time.
    if (!result.File.Opened || result.File.IsOlderVersion())
        return result;
    auto k = std::make_unique<Kept>();
    k->path = path;
    k->stamp = stamp;
    k->ctx = ctx;
    k->julianMode = calendar::JulianMode;
    k->reform1752 = calendar::Reform1752;
    k->count = count;
    for (int i = 1; i <= count; ++i)
        k->table[std::size_t(i)] = table[std::size_t(i)];
    k->yearEvents = yearEvents;
    k->result = result;
    // The file may have changed while it was read: the stamp from before the read is kept, so
    // such a change is seen next time.
    kept_ = std::move(k);
    return result;
}

}  // namespace organiser
