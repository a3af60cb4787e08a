/*
 * Decides when the internet task is due, checks the news file and its addresses, compares news
 * dates and words the balloon that announces them. No state is kept here: the task counter and the
 * ini files belong to the caller and are changed in place. One test of web addresses, IsWebLink,
 * serves both the server setting and the links in the news file.
 */
#include "app/core/news_rules.h"

#include "base/ini_file.h"

#include <QUrl>

namespace app {

bool InternetTaskDue(int &taskCount, bool reached, int hour, int minute, int second, bool synchroniseClock)
{
    // Each call made at second 45 counts, so a caller that asks twice within that second advances
    // the counter twice.
    if (second != 45)
        return false;
    ++taskCount;
    // The first count only passes, so the earliest task comes a minute later; until the server is
    // reached, each further count is due.
    if (taskCount == 1)
        return false;
    if (reached)
        return synchroniseClock && minute == 0 && (hour == 10 || hour == 15 || hour == 20);
    return true;
}

bool UsableConnection(const std::function<bool(QString &)> &connectionType)
{
    for (const char *wanted : {"Modem", "LAN", "Proxy"}) {
        // Declared inside the loop so that an answer left by one call cannot match the next name.
        QString text;
        if (connectionType(text) && text == QLatin1String(wanted))
            return true;
    }
    return false;
}

QString NewsServerBase(const QString &setting)
{
    QString text = setting.trimmed();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return IsWebLink(text) ? text : QString();
}

bool IsNewerNews(const NewsDate &news, const NewsDate &seen)
{
    // A smaller unit counts only when the larger ones are equal: 1/2/2003 is newer than 31/1/2003,
    // and an equal date is not newer.
    if (news.Year != seen.Year)
        return news.Year > seen.Year;
    if (news.Month != seen.Month)
        return news.Month > seen.Month;
    return news.Day > seen.Day;
}

NewsDate ReadNewsDate(const base::IniFile &ini, const QString &section)
{
    NewsDate d;
    // The colon and space are part of the key, as WriteNewsDate writes it; a missing key reads as
    // 0, older than any real date.
    d.Day = ini.readInteger(section, QStringLiteral("Day: "), 0);
    d.Month = ini.readInteger(section, QStringLiteral("Month: "), 0);
    d.Year = ini.readInteger(section, QStringLiteral("Year: "), 0);
    return d;
}

void WriteNewsDate(base::IniFile &ini, const QString &section, const NewsDate &date)
{
    ini.writeInteger(section, QStringLiteral("Day: "), date.Day);
    ini.writeInteger(section, QStringLiteral("Month: "), date.Month);
    ini.writeInteger(section, QStringLiteral("Year: "), date.Year);
}

bool IsNewsletter(const QString &version, const QString &build)
{
    return version == QLatin1String("1.00") && build == QLatin1String("1");
}

QString NewsBalloonText(bool newsletter)
{
    const QString text = newsletter ? QStringLiteral("Click the balloon to read this latest Velmiro newsletter.")
                                    : QStringLiteral("Click the balloon for full details of the new features/changes.");
    return text.left(255);
}

QString NewsBalloonTitle(bool newsletter, const QString &day, const QString &month, const QString &year,
                         const QString &version)
{
    const QString date = day + QLatin1Char('/') + month + QLatin1Char('/') + year;
    const QString title = newsletter
                              ? QStringLiteral("Velmiro Newsletter (") + date + QStringLiteral(") ready for viewing!")
                              : QStringLiteral("Velmiro v") + version + QStringLiteral(" (") + date +
                                    QStringLiteral(") ready for download!");
    return title.left(63);
}

bool IsNewsFile(const base::IniFile &news)
{
    for (const char *section : {"Web", "Latest", "News"})
        if (!news.hasSection(QLatin1String(section)))
            return false;
    return true;
}

bool IsWebLink(const QString &address)
{
    // Strict parsing refuses malformed addresses instead of mending them.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QStringList RemoveUnsafeNewsLinks(base::IniFile &news)
{
    const QString web = QStringLiteral("Web");
    QStringList blanked;
    for (const QString &key : news.keys(web)) {
        const QString value = news.readString(web, key, QString()).trimmed();
        if (value.isEmpty() || IsWebLink(value))
            continue;
        // A value with a scheme of its own (or a drive or folder path) would be handed to the
        // desktop as something to open; a plain word or mail address is only shown.
        const QUrl url(value);
        // A drive path such as "C:\x" parses with the scheme "c"; the tests on the text catch
        // values for which no scheme is parsed.
        const bool looksOpenable = !url.scheme().isEmpty() || value.startsWith(QLatin1Char('/')) ||
                                   value.startsWith(QLatin1Char('\\')) || value.contains(QLatin1String("://"));
        if (looksOpenable) {
            // The key stays with an empty value, so a second pass skips it.
            news.writeString(web, key, QString());
            blanked << key;
        }
    }
    return blanked;
}

}  // namespace app
