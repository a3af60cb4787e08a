// The Event Editor page: the selected event's lines, switching events on and off, deleting,
// choosing a scheme and starting a new one (kept in both settings files and across a restart).
#include "event_editor_fixture.h"

#include "base/ini_file.h"
#include "organiser/event_dialog.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "ui/user_actions.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>

using namespace organiser;
using namespace organiser::testing;

namespace {

// Works the editor page in three settings. The fixture tests load a small written scheme, act on
// the list and compare the file, the captions and the recorded boxes. The scheme tests run
// StartedProgram through the whole start-up on a folder of its own, because they depend on the
// settings files and on a second start reading what the first one wrote. The picture test also
// starts the program, then compares buttons of two pages. List rows count from 0 while event and
// scheme numbers count from 1, so row 2 is event 3.
class EventEditor : public EventEditorFixture {
protected:
    void SetUp() override
    {
        EventEditorFixture::SetUp();
        // An active user event, a calculated one and an inactive user event, in name order, so
        // that a list row and a position in storedEvents mean the same event.
        useScheme({Rec("Anniversary", "3", "7", "4"), Calculated("Pancakes", 33),
                   Rec("Summer Time", "0", "6", "2", "0", "False")});
    }
    QString caption(ui::TLabel *label) const { return label->Caption(); }
};

}  // namespace

TEST_F(EventEditor, ShowingThePageSelectsTheFirstRow)
{
    EXPECT_EQ(f->EventEditorListBox->ItemIndex(), 0);
    EXPECT_EQ(f->Label257->Caption(), "Events: 3 of 200, Active: 2, No: 1 (On)");
    // Weekday 7 is N/A and adds no name, which leaves two spaces in the caption; month 4 counted
    // from 0 is May.
    EXPECT_EQ(f->Label207->Caption(), "Anniversary: 3rd  May");
}

TEST_F(EventEditor, ClickShowsTheCountsAndTheRule)
{
    struct Case {
        int row;
        // Captions are compared to the last character, including the space that ends the text of
        // the calculated event.
        const char *counts, *rule;
    } cases[] = {
        {1, "Events: 3 of 200, Active: 2, No: 2 (On)", "Pancakes: VL Calculated, 47 days before Easter Sunday "},
        {2, "Events: 3 of 200, Active: 2, No: 3 (Off)", "Summer Time: Last Sunday in March"},
    };
    for (const Case &c : cases) {
        ui::userChoose(f->EventEditorListBox, c.row);
        EXPECT_EQ(f->SelectedEventIndex, c.row + 1);
        EXPECT_EQ(f->Label257->Caption(), QLatin1String(c.counts));
        EXPECT_EQ(f->Label207->Caption(), QLatin1String(c.rule));
    }
}

TEST_F(EventEditor, TickingABoxSwitchesTheEventOnInTheFile)
{
    ui::userToggleCheck(f->EventEditorListBox, 2);
    EXPECT_EQ(storedEvents()[2].Active, "True");
    // Two events were active after SetUp, so this tick makes three; the count in memory has to
    // follow the file.
    EXPECT_EQ(f->ActiveEventCount, 3);
    EXPECT_EQ(f->EventEditorListBox->item(2)->checkState(), Qt::Checked);
    ui::userToggleCheck(f->EventEditorListBox, 0);
    EXPECT_EQ(storedEvents()[0].Active, "False");
    // A calculated event can be switched off too.
    ui::userToggleCheck(f->EventEditorListBox, 1);
    EXPECT_EQ(storedEvents()[1].Active, "False");
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
}

TEST_F(EventEditor, The51stActiveEventIsRefusedAndUnticked)
{
    QList<TEventRec> recs;
    for (int i = 1; i <= 50; ++i)
        recs << Rec(QStringLiteral("Event %1").arg(i, 2, 10, QLatin1Char('0')), "1", "7", "0");
    // Sorts after "Event 50", so it is the last row, number 50, and as the inactive 51st event it
    // is the one that meets the limit.
    recs << Rec("Last One", "2", "7", "0", "0", "False");
    useScheme(recs);
    const QByteArray before = schemeBytes();
    ASSERT_EQ(f->EventEditorListBox->Count(), 51);

    ui::userToggleCheck(f->EventEditorListBox, 50);
    EXPECT_EQ(shownTexts(), QStringList{"Maximum of 50 active events! Please deselect one first"});
    // The refusal must also take back the tick, or the list would show as active an event that the
    // file holds as inactive.
    EXPECT_EQ(f->EventEditorListBox->item(50)->checkState(), Qt::Unchecked);
    EXPECT_EQ(schemeBytes(), before);

    // Unticking one first makes room.
    ui::userToggleCheck(f->EventEditorListBox, 0);
    ui::userToggleCheck(f->EventEditorListBox, 50);
    // Still the one box from the refusal: 50 active less one leaves 49, so the second tick passes
    // without a message.
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(storedEvents()[0].Active, "False");
    EXPECT_EQ(storedEvents()[50].Active, "True");
}

