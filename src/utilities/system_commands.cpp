// The tools menus: the Windows accessories and control-panel pages stand for the Linux desktop's
// own programs (file manager, terminal, editors, games, media player, the settings pages), each
// saying so when none is installed; the program's own run prompt; the power
// commands through the session, never forced; the screen saver through its D-Bus service; the
// CD drive's eject. Desktop icon positions cannot exist here and say so.
#include "app/form1.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/menus.h"
#include "utilities/core/desktop_entry.h"
#include "utilities/core/tool_launchers.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

QStringList UtilitiesModule::ToolCommand(utilities::Tool tool) const
{
    const platform::Platform &p = form().Platform();
    const platform::Desktop &d = *p.desktop;
    // The calculator is the one the Convert page's tool bar starts.
    if (tool == utilities::Tool::Calculator)
        if (const QString calculator = p.machine->calculatorProgram(); !calculator.isEmpty())
            return {calculator};
    const utilities::ToolNeed &need = utilities::NeedOf(tool);
    // The installed applications are read when asked for, so a program installed meanwhile is
    // found.
    QVector<utilities::InstalledApplication> applications;
    QStringList seen;
    for (const QString &folder : d.applicationFolders()) {
        const QDir dir(folder);
        for (const QFileInfo &file :
             dir.entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {  // the desktop's
            // A user's entry hides the system's of the same id.
            if (seen.contains(file.fileName()))
                continue;
            seen << file.fileName();
            QByteArray bytes;
            if (base::ReadWholeFile(file.absoluteFilePath(), utilities::kMaxDesktopEntryBytes, bytes) ==
                base::FileRead::Read)
                applications.append({file.fileName(), utilities::ParseDesktopEntry(bytes)});
        }
    }
    QStringList defaults;
    if (need.mimeType)
        for (const QString &list : d.mimeAppsFiles()) {
            QByteArray bytes;
            if (base::ReadWholeFile(list, 4 * 1024 * 1024, bytes) == base::FileRead::Read)
                for (const QString &id : utilities::MimeApplicationIds(bytes, QLatin1String(need.mimeType)))
                    if (!defaults.contains(id))
                        defaults << id;
        }
    return utilities::ChooseToolCommand(
        need, [&d](const QString &name) { return d.findProgram(name); }, applications, defaults);
}

void UtilitiesModule::StartTool(utilities::Tool tool)
{
    platform::Platform &p = form().Platform();
    const QStringList command = ToolCommand(tool);
    if (command.isEmpty()) {
        p.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"), utilities::NoToolText(tool),
                              platform::BtnOk);
        return;
    }
    if (!p.shell->startProgram(command.first(), command.mid(1)))
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("Unable to start %1.").arg(command.first()), platform::BtnOk);
}

void UtilitiesModule::SetDateTime1Click(QObject *) { StartTool(utilities::Tool::DateTimeSettings); }

// The startup items were what System Configuration was mostly opened for: the program's own
// startup programs window lists the desktop's autostart entries.
void UtilitiesModule::MSConfig321Click(QObject *Sender) { BitBtn24Click(Sender); }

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

void UtilitiesModule::systemRequest(std::function<void(Answered answered)> request, Answered then)
{
    if (systemRequestWaiting_)
        return;
    systemRequestWaiting_ = true;
    form().setCursor(Qt::BusyCursor);
    const std::weak_ptr<int> alive = downloadsAlive_;
    request([this, alive, then = std::move(then)](bool ok, const QString &error) {
        if (alive.expired())
            return;
        systemRequestWaiting_ = false;
        form().unsetCursor();
        if (busyDownloads_ > 0)
            form().setCursor(Qt::BusyCursor);
        then(ok, error);
    });
}

void UtilitiesModule::RequestPower(platform::PowerAction action)
{
    platform::Platform &p = form().Platform();
    systemRequest(
        [&p, action](platform::RequestDone answered) { p.desktop->requestPower(action, std::move(answered)); },
        [&p](bool ok, const QString &error) {
            if (!ok)
                p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                                      QStringLiteral("The system did not accept the request: ") + error,
                                      platform::BtnOk);
        });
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

