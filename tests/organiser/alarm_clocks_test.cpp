// The alarm clocks on a main window: the editor on the Options page, and the ringing that every
// tick runs, with its box, its sounds and its snoozes. No sound is played: the fake records.
#include "support/form_fixture.h"

#include "organiser/core/alarm_builder.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using organiser::TAlarmClock;

namespace {

// The captions stand in the order of the flags Abort, Retry and Ignore that the box carries. A
// test that answers BtnAbort therefore presses Cancel, BtnRetry presses Snooze 5 and BtnIgnore
// presses Snooze 10.
const QStringList kRingingButtons{QStringLiteral("Cancel"), QStringLiteral("Snooze 5"), QStringLiteral("Snooze 10")};

// The tests write alarm records straight into the form, run one tick through tickAt, and read the
// result from the fake's dialogs and sounds or back from the records. Alarms are numbered from 1
// to 4, as on the editor's buttons, and the editor starts on alarm 1.
class AlarmClocks : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    // Brings up the alarm editor the way a user would, page first and then its button. If the
    // window does not show, the ASSERT ends the set-up and googletest skips the test's body.
    void SetUp() override
    {
        // Fills in the entries for the optional sounds before a test picks from the list by
        // position.
        f->Startup38AddOptionalSounds();
        f->PageControl1->setActivePageIndex(pgOptions);
        ui::userClick(f->AlarmClockButton);
        ASSERT_TRUE(f->AlarmWindow->isVisible());
        // Calling the handler directly does not press the button, so it is set down first to agree
        // with the alarm the editor then shows.
        f->Alarm1Button->setDown(true);
        f->Alarm1ButtonClick(f->Alarm1Button);
    }

    // An alarm that is on, with its conditions, date, time and sound code.
    TAlarmClock &set(int k, bool onDate, bool onTime, QDate date, QTime time, int sound = organiser::SoundNotify)
    {
        // A reference to the form's own record, so a caller that keeps it sees what later ticks do
        // to the alarm. The whole record is replaced, so a note is given after this call, not
        // before. The editor is not told: call showInEditor afterwards when its controls matter.
        TAlarmClock &a = f->AlarmClocks[k];
        a = organiser::testing::Alarm(onDate, onTime, date, time);
        a.Sound = static_cast<std::uint16_t>(sound);
        return a;
    }
    void showInEditor(int k)
    {
        // The buttons are counted from 0 and the alarms from 1, so showInEditor(3) clicks
        // buttons[2]. k must lie between 1 and 4.
        ui::TSpeedButton *buttons[] = {f->Alarm1Button, f->Alarm2Button, f->Alarm3Button, f->Alarm4Button};
        ui::userClick(buttons[k - 1]);
    }
    // One tick's test at a moment: the calendar shows the date and the clock the time.
    int tickAt(QDate date, QTime time)
    {
        // The date goes into the calendar's fields as well as the fake clock, so that both name
        // the same day during the check.
        f->CalYear = date.year();
        f->CalMonth = date.month();
        f->CalDay = date.day();
        f.fake->clock->current = QDateTime(date, time);
        // The list of shown boxes grows over the whole test, so its size is noted first and the
        // difference is what this tick opened: 2 when two alarms ring in the same second.
        const auto before = f.fake->dialogs->shown.size();
        f->CheckAlarmClocks();
        // The boxes open once the tick has returned.
        QCoreApplication::sendPostedEvents(f.form.get(), QEvent::MetaCall);
        // Counted after the posted calls have run, since a count taken straight after
        // CheckAlarmClocks would miss boxes that were still waiting to open.
        return static_cast<int>(f.fake->dialogs->shown.size() - before);
    }
    // The full path under the fake's folder, in the form in which the fake records a played sound.
    QString sound(const char *file) const { return f.fake->file(QLatin1String(file)); }
    QTime timeOf(int k)
    {
        // Read from the record, not from the editor's picker, so it shows where a snooze really
        // put the alarm.
        const TAlarmClock &a = f->AlarmClocks[k];
        return QTime(a.Hours, a.Minutes, a.Seconds);
    }
};

// A fixed day, so results do not depend on when the tests run. Forty days on is 23 January 2027,
// which takes the daily alarm over a month's end and a year's end.
const QDate kToday(2026, 12, 14);

}  // namespace