TEST_F(EventEditor, DoubleClickEditsUserEventsOnly)
{
    ui::userDblClick(f->EventEditorListBox,
                     f->EventEditorListBox->visualItemRect(f->EventEditorListBox->item(1)).center());
    // Form2 may not exist while nothing has opened the dialog, so a missing form and a hidden one
    // both count as no edit.
    EXPECT_TRUE(!f->Form2 || !f->Form2->isVisible());
    ui::userDblClick(f->EventEditorListBox,
                     f->EventEditorListBox->visualItemRect(f->EventEditorListBox->item(2)).center());
    ASSERT_NE(f->Form2, nullptr);
    EXPECT_TRUE(f->Form2->isVisible());
    EXPECT_EQ(f->Form2->windowTitle(), "Edit Existing Event");
}

TEST_F(EventEditor, DeleteAsksAndKeepsThePosition)
{
    ui::userChoose(f->EventEditorListBox, 0);
    // One No is queued for the first question; the second click finds it used up.
    f.fake->dialogs->answers = {platform::BtnNo};
    ui::userClick(f->DeleteEventButton);
    EXPECT_EQ(storedNames(), QStringList({"Anniversary", "Pancakes", "Summer Time"}));
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(f.fake->dialogs->shown[0].caption, "Delete Event");
    EXPECT_EQ(f.fake->dialogs->shown[0].text, "Delete Event?");

    ui::userClick(f->DeleteEventButton);  // answered Yes
    EXPECT_EQ(storedNames(), QStringList({"Pancakes", "Summer Time"}));
    // Row 0 stays selected and now holds the event that followed the deleted one.
    EXPECT_EQ(f->EventEditorListBox->ItemIndex(), 0);
    EXPECT_EQ(f->Label207->Caption(), "Pancakes: VL Calculated, 47 days before Easter Sunday ");
}

TEST_F(EventEditor, CalculatedEventsCannotBeDeleted)
{
    const QByteArray before = schemeBytes();
    ui::userChoose(f->EventEditorListBox, 1);
    ui::userClick(f->DeleteEventButton);
    // The list holds just this message, so the refusal comes without the "Delete Event?" question.
    EXPECT_EQ(shownTexts(), QStringList{"You cannot delete an Velmiro calculated event!"});
    EXPECT_EQ(schemeBytes(), before);
}

TEST_F(EventEditor, DeletingTheLastRowLeavesNoneSelected)
{
    ui::userChoose(f->EventEditorListBox, 2);
    ui::userClick(f->DeleteEventButton);
    EXPECT_EQ(storedNames(), QStringList({"Anniversary", "Pancakes"}));
    EXPECT_EQ(f->EventEditorListBox->ItemIndex(), -1);
    // The deletion above has already asked its question, so the count is taken here. With no row
    // selected, the next click must add no box.
    const int boxes = f.fake->dialogs->shown.size();
    ui::userClick(f->DeleteEventButton);
    EXPECT_EQ(f.fake->dialogs->shown.size(), boxes);
    EXPECT_EQ(storedNames(), QStringList({"Anniversary", "Pancakes"}));
}

TEST_F(EventEditor, ChoosingASchemeLoadsItsFile)
{
    f->SchemeCount = 2;
    // SchemeNames is filled from index 1 while the box's rows start at 0, so row 1 of the box is
    // SchemeNames[2] and SchemeChosen 2.
    f->SchemeNames[1] = QStringLiteral("Home");
    f->SchemeNames[2] = QStringLiteral("Work");
    f->SchemeBox->setItems({QStringLiteral("Home"), QStringLiteral("Work")});
    // Starting on row 0 makes the later choice of row 1 a real change.
    f->SchemeBox->setItemIndex(0);
    WriteLines(
        f.fake->file(QStringLiteral("Data/Scheme602.TXT")),
        SchemeLines(QStringLiteral("7.00"), {Rec("Board Meeting", "1", "0", "0"), Rec("Payday", "28", "7", "0")}));

    f->BuildPage(pgEvents);
    ui::userChoose(f->SchemeBox, 1);
    EXPECT_EQ(f->SchemeChosen, 2);
    EXPECT_TRUE(f->EventSchemeFile.endsWith(QLatin1String("Data/Scheme602.TXT"))) << f->EventSchemeFile.toStdString();
    EXPECT_EQ(f->EventEditorListBox->Items(), QStringList({"Board Meeting", "Payday"}));
    EXPECT_EQ(f->EventEditorListBox->ItemIndex(), 0);
    // Day 1 with weekday 0 and month 0 reads as the 1st Monday in January; with weekday 7 it would
    // be a plain date.
    EXPECT_EQ(f->Label207->Caption(), "Board Meeting: 1st Monday in January");
    EXPECT_EQ(f->EventLabel100->Caption(), "Scheme: Work");
}

