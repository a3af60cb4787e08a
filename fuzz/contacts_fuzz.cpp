// The contacts file: any bytes are read as a book of at most 150 contacts without a crash, each
// fault naming its line; a book read without faults is written back and read again unchanged,
// its fields one line each whatever they hold.
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "organiser/core/contacts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QStringList lines = base::DecodeTextLines(fuzz::bytesOf(data, size));
    organiser::TContactTable table{};
    int count = -1;
    const QStringList faults = organiser::ReadContactLines(lines, table, count);
    fuzz::require(count >= 0 && count <= organiser::MaxContacts);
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
