// The sample pictures of the reports the program draws, made from the reports themselves: each
// report's page is drawn by the print engine's own generator code for a fixed month (June 2010,
// weeks from Monday, margins of 0.75 cm, Liberation Sans bold from Debian's fonts-liberation)
// and played onto a small sheet the size of the Reports page's preview box.
#include "assets.h"
#include "picture_files.h"

#include "astronomy/lunar_dx/lunar_dx.h"
#include "base/picture_file.h"
#include "base/text_helpers.h"
#include "calendar/core/mini_calendar.h"
#include "calendar/core/month_grid.h"
#include "print/core/calendar_reports.h"
#include "print/core/month_sheets.h"
#include "print/core/report_catalogue.h"
#include "print/core/year_sheets.h"

#include <QDate>

#include <QFontDatabase>
#include <QPainter>

namespace assets {

namespace {

// The holiday table below holds dates that belong to this year, Easter above all, so a new year
// needs a new table.
constexpr int kYear = 2010, kMonth = 6;
const QSize kSampleSize(265, 376);
// Leaves 8 pixels at the left and top and 10 at the right and bottom, room for the shadow that is
// shifted by 4.
const QRect kSheet(8, 8, 247, 358);
// An A4 page in page units.
const QSize kPageFrame(2100, 2970);

// States one margin in two units that have to agree: 0.75 cm is 7.5 mm, or 75 page units of a
// tenth of a millimetre (an A4 page is 2100 units wide).
print::ReportOrigin SampleOrigin()
{
    print::ReportOrigin o;
    o.leftCm = o.topCm = 0.75;
    o.L = o.T = 75;
    return o;
}

// Works in two passes: `draw` records the report on a full A4 page, then `playPage` plays the
// record into the sheet's rectangle. The report is thus laid out at its real size and only the
// result is reduced, about 0.12 pixels to a unit, which makes the 75 unit margin some 9 pixels.
QImage SampleOf(const print::ReportDrawing &draw, int fontDpi)
{
    print::RecordedPage page{kPageFrame, {}};
    print::TVarnMetaFileCanvas canvas(page, fontDpi);
    // Set before `draw` runs, so that a report which picks no font of its own starts from this
    // one. The font files are registered in `makeDrawnReportSamples`.
    canvas.Font.Name = QStringLiteral("Liberation Sans");
    canvas.Font.Bold = true;
    draw(canvas, SampleOrigin());

    QImage img(kSampleSize, QImage::Format_RGB32);
    img.fill(QColor(128, 128, 128));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(kSheet.translated(4, 4), QColor(90, 90, 90));
    p.fillRect(kSheet, Qt::white);
    print::playPage(p, page, QRectF(kSheet));
    return img;
}

print::ShownMonth SampleMonth(const QString &root)
{
    print::ShownMonth m;
    m.year = kYear;
    m.month = kMonth;
    calendar::FillCalendarGrid(m.grid, kYear, kMonth, 15, false, calendar::CivilDate{kYear, 1, 1});
    // This picture is written by `makeScenery` into the same `root`, so the scenery has to be made
    // before the report samples.
    if (!base::ReadPictureFile(root + QStringLiteral("/Seasons_Nature_01/June.JPG"), m.picture))
        fail(QStringLiteral("the June picture of the first nature pack is missing"));
    return m;
}

print::ThreeMonthInput SampleThreeMonths(const QString &root, bool withView)
{
    print::ThreeMonthInput in;
    in.shown = SampleMonth(root);
    in.withView = withView;
    in.sidePanelView = 2;
    // The 2 is the same value as `sidePanelView`; keep them equal so that the two small months
    // belong to the view named in the input.
    const std::array<calendar::MonthOfYear, 2> minis = calendar::MiniCalendarMonths(2, kMonth, kYear);
    in.miniA = calendar::BuildMiniCalendar(minis[0].Month, minis[0].Year, false).Grid;
    in.miniB = calendar::BuildMiniCalendar(minis[1].Month, minis[1].Year, false).Grid;
    return in;
}

// The year sheets, the diary and View + 3 Months, for the same month and year.
void makeYearReportSamples(const QString &root, const std::function<void(int, const QImage &)> &save)
{
    using Canvas = print::TVarnMetaFileCanvas;
    using Origin = print::ReportOrigin;
    // Wraps one multi-month sheet. The inner lambda may refer to the local `in` because `SampleOf`
    // runs it before returning and keeps no copy.
    const auto sheet = [&](int number, print::MultiMonthSheet kind) {
        const print::MultiMonthInput in{kind, kYear, false, 300};
        save(number, SampleOf([&](Canvas &c, const Origin &o) { DrawMultiMonthSheet(c, o, in); }, 300));
    };
    sheet(2, print::MultiMonthSheet::TwentyFourMonths);
    sheet(7, print::MultiMonthSheet::ThreeYearsVertical);
    sheet(20, print::MultiMonthSheet::ThreeYearsHorizontal);
    save(19, SampleOf([](Canvas &c, const Origin &o) { DrawTwoHundredYears(c, o, {false, 300}); }, 300));

    // A few holidays of the year, as the event list holds them.
    print::YearWithEventsInput events;
    events.year = kYear;
    events.schemeName = QStringLiteral("Holidays");
    events.eventColour = print::ReportColour(print::kNavyReportColour);
    const struct {
        int month, day;
        const char *name;
    } holidays[] = {{1, 1, "New Year's Day"},   {2, 14, "St. Valentine's Day"}, {4, 4, "Easter Sunday"},
                    {6, 21, "Summer Solstice"}, {10, 31, "Halloween"},          {12, 25, "Christmas Day"}};
    // Fills the event list from slot 0 upwards in the order of the table, which is by date.
    std::size_t n = 0;
    for (const auto &h : holidays) {
        const QDate d(kYear, h.month, h.day);
        QString weekday, month;
        // Qt counts weekdays from 1 for Monday to 7 for Sunday, while the name lookup is given a
        // count from 0. Easter Sunday, 4 April 2010, is 7 in Qt and is passed as 6.
        base::GetShortDayNameMonFirst(d.dayOfWeek() - 1, weekday);
        base::GetShortMonthName(h.month, month);
        events.events[n++] = {weekday, base::PadTwoDigits(h.day), month, QLatin1String(h.name)};
    }
    save(17, SampleOf([&](Canvas &c, const Origin &o) { DrawYearWithEvents(c, o, events); }, 300));

    const print::ShownMonth month = SampleMonth(root);
    print::YearWithViewInput view;
    view.year = kYear;
    view.centre = true;
    view.picture = month.picture;
    save(18, SampleOf([&](Canvas &c, const Origin &o) { DrawYearWithView(c, o, view); }, 300));

    // The phases of the year at Greenwich, on the 24-hour clock.
    print::MoonPhasesInput moon;
    moon.year = kYear;
    moon.centredTitle = true;
    // Only a caption. The callback below captures nothing, so a change of place or time zone in
    // this text does not reach the calculated times.
    moon.locationLine = QStringLiteral("Greenwich, United Kingdom [51.48N, 0.00W], TZ: +00:00");
    if (!base::ReadPictureFile(root + QStringLiteral("/Backgrounds/Lunar Surface.JPG"), moon.picture))
        fail(QStringLiteral("the lunar surface picture is missing"));
    moon.list =
        print::BuildPhaseList(kYear, true,
                              [](int m, int y) {
                                  // The results are read from index 1, so slot 0 is skipped; seven
                                  // slots leave room beyond the five that are used.
                                  std::array<std::int32_t, 7> day{}, type{}, hour{}, minute{};
                                  std::array<QString, 7> texts;
                                  std::int32_t count = 0, nd = 0, nm = 0, ny = 0;
                                  // The fourth argument is the weekday of 1 January, counted from
                                  // 0 for Monday: 1 January 2010 was a Friday, which gives 4. It
                                  // is worked out from the callback's own `y`, not from `kYear`.
                                  lunar_dx::CalcNextMoonPhases(0, m, y, QDate(y, 1, 1).dayOfWeek() - 1, 0.0, false, 2,
                                                               true, day, type, hour, minute, count, nd, nm, ny, texts);
                                  std::vector<print::MonthPhase> out;
                                  // The phases are about 7.4 days apart, so a month holds at most
                                  // five of them; the cap also keeps the index inside the arrays.
                                  for (int i = 1; i <= std::min<int>(count, 5); ++i)
                                      out.push_back({day[std::size_t(i)], type[std::size_t(i)], hour[std::size_t(i)],
                                                     minute[std::size_t(i)]});
                                  return out;
                              },
                              {});
    save(6, SampleOf([&](Canvas &c, const Origin &o) { DrawYearlyMoonPhases(c, o, moon); }, 300));

    print::DiaryPageInput diary;
    diary.year = kYear;
    diary.month = kMonth;
    diary.centre = true;
    diary.dayColour = print::ReportColour(print::kNavyReportColour);
    diary.lines[4] = QStringLiteral("Dentist at 10:30, then lunch with Anne in town.");
    diary.lines[12] = QStringLiteral("Garden party at the Smiths'.");
    diary.lines[21] = QStringLiteral("Longest day: walk up the hill to watch the sunset.");
    diary.lines[28] = QStringLiteral("Car to the garage for its service.");
    // Reads the crossed pattern that `makeReportPictures` wrote just before it called into this
    // file.
    if (!base::ReadPictureFile(root + QStringLiteral("/Backgrounds/MyBrushBitmap2.bmp"), diary.fill))
        fail(QStringLiteral("the diary's pattern MyBrushBitmap2.bmp is missing"));
    // Recorded with a font resolution of 360, where the other samples saved in this file use 300.
    save(16, SampleOf([&](Canvas &c, const Origin &o) { DrawMonthlyDiary(c, o, diary); }, 360));

    const print::ThreeMonthInput three = SampleThreeMonths(root, false);
    save(21, SampleOf([&](Canvas &c, const Origin &o) { DrawViewAndThreeMonths(c, o, three, 300, true); }, 300));
}

}  // namespace

// Registers the fonts before anything is recorded, since text drawn without them would fall back
// to another face. It expects the brush bitmaps, the June picture and the lunar surface picture to
// be under `root` already, and a running GUI application, which Qt's font database needs.
void makeDrawnReportSamples(const QString &root)
{
    for (const char *f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/liberation/") +
                                              QLatin1String(f)) < 0)
            fail(QStringLiteral("font %1 missing (package fonts-liberation)").arg(QLatin1String(f)));
    const QString bg = root + QStringLiteral("/Backgrounds/");
    // Pads the number to two digits, so report 1 is saved as `Type-01.bmp`. It holds `bg` by
    // reference and is therefore only good while this function runs, which covers the call to
    // `makeYearReportSamples`.
    const auto save = [&bg](int number, const QImage &img) {
        writeBmp24(img, bg + QStringLiteral("Type-%1.bmp").arg(number, 2, 10, QLatin1Char('0')));
    };

