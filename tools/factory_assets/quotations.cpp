// Data/QUOTES.DAT: the quotations as records of 768 bytes, three short strings each (a length
// byte and 255 character bytes in Windows-1252): the text, the author and the type. The
// source is tools/quotes/quotes.txt, one quotation a line, fields separated by " | ".
#include "assets.h"
#include "picture_files.h"

#include <QFile>
#include <QStringConverter>

namespace assets {

namespace {

// Windows-1252 for the characters a quotation may use: ASCII, Latin-1 and the typographic
// marks of the 0x80..0x9F range.
QByteArray toWindows1252(const QString &text, const QString &where)
{
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i)
            if (high[i] == u)
                found = i;
        if (found < 0)
            fail(QStringLiteral("%1: character U+%2 has no Windows-1252 code")
                     .arg(where)
                     .arg(int(u), 4, 16, QLatin1Char('0')));
        out.append(char(0x80 + found));
    }
    return out;
}

void putShortString(QByteArray &record, const QByteArray &text, const QString &where)
{
    if (text.size() > 255)
        fail(QStringLiteral("%1: longer than 255 characters").arg(where));
    QByteArray field(256, '\0');
    field[0] = char(text.size());
    field.replace(1, text.size(), text);
    record.append(field);
}

}  // namespace

void makeQuotations(const QString &root, const QString &quotesSource)
{
    QFile f(quotesSource);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("cannot read %1").arg(quotesSource));
    QByteArray dat;
    int lineNo = 0;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        ++lineNo;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QStringLiteral(" | "));
        const QString where = QStringLiteral("%1 line %2").arg(quotesSource).arg(lineNo);
        if (fields.size() != 3 || fields[0].isEmpty() || fields[1].isEmpty() || fields[2].isEmpty())
            fail(where + QStringLiteral(": expected text | author | type"));
        for (const QString &field : fields)
            putShortString(dat, toWindows1252(field.trimmed(), where), where);
    }
    if (dat.isEmpty())
        fail(quotesSource + QStringLiteral(": no quotations"));
    writeFile(root + QStringLiteral("/Data/QUOTES.DAT"), dat);
}

}  // namespace assets
