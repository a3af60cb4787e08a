// Dates typed into the Calendar page's date box key by key, as a user types them after clicking
// a part of the date: the calendar moves once per finished date, never to a date that cannot be.
#include "calendar_page_fixture.h"

#include "support/picker_keys.h"

#include <QApplication>

namespace {

class TypedDate : public CalendarPage {
protected:
    int roads = 0;  // runs of the date-change road from the date box

    void SetUp() override
    {
        CalendarPage::SetUp();
        select(2024, 4, 10);  // April: a 30-day month
        ui::TNotifyEvent road = f->DateTimePicker1->OnChange;
        f->DateTimePicker1->OnChange = [this, road](QObject *sender) {
            ++roads;
            road(sender);
        };
    }
    // Clicks the part of the date box showing `part` and types the keys.
    void type(const char *part, const char *keys)
    {
        testsupport::ClickPart(f->DateTimePicker1, QLatin1String(part));
        testsupport::TypeKeys(f->DateTimePicker1, QLatin1String(keys));
    }
};

TEST_F(TypedDate, EachFinishedDateMovesTheCalendarOnce)
{
    struct Case {
        const char *name;
        const char *part;  // the part clicked, as the box shows 10 April 2024
        const char *keys;
        QDate date;  // the calendar's date afterwards
        int roads;
    };
    const Case cases[] = {
        {"two digits fill the day", "10", "25{Enter}", {2024, 4, 25}, 1},
        {"Tab finishes the date", "10", "25{Tab}", {2024, 4, 25}, 1},
        {"a month's first letters choose it", "April", "Mar{Enter}", {2024, 3, 10}, 1},
        {"a month's name in small letters", "April", "june{Enter}", {2024, 6, 10}, 1},
        {"the whole date from the day: the year's last digit finishes it", "10", "25122024", {2024, 12, 25}, 1},
        {"the 31st in a 30-day month", "10", "31{Enter}", {2024, 4, 10}, 0},
        {"the 31st in a 30-day month, whole", "10", "31042024", {2024, 4, 10}, 0},
        {"99 is no day", "10", "99{Enter}", {2024, 4, 10}, 0},
        {"13 is no month", "April", "13{Enter}", {2024, 4, 10}, 0},
        {"a year not typed whole", "2024", "20{Enter}", {2024, 4, 10}, 0},
        {"a year out of the calendar", "2024", "2151", {2024, 4, 10}, 0},
        {"the 31st typed before a month that has it", "10", "31Dec{Enter}", {2024, 12, 31}, 1},
    };
    for (const Case &c : cases) {
        select(2024, 4, 10);
        roads = 0;
        type(c.part, c.keys);
        EXPECT_EQ(shown(), c.date) << c.name;
        EXPECT_EQ(f->DateTimePicker1->Date(), c.date) << c.name;
        EXPECT_EQ(f->UpDown7->Position(), c.date.year()) << c.name;
        EXPECT_EQ(roads, c.roads) << c.name;
        // The box shows the calendar's date again, whatever was typed.
        EXPECT_EQ(f->DateTimePicker1->editor()->text(), c.date.toString(QStringLiteral("dd MMMM yyyy"))) << c.name;
    }
}

TEST_F(TypedDate, TheCalendarStaysWhileTheDateIsTyped)
{
    type("10", "2");
    EXPECT_EQ(shown(), QDate(2024, 4, 10));
    testsupport::TypeKeys(f->DateTimePicker1, QStringLiteral("5"));
    EXPECT_EQ(shown(), QDate(2024, 4, 10));
    EXPECT_EQ(roads, 0);
    // The box shows what is typed, the month now waiting for its keys.
    EXPECT_EQ(f->DateTimePicker1->editor()->text(), QStringLiteral("25 April 2024"));
    EXPECT_EQ(f->DateTimePicker1->editor()->selectedText(), QStringLiteral("April"));
    testsupport::TypeKeys(f->DateTimePicker1, QStringLiteral("{Enter}"));
    EXPECT_EQ(shown(), QDate(2024, 4, 25));
    EXPECT_EQ(roads, 1);
}

TEST_F(TypedDate, LeavingTheBoxFinishesTheDate)
{
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*f));
    f->DateTimePicker1->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(f->DateTimePicker1->hasFocus());
    type("10", "25");
    EXPECT_EQ(roads, 0);
    f->SpeedButton1->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(shown(), QDate(2024, 4, 25));
    EXPECT_EQ(roads, 1);
}

TEST_F(TypedDate, ArrowsMoveTheCalendarAtOnce)
{
    type("10", "{Up}");
    EXPECT_EQ(shown(), QDate(2024, 4, 11));
    EXPECT_EQ(roads, 1);
    testsupport::TypeKeys(f->DateTimePicker1, QStringLiteral("{Up}"));
    EXPECT_EQ(shown(), QDate(2024, 4, 12));
    EXPECT_EQ(roads, 2);
}

}  // namespace
