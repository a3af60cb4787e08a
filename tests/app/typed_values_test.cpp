// Numbers and months typed key by key into the boxes whose change moves the program. Each key
// changes the box, and the values on the way are not the one meant: "2", "20" and "202" on the
// way to "2024", held to 1753 where 29 February is cut to the 28th; "June" on the way to "July"
// while "Jul" is typed, which cuts the 31st; a font size of 10 on the way to 100. While the user
// types, the program holds what it held; when typing ends (Tab, Enter, an arrow of the box's
// up-down, a click on another control, for a list the pause that ends its letters) it takes the
// whole value, and the box shows the value it took.
#include "support/form_fixture.h"

#include "calendar/core/microca3.h"
#include "support/picker_keys.h"
#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
#include "worldtime/desk_clock_form.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

enum class Box {
    ReportYear,  // Reports page "Year", from 29 February 2028
    Starts,      // Reports page "Starts" of "1 Month + Events", from 31 January 2010
    JulianYear,  // the Mini-View's Julian year box, from February 1500 (changeover in 1582)
    ClockSize,   // the desk clock's font size, from 24
};

// How the user ends the typing.
enum class End {
    Tab,
    Enter,
    Arrow,  // the up arrow of the box's up-down
    Click,  // a click on another control of the page: the year box's "+M"
    Pause,  // nothing more typed: the list's letters have ended
};

class TypedValues : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    void SetUp() override
    {
        calendar::JulianMode = 0;
        calendar::Reform1752 = 0;
        // A started program: its tick runs while a test waits.
        f.start();
    }
    void TearDown() override
    {
        calendar::JulianMode = 0;
        calendar::Reform1752 = 0;
    }
    void select(int y, int m, int d) { ui::userSetDate(f->DateTimePicker1, QDate(y, m, d)); }

    // Shows the box at its starting value and gives it the keyboard, its text selected as Tab
    // into it selects it.
    QWidget *prepare(Box box)
    {
        QWidget *w = nullptr;
        switch (box) {
        case Box::ReportYear:
            ui::userSelectTab(f->PageControl1, pgCalendar);
            select(2028, 2, 29);
            ui::userSelectTab(f->PageControl1, pgReports);
            w = f->ReportYearEdit;
            break;
        case Box::Starts:
            ui::userSelectTab(f->PageControl1, pgCalendar);
            select(2010, 1, 31);
            ui::userSelectTab(f->PageControl1, pgReports);
            ui::userClick(f->SpeedButton34);  // "1 Month + Events": "Starts" shows the calendar's month
            // The list takes keys typed within a short interval as one word: the last case's
            // keys are a while ago.
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            w = f->ComboBox2;
            break;
        case Box::JulianYear:
            ui::userSelectTab(f->PageControl1, pgMiniView);
            if (f->ToolButton9->Down())
                ui::userClick(f->ToolButton9);
            calendar::Reform1752 = 0;
            f->JulianMonth = 2;
            f->JulianYear = 1500;
            ui::userClick(f->ToolButton9);
            w = f->JulYearEdit2;
            break;
        case Box::ClockSize:
            if (!f->Form6) {
                ui::userSelectTab(f->PageControl1, pgCalendar);
                ui::userClick(f->Image3);  // "Desktop Clock"
            }
            EXPECT_TRUE(f->Form6 && f->Form6->isVisible());
            f->Form6->UpDown2->setPosition(24);
            w = f->Form6->MaskEdit2;
            break;
        }
        // The window with the box is the one the user acts in (the desk clock is a tool window,
        // which the offscreen platform does not activate on request).
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        w->setFocus(Qt::TabFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->selectAll();
        return w;
    }

    void end(Box box, End how, QWidget *w)
    {
        switch (how) {
        case End::Tab: QTest::keyClick(w, Qt::Key_Tab); break;
        case End::Enter: QTest::keyClick(w, Qt::Key_Return); break;
        case End::Arrow:
            ui::userUpDown(box == Box::ReportYear ? f->UpDown12.ifBuilt() : f->Form6->UpDown2, ui::btNext);
            break;
        case End::Click: ui::userClick(f->SpeedButton32); break;
        case End::Pause: QTest::qWait(QApplication::keyboardInputInterval() + 100); break;
        }
    }

    // What the program holds, read without touching the window.
    QString state(Box box)
    {
        switch (box) {
        case Box::ReportYear:
        case Box::Starts: {
            const QDate date(f->CalYear, f->CalMonth, f->CalDay);
            return date.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", picker ") +
                   f->DateTimePicker1->Date().toString(QStringLiteral("dd/MM/yyyy"));
        }
        case Box::JulianYear: {
            // The month the view shows, and its first and fifth rows.
            QString text = f->JulLabel->Caption() + QLatin1Char(' ') + QString::number(f->JulianYear);
            for (int row : {1, 5}) {
                QStringList days;
                for (int column = 1; column <= 7; ++column)
                    days << f->findChild<ui::TLabel *>(QStringLiteral("Label%1").arg(377 + 7 * (column - 1) + row - 1))
                                ->Caption();
                text += QStringLiteral(" | ") + days.join(QLatin1Char(' '));
            }
            return text;
        }
        case Box::ClockSize:
            return QStringLiteral("%1 pt, shown %2 pt")
                .arg(f->Form6->Settings.FontSize)
                .arg(f->Form6->Label1->font().pointSize());
        }
        return {};
    }
    QString shownText(Box box)
    {
        switch (box) {
        case Box::ReportYear: return f->ReportYearEdit->Text();
        case Box::Starts: return f->ComboBox2->Text();
        case Box::JulianYear: return f->JulYearEdit2->Text();
        case Box::ClockSize: return f->Form6->MaskEdit2->Text();
        }
        return {};
    }
};