namespace {

// Why a screen-saver command failed, for the user. Where no screen saver runs in the session
// (nothing answers for it on the session's message bus), the bus's own answer ("... was not
// provided by any .service files") tells the user nothing: the words say what is missing and
// what they can do. Any other failure is quoted, with what to do about it.
QString screenSaverFailure(bool saverRuns, bool start, const QString &error)
{
    if (!saverRuns)
        return start ? QStringLiteral("Velmiro cannot start the screen saver: no screen saver runs in this desktop "
                                      "session.\r\rTo go on, turn on the screen saver or the screen lock in your "
                                      "desktop's settings (or install the one your desktop offers, then log in "
                                      "again), and choose \"Activate Screen Saver\" once more. To lock the screen "
                                      "at once, use your desktop's own lock command.")
                     : QStringLiteral("Velmiro cannot hold the screen saver off: no screen saver runs in this "
                                      "desktop session, so none will start.\r\rTo go on, turn off the screen's "
                                      "blanking in your desktop's power or screen settings, if the screen still "
                                      "goes dark after a while.");
    return start ? QStringLiteral("The screen saver could not be started: %1\r\rTo go on, lock the screen with "
                                  "your desktop's own lock command.")
                       .arg(error)
                 : QStringLiteral("The screen saver did not answer: %1\r\rTo go on, choose \"Prevent Screen "
                                  "Saver\" again; if it still does not answer, log out and in again, which starts "
                                  "the desktop's screen saver anew.")
                       .arg(error);
}

// A screen-saver request's answer, a failure in the words for the user: told once the session
// has said whether a screen saver runs in it at all, which the request waits for too.
platform::RequestDone inWords(TForm1 &f, bool start, platform::RequestDone answered)
{
    return [&f, start, answered = std::move(answered)](bool ok, const QString &error) {
        if (ok) {
            answered(true, QString());
            return;
        }
        f.Platform().system->askScreenSaverEnabled(&f, [start, error, answered](bool saverRuns) {
            answered(false, screenSaverFailure(saverRuns, start, error));
        });
    };
}

void warnOfFailure(platform::Platform &p, bool ok, const QString &words)
{
    if (!ok)
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"), words, platform::BtnOk);
}

}  // namespace

void UtilitiesModule::ActivateScreenSaverClick(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    // A saver held off is let run first; when that fails it cannot start either, and the user is
    // told once.
    const bool held = f.MenuEntryChecked(&TForm1::PreventScreenSaver1);
    systemRequest(
        [this, &f, &p, held](platform::RequestDone answered) {
            answered = inWords(f, true, std::move(answered));
            if (!held) {
                p.desktop->activateScreenSaver(std::move(answered));
                return;
            }
            HoldScreenSaver(false, [&p, answered = std::move(answered)](bool released, const QString &error) {
                if (released)
                    p.desktop->activateScreenSaver(answered);
                else
                    answered(false, error);
            });
        },
        [&p](bool ok, const QString &words) { warnOfFailure(p, ok, words); });
}

void UtilitiesModule::PreventScreenSaver1Click(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    systemRequest(
        [this, &f](platform::RequestDone answered) {
            HoldScreenSaver(!ScreenSaverHeldOff, inWords(f, false, std::move(answered)));
        },
        [&p](bool ok, const QString &words) { warnOfFailure(p, ok, words); });
}

