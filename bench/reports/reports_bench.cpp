// The month reports' cost: "1 Month + Planets" (each day's rise, transit, set and altitude of a
// planet for a 31-day month, then the page recorded) and a monthly gazette from nothing to
// pixels (the page recorded with its texts laid out and played onto a 300 dpi letter sheet).
#include "calendar/core/microca3.h"
#include "reports/core/astronomy_month_page.h"
#include "reports/core/gazettes.h"
#include "reports/core/month_astronomy.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void ensureApp()
{
    if (QCoreApplication::instance())
        return;
    // Has to come before the application object, whose constructor reads it; a platform chosen by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because Qt goes on using argc and argv for the application's whole life.
    static int argc = 1;
    static char name[] = "reports_bench";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

print::ReportOrigin Margins()
{
    print::ReportOrigin o;
    o.L = o.T = 75;
    return o;
}

// The argument is the planet index given to PlanetDayText. The grid, all 31 day lines and the
// recording are timed together; nothing is rendered to pixels.
void BM_OneMonthPlanets(benchmark::State &state)
{
    ensureApp();
    calendar::JulianMode = 0;
    reports::PlanetSite london;
    london.latitude = 51.5;
    london.longitudeWest = 0.13;
    // A constant hour for every date keeps the cost of a real daylight saving lookup out of the
    // measurement.
    london.dstHours = [](int, int, int, int) { return 1; };
    const int planet = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Built anew on each pass; a kept input would gain 31 more day lines every time.
        reports::AstroMonthInput in;
        in.year = 2025;
        in.month = 7;
        calendar::FillCalendarGrid(in.grid, 2025, 7, 1, false, calendar::CivilDate{2025, 7, 1});
        for (int d = 1; d <= 31; ++d) {
            reports::AstroDayLine line;
            line.planet = reports::PlanetDayText(london, planet, d, 7, 2025, true);
            in.days.push_back(line);
        }
        print::RecordedPage page{QSize(2032, 2667), {}};
        print::TVarnMetaFileCanvas c(page, 300);
        c.Font.Name = QStringLiteral("Liberation Sans");
        reports::DrawAstronomyMonthPage(c, Margins(), reports::AstroMonthKind::Planets, in);
        benchmark::DoNotOptimize(page.ops.data());
    }
}
BENCHMARK(BM_OneMonthPlanets)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_MonthlyGazette(benchmark::State &state)
{
    ensureApp();
    calendar::JulianMode = 0;
    reports::GazetteInput in;
    in.year = 2025;
    in.month = 7;
    // The same 360 is given to the canvas below and matches the Plain360 kind; only the sheet is
    // 300 dpi, and playPage fits the page to its rectangle.
    in.reportDpi = 360;
    for (int i = 1; i <= 50; ++i) {
        reports::ReportEvent e;
        e.Name = QStringLiteral("Event %1").arg(i);
        // Wraps the 50 events round the 31 days: event 1 falls on day 2, event 31 on day 1 and
        // event 50 on day 20. Days 2 to 20 thus hold two events and the others one.
        e.Day = i % 31 + 1;
        e.Month = 7;
        in.events.push_back(e);
    }
    // Plain black squares fill every symbol slot, so no picture files are needed and their loading
    // is not measured.
    for (std::size_t k = 0; k < in.symbols.size(); ++k) {
        in.symbols[k] = QImage(40, 40, QImage::Format_RGB32);
        in.symbols[k].fill(Qt::black);
    }
    // Five entries, the second value coming round to 0 again on day 31, so the month carries one
    // more than a single round of four.
    in.phases = {reports::MonthPhase{2, 0, {}}, reports::MonthPhase{10, 1, {}}, reports::MonthPhase{17, 2, {}},
                 reports::MonthPhase{24, 3, {}}, reports::MonthPhase{31, 0, {}}};
    QImage sheet(2325, 3075, QImage::Format_RGB32);
    size_t ops = 0;
    for (auto _ : state) {
        print::RecordedPage page{QSize(2032, 2667), {}};
        print::TVarnMetaFileCanvas c(page, 360);
        c.Font.Name = QStringLiteral("Liberation Sans");
        reports::DrawGazette(c, Margins(), reports::GazetteKind::Plain360, in);
        // The sheet is shared by all passes; without this each gazette would be drawn over the
        // last.
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        print::playPage(painter, page, QRectF(0, 0, sheet.width(), sheet.height()));
        painter.end();
        ops = page.ops.size();
    }
    state.counters["ops"] = double(ops);
}
BENCHMARK(BM_MonthlyGazette)->Unit(benchmark::kMillisecond);

}  // namespace
