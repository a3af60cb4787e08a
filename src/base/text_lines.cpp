// Text files' lines: UTF-8, or Windows-1252 for a line that is not, so that files of the Windows
// program still load; written out as UTF-8 with CR LF.
#include "base/file_opening.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QStringDecoder>

namespace base {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0xFFFD marks the five unused bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

}  // namespace

namespace detail {

QString DecodeLine(const char *data, qsizetype size)
{
    // Most lines are empty or plain ASCII, which reads the same in every encoding here: those
    // skip the decoder, whose set-up costs more than such a line's copy.
    if (size == 0)
        return QString();
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i)
        high |= static_cast<unsigned char>(data[i]);
    if (high < 0x80)
        return QString::fromLatin1(data, size);
    // The file's own byte-order mark is passed over before the lines are cut; one that starts a
    // later line is that line's text, kept so that a line written out reads back the same.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(QByteArrayView(data, size));
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(QByteArray(data, size));
}

}  // namespace detail

bool IsTextLine(QStringView line)
{
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F) || u == 0xFFFD)
            return false;
    }
    return true;
}

int FirstNonTextLine(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!IsTextLine(lines[i]))
            return int(i + 1);
    return 0;
}

QString NotTextProblem(const QString &path, int line)
{
    return QStringLiteral("%1, line %2: not text at all: the file is damaged, or is not one of Velmiro's")
        .arg(QDir::toNativeSeparators(path))
        .arg(line);
}

QString StrayLinesProblem(const QString &path, int count, const QString &what)
{
    return QStringLiteral("%1 holds %2 that %3 not %4: the file is damaged")
        .arg(QDir::toNativeSeparators(path),
             count == 1 ? QStringLiteral("a line") : QStringLiteral("%1 lines").arg(count),
             count == 1 ? QStringLiteral("is") : QStringLiteral("are"), what);
}

QString DecodeWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return out;
}

QStringList DecodeTextLines(const QByteArray &bytes)
{
    QStringList lines;
    const char *data = bytes.constData();
    qsizetype size = bytes.size();
    if (size >= 3 && bytes.startsWith("\xEF\xBB\xBF")) {
        data += 3;
        size -= 3;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] != '\n' && data[i] != '\r')
            continue;
        lines.append(detail::DecodeLine(data + start, i - start));
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(detail::DecodeLine(data + start, size - start));
    return lines;
}

QByteArray EncodeTextLines(const QStringList &lines)
{
    QByteArray out;
    // A first line that starts with a byte-order mark would lose it to the reader, which passes
    // the file's first one over: the file is given one of its own.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        out.append("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        out.append(line.toUtf8());
        out.append("\r\n");
    }
    return out;
}

}  // namespace base
