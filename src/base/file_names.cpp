/*
 * Turns file names between disk bytes and QString so that NameBytes undoes NameText exactly,
 * including for names that are not valid UTF-8. NameText tries each non-ASCII byte as the start of
 * a UTF-8 sequence and keeps a byte that fails as a unit in the escaped range; NameBytes turns
 * such units back into single bytes. ShownName and NameMatches work on the resulting QString and
 * build altered copies for display and matching, which must not be used to open a file.
 */
#include "base/file_names.h"

namespace base {

namespace {

constexpr char16_t kEscapedFirst = 0xDC80, kEscapedLast = 0xDCFF;

// The length of the valid UTF-8 sequence at data (left bytes to read), and its code point; 0
// when the byte there starts none (a stray continuation byte, an overlong form, a surrogate, a
// code point past U+10FFFF, a sequence cut short).
int utf8Sequence(const unsigned char *data, qsizetype left, char32_t &code)
{
    const unsigned char lead = data[0];
    int length = 0;
    char32_t low = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms, and 0xF5 and above
    // because they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        low = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((data[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (data[i] & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 9F BF decodes to 0x7FF, below the
    // 0x800 that three bytes must reach. Refusing surrogates keeps the escape unambiguous: ED B2
    // 80 would otherwise decode to U+DC80, the unit that stands for the single byte 0x80.
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

// The pair test must come before the escape test, since the low half of a real character can lie
// in the escaped range: U+1F480 is D83D DC80 and must become four bytes, not end in a bare 0x80.
QByteArray NameBytes(QStringView name)
{
    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit < 0x80) {
            out += char(unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
                   QChar::isLowSurrogate(name[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (unit >= kEscapedFirst && unit <= kEscapedLast) {
            out += char(unit - 0xDC00);  // a byte of the disk's that is no UTF-8
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(out, 0xFFFD);  // half a pair: no name the disk gave
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

QString NameText(const char *bytes, qsizetype size)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes);
    qsizetype ascii = 0;
    while (ascii < size && data[ascii] < 0x80)
        ++ascii;
    if (ascii == size)
        return QString::fromLatin1(bytes, size);
    QString text = QString::fromLatin1(bytes, ascii);
    text.reserve(size);
    for (qsizetype i = ascii; i < size;) {
        if (data[i] < 0x80) {
            text += QChar(char16_t(data[i++]));
            continue;
        }
        char32_t code = 0;
        const int length = utf8Sequence(data + i, size - i, code);
        if (length == 0) {
            // Only one byte is consumed, so decoding resumes at the very next one: E2 82 41
            // becomes U+DCE2, U+DC82 and "A".
            text += QChar(char16_t(0xDC00 + data[i++]));
            continue;
        }
        if (code >= 0x10000) {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else {
            text += QChar(char16_t(code));
        }
        i += length;
    }
    return text;
}

QString NameText(const QByteArray &bytes) { return NameText(bytes.constData(), bytes.size()); }

QString ShownName(const QString &name)
{
    const auto plain = [&](qsizetype i) {
        const char16_t unit = name[i].unicode();
        // A unit in the escaped range straight after a high surrogate is half of a real character,
        // so it is shown as it stands.
        const bool escaped =
            unit >= kEscapedFirst && unit <= kEscapedLast && !(i > 0 && QChar::isHighSurrogate(name[i - 1].unicode()));
        return !escaped && unit >= 0x20 && unit != 0x7F;
    };
    qsizetype i = 0;
    while (i < name.size() && plain(i))
        ++i;
    if (i == name.size())
        return name;
    QString shown = name.left(i);
    for (; i < name.size(); ++i) {
        if (plain(i)) {
            shown += name[i];
            continue;
        }
        const char16_t unit = name[i].unicode();
        // Only escaped units and control characters get here: U+DCFC gives "\xFC", and a tab gives
        // "\x09" through the padding.
        const unsigned byte = unit >= kEscapedFirst ? unsigned(unit - 0xDC00) : unsigned(unit);
        shown += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return shown;
}

bool NameMatches(const QRegularExpression &pattern, const QString &name)
{
    // Replacing one unit by one keeps the length, and valid pairs are skipped whole. The pattern
    // is searched for anywhere in the name, so a mask that must cover all of it has to carry its
    // own anchors.
    QString matched = name;
    for (qsizetype i = 0; i < matched.size(); ++i) {
        const char16_t unit = matched[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < matched.size() && QChar::isLowSurrogate(matched[i + 1].unicode()))
            ++i;
        else if (QChar::isSurrogate(unit))
            matched[i] = QChar(QChar::ReplacementCharacter);
    }
    return pattern.match(matched).hasMatch();
}

}  // namespace base
