// The Options page's controls and where they sit. The page is dense: two groups of option
// boxes across the top, the calendar font and the pickers on the left, the calendar preview,
// the chime on the right and the clock faces under them, and the four picture thumbnails and the
// statistics base along the bottom.
#include "app/form1.h"

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

using namespace ui::kit;

namespace {

// Rows that follow each other directly in the groups step by this height, as 38, 54 and 70 do, so
// the boxes touch without overlapping. The tops in the option tables are written out and must
// change with it.
constexpr int kBoxHeight = 16;
// The pickers under the calendar font, one a row.
constexpr int kFirstPickerTop = 154, kPickerPitch = 20;

// An option box in a group: a column's left edge and width, and a top.
struct Column {
    // Both count from the group box that holds the column, not from the page.
    int left, width;
};
// Creates one box, stores it in the caller's member and attaches the click handler last. It leaves
// the tick alone: BuildOptionsPage shows the settings once the boxes exist.
ui::TCheckBox *optionBox(QWidget *group, ui::TCheckBox *&member, const char *name, const char *caption, Column column,
                         int top, ui::TNotifyEvent click)
{
    // The caption is read as UTF-8 because one of them holds a degree sign; the names are plain
    // ASCII, for which Latin-1 is enough.
    member = new ui::TCheckBox(group, QLatin1String(name), QString::fromUtf8(caption));
    member->setBounds(column.left, top, column.width, kBoxHeight);
    member->OnClick = std::move(click);
    return member;
}

// A picker with its caption to its left.
ui::TComboBox *picker(QWidget *page, ui::PageMember<ui::TComboBox> &member, const char *name, const char *caption,
                      int row, const QStringList &items, ui::TNotifyEvent change)
{
    // Row 6, the last in use, gives 154 + 6 * 20 = 274, so that picker ends at 294, just above the
    // check boxes at 297. An eighth row would run into them.
    const int top = kFirstPickerTop + row * kPickerPitch;
    // The label is named after its picker, as in "PageSelectorCaption". Its 14 pixels start 3
    // down, which centres it in the 20 pixel row, and it ends at 102, short of the picker at 104.
    FixedLabel(page, QStringLiteral("%1Caption").arg(QLatin1String(name)), 6, top + 3, 96, 14)
        ->setCaption(QLatin1String(caption));
    member = new ui::TComboBox(page, QLatin1String(name));
    member->setBounds(104, top, 180, kPickerPitch);
    member->setItems(items);
    member->setHint(QLatin1String(caption));
    // Attached after the items are in, so filling the list cannot reach the handler.
    member->OnChange = std::move(change);
    return member;
}

}  // namespace

// Builds everything first and shows settings second, because the Show calls fill in controls that
// the Build calls create. A new group belongs above ShowGeneralOptions, and a setting that a
// start-up step applies needs a check of the step count like those at the end.
void AppModule::BuildOptionsPage()
{
    TForm1 &f = form();
    BuildChimeGroup();
    f.BuildClockFaceGroup(PreferencesTabSheet);
    f.BuildAlarmClockGroup(PreferencesTabSheet);
    BuildOptionControls();
    BuildClockSyncControls();
    BuildCalendarStatsGroup();
    BuildAppearanceControls();
    BuildPictureControls();

    // Built when first shown: the settings as the start-up applied them (and as changed since),
    // shown without running the handlers again.
    ShowGeneralOptions();
    f.ShowClockFaceOptions();
    // The page can be built while the start-up is still under way, so a setting is shown only if
    // the step that applies it has run. After 50 steps, for example, the statistics base and the
    // chime are shown but the selected alarm is not.
    const int steps = StartupStepsRun();
    if (steps >= 37)
        ShowStatisticsBase();
    if (steps >= 38) {
        // The optional sounds go into both lists before the chime choice is shown, so the list is
        // complete by then.
        AddOptionalSounds(ChimeComboBox, f.ComboBox9);
        ShowChimeChoice();
    }
    if (steps >= 69)
        f.ShowSelectedAlarm();
}

