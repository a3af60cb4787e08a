// The alarm clocks: the editor's handlers on the Options page and the ringing, run by every
// tick. A ringing alarm plays its own sound, snoozes from its own time and, when it is a
// date-only alarm, switches off only itself.
#include "app/form1.h"

#include "organiser/core/alarm_clocks.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/lists.h"

#include <QMetaObject>

#include <algorithm>

namespace {

constexpr int kShortSnooze = 5;
constexpr int kLongSnooze = 10;

}  // namespace

organiser::TAlarmClock &OrganiserModule::ShownAlarm()
{
    // The first alarm button that is down names the alarm; the group keeps exactly one down.
    const ui::TSpeedButton *buttons[organiser::AlarmCount] = {Alarm1Button, Alarm2Button, Alarm3Button, Alarm4Button};
    for (int k = 0; k < organiser::AlarmCount; ++k)
        if (buttons[k] && buttons[k]->Down()) {
            SelectedAlarm = k + 1;
            break;
        }
    SelectedAlarm = std::clamp(SelectedAlarm, 1, organiser::AlarmCount);
    return AlarmClocks[SelectedAlarm];
}

void OrganiserModule::EnableAlarmPickers(const organiser::TAlarmClock &a)
{
    DateTimePicker4->setEnabled(a.AlarmOn && DateCheck->Checked());
    DateTimePicker5->setEnabled(a.AlarmOn && TimeCheck->Checked());
}

void OrganiserModule::ShowAlarmSound(int code)
{
    // By the entry's text: optional entries are listed only while their files exist.
    ComboBox9->setItemIndex(ComboBox9->findText(organiser::AlarmSoundEntryName(code)));
    ToolButton59->setEnabled(code == organiser::SoundUser);
}

void OrganiserModule::ShowAlarm(int k)
{
    if (!DateTimePicker4)
        return;
    SelectedAlarm = k;
    organiser::TAlarmClock &a = AlarmClocks[k];
    // A stored date or time that is not valid (a missing section reads as zeros) leaves the
    // picker on what it shows; the alarm keeps its values until the user sets them.
    const QDate date(a.Year, a.Month, a.Day);
    if (date.isValid() && date >= DateTimePicker4->MinDate() && date <= DateTimePicker4->MaxDate())
        DateTimePicker4->setDate(date);
    const QTime time(a.Hours, a.Minutes, a.Seconds);
    if (time.isValid())
        DateTimePicker5->setTime(time);
    ShowAlarmSound(a.Sound);
    const bool onDate = a.AlarmDate, onTime = a.AlarmTime;
    DateCheck->setChecked(onDate);
    TimeCheck->setChecked(onTime);
    ToolButton54->setDown(a.AlarmOn);
    EnableAlarmPickers(a);
}

void OrganiserModule::ShowSelectedAlarm()
{
    ui::TSpeedButton *const buttons[organiser::AlarmCount] = {Alarm1Button, Alarm2Button, Alarm3Button, Alarm4Button};
    const int k = std::clamp(SelectedAlarm, 1, organiser::AlarmCount);
    if (buttons[k - 1])
        buttons[k - 1]->setDown(true);
    ShowAlarm(k);
}

void OrganiserModule::Alarm1ButtonClick(QObject *) { ShowAlarm(1); }
void OrganiserModule::Alarm2ButtonClick(QObject *) { ShowAlarm(2); }
void OrganiserModule::Alarm3ButtonClick(QObject *) { ShowAlarm(3); }
void OrganiserModule::Alarm4ButtonClick(QObject *) { ShowAlarm(4); }

void OrganiserModule::DateTimePicker4Change(QObject *)
{
    organiser::TAlarmClock &a = ShownAlarm();
    const QDate d = DateTimePicker4->Date();
    a.Year = static_cast<std::uint16_t>(d.year());
    a.Month = static_cast<std::uint16_t>(d.month());
    a.Day = static_cast<std::uint16_t>(d.day());
}

