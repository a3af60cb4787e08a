// The lines of a file read one at a time (the reader of the event schemes, which stops after the
// lines it needs): for any bytes, however the file comes in pieces, they are the lines the
// reader of whole files gives, each cut to the characters asked for. The text check on the bytes
// and the lines decoded as they are asked for agree with the lines decoded whole.
#include "base/text_file_io.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::scratchFile("LINES.TXT", bytes);
    // The cut and the pieces drawn from the input itself, so each input tries its own.
    const qsizetype maxChars = 1 + qsizetype(size % 97);
    const qsizetype chunk = 1 + qsizetype(size % 13);
    QStringList expected;
    for (const QString &line : base::DecodeTextLines(bytes))
        expected << line.left(maxChars);
    base::TextLineReader reader(maxChars, chunk);
    fuzz::require(reader.open(path) == base::FileRead::Read);
    QStringList got;
    QString line;
    while (reader.next(line))
        got << line;
    fuzz::require(reader.error().isEmpty());
    fuzz::require(got == expected);
    fuzz::require(reader.bytesRead() == size);

    // The check for text made on the bytes as they are split names the line the check of the
    // decoded lines names, and the lines decoded one by one when asked for are the same lines.
    int firstNonText = -1;
    const QStringList lines = base::DecodeTextLines(bytes, &firstNonText);
    fuzz::require(firstNonText == base::FirstNonTextLine(lines));
    const base::TextLines lazy(bytes);
    fuzz::require(lazy.firstNonText() == firstNonText);
    fuzz::require(lazy.size() == lines.size());
    bool blank = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        fuzz::require(lazy[i] == lines[i]);
        blank = blank && lines[i].trimmed().isEmpty();
    }
    fuzz::require(lazy.holdsOnlyBlanks() == blank);
    return 0;
}
