// The time synchronisation's files: TIMEMEMO.INI's settings stay in their ranges and
// TIMESERVER.TXT gives only plausible host names, whatever the bytes, and tells each line it
// does not take; TIMESTAMP.TXT gives a stamp of the program's form or tells why not.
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
    const QStringList lines = base::DecodeTextLines(bytes);
    QStringList faults;
    const QStringList hosts = worldtime::ParseTimeServerList(lines, &faults);
    for (const QString &host : hosts)
        fuzz::require(!host.isEmpty() && host.size() <= 253 && host.trimmed() == host);
    // Each line is a name taken, a blank one or one told as no name.
    qsizetype blank = 0;
    for (const QString &line : lines)
        blank += line.trimmed().isEmpty() ? 1 : 0;
    fuzz::require(hosts.size() + faults.size() + blank == lines.size());
    // The stamp shown is a stamp, or "Not known!" with the reason.
    const QString stampPath = fuzz::scratchFile("TIMESTAMP.TXT", bytes);
    QString problem;
    const QString stamp = worldtime::ReadLastSyncStamp(stampPath, &problem);
    fuzz::require(stamp == QLatin1String("Not known!") ? !problem.isEmpty() || bytes.isEmpty()
                                                       : worldtime::IsSyncStamp(stamp) && problem.isEmpty());
    return 0;
}