    const print::YearPageInput year{kYear, false, 300, true};
    save(1, SampleOf([&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) { DrawYearCalendar(c, o, year); },
                     300));

    const print::ShownMonth month = SampleMonth(root);
    save(3, SampleOf([&](print::TVarnMetaFileCanvas &c,
                         const print::ReportOrigin &o) { DrawOneMonthWithView(c, o, month, 300, true); },
                     300));

    const print::ThreeMonthInput withView = SampleThreeMonths(root, true);
    save(4, SampleOf([&](print::TVarnMetaFileCanvas &c,
                         const print::ReportOrigin &o) { DrawThreeMonths(c, o, withView, 300, true); },
                     300));
    // Differs from the input of sample 4 in the `withView` flag alone; the months and the picture
    // are the same.
    const print::ThreeMonthInput noView = SampleThreeMonths(root, false);
    save(5, SampleOf([&](print::TVarnMetaFileCanvas &c,
                         const print::ReportOrigin &o) { DrawThreeMonths(c, o, noView, 300, true); },
                     300));

    print::PlannerInput planner;
    planner.year = kYear;
    planner.startMonth = 1;
    planner.months = 12;
    planner.printerStyle = true;
    planner.centre = true;
    planner.dayColour = print::ReportColour(print::kNavyReportColour);
    // The plain hatch, read back from the file `makeReportPictures` has written.
    if (!base::ReadPictureFile(bg + QStringLiteral("MyBrushBitmap.bmp"), planner.printPattern))
        fail(QStringLiteral("the planner's pattern MyBrushBitmap.bmp is missing"));
    save(13, SampleOf(
                 [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) { DrawYearlyPlanner(c, o, planner); },
                 300));

    makeYearReportSamples(root, save);
}

// Gives other sources the same sheet, shadow and margins as the samples above. It registers no
// fonts itself, so `makeDrawnReportSamples` should have run first.
QImage drawnReportSample(const std::function<void(print::TVarnMetaFileCanvas &, const print::ReportOrigin &)> &draw,
                         int fontDpi)
{
    return SampleOf(draw, fontDpi);
}

}  // namespace assets
