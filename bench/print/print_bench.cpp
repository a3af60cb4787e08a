// Recording a dense report page (a year planner's worth of texts, rules and shaded cells) and
// writing it as PDF; building and rendering the year reports themselves (the 12 Month Calendar
// and the Yearly Planner), which should stay well under 200 ms each.
#include "calendar/core/microca3.h"
#include "print/core/calendar_reports.h"
#include "print/core/display_list.h"
#include "print/core/page_canvas.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {

// Later calls return at the first check, so each benchmark can call this before it touches fonts
// or images, whichever of them a filter leaves to run first.
void ensureApp()
{
    if (QCoreApplication::instance())
        return;
    // Set before the application is built, because Qt picks its platform plugin in the
    // constructor. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and the argv pointers, so they must live as long
    // as it does; hence static, not local.
    static int argc = 1;
    static char name[] = "print_bench";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// Twelve month columns of 37 day rows: shaded cells, day numbers, weekday labels, the ruling.
void recordDensePage(print::RecordedPage &page)
{
    using namespace print;
    page.frame = QSize(2032, 2667);
    // The caller hands in the same page on each pass; emptied here, it holds one recording's
    // operations, not a growing pile.
    page.ops.clear();
    TVarnMetaFileCanvas c(page, 300);
    c.Font.Name = QStringLiteral("Arial");
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    for (int i = 0; i < 8; ++i)
        pattern.setPixel(i, i, qRgb(0, 0, 0));
    // Column width, row height and the top of row 0; y runs downwards in negative numbers. Row 36
    // ends at -233 - 63 * 37 = -2564, inside the 2667 high frame.
    const int o = 150, h = 63, top = -233;
    c.Brush.Bitmap = pattern;
    for (int v = 0; v < 12; ++v)
        for (int r = 0; r < 37; r += 5)
            c.FillRect(Rect(85 + v * o, top - h * r, 85 + (v + 1) * o, top - h * (r + 1)));
    // Drops the pattern, so that the texts and lines after the shading are recorded with a default
    // brush.
    c.Brush = BrushState{};
    c.Font.setSize(6);
    for (int v = 0; v < 12; ++v)
        for (int d = 1; d <= 31; ++d)
            c.TextOut(90 + v * o, top - 24 - h * (d + v % 7), QString::number(d));
    c.Font.setSize(9);
    static const char *days[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    for (int r = 0; r < 37; ++r) {
        c.TextOut(14, top - 9 - h * r, QLatin1String(days[r % 7]));
        c.TextOut(1900, top - 9 - h * r, QLatin1String(days[r % 7]));
    }
    // Rule 1 falls on -233, the top of row 0, which leaves a heading band above it; rule 38 falls
    // on -2564, the bottom of row 36.
    for (int j = 0; j <= 38; ++j) {
        c.MoveTo(0, -170 - j * h);
        c.LineTo(1975, -170 - j * h);
    }
    for (int k = 0; k <= 13; ++k) {
        c.MoveTo(85 + k * o, -170);
        c.LineTo(85 + k * o, -170 - 38 * h);
    }
    c.Font.setSize(24);
    c.Font.Bold = true;
    c.TextOut(600, -25, QStringLiteral("Planner 2009"));
}

void BM_RecordDensePage(benchmark::State &state)
{
    ensureApp();
    print::RecordedPage page;
    for (auto _ : state) {
        recordDensePage(page);
        benchmark::DoNotOptimize(page.ops.data());
    }
    state.counters["ops"] = double(page.ops.size());
}
BENCHMARK(BM_RecordDensePage)->Unit(benchmark::kMillisecond);

void BM_WriteDensePageAsPdf(benchmark::State &state)
{
    ensureApp();
    print::RecordedPage page;
    // Recorded once, outside the loop, so the time covers only the playing and the PDF writing.
    recordDensePage(page);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        // The target is 7.75 by 10.25 inches in the writer's 600 dpi units, 4650 by 6150; it has
        // to change with the resolution set above.
        print::playPage(painter, page, QRectF(0, 0, 600 * 7.75, 600 * 10.25));
        // Ending the painter finishes the PDF; the buffer's size read before that would miss the
        // document's tail.
        painter.end();
        bytes = out.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteDensePageAsPdf)->Unit(benchmark::kMillisecond);

// One year report from nothing to pixels: the month grids worked out, the page recorded with
// its texts laid out, and the page played onto a 300 dpi letter sheet.
template <class Draw>
void buildAndRenderYearReport(benchmark::State &state, Draw draw)
{
    ensureApp();
    // A global, set here so that the result does not hang on what ran earlier in the process.
    calendar::JulianMode = 0;
    // 7.75 by 10.25 inches at 300 dpi. One sheet serves all passes, so its allocation is not
    // timed, but wiping it white is.
    QImage sheet(2325, 3075, QImage::Format_RGB32);
    size_t ops = 0;
    for (auto _ : state) {
        print::RecordedPage page{QSize(2032, 2667), {}};
        print::TVarnMetaFileCanvas c(page, 300);
        c.Font.Name = QStringLiteral("Liberation Sans");
        c.Font.Bold = true;
        print::ReportOrigin o;
        o.L = o.T = 75;
        draw(c, o);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        print::playPage(painter, page, QRectF(0, 0, sheet.width(), sheet.height()));
        painter.end();
        ops = page.ops.size();
    }
    state.counters["ops"] = double(ops);
}

void BM_TwelveMonthCalendar(benchmark::State &state)
{
    buildAndRenderYearReport(state, [](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawYearCalendar(c, o, print::YearPageInput{2010, false, 300, true});
    });
}
BENCHMARK(BM_TwelveMonthCalendar)->Unit(benchmark::kMillisecond);

void BM_YearlyPlanner(benchmark::State &state)
{
    print::PlannerInput in;
    in.year = 2010;
    in.printerStyle = true;
    in.printPattern = QImage(8, 8, QImage::Format_RGB32);
    in.printPattern.fill(Qt::gray);
    // The input is built once, untimed. Capturing it by reference is sound because the helper
    // makes its last call to the lambda before it returns.
    buildAndRenderYearReport(state, [&in](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) {
        print::DrawYearlyPlanner(c, o, in);
    });
}
BENCHMARK(BM_YearlyPlanner)->Unit(benchmark::kMillisecond);

}  // namespace
