// The tools menu: the Windows accessories and control-panel pages stand for the Linux desktop's
// own programs (file manager, terminal, text editor, calculator, system monitor, settings), each
// offered only when such a program is installed; the program's own run prompt; the power
// commands through the session, never forced; the screen saver through its D-Bus service; the
// CD drive's eject. Desktop icon positions cannot exist here and say so.
#include "app/form1.h"
#include "platform/platform.h"
#include "ui/menus.h"

#include <QProcess>

namespace {

// The programs that stand for each accessory, in the order they are looked for.
const char *const kFileManagers[] = {"nautilus", "dolphin", "thunar", "nemo", "caja", "pcmanfm-qt", "pcmanfm", nullptr};
const char *const kTerminals[] = {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal",
                                  "mate-terminal",       "lxterminal",     "xterm",   nullptr};
const char *const kEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed", nullptr};
const char *const kMonitors[] = {"gnome-system-monitor",
                                 "plasma-systemmonitor",
                                 "ksysguard",
                                 "xfce4-taskmanager",
                                 "mate-system-monitor",
                                 "lxtask",
                                 nullptr};
const char *const kSettings[] = {"gnome-control-center", "systemsettings", "xfce4-settings-manager",
                                 "mate-control-center",  "lxqt-config",    nullptr};

const char *const *candidatesOf(UtilitiesModule::ToolKind kind)
{
    switch (kind) {
    case UtilitiesModule::ToolFileManager: return kFileManagers;
    case UtilitiesModule::ToolTerminal: return kTerminals;
    case UtilitiesModule::ToolTextEditor: return kEditors;
    case UtilitiesModule::ToolSystemMonitor: return kMonitors;
    case UtilitiesModule::ToolSettings: return kSettings;
    case UtilitiesModule::ToolCalculator: break;
    }
    return kSettings;
}

}  // namespace

QString UtilitiesModule::ToolProgram(ToolKind kind) const
{
    const platform::Platform &p = form().Platform();
    // The calculator is the one the Convert page's tool bar starts.
    if (kind == ToolCalculator)
        return p.machine->calculatorProgram();
    const platform::Desktop &d = *p.desktop;
    for (const char *const *name = candidatesOf(kind); *name; ++name) {
        const QString found = d.findProgram(QLatin1String(*name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void UtilitiesModule::StartTool(ToolKind kind)
{
    platform::Platform &p = form().Platform();
    const QString program = ToolProgram(kind);
    if (program.isEmpty() || !p.shell->startProgram(program, {}))
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              program.isEmpty() ? QStringLiteral("No such program is installed.")
                                                : QStringLiteral("Unable to start %1.").arg(program),
                              platform::BtnOk);
}

void UtilitiesModule::RunProgram1Click(QObject *)
{
    platform::Platform &p = form().Platform();
    QString line;
    if (!p.dialogs->inputQuery(QStringLiteral("Run Program"),
                               QStringLiteral("Type the name of a program, and its arguments, to start it:"), line))
        return;
    // The line is split into the program and its arguments as a shell would quote them, but no
    // shell runs it: no variables, wildcards, pipes or second commands.
    const QStringList words = QProcess::splitCommand(line);
    if (words.isEmpty())
        return;
    if (!p.shell->startProgram(words.first(), words.mid(1)))
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Run Program"),
                              QStringLiteral("Unable to start %1.").arg(words.first()), platform::BtnOk);
}

// ---- Power -----------------------------------------------------------------------------------

void UtilitiesModule::RequestPower(platform::PowerAction action)
{
    platform::Platform &p = form().Platform();
    QString error;
    if (!p.desktop->requestPower(action, &error))
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("The system did not accept the request: ") + error, platform::BtnOk);
}

void UtilitiesModule::TurnOffComputer1Click(QObject *)
{
    if (PromptOnRestart &&
        form().Platform().dialogs->messageBox(platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
                                              QStringLiteral("Are you sure you want to turn off your computer?"),
                                              platform::BtnYes | platform::BtnNo) != platform::BtnYes)
        return;
    RequestPower(platform::PowerAction::PowerOff);
}

void UtilitiesModule::RestartWindows3Click(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    // On the first start with "Run at Startup" ticked the autostart entry is made first, so the
    // program comes back after the restart.
    if (f.TimesUsed == 1 && f.RunAtStartup) {
        QString error;
        if (!p.autostart->installPermanent(&error))
            p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                                  QStringLiteral("Velmiro could not be set to start at login: ") + error,
                                  platform::BtnOk);
    }
    if (PromptOnRestart && p.dialogs->messageBox(platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
                                                 QStringLiteral("Are you sure you want to restart your computer?"),
                                                 platform::BtnYes | platform::BtnNo) != platform::BtnYes)
        return;
    RequestPower(platform::PowerAction::Reboot);
}

void UtilitiesModule::HibernateComputer1Click(QObject *) { RequestPower(platform::PowerAction::Hibernate); }

// ---- Screen saver ----------------------------------------------------------------------------

void UtilitiesModule::ActivateScreenSaverClick(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    QString error;
    if (f.PreventScreenSaver1 && f.PreventScreenSaver1->Checked())
        PreventScreenSaver1Click(nullptr);
    if (!p.desktop->activateScreenSaver(&error))
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("The screen saver could not be started: ") + error, platform::BtnOk);
}

