/*
 * Holds the rules of time synchronisation that need no network: reading and writing its settings,
 * picking server names out of a list, deciding whether a correction is due, and wording the log.
 * Text from files is checked before use, and a bad value gives way to a default, an empty name or
 * a fixed text instead of stopping the program. The log lines share one column layout, which the
 * heading and its rule must match. Apart from the settings and the file of the last setting, the
 * functions work on their arguments alone.
 */
#include "worldtime/core/time_sync.h"

#include "base/ini_file.h"
#include "base/text_file_io.h"
#include "base/text_helpers.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace worldtime {

namespace {

const QString kSyncSection = QStringLiteral("Default");

// A value out of range gives the default, not the nearest bound: a RefRate of 0 is not raised to
// 1.
int IntegerIn(const base::IniFile &ini, const QString &key, int def, int low, int high)
{
    const int v = ini.readInteger(kSyncSection, key, def);
    return v >= low && v <= high ? v : def;
}

double FloatIn(const base::IniFile &ini, const QString &key, double def, double low, double high)
{
    const std::optional<QString> text = ini.value(kSyncSection, key);
    if (!text)
        return def;
    bool ok = false;
    // Written with "." whatever the locale: read the same way.
    const double v = text->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && v >= low && v <= high ? v : def;
}

// Shortest text that reads back as the same double, with "." as the separator.
QString FloatText(double v) { return QString::number(v, 'g', 17); }

// Tests length and characters only, not whether the name exists. 253 is the longest a DNS name can
// be, the colon admits IPv6 addresses, and the test against 128 shuts out letters and digits
// beyond ASCII.
bool IsHostName(const QString &name)
{
    if (name.isEmpty() || name.size() > 253)
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char(':') && c != QLatin1Char('_'))
            return false;
    return true;
}

QString Columns(const QDateTime &pcUtc, const QDateTime &serverUtc, double offset, double delay)
{
    // The numbers keep "." as their separator, whatever the user's locale.
    return FormatSyncTime(pcUtc) + QStringLiteral(" | ") + FormatSyncTime(serverUtc) + QStringLiteral(" | ") +
           QString::asprintf("%8.2f", offset) + QStringLiteral(" | ") + QString::asprintf("%5.2f", delay);
}

}  // namespace

// The defaults are the initial values of TimeSyncSettings: each field is passed in as its own
// fallback. An unusable host becomes empty, so callers must be ready for no server at all.
TimeSyncSettings ReadTimeSyncSettings(const base::IniFile &ini)
{
    TimeSyncSettings s;
    s.RefRate = IntegerIn(ini, QStringLiteral("RefRate"), s.RefRate, 1, 86400);
    s.SyncEvery = IntegerIn(ini, QStringLiteral("SyncEvery"), s.SyncEvery, 0, 8640000);
    s.MinSync = FloatIn(ini, QStringLiteral("MinSync"), s.MinSync, 0, 86400);
    s.MaxSync = FloatIn(ini, QStringLiteral("MaxSync"), s.MaxSync, 0, 31622400);
    const QString host = ini.readString(kSyncSection, QStringLiteral("NTPhost"), QString()).trimmed();
    s.NtpHost = IsHostName(host) ? host : QString();
    return s;
}

void WriteTimeSyncSettings(base::IniFile &ini, const TimeSyncSettings &settings)
{
    ini.writeInteger(kSyncSection, QStringLiteral("RefRate"), settings.RefRate);
    ini.writeInteger(kSyncSection, QStringLiteral("SyncEvery"), settings.SyncEvery);
    ini.writeString(kSyncSection, QStringLiteral("MinSync"), FloatText(settings.MinSync));
    ini.writeString(kSyncSection, QStringLiteral("MaxSync"), FloatText(settings.MaxSync));
    ini.writeString(kSyncSection, QStringLiteral("NTPhost"), settings.NtpHost);
    // This entry and the two after it are fixed values, not taken from `settings`, and
    // ReadTimeSyncSettings does not read them back.
    ini.writeString(kSyncSection, QStringLiteral("FileName"), QStringLiteral("TIMEMEMO.TXT"));
    ini.writeBool(kSyncSection, QStringLiteral("RecFile"), true);
    ini.writeBool(kSyncSection, QStringLiteral("AutoSync"), true);
}

QStringList PresetTimeServers()
{
    return {QStringLiteral("pool.ntp.org"), QStringLiteral("time.nist.gov"), QStringLiteral("ptbtime1.ptb.de")};
}

// Blank lines are skipped without a fault but still counted, so the number in a message is the
// line's place in the file. `faults` may be null; messages are added to what it already holds.
QStringList ParseTimeServerList(const QStringList &lines, QStringList *faults)
{
    QStringList hosts;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString host = lines[n].trimmed();
        if (IsHostName(host))
            hosts << host;
        else if (!host.isEmpty() && faults)
            *faults << QStringLiteral("line %1: not a server's name").arg(n + 1);
    }
    return hosts;
}