// Makes the two option groups from tables, then the seven pickers by row number, then the single
// controls down the right side. The tables keep a box's member, texts, handler and place together,
// so adding a box is one more row.
void AppModule::BuildOptionControls()
{
    TForm1 &f = form();
    ui::TTabSheet *page = PreferencesTabSheet;

    // "Calendar Settings": the first row is where the two-row colour grid opens (appearance).
    CalendarSettingsBox =
        new ui::TGroupBox(page, QStringLiteral("CalendarSettingsBox"), QStringLiteral("Calendar Settings"));
    CalendarSettingsBox->setBounds(2, 0, 282, 90);
    struct Option {
        // The address of the member's own slot, taken with place(), so that the loop can store the
        // new box there.
        ui::TCheckBox **member;
        const char *name, *caption;
        void (AppModule::*click)(QObject *);
        Column column;
        int top;
    };
    // The first column ends at 148 and the second runs from 150 to 276, inside the group's width
    // of 282.
    const Column wideA{8, 140}, narrowB{150, 126};
    // Position comes from the column and top alone; the order of the rows only sets the order of
    // creation. The first row ends at 32 and the next starts at 38, which leaves a gap of 6 that
    // the later rows do not have.
    const Option calendar[] = {
        {SunMonCheckBox.place(), "SunMonCheckBox", "Week Start: Sunday", &AppModule::SunMonCheckBoxClick, wideA, 16},
        {Hour24CheckBox.place(), "Hour24CheckBox", "24 Hour Clock", &AppModule::Hour24CheckBoxClick, narrowB, 16},
        {CheckBox15.place(), "CheckBox15", "Countdown Solar Event", &AppModule::CheckBox15Click, wideA, 38},
        {CheckBox20.place(), "CheckBox20", "Real-Time Astronomy", &AppModule::CheckBox20Click, wideA, 54},
        {CheckBox22.place(), "CheckBox22", "AD 1752 Changeover", &AppModule::CheckBox22Click, wideA, 70},
        {CheckBox16.place(), "CheckBox16", "Show Saints", &AppModule::CheckBox16Click, narrowB, 38},
        {CheckBox17.place(), "CheckBox17", "Show Quotations", &AppModule::CheckBox17Click, narrowB, 54},
        {DMS_CheckBox.place(), "DMS_CheckBox", "Degrees\u00b0 Minutes'", &AppModule::DMS_CheckBoxClick, narrowB, 70},
    };
    for (const Option &o : calendar)
        optionBox(CalendarSettingsBox, *o.member, o.name, o.caption, o.column, o.top, Handler(f, o.click));

    GeneralSettingsBox =
        new ui::TGroupBox(page, QStringLiteral("GeneralSettingsBox"), QStringLiteral("General Settings"));
    // Starts 2 pixels after the calendar group, which ends at 284, and ends at 566. The buttons
    // and the backup box below end at 566 as well, so a change of width here breaks that shared
    // right edge.
    GeneralSettingsBox->setBounds(286, 0, 280, 116);
    // The long captions in the wide column ("Run at Startup" becomes "Run Once at Startup").
    const Column generalA{8, 152}, generalB{162, 114};
    // Six boxes a column, from 16 to 96 in steps of 16. The last row ends at 112 in a group 116
    // high, so a seventh row needs a taller group.
    const Option general[] = {
        {CheckBox4.place(), "CheckBox4", "Run at Startup", &AppModule::CheckBox4Click, generalA, 16},
        {CheckBox2.place(), "CheckBox2", "Prompt On Restart", &AppModule::CheckBox2Click, generalA, 32},
        {CheckBox5.place(), "CheckBox5", "Full Screen Web Browser", &AppModule::CheckBox5Click, generalA, 48},
        {CheckBox21.place(), "CheckBox21", "Enable Night/Day Icon", &AppModule::CheckBox21Click, generalA, 64},
        {CheckBox11.place(), "CheckBox11", "View Brightness Controls", &AppModule::CheckBox11Click, generalA, 80},
        {CheckBox14.place(), "CheckBox14", "Use Enlarged Sundial", &AppModule::CheckBox14Click, generalA, 96},
        {OnTopCheckBox.place(), "OnTopCheckBox", "Always On Top", &AppModule::OnTopCheckBoxClick, generalB, 16},
        {CheckBox19.place(), "CheckBox19", "Hide Title Bar", &AppModule::CheckBox19Click, generalB, 32},
        {CheckBox3.place(), "CheckBox3", "Show at Startup", &AppModule::CheckBox3Click, generalB, 48},
        {CheckBox6.place(), "CheckBox6", "One Click To Open", &AppModule::CheckBox6Click, generalB, 64},
        {CheckBox10.place(), "CheckBox10", "Auto-Centre View", &AppModule::CheckBox10Click, generalB, 80},
        {CheckBox13.place(), "CheckBox13", "Disable Sundial", &AppModule::CheckBox13Click, generalB, 96},
    };
    for (const Option &o : general)
        optionBox(GeneralSettingsBox, *o.member, o.name, o.caption, o.column, o.top, Handler(f, o.click));
    // This box alone also listens for the mouse button going down. It is set after the loop
    // because the member has no box before that.
    CheckBox4->OnMouseDown = Handler(f, &AppModule::CheckBox4MouseDown);

    // The nineteen entries stand in the same order as the rows of the page table, so a page added
    // or moved there needs the same change here. One wording differs: "Conversions" is the page
    // captioned "Convert".
    picker(page, PageSelector, "PageSelector", "Start VL With ...", 0,
           {QStringLiteral("Calendar"), QStringLiteral("Moon Phases"), QStringLiteral("Events"),
            QStringLiteral("Astronomy"), QStringLiteral("On This Day"), QStringLiteral("Location"),
            QStringLiteral("Sundial"), QStringLiteral("Clocks"), QStringLiteral("Conversions"),
            QStringLiteral("Reports"), QStringLiteral("Event Editor"), QStringLiteral("Contacts"),
            QStringLiteral("Mini-View"), QStringLiteral("RSS"), QStringLiteral("Planets"), QStringLiteral("Options"),
            QStringLiteral("Nature Pack"), QStringLiteral("Help"), QStringLiteral("About")},
           Handler(f, &AppModule::PageSelectorChange));
    picker(page, DistanceBox, "DistanceBox", "Distance Type ...", 1,
           {QStringLiteral("Miles"), QStringLiteral("Kilometres"), QStringLiteral("Earth Radii"),
            QStringLiteral("Astronomical Units")},
           Handler(f, &AppModule::DistanceBoxChange));
    picker(page, TwilightBox, "TwilightBox", "Twilight Type ...", 2,
           {QStringLiteral("Civil"), QStringLiteral("Nautical"), QStringLiteral("Astronomical")},
           Handler(f, &AppModule::TwilightBoxChange));
    picker(page, MiniCalendarBox, "MiniCalendarBox", "Mini Calendar ...", 3,
           {QStringLiteral("Moon Phases"), QStringLiteral("Previous Month"), QStringLiteral("Next Two Months"),
            QStringLiteral("Daily Diary"), QStringLiteral("Weekly Diary")},
           Handler(f, &AppModule::MiniCalendarBoxChange));
    picker(page, ComboBox6, "ComboBox6", "Nature Pack ...", 4,
           {QStringLiteral("Nature 1"), QStringLiteral("Nature 2"), QStringLiteral("Nature 3")},
           Handler(f, &AppModule::ComboBox6Change));
    // Replaces the hint that picker() set from the caption, so it has to come after that call.
    ComboBox6->setHint(QStringLiteral("Change Nature Pack"));
    picker(page, DaylightCombo, "DaylightCombo", "Daylight Savings ...", 5,
           {QStringLiteral("Automatic"), QStringLiteral("Manual"), QStringLiteral("None")},
           Handler(f, &AppModule::DaylightComboChange));
    // The signs follow the calendar year from January and not the zodiac's usual start at Aries:
    // counted from 0, Capricorn is 0 and Aries is 3.
    picker(page, HoroscopeList, "HoroscopeList", "Horoscope ...", 6,
           {QStringLiteral("Capricorn"), QStringLiteral("Aquarius"), QStringLiteral("Pisces"), QStringLiteral("Aries"),
            QStringLiteral("Taurus"), QStringLiteral("Gemini"), QStringLiteral("Cancer"), QStringLiteral("Leo"),
            QStringLiteral("Virgo"), QStringLiteral("Libra"), QStringLiteral("Scorpio"), QStringLiteral("Sagittarius")},
           Handler(f, &AppModule::HoroscopeListChange));

    // Under the chime: the startup programs and the backups' option.
    BitBtn24 = new ui::TBitBtn(page, QStringLiteral("BitBtn24"), QStringLiteral("Startup Applications"));
    BitBtn24->setBounds(444, 186, 122, 22);
    BitBtn24->setHint(QStringLiteral("Startup Applications"));
    // The handler belongs to another module. It can serve a button of this page because it is
    // bound to the window, which carries the methods of both modules.
    BitBtn24->OnClick = Handler(f, &UtilitiesModule::BitBtn24Click);
    f.AutoBackCheckBox =
        new ui::TCheckBox(page, QStringLiteral("AutoBackCheckBox"), QStringLiteral("Automatic Backups"));
    f.AutoBackCheckBox->setBounds(446, 211, 120, 16);
    f.AutoBackCheckBox->setHint(QStringLiteral("Back the data up every 21st start without asking"));
    f.AutoBackCheckBox->OnClick = Handler(f, &UtilitiesModule::AutoBackCheckBoxClick);

    BitBtnApply = new ui::TButton(page, QStringLiteral("BitBtnApply"), QStringLiteral("&Save Settings"));
    // Fits between the statistics group, which ends at 470, and the right edge at 566.
    BitBtnApply->setBounds(474, 300, 92, 25);
    BitBtnApply->setHint(QStringLiteral("Save Preferences"));
    BitBtnApply->OnClick = Handler(f, &AppModule::BitBtnApplyClick);
}

