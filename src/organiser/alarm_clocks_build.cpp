// The "Alarm Clock" group of the Options page: the four alarm buttons, the date and time
// pickers with their conditions, the sound list, and the on/off, sound, note and test buttons.
#include "app/form1.h"

#include "organiser/core/alarm_clocks.h"
#include "platform/box_owner.h"
#include "platform/title_bar.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/lists.h"
#include "ui/page_kit.h"
#include "ui/window_keys.h"

#include <QWidget>

using ui::kit::Handler;

void OrganiserModule::BuildAlarmClockGroup(QWidget *page)
{
    TForm1 &f = form();
    // The page has no free room for the group: a button under "Save Settings" opens it in a
    // small window of its own, kept above the main window, where it stays until closed. The
    // window is at least as wide as the window manager needs to write "Alarm Clock" whole.
    AlarmClockButton = new ui::TButton(page, QStringLiteral("AlarmClockButton"), QStringLiteral("Alarm Clock"));
    AlarmClockButton->setBounds(474, 334, 92, 25);
    AlarmClockButton->setHint(QStringLiteral("Set The Alarm Clocks"));
    AlarmWindow = new QWidget(&f, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    AlarmWindow->setObjectName(QStringLiteral("AlarmWindow"));
    AlarmWindow->setWindowTitle(QStringLiteral("Alarm Clock"));
    AlarmWindow->setFont(f.font());
    AlarmWindow->setFixedSize(200, 114);
    ui::CloseOnEscape(AlarmWindow);
    AlarmClockButton->OnClick = [this](QObject *) { platform::ShowInFront(AlarmWindow); };
    AlarmGroupBox = new ui::TGroupBox(AlarmWindow, QStringLiteral("AlarmGroupBox"), QStringLiteral("Alarm Clock"));
    AlarmGroupBox->setBounds(2, 2, 196, 110);
    QWidget *box = AlarmGroupBox;

    ui::TSpeedButton **alarmButtons[organiser::AlarmCount] = {&Alarm1Button, &Alarm2Button, &Alarm3Button,
                                                              &Alarm4Button};
    void (OrganiserModule::*clicks[organiser::AlarmCount])(QObject *) = {
        &OrganiserModule::Alarm1ButtonClick, &OrganiserModule::Alarm2ButtonClick, &OrganiserModule::Alarm3ButtonClick,
        &OrganiserModule::Alarm4ButtonClick};
    for (int k = 0; k < organiser::AlarmCount; ++k) {
        auto *button = new ui::TSpeedButton(box, QStringLiteral("Alarm%1Button").arg(k + 1), QString::number(k + 1));
        button->setBounds(4 + k * 18, 14, 17, 20);
        button->setGroupIndex(1);
        button->OnClick = Handler(f, clicks[k]);
        *alarmButtons[k] = button;
    }

    // A check button on its own: each click toggles it.
    ToolButton54 = new ui::TToolButton(box, QStringLiteral("ToolButton54"), QStringLiteral("On"));
    ToolButton54->setStyle(ui::tbsCheck);
    ToolButton54->setBounds(148, 13, 44, 22);
    ToolButton54->setHint(QStringLiteral("Alarm On/Off"));
    ToolButton54->OnClick = Handler(f, &OrganiserModule::ToolButton54Click);

    DateTimePicker4 = new ui::TDateTimePicker(box, QStringLiteral("DateTimePicker4"));
    DateTimePicker4->setBounds(4, 37, 100, 21);
    // Narrow pickers: the date and time are typed or stepped with the keys and the wheel.
    DateTimePicker4->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker4->setCalendarPopup(false);
    DateTimePicker4->setButtonSymbols(QAbstractSpinBox::NoButtons);
    DateTimePicker4->setMinDate(QDate(1753, 1, 1));
    DateTimePicker4->setMaxDate(QDate(2150, 12, 31));
    DateTimePicker4->setHint(QStringLiteral("Alarm Date"));
    DateTimePicker4->setEnabled(false);
    DateTimePicker4->OnChange = Handler(f, &OrganiserModule::DateTimePicker4Change);
    DateTimePicker5 = new ui::TDateTimePicker(box, QStringLiteral("DateTimePicker5"), ui::dtkTime);
    DateTimePicker5->setBounds(4, 60, 100, 21);
    DateTimePicker5->setButtonSymbols(QAbstractSpinBox::NoButtons);
    DateTimePicker5->setHint(QStringLiteral("Alarm Time"));
    DateTimePicker5->setEnabled(false);
    DateTimePicker5->OnChange = Handler(f, &OrganiserModule::DateTimePicker5Change);

    DateCheck = new ui::TCheckBox(box, QStringLiteral("DateCheck"), QStringLiteral("Date"));
    DateCheck->setBounds(112, 39, 52, 17);
    DateCheck->OnClick = Handler(f, &OrganiserModule::DateCheckClick);
    TimeCheck = new ui::TCheckBox(box, QStringLiteral("TimeCheck"), QStringLiteral("Time"));
    TimeCheck->setBounds(112, 62, 52, 17);
    TimeCheck->OnClick = Handler(f, &OrganiserModule::TimeCheckClick);

    // The four entries always listed; the start-up appends those whose sound files exist.
    ComboBox9 = new ui::TComboBox(box, QStringLiteral("ComboBox9"));
    ComboBox9->setBounds(4, 84, 120, 21);
    for (int code = organiser::SoundNotify; code <= organiser::SoundNone; ++code)
        ComboBox9->Add(organiser::AlarmSoundEntryName(code));
    ComboBox9->OnChange = Handler(f, &OrganiserModule::ComboBox9Change);
    ToolButton59 = new ui::TToolButton(box, QStringLiteral("ToolButton59"), QStringLiteral("..."));
    ToolButton59->setBounds(126, 84, 18, 21);
    ToolButton59->setHint(QStringLiteral("Choose User Sound"));
    ToolButton59->setEnabled(false);
    ToolButton59->OnClick = Handler(f, &OrganiserModule::ToolButton59Click);

    // Note and test show their pictures only, each with room round it inside the frame; their
    // hints name them.
    BitBtn22 = new ui::TBitBtn(box, QStringLiteral("BitBtn22"));
    BitBtn22->setBounds(146, 84, 22, 21);
    BitBtn22->setHint(QStringLiteral("Alarm Note"));
    BitBtn22->OnClick = Handler(f, &OrganiserModule::BitBtn22Click);
    BitBtn23 = new ui::TBitBtn(box, QStringLiteral("BitBtn23"));
    BitBtn23->setBounds(170, 84, 22, 21);
    BitBtn23->setHint(QStringLiteral("Test Alarm"));
    BitBtn23->OnClick = Handler(f, &OrganiserModule::BitBtn23Click);
    platform::WidenForTitles(AlarmWindow, {AlarmWindow->windowTitle()});
}
