// The stamp of a backup folder (DATA.INI): any bytes must parse, and what is taken from them must
// be the defaults or a date and a time of the form the program writes.
#include "base/ini_file.h"
#include "fuzz_input.h"
#include "utilities/core/backup_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const base::IniFile ini = base::IniFile::parse(fuzz::bytesOf(data, size));
    const utilities::BackupStamp defaults{QStringLiteral("d"), QStringLiteral("t")};
    const utilities::BackupStamp s = utilities::ReadBackupStamp(ini, defaults);
    fuzz::require(s.date == defaults.date || (s.date.size() <= 64 && s.date.contains(QLatin1Char(','))));
    fuzz::require(s.time == defaults.time || (s.time.size() <= 8 && s.time.count(QLatin1Char(':')) == 2));
    return 0;
}
