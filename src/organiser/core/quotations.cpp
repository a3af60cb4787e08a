/*
 * Converts quotations between records in memory and the fixed-size records of the file, and
 * carries changes through to disk. QuoteFile::Open reads through DecodeQuoteFile, which tests the
 * fields with IsQuoteFieldText before DecodeQuoteRecord turns them into text. Append, Overwrite,
 * Insert and Remove build a changed copy of the list and hand it to Replace, which encodes it,
 * writes it and only then takes it over. Open must come before any change, since it sets the path
 * and refusal_, the text that makes Replace turn down a write.
 */
#include "organiser/core/quotations.h"

#include "base/text_file_io.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace organiser {

namespace {

// Unicode to Windows-1252, the reverse of the base layer's decoding (its undefined bytes have
// no character to come from).
const QHash<char16_t, char> &Windows1252Codes()
{
    static const QHash<char16_t, char> codes = [] {
        QHash<char16_t, char> h;
        for (int b = 0; b < 256; ++b) {
            const QString c = base::DecodeWindows1252(QByteArray(1, char(b)));
            if (c.size() == 1 && c[0] != QChar(QChar::ReplacementCharacter))
                h.insert(c[0].unicode(), char(b));
        }
        return h;
    }();
    return codes;
}

// Answers false at the first UTF-16 unit without a code, leaving out half filled; EncodeQuoteField
// then overwrites it with UTF-8. Neither half of a surrogate pair has a code.
bool ToWindows1252(const QString &text, QByteArray &out)
{
    const QHash<char16_t, char> &codes = Windows1252Codes();
    out.clear();
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto it = codes.constFind(c.unicode());
        if (it == codes.constEnd())
            return false;
        out.append(*it);
    }
    return true;
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool HasHighBytes(const QByteArray &bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
}

// A control character typed text never holds: the line break and the tab aside.
bool IsControl(char32_t c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c < 0xA0); }

}  // namespace

QByteArray EncodeQuoteField(const QString &text)
{
    QString windows = text;
    // The order matters: all breaks become a lone LF first, so that a CR LF already in the text
    // does not end up as CR CR LF.
    windows.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    windows.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    windows.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QByteArray bytes;
    const bool utf8 = !ToWindows1252(windows, bytes);
    if (utf8)
        bytes = windows.toUtf8();
    if (bytes.size() <= QuoteTextMax)
        return bytes;
    // bytes[cut] is the first byte dropped. While it is a continuation byte, the cut lies inside a
    // character and moves back to that character's first byte: a three-byte character at 254 to
    // 256 gives 254, and the character goes whole.
    int cut = QuoteTextMax;
    if (utf8)
        while (cut > 0 && IsUtf8Continuation(bytes[cut]))
            --cut;
    // A line break is kept whole or not at all.
    if (cut > 0 && bytes[cut - 1] == '\r' && bytes[cut] == '\n')
        --cut;
    return bytes.left(cut);
}

