// The hourly chime: the "Chime Selection" group of the Options page, the user's own sound and
// the sound each chime code plays.
#include "app/form1.h"

#include "app/core/chime_table.h"
#include "organiser/core/alarm_clocks.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/lists.h"
#include "ui/page_control.h"

#include <QRandomGenerator>

void AppModule::BuildChimeGroup()
{
    ChimeGroupBox =
        new ui::TGroupBox(PreferencesTabSheet, QStringLiteral("ChimeGroupBox"), QStringLiteral("Chime Selection"));
    // Right of the calendar preview, the picker above its two buttons.
    ChimeGroupBox->setBounds(444, 118, 122, 64);
    ChimeComboBox = new ui::TComboBox(ChimeGroupBox, QStringLiteral("ChimeComboBox"));
    ChimeComboBox->setBounds(8, 15, 106, 21);
    // The form's own entries; the start-up appends the optional sounds it finds.
    for (int code = 0; code <= app::ChimeRandom; ++code)
        ChimeComboBox->Add(app::ChimeEntryName(code));
    ChimeComboBox->OnChange = [this](QObject *s) { ChimeComboBoxChange(s); };
    SoundButton = new ui::TButton(ChimeGroupBox, QStringLiteral("SoundButton"), QStringLiteral("New"));
    SoundButton->setBounds(8, 38, 50, 22);
    SoundButton->setHint(QStringLiteral("Choose Your Own Chime"));
    SoundButton->setEnabled(false);
    SoundButton->OnClick = [this](QObject *s) { SoundButtonClick(s); };
    BitBtn21 = new ui::TBitBtn(ChimeGroupBox, QStringLiteral("BitBtn21"), QStringLiteral("Test"));
    BitBtn21->setBounds(64, 38, 50, 22);
    BitBtn21->setHint(QStringLiteral("Test Chime"));
    BitBtn21->OnClick = [this](QObject *s) { BitBtn21Click(s); };
}

void AppModule::PlayChime(int Code)
{
    platform::Platform &p = form().Platform();
    if (Code == app::ChimeRandom) {
        QRandomGenerator draw(static_cast<quint32>(p.clock->now().toMSecsSinceEpoch()));
        Code = app::DrawRandomChimeCode([&draw] { return static_cast<int>(draw.bounded(app::ChimeCodeCount)); });
    }
    const QString file = app::ChimeSoundFile(Code, ChimeUserPath);
    if (file.isEmpty())
        return;
    const QString path = AppPath(file);
    // A missing or unplayable file leaves the hour silent; nothing is reported.
    if (!path.isEmpty())
        p.sound->play(path);
}

void AppModule::ChimeComboBoxChange(QObject *)
{
    // The entry's own code: the optional entries follow the form's five only as far as their
    // files exist, so the position alone does not tell which chime it is.
    const int code = app::ChimeCodeOfEntry(ChimeComboBox->Text());
    ChimeSound = code >= 0 ? code : ChimeComboBox->ItemIndex();
    SoundButton->setEnabled(ChimeSound == app::ChimeUserSound);
}

void AppModule::ShowChimeChoice()
{
    // A chime whose optional entry is missing (its sound file is gone) shows no entry.
    ChimeComboBox->setItemIndex(ChimeComboBox->findText(app::ChimeEntryName(ChimeSound)));
    SoundButton->setEnabled(ChimeSound == app::ChimeUserSound);
}

void AppModule::SoundButtonClick(QObject *)
{
    platform::Platform &p = form().Platform();
    const QString file = p.dialogs->openFileName(QStringLiteral("Open"), AppPath(QStringLiteral("Sounds")),
                                                 QStringLiteral("Wave Files (*.wav *.WAV);;Midi Files (*.mid *.MID)"));
    if (file.isEmpty())
        return;
    switch (app::ChimeFileKindOf(file)) {
    case app::ChimeFileKind::Wave:
        ChimeSound = app::ChimeUserSound;
        ChimeUserPath = (file + QLatin1Char(' ')).left(255);
        return;
    case app::ChimeFileKind::Midi:
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("Velmiro cannot play MIDI files on this system.\r"
                                             "Please choose a WAV file for the chime."),
                              platform::BtnOk);
        return;
    case app::ChimeFileKind::Other:
        p.dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"), organiser::NotASoundFileText(file),
                              platform::BtnOk);
        return;
    }
}

void AppModule::BitBtn21Click(QObject *) { PlayChime(ChimeSound); }
