// The time synchronisation's files: TIMEMEMO.INI's settings stay in their ranges and
// TIMESERVER.TXT gives only plausible host names, whatever the bytes.
#include "base/ini_file.h"
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "worldtime/core/time_sync.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const worldtime::TimeSyncSettings s = worldtime::ReadTimeSyncSettings(base::IniFile::parse(bytes));
    fuzz::require(s.RefRate >= 1 && s.RefRate <= 86400 && s.SyncEvery >= 0);
    fuzz::require(std::isfinite(s.MinSync) && s.MinSync >= 0 && std::isfinite(s.MaxSync) && s.MaxSync >= 0);
    fuzz::require(s.NtpHost.size() <= 253 && !s.NtpHost.contains(QLatin1Char(' ')));
    for (const QString &host : worldtime::ParseTimeServerList(base::DecodeTextLines(bytes)))
        fuzz::require(!host.isEmpty() && host.size() <= 253 && host.trimmed() == host);
    return 0;
}
