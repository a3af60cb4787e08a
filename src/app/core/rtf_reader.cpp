/*
 * Turns bytes into paragraphs of formatted runs in one forward pass. ReadRtf sends text without
 * the RTF opening to plainLines and the rest to a Reader, whose read() loop handles braces itself,
 * hands backslashes to controlWord and passes plain text on to put. A stack of GroupState holds
 * the formatting of the open groups; control words change its top, and put copies it into the
 * runs. Colours must be collected before a \cf names them, since runs store the colour and not its
 * index. Unbalanced braces or a broken hex escape clear WellFormed, and the text read is kept.
 */
#include "app/core/rtf_reader.h"

#include "base/text_file_io.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace app {

QString RtfParagraph::text() const
{
    QString t;
    for (const RtfRun &r : Runs)
        t += r.Text;
    return t;
}

QString RtfDocument::plainText() const
{
    QStringList lines;
    for (const RtfParagraph &p : Paragraphs)
        lines << p.text();
    return lines.join(QLatin1Char('\n'));
}

namespace {

// Deeper nesting than any real document has is read as if flat, so a hostile text cannot grow
// the state without bound.
constexpr int kMaxDepth = 200;

// The largest magnitude of a control word's parameter.
constexpr long long kMaxParameter = std::numeric_limits<int>::max();

// Opening a brace copies this state and closing it drops the copy, so whatever a group changes, a
// skip included, ends with the group. In {\b x{\b0 y}z} only y is not bold.
struct GroupState {
    RtfCharFormat format;
    RtfAlignment alignment = RtfAlignment::Left;
    bool skip = false;         // inside a destination whose text is not shown
    bool colourTable = false;  // inside \colortbl
    int unicodeSkip = 1;       // \ucN: fallback characters after \uN
};

// Destinations whose text is never part of the news text.
const QSet<QString> &skippedDestinations()
{
    static const QSet<QString> words = {
        QStringLiteral("fonttbl"),
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("pict"),
        QStringLiteral("object"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("fldinst"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("revtbl"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("filetbl"),
        QStringLiteral("xe"),
        QStringLiteral("tc"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("nonshppict"),
        QStringLiteral("generator"),
        QStringLiteral("template"),
    };
    return words;
}

// Words that stand for one character.
const QHash<QString, char16_t> &symbolWords()
{
    // A table row reads as one paragraph: \cell adds a tab after its cell and \row ends the
    // paragraph, so cells a and b give a, tab, b, tab.
    static const QHash<QString, char16_t> words = {
        {QStringLiteral("line"), 0x2028},      {QStringLiteral("tab"), u'\t'},
        {QStringLiteral("cell"), u'\t'},       {QStringLiteral("emdash"), 0x2014},
        {QStringLiteral("endash"), 0x2013},    {QStringLiteral("bullet"), 0x2022},
        {QStringLiteral("lquote"), 0x2018},    {QStringLiteral("rquote"), 0x2019},
        {QStringLiteral("ldblquote"), 0x201C}, {QStringLiteral("rdblquote"), 0x201D},
    };
    return words;
}

// Paragraph alignment; \pard starts a paragraph's properties afresh (left).
const QHash<QString, RtfAlignment> &alignmentWords()
{
    static const QHash<QString, RtfAlignment> words = {
        {QStringLiteral("pard"), RtfAlignment::Left},  {QStringLiteral("ql"), RtfAlignment::Left},
        {QStringLiteral("qc"), RtfAlignment::Centre},  {QStringLiteral("qr"), RtfAlignment::Right},
        {QStringLiteral("qj"), RtfAlignment::Justify},
    };
    return words;
}

class Reader {
public:
    // Only a reference to the bytes is kept, so they must outlive the reader. The position and the
    // colours are not reset, so one reader serves one read().
    explicit Reader(const QByteArray &bytes) : in_(bytes) {}

    RtfDocument read()
    {
        doc_.Paragraphs.emplace_back();
        // A base state lies under the document's own group, so state() has an element even after
        // the last brace is closed. Pops happen only while depth is above zero, which keeps it
        // there.
        stack_.push_back(GroupState());
        int depth = 0;            // groups open, the document's own included
        qsizetype flattened = 0;  // groups opened beyond kMaxDepth
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                if (depth < kMaxDepth) {
                    stack_.push_back(stack_.back());
                    ++depth;
                } else {
                    ++flattened;
                }
                continue;
            }
            if (c == '}') {
                ++pos_;
                // Braces beyond the limit push nothing, so their closing braces must be used up
                // first. With 203 opened, depth stops at 200 and flattened at 3; the first three
                // closings only count flattened down, and the fourth pops.
                if (flattened > 0) {
                    --flattened;
                } else if (depth > 0) {
                    stack_.pop_back();
                    --depth;
                } else {
                    doc_.WellFormed = false;  // a closing brace without its opening one
                }
                continue;
            }
            if (c == '\\') {
                controlWord();
                continue;
            }
            ++pos_;
            if (c == '\r' || c == '\n')
                continue;
            if (state().colourTable) {
                if (c == ';')
                    endColour();
                continue;
            }
            putByte(c);
        }
        if (depth != 0)
            doc_.WellFormed = false;  // cut off before the document's group was closed
        // A final \par has already opened the next paragraph, which is removed when empty, but one
        // paragraph always stays. Text ending in two \par words keeps one blank paragraph.
        if (doc_.Paragraphs.size() > 1 && doc_.Paragraphs.back().Runs.empty())
            doc_.Paragraphs.pop_back();
        return doc_;
    }

private:
    GroupState &state() { return stack_.back(); }

    // Plain bytes: ASCII as they stand, the rest through Windows-1252.
    void putByte(char raw)
    {
        if (static_cast<unsigned char>(raw) >= 0x80)
            put(base::DecodeWindows1252(QByteArray(1, raw)));
        else
            put(QString(QLatin1Char(raw)));
    }

    void put(const QString &s)
    {
        // This test comes before the skip test so that fallback characters in unshown groups are
        // used up too and do not swallow visible text later. One call counts as one character.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        if (state().skip || s.isEmpty())
            return;
        RtfParagraph &p = doc_.Paragraphs.back();
        p.Alignment = state().alignment;
        // Equal formats join the last run, so reading byte by byte still yields one run per
        // stretch of formatting, and neighbouring runs of a paragraph differ in format.
        if (!p.Runs.empty() && p.Runs.back().Format == state().format)
            p.Runs.back().Text += s;
        else
            p.Runs.push_back({s, state().format});
    }

    void endParagraph()
    {
        if (state().skip)
            return;
        // Alignment is set here as well as in put, so a paragraph without text gets one too, and
        // the alignment in force at the paragraph's end wins.
        doc_.Paragraphs.back().Alignment = state().alignment;
        doc_.Paragraphs.emplace_back();
    }

    void endColour()
    {
        // An entry without components is the automatic colour. It is stored as -1 so that later
        // indexes stay right: "\colortbl;\red255\green0\blue0;" gives -1 at index 0 and 0xFF0000
        // at index 1. The components are then cleared, so one that the next entry leaves out
        // counts as 0.
        colours_.push_back(haveRgb_ ? (red_ << 16 | green_ << 8 | blue_) : -1);
        red_ = green_ = blue_ = 0;
        haveRgb_ = false;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    int hexValue(char c) const
    {
        if (isDigit(c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    void controlWord()
    {
        ++pos_;  // the backslash
        if (pos_ >= in_.size())
            return;
        const char first = in_[pos_];
        if (!isLetter(first)) {
            ++pos_;
            controlSymbol(first);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]) && pos_ - start < 32)
            ++pos_;
        const QString word = QString::fromLatin1(in_.mid(start, pos_ - start));
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            // At most ten digits are added up, which a long long can hold; further digits are
            // passed over so that they do not show as text. 99999999999 becomes 9999999999 and
            // then the limit, 2147483647.
            if (digits < 10)
                param = param * 10 + (in_[pos_] - '0');
            ++digits;
            ++pos_;
        }
        hasParam = digits > 0;
        if (negative)
            param = -param;
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;  // the delimiting blank belongs to the word
        // A parameter is a signed 32-bit number; longer digit runs stop at its limits.
        param = std::clamp<long long>(param, -kMaxParameter, kMaxParameter);
        apply(word, hasParam, static_cast<int>(param));
    }

    void controlSymbol(char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (!state().colourTable)
                put(QString(QLatin1Char(c)));
            return;
        case '\'': {
            // Both digits are tested before they are used: \'e9 gives 14 * 16 + 9 = 233, which is
            // é in Windows-1252. Otherwise pos_ stays just after the quote and what follows is
            // read as ordinary input.
            if (pos_ + 1 < in_.size() && hexValue(in_[pos_]) >= 0 && hexValue(in_[pos_ + 1]) >= 0) {
                const char byte = static_cast<char>(hexValue(in_[pos_]) * 16 + hexValue(in_[pos_ + 1]));
                pos_ += 2;
                if (!state().colourTable)
                    put(base::DecodeWindows1252(QByteArray(1, byte)));
            } else {
                doc_.WellFormed = false;
            }
            return;
        }
        case '~': put(QString(QChar(0x00A0))); return;
        case '_': put(QString(QChar(0x2011))); return;
        case '-': return;  // an optional hyphen shows nothing
        case '*':
            // An optional destination: a reader that does not know it skips its group.
            state().skip = true;
            return;
        case '\r':
        case '\n':
            endParagraph();  // "\" before a line end is a paragraph mark
            return;
        default: return;
        }
    }

    void apply(const QString &w, bool hasParam, int param)
    {
        // The reference stays valid through this method because put and endParagraph do not touch
        // the stack; only read() pushes and pops.
        GroupState &s = state();
        const bool on = !hasParam || param != 0;
        // Skipping only sets a flag. The group is still parsed, so nested braces are counted and
        // \bin data is stepped over, along with any braces inside it.
        if (skippedDestinations().contains(w)) {
            s.skip = true;
            return;
        }
        if (w == QLatin1String("bin")) {
            // Binary data: its length is the parameter; never read as text. A length beyond
            // the text ends the text.
            pos_ += std::min<qsizetype>(qMax(0, param), in_.size() - pos_);
            return;
        }
        if (w == QLatin1String("colortbl")) {
            s.colourTable = true;
            return;
        }
        if (s.colourTable) {
            if (w == QLatin1String("red"))
                red_ = qBound(0, param, 255), haveRgb_ = true;
            else if (w == QLatin1String("green"))
                green_ = qBound(0, param, 255), haveRgb_ = true;
            else if (w == QLatin1String("blue"))
                blue_ = qBound(0, param, 255), haveRgb_ = true;
            return;
        }
        if (w == QLatin1String("par") || w == QLatin1String("sect") || w == QLatin1String("page") ||
            w == QLatin1String("row")) {
            endParagraph();
        } else if (const auto c = symbolWords().constFind(w); c != symbolWords().constEnd()) {
            put(QString(QChar(*c)));
        } else if (const auto a = alignmentWords().constFind(w); a != alignmentWords().constEnd()) {
            s.alignment = *a;
        } else if (w == QLatin1String("b")) {
            s.format.Bold = on;
        } else if (w == QLatin1String("i")) {
            s.format.Italic = on;
        } else if (w.startsWith(QLatin1String("ul")) && w != QLatin1String("ulc")) {
            // \ul and its dotted, double, word and thick kinds; \ulnone and \ul0 end it.
            s.format.Underline = on && w != QLatin1String("ulnone");
        } else if (w == QLatin1String("fs")) {
            s.format.HalfPoints = hasParam && param > 0 && param <= 3276 ? param : 0;
        } else if (w == QLatin1String("cf")) {
            // An index outside the colours read so far gives -1, so a \cf before the table, or one
            // with a wrong number, cannot read past the vector.
            s.format.Colour = param >= 0 && param < int(colours_.size()) ? colours_[size_t(param)] : -1;
        } else if (w == QLatin1String("plain")) {
            s.format = RtfCharFormat();
        } else if (w == QLatin1String("uc")) {
            s.unicodeSkip = qBound(0, param, 16);
        } else if (w == QLatin1String("u") && hasParam) {
            // Codes above 32767 are written as negative numbers: -10179 + 65536 = 55357, or
            // 0xD83D. The skip count is set after put, which would otherwise drop this very
            // character as a fallback.
            const int code = param < 0 ? param + 65536 : param;
            put(QString(QChar(char16_t(code & 0xFFFF))));
            pendingSkip_ = s.unicodeSkip;
        }
        // Every other word (fonts, margins, spacing ...) changes nothing that is shown here.
    }

    const QByteArray &in_;
    qsizetype pos_ = 0;
    int pendingSkip_ = 0;
    std::vector<GroupState> stack_;
    std::vector<int> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool haveRgb_ = false;
    RtfDocument doc_;
};

// An empty line becomes a paragraph without runs, and a text without lines still gives one
// paragraph, so callers find at least one here just as they do after Reader.
RtfDocument plainLines(const QByteArray &bytes)
{
    RtfDocument doc;
    doc.WellFormed = false;
    for (const QString &line : base::DecodeTextLines(bytes)) {
        RtfParagraph p;
        if (!line.isEmpty())
            p.Runs.push_back({line, RtfCharFormat()});
        doc.Paragraphs.push_back(p);
    }
    if (doc.Paragraphs.empty())
        doc.Paragraphs.emplace_back();
    return doc;
}

}  // namespace

RtfDocument ReadRtf(const QByteArray &bytes)
{
    // Blanks after the last brace would be read as text, so the RTF path works on the trimmed
    // bytes; plainLines gets them untouched.
    const QByteArray trimmed = bytes.trimmed();
    if (!trimmed.startsWith("{\\rtf"))
        return plainLines(bytes);
    return Reader(trimmed).read();
}

}  // namespace app
