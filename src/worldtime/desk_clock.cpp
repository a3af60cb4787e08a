// The main window's side of the desk clock and of the clock synchronisation window: both are
// made on first use and then only shown and hidden.
#include "app/form1.h"
#include "platform/box_owner.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/timer.h"
#include "worldtime/analog_clock.h"
#include "worldtime/atomic_form.h"
#include "worldtime/desk_clock_form.h"

#include <QCoreApplication>

void WorldTimeModule::Image3Click(QObject *) { OpenDeskClock(false); }

void WorldTimeModule::OpenDeskClockMinimised() { OpenDeskClock(true); }

void WorldTimeModule::OpenDeskClock(bool minimised)
{
    TForm1 &f = form();
    // It copies the Clocks page's times and colours, which may not be made yet or may wait
    // for the page to be shown.
    f.BuildPage(pgClocks);
    f.RunKeptWork(AppModule::PageWork::WorldClocks);
    if (!Form6) {
        TForm6::Links links;
        links.clockRow = [this](int slot) {
            TForm6::ClockRow row;
            row.City = Favourites.FavouriteCities[std::size_t(slot)];
            if (ClockTimeLabels[slot])
                row.Time = ClockTimeLabels[slot]->Caption();
            if (ClockTopBands[slot])
                row.BandColour = ClockTopBands[slot]->BrushColor();
            if (ClockCityLabels[slot])
                row.TextColour = ClockCityLabels[slot]->FontColor();
            return row;
        };
        links.homeSlot = [this] { return Home.HomeIndex; };
        links.favouriteNames = [this] {
            return QStringList(Favourites.FavouriteNames.begin() + 1, Favourites.FavouriteNames.end());
        };
        links.hour24Checked = [&f] { return f.Use24HourClock; };
        links.use24HourClock = [&f] { return f.Use24HourClock; };
        links.everySecond = [&f] {
            if (f.MaximiseSundialDown)
                f.DisplayLabel();
        };
        links.closed = [this] { DeskClockShown = false; };
        links.now = [&f] { return f.HomeNow(); };
        links.images = f.ImageList1;
        f.EnsureProgramFonts();
        Form6 = new TForm6(&f, f.Platform(), f.AppDir, HolidayLocation, std::move(links));
    }
    DeskClockShown = true;
    // Laid out and placed (expanded, then compact when it opens minimised) before it is shown:
    // the window manager shows it first where it belongs, not at a place of its own choosing, or
    // beside the main window, on its way there.
    Form6->Image1Click(Form6->Image1);
    if (minimised)
        Form6->Button4Click(Form6->Button4);
    // The expanded clock is not top-most of its own; it still comes up above the windows that are.
    platform::ShowInFront(Form6);
}

void WorldTimeModule::ShowDeskClockWindow()
{
    if (Form6) {
        form().RunKeptWork(AppModule::PageWork::WorldClocks);
        Form6->show();
    }
}

void WorldTimeModule::RefreshDeskClockCities()
{
    if (!Form6)
        return;
    Form6->HolidayComboBox->setItems(
        QStringList(Favourites.FavouriteNames.begin() + 1, Favourites.FavouriteNames.end()));
    Form6->HolidayComboBox->setItemIndex(HolidayLocation >= 1 && HolidayLocation <= 8 ? HolidayLocation - 1 : -1);
    Form6->UpdateMyClocks();
}

TAtomicForm &WorldTimeModule::AtomicForm()
{
    TForm1 &f = form();
    if (!AtomicForm_) {
        f.EnsureProgramFonts();
        AtomicForm_ =
            new TAtomicForm(&f, f.Platform(), f.AppDir, QCoreApplication::arguments(),
                            [&f](const QString &path, const QString &problem, const QString &consequence,
                                 const QString &step) { f.ReportUnreadFile(path, problem, consequence, step); });
        AtomicForm_->OnClockSet = [&f](const QString &text) { f.SetPageLine(&TForm1::Help19, text); };
    }
    return *AtomicForm_;
}

void WorldTimeModule::HaltClockTimers()
{
    if (Form6)
        Form6->Timer1->setEnabled(false);
    if (AtomicForm_) {
        AtomicForm_->Timer1->setEnabled(false);
        AtomicForm_->Timer2->setEnabled(false);
    }
    TVornakAnalogClock::StopEveryFace();
}

void WorldTimeModule::AtomicClock1Click(QObject *)
{
    TAtomicForm &w = AtomicForm();
    if (SyncIdle)
        platform::ShowInFront(&w, true);
}

void WorldTimeModule::RunAtomicClockSync(bool, std::function<void()> then)
{
    SyncIdle = false;
    TAtomicForm &w = AtomicForm();
    w.BitBtn2Click(w.BitBtn2, [this, then = std::move(then)] {
        AtomicForm_->close();
        SyncIdle = true;
        if (then)
            then();
    });
}

QString WorldTimeModule::ReadLastSyncStamp() const
{
    return worldtime::ReadLastSyncStamp(form().AppPath(QStringLiteral("TIMESTAMP.TXT")));
}