QString FormatSyncTime(const QDateTime &moment) { return moment.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss.zzz")); }

QDateTime SyncDateTimeToUtc(double dateTime)
{
    constexpr double kUnixEpochDay = 25569.0;
    // Day 25569.5 gives 43200000 ms, noon on the first day of the Unix epoch. Rounding is needed
    // because a day fraction in a double can fall just short of the whole millisecond.
    const double ms = std::round((dateTime - kUnixEpochDay) * 86400000.0);
    // Far outside the calendar the program shows: no moment.
    if (!std::isfinite(ms) || std::fabs(ms) > 1e15)
        return QDateTime();
    // The limits have to be tested before this cast, which is undefined for a NaN or a number too
    // large for 64 bits.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), Qt::UTC);
}

QString FormatSyncStamp(const QDateTime &local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    // Qt numbers the weekdays from 1 for Monday while the helper is given 0 for Monday; the month
    // goes in from 1. The hour is on the 24-hour clock without a leading zero, as in 9:05:07.
    return base::LongDayNameMonFirst(d.dayOfWeek() - 1) + QStringLiteral(", ") + QString::number(d.day()) +
           QLatin1Char(' ') + base::LongMonthName(d.month()) + QLatin1Char(' ') + QString::number(d.year()) +
           QStringLiteral(" at ") + t.toString(QStringLiteral("h:mm:ss"));
}

// Leaves the last column empty, since a query does not set the clock.
QString SyncQueryLine(const QDateTime &pcUtc, const QDateTime &serverUtc, double offset, double delay)
{
    return Columns(pcUtc, serverUtc, offset, delay) + QStringLiteral(" | ");
}

// `reason` is used only when the clock was not set.
QString SyncSetLine(const QDateTime &pcUtc, const QDateTime &serverUtc, double offset, double delay, bool set,
                    const QString &reason)
{
    const QString line = Columns(pcUtc, serverUtc, offset, delay);
    if (set)
        return line + QStringLiteral(" | OK!");
    return line + QStringLiteral(" | Failed!") + (reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
}

// Has no columns for server time, offset or delay, because without a usable reply there is nothing
// to put in them.
QString SyncErrorLine(const QDateTime &pcUtc, const QString &reason)
{
    return FormatSyncTime(pcUtc) + QLatin1Char(' ') +
           (reason.isEmpty() ? QStringLiteral("Server or connection error!") : reason);
}

// Column widths follow Columns: 23 characters for each time, 8 for the offset and 5 for the delay.
// A change to one must be made in the other and in SyncLogRule.
QString SyncLogHeader()
{
    return QStringLiteral("Local PC Time UT        | NTP Server Time UT      | Offset   | Delay | Sync. ");
}

QString SyncLogRule()
{
    return QStringLiteral("----------------------- | ----------------------- | -------- | ----- | -----");
}

bool AutomaticCorrectionDue(double offset, const TimeSyncSettings &settings, const QDateTime &nowUtc,
                            const QDateTime &lastAttempt)
{
    // Written as a negated "greater than" so that a NaN offset is never due; an offset equal to
    // MinSync is not due either.
    if (!(std::fabs(offset) > settings.MinSync))
        return false;
    if (!lastAttempt.isValid())
        return true;
    // With SyncEvery at 3600, a correction is not yet due after exactly 3600 s but is after
    // 3600.001 s.
    return lastAttempt.msecsTo(nowUtc) / 1000.0 > settings.SyncEvery;
}

// Judges whether the line is readable text, not whether it is a date. The replacement character is
// what decoding leaves for invalid bytes; it counts as printable, so it needs its own test.
bool IsSyncStamp(const QString &line)
{
    return !line.isEmpty() && line.size() <= 128 && std::all_of(line.begin(), line.end(), [](QChar c) {
        return c.isPrint() && c != QChar(QChar::ReplacementCharacter);
    });
}

// `problem` may be null and is written only when something is wrong, so the caller should pass it
// in empty. A missing file is no problem: it gives the "not known" text without a message.
QString ReadLastSyncStamp(const QString &path, QString *problem)
{
    const QString notKnown = QStringLiteral("Not known!");
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(path, base::kMaxSettingsFileBytes, bytes, &error)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing: return notKnown;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge:
        if (problem)
            *problem = error;
        return notKnown;
    }
    // value(0) gives an empty string when there are no lines, which IsSyncStamp then refuses.
    const QString first = base::DecodeTextLines(bytes).value(0).trimmed();
    if (IsSyncStamp(first))
        return first;
    if (problem)
        *problem =
            QDir::toNativeSeparators(path) +
            (bytes.trimmed().isEmpty() ? QStringLiteral(" is empty: it holds no time the clock was last set")
                                       : QStringLiteral(" holds no time the clock was last set: the file is damaged"));
    return notKnown;
}

// Must be called after each added line, as it acts only at exact multiples of 100: 100 lines
// become 50, but 101 would stay until the count reached 200.
void TrimSyncMemo(QStringList &lines)
{
    if (!lines.isEmpty() && lines.size() % 100 == 0)
        lines.erase(lines.begin(), lines.begin() + 50);
}

}  // namespace worldtime
