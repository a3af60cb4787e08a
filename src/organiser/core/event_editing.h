// Editing stored events: the item texts of the rule lists, the Event Editor's counts and rule
// lines, and the checks and the storing of the event dialog's fields.
#pragma once

#include "organiser/core/event_records.h"

#include <QString>
#include <QStringList>

namespace organiser {

// The rule parts as the lists name them: day "Last", "1st" .. "31st" (item = Day); weekday
// "Monday" .. "Sunday", "N/A" (item = Weekday, 7 = fixed date); month "January" ..
// "December", "N/A" (item = Month).
QStringList DayItemTexts();
QStringList WeekdayItemTexts();
QStringList MonthItemTexts();

inline constexpr int FirstCalculatedCode = 33;
inline constexpr int LastCalculatedCode = 54;
inline constexpr int FixedDateWeekday = 7;
inline constexpr int NoMonthItem = 12;

// What a calculated code (33..54) stands for; empty for any other number.
QString CalculatedCodeDescription(int code);

// "Events: <all> of 200, Active: <active>, No: <row + 1> (On)" or " (Off)"; row is -1 when
// none is selected.
QString EditorCountsLine(int activeCount, int inactiveCount, int row, bool rowActive);

// "<name>: <day item> <weekday item> in <month item>" for a weekday rule, "<name>: <day item>
// <month item>" with two blanks between for a fixed date, and "<name>: VL Calculated,
// <description> " for a calculated code. Items outside the lists give empty parts.
QString EditorRuleLine(const TEventRec &e, const QStringList &dayItems, const QStringList &weekdayItems,
                       const QStringList &monthItems);

// The event dialog's fields as the user left them; -1 where nothing is selected or checked.
struct EventFormValues {
    QString Name;
    int Day = -1;          // item of the day list: 0 "Last", 1..31
    int Weekday = -1;      // 0 Monday .. 6 Sunday, 7 "N/A"
    int Month = -1;        // 0 January .. 11 December, 12 "N/A"
    int WeekendMove = -1;  // the checked move button 0..4
    int Category = 0;      // 0..19
    bool Perpetual = true;
    QString YearText;  // the one-off year
};

inline const QString MaxStoredEventsMessage = QStringLiteral("Maximum of 200 stored events!");

// The first check the fields fail, as its message, or an empty text when they pass. A new
// event's name must not be taken; beyond the name and the rule's parts, a fixed date must
// exist in its month (a one-off 29 February only in a leap year), every event names a month
// and a one-off year lies in 1753..2150.
QString CheckEventForm(const EventFormValues &v, bool newEvent, const TEventTable &table, int count);

// Stores checked fields into a record: a new event starts inactive, an edited one keeps its
// state; a perpetual event is stored with the year "2002"; an unselected weekday is stored as
// a fixed date and the weekend move is kept when no move button is checked.
void StoreEventForm(const EventFormValues &v, bool newEvent, TEventRec &target);

}  // namespace organiser
