// The events file read once for as long as it stays as it is. A start asks for the year's events
// four times (the scheme, the first date shown, the year's list, the date shown again) and a
// date change asks again; each time the file and the year are the ones of the time before, the
// records and their placement in the year are handed out again instead of being read and placed
// anew. A file replaced by the program's own writers, or changed on the disk in any way its
// stamp shows (size, times, place on the disk), is read again.
#pragma once

#include "base/text_file_io.h"
#include "organiser/core/year_events.h"

#include <memory>

namespace organiser {

class EventsReader {
public:
    EventsReader();
    ~EventsReader();
    EventsReader(const EventsReader &) = delete;
    EventsReader &operator=(const EventsReader &) = delete;

    // ReadEvents with the same result and the same effect on table, count and yearEvents.
    ReadEventsResult read(const QString &path, TEventTable &table, int &count, const YearContext &ctx,
                          TYearEvents &yearEvents);
    // The next read goes to the file whatever its stamp.
    void forget();
    // How many reads went to the file (for the tests of when it is read again).
    int fileReads() const { return fileReads_; }

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
    int fileReads_ = 0;
};

}  // namespace organiser
