// Dates and times typed into a picker key by key, as real key events after a click on a part of
// the shown value: what the picker then holds, and how often OnChange ran.
#include "shown_form_fixture.h"
#include "support/picker_keys.h"
#include "ui/date_controls.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableView>

#include <string>

namespace {

using testsupport::ClickPart;
using testsupport::TypeKeys;

class DateTyping : public ShownForm {
protected:
    ui::TDateTimePicker *picker = nullptr;
    int changes = 0;
    QDateTime seen;  // the value OnChange saw last

    ui::TDateTimePicker *makePicker(ui::TDateTimeKind kind, const QString &format)
    {
        picker = new ui::TDateTimePicker(form.get(), QStringLiteral("DateTimePicker1"), kind);
        picker->setGeometry(10, 10, 240, 21);
        picker->setMinDate(QDate(1753, 1, 1));
        picker->setMaxDate(QDate(2150, 12, 31));
        if (format.isEmpty() && kind == ui::dtkDate)
            picker->setDateFormat(ui::dfLong);  // the system's long date
        else if (!format.isEmpty())
            picker->setDisplayFormat(format);  // else the system's time
        picker->OnChange = [this](QObject *) {
            ++changes;
            seen = picker->DateTime();
        };
        return picker;
    }
    // A long-date picker on 10 April 2024, "25" typed into its day and not yet finished; with
    // the focus in it when asked.
    void typeDay25(bool focused = false)
    {
        makePicker(ui::dtkDate, QLatin1String("dd MMMM yyyy"));
        picker->setDate(QDate(2024, 4, 10));
        if (focused) {
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            picker->setFocus(Qt::MouseFocusReason);
        }
        ClickPart(picker, QStringLiteral("10"));
        TypeKeys(picker, QStringLiteral("25"));
        ASSERT_EQ(changes, 0);
    }
};

struct DateCase {
    const char *name;
    const char *format;  // empty: the system's long date
    QDate from;
    const char *part;  // the part clicked, as the picker shows it
    const char *keys;
    QDate date;  // the picker's date afterwards
    int changes;
};

class DateKeys : public DateTyping, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateKeys, GiveTheDateAndRunChangeOncePerFinishedDate)
{
    const DateCase &c = GetParam();
    makePicker(ui::dtkDate, QLatin1String(c.format));
    picker->setDateTime(QDateTime(c.from, QTime(10, 30)));
    ASSERT_EQ(changes, 0);  // set from code: nothing runs
    ClickPart(picker, QLatin1String(c.part));
    TypeKeys(picker, QLatin1String(c.keys));
    EXPECT_EQ(picker->Date(), c.date) << picker->editor()->text().toStdString();
    EXPECT_EQ(picker->Time(), QTime(10, 30));
    EXPECT_EQ(changes, c.changes);
    if (changes) {
        EXPECT_EQ(seen.date(), c.date);  // the handler sees the finished date
    }
}

const char *const kLong = "dd MMMM yyyy";      // 10 April 2024
const char *const kDayFirst = "dd/MM/yyyy";    // 10/04/2024
const char *const kMonthFirst = "MM/dd/yyyy";  // 04/10/2024
const QDate kApril10(2024, 4, 10);             // April has 30 days
const QDate kLeapDay(2024, 2, 29);

