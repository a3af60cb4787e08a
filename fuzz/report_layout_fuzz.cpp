// The stored report layouts: any margin texts read from [Print Preview] must give page units
// within the parse's bounds, and "Save Margins" must keep a completed text a number of the same
// value.
#include "fuzz_input.h"
#include "print/core/report_catalogue.h"
#include "print/core/report_frame.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QList<QByteArray> fields = bytes.split('\n');
    print::ReportLayoutInput layout;
    layout.xOffset = QString::fromUtf8(fields.value(0));
    layout.yOffset = QString::fromUtf8(fields.value(1));
    const print::ReportOrigin o = print::OriginOf(layout);
    fuzz::require(std::abs(o.L) <= 100000 && std::abs(o.T) <= 100000);
    fuzz::require(std::isfinite(o.leftCm) && std::isfinite(o.topCm));

    const QString completed = print::CompletedMarginText(layout.xOffset);
    fuzz::require(print::ParseMarginText(completed) == print::ParseMarginText(layout.xOffset));

    bool ok = false;
    const int typedYear = QString::fromUtf8(fields.value(2)).trimmed().toInt(&ok);
    if (ok) {
        const int year = print::ClampReportYear(typedYear);
        fuzz::require(year >= print::kFirstReportYear && year <= print::kLastReportYear);
    }
    return 0;
}
