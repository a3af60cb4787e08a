// The Event Editor page: the scheme's events with their check marks, this year's events, the
// counts and rule lines, the event and scheme buttons and the two orders of the year's list.
#include "app/form1.h"

#include "organiser/core/event_editing.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"

using ui::kit::Handler;

void OrganiserModule::BuildEventEditorPage()
{
    TForm1 &f = form();
    ui::TTabSheet *editor = f.EventEditorTabSheet;

    // Top row: the scheme choice, a new scheme, and the counts line.
    SchemeBox = new ui::TComboBox(editor, QStringLiteral("SchemeBox"));
    SchemeBox->setBounds(8, 8, 200, 21);
    SchemeBox->setHint(QStringLiteral("Choose Event Scheme"));
    SchemeBox->OnChange = Handler(f, &OrganiserModule::SchemeBoxChange);
    NewSchemeButton = new ui::TBitBtn(editor, QStringLiteral("NewSchemeButton"), QStringLiteral("New Event Scheme"));
    NewSchemeButton->setBounds(216, 6, 120, 25);
    NewSchemeButton->OnClick = Handler(f, &OrganiserModule::NewSchemeButtonClick);
    Label257 = ui::kit::FixedLabel(editor, QStringLiteral("Label257"), 344, 11, 224, 14);

    // The two lists side by side.
    EventEditorListBox = new ui::TListBox(editor, QStringLiteral("EventEditorListBox"));
    EventEditorListBox->setBounds(8, 36, 200, 280);
    EventEditorListBox->OnClick = Handler(f, &OrganiserModule::EventEditorListBoxClick);
    EventEditorListBox->OnClickCheck = Handler(f, &OrganiserModule::EventEditorListBoxClickCheck);
    EventEditorListBox->OnDblClick = Handler(f, &OrganiserModule::EventEditorListBoxDblClick);
    CopyEventListBox = new ui::TListBox(editor, QStringLiteral("CopyEventListBox"));
    CopyEventListBox->setBounds(216, 36, 352, 280);
    ui::setOwnerDraw(CopyEventListBox, Handler(f, &OrganiserModule::CopyEventListBoxDrawItem), 20);

    // The selected event's rule under the lists.
    Label207 = ui::kit::FixedLabel(editor, QStringLiteral("Label207"), 8, 322, 560, 14);

    // The rule parts' names, which the rule line reads; never shown.
    const QStringList parts[3] = {organiser::DayItemTexts(), organiser::WeekdayItemTexts(),
                                  organiser::MonthItemTexts()};
    ui::TComboBox **combos[3] = {EventCombo1.place(), EventCombo2.place(), EventCombo3.place()};
    for (int i = 0; i < 3; ++i) {
        *combos[i] = new ui::TComboBox(editor, QStringLiteral("EventCombo%1").arg(i + 1));
        (*combos[i])->setItems(parts[i]);
        (*combos[i])->setVisible(false);
    }

    // Bottom row: the event buttons, then the orders of this year's list.
    struct EventButton {
        ui::TBitBtn **button;
        const char *name, *caption;
        void (OrganiserModule::*click)(QObject *);
    };
    const EventButton buttons[] = {
        {NewEventButton.place(), "NewEventButton", "New Event", &OrganiserModule::NewEventButtonClick},
        {EditEventButton.place(), "EditEventButton", "Edit Event", &OrganiserModule::EditEventButtonClick},
        {DeleteEventButton.place(), "DeleteEventButton", "Delete Event", &OrganiserModule::DeleteEventButtonClick},
    };
    int left = 8;
    for (const EventButton &b : buttons) {
        *b.button = new ui::TBitBtn(editor, QLatin1String(b.name), QLatin1String(b.caption));
        (*b.button)->setBounds(left, 342, 88, 25);
        (*b.button)->OnClick = Handler(f, b.click);
        left += 92;
    }
    SortByDateButton = new ui::TButton(editor, QStringLiteral("SortByDateButton"), QStringLiteral("Sort By Date"));
    SortByDateButton->setBounds(360, 342, 100, 25);
    SortByDateButton->OnClick = Handler(f, &OrganiserModule::SortByDateButtonClick);
    SortByNameButton = new ui::TButton(editor, QStringLiteral("SortByNameButton"), QStringLiteral("Sort By Name"));
    SortByNameButton->setBounds(468, 342, 100, 25);
    SortByNameButton->OnClick = Handler(f, &OrganiserModule::SortByNameButtonClick);

    // What the start-up and the scheme's reading gave while the page had no controls.
    FillSchemeBox();
    ShowEventEditorLists(true);
}
