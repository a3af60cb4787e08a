// The event dialog: a new event and an edited one as they reach the scheme file, the choices
// that steer each other, the refusals, and an edit staying with the event it was opened on.
#include "event_editor_fixture.h"

#include "organiser/event_dialog.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPushButton>

using namespace organiser;
using namespace organiser::testing;

namespace {

// Drives the dialog TForm2 through simulated user actions on the main window and judges a save
// mainly by reading the scheme file back. SetUp writes three events in name order, so a row number
// in a test is also a position in the file until a save changes the order. openNew and openEdit
// click the main window's buttons and hand back the form that opens; fill makes the picks, and a
// click on SaveButton ends the round. Refusals are read from the boxes the fake platform records,
// and a byte comparison shows that the file stayed as it was.
class EventDialog : public EventEditorFixture {
protected:
    void SetUp() override
    {
        EventEditorFixture::SetUp();
        // The clock stands in December 2026 while the base fixture puts the calendar at 14
        // February 2025, so a test can tell which of the two a date in the dialog came from.
        f.fake->clock->current = QDateTime(QDate(2026, 12, 14), QTime(13, 0));
        useScheme({Rec("Anniversary", "3", "7", "4"), Calculated("Pancakes", 33),
                   Rec("Summer Time", "0", "6", "2", "0", "False")});
    }
    TForm2 &openNew()
    {
        ui::userClick(f->NewEventButton);
        return *f->Form2;
    }
    TForm2 &openEdit(int row)
    {
        // The button edits the selected row, so the row must be chosen first.
        ui::userChoose(f->EventEditorListBox, row);
        ui::userClick(f->EditEventButton);
        return *f->Form2;
    }
    // Name, day, weekday and month as the user picks them (-1: left alone).
    void fill(TForm2 &d, const QString &name, int day, int weekday, int month)
    {
        ui::userSetText(d.Event, name);
        // The day goes in before the weekday because the two affect each other: picking the 5th
        // after a Friday turns the weekday into N/A, while a Friday picked after the 5th leaves
        // both standing.
        if (day >= 0)
            ui::userChoose(d.EventDay, day);
        if (weekday >= 0)
            ui::userChoose(d.EventWeekDay, weekday);
        if (month >= 0)
            ui::userChoose(d.EventMonth, month);
    }
    // Takes the first match in the file, or nullptr if there is none; with two events of one name,
    // the later one has to be reached through storedEvents by position.
    const TEventRec *stored(const QString &name) const
    {
        // storedEvents returns a temporary list, so the match is copied to a static that outlives
        // the loop. The next successful lookup overwrites it, so finish with one result before
        // asking for another.
        static TEventRec found;
        for (const TEventRec &r : storedEvents())
            if (r.Name == name) {
                found = r;
                return &found;
            }
        return nullptr;
    }
};

}  // namespace

TEST_F(EventDialog, NewEventOpensEmptyForThisYear)
{
    TForm2 &d = openNew();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "Create New Event");
    EXPECT_EQ(d.Event->Text(), "");
    EXPECT_EQ(d.EventDay->ItemIndex(), -1);
    EXPECT_EQ(d.EventWeekDay->ItemIndex(), -1);
    EXPECT_EQ(d.EventMonth->ItemIndex(), -1);
    EXPECT_TRUE(d.EventPlusMinusButton[0]->Checked());
    EXPECT_EQ(d.CategoryComboBox->ItemIndex(), 0);
    EXPECT_TRUE(d.PerpetualButton->Checked());
    // A new event starts as perpetual, and for those the year field and its arrows are off, though
    // the field still shows the clock's year.
    EXPECT_FALSE(d.MaskEdit1->isEnabled());
    EXPECT_FALSE(d.UpDown1->isEnabled());
    EXPECT_EQ(d.MaskEdit1->Text(), "2026");
    EXPECT_EQ(d.CategoryComboBox->Count(), 20);
}

