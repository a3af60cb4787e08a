// Readable Qt values in GoogleTest's failure messages: a QString as its quoted text, dates and
// times in ISO form.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(Qt::ISODate).toStdString(); }
inline void PrintTo(const QTime &t, std::ostream *os) { *os << t.toString(Qt::ISODateWithMs).toStdString(); }
QT_END_NAMESPACE
