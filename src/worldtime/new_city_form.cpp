/*
 * Lets the user add a place to the user-defined list or amend one already there, through a single
 * dialog. The Location page's "New" and "Edit" handlers at the end set the mode in
 * NewCityAmending, fill the boxes and show the dialog. Save snapshots the boxes into an entry, has
 * it checked, writes the list file back whole, then refreshes the page and, for a new place,
 * offers to make it a favourite. The dialog is built on first use and then reused, so its boxes
 * keep their contents between openings unless a handler resets them.
 */
#include "worldtime/new_city_form.h"

#include "app/form1.h"

#include "base/own_folder.h"
#include "base/text_helpers.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "platform/title_bar.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_kit.h"
#include "worldtime/core/dst_rules.h"
#include "worldtime/core/new_city.h"

#include <QAbstractItemView>

namespace {

// The titles "New" and "Edit" give the window.
const QString kNewTitle = QStringLiteral("Add A New User Defined Location");
const QString kEditTitle = QStringLiteral("Edit User Defined Location");

// The ready-made rules as (day code, weekday, month) of each end, with their two captions and
// the colour of their boxes.
struct ReadyMadeRule {
    // Shown as the upper and lower line of the coloured box; clicking either one fills both ends
    // of the rule.
    const char *begins, *ends;
    // The day code is also the index in the day list: 0 is the last such weekday of the month, 1
    // the first, 2 the second. Weekdays count from Monday as 0, so 6 is Sunday. Months count from
    // 1 here, while the month boxes count from 0, so ReadyMadeRuleClick takes one off.
    int start[3], end[3];
    int colour;
};
// The order must match the label pairs in the constructor, because a label's pair number is the
// index into this table. The {2, 6, 3} of the second entry reads as the 2nd Sunday in March.
constexpr ReadyMadeRule kReadyMade[3] = {
    {"UK/EC DST Begins: Last Sunday in March",
     "UK/EC DST Ends: Last Sunday in October",
     {0, 6, 3},
     {0, 6, 10},
     0x80FFFF},
    {"US/CAN DST Begins: 2nd Sunday in March",
     "US/CAN DST Ends: 1st Sunday in November",
     {2, 6, 3},
     {1, 6, 11},
     0xC0FFC0},
    {"Aus DST Begins: 1st Sunday in October", "Aus DST Ends: 1st Sunday in April", {1, 6, 10}, {1, 6, 4}, 0xFFE0C0},
};

ui::TEdit *edit(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *e = new ui::TEdit(parent, QLatin1String(name));
    e->setBounds(left, top, width, 21);
    return e;
}

ui::TComboBox *combo(QWidget *parent, const char *name, const QStringList &items, int left, int top, int width)
{
    auto *c = new ui::TComboBox(parent, QLatin1String(name));
    c->setBounds(left, top, width, 21);
    c->setItems(items);
    // Thirteen rows show the longest of the rule lists, twelve months and "N/A", without
    // scrolling.
    c->setMaxVisibleItems(13);
    return c;
}

void caption(QWidget *parent, const char *name, const char *text, int left, int top, int width)
{
    ui::kit::FixedLabel(parent, QLatin1String(name), left, top, width, 14)->setCaption(QLatin1String(text));
}

// A box with an OK button alone and an empty title, for news and refusals that need no answer.
void message(TForm1 &f, platform::MsgKind kind, const QString &text)
{
    f.Platform().dialogs->messageBox(kind, QString(), text, platform::BtnOk);
}

}  // namespace

