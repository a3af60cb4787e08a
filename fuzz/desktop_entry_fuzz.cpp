// Desktop entry files from the autostart and application folders and the file-type lists beside
// them: any bytes must parse, and the override made from them must read back as switched off.
#include "fuzz_input.h"
#include "utilities/core/desktop_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const utilities::DesktopEntry e = utilities::ParseDesktopEntry(bytes);
    fuzz::require(!e.launcher || !e.exec.trimmed().isEmpty());
    utilities::StripOuterQuotes(e.exec);
    // The command the tools menus would start: no empty words.
    fuzz::require(!utilities::SplitExecLine(e.exec).contains(QString()));
    utilities::MimeApplicationIds(bytes, QStringLiteral("text/plain"));
    if (bytes.size() <= utilities::kMaxDesktopEntryBytes / 2)
        fuzz::require(utilities::ParseDesktopEntry(utilities::HiddenOverrideOf(bytes)).hidden);
    return 0;
}
