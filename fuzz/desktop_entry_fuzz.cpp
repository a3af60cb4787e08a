// Desktop entry files from the autostart and application folders and the file-type lists beside
// them: any bytes must parse, the command shown must read back as the command, and the override
// made from them must read back as switched off.
#include "fuzz_input.h"
#include "utilities/core/desktop_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const utilities::DesktopEntry e = utilities::ParseDesktopEntry(bytes);
    fuzz::require(!e.launcher || !e.exec.trimmed().isEmpty());
    // The command the tools menus would start: no empty words but quoted ones.
    const QStringList words = utilities::SplitExecLine(e.exec, {e.name, e.icon, QStringLiteral("/a/b.desktop")});
    if (!e.exec.contains(QLatin1Char('"')) && !e.exec.contains(QLatin1Char('\'')))
        fuzz::require(!words.contains(QString()));
    // The command as the startup programs list shows it reads back as the same words (a percent
    // sign there is itself, not a field code).
    if (!words.join(QString()).contains(QLatin1Char('%')))
        fuzz::require(utilities::SplitExecLine(utilities::CommandLineText(words)) == words);
    utilities::AutostartVerdictOf(e, {QStringLiteral("ubuntu"), QStringLiteral("GNOME")},
                                  [](const QString &program) { return program.size() % 2 == 0; });
    utilities::MimeApplicationIds(bytes, QStringLiteral("text/plain"));
    if (bytes.size() <= utilities::kMaxDesktopEntryBytes / 2)
        fuzz::require(utilities::ParseDesktopEntry(utilities::HiddenOverrideOf(bytes)).hidden);
    return 0;
}