namespace {

// A program started on its own copy of the factory folder, through the whole start-up.
struct StartedProgram {
    // Built with false, the program waits until the constructor calls start, which leaves time to
    // put files in its folder.
    testsupport::FormFixture f{false};
    // before lays out the program folder first.
    explicit StartedProgram(const std::function<void(StartedProgram &)> &before = {})
    {
        // The default argument is an empty function, and calling one would throw.
        if (before)
            before(*this);
        f.start();
    }
    QString file(const QString &relative) const { return f.fake->file(relative); }
    // Loads the file from disk on each call, so it sees what the program has written and not what
    // it holds in memory. "<missing>" tells an absent key from an empty one.
    QString key(const char *relative, const char *section, const char *key) const
    {
        base::IniFile ini;
        ini.load(file(QLatin1String(relative)));
        return ini.readString(QLatin1String(section), QLatin1String(key), QStringLiteral("<missing>"));
    }
};

// Works on a scheme file at any path, where the fixture's storedNames is tied to scheme 1. The
// first three lines are the header, so the first name is at index 3.
QStringList fileNames(const QString &path)
{
    QStringList names;
    const QStringList lines = ReadLines(path);
    for (int at = 3; at < lines.size(); at += LinesPerEvent)
        names << lines[at];
    return names;
}

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite, so a file already there has to go first. A failed ASSERT
    // below leaves just this function, not the calling test.
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
}

}  // namespace

TEST(NewEventScheme, StartsAsACopyAndIsKeptInBothFilesAndAcrossARestart)
{
    StartedProgram first;
    TForm1 &f = *first.f;
    // The rest of the test counts on this start: with five schemes the new one becomes scheme 6,
    // at row 5 of the box and in Scheme606.TXT.
    ASSERT_EQ(f.SchemeCount, 5);
    ASSERT_EQ(f.SchemeChosen, 1);
    f.PageControl1->setActivePageIndex(pgEventEditor);
    const QStringList firstSchemeNames = f.EventEditorListBox->Items();
    ASSERT_FALSE(firstSchemeNames.isEmpty());

    // Must be queued before the click, because the prompt takes its answer while the click is
    // being handled.
    first.f.fake->dialogs->inputAnswers = {QStringLiteral("Holidays")};
    ui::userClick(f.NewSchemeButton);
    ASSERT_EQ(first.f.fake->dialogs->inputs.size(), 1);
    EXPECT_EQ(first.f.fake->dialogs->inputs[0].caption, "New Event Scheme");
    EXPECT_EQ(first.f.fake->dialogs->inputs[0].prompt, "Scheme Name");
    EXPECT_EQ(first.f.fake->dialogs->inputs[0].startText, "My Scheme Name");

    EXPECT_EQ(f.SchemeBox->Count(), 6);
    EXPECT_EQ(f.SchemeBox->ItemIndex(), 5);
    EXPECT_EQ(f.SchemeBox->Text(), "Holidays");
    // The count and the choice are kept under "Settings" in one file and "Location" in the other,
    // the names under "Events" in both. The colon and trailing space belong to the keys.
    for (const auto &[file, section] :
         {std::pair{"VL600.INI", "Settings"}, std::pair{"Data/SCHEMES.INI", "Location"}}) {
        EXPECT_EQ(first.key(file, section, "Scheme Count: "), "6") << file;
        EXPECT_EQ(first.key(file, section, "Scheme Chosen: "), "6") << file;
        EXPECT_EQ(first.key(file, "Events", "Scheme Name: 6"), "Holidays") << file;
        EXPECT_EQ(first.key(file, "Events", "Scheme Name: 1"), "United Kingdom") << file;
    }
    const QString newScheme = first.file(QStringLiteral("Data/Scheme606.TXT"));
    // The new file takes its events from the scheme that was open, so its names are compared with
    // the list taken before the click.
    EXPECT_EQ(fileNames(newScheme), firstSchemeNames);

    // Away to the first scheme and back.
    f.BuildPage(pgEvents);
    // Choosing another scheme in between makes the program load the new one from its file again.
    ui::userChoose(f.SchemeBox, 0);
    ui::userChoose(f.SchemeBox, 5);
    EXPECT_EQ(f.EventEditorListBox->Items(), firstSchemeNames);
    EXPECT_EQ(f.EventLabel100->Caption(), "Scheme: Holidays");

    // A restart over the same files comes up with the new scheme.
    StartedProgram restarted([&](StartedProgram &p) {
        // The second program has a folder of its own, so these three files carry the state over.
        // They have to be in place before start reads them, hence the callback.
        for (const char *file : {"VL600.INI", "Data/SCHEMES.INI", "Data/Scheme606.TXT"})
            copyFile(first.file(QLatin1String(file)), p.file(QLatin1String(file)));
    });
    TForm1 &g = *restarted.f;
    EXPECT_EQ(g.SchemeCount, 6);
    EXPECT_EQ(g.SchemeChosen, 6);
    g.BuildPage(pgEventEditor);  // made when first shown
    EXPECT_EQ(g.SchemeBox->ItemIndex(), 5);
    EXPECT_EQ(g.SchemeBox->Text(), "Holidays");
    EXPECT_TRUE(g.EventSchemeFile.endsWith(QLatin1String("Scheme606.TXT"))) << g.EventSchemeFile.toStdString();
    EXPECT_EQ(g.EventEditorListBox->Items(), firstSchemeNames);
}

