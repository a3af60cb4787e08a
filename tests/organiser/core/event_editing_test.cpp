// The Event Editor's lines and the event dialog's checks and stored fields.
#include "organiser/core/event_editing.h"
#include "organiser/core/scheme_builder.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace organiser;
using namespace organiser::testing;

namespace {

// The day, weekday and month stored in a record are positions in these three lists.
QString ruleLine(const TEventRec &e) { return EditorRuleLine(e, DayItemTexts(), WeekdayItemTexts(), MonthItemTexts()); }

}  // namespace

TEST(EventEditorLines, RuleLineOfEachKindOfRule)
{
    // Weekdays count from Monday as 0 and months from January as 0, so "0", "6", "2" reads as
    // Last, Sunday, March. Weekday "7" is N/A and turns the day into a date of the month.
    struct Case {
        TEventRec rec;
        const char *line;
    } cases[] = {
        {Rec("Summer Time", "0", "6", "2"), "Summer Time: Last Sunday in March"},
        {Rec("Thanksgiving", "4", "3", "10"), "Thanksgiving: 4th Thursday in November"},
        // A fixed date: its day, two blanks, its month.
        {Rec("Christmas Day", "25", "7", "11"), "Christmas Day: 25th  December"},
        {Rec("New Year", "1", "7", "0"), "New Year: 1st  January"},
        // A calculated code: the description and a closing blank.
        {Calculated("Shrove Tuesday", 33), "Shrove Tuesday: VL Calculated, 47 days before Easter Sunday "},
        {Calculated("Easter Sunday", 40),
         "Easter Sunday: VL Calculated, First Sunday after the the first full moon on or after the March equinox "},
        {Calculated("Advent Sunday", 51),
         "Advent Sunday: VL Calculated, Sunday occurring 4 weeks before Christmas Day "},
        {Calculated("Passover", 53), "Passover: VL Calculated, 15th day of the Jewish month of Nissan "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ruleLine(c.rec), QLatin1String(c.line)) << c.line;
}

TEST(EventEditorLines, CodeDescriptionsCoverOnlyTheCalculatedCodes)
{
    // Code 54 gives the same words as 33, while 32 and 55, just outside the range, give an empty
    // text.
    EXPECT_EQ(CalculatedCodeDescription(33), "47 days before Easter Sunday");
    EXPECT_EQ(CalculatedCodeDescription(39), "1 day before Easter Sunday");
    EXPECT_EQ(CalculatedCodeDescription(46), "60 days after Easter Sunday");
    EXPECT_EQ(CalculatedCodeDescription(48), "June Solstice");
    EXPECT_EQ(CalculatedCodeDescription(52), "First New Moon of the year");
    EXPECT_EQ(CalculatedCodeDescription(54), "47 days before Easter Sunday");
    EXPECT_EQ(CalculatedCodeDescription(32), "");
    EXPECT_EQ(CalculatedCodeDescription(55), "");
}

TEST(EventEditorLines, CountsLine)
{
    // The first two numbers are the active and inactive events, added up for the total. The third
    // is a zero-based selection shown from 1, so 1 appears as 2, and -1, no selection, as 0.
    EXPECT_EQ(EditorCountsLine(3, 2, 1, true), "Events: 5 of 200, Active: 3, No: 2 (On)");
    EXPECT_EQ(EditorCountsLine(50, 150, 199, false), "Events: 200 of 200, Active: 50, No: 200 (Off)");
    EXPECT_EQ(EditorCountsLine(0, 0, -1, false), "Events: 0 of 200, Active: 0, No: 0 (Off)");
}

TEST(EventEditorLines, DayItemsAreOrdinals)
{
    const QStringList days = DayItemTexts();
    // "Last" takes position 0, so the position of each other item equals its day number.
    ASSERT_EQ(days.size(), 32);
    // 11 to 13 take "th" although they end in 1, 2 and 3; 21 to 23 follow their last digit.
    const std::pair<int, const char *> expected[] = {{0, "Last"},  {1, "1st"},   {2, "2nd"},   {3, "3rd"},
                                                     {4, "4th"},   {11, "11th"}, {12, "12th"}, {13, "13th"},
                                                     {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {31, "31st"}};
    for (const auto &[i, text] : expected)
        EXPECT_EQ(days[i], QLatin1String(text));
    EXPECT_EQ(WeekdayItemTexts(),
              QStringList({"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday", "N/A"}));
    EXPECT_EQ(MonthItemTexts().size(), 13);
    EXPECT_EQ(MonthItemTexts().first(), "January");
    EXPECT_EQ(MonthItemTexts().last(), "N/A");
}

namespace {

// Builds a filled-in form. Day, weekday and month are list positions, with -1 for nothing chosen;
// the defaults describe a perpetual event.
EventFormValues form(const QString &name, int day, int weekday, int month, bool perpetual = true,
                     const QString &year = QStringLiteral("2026"))
{
    EventFormValues v;
    v.Name = name;
    v.Day = day;
    v.Weekday = weekday;
    v.Month = month;
    v.WeekendMove = 0;
    v.Perpetual = perpetual;
    v.YearText = year;
    return v;
}

// A weekday occurs at most five times in a month, so a day number from 6 up makes sense only as a
// plain date.
const QString kNotValid =
    QStringLiteral("Not a valid calendar date!\r\rSelect Weekday as N/A or select Date less than 6th!");

}  // namespace

TEST(EventForm, ChecksInTheirOrder)
{
    TEventTable table{};
    // This record makes "Birthday" a taken name for the last two rows, which differ just in
    // whether the event is new.
    table[1] = Rec("Birthday", "3", "7", "4");
    const int count = 1;
    // Day 0, "Last", needs a real weekday and a month. With day 4 the weekday may stay unselected,
    // but with day 6 an unselected weekday is refused like a chosen one: N/A must be picked.
    struct Case {
        EventFormValues v;
        bool newEvent;
        QString message;  // empty: accepted
    } cases[] = {
        {form("", 0, 6, 2), true, "You must give your event a name!"},
        {form("A", 0, -1, 2), true, "You must select a week day and month for your event!"},
        {form("A", 0, 7, 2), true, "You must select a week day and month for your event!"},
        {form("A", 0, 6, -1), true, "You must select a week day and month for your event!"},
        {form("A", -1, 6, 2), true, "You must select a day number!"},
        {form("A", 3, 1, -1), true, "You must select a calendar month!"},
        {form("A", 3, 7, 12), true, "You must select a calendar month!"},
        {form("A", 6, 4, 2), true, kNotValid},
        {form("A", 6, -1, 2), true, kNotValid},
        {form("A", 31, 0, 2), true, kNotValid},
        // The 5th Friday is the last Friday.
        {form("A", 5, 4, 2), true, ""},
        {form("A", 0, 6, 2), true, ""},
        {form("A", 4, -1, 2), true, ""},
        // A fixed date must exist in its month.
        {form("A", 31, 7, 3), true, "Not a valid calendar date!\r\rApril has only 30 days!"},
        {form("A", 30, 7, 1), true, "Not a valid calendar date!\r\rFebruary has only 29 days!"},
        {form("A", 29, 7, 1, false, "2023"), true, "Not a valid calendar date!\r\rFebruary 2023 has only 28 days!"},
        {form("A", 29, 7, 1, false, "2024"), true, ""},
        {form("A", 29, 7, 1), true, ""},
        {form("A", 31, 7, 11), true, ""},
        // Names: a new event's name must be free; an edit may take any name.
        {form("Birthday", 3, 7, 4), true, "Duplicate event name!"},
        {form("Birthday", 3, 7, 4), false, ""},
    };
    // A perpetual 29 February passes because leap years have it. A one-off is measured against its
    // own year, so 2023 is refused and 2024 accepted.
    for (const Case &c : cases)
        EXPECT_EQ(CheckEventForm(c.v, c.newEvent, table, count), c.message)
            << c.v.Name.toStdString() << " " << c.v.Day << "/" << c.v.Weekday << "/" << c.v.Month;
}

TEST(EventForm, StoredFields)
{
    TEventRec rec;
    EventFormValues v = form("Summer Time", 0, 6, 2);
    v.Category = 14;
    // A new event starts inactive. The form's year, 2026, is not stored for a perpetual event; the
    // field gets "2002".
    StoreEventForm(v, true, rec);
    EXPECT_EQ(rec, Rec("Summer Time", "0", "6", "2", "0", "False", "False", "14", "False", "2002"));

    // An edit keeps the event's state; a one-off keeps its year; no checked move keeps the move.
    TEventRec edited = Rec("Trip", "12", "7", "5", "3", "True", "False", "17", "False", "2002");
    // A weekday of -1 ends as "7", N/A, in the record, and a form that is not perpetual sets the
    // one-off flag to "True" with the typed year.
    EventFormValues w = form("Trip Abroad", 12, -1, 6, false, "2031");
    w.WeekendMove = -1;
    w.Category = 17;
    StoreEventForm(w, false, edited);
    // The move "3" and the active flag "True" come from the old record; name, month, one-off flag
    // and year come from the form.
    EXPECT_EQ(edited, Rec("Trip Abroad", "12", "7", "6", "3", "True", "False", "17", "True", "2031"));
}