// The record's date, 1 January 2000, must play no part when only the time condition is set.
TEST_F(AlarmClocks, TimeOnlyRingsEveryDayAtItsSecond)
{
    set(3, false, true, QDate(2000, 1, 1), QTime(7, 30, 0));
    // One Cancel for each of the three rings below. A snooze here would move the alarm, and the
    // later days at 07:30:00 would stay silent.
    f.fake->dialogs->answers = {platform::BtnAbort, platform::BtnAbort, platform::BtnAbort};
    EXPECT_EQ(tickAt(kToday, QTime(7, 29, 59)), 0);
    EXPECT_EQ(tickAt(kToday, QTime(7, 30, 0)), 1);
    // A reference into the fake's list, so it is read before the next tick adds another box.
    const testsupport::ShownMessage &box = f.fake->dialogs->shown.last();
    EXPECT_EQ(box.kind, platform::MsgKind::Information);
    EXPECT_EQ(box.buttons, platform::BtnAbort | platform::BtnRetry | platform::BtnIgnore);
    EXPECT_EQ(box.buttonCaptions, kRingingButtons);
    // An empty note is replaced by the standard call, which stays the alarm's note.
    EXPECT_EQ(box.text, "Your Velmiro alarm call is ready!");
    EXPECT_EQ(f->AlarmClocks[3].Note, "Your Velmiro alarm call is ready!");
    EXPECT_EQ(f.fake->sound->played, QStringList{sound("Sounds/NOTIFY.WAV")});
    // One second late is already too late: the match is on the exact second, which keeps the alarm
    // from ringing again on the following ticks.
    EXPECT_EQ(tickAt(kToday, QTime(7, 30, 1)), 0);
    EXPECT_EQ(tickAt(kToday.addDays(1), QTime(7, 30, 0)), 1);
    EXPECT_EQ(tickAt(kToday.addDays(40), QTime(7, 30, 0)), 1);
    // An alarm without a date condition repeats, so ringing does not switch it off.
    EXPECT_TRUE(f->AlarmClocks[3].AlarmOn);
}

// The record's time, 12:00:00, is ignored: the alarm rings on the first tick of its day, here at
// midnight. It must then go off, or it would ring again on each tick until the day ended.
TEST_F(AlarmClocks, DateOnlyRingsOnceOnItsDayAndIsThenOff)
{
    TAlarmClock &a = set(4, true, false, QDate(2010, 5, 1), QTime(12, 0, 0));
    a.Note = QStringLiteral("Pay the rent");
    EXPECT_EQ(tickAt(QDate(2010, 4, 30), QTime(23, 59, 59)), 0);
    EXPECT_EQ(tickAt(QDate(2010, 5, 1), QTime(0, 0, 0)), 1);
    const testsupport::ShownMessage &box = f.fake->dialogs->shown.last();
    EXPECT_EQ(box.caption, "Information");
    EXPECT_EQ(box.text, "Pay the rent");
    // The box of a date-only alarm offers OK alone, without the snoozes a timed alarm has.
    EXPECT_EQ(box.buttons, platform::BtnOk);
    EXPECT_FALSE(a.AlarmOn);
    EXPECT_EQ(tickAt(QDate(2010, 5, 1), QTime(0, 0, 1)), 0);
}

// 23:55:30 plus ten minutes is 00:05:30 on the next day. The time-only alarm needs just the new
// time, but the dated one needs its date moved as well, or its date and time would never match
// again.
TEST_F(AlarmClocks, Snooze10FromJustBeforeMidnightRingsOnTheNextDay)
{
    set(1, false, true, QDate(2000, 1, 1), QTime(23, 55, 30));
    set(2, true, true, kToday, QTime(23, 55, 30), organiser::SoundDrumRoll);
    // Shown after the records are set, so the picker holds 23:55:30 and the test can see it follow
    // the snooze.
    showInEditor(1);
    // Both alarms ring in the same tick and each box takes its own answer, hence two.
    f.fake->dialogs->answers = {platform::BtnIgnore, platform::BtnIgnore};
    EXPECT_EQ(tickAt(kToday, QTime(23, 55, 30)), 2);
    for (int k : {1, 2})
        EXPECT_EQ(timeOf(k), QTime(0, 5, 30)) << k;
    EXPECT_EQ(f->DateTimePicker5->Time().toString(QStringLiteral("HH:mm:ss")), "00:05:30");
    // The dated alarm moved to the next day with its time.
    EXPECT_EQ(QDate(f->AlarmClocks[2].Year, f->AlarmClocks[2].Month, f->AlarmClocks[2].Day), kToday.addDays(1));
    f.fake->dialogs->answers = {platform::BtnAbort, platform::BtnAbort};
    // Alarm 2 is counted here only if its date and its time both moved.
    EXPECT_EQ(tickAt(kToday.addDays(1), QTime(0, 5, 30)), 2);
}

