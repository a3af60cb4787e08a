/*
 * Picks the command that starts a desktop program for a given tool, and words the message for when
 * there is none. A fixed table holds what each tool needs; NeedOf looks a tool up there, and
 * ChooseToolCommand works through that need in three stages: file type defaults, listed commands,
 * then desktop categories. Program lookup and the installed applications come in from the caller,
 * so nothing here searches the disk or starts a process.
 */
#include "utilities/core/tool_launchers.h"

#include <map>

namespace utilities {

namespace {

using C = QStringList;

// Built once, on the first call, and kept until the program ends, so references into it stay
// valid. The order within a command list is the preference, since the first program found wins.
// Two tools may share a program and differ by its arguments, as FreeCell and Solitaire do with
// sol.
const std::map<Tool, ToolNeed> &needs()
{
    // Well-known programs of the GNOME, KDE, Xfce, MATE, Cinnamon and LXQt desktops, the
    // desktop's own first.
    static const std::map<Tool, ToolNeed> table = {
        {Tool::Calculator,
         {"calculator",
          nullptr,
          {C{"gnome-calculator"}, C{"kcalc"}, C{"galculator"}, C{"mate-calc"}},
          {"Calculator"},
          {}}},
        {Tool::FileManager,
         {"file manager",
          "inode/directory",
          {C{"nautilus"}, C{"dolphin"}, C{"thunar"}, C{"nemo"}, C{"caja"}, C{"pcmanfm-qt"}, C{"pcmanfm"}},
          {"FileManager"},
          {}}},
        {Tool::FreeCell,
         {"card game",
          nullptr,
          {C{"sol", "--variation", "freecell"}, C{"kpat", "--gametype", "freecell"}},
          {"CardGame"},
          {}}},
        {Tool::Solitaire, {"card game", nullptr, {C{"sol"}, C{"kpat"}}, {"CardGame"}, {}}},
        {Tool::MediaPlayer,
         {"media player",
          nullptr,
          {C{"totem"}, C{"celluloid"}, C{"vlc"}, C{"dragon"}, C{"parole"}, C{"smplayer"}, C{"rhythmbox"}, C{"elisa"}},
          {"AudioVideo", "Player"},
          {}}},
        {Tool::Terminal,
         {"terminal",
          nullptr,
          {C{"x-terminal-emulator"}, C{"gnome-terminal"}, C{"konsole"}, C{"xfce4-terminal"}, C{"mate-terminal"},
           C{"lxterminal"}, C{"xterm"}},
          {"TerminalEmulator"},
          {}}},
        {Tool::TextEditor,
         {"text editor",
          "text/plain",
          {C{"gnome-text-editor"}, C{"gedit"}, C{"kate"}, C{"kwrite"}, C{"mousepad"}, C{"pluma"}, C{"xed"}},
          {"TextEditor"},
          {}}},
        {Tool::PictureEditor,
         {"picture editor",
          nullptr,
          {C{"pinta"}, C{"kolourpaint"}, C{"drawing"}, C{"mtpaint"}, C{"gimp"}},
          {"RasterGraphics"},
          {"Viewer", "Scanning"}}},
        {Tool::PhoneDialer, {"phone dialer", nullptr, {C{"gnome-calls"}, C{"linphone"}}, {"Telephony"}, {}}},
        {Tool::DiskChecker, {"disk checker", nullptr, {C{"gnome-disks"}, C{"partitionmanager"}}, {}, {}}},
        {Tool::WordProcessor,
         {"word processor",
          "application/vnd.oasis.opendocument.text",
          {C{"libreoffice", "--writer"}, C{"abiword"}, C{"calligrawords"}},
          {"WordProcessor"},
          {}}},
        {Tool::SoftwareManager,
         {"software manager",
          nullptr,
          {C{"gnome-software"}, C{"plasma-discover"}, C{"mintinstall"}, C{"pamac-manager"}},
          {"PackageManager"},
          {}}},
        {Tool::Backup, {"backup program", nullptr, {C{"deja-dup"}, C{"backintime-qt"}, C{"kbackup"}}, {}, {}}},
        {Tool::Settings,
         {"settings program",
          nullptr,
          {C{"gnome-control-center"}, C{"systemsettings"}, C{"xfce4-settings-manager"}, C{"mate-control-center"},
           C{"cinnamon-settings"}, C{"lxqt-config"}},
          {},
          {}}},
        {Tool::DiskUsage,
         {"disk usage analyser", nullptr, {C{"baobab"}, C{"filelight"}, C{"qdirstat"}, C{"k4dirstat"}}, {}, {}}},
        {Tool::DisplaySettings,
         {"display settings program",
          nullptr,
          {C{"gnome-control-center", "display"}, C{"systemsettings", "kcm_kscreen"}, C{"xfce4-display-settings"},
           C{"cinnamon-settings", "display"}, C{"mate-display-properties"}, C{"lxqt-config-monitor"}, C{"arandr"},
           C{"lxrandr"}},
          {},
          {}}},
        {Tool::NetworkSettings,
         {"network settings program",
          nullptr,
          {C{"gnome-control-center", "network"}, C{"systemsettings", "kcm_networkmanagement"},
           C{"cinnamon-settings", "network"}, C{"nm-connection-editor"}},
          {},
          {}}},
        {Tool::FirewallSettings, {"firewall settings program", nullptr, {C{"gufw"}, C{"firewall-config"}}, {}, {}}},
        {Tool::DateTimeSettings,
         {"date and time settings program",
          nullptr,
          {C{"gnome-control-center", "datetime"}, C{"systemsettings", "kcm_clock"}, C{"cinnamon-settings", "calendar"},
           C{"lxqt-admin-time"}, C{"time-admin"}},
          {},
          {}}},
        {Tool::SystemMonitor,
         {"system monitor",
          nullptr,
          {C{"gnome-system-monitor"}, C{"plasma-systemmonitor"}, C{"ksysguard"}, C{"xfce4-taskmanager"},
           C{"mate-system-monitor"}, C{"lxtask"}},
          {"System", "Monitor"},
          {}}},
        {Tool::SystemRestore,
         {"system restore program", nullptr, {C{"timeshift-launcher"}, C{"timeshift-gtk"}}, {}, {}}},
        {Tool::VolumeControl,
         {"volume control",
          nullptr,
          {C{"pavucontrol"}, C{"pavucontrol-qt"}, C{"gnome-control-center", "sound"},
           C{"systemsettings", "kcm_pulseaudio"}, C{"cinnamon-settings", "sound"}, C{"mate-volume-control"},
           C{"xfce4-mixer"}},
          {"Audio", "Mixer"},
          {}}},
    };
    return table;
}

// An entry that can start a program here: shown in menus, without a terminal, its program
// installed. The command with the program as found.
QStringList usable(const DesktopEntry &e, const std::function<QString(const QString &)> &findProgram)
{
    if (!e.launcher || e.hidden || e.noDisplay || e.terminal)
        return {};
    // The program comes first and its arguments after; an empty list has to be turned away here
    // because first() below needs an element.
    QStringList command = SplitExecLine(e.exec);
    if (command.isEmpty())
        return {};
    const QString found = findProgram(command.first());
    if (found.isEmpty())
        return {};
    // Only the program is replaced by its path as found; the arguments from the entry stay as they
    // were split.
    command.first() = found;
    return command;
}

}  // namespace

// at() throws std::out_of_range for a tool without a table entry, so a new Tool value needs a row
// in needs().
const ToolNeed &NeedOf(Tool tool) { return needs().at(tool); }

// The names come from the same command list that ChooseToolCommand tries, so a program added to
// the table is both searched for and suggested.
QString NoToolText(Tool tool)
{
    // The programs looked for, each once: installing any of them mends it.
    const ToolNeed &need = NeedOf(tool);
    QStringList programs;
    // Arguments are left out: the command gnome-control-center display is listed as
    // gnome-control-center. Every command in the table must hold at least the program name.
    for (const QStringList &command : need.commands)
        if (!programs.contains(command.first()))
            programs << command.first();
    // Both values go into one arg() call, which fills %1 and %2 in a single pass, so a percent
    // sign in an inserted text is not taken for a placeholder.
    return QStringLiteral("No %1 is installed on this computer.\r\rAny of these programs would do: %2. Install one "
                          "with your desktop's software manager or your system's package manager, then try again.")
        .arg(QLatin1String(need.noun), programs.join(QStringLiteral(", ")));
}

// Returns at the first command that can be used. need.mimeType is not read here: the caller looks
// up the defaults for it and passes their ids, best first, and an empty list simply skips that
// stage. If the text editor's default is an installed Kate entry, Kate is chosen even when gedit
// is present.
QStringList ChooseToolCommand(const ToolNeed &need, const std::function<QString(const QString &)> &findProgram,
                              const QVector<InstalledApplication> &applications, const QStringList &mimeDefaults)
{
    // The user's own choice for the file type, when it is one of the installed applications.
    for (const QString &id : mimeDefaults)
        for (const InstalledApplication &a : applications)
            if (a.id == id)
                if (QStringList command = usable(a.entry, findProgram); !command.isEmpty())
                    return command;
    // These need no desktop entry, only a program that findProgram can locate.
    for (const QStringList &candidate : need.commands) {
        const QString found = findProgram(candidate.first());
        // For FreeCell with sol at /usr/games/sol, the result is that path followed by --variation
        // and freecell.
        if (!found.isEmpty())
            return QStringList{found} + candidate.mid(1);
    }
    // Without this return, a need with no categories would fit every application, because fits
    // starts as true and no loop would clear it.
    if (need.categories.isEmpty())
        return {};
    // The order of applications decides between several that fit. One that fits but cannot be used
    // does not end the search.
    for (const InstalledApplication &a : applications) {
        bool fits = true;
        for (const QString &c : need.categories)
            fits = fits && a.entry.categories.contains(c);
        // For the picture editor, an entry with RasterGraphics and Viewer passes the first loop
        // and is dropped here.
        for (const QString &c : need.excludedCategories)
            fits = fits && !a.entry.categories.contains(c);
        if (fits)
            if (QStringList command = usable(a.entry, findProgram); !command.isEmpty())
                return command;
    }
    // An empty list is the sign that no stage found anything; NoToolText has the wording for that
    // case.
    return {};
}

}  // namespace utilities
