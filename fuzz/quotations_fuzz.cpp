// The quotations file: any bytes are read as whole records of 768 bytes without a crash; a record
// whose fields are not text is left out, and every text read is text that is written back as the
// same text (or, past 255 bytes, a beginning of it); a file that is not a whole number of
// records, or holds a record that is not text, is never written over.
#include "fuzz_input.h"
#include "organiser/core/quotations.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QVector<organiser::TQuoteRec> records;
    QString problem;
    const bool whole = organiser::DecodeQuoteFile(bytes, records, &problem);
    fuzz::require(!whole || bytes.size() % organiser::QuoteRecordBytes == 0);
    fuzz::require(whole ? records.size() == bytes.size() / organiser::QuoteRecordBytes
                        : records.size() <= bytes.size() / organiser::QuoteRecordBytes && !problem.isEmpty());
    for (const organiser::TQuoteRec &r : records) {
        const QByteArray again = organiser::EncodeQuoteRecord(r);
        fuzz::require(again.size() == organiser::QuoteRecordBytes);
        for (int k = 0; k < 3; ++k) {
            const char *field = again.constData() + k * organiser::QuoteFieldBytes;
            fuzz::require(organiser::IsQuoteFieldText(QByteArray(field + 1, static_cast<unsigned char>(field[0]))));
        }
        const organiser::TQuoteRec back = organiser::DecodeQuoteRecord(again.constData());
        fuzz::require(r.Quote.startsWith(back.Quote) && r.Author.startsWith(back.Author) &&
                      r.Category.startsWith(back.Category));
    }

    const QString path = fuzz::scratchFile("QUOTES.DAT", bytes);
    organiser::QuoteFile file;
    const organiser::QuoteFile::Opened opened = file.Open(path, &problem);
    fuzz::require((opened == organiser::QuoteFile::Opened::Faulty) == !whole);
    fuzz::require(file.Records() == records);
    QString error;
    const bool appended =
        file.Append(organiser::TQuoteRec{QStringLiteral("q"), QStringLiteral("a"), QString()}, &error);
    fuzz::require(appended == whole);
    QFile back(path);
    fuzz::require(back.open(QIODevice::ReadOnly));
    const QByteArray after = back.readAll();
    fuzz::require(whole ? after.size() == bytes.size() + organiser::QuoteRecordBytes : after == bytes);
    return 0;
}