// A snooze rewrites the alarm's own time rather than adding a single extra ring: 06:58 becomes
// 07:03, and the next day 06:58 is silent.
TEST_F(AlarmClocks, Snooze5MovesTheAlarmForGood)
{
    set(1, false, true, QDate(2000, 1, 1), QTime(6, 58, 0));
    // The Retry goes to the first ring and the Abort to the one at 07:03 next day. The silent tick
    // between them opens no box and uses no answer.
    f.fake->dialogs->answers = {platform::BtnRetry, platform::BtnAbort};
    tickAt(kToday, QTime(6, 58, 0));
    EXPECT_EQ(timeOf(1), QTime(7, 3, 0));
    EXPECT_EQ(tickAt(kToday.addDays(1), QTime(6, 58, 0)), 0);
    EXPECT_EQ(tickAt(kToday.addDays(1), QTime(7, 3, 0)), 1);
    // Cancel leaves the alarm as it is.
    EXPECT_EQ(timeOf(1), QTime(7, 3, 0));
}

// Alarm 1 rings while the editor shows alarm 2. Sound and snooze must come from the ringing
// record, so 07:30 becomes 07:35 and the edited alarm keeps both its 09:00 and its picker.
TEST_F(AlarmClocks, ARingingAlarmPlaysAndSnoozesItsOwn)
{
    set(2, false, true, QDate(2000, 1, 1), QTime(9, 0, 0), organiser::SoundHonk);
    set(1, false, true, QDate(2000, 1, 1), QTime(7, 30, 0), organiser::SoundRooster);
    showInEditor(2);
    ASSERT_EQ(f->ComboBox9->Text(), "Honk");
    f.fake->dialogs->answers = {platform::BtnRetry};
    tickAt(kToday, QTime(7, 30, 0));
    EXPECT_EQ(f.fake->sound->played, QStringList{sound("Sounds/ROOSTER.WAV")});
    EXPECT_EQ(timeOf(1), QTime(7, 35, 0));
    EXPECT_EQ(timeOf(2), QTime(9, 0, 0));
    EXPECT_EQ(f->DateTimePicker5->Time().toString(QStringLiteral("HH:mm:ss")), "09:00:00");
}

// ToolButton54 is the editor's on/off switch. It must stay down when an alarm other than the one
// shown goes off, and come up when the alarm shown does.
TEST_F(AlarmClocks, ADateOnlyAlarmSwitchesOffOnlyItself)
{
    set(2, false, true, QDate(2000, 1, 1), QTime(9, 0, 0));
    set(1, true, false, kToday, QTime(0, 0, 0));
    showInEditor(2);
    ASSERT_TRUE(f->ToolButton54->Down());
    tickAt(kToday, QTime(10, 0, 0));
    EXPECT_FALSE(f->AlarmClocks[1].AlarmOn);
    EXPECT_TRUE(f->AlarmClocks[2].AlarmOn);
    EXPECT_TRUE(f->ToolButton54->Down());

    // Shown in the editor itself, the editor follows it off.
    set(3, true, false, kToday, QTime(0, 0, 0));
    // Alarm 1 is off by now and alarm 2 waits for 09:00:00, so alarm 3 alone is due at 10:00:01.
    showInEditor(3);
    ASSERT_TRUE(f->ToolButton54->Down());
    tickAt(kToday, QTime(10, 0, 1));
    EXPECT_FALSE(f->AlarmClocks[3].AlarmOn);
    EXPECT_FALSE(f->ToolButton54->Down());
    // Switching off also greys the date picker, although the date condition was set.
    EXPECT_FALSE(f->DateTimePicker4->isEnabled());
    EXPECT_TRUE(f->AlarmClocks[2].AlarmOn);
}