void OrganiserModule::DateTimePicker5Change(QObject *)
{
    organiser::TAlarmClock &a = ShownAlarm();
    const QTime t = DateTimePicker5->Time();
    a.Hours = static_cast<std::uint16_t>(t.hour());
    a.Minutes = static_cast<std::uint16_t>(t.minute());
    a.Seconds = static_cast<std::uint16_t>(t.second());
}

void OrganiserModule::ComboBox9Change(QObject *)
{
    const int code = organiser::AlarmSoundCodeOfEntry(ComboBox9->Text());
    ToolButton59->setEnabled(code == organiser::SoundUser);
    if (code < 0)
        return;
    LegacyAlarm.Sound = static_cast<std::uint16_t>(code);
    ShownAlarm().Sound = static_cast<std::uint16_t>(code);
}

void OrganiserModule::DateCheckClick(QObject *)
{
    organiser::TAlarmClock &a = ShownAlarm();
    a.AlarmDate = DateCheck->Checked();
    DateTimePicker4->setEnabled(a.AlarmDate && a.AlarmOn);
}

void OrganiserModule::TimeCheckClick(QObject *)
{
    organiser::TAlarmClock &a = ShownAlarm();
    a.AlarmTime = TimeCheck->Checked();
    DateTimePicker5->setEnabled(a.AlarmTime && a.AlarmOn);
}

void OrganiserModule::ToolButton54Click(QObject *)
{
    organiser::TAlarmClock &a = ShownAlarm();
    const bool on = ToolButton54->Down();
    a.AlarmOn = on;
    LegacyAlarm.AlarmOn = on;
    EnableAlarmPickers(a);
    if (on && BitBtn23)
        BitBtn23->setEnabled(true);
}

template <class F>
auto OrganiserModule::WithTopmostLowered(F prompt)
{
    TForm1 &f = form();
    auto keepOnTop = [&f](bool on) { platform::SetWindowFlagInPlace(&f, Qt::WindowStaysOnTopHint, on); };
    if (f.AlwaysOnTop)
        keepOnTop(false);
    auto answer = prompt();
    if (f.AlwaysOnTop)
        keepOnTop(true);
    return answer;
}

void OrganiserModule::BitBtn22Click(QObject *)
{
    organiser::TAlarmClock &a = ShownAlarm();
    QString note = a.Note;
    const bool ok = WithTopmostLowered([&] {
        return form().Platform().dialogs->inputQuery(QStringLiteral("Alarm Note"),
                                                     QStringLiteral("Please enter your alarm note."), note);
    });
    if (ok)
        a.Note = note.left(organiser::MaxFieldLength);
}

bool OrganiserModule::PlayAlarmSound(int code, const QString &userPath, bool loop)
{
    TForm1 &f = form();
    const QString file = organiser::AlarmSoundFile(code, userPath);
    if (file.isEmpty())
        return false;
    // A user sound that is not a wave file (a MIDI file chosen by the Windows program) has no
    // player here and stays silent.
    if (code == organiser::SoundUser && organiser::UserSoundTypeOf(file) != organiser::UserSoundType::Wave)
        return false;
    const QString path = code == organiser::SoundUser ? file : f.AppPath(file);
    if (path.isEmpty())
        return false;
    return f.Platform().sound->play(path, loop) && loop;
}

void OrganiserModule::BitBtn23Click(QObject *)
{
    PlayAlarmSound(organiser::AlarmSoundCodeOfEntry(ComboBox9->Text()), ShownAlarm().Path, false);
}

void OrganiserModule::ToolButton59Click(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const QString file = WithTopmostLowered([&] {
        return p.dialogs->openFileName(QStringLiteral("Choose User Sound"), f.AppPath(QStringLiteral("Sounds")),
                                       QStringLiteral("Wave Files (*.wav *.WAV);;Midi Files (*.mid *.MID)"));
    });
    if (file.isEmpty())
        return;
    QString refusal;
    switch (organiser::UserSoundTypeOf(file)) {
    case organiser::UserSoundType::Wave: break;
    case organiser::UserSoundType::Midi:
        refusal = QStringLiteral("Midi files cannot be played by Velmiro on this system! Please choose a wave file.");
        break;
    case organiser::UserSoundType::Other: refusal = organiser::NotASoundFileText(file); break;
    }
    if (!refusal.isEmpty()) {
        p.dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"), refusal, platform::BtnOk);
        return;
    }
    organiser::TAlarmClock &a = ShownAlarm();
    const int code = organiser::AlarmSoundCodeOfEntry(ComboBox9->Text());
    if (code >= 0)
        a.Sound = static_cast<std::uint16_t>(code);
    a.Path = file.left(organiser::MaxFieldLength);
}