TEST_F(TypedValues, WhatIsTypedKeyByKeyIsTakenWholeWhenTypingEnds)
{
    struct Case {
        const char *name;
        Box box;
        const char *keys;  // typed one by one ({Back} is Backspace)
        End end;
        const char *state;  // what the program holds afterwards
        const char *shown;  // what the box shows
    };
    const Case cases[] = {
        {"a leap year keeps 29 February", Box::ReportYear, "2024", End::Tab, "29/02/2024, picker 29/02/2024", "2024"},
        {"ended by Enter", Box::ReportYear, "2024", End::Enter, "29/02/2024, picker 29/02/2024", "2024"},
        {"a year typed, then stepped", Box::ReportYear, "2023", End::Arrow, "29/02/2024, picker 29/02/2024", "2024"},
        {"a whole year on the way", Box::ReportYear, "2021{Back}4", End::Tab, "29/02/2024, picker 29/02/2024", "2024"},
        {"the first leap year of the reports", Box::ReportYear, "1756", End::Tab, "29/02/1756, picker 29/02/1756",
         "1756"},
        {"a year without 29 February", Box::ReportYear, "2023", End::Tab, "28/02/2023, picker 28/02/2023", "2023"},
        {"a year before the reports", Box::ReportYear, "1600", End::Tab, "28/02/1753, picker 28/02/1753", "1753"},
        {"a year after the reports", Box::ReportYear, "2500", End::Enter, "28/02/2100, picker 28/02/2100", "2100"},
        {"July by its first letters, past June", Box::Starts, "Jul", End::Tab, "31/07/2010, picker 31/07/2010", "July"},
        {"August past April", Box::Starts, "Aug", End::Pause, "31/08/2010, picker 31/08/2010", "August"},
        {"June itself has 30 days", Box::Starts, "Ju", End::Enter, "30/06/2010, picker 30/06/2010", "June"},
        {"February", Box::Starts, "F", End::Pause, "28/02/2010, picker 28/02/2010", "February"},
        {"a Julian view year", Box::JulianYear, "1700", End::Tab, "February 1700 | 1 2 3 4 5 6 7 | 1 2 3 4 5 6 7",
         "1700"},
        {"a leap Julian view year", Box::JulianYear, "1600", End::Enter,
         "February 1600 | 31 1 2 3 4 5 6 | 28 29 1 2 3 4 5", "1600"},
        {"a year, then the next month", Box::JulianYear, "1700", End::Click,
         "March 1700 | 1 2 3 4 5 6 7 | 29 30 31 1 2 3 4", "1700"},
        {"a year after the Julian view's", Box::JulianYear, "1800", End::Tab,
         "February 1752 | 31 1 2 3 4 5 6 | 28 29 1 2 3 4 5", "1752"},
        {"a size in range", Box::ClockSize, "12", End::Enter, "12 pt, shown 12 pt", "12"},
        {"a size typed, then stepped", Box::ClockSize, "35", End::Arrow, "36 pt, shown 36 pt", "36"},
        {"a size above the range, past 10", Box::ClockSize, "100", End::Tab, "36 pt, shown 36 pt", "36"},
        {"a size below the range", Box::ClockSize, "7", End::Tab, "8 pt, shown 8 pt", "8"},
        {"no size", Box::ClockSize, "x", End::Tab, "24 pt, shown 24 pt", "24"},
    };
    for (const Case &c : cases) {
        QWidget *box = prepare(c.box);
        const QString before = state(c.box);
        // Key by key: the program holds what it held.
        const QString keys = QLatin1String(c.keys);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const qsizetype next = keys.at(i) == QLatin1Char('{') ? keys.indexOf(QLatin1Char('}'), i) + 1 : i + 1;
            testsupport::TypeKeys(box, keys.mid(i, next - i));
            EXPECT_EQ(state(c.box), before) << c.name << ", after \"" << keys.left(next).toStdString() << "\"";
            i = next - 1;
        }
        end(c.box, c.end, box);
        if (c.end == End::Tab) {
            EXPECT_FALSE(box->hasFocus()) << c.name << ": Tab leaves the box";
        }
        EXPECT_EQ(shownText(c.box), QLatin1String(c.shown)) << c.name;
        EXPECT_EQ(state(c.box), QLatin1String(c.state)) << c.name;
    }
}

}  // namespace
