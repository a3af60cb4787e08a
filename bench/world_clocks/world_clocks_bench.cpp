// The cost of the world clocks on a started window with the factory favourites:
//   MinuteRefresh: the once-a-minute work, the favourites' distances and sun times and then
//   their local times, colours and the Compare Locations window, each pass a minute on from the
//   last; the run fails when the Clocks page's time labels did not follow the clock.
//   EightClocksSecond: one second's redraw of the eight analog clocks (each copies its face,
//   draws its hands and shows the frame), each pass a second on.
#include "app/form1.h"
#include "support/started_window.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/timer.h"
#include "worldtime/analog_clock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

// A started window with every timer stopped and the Clocks page shown.
struct ClocksWindow : testsupport::StartedWindow {
    ClocksWindow()
    {
        form->Timer1->setEnabled(false);
        form->BuildPage(pgClocks);  // made when first shown: its faces' timers stop first
        for (int i = 1; i <= 8; ++i)
            form->AnalogClocks[i]->setTicking(false);
        form->show();
        form->PageControl1->setActivePageIndex(pgClocks);
    }
};

void MinuteRefresh(benchmark::State &state)
{
    ClocksWindow w;
    TForm1 &f = *w.form;
    const QString before = f.ClockTimeLabels[1]->Caption();
    for (auto _ : state) {
        w.fake->clock->advance(60 * 1000);
        f.UpdateWorldLocations();
        f.UpdateWorldClocks();
    }
    if (state.iterations() % 1440 != 0 && f.ClockTimeLabels[1]->Caption() == before)
        state.SkipWithError("the Clocks page's times did not follow the clock");
}
BENCHMARK(MinuteRefresh)->Unit(benchmark::kMillisecond);

void EightClocksSecond(benchmark::State &state)
{
    ClocksWindow w;
    TForm1 &f = *w.form;
    for (int i = 1; i <= 8; ++i)
        f.AnalogClocks[i]->Paint();
    for (auto _ : state) {
        w.fake->clock->advance(1000);
        for (int i = 1; i <= 8; ++i)
            f.AnalogClocks[i]->TimerTick();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(EightClocksSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
