// The sample pictures of the reports the program draws, made from the reports themselves: each
// report's page is drawn by the print engine's own generator code for a fixed month (June 2010,
// weeks from Monday, margins of 0.75 cm, Liberation Sans bold from Debian's fonts-liberation)
// and played onto a small sheet the size of the Reports page's preview box.
#include "assets.h"
#include "picture_files.h"

#include "base/picture_file.h"
#include "calendar/core/mini_calendar.h"
#include "calendar/core/month_grid.h"
#include "print/core/calendar_reports.h"
#include "print/core/report_catalogue.h"

#include <QFontDatabase>
#include <QPainter>

namespace assets {

namespace {

constexpr int kYear = 2010, kMonth = 6;
const QSize kSampleSize(265, 376);
const QRect kSheet(8, 8, 247, 358);
// An A4 page in page units.
const QSize kPageFrame(2100, 2970);

print::ReportOrigin SampleOrigin()
{
    print::ReportOrigin o;
    o.leftCm = o.topCm = 0.75;
    o.L = o.T = 75;
    return o;
}

QImage SampleOf(const print::ReportDrawing &draw, int fontDpi)
{
    print::RecordedPage page{kPageFrame, {}};
    print::TVarnMetaFileCanvas canvas(page, fontDpi);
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
    const std::array<calendar::MonthOfYear, 2> minis = calendar::MiniCalendarMonths(2, kMonth, kYear);
    in.miniA = calendar::BuildMiniCalendar(minis[0].Month, minis[0].Year, false).Grid;
    in.miniB = calendar::BuildMiniCalendar(minis[1].Month, minis[1].Year, false).Grid;
    return in;
}

}  // namespace

void makeDrawnReportSamples(const QString &root)
{
    for (const char *f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/liberation/") +
                                              QLatin1String(f)) < 0)
            fail(QStringLiteral("font %1 missing (package fonts-liberation)").arg(QLatin1String(f)));
    const QString bg = root + QStringLiteral("/Backgrounds/");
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
    if (!base::ReadPictureFile(bg + QStringLiteral("MyBrushBitmap.bmp"), planner.printPattern))
        fail(QStringLiteral("the planner's pattern MyBrushBitmap.bmp is missing"));
    save(13, SampleOf(
                 [&](print::TVarnMetaFileCanvas &c, const print::ReportOrigin &o) { DrawYearlyPlanner(c, o, planner); },
                 300));
}

QImage drawnReportSample(const std::function<void(print::TVarnMetaFileCanvas &, const print::ReportOrigin &)> &draw,
                         int fontDpi)
{
    return SampleOf(draw, fontDpi);
}

}  // namespace assets
