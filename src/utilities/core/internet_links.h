// The program's Internet links: its ".url" files (an INI-style [InternetShortcut] URL=) and the
// bookmarks file that carries a folder of them to a browser (the Netscape bookmark format, which
// every browser imports).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace utilities {

// The link of a ".url" file: the first [InternetShortcut] "URL=" value, only when it is an
// http or https address of at most 2048 characters; empty otherwise.
QString ParseInternetShortcut(const QByteArray &bytes);

// A folder of links: its own links and its sub-folders, in the order given.
struct LinkFolder {
    QString title;
    QVector<QPair<QString, QString>> links;  // title, address
    QVector<LinkFolder> folders;
};
// The number of links in a folder and all its sub-folders.
int LinkCount(const LinkFolder &folder);
// The bookmarks file with the folder as its one top folder; texts and addresses HTML-escaped.
QByteArray BookmarksHtml(const LinkFolder &folder);

}  // namespace utilities