// ---- Ringing ------------------------------------------------------------------------------

void OrganiserModule::CheckAlarmClocks()
{
    TForm1 &f = form();
    // Alarms keep to today's date on the clock, whatever day the calendar shows; the same
    // reading of the clock moves the calendar back to today.
    const QDateTime now = f.HomeNow();
    const QDateTime after = alarmsCheckedUpTo_;
    alarmsCheckedUpTo_ = now;
    for (int k = 1; k <= organiser::AlarmCount; ++k) {
        organiser::TAlarmClock &a = AlarmClocks[k];
        if (!a.AlarmOn || !organiser::AlarmDueBetween(a, after, now))
            continue;
        if (std::find(pendingAlarms_.begin(), pendingAlarms_.end(), k) != pendingAlarms_.end())
            continue;
        if (organiser::KindOf(a) == organiser::AlarmKind::DateOnly) {
            // Off before its box opens, so the ticks under the box do not ring it again; the
            // editor follows when it shows this alarm.
            a.AlarmOn = false;
            if (ToolButton54 && SelectedAlarm == k) {
                ToolButton54->setDown(false);
                ToolButton54Click(ToolButton54);
            }
        }
        pendingAlarms_.push_back(k);
    }
    // The boxes open after the tick has returned: a box opened inside the tick would hold the
    // timer, and with it every clock, until it closed.
    if (!pendingAlarms_.empty() && !alarmRingPosted_) {
        alarmRingPosted_ = true;
        QMetaObject::invokeMethod(
            &f, [this] { RingPendingAlarms(); }, Qt::QueuedConnection);
    }
}

void OrganiserModule::RingPendingAlarms()
{
    alarmRingPosted_ = false;
    while (!pendingAlarms_.empty()) {
        const int k = pendingAlarms_.front();
        pendingAlarms_.pop_front();
        RingAlarm(k);
    }
}

void OrganiserModule::RingAlarm(int k)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    organiser::TAlarmClock &a = AlarmClocks[k];
    // A date-only alarm was switched off when it was found due.
    const bool dateOnly = organiser::KindOf(a) == organiser::AlarmKind::DateOnly;
    const bool loops = PlayAlarmSound(a.Sound, a.Path, organiser::AlarmSoundLoops(a.Sound));
    if (a.Note.isEmpty())
        a.Note = organiser::DefaultAlarmNote;
    // Brought up without taking the focus from where the user is typing.
    f.raise();
    const QString note = a.Note;
    if (dateOnly) {
        p.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Information"), note, platform::BtnOk);
        if (loops)
            p.sound->stop();
        return;
    }
    const int answer = p.dialogs->messageBoxWithCaptions(
        platform::MsgKind::Information, note, platform::BtnAbort | platform::BtnRetry | platform::BtnIgnore,
        {QStringLiteral("Cancel"), QStringLiteral("Snooze 5"), QStringLiteral("Snooze 10")}, platform::BtnRetry);
    // However the box was closed, a looping sound ends with it.
    if (loops)
        p.sound->stop();
    if (answer != platform::BtnRetry && answer != platform::BtnIgnore)
        return;
    organiser::SnoozeAlarm(a, answer == platform::BtnRetry ? kShortSnooze : kLongSnooze);
    if (DateTimePicker5 && SelectedAlarm == k) {
        DateTimePicker5->setTime(QTime(a.Hours, a.Minutes, a.Seconds, DateTimePicker5->Time().msec()));
        const QDate date(a.Year, a.Month, a.Day);
        if (date.isValid())
            DateTimePicker4->setDate(date);
    }
}
