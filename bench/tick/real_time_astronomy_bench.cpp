// The cost of the tick's astronomy steps (its four parts) on a started window with the factory
// data, at the home place of the factory settings:
//   OnceAMinute: second 0 of a minute, no refresh asked for: the Sun's and the Moon's places,
//   rise and set of the Sun, the Moon's fraction and phases, its age and both eclipse searches,
//   the picture on every fifth minute; the apsides only when one has passed.
//   FullRefresh: a pass with NeedsFullRefresh set: everything, the twilight, the Moon's rise and
//   set and the four apsis searches included.
//   EverySecond: an ordinary second, which writes only the real-time status line.
#include "app/core/tick_rules.h"
#include "app/form1.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"
#include "ui/page_control.h"
#include "ui/timer.h"

#include "astronomy/lunar_dx/lunar_dx.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct StartedWindow {
    std::unique_ptr<testsupport::FakePlatform> fake;
    std::unique_ptr<TForm1> form;

    StartedWindow()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        testsupport::ensureQtApp();
        fake = std::make_unique<testsupport::FakePlatform>();
        fake->clock->current = QDateTime(QDate(2025, 9, 10), QTime(12, 0, 0));
        form = std::make_unique<TForm1>(fake->take());
        form->FormCreate(form.get());
        form->Timer1->setEnabled(false);
        // The page that shows every text of these steps: the apsides are searched only for it.
        form->PageControl1->setActivePageIndex(pgAstronomy);
    }
};

app::TickMoment momentAt(int pass, int second)
{
    const QDateTime now = QDateTime(QDate(2025, 9, 10), QTime(12, 0, 0)).addSecs(60 * pass + second);
    app::TickMoment t;
    t.Year = now.date().year();
    t.Month = now.date().month();
    t.Day = now.date().day();
    t.Hour = now.time().hour();
    t.Minute = now.time().minute();
    t.Second = now.time().second();
    t.Weekday = now.date().dayOfWeek() - 1;
    lunar_dx::GregToJul(t.Month, t.Year, t.JulianDate, t.Day + (t.Hour + t.Minute / 60.0 + t.Second / 3600.0) / 24.0);
    t.JulianDateText = QString::number(t.JulianDate, 'f', 6);
    t.TextWithoutSeconds = now.toString();
    t.OnceAMinute = second == 0;
    return t;
}

void runParts(benchmark::State &state, bool fullRefresh, int second, int onlyPart = 0)
{
    StartedWindow w;
    TForm1 &f = *w.form;
    // One full pass first, so the apsides are known and a minute's pass does not search them.
    f.NeedsFullRefresh = true;
    for (int part = 1; part <= 4; ++part)
        f.UpdateRealTimeAstronomy(part, momentAt(0, 0));
    int pass = 1;
    for (auto _ : state) {
        const app::TickMoment t = momentAt(pass++ % 600, second);
        f.NeedsFullRefresh = fullRefresh;
        for (int part = 1; part <= 4; ++part)
            if (onlyPart == 0 || part == onlyPart)
                f.UpdateRealTimeAstronomy(part, t);
    }
}

void OnceAMinute(benchmark::State &state) { runParts(state, false, 0); }
void FullRefresh(benchmark::State &state) { runParts(state, true, 0); }
void EverySecond(benchmark::State &state) { runParts(state, false, 17); }
// Each of the four parts alone, once a minute.
void OnceAMinutePart(benchmark::State &state) { runParts(state, false, 0, int(state.range(0))); }

BENCHMARK(OnceAMinute)->Unit(benchmark::kMicrosecond);
BENCHMARK(FullRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(EverySecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(OnceAMinutePart)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