// Builds and places the controls only. The time zones and the initial daylight-saving state come
// from FormCreate, which has to run once before the dialog is shown.
TNewCityForm::TNewCityForm(TForm1 &owner) : QDialog(&owner), owner_(owner)
{
    setObjectName(QStringLiteral("NewCityForm"));
    setWindowTitle(QStringLiteral("Add New Location"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(260, 412);
    // The main window's font, as every page has it.
    setAttribute(Qt::WA_WindowPropagation);
    setFont(owner.font());

    caption(this, "Label1", "City:", 8, 9, 70);
    NewCityEdit = edit(this, "NewCityEdit", 80, 6, 172);
    NewCityEdit->setMaxLength(worldtime::NewCityNameLength);
    caption(this, "Label2", "Country:", 8, 33, 70);
    NewCountryEdit = edit(this, "NewCountryEdit", 80, 30, 172);
    NewCountryEdit->setMaxLength(worldtime::NewCityNameLength);
    caption(this, "Label4", "Latitude:", 8, 57, 70);
    LatitudeEdit = edit(this, "LatitudeEdit", 80, 54, 80);
    // The order matters: index 0 stands for N wherever this box is read or set, and the change
    // handler takes every other index as S.
    BearingNSCombo = combo(this, "BearingNSCombo", {QStringLiteral("N"), QStringLiteral("S")}, 164, 54, 40);
    BearingNSCombo->OnChange = [this](QObject *s) { BearingNSComboChange(s); };
    caption(this, "Label5", "Longitude:", 8, 81, 70);
    LongitudeEdit = edit(this, "LongitudeEdit", 80, 78, 80);
    // West comes first here, so index 0 is W, in the change handler and in "New" and "Edit" alike.
    BearingWECombo = combo(this, "BearingWECombo", {QStringLiteral("W"), QStringLiteral("E")}, 164, 78, 40);
    BearingWECombo->OnChange = [this](QObject *s) { BearingWEComboChange(s); };
    // Degrees and minutes over the decimal boxes.
    LatDegEdit = edit(this, "LatDegEdit", 80, 54, 38);
    // Each pair shares the 80 pixels of its decimal box: degrees cover 80 to 118 and minutes 122
    // to 160.
    LatMinEdit = edit(this, "LatMinEdit", 122, 54, 38);
    LonDegEdit = edit(this, "LonDegEdit", 80, 78, 38);
    LonMinEdit = edit(this, "LonMinEdit", 122, 78, 38);
    // Hidden at first, as the decimal boxes are the ones in use while CheckBox1 is unticked.
    for (ui::TEdit *e : {LatDegEdit, LatMinEdit, LonDegEdit, LonMinEdit})
        e->setVisible(false);
    CheckBox1 = new ui::TCheckBox(this, QStringLiteral("CheckBox1"), QStringLiteral("D%1M'").arg(QChar(0x00B0)));
    CheckBox1->setBounds(208, 66, 50, 21);
    CheckBox1->OnClick = [this](QObject *s) { CheckBox1Click(s); };
    caption(this, "Label6", "Time Zone:", 8, 104, 120);
    // Created empty; FormCreate fills it from the time zones file.
    NewTimeZoneCombo = combo(this, "NewTimeZoneCombo", {}, 8, 118, 244);

    GroupBox1 = new ui::TGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Daylight Saving"));
    GroupBox1->setBounds(4, 144, 252, 196);
    DSTNoRadio =
        new ui::TRadioButton(GroupBox1, QStringLiteral("DSTNoRadio"), QStringLiteral("No Daylight Saving Time"));
    DSTNoRadio->setBounds(8, 16, 236, 17);
    DSTNoRadio->OnClick = [this](QObject *s) { DSTNoRadioClick(s); };
    DSTRuleRadio =
        new ui::TRadioButton(GroupBox1, QStringLiteral("DSTRuleRadio"), QStringLiteral("Daylight Saving As Per Rule"));
    DSTRuleRadio->setBounds(8, 33, 236, 17);
    DSTRuleRadio->OnClick = [this](QObject *s) { DSTRuleRadioClick(s); };
    // The list positions are the values passed on: weekdays run from Monday at 0 to Sunday at 6
    // with "N/A" at 7, months from January at 0 to December at 11 with "N/A" at 12.
    QStringList weekdays, months;
    for (int d = 0; d < 7; ++d)
        weekdays << base::LongDayNameMonFirst(d);
    for (int m = 1; m <= 12; ++m)
        months << base::LongMonthName(m);
    weekdays << QStringLiteral("N/A");
    months << QStringLiteral("N/A");
    // Unlike the Location page's day boxes, these get no "N/A" entry, so a rule without a day is
    // shown by selecting nothing, index -1.
    const QStringList days = worldtime::DstDayCodeItems();
    DSTStartDayCombo = combo(GroupBox1, "DSTStartDayCombo", days, 6, 54, 52);
    DSTStartWeekDayCombo = combo(GroupBox1, "DSTStartWeekDayCombo", weekdays, 60, 54, 90);
    DSTStartMonthCombo = combo(GroupBox1, "DSTStartMonthCombo", months, 152, 54, 94);
    DSTEndDayCombo = combo(GroupBox1, "DSTEndDayCombo", days, 6, 78, 52);
    DSTEndWeekDayCombo = combo(GroupBox1, "DSTEndWeekDayCombo", weekdays, 60, 78, 90);
    DSTEndMonthCombo = combo(GroupBox1, "DSTEndMonthCombo", months, 152, 78, 94);

    // Holds the addresses of the label members, so that the loop below can create each label and
    // store it in its own member. The names in the next table must keep the same order.
    ui::TLabel **labels[3][2] = {{&Label3, &Label9}, {&Label10, &Label11}, {&Label12, &Label13}};
    const char *names[3][2] = {{"Label3", "Label9"}, {"Label10", "Label11"}, {"Label12", "Label13"}};
    for (int pair = 0; pair < 3; ++pair) {
        // The three boxes start at 106, 136 and 166. Each is 28 high, so the last ends at 194,
        // just inside the group box's 196.
        const int top = 106 + pair * 30;
        auto *shape = new ui::TShape(GroupBox1, QStringLiteral("Shape%1").arg(pair + 1));
        shape->setBounds(6, top, 240, 28);
        shape->setBrushColor(kReadyMade[pair].colour);
        const char *texts[2] = {kReadyMade[pair].begins, kReadyMade[pair].ends};
        for (int end = 0; end < 2; ++end) {
            ui::TLabel *l =
                ui::kit::FixedLabel(GroupBox1, QLatin1String(names[pair][end]), 10, top + 1 + end * 13, 232, 13);
            l->setCaption(QLatin1String(texts[end]));
            // The pair number is captured by value, since the loop variable is gone by the time of
            // the click.
            l->OnClick = [this, pair](QObject *) { ReadyMadeRuleClick(pair); };
            *labels[pair][end] = l;
        }
    }

    Label15 = ui::kit::FixedLabel(this, QStringLiteral("Label15"), 6, 343, 248, 13, ui::taLeftJustify, 10);
    Label15->setCaption(QStringLiteral("Click the coloured boxes to pre-fill DST rule boxes."));
    Label14 = ui::kit::FixedLabel(this, QStringLiteral("Label14"), 6, 357, 248, 13, ui::taLeftJustify, 10);
    Label14->setCaption(QStringLiteral("Click the Save button when all fields completed!"));
    Button1 = new ui::TButton(this, QStringLiteral("Button1"), QStringLiteral("Cancel"));
    Button1->setBounds(44, 380, 80, 25);
    Button1->OnClick = [this](QObject *s) { Button1Click(s); };
    Button2 = new ui::TButton(this, QStringLiteral("Button2"), QStringLiteral("Save"));
    Button2->setBounds(136, 380, 80, 25);
    Button2->OnClick = [this](QObject *s) { Button2Click(s); };
    // "New" and "Edit" give the window titles of their own.
    platform::WidenForTitles(this, {windowTitle(), kNewTitle, kEditTitle});
}

// The order is day, weekday, month of the start and then of the end. SetRuleBoxes matches its
// values to the boxes by position, so the two must change together.
std::array<ui::TComboBox *, 6> TNewCityForm::ruleBoxes() const
{
    return {DSTStartDayCombo, DSTStartWeekDayCombo, DSTStartMonthCombo,
            DSTEndDayCombo,   DSTEndWeekDayCombo,   DSTEndMonthCombo};
}

void TNewCityForm::FormCreate()
{
    // The handler is called outright after the button is checked, so the rule boxes start disabled
    // whether or not setChecked raises a click.
    DSTNoRadio->setChecked(true);
    DSTNoRadioClick(DSTNoRadio);
    QStringList zones;
    // When the file can't be read the zone list simply stays empty, and the dialog still opens.
    if (owner_.ReadLocationFile(QLatin1String(worldtime::TimeZonesPath), zones)) {
        // A final line end does not start another zone.
        while (!zones.isEmpty() && zones.last().isEmpty())
            zones.removeLast();
        NewTimeZoneCombo->setItems(zones);
        // The labels are longer than the box: its list opens wide enough to show them whole.
        NewTimeZoneCombo->view()->setMinimumWidth(NewTimeZoneCombo->view()->sizeHintForColumn(0) + 24);
    }
    NewCityEdit->setReadOnly(false);
    NewCityEdit->setEnabled(true);
}

// Disabling leaves the selections in place, so going back to the rule brings them up again. Entry
// still reads them, and RuleChosen tells whether they count.
void TNewCityForm::DSTNoRadioClick(QObject *)
{
    for (ui::TComboBox *box : ruleBoxes())
        box->setEnabled(false);
    for (ui::TLabel *l : {Label3, Label9, Label10, Label11, Label12, Label13})
        l->setCursor(Qt::ArrowCursor);
}

// The pointing hand shows that the coloured boxes now respond; ReadyMadeRuleClick ignores clicks
// unless this radio button is checked.
void TNewCityForm::DSTRuleRadioClick(QObject *)
{
    for (ui::TComboBox *box : ruleBoxes())
        box->setEnabled(true);
    for (ui::TLabel *l : {Label3, Label9, Label10, Label11, Label12, Label13})
        l->setCursor(Qt::PointingHandCursor);
}

void TNewCityForm::ReadyMadeRuleClick(int Pair)
{
    // The range test also guards the table lookup below.
    if (!DSTRuleRadio->Checked() || Pair < 0 || Pair > 2)
        return;
    const ReadyMadeRule &r = kReadyMade[Pair];
    // The second rule, for example, passes 2, 6, 2 for its start and 1, 6, 10 for its end: March
    // and November become month indexes 2 and 10.
    SetRuleBoxes(r.start[0], r.start[1], r.start[2] - 1, r.end[0], r.end[1], r.end[2] - 1);
}

// Takes list indexes, not month numbers. A value outside its box's list clears that box instead of
// selecting a wrong line: 12 picks "N/A" in a month box, while 13 or -1 leaves it with no
// selection.
void TNewCityForm::SetRuleBoxes(int StartDay, int StartWeekday, int StartMonthIndex, int EndDay, int EndWeekday,
                                int EndMonthIndex)
{
    const int values[6] = {StartDay, StartWeekday, StartMonthIndex, EndDay, EndWeekday, EndMonthIndex};
    const auto boxes = ruleBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setItemIndex(values[i] >= 0 && values[i] < boxes[i]->Count() ? values[i] : -1);
}

// The degree and minute boxes lie over the decimal boxes with a gap between them, through
// which a decimal box would show: the boxes of the other mode are hidden.
void TNewCityForm::CheckBox1Click(QObject *)
{
    // Only visibility changes here; the text of one set is not carried over to the other. Save
    // composes the decimal texts from degrees and minutes.
    const bool dms = CheckBox1->Checked();
    for (ui::TEdit *e : {LatDegEdit, LatMinEdit, LonDegEdit, LonMinEdit})
        e->setVisible(dms);
    for (ui::TEdit *e : {LatitudeEdit, LongitudeEdit})
        e->setVisible(!dms);
}

void TNewCityForm::BearingNSComboChange(QObject *)
{
    // Keeps NewLocation in step while the dialog is open. On saving, the whole record is replaced
    // by the one CheckNewCity makes from the box indexes.
    NewLocation.BearingNS = BearingNSCombo->ItemIndex() == 0 ? QStringLiteral("N") : QStringLiteral("S");
}

void TNewCityForm::BearingWEComboChange(QObject *)
{
    NewLocation.BearingWE = BearingWECombo->ItemIndex() == 0 ? QStringLiteral("W") : QStringLiteral("E");
}

void TNewCityForm::Button1Click(QObject *) { close(); }

// Gathers the raw contents of the boxes, unchecked, so that CheckNewCity can work without the
// controls. Indexes are passed as the lists have them: -1 for no selection, months from 0, zones
// from 0.
worldtime::NewCityEntry TNewCityForm::Entry() const
{
    worldtime::NewCityEntry e;
    e.City = NewCityEdit->Text();
    e.Country = NewCountryEdit->Text();
    e.LatitudeText = LatitudeEdit->Text();
    e.LongitudeText = LongitudeEdit->Text();
    e.DegreesMinutes = CheckBox1->Checked();
    e.LatDegText = LatDegEdit->Text();
    e.LatMinText = LatMinEdit->Text();
    e.LonDegText = LonDegEdit->Text();
    e.LonMinText = LonMinEdit->Text();
    e.BearingNSIndex = BearingNSCombo->ItemIndex();
    e.BearingWEIndex = BearingWECombo->ItemIndex();
    e.TimeZoneIndex = NewTimeZoneCombo->ItemIndex();
    // Goes along because the index alone doesn't tell how many zones the list holds.
    e.TimeZoneCount = NewTimeZoneCombo->Count();
    e.RuleChosen = DSTRuleRadio->Checked();
    e.StartDay = DSTStartDayCombo->ItemIndex();
    e.StartWeekday = DSTStartWeekDayCombo->ItemIndex();
    e.StartMonth = DSTStartMonthCombo->ItemIndex();
    e.EndDay = DSTEndDayCombo->ItemIndex();
    e.EndWeekday = DSTEndWeekDayCombo->ItemIndex();
    e.EndMonth = DSTEndMonthCombo->ItemIndex();
    return e;
}

// Each refusal or failure returns before close(), so the dialog stays open with the user's input
// for another try. Nothing reaches the file until all checks have passed.
void TNewCityForm::Button2Click(QObject *)
{
    TForm1 &f = owner_;
    platform::Dialogs &dialogs = *f.Platform().dialogs;
    // 1, 2, 3. The values, composed from degrees and minutes when those are used, and checked.
    const worldtime::NewCityEntry entry = Entry();
    const worldtime::NewCityCheck check = worldtime::CheckNewCity(entry);
    if (entry.DegreesMinutes) {
        // Written back before the result is tested, so the decimal boxes show the composed values
        // even when another field is refused. An empty text means there is nothing to show, and
        // the box keeps what it has.
        if (!check.LatitudeText.isEmpty())
            LatitudeEdit->setText(check.LatitudeText);
        if (!check.LongitudeText.isEmpty())
            LongitudeEdit->setText(check.LongitudeText);
    }
    if (!check.ok()) {
        message(f, platform::MsgKind::Error, check.error);
        return;
    }
    // 4. A place without a rule is confirmed.
    if (!entry.RuleChosen &&
        dialogs.messageBox(platform::MsgKind::Confirmation, QStringLiteral("Daylight Saving Time"),
                           QStringLiteral("You have not selected a Daylight Saving Time Rule!\r"
                                          "All times for this location will ignore Daylight Savings.\r"
                                          "Are you sure that this is correct?"),
                           platform::BtnYes | platform::BtnNo) != platform::BtnYes)
        return;
    // 5. The place.
    NewLocation = check.record;
    // 6, 7, 8. Into the user-defined list, written whole.
    const QString path = QLatin1String(worldtime::UserDefinedPath);
    // Stays empty when there is no file yet. A file that exists but can't be read ends the save,
    // so that it isn't overwritten with a list holding only the new place.
    worldtime::LocationListFile file;
    // A list that is missing starts afresh with the new place.
    if (base::KindAt(f.AppPath(path)) != base::EntryKind::Missing && !f.ReadEightRecords(path, file))
        return;
    // Used only for a new place: the amending path returns before the position is read.
    int position = 0;
    if (NewCityAmending) {
        // The place is found by the slot of the page's current city, not by the name in the
        // dialog. If that fails, the file on disk is left as it was.
        if (!worldtime::AmendUserPlace(file, NewLocation, f.CurrentCity.Slot)) {
            message(f, platform::MsgKind::Warning,
                    QStringLiteral("The location to amend is no longer in your User-Defined locations!"));
            return;
        }
    } else {
        // The returned position is kept so that the new place can be picked on the page once the
        // file is written.
        position = worldtime::AddUserPlace(file, NewLocation);
    }
    if (!f.WriteListFile(path, file))
        return;
    // 9. The dialog empties and closes; the page shows the list again.
    for (ui::TEdit *e : {NewCityEdit, NewCountryEdit, LatitudeEdit, LongitudeEdit})
        e->setText(QString());
    close();
    // If the page shows the user-defined list, the list itself is picked again, because its
    // contents have changed. With another list on the page, the current city is picked again.
    if (f.Picker.List == worldtime::UserDefinedList)
        f.PickLocationList(f.Picker.List);
    else
        f.PickLocationCity(f.Picker.City);
    // 10. Told, or offered to store the new place among the favourites.
    if (NewCityAmending) {
        message(f, platform::MsgKind::Warning, QStringLiteral("Location amended in your User-Defined locations!"));
        return;
    }
    if (dialogs.messageBox(platform::MsgKind::Confirmation, QString(),
                           QStringLiteral("Do you wish to add this location to your favourites?"),
                           platform::BtnYes | platform::BtnNo) == platform::BtnYes) {
        // The order matters: the position counts within the user-defined list, so that list must
        // be picked before the city, and the city before the "Store" handler runs.
        f.PickLocationList(worldtime::UserDefinedList);
        f.PickLocationCity(position);
        f.Button16Click(f.Button16.ifBuilt());
    } else {
        message(f, platform::MsgKind::Warning,
                QStringLiteral("New location added to your User Defined list!\r"
                               "Select User Defined Location as your Continent to access it.\r"
                               "Your new city will then appear in the Location list for you to use."));
    }
}

// ---- The Location page's "New" and "Edit" ------------------------------------------------------

namespace {

// The pointer is taken by reference so that the new dialog is stored in the caller's member and
// found there next time. FormCreate therefore runs once, and the zone file is not read again at
// later openings.
TNewCityForm &newCityForm(TForm1 &f, TNewCityForm *&form)
{
    if (!form) {
        form = new TNewCityForm(f);
        form->FormCreate();
    }
    return *form;
}

}  // namespace

void WorldTimeModule::Button1Click(QObject *)
{
    TNewCityForm &d = newCityForm(form(), NewCityForm);
    d.NewCityAmending = false;
    d.setWindowTitle(kNewTitle);
    for (ui::TEdit *e : {d.NewCityEdit, d.NewCountryEdit, d.LatitudeEdit, d.LongitudeEdit})
        e->setText(QString());
    // Preselects the 16th line of the time zones file, so the choice depends on the order of the
    // lines there.
    d.NewTimeZoneCombo->setItemIndex(15);
    d.BearingNSCombo->setItemIndex(0);
    d.BearingWECombo->setItemIndex(0);
    d.NewCityEdit->setReadOnly(false);
    d.CheckBox1->setChecked(ShowDegreesMinutes);
    // With the minutes already at zero, a place on a whole degree needs only its degrees typed.
    for (ui::TEdit *e : {d.LatMinEdit, d.LonMinEdit})
        e->setText(QStringLiteral("00"));
    platform::ShowInFront(&d, true);
}

void WorldTimeModule::Button5Click(QObject *)
{
    TForm1 &f = form();
    TNewCityForm &d = newCityForm(f, NewCityForm);
    // 1, 2. Only the user's own places, and none that is a favourite.
    if (Picker.List != worldtime::UserDefinedList) {
        // Both refusals come before any box is changed, so the dialog keeps its earlier contents
        // and is not shown.
        message(f, platform::MsgKind::Warning,
                QStringLiteral("You can only edit your user defined locations! Please choose another city."));
        return;
    }
    // City and country are joined without a separator, "Paris" and "France" giving "ParisFrance",
    // and must match the stored favourite keys exactly.
    const QString key = CurrentCity.City + CurrentCity.Country;
    // Favourites are numbered from 1, so element 0 of the keys is not looked at.
    for (int i = 1; i <= worldtime::FavouriteCount; ++i) {
        if (Favourites.FavouriteKeys[std::size_t(i)] == key) {
            message(f, platform::MsgKind::Warning,
                    QStringLiteral("You cannot edit a location which resides in your 8 favoured locations!"));
            return;
        }
    }
    // 3. The place's texts; its name stays.
    d.NewCityAmending = true;
    d.setWindowTitle(kEditTitle);
    d.NewCityEdit->setText(CurrentCity.City);
    d.NewCityEdit->setReadOnly(true);
    d.NewCountryEdit->setText(CurrentCity.Country);
    d.LatitudeEdit->setText(CurrentCity.Latitude);
    d.LongitudeEdit->setText(CurrentCity.Longitude);
    // The degree and minute boxes show what the page shows in degrees and minutes.
    const auto degreesAndMinutes = [](const QString &text, ui::TEdit *degrees, ui::TEdit *minutes) {
        base::DegreesAndMinutes dm;
        // A text that can't be split falls back to zero, shown as "0" and "00".
        if (!base::SplitDegreesMinutes(worldtime::TextToDouble(text), dm))
            dm = {};
        // The split keeps the sign apart from the degrees, so it is put back here: 51.5 shows as
        // "51" and "30", -33.75 as "-33" and "45".
        degrees->setText(QString::number(dm.negative ? -dm.degrees : dm.degrees));
        minutes->setText(base::PadTwoDigits(dm.minutes));
    };
    degreesAndMinutes(CurrentCity.Latitude, d.LatDegEdit, d.LatMinEdit);
    degreesAndMinutes(CurrentCity.Longitude, d.LonDegEdit, d.LonMinEdit);
    // Any text other than "N" selects S, and below any text other than "W" selects E, so a bearing
    // is selected in both boxes even for an empty text.
    d.BearingNSCombo->setItemIndex(CurrentCity.BearingNS == QLatin1String("N") ? 0 : 1);
    d.BearingWECombo->setItemIndex(CurrentCity.BearingWE == QLatin1String("W") ? 0 : 1);
    const int zone = worldtime::TimeZoneLine(CurrentCity);
    d.NewTimeZoneCombo->setItemIndex(zone >= 1 && zone <= d.NewTimeZoneCombo->Count() ? zone - 1 : -1);
    // 4. The rule, or none.
    if (worldtime::HasDstRule(CurrentCity)) {
        d.DSTRuleRadio->setChecked(true);
        const worldtime::DstRule r = worldtime::DstRuleOf(CurrentCity);
        // The rule's months count from 1, so March, 3, becomes index 2.
        d.SetRuleBoxes(r.StartDay, r.StartWeekday, r.StartMonth - 1, r.EndDay, r.EndWeekday, r.EndMonth - 1);
    } else {
        d.DSTNoRadio->setChecked(true);
        // No day, since that list has no "N/A"; 7 and 12 are the "N/A" lines of the weekday and
        // month boxes.
        d.SetRuleBoxes(-1, 7, 12, -1, 7, 12);
    }
    // 5.
    platform::ShowInFront(&d, true);
}
