// Text files' lines: UTF-8, or Windows-1252 for a line that is not, so that files of the Windows
// program still load; written out as UTF-8 with CR LF.
#include "base/file_opening.h"
#include "base/text_file_io.h"

#include <QDir>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>

namespace base {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0xFFFD marks the five unused bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// Lines are split and checked eight bytes at a time, a word of them in the lowest bits first
// whatever the machine's byte order.
constexpr quint64 kEveryByte = 0x0101010101010101ULL;
constexpr quint64 kTopBits = 0x8080808080808080ULL;

quint64 WordAt(const char *p) { return qFromLittleEndian<quint64>(p); }

// The top bit of each byte below 0x20 (a line end, a tab or a control byte). The lowest one
// flagged is the first such byte: the bytes before it borrow nothing; above it a borrow may flag
// a byte that is not.
quint64 BelowSpace(quint64 w) { return (w - 0x20 * kEveryByte) & ~w & kTopBits; }

// Top bits that are all clear when no byte of the word is DEL (0x7F).
quint64 DelBits(quint64 w)
{
    const quint64 x = w ^ (0x7F * kEveryByte);
    return (x - kEveryByte) & ~x & kTopBits;
}

// A byte that makes its line no text whatever the line's encoding.
bool IsControlByte(unsigned char b) { return (b < 0x20 && b != '\t') || b == 0x7F; }

// Whether a line beyond ASCII, without a control byte, is text as decoded: valid UTF-8 without
// U+0080-U+009F (C2 80 to C2 9F) or U+FFFD (EF BF BD), or Windows-1252 without the five bytes it
// leaves undefined. In valid UTF-8, C2 and EF are always the first byte of a character.
bool NonAsciiLineIsText(const char *data, qsizetype size, bool utf8)
{
    const char *const end = data + size;
    if (!utf8) {
        for (const char *p = data; p < end; ++p)
            switch (static_cast<unsigned char>(*p)) {
            case 0x81:
            case 0x8D:
            case 0x8F:
            case 0x90:
            case 0x9D: return false;
            default: break;
            }
        return true;
    }
    for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, 0xC2, size_t(end - p)))); ++p)
        if (p + 1 < end && static_cast<unsigned char>(p[1]) <= 0x9F)
            return false;
    for (const char *p = data; (p = static_cast<const char *>(std::memchr(p, 0xEF, size_t(end - p)))); ++p)
        if (p + 2 < end && static_cast<unsigned char>(p[1]) == 0xBF && static_cast<unsigned char>(p[2]) == 0xBD)
            return false;
    return true;
}

// Whether each of four UTF-16 code units is printable ASCII (0x20-0x7E), the lines' text check
// four units at a time: a unit below 0x20 borrows, one above 0x7E carries into or already has its
// top bit.
constexpr quint64 kEveryUnit = 0x0001000100010001ULL;
constexpr quint64 kTopUnitBits = 0x8000800080008000ULL;

bool AllPrintableAsciiUnits(quint64 w)
{
    return ((((w - 0x20 * kEveryUnit) & ~w) | (w + 0x7F81 * kEveryUnit) | w) & kTopUnitBits) == 0;
}

bool IsTextUnit(char16_t u) { return !((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F) || u == 0xFFFD); }

// Where the line from `from` ends, and what its bytes hold (detail::ScanLine).
Q_ALWAYS_INLINE detail::LineScan scanLine(const char *data, qsizetype from, qsizetype size)
{
    detail::LineScan scan;
    quint64 seen = 0;  // the line's bytes ORed together: a top bit set is a byte beyond ASCII
    quint64 dels = 0;  // a top bit set where a DEL may be: none when the line holds none
    qsizetype i = from;
    for (;;) {
        if (i + 8 > size) {
            for (; i < size && data[i] != '\n' && data[i] != '\r'; ++i) {
                const auto b = static_cast<unsigned char>(data[i]);
                seen |= b;
                scan.control = scan.control || IsControlByte(b);
            }
            scan.end = i;
            break;
        }
        const quint64 w = WordAt(data + i);
        const quint64 low = BelowSpace(w);
        if (low == 0) {
            seen |= w;
            dels |= DelBits(w);
            i += 8;
            continue;
        }
        // The bytes before the first one below 0x20 belong to the line; that one ends it, or is
        // a tab or a control byte inside it.
        const int at = std::countr_zero(low) / 8;
        const quint64 before = at == 0 ? 0 : ~quint64(0) >> (64 - 8 * at);
        seen |= w & before;
        dels |= DelBits(w | ~before);
        const char c = data[i + at];
        if (c == '\n' || c == '\r') {
            scan.end = i + at;
            break;
        }
        scan.control = scan.control || c != '\t';
        i += at + 1;
    }
    scan.notAscii = (seen & kTopBits) != 0;
    scan.control = scan.control || dels != 0;
    return scan;
}

// Whether the bytes are UTF-8 as the toolkit's decoder takes them: the shortest form of each
// character up to U+10FFFF, no surrogates, nothing cut short. Runs of ASCII eight bytes at a time.
bool IsUtf8(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *const end = p + size;
    while (p < end) {
        while (end - p >= 8 && (WordAt(reinterpret_cast<const char *>(p)) & kTopBits) == 0)
            p += 8;
        if (p == end)
            break;
        const unsigned char b = *p++;
        if (b < 0x80)
            continue;
        const detail::Utf8Lead lead = detail::Utf8LeadOf(b);
        if (lead.need < 0 || end - p < lead.need || p[0] < lead.low || p[0] > lead.high)
            return false;
        for (int k = 1; k < lead.need; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF)
                return false;
        p += lead.need;
    }
    return true;
}

}  // namespace

