// The files of the program folder the program was seen to read while the crawler went through
// every page, window, menu and key (tests/data/app/files_read.txt): the crawl checks that it
// reads nothing the list leaves out, and the damage table that each file of the list has its
// row. A watch of the door's reads (base::WatchReadsForTesting) gathers what a crawl reads.
#pragma once

#include "base/own_folder.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace filesread {

inline const QString kListFile = QStringLiteral(VELMIRO_TEST_DATA_DIR "/app/files_read.txt");

// One line of the list: a path relative to the program folder, '/'-separated; a '*' stands for
// any run of characters ('/' among them); a folder the program lists ends in '/'. A line that
// begins with '!' is a file the program reads whose damage the damage table does not try yet.
struct Line {
    QString text;
    QRegularExpression pattern;
    bool folder = false;
    bool notTried = false;
};

inline QRegularExpression patternOf(QString text)
{
    return QRegularExpression(QStringLiteral("^") +
                              QRegularExpression::escape(text).replace(QLatin1String("\\*"), QLatin1String(".*")) +
                              QStringLiteral("$"));
}

// The list's lines, comments ('#') and blank lines left out.
inline std::vector<Line> List()
{
    std::vector<Line> lines;
    QFile f(kListFile);
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString text = QString::fromUtf8(raw).trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        Line line;
        line.notTried = text.startsWith(QLatin1Char('!'));
        const QString path = line.notTried ? text.mid(1).trimmed() : text;
        line.folder = path.endsWith(QLatin1Char('/'));
        line.text = line.folder ? path.chopped(1) : path;
        line.pattern = patternOf(line.text);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Whether a line of the list stands for relative (a file, or a folder the program lists).
inline bool Listed(const std::vector<Line> &lines, const QString &relative)
{
    for (const Line &line : lines)
        if (line.pattern.match(relative).hasMatch())
            return true;
    return false;
}

// Gathers the paths of what the door reads and lists in the program folder while it lives
// (made before the window, whose making reads the first files).
class Watch {
public:
    Watch()
    {
        base::WatchReadsForTesting([this](const QString &path) {
            const QMutexLocker hold(&lock_);
            seen_.insert(path);
        });
    }
    ~Watch() { base::WatchReadsForTesting({}); }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    // What was read, relative to the program folder (itself left out).
    std::set<QString> seen(const QString &programFolder) const
    {
        const QMutexLocker hold(&lock_);
        std::set<QString> out;
        for (const QString &path : seen_)
            if (const QString relative = QDir(programFolder).relativeFilePath(path); relative != QLatin1String("."))
                out.insert(relative);
        return out;
    }
    // What was read and no line of the list stands for.
    QStringList unlisted(const QString &programFolder) const
    {
        const std::vector<Line> lines = List();
        QStringList out;
        for (const QString &relative : seen(programFolder))
            if (!Listed(lines, relative))
                out << relative;
        return out;
    }

private:
    mutable QMutex lock_;
    std::set<QString> seen_;
};

}  // namespace filesread
