// The contacts file: any bytes are read as a book of at most 150 contacts without a crash, each
// fault naming its line; a book read without faults is written back and read again unchanged,
// its fields one line each whatever they hold. Read from the lines decoded as they are needed,
// it is the same book with the same faults.
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "organiser/core/contacts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = base::DecodeTextLines(bytes);
    organiser::TContactTable table{};
    int count = -1;
    const QStringList faults = organiser::ReadContactLines(lines, table, count);
    fuzz::require(count >= 0 && count <= organiser::MaxContacts);
    // The book as the window reads it, decoding only the lines it takes, reads the same.
    static organiser::TContactTable lazy;
    lazy = {};
    int lazyCount = -1;
    fuzz::require(organiser::ReadContactLines(base::TextLines(bytes), lazy, lazyCount) == faults);
    fuzz::require(lazyCount == count);
    for (int k = 1; k <= count; ++k)
        fuzz::require(lazy[std::size_t(k)] == table[std::size_t(k)]);
    for (const QString &fault : faults)
        fuzz::require(fault.startsWith(QLatin1String("line ")));
    if (!faults.isEmpty())
        return 0;

    const QStringList written = organiser::ContactFileLines(table, count);
    fuzz::require(written.size() == 2 + count * (organiser::ContactFieldCount + 1));
    const QStringList reread = base::DecodeTextLines(base::EncodeTextLines(written));
    organiser::TContactTable back{};
    int backCount = -1;
    fuzz::require(organiser::ReadContactLines(reread, back, backCount).isEmpty());
    fuzz::require(backCount == count);
    for (int k = 1; k <= count; ++k)
        fuzz::require(back[std::size_t(k)] == table[std::size_t(k)]);
    return 0;
}