// A looping sound plays until it is stopped, so each way out of the box must stop it exactly once,
// closing without a button included.
TEST_F(AlarmClocks, TheLoopingSoundStopsHoweverTheBoxCloses)
{
    set(1, false, true, QDate(2000, 1, 1), QTime(7, 0, 0), organiser::SoundAlarm);
    const int closings[] = {platform::BtnAbort, platform::BtnRetry, 0 /* the close box */};
    // Gives each pass its own second, 07:00:00 to 07:00:02. The alarm is also set afresh in the
    // loop, because the Retry pass snoozes it five minutes away.
    int second = 0;
    for (int answer : closings) {
        f.fake->dialogs->answers = {answer};
        const int stopsBefore = f.fake->sound->stops;
        set(1, false, true, QDate(2000, 1, 1), QTime(7, 0, second), organiser::SoundAlarm);
        // The increment comes after the value is used, so this tick falls on the second just given
        // to the alarm.
        tickAt(kToday, QTime(7, 0, second++));
        EXPECT_EQ(f.fake->sound->played.last(), sound("Sounds/ALARM.WAV") + QStringLiteral(" (loop)"));
        // Compared with the count before the pass, as the stops add up over the loop.
        EXPECT_EQ(f.fake->sound->stops, stopsBefore + 1) << answer;
    }
    // A sound played once needs no stop.
    set(1, false, true, QDate(2000, 1, 1), QTime(8, 0, 0), organiser::SoundNone);
    const int stops = f.fake->sound->stops;
    const auto played = f.fake->sound->played.size();
    tickAt(kToday, QTime(8, 0, 0));
    // With SoundNone the alarm neither plays nor stops anything, so both counts stay as they were.
    EXPECT_EQ(f.fake->sound->stops, stops);
    EXPECT_EQ(f.fake->sound->played.size(), played);
}

// The position of an entry in the list depends on which wave files are present, so the alarm must
// store the sound's own code and not the row.
TEST_F(AlarmClocks, AMissingOptionalSoundDoesNotShiftTheChoice)
{
    ASSERT_TRUE(QFile::remove(f.fake->file(QStringLiteral("Sounds/ALARM.WAV"))));
    // The set-up has already added the optional sounds. The list is put back to its four fixed
    // entries, rows 0 to 3, so that the second call builds it without the removed file and row 4
    // is the first optional one.
    f->ComboBox9->Clear();
    for (const char *entry : {"Notify", "Drum Roll", "User Sound", "None"})
        f->ComboBox9->Add(QLatin1String(entry));
    f->Startup38AddOptionalSounds();
    ASSERT_EQ(f->ComboBox9->Item(4), "Laser Beam");

    ui::userChoose(f->ComboBox9, 4);
    EXPECT_EQ(f->AlarmClocks[1].Sound, organiser::SoundLaserBeam);
    // BitBtn23 plays the editor's chosen sound as a trial, with no alarm ringing.
    ui::userClick(f->BitBtn23);
    EXPECT_EQ(f.fake->sound->played, QStringList{sound("Sounds/LASER.WAV")});

    set(2, false, true, QDate(2000, 1, 1), QTime(7, 0, 0), organiser::SoundLaserBeam);
    tickAt(kToday, QTime(7, 0, 0));
    EXPECT_EQ(f.fake->sound->played.last(), sound("Sounds/LASER.WAV"));
    // An alarm whose entry is not listed shows no entry.
    set(3, false, true, QDate(2000, 1, 1), QTime(7, 0, 0), organiser::SoundAlarm);
    showInEditor(3);
    // Row -1 is no selection. Showing some other entry would misstate the sound the alarm holds.
    EXPECT_EQ(f->ComboBox9->ItemIndex(), -1);
}