TEST_F(EventDialog, LastSundayInMarchIsStoredAsItsCodesAndStartsInactive)
{
    TForm2 &d = openNew();
    // Day 0 is "Last", weekday 6 is Sunday and month 2 is March: weekdays and months count from 0,
    // while day 1 means the 1st.
    fill(d, QStringLiteral("Clocks Forward"), 0, 6, 2);
    ui::userChoose(d.CategoryComboBox, 14);
    ui::userClick(d.SaveButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
    ASSERT_NE(stored(QStringLiteral("Clocks Forward")), nullptr);
    // The record holds the picked list positions as text. A perpetual event is stored with the
    // year 2002, not the 2026 its disabled field shows; the first "False" is the active flag.
    EXPECT_EQ(*stored(QStringLiteral("Clocks Forward")),
              Rec("Clocks Forward", "0", "6", "2", "0", "False", "False", "14", "False", "2002"));
    // Stored in name order; the list's last row is chosen afterwards.
    EXPECT_EQ(storedNames(), QStringList({"Anniversary", "Clocks Forward", "Pancakes", "Summer Time"}));
    EXPECT_EQ(f->EventEditorListBox->ItemIndex(), 3);
    EXPECT_EQ(f->Label207->Caption(), "Summer Time: Last Sunday in March");
}

TEST_F(EventDialog, A201stEventIsRefusedAndTheFileKeepsItsBytes)
{
    QList<TEventRec> recs;
    // Padding to three digits (Event 001 to Event 200) makes text order agree with number order,
    // and the events are inactive so that the limit of 50 active ones does not come into play.
    for (int i = 1; i <= 200; ++i)
        recs << Rec(QStringLiteral("Event %1").arg(i, 3, 10, QLatin1Char('0')), "1", "7", "0", "0", "False");
    useScheme(recs);
    // Taken after useScheme, because reading a scheme can itself rewrite the file, as it does for
    // an older version.
    const QByteArray before = schemeBytes();
    TForm2 &d = openNew();
    fill(d, QStringLiteral("One Too Many"), 1, 7, 0);
    ui::userClick(d.SaveButton);
    EXPECT_EQ(shownTexts(), QStringList{"Maximum of 200 stored events!"});
    // This refusal closes the dialog, while a duplicate name or a faulty rule leaves it open for
    // correction.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(f->EventCount, 200);
    EXPECT_EQ(schemeBytes(), before);
}

TEST_F(EventDialog, ARefusedNewEventTakesNoSlotAndStaysOpen)
{
    const QByteArray before = schemeBytes();
    TForm2 &d = openNew();
    fill(d, QStringLiteral("Anniversary"), 3, 7, 4);
    ui::userClick(d.SaveButton);
    EXPECT_EQ(shownTexts(), QStringList{"Duplicate event name!"});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(f->EventCount, 3);
    EXPECT_EQ(d.Event->Text(), "Anniversary");
    EXPECT_EQ(schemeBytes(), before);

    // Mended, the same dialog saves into the next slot.
    ui::userSetText(d.Event, QStringLiteral("Second Anniversary"));
    ui::userClick(d.SaveButton);
    EXPECT_EQ(f->EventCount, 4);
    EXPECT_NE(stored(QStringLiteral("Second Anniversary")), nullptr);
}

TEST_F(EventDialog, FifthDayAndWeekdaySteerEachOther)
{
    TForm2 &d = openNew();
    // "5th" after "Friday": the weekday becomes "N/A".
    ui::userChoose(d.EventWeekDay, 4);
    ui::userChoose(d.EventDay, 5);
    EXPECT_EQ(d.EventWeekDay->ItemIndex(), 7);
    // "Friday" after "5th" keeps both, and the rule (the last Friday) is accepted.
    ui::userChoose(d.EventWeekDay, 4);
    EXPECT_EQ(d.EventDay->ItemIndex(), 5);
    // The two -1 values keep fill from picking day and weekday again, so what gets saved is the
    // pair the dialog was left with; month 9 is October.
    fill(d, QStringLiteral("Last Friday"), -1, -1, 9);
    ui::userClick(d.SaveButton);
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
    ASSERT_NE(stored(QStringLiteral("Last Friday")), nullptr);
    // The rule stays stored as 5 and 4; accepting it does not turn the 5th into 0, the code for
    // "Last".
    EXPECT_EQ(stored(QStringLiteral("Last Friday"))->Day, "5");
    EXPECT_EQ(stored(QStringLiteral("Last Friday"))->Weekday, "4");
}

TEST_F(EventDialog, WeekendPicksEnableTheMoves)
{
    TForm2 &d = openNew();
    ui::userChoose(d.EventWeekDay, 5);  // Saturday
    for (ui::TRadioButton *b : d.EventPlusMinusButton)
        EXPECT_TRUE(b->isEnabled());
    // A move other than the first is picked so that the fall back to button 0 can be seen once the
    // weekday goes to N/A.
    ui::userToggle(d.EventPlusMinusButton[2]);
    ui::userChoose(d.EventWeekDay, 7);  // "N/A"
    EXPECT_TRUE(d.EventPlusMinusButton[0]->Checked());
    for (ui::TRadioButton *b : d.EventPlusMinusButton)
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(EventDialog, RefusalsKeepTheTableAndTheFile)
{
    const QByteArray before = schemeBytes();
    // Each row fails one check: a complete date without a name; "Last" (0) with the weekday N/A
    // (7); a weekday and month without a day; day 7 without a month; and 31 April, where month 3
    // counted from 0 has 30 days.
    struct Case {
        const char *name;
        int day, weekday, month;
        const char *message;
    } cases[] = {
        {"", 1, 7, 0, "You must give your event a name!"},
        {"A", 0, 7, 2, "You must select a week day and month for your event!"},
        {"B", -1, 3, 2, "You must select a day number!"},
        {"C", 7, -1, -1, "You must select a calendar month!"},
        {"D", 31, 7, 3, "Not a valid calendar date!\r\rApril has only 30 days!"},
    };
    TForm2 &d = openNew();
    for (const Case &c : cases) {
        f.fake->dialogs->shown.clear();
        // One dialog serves the whole table and fill leaves a -1 field alone, so old picks have to
        // be cleared. Otherwise case C would inherit March from case B and have a month after all.
        d.EventDay->setItemIndex(-1);
        d.EventWeekDay->setItemIndex(-1);
        d.EventMonth->setItemIndex(-1);
        fill(d, QLatin1String(c.name), c.day, c.weekday, c.month);
        ui::userClick(d.SaveButton);
        EXPECT_EQ(shownTexts(), QStringList{QLatin1String(c.message)}) << c.name;
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_EQ(f->EventCount, 3);
    EXPECT_EQ(schemeBytes(), before);
}

TEST_F(EventDialog, EditKeepsStateAndTakesANewName)
{
    TForm2 &d = openEdit(2);
    EXPECT_EQ(d.windowTitle(), "Edit Existing Event");
    EXPECT_EQ(d.Event->Text(), "Summer Time");
    EXPECT_EQ(d.EventDay->ItemIndex(), 0);
    EXPECT_EQ(d.EventWeekDay->ItemIndex(), 6);
    EXPECT_EQ(d.EventMonth->ItemIndex(), 2);
    // Renaming to a name already taken is accepted in an edit.
    ui::userSetText(d.Event, QStringLiteral("Anniversary"));
    ui::userClick(d.SaveButton);
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
    EXPECT_EQ(storedNames(), QStringList({"Anniversary", "Anniversary", "Pancakes"}));
    // Read by position, because stored would stop at the first "Anniversary", the untouched one.
    // The edited event sorts after it and keeps its inactive flag, category 11 and year 2002 along
    // with its rule.
    EXPECT_EQ(storedEvents()[1], Rec("Anniversary", "0", "6", "2", "0", "False", "False", "11", "False", "2002"));
}

TEST_F(EventDialog, OneOffYearFromTheUpDownAndPerpetualYear)
{
    TForm2 &d = openEdit(0);
    ui::userToggle(d.OneOffButton);
    EXPECT_TRUE(d.MaskEdit1->isEnabled());
    // An edit shows the year kept in the record rather than the clock's 2026; one step up then
    // makes 2003.
    EXPECT_EQ(d.MaskEdit1->Text(), "2002");
    ui::userUpDown(d.UpDown1, ui::btNext);
    EXPECT_EQ(d.MaskEdit1->Text(), "2003");
    ui::userClick(d.SaveButton);
    EXPECT_EQ(storedEvents()[0].OneOff, "True");
    EXPECT_EQ(storedEvents()[0].Year, "2003");

    TForm2 &again = openEdit(0);
    EXPECT_TRUE(again.OneOffButton->Checked());
    // Going back to perpetual drops the chosen 2003, and the record is saved with 2002 again.
    ui::userToggle(again.PerpetualButton);
    EXPECT_FALSE(again.MaskEdit1->isEnabled());
    ui::userClick(again.SaveButton);
    EXPECT_EQ(storedEvents()[0].OneOff, "False");
    EXPECT_EQ(storedEvents()[0].Year, "2002");
}

TEST_F(EventDialog, AnEditSavesIntoTheEventItWasOpenedOn)
{
    TForm2 &d = openEdit(0);  // "Anniversary"
    // The list stays usable beside the dialog: another row is chosen before saving.
    ui::userChoose(f->EventEditorListBox, 2);
    ui::userSetText(d.Event, QStringLiteral("Wedding Anniversary"));
    ui::userClick(d.SaveButton);
    // The new name sorts last, so the event moves from row 0 to row 2. Saving by the list's
    // current row would have overwritten "Summer Time", which the next check finds unchanged.
    EXPECT_EQ(storedNames(), QStringList({"Pancakes", "Summer Time", "Wedding Anniversary"}));
    EXPECT_EQ(*stored(QStringLiteral("Summer Time")), Rec("Summer Time", "0", "6", "2", "0", "False"));
    EXPECT_EQ(*stored(QStringLiteral("Wedding Anniversary")), Rec("Wedding Anniversary", "3", "7", "4"));
}

TEST_F(EventDialog, AnEditWhoseEventWentAwayIsNotSaved)
{
    TForm2 &d = openEdit(0);
    // Another scheme chosen while the dialog is open.
    WriteLines(f.fake->file(QStringLiteral("Data/Scheme602.TXT")),
               SchemeLines(QStringLiteral("7.00"), {Rec("Board Meeting", "1", "0", "0")}));
    // The box needs a second entry before row 1 can be chosen; row 1 is scheme 2, kept in
    // Scheme602.TXT.
    f->SchemeBox->setItems({QStringLiteral("Home"), QStringLiteral("Work")});
    ui::userChoose(f->SchemeBox, 1);
    // schemeBytes still reads the first scheme, so the newly loaded file is read through
    // EventSchemeFile. This happens after the switch, so that a change made by loading is not
    // taken for one made by the save.
    const QByteArray otherScheme = [&] {
        QFile file(f->EventSchemeFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ui::userSetText(d.Event, QStringLiteral("Renamed"));
    ui::userClick(d.SaveButton);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains(QLatin1String("nothing was saved")));
    EXPECT_FALSE(d.isVisible());
    QFile file(f->EventSchemeFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), otherScheme);
    // These names come from the first scheme's file: the abandoned edit must not reach that one
    // either.
    EXPECT_EQ(storedNames(), QStringList({"Anniversary", "Pancakes", "Summer Time"}));
}

TEST_F(EventDialog, CalendarButtonShowsAndHidesTheMonth)
{
    TForm2 &d = openNew();
    EXPECT_EQ(d.height(), 321);
    ui::userClick(d.CalendarButton);
    EXPECT_EQ(d.height(), 480);
    EXPECT_TRUE(d.MonthCalendar1->isVisible());
    // The month opens on the clock's day, not on the calendar's 14 February 2025.
    EXPECT_EQ(d.MonthCalendar1->Date(), QDate(2026, 12, 14));
    ui::userClick(d.CalendarButton);
    EXPECT_EQ(d.height(), 321);
    EXPECT_FALSE(d.MonthCalendar1->isVisible());
    ui::userClick(d.CancelButton);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(EventDialog, EveryCaptionFitsItsControl)
{
    TForm2 &d = openEdit(2);
    // Check and radio buttons by their whole size; push buttons by their text and a margin.
    for (const QAbstractButton *b : d.findChildren<QAbstractButton *>()) {
        // For check and radio buttons the cast gives null and the size hint counts, which includes
        // the mark beside the text.
        const int needed = qobject_cast<const QPushButton *>(b)
                               ? QFontMetrics(b->font()).horizontalAdvance(b->text()) + 12
                               : b->sizeHint().width();
        EXPECT_LE(needed, b->width()) << b->text().toStdString();
    }
    for (const ui::TLabel *l : d.findChildren<ui::TLabel *>())
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
            << l->Caption().toStdString();
    for (const QWidget *w : d.findChildren<QWidget *>())
        if (w->parentWidget() == &d) {
            // Geometry is relative to the parent, so just the dialog's direct children can be
            // measured against its rectangle. The height 480 is the one with the month shown, so
            // the calendar's place fits even while it is hidden.
            EXPECT_TRUE(QRect(0, 0, d.width(), 480).contains(w->geometry())) << w->objectName().toStdString();
        }
}