QString DecodeQuoteField(const QByteArray &bytes)
{
    QString text;
    if (HasHighBytes(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The conversion runs on the assignment to a QString, so hasError must be asked
        // afterwards. Stateless makes a sequence broken off at the end an error too; a lone 0xE9
        // therefore falls back to Windows-1252 and reads as é.
        text = utf8(bytes);
        if (utf8.hasError())
            text = base::DecodeWindows1252(bytes);
    } else {
        text = QString::fromLatin1(bytes);
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray EncodeQuoteRecord(const TQuoteRec &record)
{
    QByteArray out(QuoteRecordBytes, '\0');
    int at = 0;
    for (const QString *field : {&record.Quote, &record.Author, &record.Category}) {
        const QByteArray bytes = EncodeQuoteField(*field);
        // Fits the byte because EncodeQuoteField returns at most 255 bytes. The replacement below
        // is as long as what it replaces, so the record keeps its size.
        out[at] = char(bytes.size());
        out.replace(at + 1, bytes.size(), bytes);
        at += QuoteFieldBytes;
    }
    return out;
}

TQuoteRec DecodeQuoteRecord(const char *data)
{
    // The length byte can say at most 255, so a field never reaches into the next one.
    auto field = [data](int k) {
        const char *at = data + k * QuoteFieldBytes;
        return DecodeQuoteField(QByteArray(at + 1, static_cast<unsigned char>(at[0])));
    };
    return TQuoteRec{field(0), field(1), field(2)};
}

bool IsQuoteFieldText(const QByteArray &bytes)
{
    // Where high bytes form valid UTF-8, that reading settles the answer; otherwise the bytes are
    // judged one by one. An empty field counts as text.
    if (HasHighBytes(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError()) {
            const QList<uint> characters = text.toUcs4();
            return std::none_of(characters.begin(), characters.end(), [](uint c) { return IsControl(c); });
        }
    }
    // Windows-1252: the five bytes it leaves without a character are no text either.
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        // From 0x80 on IsControl does not apply, because Windows-1252 puts printable characters
        // where Unicode has controls, such as the euro sign at 0x80.
        return (b < 0x80 && IsControl(b)) || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    });
}

bool DecodeQuoteFile(const QByteArray &bytes, QVector<TQuoteRec> &records, QString *problem)
{
    records.clear();
    // 1600 bytes give two whole records and a rest of 64; an empty file gives none and is no
    // fault.
    const qsizetype whole = bytes.size() / QuoteRecordBytes;
    records.reserve(whole);
    // The quotations whose fields are not text: their numbers, counted from 1.
    QList<qsizetype> notText;
    for (qsizetype r = 0; r < whole; ++r) {
        const char *record = bytes.constData() + r * QuoteRecordBytes;
        bool text = true;
        for (int k = 0; k < 3 && text; ++k) {
            const char *field = record + k * QuoteFieldBytes;
            text = IsQuoteFieldText(QByteArray::fromRawData(field + 1, static_cast<unsigned char>(field[0])));
        }
        // Leaving a record out shifts those after it, so places in records no longer match record
        // numbers in the file; the message uses the latter.
        if (text)
            records.append(DecodeQuoteRecord(record));
        else
            notText.append(r + 1);
    }
    const qsizetype rest = bytes.size() % QuoteRecordBytes;
    QStringList faults;
    if (!notText.isEmpty())
        faults << (notText.size() == 1 ? QStringLiteral("its quotation %1 holds bytes that are no text").arg(notText[0])
                                       : QStringLiteral("%1 of its %2 quotations hold bytes that are no text, the "
                                                        "first of them quotation %3")
                                             .arg(notText.size())
                                             .arg(whole)
                                             .arg(notText[0]));
    if (rest != 0)
        faults << QStringLiteral("its size, %1 bytes, is not a whole number of quotations of %2 bytes: the last "
                                 "%3 bytes are not a whole quotation")
                      .arg(bytes.size())
                      .arg(QuoteRecordBytes)
                      .arg(rest);
    if (problem && !faults.isEmpty())
        *problem = faults.join(QStringLiteral("; "));
    return faults.isEmpty();
}

int FindQuote(const QVector<TQuoteRec> &records, QuoteField field, const QString &text, int from)
{
    // A negative from starts at 0, and the search does not wrap around.
    for (int r = qMax(0, from); r < records.size(); ++r) {
        const TQuoteRec &q = records[r];
        if ((field == QuoteField::Author ? q.Author : q.Category) == text)
            return r;
    }
    return -1;
}

QStringList QuoteExportLines(const QVector<TQuoteRec> &records)
{
    QStringList lines;
    const int n = int(records.size());
    for (int k = 0; k < n; ++k) {
        lines << QStringLiteral("%1/%2").arg(k + 1).arg(n);
        lines << (QLatin1Char('"') + records[k].Quote + QLatin1Char('"')).split(QLatin1Char('\n'));
        lines << records[k].Author << QString();
    }
    return lines;
}

QuoteFile::Opened QuoteFile::Open(const QString &path, QString *problem)
{
    path_ = path;
    records_.clear();
    refusal_.clear();
    Position = 0;
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing:
        // A failed creation still answers Created, with the reason in problem; refusal_ stays
        // empty, so the next change tries the write again.
        if (!base::ReplaceFile(path, QByteArray(), &error)) {
            if (problem)
                *problem = error;
        }
        return Opened::Created;
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge:
        refusal_ = error;
        if (problem)
            *problem = error;
        return Opened::Faulty;
    }
    QString fault;
    if (DecodeQuoteFile(bytes, records_, &fault))
        return Opened::Read;
    // The records that could be read stay in records_ and can be shown; refusal_ only blocks
    // writing.
    refusal_ =
        QStringLiteral("The quotations file %1 was not read whole (%2), so it is not written over.").arg(path, fault);
    if (problem)
        *problem = refusal_;
    return Opened::Faulty;
}

bool QuoteFile::Replace(const QVector<TQuoteRec> &next, QString *error)
{
    if (!refusal_.isEmpty()) {
        if (error)
            *error = refusal_;
        return false;
    }
    QByteArray bytes;
    bytes.reserve(next.size() * QuoteRecordBytes);
    for (const TQuoteRec &q : next)
        bytes.append(EncodeQuoteRecord(q));
    if (!base::ReplaceFile(path_, bytes, error))
        return false;
    // Memory follows only after the write succeeded. Position is bounded after the assignment
    // because Size() must count the new list: removing the last of three with Position 2 leaves 1.
    records_ = next;
    Position = qBound(0, Position, qMax(0, Size() - 1));
    return true;
}

bool QuoteFile::Append(const TQuoteRec &record, QString *error)
{
    QVector<TQuoteRec> next = records_;
    next.append(record);
    return Replace(next, error);
}

bool QuoteFile::Overwrite(int r, const TQuoteRec &record, QString *error)
{
    // A place outside the list, such as -1, turns the call into an addition.
    if (r < 0 || r >= Size())
        return Append(record, error);
    QVector<TQuoteRec> next = records_;
    next[r] = record;
    return Replace(next, error);
}

bool QuoteFile::Insert(int r, const TQuoteRec &record, QString *error)
{
    QVector<TQuoteRec> next = records_;
    // Size() itself is allowed and means the end. Position keeps its number, so an insertion at or
    // before it brings another record under it.
    next.insert(qBound(0, r, Size()), record);
    return Replace(next, error);
}

bool QuoteFile::Remove(int r, QString *error)
{
    // Nothing to remove counts as success and writes nothing, even for a refused file.
    if (r < 0 || r >= Size())
        return true;
    QVector<TQuoteRec> next = records_;
    next.remove(r);
    return Replace(next, error);
}

}  // namespace organiser