INSTANTIATE_TEST_SUITE_P(
    Cases, DateKeys,
    ::testing::Values(
        // Two digits fill a day or month, four a year; the date is finished by its last part,
        // Return or Tab, and only then does OnChange run.
        DateCase{"DayThenReturn", kLong, kApril10, "10", "25{Enter}", {2024, 4, 25}, 1},
        DateCase{"SystemLongDate", "", kApril10, "10", "25{Enter}", {2024, 4, 25}, 1},
        DateCase{"DayThenMonthDigits", kLong, kApril10, "10", "1503{Enter}", {2024, 3, 15}, 1},
        DateCase{"DayThenTab", kLong, kApril10, "10", "25{Tab}", {2024, 4, 25}, 1},
        DateCase{"DayNotFinished", kLong, kApril10, "10", "25", kApril10, 0},
        DateCase{"WholeDateFinishedByTheYear", kLong, kApril10, "10", "25122024", {2024, 12, 25}, 1},
        DateCase{"DayFirstOrder", kDayFirst, kApril10, "10", "25122024", {2024, 12, 25}, 1},
        DateCase{"MonthFirstOrder", kMonthFirst, kApril10, "04", "12252024", {2024, 12, 25}, 1},
        DateCase{"OneDigitThenReturn", kLong, kApril10, "10", "4{Enter}", {2024, 4, 4}, 1},
        DateCase{"SeparatorsEndParts", kDayFirst, kApril10, "10", "4/7/2025", {2025, 7, 4}, 1},
        DateCase{"SeparatorsAfterFullParts", kDayFirst, kApril10, "10", "25/12/2024", {2024, 12, 25}, 1},
        DateCase{"RightEndsAPart", kLong, kApril10, "10", "3{Right}Mar{Enter}", {2024, 3, 3}, 1},
        DateCase{"LeftGoesBackAPart", kLong, kApril10, "10", "25{Left}7{Enter}", {2024, 4, 7}, 1},
        DateCase{"BackspaceTakesBackADigit", kLong, kApril10, "10", "2{Back}5{Enter}", {2024, 4, 5}, 1},
        DateCase{"EscapeDropsTheEntry", kLong, kApril10, "10", "25{Esc}{Enter}", kApril10, 0},
        DateCase{"TheSameDateRunsNothing", kLong, kApril10, "10", "10{Enter}", kApril10, 0},
        // The weekday follows the date: digits typed there are the day's.
        DateCase{"DigitsOnTheWeekday", "dddd d MMMM yyyy", kApril10, "Wednesday", "7{Enter}", {2024, 4, 7}, 1},
        // A month's name or first letters choose it, in a named or a numbered month.
        DateCase{"MonthLetters", kLong, kApril10, "April", "Mar{Enter}", {2024, 3, 10}, 1},
        DateCase{"MonthLettersSmall", kLong, kApril10, "April", "dec{Enter}", {2024, 12, 10}, 1},
        DateCase{"MonthLettersShared", kLong, kApril10, "April", "Ju{Enter}", {2024, 6, 10}, 1},
        DateCase{"MonthLettersDecide", kLong, kApril10, "April", "Jul2023", {2023, 7, 10}, 1},
        DateCase{"DayMonthNameYear", kLong, kApril10, "10", "25Dec2024", {2024, 12, 25}, 1},
        DateCase{"MonthLettersOfNoMonth", kLong, kApril10, "April", "Xq{Enter}", kApril10, 0},
        DateCase{"MonthLettersInNumbers", kDayFirst, kApril10, "04", "Dec{Enter}", {2024, 12, 10}, 1},
        DateCase{"MonthDigitsInNames", kLong, kApril10, "April", "12{Enter}", {2024, 12, 10}, 1},
        // Impossible values never become the date.
        DateCase{"ThirtyFirstOfA30DayMonth", kLong, kApril10, "10", "31{Enter}", kApril10, 0},
        DateCase{"ThirtyFirstOfA30DayMonthWhole", kLong, kApril10, "10", "31042024", kApril10, 0},
        DateCase{"ThirtyFirstThenAMonthWithIt", kLong, kApril10, "10", "3112{Enter}", {2024, 12, 31}, 1},
        DateCase{"NinetyNineIsNoDay", kLong, kApril10, "10", "99{Enter}", kApril10, 0},
        DateCase{"ZeroIsNoDay", kLong, kApril10, "10", "00{Enter}", kApril10, 0},
        DateCase{"AfterAnImpossibleDayTheDayIsTypedAgain", kLong, kApril10, "10", "9925{Enter}", {2024, 4, 25}, 1},
        DateCase{"ThirteenIsNoMonth", kDayFirst, kApril10, "04", "13{Enter}", kApril10, 0},
        DateCase{"TwentyNinthFebruaryOfACommonYear", kLong, kApril10, "10", "29022023", kApril10, 0},
        DateCase{"TwentyNinthFebruaryOfALeapYear", kLong, kApril10, "10", "29022024", kLeapDay, 1},
        DateCase{"YearPastTheRange", kLong, kApril10, "2024", "2151", kApril10, 0},
        DateCase{"YearBeforeTheRange", kLong, kApril10, "2024", "1752", kApril10, 0},
        DateCase{"YearNotTypedWhole", kLong, kApril10, "2024", "20{Enter}", kApril10, 0},
        // A day not typed is held to the month of the typed year.
        DateCase{"YearKeepsTheDayInsideTheMonth", kLong, kLeapDay, "2024", "2031", {2031, 2, 28}, 1},
        // The arrows step at once, each step a finished date; typed keys are finished first.
        DateCase{"ArrowSteps", kLong, kApril10, "10", "{Up}{Up}", {2024, 4, 12}, 2},
        DateCase{"TypedThenArrow", kLong, kApril10, "10", "25{Up}", {2024, 5, 25}, 2}),
    [](const auto &info) { return std::string(info.param.name); });

