// The events of the selected day: the year's events in date order, the first event on or after
// the selected date, and the texts of the event line, the saint line and the next-event line.
#pragma once

#include "organiser/core/year_events.h"

#include <QString>

namespace organiser {

// Sorts entries 1..50 (fillers included) by month, then by day; equal dates keep their order,
// so fillers (31 December) follow the real events of that day and one-off events of other
// years (day 32) come last.
void SortYearEventsByDate(TYearEvents &yearEvents);

// State of the scan for the first entry on or after the selected date.
struct NextEventScan {
    bool Found = false;
    int FirstIndex = MaxActiveEvents;
    bool IsToday = false;
    int Day = 0;
    int Month = 0;
    bool Done = false;  // an entry of another date followed the ones found
};
// One step of the scan over the date-sorted entries, in index order.
void FindNextEvent(NextEventScan &scan, int day, int month, int index, int calDay, int calMonth);
NextEventScan ScanForNextEvent(const TYearEvents &yearEvents, int calDay, int calMonth);

// The texts of the day lines; a line whose flag is false keeps the text it has.
struct DayLines {
    bool EventLineChanged = false;  // the event line and the saint line change together
    QString EventLine;              // "Event - ..." (with the saint when shown)
    QString SaintLine;              // "Saint: ..."
    bool NextEventLineChanged = false;
    QString NextEventLine;  // "Next event in ..."
};
DayLines ComposeDayLines(const TYearEvents &yearEvents, int year, int month, int day, bool showSaints);

// "Name: Wkd, 07 Mon, 2025" of an entry in the given year.
QString EntryText(const TYearEventRec &e, int year);
// "Next event in N day(s) >> " + the entry text.
QString NextEventText(int days, const QString &entryText);

// The saint of a day of a common year, identifiers 1..365 ("N/A" where the day has none).
QString SaintText(int id);
// The saint of a date: 29 February shares 28 February's text and the rest of a leap year
// follows the common year's days.
QString SaintOfDay(int year, int month, int day);

}  // namespace organiser
