// The On This Day files: any bytes as the installed notes split into 366 days of ten lines (or
// are said, naming them, to hold none), the day files' bytes made straight from them are those
// lines written out, and any bytes of text as a day file or its backup are saved over and
// restored without loss; a backup that is not text is refused, saying why.
#include "base/text_file_io.h"
#include "fuzz_input.h"
#include "organiser/core/on_this_day.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList source = base::DecodeTextLines(bytes);
    const organiser::OnThisDayDayLines days = organiser::SplitOnThisDayLines(source);
    for (int d = 0; d < organiser::OnThisDayDays; ++d) {
        const QStringList &day = days[std::size_t(d)];
        fuzz::require(day.size() == organiser::OnThisDayLinesPerDay);
        for (int k = 0; k < organiser::OnThisDayLinesPerDay; ++k)
            fuzz::require(day[k] == source.value(d * organiser::OnThisDayLinesPerDay + k));
    }
    // Notes that cannot be split are said to be so, naming their file.
    const QString problem = organiser::OnThisDaySourceProblem(QStringLiteral("/a/OTHISDAY.TXT"), bytes);
    fuzz::require(problem.isEmpty() || problem.startsWith(QStringLiteral("/a/OTHISDAY.TXT")));
    // The day files, made from the bytes, are those lines written out.
    const std::vector<QByteArray> files = organiser::OnThisDayFileBytes(bytes);
    fuzz::require(files.size() == std::size_t(organiser::OnThisDayDays));
    for (int d = 0; d < organiser::OnThisDayDays; ++d)
        fuzz::require(files[std::size_t(d)] == base::EncodeTextLines(days[std::size_t(d)]));

    // The fuzzed bytes as the day's file: the first save keeps them as the backup, and the
    // restore gives them back byte for byte.
    const QString text = fuzz::scratchFile("061MAR01.TXT", bytes);
    const QString base = text.chopped(4);
    QFile::remove(base + QStringLiteral(".BAK"));
    QString error;
    fuzz::require(organiser::SaveOnThisDay(base, source, &error));
    if (base::FirstNonTextLine(source)) {
        fuzz::require(organiser::RestoreOnThisDay(base, &error) == organiser::OnThisDayRestore::Failed &&
                      !error.isEmpty());
        return 0;
    }
    fuzz::require(organiser::RestoreOnThisDay(base, &error) == organiser::OnThisDayRestore::Restored);
    QByteArray back;
    fuzz::require(base::ReadWholeFile(text, base::kMaxDataFileBytes, back) == base::FileRead::Read);
    fuzz::require(back == bytes);
    fuzz::require(!QFileInfo::exists(base + QStringLiteral(".BAK")));
    return 0;
}