struct TimeCase {
    const char *name;
    const char *format;  // empty: the system's time
    const char *part;
    const char *keys;
    QTime time;
    int changes;
};

class TimeKeys : public DateTyping, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeKeys, GiveTheTimeAndRunChangeOncePerFinishedTime)
{
    const TimeCase &c = GetParam();
    makePicker(ui::dtkTime, QLatin1String(c.format));
    picker->setTime(QTime(7, 15, 0));  // shown as 07:15:00 or 07:15 AM
    ClickPart(picker, QLatin1String(c.part));
    TypeKeys(picker, QLatin1String(c.keys));
    EXPECT_EQ(picker->Time(), c.time);
    EXPECT_EQ(changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeKeys,
                         ::testing::Values(TimeCase{"SystemTime", "", "07", "0930{Enter}", {9, 30, 0}, 1},
                                           TimeCase{"Whole", "HH:mm:ss", "07", "093000", {9, 30, 0}, 1},
                                           TimeCase{"Separators", "HH:mm:ss", "07", "9:30{Enter}", {9, 30, 0}, 1},
                                           TimeCase{"NoHour25", "HH:mm:ss", "07", "25{Enter}", {7, 15, 0}, 0},
                                           TimeCase{"NoMinute60", "HH:mm:ss", "15", "60{Enter}", {7, 15, 0}, 0},
                                           TimeCase{"Afternoon", "hh:mm AP", "AM", "p", {19, 15, 0}, 1},
                                           TimeCase{"TwelveHourWhole", "hh:mm AP", "07", "0945p", {21, 45, 0}, 1},
                                           TimeCase{"TwelveHourShort", "h:mm:ss AP", "7", "9:3000p", {21, 30, 0}, 1},
                                           TimeCase{"Arrow", "HH:mm:ss", "07", "{Up}", {8, 15, 0}, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

// Leaving the field finishes the date typed.
TEST_F(DateTyping, LeavingTheFieldFinishesTheDate)
{
    typeDay25(true);
    auto *other = new ui::TDateTimePicker(form.get(), QStringLiteral("DateTimePicker3"));
    other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(picker->Date(), QDate(2024, 4, 25));
    EXPECT_EQ(changes, 1);
}

// What an input method commits is typed as keys are.
TEST_F(DateTyping, TextFromAnInputMethodIsTyped)
{
    makePicker(ui::dtkDate, QLatin1String(kLong));
    picker->setDate(kApril10);
    ClickPart(picker, QStringLiteral("10"));
    for (const char *text : {"2", "5", "Dec"}) {
        QInputMethodEvent commit;
        commit.setCommitString(QLatin1String(text));
        QApplication::sendEvent(picker, &commit);
    }
    EXPECT_EQ(changes, 0);
    TypeKeys(picker, QStringLiteral("{Enter}"));
    EXPECT_EQ(picker->Date(), QDate(2024, 12, 25));
    EXPECT_EQ(changes, 1);
}

// Code that sets the picker while a date is typed wins, and runs nothing.
TEST_F(DateTyping, SettingFromCodeWhileTypingRunsNothing)
{
    typeDay25();
    picker->setDate(QDate(2030, 1, 1));
    TypeKeys(picker, QStringLiteral("{Enter}"));
    EXPECT_EQ(picker->Date(), QDate(2030, 1, 1));
    EXPECT_EQ(picker->editor()->text(), QStringLiteral("01 January 2030"));
    EXPECT_EQ(changes, 0);
}

// A day clicked in the drop-down calendar is the date at once; a date typed before it opened is
// finished first.
TEST_F(DateTyping, TheDropDownCalendarChoiceIsTheDateAtOnce)
{
    typeDay25();
    // The arrow at the right end opens it.
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(picker->width() - 6, picker->height() / 2));
    QCalendarWidget *calendar = picker->calendarWidget();
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(picker->Date(), QDate(2024, 4, 25));
    EXPECT_EQ(changes, 1);
    auto *view = calendar->findChild<QTableView *>();
    ASSERT_TRUE(view);
    QModelIndex day20;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int col = 0; col < view->model()->columnCount(); ++col) {
            const QModelIndex i = view->model()->index(row, col);
            if (i.data().toString() == QLatin1String("20"))
                day20 = i;
        }
    ASSERT_TRUE(day20.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(day20).center());
    EXPECT_EQ(picker->Date(), QDate(2024, 4, 20));
    EXPECT_EQ(changes, 2);
}

}  // namespace