TEST(NewEventScheme, CancelOrTenSchemesChangeNothing)
{
    StartedProgram p;
    TForm1 &f = *p.f;
    f.PageControl1->setActivePageIndex(pgEventEditor);
    const QString before = p.key("VL600.INI", "Settings", "Scheme Count: ");
    // An empty optional stands for Cancel in the input box.
    p.f.fake->dialogs->inputAnswers = {std::nullopt};
    ui::userClick(f.NewSchemeButton);
    EXPECT_EQ(f.SchemeCount, 5);
    EXPECT_EQ(f.SchemeBox->Count(), 5);
    EXPECT_EQ(p.key("VL600.INI", "Settings", "Scheme Count: "), before);
    EXPECT_FALSE(QFile::exists(p.file(QStringLiteral("Data/Scheme606.TXT"))));

    // Raising the count in memory is enough to reach the limit. The one input counted below is the
    // cancelled one from before, so at ten schemes the click neither prompts nor shows a message.
    f.SchemeCount = 10;
    const auto boxes = p.f.fake->dialogs->shown.size();
    ui::userClick(f.NewSchemeButton);
    EXPECT_EQ(p.f.fake->dialogs->inputs.size(), 1);
    EXPECT_EQ(p.f.fake->dialogs->shown.size(), boxes);
}

// The Event Editor's buttons share their pictures with the Contacts page's buttons of the same
// action: the Contacts page shows the pencil on its "Edit" button and the cross on "Delete".
TEST(EventEditorButtons, ShowThePictureOfTheirAction)
{
    testsupport::FormFixture f{false, true};
    f.start();
    // Pages are made when first shown, so both are visited before the button pointers are copied
    // into the cases.
    f->PageControl1->setActivePageIndex(pgContacts);
    f->PageControl1->setActivePageIndex(pgEventEditor);
    struct Case {
        const char *action;
        QAbstractButton *events;
        QAbstractButton *contacts;
    };
    const Case cases[] = {{"new", f->NewEventButton, f->NewContactBut},
                          {"edit", f->EditEventButton, f->EditContactBut},
                          {"delete", f->DeleteEventButton, f->DeleteContactBut}};
    // Brings both icons to one size and pixel format, so that the comparison depends on the
    // picture alone.
    auto picture = [](QAbstractButton *b) {
        return b->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.events, nullptr) << c.action;
        ASSERT_NE(c.contacts, nullptr) << c.action;
        // Two missing icons would give two empty images that compare equal, so the Contacts button
        // must have one.
        ASSERT_FALSE(c.contacts->icon().isNull()) << c.action;
        EXPECT_TRUE(picture(c.events) == picture(c.contacts))
            << "the Event Editor's " << c.action << " button shows another action's picture";
    }
}
