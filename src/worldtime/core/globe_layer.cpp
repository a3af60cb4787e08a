/*
 * Turns the bytes of a layer text file into a GlobeLayer, or into an otherwise default layer whose
 * error says what is wrong and where. LoadGlobeLayer reads the file and hands its bytes to
 * ParseGlobeLayer, which splits them into lines and runs a LayerParser over them once. The parser
 * goes strictly forward: format line, six header lines, then the objects, whose reading depends on
 * the kind and count found in the header. Helpers report a malformed line by throwing, so no step
 * returns a status, and ParseGlobeLayer catches the throw and drops whatever had been built.
 */
#include "worldtime/core/globe_layer.h"

#include "base/text_file_io.h"

#include <QFile>
#include <QStringList>
#include <QStringView>
#include <charconv>
#include <climits>

namespace worldtime {

namespace {

// The first line has to equal this text once trimmed. kFormatName must stay its prefix, because
// that is how a file of another version is told from a foreign file.
constexpr QStringView kFormatLine = u"Velmiro globe layer 1";
constexpr QStringView kFormatName = u"Velmiro globe layer";
// Far beyond any map we ship; a larger file is not a layer of ours.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// Upper bound for both the pen width and the point size.
constexpr int kMaxPixels = 64;
constexpr int kMaxFontSize = 144;

// A malformed line: thrown inside the parser, turned into GlobeLayer::error at its edge.
struct LayerFault {
    // Counted from 1; one past the last line when the file ends too early.
    int line;
    QString what;
};

// Being noreturn, it lets callers go on after a failed check without an else branch or a dummy
// return value.
[[noreturn]] void fail(int line, const QString &what) { throw LayerFault{line, what}; }

QString quoted(QStringView token)
{
    // Longer tokens are cut to 24 characters and three dots, so that a garbled line cannot flood
    // the error message.
    constexpr qsizetype kShown = 24;
    const QString shown =
        token.size() > kShown ? token.left(kShown).toString() + QStringLiteral("...") : token.toString();
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Runs of blanks count as one separator, but a tab does not separate. The views point into the
// line's own text, which readHeader and readPlace use to find where a name begins.
QList<QStringView> fields(QStringView line) { return line.split(u' ', Qt::SkipEmptyParts); }

// Both bounds are inclusive. Passing INT_MAX as max means "no upper limit", and the message then
// leaves the range out.
int parseInt(QStringView token, int line, const char *what, int min, int max)
{
    bool ok = false;
    const int v = token.toInt(&ok, 10);
    if (!ok || v < min || v > max)
        fail(line, QStringLiteral("%1 %2 is not a whole number%3")
                       .arg(QLatin1String(what), quoted(token),
                            max == INT_MAX ? QString() : QStringLiteral(" from %1 to %2").arg(min).arg(max)));
    return v;
}

std::uint32_t parseColour(QStringView token, int line)
{
    bool ok = false;
    std::uint32_t v = 0;
    // Two characters of prefix and one to eight digits, so the value always fits 32 bits.
    // "0x0000FF" gives 255, which is pure red, as red sits in the lowest byte.
    if (token.size() > 2 && token.size() <= 10 && token.at(0) == u'0' && (token.at(1) == u'x' || token.at(1) == u'X'))
        v = token.mid(2).toUInt(&ok, 16);
    if (!ok)
        fail(line,
             QStringLiteral("colour %1 is not a colour value like 0x00BBGGRR (blue, green, red)").arg(quoted(token)));
    return v;
}

double parseDegrees(QStringView token, int line, bool latitude)
{
    // A world map holds tens of thousands of these, read at every start: the standard
    // library's conversion of plain ASCII is many times cheaper than the toolkit's.
    char ascii[32];
    // The buffer takes at most 31 characters; an empty or longer token fails here before anything
    // is copied.
    bool ok = token.size() > 0 && token.size() < qsizetype(sizeof ascii);
    qsizetype n = 0;
    for (qsizetype i = 0; ok && i < token.size(); ++i) {
        const char16_t c = token.at(i).unicode();
        ok = c < 0x80;
        ascii[n++] = char(c);
    }
    // A leading plus sign, which the conversion does not take, reads as the number itself.
    const char *begin = ascii + (ok && ascii[0] == '+' && n > 1 && ascii[1] != '-' && ascii[1] != '+' ? 1 : 0);
    double v = 0;
    if (ok) {
        const auto [end, error] = std::from_chars(begin, ascii + n, v);
        // The whole token must be used up: "12.5x" converts to 12.5 but stops before the x, and is
        // refused.
        ok = error == std::errc() && end == ascii + n;
    }
    const double limit = latitude ? 90.0 : 180.0;
    // The negated test also turns away NaN.
    if (!ok || !(v >= -limit && v <= limit))
        fail(line, QStringLiteral("%1 %2 is not a number of degrees from %3 to %4")
                       .arg(latitude ? QStringLiteral("latitude") : QStringLiteral("longitude"), quoted(token))
                       .arg(-limit)
                       .arg(limit));
    return v;
}

// The lines that carry content, with their 1-based numbers; comments and empty lines go.
struct NumberedLine {
    int number;
    // A view into the string list given to LayerParser, not a copy.
    QStringView text;
};

// Used for a single parse: next_ and objectsRead_ only move forward and are not reset.
class LayerParser {
public:
    explicit LayerParser(const QStringList &lines) : lines_(lines)
    {
        // Starts at the second line, since readFormatLine checks the first one by itself. Index i
        // is line i + 1 of the file, so errors name the line an editor shows even after comments
        // are skipped.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QStringView text = QStringView(lines.at(i)).trimmed();
            if (!text.isEmpty() && !text.startsWith(u';'))
                content_.push_back({int(i + 1), text});
        }
    }

    GlobeLayer parse()
    {
        GlobeLayer layer;
        readFormatLine();
        readHeader(layer);
        // Stops at whichever comes first, the announced count or the end of the content. The two
        // checks below tell these cases apart, so a cut-off file and one with surplus lines both
        // fail.
        for (; next_ < content_.size() && objectsRead_ < objectCount_; ++next_, ++objectsRead_) {
            const NumberedLine &l = content_[next_];
            if (layer.kind == GlobeLayerKind::Points)
                layer.places.push_back(readPlace(l));
            else
                layer.shapes.push_back(readShape(l, layer.kind));
        }
        if (objectsRead_ < objectCount_)
            fail(int(lines_.size()) + 1, QStringLiteral("the file ends after %1 of the %2 objects "
                                                        "announced")
                                             .arg(objectsRead_)
                                             .arg(objectCount_));
        if (next_ < content_.size())
            fail(content_[next_].number, QStringLiteral("more objects than the %1 announced").arg(objectCount_));
        return layer;
    }

private:
    void readFormatLine()
    {
        const QStringView first = lines_.isEmpty() ? QStringView() : QStringView(lines_.first());
        if (first.trimmed() == kFormatLine)
            return;
        // A known name with another version, such as one ending in 2, gets its own message that
        // quotes the "2".
        if (first.startsWith(kFormatName))
            fail(1, QStringLiteral("format version %1 is not known; this program reads "
                                   "\"%2\"")
                        .arg(quoted(first.mid(kFormatName.size()).trimmed()), kFormatLine.toString()));
        fail(1, QStringLiteral("not a globe layer file: the first line must read \"%1\"").arg(kFormatLine.toString()));
    }

    // The value of the next content line, which must begin with key; form shows it in errors.
    NumberedLine headerLine(QStringView key, QStringView form)
    {
        // When the content has run out there is no line to blame, so the error names the one after
        // the last.
        const int at = next_ < content_.size() ? content_[next_].number : int(lines_.size()) + 1;
        if (next_ >= content_.size() || !content_[next_].text.startsWith(key))
            fail(at, QStringLiteral("expected \"%1 %2\"").arg(key.toString(), form.toString()));
        // Taken by value while stepping on, so each call consumes one line and the calls in
        // readHeader must keep the file's order.
        const NumberedLine l = content_[next_++];
        return {l.number, l.text.mid(key.size()).trimmed()};
    }

    void readHeader(GlobeLayer &layer)
    {
        const NumberedLine kind = headerLine(u"Kind:", u"polygons | polylines | points");
        if (kind.text == u"polygons")
            layer.kind = GlobeLayerKind::Polygons;
        else if (kind.text == u"polylines")
            layer.kind = GlobeLayerKind::Polylines;
        else if (kind.text == u"points")
            layer.kind = GlobeLayerKind::Points;
        else
            fail(kind.number, QStringLiteral("kind %1 is none of polygons, polylines, points").arg(quoted(kind.text)));

        GlobeLayerStyle &s = layer.style;
        const NumberedLine pen = headerLine(u"Pen:", u"<colour> <width>");
        const auto penFields = fields(pen.text);
        if (penFields.size() != 2)
            fail(pen.number, QStringLiteral("expected \"Pen: <colour> <width>\""));
        s.penColour = parseColour(penFields[0], pen.number);
        s.penWidth = parseInt(penFields[1], pen.number, "pen width", 0, kMaxPixels);

        const NumberedLine brush = headerLine(u"Brush:", u"<colour> | none");
        // Anything but the exact word "none" has to be a colour; brushColour keeps its default
        // when there is no brush.
        s.hasBrush = brush.text != u"none";
        if (s.hasBrush)
            s.brushColour = parseColour(brush.text, brush.number);

        const NumberedLine point = headerLine(u"Point size:", u"<pixels>");
        s.pointSize = parseInt(point.text, point.number, "point size", 0, kMaxPixels);

        const NumberedLine font = headerLine(u"Font:", u"<colour> <size> <name>");
        const auto fontFields = fields(font.text);
        if (fontFields.size() < 3)
            fail(font.number, QStringLiteral("expected \"Font: <colour> <size> <name>\""));
        s.fontColour = parseColour(fontFields[0], font.number);
        s.fontSize = parseInt(fontFields[1], font.number, "font size", 1, kMaxFontSize);
        // The name is cut from the original text at the offset of its first word, not joined from
        // the fields, so blanks inside it survive. In "0x000000 8 Times New Roman" it starts at
        // offset 11.
        s.fontName = font.text.mid(fontFields[2].data() - font.text.data()).toString();

        const NumberedLine objects = headerLine(u"Objects:", u"<count>");
        // Zero is valid and gives an empty layer. The count is only a claim until parse has
        // compared it with the lines, so nothing is reserved from it.
        objectCount_ = parseInt(objects.text, objects.number, "object count", 0, INT_MAX);
    }

    static GlobePlace readPlace(const NumberedLine &l)
    {
        const auto f = fields(l.text);
        if (f.size() < 3)
            fail(l.number, QStringLiteral("expected \"<longitude> <latitude> <name>\""));
        GlobePlace p;
        p.at.lon = parseDegrees(f[0], l.number, false);
        p.at.lat = parseDegrees(f[1], l.number, true);
        // As with the font name, the rest of the line belongs to the name, so "2.35 48.86 New
        // York" keeps both words.
        p.name = l.text.mid(f[2].data() - l.text.data()).toString();
        return p;
    }

    static std::vector<GeoPoint> readShape(const NumberedLine &l, GlobeLayerKind kind)
    {
        const auto f = fields(l.text);
        const bool polygon = kind == GlobeLayerKind::Polygons;
        // Zero is let through here so that the check against the least number of points can give
        // the more telling message.
        const int n = parseInt(f.isEmpty() ? QStringView() : f[0], l.number,
                               polygon ? "polygon point count" : "polyline point count", 0, INT_MAX);
        const int least = polygon ? 3 : 2;
        const auto what = polygon ? QStringLiteral("polygon") : QStringLiteral("polyline");
        if (n < least)
            fail(l.number, QStringLiteral("a %1 needs at least %2 points, not %3").arg(what).arg(least).arg(n));
        // Checked before anything is allocated, so a wrong count cannot ask for memory.
        const qsizetype numbers = f.size() - 1;
        // Widened before doubling, as twice a large count would overflow an int. For "3 1 2 3 4 5"
        // there are 5 numbers instead of 6, reported as 2 points and a lone number.
        if (numbers != qsizetype(n) * 2) {
            const QString lone = numbers % 2 ? QStringLiteral(" and a lone number") : QString();
            fail(l.number, QStringLiteral("the %1 announces %2 points but holds %3%4")
                               .arg(what)
                               .arg(n)
                               .arg(numbers / 2)
                               .arg(lone));
        }
        std::vector<GeoPoint> points(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Field 0 is the count, so point i has its longitude at 1 + 2i and its latitude at 2 +
            // 2i.
            points[std::size_t(i)].lon = parseDegrees(f[1 + 2 * i], l.number, false);
            points[std::size_t(i)].lat = parseDegrees(f[2 + 2 * i], l.number, true);
        }
        return points;
    }

    // Held by reference, with content_ viewing the same strings: the list must outlive the parser.
    const QStringList &lines_;
    std::vector<NumberedLine> content_;
    std::size_t next_ = 0;
    int objectCount_ = 0;
    int objectsRead_ = 0;
};

}  // namespace

GlobeLayer ParseGlobeLayer(const QByteArray &bytes, const QString &fileName)
{
    try {
        // No text layer holds a NUL byte; a file that does is some binary file under our name.
        if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
            fail(int(bytes.left(nul).count('\n')) + 1, QStringLiteral("binary data, not a globe layer text file"));
        // Must stay a named local: the parser's views point into it. The layer returned holds
        // copies of its names, so it does not depend on this list.
        const QStringList lines = base::DecodeTextLines(bytes);
        return LayerParser(lines).parse();
    } catch (const LayerFault &fault) {
        // A fresh layer, so objects read before the fault are not handed out.
        GlobeLayer bad;
        bad.error = QStringLiteral("%1, line %2: %3").arg(fileName).arg(fault.line).arg(fault.what);
        return bad;
    }
}

GlobeLayer LoadGlobeLayer(const QString &path)
{
    QByteArray bytes;
    QString reason;
    if (base::ReadWholeFile(path, kMaxFileSize, bytes, &reason) != base::FileRead::Read) {
        GlobeLayer bad;
        bad.error = QStringLiteral("%1: cannot be read (%2)").arg(path, reason);
        return bad;
    }
    // Caught here for a clearer message; the parser would only complain about the first line.
    if (bytes.isEmpty()) {
        GlobeLayer bad;
        bad.error = QStringLiteral("%1 is empty: it holds no globe layer").arg(path);
        return bad;
    }
    return ParseGlobeLayer(bytes, path);
}

}  // namespace worldtime
