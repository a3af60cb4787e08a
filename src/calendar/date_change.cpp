// The date-change road: the one place where a new calendar date takes effect. Every control
// that moves the date puts it into DateTimePicker1 and ends here; the steps run in a fixed
// order, whatever page is shown.
#include "calendar/calendar_internal.h"

#include "app/startup_pictures.h"
#include "base/picture_file.h"
#include "base/text_file_io.h"
#include "base/text_helpers.h"
#include "calendar/core/date_moves.h"
#include "calendar/core/microca3.h"
#include "organiser/core/diary_store.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/lists.h"
#include "ui/range_controls.h"
#include "worldtime/core/dst_rules.h"

using namespace calpage;

void CalendarModule::DateTimePicker1Change(QObject *Sender)
{
    TForm1 &f = form();
    // Before the memos show the new date, diary text typed and not saved is kept.
    KeepTypedDiaryText(
        {DateTimePicker1->Date().year(), DateTimePicker1->Date().month(), DateTimePicker1->Date().day()});

    // 1. The new date; the month and year shown before.
    const QDate date = DateTimePicker1->Date();
    const int y = date.year(), m = date.month(), d = date.day();
    const QDate before = PrevPickerDate.date();

    // 2. The year controls of the Events, Calendar and Reports pages.
    f.SetEventsYearLine(y);
    f.SetEventsYear(y);
    UpDown7->setPosition(y);
    if (f.UpDown12)
        f.UpDown12->setPosition(y);

    // 3. The report start month follows, unless a report that starts in January is chosen.
    f.FollowCalendarMonth(m);

    // 4. The diary works for every year of the calendar.
    ToolButton55->setEnabled(organiser::IsDiaryYear(y));

    // 5. The month picture, only when the month changed.
    if (m != LoadedPictureMonth)
        LoadMonthPicture(m);

    // 6, 7. Cell colours, weekday headers and the weekend columns.
    calendar::ResetGridColours(CalendarGrid, f.WeekStartsSunday);
    WriteWeekdayHeaders();

    // 8, 9. The date laid out, without its time of day.
    GridMonth = std::uint16_t(m);
    GridDay = std::uint16_t(d);
    DateTimePicker1->setDateTime(QDateTime(date, QTime(0, 0)));
    CalYear = y;
    CalMonth = m;
    CalDay = d;
    CalWeekday = std::uint16_t(date.dayOfWeek() - 1);

    // 10. The mini calendars.
    CalcMiniCalendar();

    // 11, 12. The home place's daylight-saving days of the selected year.
    const worldtime::DstWindow window =
        f.HomeDstMode > 1 ? worldtime::DstWindow{} : worldtime::ResolveDstWindow(f.Home.HomeDstRule, y);
    f.Home.HomeDstStart = window.Start;
    f.Home.HomeDstEnd = window.End;

    // 13. The grid and the four day markers.
    const QDate today = f.HomeNow().date();
    const calendar::GridFillResult fill = calendar::FillCalendarGrid(CalendarGrid, y, m, d, f.WeekStartsSunday,
                                                                     {today.year(), today.month(), today.day()});
    calendar::PlaceDayMarkers(Markers, fill, LargeCalendarFont);
    GridFirstWeekday = fill.FirstWeekday;
    CalMonthDays = fill.DaysInMonth;
    SelectedGridCell = fill.SelectedCell;
    Shape9->move(Markers.Shape9.Left, Markers.Shape9.Top);
    Shape10->move(Markers.Shape10.Left, Markers.Shape10.Top);
    Shape10->setVisible(Markers.TodayVisible);
    f.WhenPageBuilt(pgMiniView, &Shape46, [this, m = Markers] {
        Shape46->move(m.Shape46.Left, m.Shape46.Top);
        Shape44->move(m.Shape44.Left, m.Shape44.Top);
        Shape44->setVisible(m.TodayVisible);
    });

    // 14, 15. The displays, then the copy the reports print.
    OldCalDisplay(CalendarGrid, fill.Weeks);
    NewCalDisplay(CalendarGrid, fill.Weeks);
    if (PrefGridPending) {
        // The Options page's preview shows this grid: filled now when that page is shown, else
        // when it next comes up.
        f.RunForPages(TForm1::PageWork::OptionsPreview, {pgOptions}, false,
                      [this, grid = CalendarGrid](bool) { PrefCalDisplay(grid); });
        PrefGridPending = 0;
    }
    PrintGridCopy = CalendarGrid;

    // 16. The moon phases of a new month.
    if (calendar::MoonPanelRedrawNeeded(before.month(), before.year(), m, y, SidePanelView))
        f.MoonPhaseDisplayA();

    // 17 to 24. Statistics, the Sun, the day's events, the Moon, twilight and the sun line.
    ShowDayFigures(date, Sender);

    // 25. The date shown now; the Mini-View picker follows.
    PrevPickerDate = DateTimePicker1->DateTime();
    SetMiniViewDate(PrevPickerDate);

    // 26. The diary panels.
    FillDiaryPanels();

    // 27. The picker shows the long date.
    DateTimePicker1->setKind(ui::dtkDate);
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
}

