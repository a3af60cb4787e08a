/*
 * Draws a month gazette onto a metafile canvas from one row of layout numbers picked by kind.
 * DrawGazette works out length and first weekday for the shown month and its two neighbours, then
 * paints the left column, the two day blocks, their rules and the right column. The helpers share
 * the canvas state: brush, pen and font stay as the last one left them, so the order of calls
 * matters. Y grows upwards, so a larger subtraction lies lower on the page.
 */
#include "reports/core/gazettes.h"

#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "print/core/report_grids.h"

#include <QStringList>

namespace reports {

using print::Rect;
using print::TVarnMetaFileCanvas;

// The rows are filled by position, so a field added to or moved in GazetteVariant needs the same
// change in each row here. The numbers depend on each other: q is twice p, so 16 block rows end
// level with 32 narrow rows. For Plain300 both 190 + 32 * 75 and 190 + 16 * 150 give 2590, which
// is also the depth of the verticals.
const std::array<GazetteVariant, 4> &GazetteVariants()
{
    using K = GazetteKind;
    // clang-format off
    static const std::array<GazetteVariant, 4> table{{
        //  kind      title  title box  small header  header box  next  narrow  G     p   R0    band     Sunday   NX   q    bottom   numbers  DX   names     name tops    ev  ev below  phase
        {K::Plain300, -10,   0, -150,   13,   -82,    -75, -150,  false, false, -190, 75, -198, 8, 67,  kSilver, 122, 150, -2590,  36, -187, 457, {14, 13}, {-205, -205}, 6, {95, 95},   120},
        {K::Plain360, +10,  10, -160,   13,   -82,    -75, -160,  false, false, -190, 85, -198, 8, 78,  kSilver, 122, 170, -2910,  36, -170, 457, {14, 14}, {-192, -196}, 6, {118, 113}, 150},
        {K::View,     +20,  10, -140,    8,   -97,    -98, -140,  true,  true,  -170, 42, -170, 0, 42,  kGrey,   145,  84, -1515,  18, -160, 357, {8, 8},   {-172, -172}, 5, {49, 50},   65},
        {K::Events,   +16,  10, -140,    8,   -97,    -98, -140,  false, true,  -170, 42, -170, 0, 42,  kGrey,   145,  84, -1514,  18, -160, 357, {8, 8},   {-172, -172}, 5, {49, 50},   65},
    }};
    // clang-format on
    return table;
}

// Searches by kind, so the order of the rows doesn't matter, except that the first one also serves
// a kind that has no row. The reference points into the static table and stays valid.
const GazetteVariant &GazetteVariantOf(GazetteKind kind)
{
    for (const GazetteVariant &v : GazetteVariants())
        if (v.kind == kind)
            return v;
    return GazetteVariants()[0];
}

QStringList EventNamesOn(const ReportEvents &events, int month, int day)
{
    QStringList names;
    // Looks at no more than kReportEventRows records, and at fewer when the list is shorter. The
    // match below is on month and day alone, so an event's year plays no part.
    const int count = std::min<int>(kReportEventRows, static_cast<int>(events.size()));
    for (int i = 0; i < count; ++i) {
        const ReportEvent &e = events[static_cast<std::size_t>(i)];
        // The unused records after the last active event stand on 31 December with no name.
        if (e.Month == month && e.Day == day && !e.Name.isEmpty())
            names << e.Name;
    }
    return names;
}

void WriteEventNames(TVarnMetaFileCanvas &c, int x, int y, const QStringList &names, int points, int room)
{
    // Returns before the font is touched. Otherwise the canvas keeps the event size, perhaps
    // stepped down, and the caller must set its own size before the next text.
    if (names.isEmpty())
        return;
    c.Font.setSize(points);
    const QString line = names.join(QStringLiteral(" / "));
    // A single name is not measured and may run past the room. With several, a start at 6 points
    // tries 6, 5 and 4 and then settles on 3 without measuring again, so a very long line can
    // still be too wide.
    if (names.size() > 1)
        while (points > 3 && c.TextWidth(line) > room)
            c.Font.setSize(--points);
    WriteText(c, x, y, line, kNavy);
}

namespace {

constexpr int kColumnWidth = 200;

struct MonthFacts {
    int month, year, days, firstWeekday;  // weekday 0 Monday .. 6 Sunday
};

MonthFacts FactsOf(int month, int year)
{
    return {month, year, calendar::DaysInMonth(month, year),
            calendar::WeekdayOfMonthStart(month, year, calendar::WeekdayOfNewYear(year))};
}

bool IsWeekend(int weekday) { return weekday == 5 || weekday == 6; }

// A narrow column of a whole month: the two-letter day names with the weekend bands, then the
// day numbers in the same colours.
void DrawNarrowColumn(TVarnMetaFileCanvas &c, const GazetteVariant &v, int E, int Y0, const MonthFacts &m)
{
    // The numbers wait for the second pass so that no band is filled after them and covers them.
    // For Plain300 a band reaches from y + 8 to y - 67, which is 75 units and equals the row
    // pitch, so the Saturday and Sunday bands meet without a gap.
    for (int pass = 0; pass < 2; ++pass) {
        for (int d = 1; d <= m.days; ++d) {
            const int y = Y0 + v.R0 - (d - 1) * v.p;
            // In a month that starts on a Wednesday (2), day 4 gives (2 + 4 - 1) % 7 = 5, a
            // Saturday.
            const int w = (m.firstWeekday + d - 1) % 7;
            const bool weekend = IsWeekend(w);
            // Set for weekdays too, because the text cells are opaque and take this colour; a day
            // after a weekend would otherwise keep the band's shade.
            c.Brush.Color = !weekend ? kWhite : (w == 5 ? kSilver : v.sundayBand);
            if (pass == 0) {
                if (weekend)
                    c.FillRect(Rect(E, y + v.bandAbove, E + kColumnWidth, y - v.bandBelow));
                QString name;
                if (v.narrowNamesEnglish)
                    print::GetEnglishTwoLetterDayName(w, name);
                else
                    base::GetTwoLetterDayName(w, name);
                WriteText(c, E + 7, y, name, weekend ? kRed : kBlack);
            } else {
                WriteText(c, E + v.NX, y, QString::number(d), weekend ? kRed : kBlack);
            }
        }
    }
    // The last day may be a Sunday, whose band colour would otherwise show behind the texts drawn
    // next.
    c.Brush.Color = kWhite;
}

void NarrowRules(TVarnMetaFileCanvas &c, const GazetteVariant &v, int E, int Y0)
{
    // These 33 lines bound 32 rows, one more than the longest month needs, so that the column ends
    // level with the blocks.
    for (int k = 0; k <= 32; ++k)
        DrawLine(c, E, Y0 + v.G - k * v.p, E + kColumnWidth, Y0 + v.G - k * v.p);
}

void Verticals(TVarnMetaFileCanvas &c, const GazetteVariant &v, int Y0, int xLeft, int xRight)
{
    DrawLine(c, xLeft, Y0 + v.G, xLeft, Y0 + v.verticalBottom);
    DrawLine(c, xRight, Y0 + v.G, xRight, Y0 + v.verticalBottom);
}

void Box(TVarnMetaFileCanvas &c, int x1, int y1, int x2, int y2)
{
    DrawLine(c, x1, y1, x2, y1);
    DrawLine(c, x2, y1, x2, y2);
    DrawLine(c, x2, y2, x1, y2);
    DrawLine(c, x1, y2, x1, y1);
}

// One block of day rows: days first .. last, the block's column offset (0 or 750 for names and
// events) and its picture column.
struct Block {
    // Picks the entry in the two-element arrays of the variant, so it must be 0 or 1. The x values
    // below are absolute page positions, with the left margin already added.
    int index;  // 0 first block, 1 second
    int first, last;
    int numberX, nameX, symbolX, rightEdge;
};

void DrawBlock(TVarnMetaFileCanvas &c, const GazetteVariant &v, int Y0, const Block &b, const MonthFacts &m,
               const GazetteInput &in)
{
    const std::size_t i = static_cast<std::size_t>(b.index);
    c.Font.setSize(v.blockNumberPoints);
    for (int d = b.first; d <= b.last; ++d)
        WriteText(c, b.numberX, Y0 + v.N0 - (d - b.first) * v.q, QString::number(d),
                  IsWeekend((m.firstWeekday + d - 1) % 7) ? kRed : kBlack);
    for (int d = b.first; d <= b.last; ++d) {
        const int y = Y0 + v.dayNameTop[i] - (d - b.first) * v.q;
        const int w = (m.firstWeekday + d - 1) % 7;
        // Set again for each day because WriteEventNames leaves the smaller event size on the
        // canvas.
        c.Font.setSize(v.dayNamePoints[i]);
        QString name;
        base::GetLongDayNameMonFirst(w, name);
        WriteText(c, b.nameX, y, name, IsWeekend(w) ? kRed : kBlack);
        // The symbol stays null on a day without a phase. In the first block the names then get
        // 955 - 8 - 457 = 490 units, against 885 - 8 - 457 = 420 beside a picture.
        const MonthPhase *phase = PhaseOnDay(in.phases, d);
        const QImage *symbol = phase ? SymbolOf(in.symbols, phase->Type) : nullptr;
        // The names end before the phase picture when there is one, else at the block's edge.
        const int room = (symbol ? b.symbolX : b.rightEdge) - 8 - b.nameX;
        WriteEventNames(c, b.nameX, y - v.eventBelow[i], EventNamesOn(in.events, m.month, d), v.eventPoints, room);
        if (symbol)
            c.Draw(b.symbolX, y - v.phaseBelow, *symbol);
    }
}

}  // namespace

void DrawGazette(TVarnMetaFileCanvas &c, const print::ReportOrigin &o, GazetteKind kind, const GazetteInput &in)
{
    const GazetteVariant &v = GazetteVariantOf(kind);
    const int X0 = o.L, Y0 = -o.T;
    const MonthFacts current = FactsOf(in.month, in.year);
    // January takes December of the year before and December takes January of the year after, so
    // the weekdays are right across the turn of the year.
    const MonthFacts previous = in.month == 1 ? FactsOf(12, in.year - 1) : FactsOf(in.month - 1, in.year);
    const MonthFacts next = in.month == 12 ? FactsOf(1, in.year + 1) : FactsOf(in.month + 1, in.year);

    // Every text of the page stands on an opaque cell of the brush: white, or a weekend band.
    c.Brush = print::BrushState{};
    c.Brush.Color = kWhite;
    c.Pen = print::PenState{};
    if (kind == GazetteKind::View)
        c.StretchDraw(Rect(X0, Y0 - 1575, X0 + 1950, Y0 - (in.reportDpi == 360 ? 2850 : 2600)), in.picture);

    // Title, bold from here on.
    c.Font.Bold = true;
    c.Font.setSize(28);
    const QString title = MonthTitle(in.month, in.year);
    // The size must be set before the width is measured. The title's middle falls at X0 + 1025 -
    // 65 = X0 + 960 whatever its length.
    WriteText(c, X0 + (2050 - c.TextWidth(title)) / 2 - 65, Y0 + v.titleTop, title, kBlack);

    // The narrow columns' headers: the months' abbreviations in capitals.
    c.Font.setSize(v.smallPoints);
    QString prevName, nextName;
    base::GetShortMonthName(previous.month, prevName);
    if (v.nextHeaderEnglish)
        print::GetEnglishShortMonthName(next.month, nextName);
    else
        base::GetShortMonthName(next.month, nextName);
    prevName = prevName.toUpper();
    nextName = nextName.toUpper();
    WriteText(c, X0 + (kColumnWidth - c.TextWidth(prevName)) / 2 - 2, Y0 + v.headerTextTop, prevName, kBlack);
    WriteText(c, X0 + 1740 + (kColumnWidth - c.TextWidth(nextName)) / 2, Y0 + v.headerTextTop, nextName, kBlack);

    // DrawNarrowColumn sets no font size and relies on the small size chosen for the headers. The
    // blocks change it, so it is set again before the next month's column.
    DrawNarrowColumn(c, v, X0, Y0, previous);

    // The second block has 12 to 15 days, so at least its last row stays empty under the same
    // 16-row grid.
    DrawBlock(c, v, Y0, Block{0, 1, 16, X0 + 247, X0 + v.DX, X0 + 885, X0 + 955}, current, in);
    DrawBlock(c, v, Y0, Block{1, 17, current.days, X0 + 997, X0 + 750 + v.DX, X0 + 1635, X0 + 1710}, current, in);

    // The rules of the previous-month column and of the two blocks.
    c.Pen.Color = kBlack;
    // The rules follow the texts and bands of their area, since those opaque cells would paint
    // over lines drawn earlier.
    Verticals(c, v, Y0, X0, X0 + kColumnWidth);
    NarrowRules(c, v, X0, Y0);
    for (const auto &[left, right] : {std::pair{X0 + 230, X0 + 955}, std::pair{X0 + 985, X0 + 1710}}) {
        Verticals(c, v, Y0, left, right);
        for (int k = 0; k <= 16; ++k)
            DrawLine(c, left, Y0 + v.G - k * v.q, right, Y0 + v.G - k * v.q);
    }

    // The next-month column with its rules.
    c.Font.setSize(v.smallPoints);
    DrawNarrowColumn(c, v, X0 + 1740, Y0, next);
    NarrowRules(c, v, X0 + 1740, Y0);

    Box(c, X0, Y0 + v.headerBoxTop, X0 + kColumnWidth, Y0 + v.headerBoxBottom);
    Box(c, X0 + 230, Y0 + v.titleBoxTop, X0 + 1710, Y0 + v.titleBoxBottom);
    Box(c, X0 + 1740, Y0 + v.headerBoxTop, X0 + 1740 + kColumnWidth, Y0 + v.headerBoxBottom);
    Verticals(c, v, Y0, X0 + 1740, X0 + 1740 + kColumnWidth);

    if (kind == GazetteKind::Events) {
        // The View and Events grids end about 1514 units below Y0, so the scheme line starts just
        // beneath and the list 80 units below it.
        DrawSchemeLine(c, Y0 - 1530, in.schemeName);
        DrawEventList(c, X0, Y0 - 1610, in.reportDpi == 300 ? 38 : 54, in.listColour, in.events);
    }
}

}  // namespace reports
