// The cost of one full run of the date-change road on the Calendar page of a started window:
// grid, mini calendars, statistics, the Sun and the Moon, twilight, the day's events (the
// scheme is read again on every run) and the side panel.
//   NewMonth: every run changes the month, so the month picture is decoded too.
//   SameMonth: a day within the month.
//   WeekDiary: a day within the month with the week diary shown (its year files read again).
//   CalendarLabelsPaint: every label the Calendar page shows painted once, as a repaint of the
//   page paints them.
#include "app/form1.h"
#include "base/ini_file.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/label.h"
#include "ui/page_control.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct StartedWindow {
    std::unique_ptr<testsupport::FakePlatform> fake;
    std::unique_ptr<TForm1> form;

    StartedWindow()
    {
        testsupport::ensureQtApp();
        fake = std::make_unique<testsupport::FakePlatform>();
        // A program started before: no first-run work and no start-up prompts.
        base::IniFile ini;
        ini.load(fake->file(QStringLiteral("VL600.INI")));
        ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Times VL Used: "), 5);
        ini.save(fake->file(QStringLiteral("VL600.INI")));
        form = std::make_unique<TForm1>(fake->take());
        form->FormCreate(form.get());
        form->show();
    }
};

void runDateChanges(benchmark::State &state, QDate a, QDate b, int sidePanelView)
{
    StartedWindow w;
    TForm1 &f = *w.form;
    if (sidePanelView == 4) {
        f.ToolButton58->setDown(true);
        f.ToolButton58Click(f.ToolButton58);
    }
    bool flip = false;
    for (auto _ : state) {
        f.DateTimePicker1->setDate(flip ? a : b);
        f.DateTimePicker1Change(f.DateTimePicker1);
        flip = !flip;
    }
}

void NewMonth(benchmark::State &state) { runDateChanges(state, QDate(2009, 1, 15), QDate(2009, 7, 15), 0); }
void SameMonth(benchmark::State &state) { runDateChanges(state, QDate(2009, 3, 10), QDate(2009, 3, 11), 0); }
void WeekDiary(benchmark::State &state) { runDateChanges(state, QDate(2030, 3, 10), QDate(2030, 3, 11), 4); }

void CalendarLabelsPaint(benchmark::State &state)
{
    StartedWindow w;
    QWidget *page = w.form->PageControl1->Pages(pgCalendar);
    QList<ui::TLabel *> labels;
    for (ui::TLabel *label : page->findChildren<ui::TLabel *>())
        if (label->isVisible())
            labels << label;
    QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (ui::TLabel *label : labels)
            label->render(&painter, label->mapTo(page, QPoint(0, 0)), QRegion(), QWidget::DrawChildren);
    }
    state.counters["labels"] = double(labels.size());
}

BENCHMARK(NewMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(SameMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(WeekDiary)->Unit(benchmark::kMillisecond);
BENCHMARK(CalendarLabelsPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
