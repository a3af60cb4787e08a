/*
 * Pulls the web address out of a shortcut's bytes, and counts or exports a tree of link folders.
 * Counting and exporting both walk the tree by recursion, each folder handing its sub-folders to
 * the same function. The export gathers the whole page in one string and turns it into UTF-8 at
 * the end, matching the charset the page declares.
 */
#include "utilities/core/internet_links.h"

#include "base/ini_file.h"

#include <QUrl>

namespace utilities {

QString ParseInternetShortcut(const QByteArray &bytes)
{
    const base::IniFile ini = base::IniFile::parse(bytes);
    const QString text = ini.readString(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), QString()).trimmed();
    if (text.size() > 2048)
        return QString();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return text;
}

int LinkCount(const LinkFolder &folder)
{
    int n = folder.links.size();
    for (const LinkFolder &sub : folder.folders)
        n += LinkCount(sub);
    return n;
}

namespace {

void appendFolder(QString &out, const LinkFolder &folder, const QString &indent)
{
    out += indent + QStringLiteral("<DT><H3>") + folder.title.toHtmlEscaped() + QStringLiteral("</H3>\n");
    out += indent + QStringLiteral("<DL><p>\n");
    // Sub-folders are written before the folder's own links, each level four blanks deeper.
    for (const LinkFolder &sub : folder.folders)
        appendFolder(out, sub, indent + QStringLiteral("    "));
    for (const auto &[title, address] : folder.links)
        out += indent + QStringLiteral("    <DT><A HREF=\"") + address.toHtmlEscaped() + QStringLiteral("\">") +
               title.toHtmlEscaped() + QStringLiteral("</A>\n");
    out += indent + QStringLiteral("</DL><p>\n");
}

}  // namespace

QByteArray BookmarksHtml(const LinkFolder &folder)
{
    QString out = QStringLiteral("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                                 "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                                 "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n");
    appendFolder(out, folder, QStringLiteral("    "));
    out += QStringLiteral("</DL><p>\n");
    return out.toUtf8();
}

}  // namespace utilities