namespace detail {

Utf8Lead Utf8LeadOf(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {1, 0x80, 0xBF};
    if (b >= 0xE0 && b <= 0xEF)
        return {2, static_cast<unsigned char>(b == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(b == 0xED ? 0x9F : 0xBF)};
    if (b >= 0xF0 && b <= 0xF4)
        return {3, static_cast<unsigned char>(b == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(b == 0xF4 ? 0x8F : 0xBF)};
    return {};
}

LineScan ScanLine(const char *data, qsizetype from, qsizetype size) { return scanLine(data, from, size); }

QString DecodeLine(const char *data, qsizetype size, bool notAscii, bool *utf8)
{
    if (utf8)
        *utf8 = true;
    // Most lines are empty or plain ASCII, which reads the same in every encoding here: those
    // skip the decoder, whose set-up costs more than such a line's copy.
    if (size == 0)
        return QString();
    if (!notAscii)
        return QString::fromLatin1(data, size);
    // The file's own byte-order mark is passed over before the lines are cut; one that starts a
    // later line is that line's text, kept so that a line written out reads back the same.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(data, size));
    if (!decoder.hasError())
        return text;
    if (utf8)
        *utf8 = false;
    return DecodeWindows1252(QByteArray(data, size));
}

QString DecodeLine(const char *data, qsizetype size)
{
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i)
        high |= static_cast<unsigned char>(data[i]);
    return DecodeLine(data, size, high >= 0x80);
}

bool LineIsText(const char *data, const LineScan &scan, qsizetype start, bool utf8)
{
    return !scan.control && (!scan.notAscii || NonAsciiLineIsText(data + start, scan.end - start, utf8));
}

}  // namespace detail

namespace {

// detail::LineIsText without a call for a line of plain ASCII.
Q_ALWAYS_INLINE bool lineIsText(const char *data, const detail::LineScan &scan, qsizetype start, bool utf8)
{
    return !scan.control && (!scan.notAscii || detail::LineIsText(data, scan, start, utf8));
}

}  // namespace

bool IsTextLine(QStringView line)
{
    const char16_t *u = line.utf16();
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size) {
        if (i + 4 <= size) {
            quint64 w;  // four units as the machine holds them: each lane is one unit's value
            std::memcpy(&w, u + i, sizeof w);
            if (AllPrintableAsciiUnits(w)) {
                i += 4;
                continue;
            }
        }
        for (const qsizetype stop = std::min(i + 4, size); i < stop; ++i)
            if (!IsTextUnit(u[i]))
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

bool HoldsOnlyBlanks(const QStringList &lines)
{
    return std::all_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.trimmed().isEmpty(); });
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

namespace {

// The bytes of a text file without the byte-order mark that starts it.
QByteArrayView WithoutFirstMark(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    return view.startsWith("\xEF\xBB\xBF") ? view.sliced(3) : view;
}

}  // namespace

QStringList DecodeTextLines(const QByteArray &bytes, int *firstNonText)
{
    QStringList lines;
    if (firstNonText)
        *firstNonText = 0;
    const QByteArrayView view = WithoutFirstMark(bytes);
    const char *data = view.data();
    const qsizetype size = view.size();
    qsizetype start = 0;
    while (start < size) {
        const detail::LineScan scan = scanLine(data, start, size);
        bool utf8 = true;
        lines.append(detail::DecodeLine(data + start, scan.end - start, scan.notAscii, &utf8));
        if (firstNonText && *firstNonText == 0 && !lineIsText(data, scan, start, utf8))
            *firstNonText = int(lines.size());
        if (scan.end == size)
            break;
        start = scan.end + 1;
        if (data[scan.end] == '\r' && start < size && data[start] == '\n')
            ++start;
    }
    return lines;
}

TextLines::TextLines(const QByteArray &bytes) : bytes_(bytes)
{
    const QByteArrayView view = WithoutFirstMark(bytes_);
    const char *data = view.data();
    const qsizetype size = view.size();
    skip_ = bytes_.size() - size;
    // Room for lines of 16 bytes on average, so that most files' lines are pushed without a move.
    lines_.reserve(std::size_t(size / 16 + 1));
    qsizetype start = 0;
    while (start < size) {
        const detail::LineScan scan = scanLine(data, start, size);
        lines_.push_back(Line{start, scan.end, scan.notAscii});
        if (firstNonText_ == 0 &&
            !lineIsText(data, scan, start, !scan.notAscii || IsUtf8(data + start, scan.end - start)))
            firstNonText_ = int(lines_.size());
        if (scan.end == size)
            break;
        start = scan.end + 1;
        if (data[scan.end] == '\r' && start < size && data[start] == '\n')
            ++start;
    }
}

QString TextLines::operator[](qsizetype i) const
{
    const Line &line = lines_[std::size_t(i)];
    return detail::DecodeLine(bytes_.constData() + skip_ + line.start, line.end - line.start, line.notAscii);
}

QString TextLines::value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QString(); }

bool TextLines::holdsOnlyBlanks() const
{
    for (qsizetype i = 0; i < size(); ++i)
        if (!(*this)[i].trimmed().isEmpty())
            return false;
    return true;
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
