// The time synchronisation window's rules without the window: its settings file, the texts of
// its log lines and labels, when the automatic mode corrects the clock, and how much of the
// result list it keeps.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace base {
class IniFile;
}

namespace worldtime {

// TIMEMEMO.INI [Default]. Each value read outside what the window could have written takes its
// default.
struct TimeSyncSettings {
    int RefRate = 15;       // seconds between automatic queries, 1..86400
    int SyncEvery = 60;     // least seconds between two automatic corrections, 0..8640000
    double MinSync = 0.1;   // least offset in seconds the automatic mode corrects, 0..86400
    double MaxSync = 3600;  // largest automatic correction in seconds, 0..31622400
    QString NtpHost;        // the server; empty when the file has none
};
TimeSyncSettings ReadTimeSyncSettings(const base::IniFile &ini);
// The seven keys the window writes when it closes; floats with "." whatever the user's locale.
void WriteTimeSyncSettings(base::IniFile &ini, const TimeSyncSettings &settings);

// The three servers offered when there is no TIMESERVER.TXT.
QStringList PresetTimeServers();
// The host names of a TIMESERVER.TXT: one a line, blank lines and blanks around a name left
// out, names of characters no host name has refused (each such line adds "line <n>: ..."
// (1-based) to faults, when given).
QStringList ParseTimeServerList(const QStringList &lines, QStringList *faults = nullptr);

// "13-12-2026 05:04:42.123": the log's and the labels' time text.
QString FormatSyncTime(const QDateTime &moment);
// A date-time of the SNTP client (days since 30 December 1899, UTC) as a moment.
QDateTime SyncDateTimeToUtc(double dateTime);
// "Sunday, 13 December 2026 at 5:04:42": the stamp of a successful setting.
QString FormatSyncStamp(const QDateTime &local);

// The columns of a result: the PC clock in UTC, the server's time, the offset ("%8.2f") and
// the delay ("%5.2f"). A query's line ends each column with " | "; a setting's line joins them
// with " | " and adds " | OK!" or " | Failed!", the latter followed by the reason when there is
// one.
QString SyncQueryLine(const QDateTime &pcUtc, const QDateTime &serverUtc, double offset, double delay);
QString SyncSetLine(const QDateTime &pcUtc, const QDateTime &serverUtc, double offset, double delay, bool set,
                    const QString &reason = QString());
// A failed query: "13-12-2026 05:04:42.123 " and the reason, "Server or connection error!" when
// none is known.
QString SyncErrorLine(const QDateTime &pcUtc, const QString &reason = QString());
// The log's column header and its rule.
QString SyncLogHeader();
QString SyncLogRule();

// Whether the automatic mode corrects the clock now: the offset is above MinSync and more than
// SyncEvery seconds have passed since the last correction attempt (an invalid lastAttempt: none
// yet).
bool AutomaticCorrectionDue(double offset, const TimeSyncSettings &settings, const QDateTime &nowUtc,
                            const QDateTime &lastAttempt);

// The first line of TIMESTAMP.TXT at path, when it can be a stamp (IsSyncStamp); else "Not
// known!". A file that is there and gives no stamp (it cannot be read, is empty, or its first
// line is none) sets problem (when given) to why, naming it.
QString ReadLastSyncStamp(const QString &path, QString *problem = nullptr);
// Whether a line can be a stamp: a short line of text (the window writes FormatSyncStamp's form;
// a stamp of another's keeps its own).
bool IsSyncStamp(const QString &line);

// The result list after a line was added: at every hundredth line the oldest fifty go.
void TrimSyncMemo(QStringList &lines);

}  // namespace worldtime
