// The internet task's rules, free of the window and the network: when a run may start, which
// connection counts, the news file's date and kind, the balloon's texts, and the links a
// downloaded news file may carry.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace base {
class IniFile;
}

namespace app {

// Called on every tick: counts the ticks on second 45 in taskCount and answers whether this one
// may go on to the connection test. The first second 45 is always skipped; once a connection
// has been found (reached), only 10:00, 15:00 and 20:00 qualify, and only while the clock is to
// be synchronised.
bool InternetTaskDue(int &taskCount, bool reached, int hour, int minute, int second, bool synchroniseClock);

// The connection tests in order: the first call must answer "Modem", the second "LAN", the
// third "Proxy". connectionType is asked at most three times.
bool UsableConnection(const std::function<bool(QString &)> &connectionType);

// The news server setting: a web address (http or https) without a trailing slash, or empty
// when none is set or the text is not such an address.
QString NewsServerBase(const QString &setting);

struct NewsDate {
    int Day = 0, Month = 0, Year = 0;
};
// Newer when the year is greater, or the same year with a greater month, or the same month
// with a greater day.
bool IsNewerNews(const NewsDate &news, const NewsDate &seen);
// [News] of the news file, [Updates] of OLDNEWS9.INI: "Day: ", "Month: ", "Year: ".
NewsDate ReadNewsDate(const base::IniFile &ini, const QString &section);
void WriteNewsDate(base::IniFile &ini, const QString &section, const NewsDate &date);
// A newsletter rather than a new program version: Version "1.00" with Build "1".
bool IsNewsletter(const QString &version, const QString &build);

// The balloon of the news icon: the info text (at most 255 characters) and the title (at most
// 63), for a newsletter or a new version.
QString NewsBalloonText(bool newsletter);
QString NewsBalloonTitle(bool newsletter, const QString &day, const QString &month, const QString &year,
                         const QString &version);

// A downloaded file is taken as the news file only when it has the news file's three sections
// [Web], [Latest] and [News]; anything else (an error page, random bytes) leaves the stored
// news file alone.
bool IsNewsFile(const base::IniFile &news);

// Web links of a downloaded news file are opened in the browser later: only http and https
// addresses with a host are kept. Any value of [Web] that names another scheme (file:,
// javascript:, a local program ...) is blanked; values without a scheme (an e-mail address, a
// name) are left alone. Returns the keys blanked.
bool IsWebLink(const QString &address);
QStringList RemoveUnsafeNewsLinks(base::IniFile &news);

}  // namespace app