// "Synchronize PC Clock" beside "User Calendar Image" under the pickers, and after it the
// "Atomic Clock" picture button, which opens the synchronisation window.
void AppModule::BuildClockSyncControls()
{
    TForm1 &f = form();
    ui::TTabSheet *page = PreferencesTabSheet;
    SynchCheckBox = new ui::TCheckBox(page, QStringLiteral("SynchCheckBox"), QStringLiteral("Synchronize PC Clock"));
    // Fills the line between "User Calendar Image", which ends at 130, and the clock button at
    // 263.
    SynchCheckBox->setBounds(132, 297, 130, kBoxHeight);
    SynchCheckBox->OnClick = Handler(f, &AppModule::SynchCheckBoxClick);
    BitBtn56 = new ui::TBitBtn(page, QStringLiteral("BitBtn56"));
    // Starts at 294, where the last picker ends, and stops at 315, one pixel above the thumbnails.
    // Its right edge, 284, is that of the pickers and the calendar group.
    BitBtn56->setBounds(263, 294, 21, 21);
    // The button is created without a caption, so the hint is the only text given to it here.
    BitBtn56->setHint(QStringLiteral("Atomic Clock"));
    BitBtn56->OnClick = Handler(f, &WorldTimeModule::AtomicClock1Click);
}

