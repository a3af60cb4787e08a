// A reader for the part of Rich Text Format a news text uses: paragraphs and line breaks, bold,
// italic, underline, font size, the colour table and text colours, paragraph alignment, and the
// escaped characters (\'hh in Windows-1252, \uN with its fallback, \~ \_ \- and the quote and
// dash words). Tables of fonts and styles, pictures, objects, fields' instructions and every
// "\*" destination are skipped. Any byte string is read without failing: a text that is not RTF
// comes back as plain lines, and unbalanced groups or cut-off words end the text quietly.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace app {

struct RtfCharFormat {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 0;  // font size in half points; 0 for the viewer's own size
    int Colour = -1;     // 0xRRGGBB, or -1 for the viewer's own text colour

    friend bool operator==(const RtfCharFormat &, const RtfCharFormat &) = default;
};

struct RtfRun {
    QString Text;  // a line break inside a paragraph is U+2028
    RtfCharFormat Format;
};

enum class RtfAlignment { Left, Centre, Right, Justify };

struct RtfParagraph {
    std::vector<RtfRun> Runs;
    RtfAlignment Alignment = RtfAlignment::Left;

    QString text() const;
};

struct RtfDocument {
    std::vector<RtfParagraph> Paragraphs;
    // False when the bytes were not RTF or its groups did not balance; the text read so far is
    // kept either way.
    bool WellFormed = true;

    QString plainText() const;  // paragraphs joined by '\n'
};

RtfDocument ReadRtf(const QByteArray &bytes);

}  // namespace app
