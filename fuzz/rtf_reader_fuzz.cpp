// The RTF reader of the news text: any bytes are read without failing into at least one
// paragraph, and every run carries text.
#include "app/core/rtf_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const app::RtfDocument doc = app::ReadRtf(fuzz::bytesOf(data, size));
    fuzz::require(!doc.Paragraphs.empty());
    for (const app::RtfParagraph &p : doc.Paragraphs)
        for (const app::RtfRun &r : p.Runs)
            fuzz::require(!r.Text.isEmpty() && r.Format.HalfPoints >= 0 && r.Format.Colour >= -1 &&
                          r.Format.Colour <= 0xFFFFFF);
    (void)doc.plainText();
    return 0;
}