void UtilitiesModule::HoldScreenSaver(bool Hold, platform::RequestDone then)
{
    const std::weak_ptr<int> alive = downloadsAlive_;
    form().Platform().desktop->inhibitScreenSaver(
        Hold, [this, alive, Hold, then = std::move(then)](bool ok, const QString &error) {
            if (alive.expired())
                return;
            if (ok) {
                TForm1 &f = form();
                ScreenSaverHeldOff = Hold;
                f.ScreenSaverEnabled = Hold ? 0 : 1;
                for (AppModule::MenuEntry entry : {&TForm1::PreventScreenSaver1, &TForm1::PreventScreenSaver2})
                    f.SetMenuEntryChecked(entry, Hold);
            }
            then(ok, error);
        });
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

// ---- The menus ------------------------------------------------------------------------------

namespace {

using Member = ui::TMenuItem *TForm1::*;
using Handler = void (UtilitiesModule::*)(QObject *);

// One command of the tools menus: its item in the tray menu and in the main menu (a name of
// nullptr: not in that menu; a member: the window keeps the item), its caption, and what it
// does: start a desktop program, or run a handler. A caption "-" is a separator.
struct ToolRow {
    Member trayMember;
    const char *trayName;
    Member mainMember;
    const char *mainName;
    const char *caption;
    utilities::Tool tool;
    Handler handler;
};

constexpr utilities::Tool kNone = utilities::Tool::Calculator;  // unused where a handler is given

}  // namespace

void UtilitiesModule::BuildToolsMenu(ui::TPopupMenu *menu)
{
    AddToolItems(
        menu, [menu](ui::TMenuItem *item) { menu->add(item); }, true);
}

void UtilitiesModule::BuildToolsMenu(ui::TMenuItem *parent)
{
    AddToolItems(
        parent, [parent](ui::TMenuItem *item) { parent->add(item); }, false);
}

void UtilitiesModule::AddToolItems(QObject *owner, const std::function<void(ui::TMenuItem *)> &add, bool tray)
{
    using utilities::Tool;
    using U = UtilitiesModule;
    TForm1 &f = form();
    // The accessories and the system's settings pages each in a submenu of their own, so the
    // menu fits on a small screen.
    struct Group {
        const char *trayName, *mainName, *caption;
        std::vector<ToolRow> rows;
    };
    const Group groups[] = {
        {"Accessories1",
         "Accessories2",
         "Accessories",
         {
             {&TForm1::Calculator1, "Calculator1", nullptr, "Calculator2", "Calculator", Tool::Calculator, nullptr},
             {&TForm1::Explorer1, "Explorer1", nullptr, "Explorer2", "File Manager", Tool::FileManager, nullptr},
             {&TForm1::MSDOSPrompt1, "MSDOSPrompt1", nullptr, "MSDOSPrompt2", "Terminal", Tool::Terminal, nullptr},
             {&TForm1::Notepad1, "Notepad1", nullptr, "Notepad2", "Text Editor", Tool::TextEditor, nullptr},
             {&TForm1::Wordpad1, "Wordpad1", &TForm1::Wordpad2, "Wordpad2", "Word Processor", Tool::WordProcessor,
              nullptr},
             {&TForm1::Paintbrush1, "Paintbrush1", nullptr, "Paintbrush2", "Picture Editor", Tool::PictureEditor,
              nullptr},
             {&TForm1::MediaPlayer1, "MediaPlayer1", nullptr, "MediaPlayer2", "Media Player", Tool::MediaPlayer,
              nullptr},
             {&TForm1::PhoneDialer1, "PhoneDialer1", &TForm1::PhoneDialer2, "PhoneDialer2", "Phone Dialer",
              Tool::PhoneDialer, nullptr},
             {&TForm1::FreeCell1, "FreeCell1", &TForm1::FreCell1, "FreCell1", "FreeCell", Tool::FreeCell, nullptr},
             {&TForm1::Solitaire1, "Solitaire1", &TForm1::Solitaire2, "Solitaire2", "Solitaire", Tool::Solitaire,
              nullptr},
         }},
        {"SystemTools1",
         "SystemTools2",
         "System Tools",
         {
             {&TForm1::ControlPanel1, "ControlPanel1", nullptr, "ControlPanel2", "Settings ...", Tool::Settings,
              nullptr},
             {&TForm1::Display1, "Display1", nullptr, "Displayproperties1", "Display Settings ...",
              Tool::DisplaySettings, nullptr},
             {&TForm1::SetDateTime1, "SetDateTime1", nullptr, "SetDateTime2", "Set Date/Time ...", kNone,
              &U::SetDateTime1Click},
             {&TForm1::Test2, "Test2", &TForm1::VolumeControl1, "VolumeControl1", "Volume Control ...",
              Tool::VolumeControl, nullptr},
             {&TForm1::InternetProperties1, "InternetProperties1", &TForm1::Test1, "Test1", "Network Settings ...",
              Tool::NetworkSettings, nullptr},
             {&TForm1::SecuritySettings1, "SecuritySettings1", nullptr, "SecuritySettings2", "Firewall Settings ...",
              Tool::FirewallSettings, nullptr},
             {&TForm1::AddRemoveProgram1, "AddRemoveProgram1", nullptr, "AddorRemovePrograms1", "Software Manager ...",
              Tool::SoftwareManager, nullptr},
             {&TForm1::DateTimeSettings1, "DateTimeSettings1", nullptr, "DateTimeSettings2", "System Monitor ...",
              Tool::SystemMonitor, nullptr},
             {&TForm1::DiskCleanup1, "DiskCleanup1", &TForm1::DiskCleanup2, "DiskCleanup2", "Disk Usage ...",
              Tool::DiskUsage, nullptr},
             {&TForm1::Scandisk1, "Scandisk1", &TForm1::ScanDisk2, "ScanDisk2", "Disks ...", Tool::DiskChecker,
              nullptr},
             {&TForm1::Backup1, "Backup1", nullptr, nullptr, "Backup ...", Tool::Backup, nullptr},
             {&TForm1::SystemRestore1, "SystemRestore1", nullptr, nullptr, "System Restore ...", Tool::SystemRestore,
              nullptr},
             {&TForm1::MSConfig321, "MSConfig321", &TForm1::MicrosoftConfig321, "MicrosoftConfig321",
              "Startup Programs ...", kNone, &U::MSConfig321Click},
             {&TForm1::MicrosoftConfiguration1, "MicrosoftConfiguration1", nullptr, nullptr, "Startup Programs ...",
              kNone, &U::MSConfig321Click},
         }},
    };
    const ToolRow commands[] = {
        {&TForm1::RunProgram1, "RunProgram1", &TForm1::RunProgram2, "RunProgram2", "Run Program ...", kNone,
         &U::RunProgram1Click},
        {nullptr, "N21", nullptr, "N31", "-", kNone, nullptr},
        {&TForm1::ActivateScreenSaver, "ActivateScreenSaver", nullptr, "ActivateScreenSaver1", "Activate Screen Saver",
         kNone, &U::ActivateScreenSaverClick},
        {&TForm1::PreventScreenSaver1, "PreventScreenSaver1", &TForm1::PreventScreenSaver2, "PreventScreenSaver2",
         "Prevent Screen Saver", kNone, &U::PreventScreenSaver1Click},
        {&TForm1::EjectCD, "EjectCD", nullptr, "EjectCD1", "Eject CD", kNone, &U::EjectCDClick},
        {&TForm1::SaveDesktop1, "SaveDesktop1", nullptr, nullptr, "Save Desktop", kNone, &U::DesktopIconsClick},
        {&TForm1::RestoreDesktop1, "RestoreDesktop1", nullptr, nullptr, "Restore Desktop", kNone,
         &U::DesktopIconsClick},
        {&TForm1::HideDesktopIconsInMenu, "HideDesktopIconsInMenu", &TForm1::HideDesktopIcons1, "HideDesktopIcons1",
         "Hide Desktop Icons", kNone, &U::DesktopIconsClick},
        {&TForm1::CreateShortcut1, "CreateShortcut1", nullptr, "CreateShortcuts1", "Create Shortcuts/URLs", kNone,
         &U::CreateShortcut1Click},
        {nullptr, "N22", nullptr, "N32", "-", kNone, nullptr},
        {&TForm1::HibernateComputer1, "HibernateComputer1", nullptr, "HibernateComputer2", "Hibernate Computer", kNone,
         &U::HibernateComputer1Click},
        {&TForm1::RestartWindows3, "RestartWindows3", nullptr, "RestartWindows1", "Restart Computer", kNone,
         &U::RestartWindows3Click},
        {&TForm1::TurnOffComputer3, "TurnOffComputer3", nullptr, "TurnOffComputer1", "Turn Off Computer", kNone,
         &U::TurnOffComputer1Click},
        {nullptr, "N23", nullptr, "N33", "-", kNone, nullptr},
    };
    // One row made into an item of the given parent.
    auto make = [&](QObject *parent, const ToolRow &row) -> ui::TMenuItem * {
        const char *name = tray ? row.trayName : row.mainName;
        if (!name)
            return nullptr;
        // Without an optical drive there is nothing to open.
        if (row.handler == &U::EjectCDClick && f.Platform().desktop->opticalDrives().isEmpty())
            return nullptr;
        auto *item = new ui::TMenuItem(parent, QLatin1String(name), QLatin1String(row.caption));
        if (row.handler)
            item->OnClick = [this, h = row.handler](QObject *s) { (this->*h)(s); };
        else if (QLatin1String(row.caption) != QLatin1String("-"))
            item->OnClick = [this, t = row.tool](QObject *) { StartTool(t); };
        if (const Member m = tray ? row.trayMember : row.mainMember)
            f.*m = item;
        return item;
    };
    for (const Group &g : groups) {
        auto *sub = new ui::TMenuItem(owner, QLatin1String(tray ? g.trayName : g.mainName), QLatin1String(g.caption));
        for (const ToolRow &row : g.rows)
            if (ui::TMenuItem *item = make(sub, row))
                sub->add(item);
        add(sub);
    }
    for (const ToolRow &row : commands)
        if (ui::TMenuItem *item = make(owner, row))
            add(item);
}