// "Calendar Stats": the base of the Calendar page's day statistics, today or a chosen date;
// right of the thumbnails.
void AppModule::BuildCalendarStatsGroup()
{
    TForm1 &f = form();
    auto *group =
        new ui::TGroupBox(PreferencesTabSheet, QStringLiteral("CalendarStatsBox"), QStringLiteral("Calendar Stats"));
    // The fourth thumbnail ends at 2 + 3 * 92 + 90 = 368, so the group starts just clear of it.
    group->setBounds(370, 298, 100, 73);
    // The two members differ in the case of one letter, CurrentdateButton1 and CurrentDateButton2.
    // Neither button is ticked here; BuildOptionsPage calls ShowStatisticsBase afterwards if step
    // 37 has run.
    CurrentdateButton1 =
        new ui::TRadioButton(group, QStringLiteral("CurrentdateButton1"), QStringLiteral("From Today"));
    CurrentdateButton1->setBounds(6, 14, 90, kBoxHeight);
    CurrentdateButton1->OnClick = Handler(f, &CalendarModule::CurrentdateButton1Click);
    CurrentDateButton2 = new ui::TRadioButton(group, QStringLiteral("CurrentDateButton2"), QStringLiteral("From"));
    CurrentDateButton2->setBounds(6, 31, 90, kBoxHeight);
    CurrentDateButton2->OnClick = Handler(f, &CalendarModule::CurrentDateButton2Click);
    DateTimePicker2 = new ui::TDateTimePicker(group, QStringLiteral("DateTimePicker2"));
    DateTimePicker2->setBounds(6, 49, 88, 20);
    DateTimePicker2->OnChange = Handler(f, &CalendarModule::DateTimePicker2Change);
}