// Follows one alarm through the editor in both directions: the record fills the controls, then
// each control writes back. Alarm 1, which is not shown, must not change.
TEST_F(AlarmClocks, EditorShowsAndChangesTheChosenAlarm)
{
    set(2, true, false, QDate(2011, 6, 30), QTime(18, 45, 10), organiser::SoundDrumRoll);
    showInEditor(2);
    EXPECT_EQ(f->DateTimePicker4->Date(), QDate(2011, 6, 30));
    EXPECT_EQ(f->DateTimePicker5->Time().toString(QStringLiteral("HH:mm:ss")), "18:45:10");
    EXPECT_EQ(f->ComboBox9->Text(), "Drum Roll");
    EXPECT_TRUE(f->DateCheck->Checked());
    EXPECT_FALSE(f->TimeCheck->Checked());
    EXPECT_TRUE(f->ToolButton54->Down());
    EXPECT_TRUE(f->DateTimePicker4->isEnabled());
    // A picker is enabled only while its condition is ticked and the alarm is on. This alarm has a
    // date and no time condition, so the time picker starts out grey.
    EXPECT_FALSE(f->DateTimePicker5->isEnabled());
    EXPECT_FALSE(f->ToolButton59->isEnabled());

    ui::userToggle(f->TimeCheck);
    EXPECT_TRUE(f->AlarmClocks[2].AlarmTime);
    EXPECT_TRUE(f->DateTimePicker5->isEnabled());
    ui::userSetTime(f->DateTimePicker5, QTime(6, 15, 0));
    EXPECT_EQ(timeOf(2), QTime(6, 15, 0));
    // 29 February exists in 2012 but not in 2011, the year the record held until now, so the day
    // is right only together with the new year.
    ui::userSetDate(f->DateTimePicker4, QDate(2012, 2, 29));
    EXPECT_EQ(f->AlarmClocks[2].Year, 2012);
    EXPECT_EQ(f->AlarmClocks[2].Day, 29);

    ui::userClick(f->ToolButton54);  // off
    EXPECT_FALSE(f->AlarmClocks[2].AlarmOn);
    // LegacyAlarm is a second record that follows the edited alarm's switch and sound, so both are
    // checked after a change.
    EXPECT_FALSE(f->LegacyAlarm.AlarmOn);
    EXPECT_FALSE(f->DateTimePicker4->isEnabled());
    EXPECT_FALSE(f->DateTimePicker5->isEnabled());
    ui::userClick(f->ToolButton54);  // on again
    EXPECT_TRUE(f->AlarmClocks[2].AlarmOn);
    EXPECT_TRUE(f->LegacyAlarm.AlarmOn);

    ui::userChoose(f->ComboBox9, 6);  // "Honk"
    EXPECT_EQ(f->AlarmClocks[2].Sound, organiser::SoundHonk);
    EXPECT_EQ(f->LegacyAlarm.Sound, organiser::SoundHonk);
    EXPECT_EQ(f->AlarmClocks[1].Sound, organiser::SoundNotify);

    f.fake->dialogs->inputAnswers = {QStringLiteral("Dentist at seven")};
    ui::userClick(f->BitBtn22);
    ASSERT_EQ(f.fake->dialogs->inputs.size(), 1);
    EXPECT_EQ(f.fake->dialogs->inputs[0].caption, "Alarm Note");
    EXPECT_EQ(f.fake->dialogs->inputs[0].prompt, "Please enter your alarm note.");
    EXPECT_EQ(f->AlarmClocks[2].Note, "Dentist at seven");
    // No value stands for an input box that was cancelled, which must keep the old note and not
    // empty it.
    f.fake->dialogs->inputAnswers = {std::nullopt};
    ui::userClick(f->BitBtn22);
    EXPECT_EQ(f->AlarmClocks[2].Note, "Dentist at seven");
}

// ToolButton59 chooses the user's own file and is enabled once "User Sound" is picked. The taken
// file comes last in the table, because the refused cases expect the path to be still empty.
TEST_F(AlarmClocks, UserSoundsMustBeWaveFiles)
{
    const QString wave = f.fake->file(QStringLiteral("Sounds/NOTIFY.WAV"));
    ui::userChoose(f->ComboBox9, 2);  // "User Sound"
    ASSERT_TRUE(f->ToolButton59->isEnabled());
    struct Case {
        QString file;
        const char *refusal;  // empty: taken
    } cases[] = {
        {QStringLiteral("/music/tune.mid"), "Midi files cannot be played by Velmiro on this system! Please choose a "
                                            "wave file."},
        {QStringLiteral("/music/song.mp3"), "Not a recognized file type: song.mp3\r\rVelmiro plays wave files, whose "
                                            "names end in .wav (in any letter case). Please choose a .wav file."},
        {wave, ""},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so the refusal is the one box at index 0 and a taken file shows
        // an empty list.
        f.fake->dialogs->shown.clear();
        f.fake->dialogs->fileAnswers = {c.file};
        ui::userClick(f->ToolButton59);
        if (*c.refusal) {
            ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
            EXPECT_EQ(f.fake->dialogs->shown[0].text, QLatin1String(c.refusal));
            EXPECT_EQ(f->AlarmClocks[1].Path, "");
        } else {
            EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
            EXPECT_EQ(f->AlarmClocks[1].Path, wave);
            EXPECT_EQ(f->AlarmClocks[1].Sound, organiser::SoundUser);
        }
    }
    ui::userClick(f->BitBtn23);
    EXPECT_EQ(f.fake->sound->played, QStringList{wave});
    // "None" plays nothing when tested.
    ui::userChoose(f->ComboBox9, 3);
    ui::userClick(f->BitBtn23);
    // Still the one entry from the trial of the user's wave file above.
    EXPECT_EQ(f.fake->sound->played.size(), 1);
}
