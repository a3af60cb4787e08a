// Scheme files and records for the organiser tests, written the way the program stores them.
#pragma once

#include "organiser/core/event_records.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace organiser::testing {

// name, day, weekday, month, move, active, calculated, category, one-off, year
inline TEventRec Rec(const QString &name, const QString &day, const QString &weekday, const QString &month,
                     const QString &move = QStringLiteral("0"), const QString &active = QStringLiteral("True"),
                     const QString &calculated = QStringLiteral("False"),
                     const QString &category = QStringLiteral("11"), const QString &oneOff = QStringLiteral("False"),
                     const QString &year = QStringLiteral("2002"))
{
    // The "0" between move and active is the Reserved field, which callers cannot set.
    return {name, day, weekday, month, move, QStringLiteral("0"), active, calculated, category, oneOff, year};
}

// The code travels as decimal text in the day field, and the "True" in calculated marks it as a
// code: 40 becomes day "40".
inline TEventRec Calculated(const QString &name, int code, const QString &category = QStringLiteral("3"))
{
    return Rec(name, QString::number(code), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0"),
               QStringLiteral("True"), QStringLiteral("True"), category);
}

inline QStringList SchemeLines(const QString &version, std::initializer_list<TEventRec> recs)
{
    QStringList lines{version, QString::number(static_cast<int>(recs.size())), QString()};
    for (const TEventRec &r : recs)
        lines << r.Name << r.Day << r.Weekday << r.Month << r.WeekendMove << r.Reserved << r.Active << r.Calculated
              << r.Category << r.OneOff << r.Year << QString();
    return lines;
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // WriteOnly truncates, so no tail of a longer earlier file remains.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Every line gets eol, the last one too; ReadLines relies on this to give back the same list.
inline void WriteLines(const QString &path, const QStringList &lines, const char *eol = "\r\n")
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toUtf8() + eol;
    WriteBytes(path, out);
}

inline QStringList ReadLines(const QString &path)
{
    QFile f(path);
    // An unopened file and an empty one both give an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only the piece after the final line break goes: "a\n\n" yields "a" and "", keeping a
    // record's closing blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace organiser::testing