void CalendarModule::DateTimePicker3Change(QObject *)
{
    if (DateTimePicker3)
        MiniViewDate = DateTimePicker3->DateTime();
    DateTimePicker1->setDateTime(MiniViewDate);
    DateTimePicker1Change(DateTimePicker3.ifBuilt());
    if (DateTimePicker3) {
        DateTimePicker3->setKind(ui::dtkDate);
        DateTimePicker3->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
    }
}

void CalendarModule::SetMiniViewDate(const QDateTime &DateTime)
{
    if (!DateTime.isValid())
        return;  // the picker keeps its date
    // The picker holds the wall-clock date and time, whatever zone it was given in.
    MiniViewDate = QDateTime(DateTime.date(), DateTime.time());
    if (DateTimePicker3)
        DateTimePicker3->setDateTime(MiniViewDate);
}

void CalendarModule::SetMiniViewDay(const QDate &Date)
{
    SetMiniViewDate(QDateTime(Date, MiniViewDate.isValid() ? MiniViewDate.time() : QTime(0, 0)));
}

void CalendarModule::WriteWeekdayHeaders()
{
    const bool sundayFirst = form().WeekStartsSunday;
    std::array<QString, 7> texts;
    for (int c = 0; c < 7; ++c) {
        // Weekday 0 is Monday; a Sunday-first row starts with weekday 6.
        const int weekday = sundayFirst ? (c + 6) % 7 : c;
        texts[std::size_t(c)] = base::ShortDayNameMonFirst(weekday).left(2);
        CalHeaderLabels[std::size_t(c)]->setCaption(texts[std::size_t(c)]);
    }
    form().WhenPageBuilt(pgMiniView, &MiniViewHeaderLabels, [this, texts] {
        for (std::size_t c = 0; c < 7; ++c)
            MiniViewHeaderLabels[c]->setCaption(texts[c]);
    });
}

void CalendarModule::LoadMonthPicture(int Month)
{
    TForm1 &f = form();
    // Without a nature pack (before the settings are read) there is no seasonal picture.
    if (!f.UserCalendarImage && (f.NaturePack < 1 || f.NaturePack > 3))
        return;
    const QString relative = f.GetSeasonalPicturePath(Month);
    const QString path = f.UserCalendarImage ? f.UserCalendarImagePath : f.AppPath(relative);
    QImage picture;
    if (!base::ReadPictureFile(path, picture)) {
        // A missing or damaged picture does not stop the program: the copy installed with it
        // is shown, and the user is told once.
        picture = f.InstalledPicture(relative);
        const bool fallback = !picture.isNull();
        const QString consequence = fallback ? QLatin1String(AppModule::kInstalledPictureShown)
                                             : QStringLiteral("No picture is shown for the month.");
        // A picture of the program's own that is there is told with what mends it.
        if (!f.UserCalendarImage && AppModule::SomethingAt(path)) {
            f.ReportUnreadPicture(path, consequence);
        } else if (!pictureFallbackShown_) {
            pictureFallbackShown_ = true;
            f.TellWhenWhole(platform::MsgKind::Warning,
                            QStringLiteral("The month picture\r\r%1\r\rcould not be read. ").arg(path) + consequence);
        }
    }
    MonthPicture = picture;
    LoadedPictureMonth = Month;
    StarSignImage->setPicture(MonthPicture);
}