void UtilitiesModule::PreventScreenSaver1Click(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const bool prevent = !ScreenSaverHeldOff;
    QString error;
    if (!p.desktop->inhibitScreenSaver(prevent, &error)) {
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("The screen saver did not answer: ") + error, platform::BtnOk);
        return;
    }
    ScreenSaverHeldOff = prevent;
    f.ScreenSaverEnabled = prevent ? 0 : 1;
    for (ui::TMenuItem *item : {f.PreventScreenSaver1, f.PreventScreenSaver2})
        if (item)
            item->setChecked(prevent);
}

// ---- Eject -----------------------------------------------------------------------------------

void UtilitiesModule::EjectCDClick(QObject *)
{
    platform::Platform &p = form().Platform();
    const QStringList drives = p.desktop->opticalDrives();
    if (drives.isEmpty())
        return;
    // Shift: the second drive, Ctrl: the third; the last one found when there are fewer.
    qsizetype index = 0;
    if (p.keyboard->shiftDown())
        index = 1;
    else if (p.keyboard->ctrlDown())
        index = 2;
    QString error;
    const QString drive = drives.value(qMin(index, drives.size() - 1));
    if (!p.desktop->ejectDisc(drive, &error))
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("Unable to open the drive %1: %2").arg(drive, error), platform::BtnOk);
}

// ---- Desktop icons ---------------------------------------------------------------------------

void UtilitiesModule::DesktopIconsClick(QObject *)
{
    form().Platform().dialogs->messageBox(
        platform::MsgKind::Information, QStringLiteral("Velmiro"),
        QStringLiteral("Desktop icons cannot be saved, restored or hidden on Linux: the icons belong to the "
                       "desktop's file manager, each Linux desktop keeps them in its own way, and no program may "
                       "read another program's memory."),
        platform::BtnOk);
}

void UtilitiesModule::ToolButton58MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        DesktopIconsClick(Sender);
}

// ---- The menu --------------------------------------------------------------------------------

void UtilitiesModule::BuildToolsMenu(ui::TPopupMenu *menu)
{
    TForm1 &f = form();
    auto item = [&](ui::TMenuItem *&member, const char *name, const char *caption,
                    void (UtilitiesModule::*click)(QObject *)) {
        member = new ui::TMenuItem(menu, QLatin1String(name), QLatin1String(caption));
        member->OnClick = [this, click](QObject *s) { (this->*click)(s); };
        menu->add(member);
    };
    struct Tool {
        ui::TMenuItem *TForm1::*member;
        const char *name, *caption;
        ToolKind kind;
    };
    const Tool tools[] = {
        {&TForm1::Calculator1, "Calculator1", "Calculator", ToolCalculator},
        {&TForm1::Explorer1, "Explorer1", "File Manager", ToolFileManager},
        {&TForm1::MSDOSPrompt1, "MSDOSPrompt1", "Terminal", ToolTerminal},
        {&TForm1::Notepad1, "Notepad1", "Text Editor", ToolTextEditor},
        {&TForm1::DateTimeSettings1, "DateTimeSettings1", "System Monitor ...", ToolSystemMonitor},
        {&TForm1::ControlPanel1, "ControlPanel1", "Settings ...", ToolSettings},
    };
    for (const Tool &t : tools) {
        // A tool without a program on this system is not offered.
        if (ToolProgram(t.kind).isEmpty())
            continue;
        auto *it = new ui::TMenuItem(menu, QLatin1String(t.name), QLatin1String(t.caption));
        const ToolKind kind = t.kind;
        it->OnClick = [this, kind](QObject *) { StartTool(kind); };
        menu->add(it);
        f.*t.member = it;
    }
    item(f.RunProgram1, "RunProgram1", "Run Program ...", &UtilitiesModule::RunProgram1Click);
    menu->add(new ui::TMenuItem(menu, QStringLiteral("N21"), QStringLiteral("-")));
    item(f.ActivateScreenSaver, "ActivateScreenSaver", "Activate Screen Saver",
         &UtilitiesModule::ActivateScreenSaverClick);
    item(f.PreventScreenSaver1, "PreventScreenSaver1", "Prevent Screen Saver",
         &UtilitiesModule::PreventScreenSaver1Click);
    if (!f.Platform().desktop->opticalDrives().isEmpty())
        item(f.EjectCD, "EjectCD", "Eject CD", &UtilitiesModule::EjectCDClick);
    item(f.SaveDesktop1, "SaveDesktop1", "Save Desktop", &UtilitiesModule::DesktopIconsClick);
    item(f.RestoreDesktop1, "RestoreDesktop1", "Restore Desktop", &UtilitiesModule::DesktopIconsClick);
    item(f.HideDesktopIconsInMenu, "HideDesktopIconsInMenu", "Hide Desktop Icons", &UtilitiesModule::DesktopIconsClick);
    item(f.CreateShortcut1, "CreateShortcut1", "Create Shortcuts/URLs", &UtilitiesModule::CreateShortcut1Click);
    menu->add(new ui::TMenuItem(menu, QStringLiteral("N22"), QStringLiteral("-")));
    item(f.HibernateComputer1, "HibernateComputer1", "Hibernate Computer", &UtilitiesModule::HibernateComputer1Click);
    item(f.RestartWindows3, "RestartWindows3", "Restart Computer", &UtilitiesModule::RestartWindows3Click);
    item(f.TurnOffComputer3, "TurnOffComputer3", "Turn Off Computer", &UtilitiesModule::TurnOffComputer1Click);
    menu->add(new ui::TMenuItem(menu, QStringLiteral("N23"), QStringLiteral("-")));
}
