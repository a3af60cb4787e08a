// Each calendar report printed to a PDF file, turned into pixels by pdftoppm and compared with a
// golden picture of the same page that was looked at and checked against the report's layout.
// A layout that moves a row, a column or a title by a millimetre changes the picture beyond the
// tolerance, which only absorbs the rasteriser's anti-aliasing.
//
// VELMIRO_UPDATE_GOLDENS=1 writes the pictures instead of comparing (then look at them).
#include "calendar/core/microca3.h"
#include "calendar/core/mini_calendar.h"
#include "print/core/calendar_reports.h"
#include "print/core/fake_printer_access.h"
#include "print/core/month_sheets.h"
#include "print/core/pdf_job.h"
#include "print/core/report_frame.h"
#include "print/core/year_sheets.h"
#include "support/qt_app.h"

#include <QDir>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace print;
using printtest::FakePrinterAccess;
using printtest::PdfJob;

namespace {

constexpr int kPrintDpi = 300;  // the PDF's resolution
constexpr int kPixelDpi = 40;   // the compared pictures' resolution

class NoPreview : public PreviewRunner {
public:
    void Preview(TPreviewPrinter &) override {}
};

// A month picture drawn the same on every run.
QImage MonthPicture()
{
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(60, 110, 200));
    sky.setColorAt(1, QColor(40, 120, 40));
    p.fillRect(img.rect(), sky);
    p.setBrush(QColor(250, 230, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(300, 70), 40, 40);
    return img;
}

ShownMonth June2010()
{
    ShownMonth m;
    m.year = 2010;
    m.month = 6;
    calendar::FillCalendarGrid(m.grid, 2010, 6, 15, false, calendar::CivilDate{2010, 6, 18});
    m.picture = MonthPicture();
    return m;
}

ThreeMonthInput ThreeMonths(bool withView)
{
    ThreeMonthInput in;
    in.shown = June2010();
    in.withView = withView;
    in.sidePanelView = 2;
    in.miniA = calendar::BuildMiniCalendar(7, 2010, false).Grid;
    in.miniB = calendar::BuildMiniCalendar(8, 2010, false).Grid;
    return in;
}

PlannerInput Planner(int start, int months, int dpi, bool printerStyle)
{
    PlannerInput in;
    in.year = 2010;
    in.startMonth = start;
    in.months = months;
    in.reportDpi = dpi;
    in.printerStyle = printerStyle;
    in.dayColour = 0x800000;
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    for (int i = 0; i < 8; ++i)
        pattern.setPixel(i, (i + 4) % 8, qRgb(120, 120, 120));
    in.printPattern = in.screenPattern = pattern;
    return in;
}

YearWithEventsInput YearEvents()
{
    YearWithEventsInput in;
    in.year = 2010;
    in.reportDpi = 360;
    in.schemeName = QStringLiteral("Holidays");
    in.eventColour = 0x800000;
    const char *names[] = {"New Year's Day",    "Burns Night", "St. Valentine's Day", "St. David's Day",
                           "St. Patrick's Day", "Good Friday", "Easter Sunday",       "Easter Monday"};
    for (int n = 0; n < 8; ++n)
        in.events[static_cast<std::size_t>(n)] = {QStringLiteral("Mon"),
                                                  QStringLiteral("%1").arg(n * 3 + 1, 2, 10, QLatin1Char('0')),
                                                  QStringLiteral("Mar"), QLatin1String(names[n])};
    in.events[8] = {QStringLiteral("N/A"), QStringLiteral(">>"), QStringLiteral("2012"), QStringLiteral("Olympics")};
    return in;
}

// Four phases a month at fixed times, the list the page is checked with.
MoonPhasesInput MoonPhases()
{
    MoonPhasesInput in;
    in.year = 2010;
    in.use24Hour = false;
    in.centredTitle = true;
    in.locationLine = QStringLiteral("London, United Kingdom [51.30N, 0.10W], TZ: +00:00");
    in.picture = MonthPicture();
    in.list = BuildPhaseList(
        2010, false,
        [](int month, int) {
            return std::vector<MonthPhase>{{2 + month % 3, 0, 7, 15}, {9, 1, 13, 40}, {16, 2, 19, 5}, {23, 3, 23, 55}};
        },
        {});
    return in;
}

DiaryPageInput DiaryPage(int dpi)
{
    DiaryPageInput in;
    in.year = 2010;
    in.month = 8;
    in.reportDpi = dpi;
    in.centre = true;
    in.dayColour = 0x800000;
    in.lines[3] = QStringLiteral("Dentist at 10:30.");
    in.lines[10] = QString(100, QLatin1Char('a')) + QLatin1Char(' ') + QString(99, QLatin1Char('b'));
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    for (int i = 0; i < 8; ++i)
        pattern.setPixel(i, i, qRgb(100, 100, 100));
    in.fill = pattern;
    return in;
}

struct GoldenCase {
    const char *name;
    int fontDpi;
    bool italic;
    std::function<void(TVarnMetaFileCanvas &, const ReportOrigin &)> draw;
};

std::vector<GoldenCase> Cases()
{
    return {
        {"twelve_month_300", 300, false,
         [](auto &c, const auto &o) {
             DrawYearCalendar(c, o, YearPageInput{2010, false, 300, true});
         }},
        {"twelve_month_360_sunday", 360, true,
         [](auto &c, const auto &o) {
             DrawYearCalendar(c, o, YearPageInput{2010, true, 360, false});
         }},
        {"julian_1752_360", 360, false,
         [](auto &c, const auto &o) {
             DrawYearCalendar(c, o, YearPageInput{1752, false, 360, true, true, true});
         }},
        {"one_month_view_300", 300, false,
         [](auto &c, const auto &o) { DrawOneMonthWithView(c, o, June2010(), 300, true); }},
        {"one_month_view_360", 360, false,
         [](auto &c, const auto &o) { DrawOneMonthWithView(c, o, June2010(), 360, false); }},
        {"three_month_no_view_360", 300, false,
         [](auto &c, const auto &o) { DrawThreeMonths(c, o, ThreeMonths(false), 360, true); }},
        {"three_month_with_view_300", 300, false,
         [](auto &c, const auto &o) { DrawThreeMonths(c, o, ThreeMonths(true), 300, false); }},
        {"planner_300_screen", 300, false,
         [](auto &c, const auto &o) { DrawYearlyPlanner(c, o, Planner(1, 12, 300, false)); }},
        {"planner_360_print", 360, false,
         [](auto &c, const auto &o) { DrawYearlyPlanner(c, o, Planner(9, 6, 360, false)); }},
        {"twenty_four_month_300", 300, false,
         [](auto &c, const auto &o) {
             DrawMultiMonthSheet(c, o, {MultiMonthSheet::TwentyFourMonths, 2010, false, 300});
         }},
        {"three_year_horizontal_360", 360, false,
         [](auto &c, const auto &o) {
             DrawMultiMonthSheet(c, o, {MultiMonthSheet::ThreeYearsHorizontal, 2010, false, 360});
         }},
        {"three_year_vertical_300_sunday", 300, true,
         [](auto &c, const auto &o) {
             DrawMultiMonthSheet(c, o, {MultiMonthSheet::ThreeYearsVertical, 2010, true, 300});
         }},
        {"two_hundred_year_300", 300, false,
         [](auto &c, const auto &o) {
             DrawTwoHundredYears(c, o, {false, 300});
         }},
        {"two_hundred_year_360_sunday", 360, false,
         [](auto &c, const auto &o) {
             DrawTwoHundredYears(c, o, {true, 360});
         }},
        {"one_year_events_360", 360, false, [](auto &c, const auto &o) { DrawYearWithEvents(c, o, YearEvents()); }},
        {"one_year_view_300", 300, false,
         [](auto &c, const auto &o) {
             DrawYearWithView(c, o, {2010, false, 300, true, MonthPicture()});
         }},
        {"moon_phases_300", 300, false, [](auto &c, const auto &o) { DrawYearlyMoonPhases(c, o, MoonPhases()); }},
        {"monthly_diary_300", 360, false, [](auto &c, const auto &o) { DrawMonthlyDiary(c, o, DiaryPage(300)); }},
        {"monthly_diary_360", 360, false, [](auto &c, const auto &o) { DrawMonthlyDiary(c, o, DiaryPage(360)); }},
        {"view_three_months_300", 300, false,
         [](auto &c, const auto &o) { DrawViewAndThreeMonths(c, o, ThreeMonths(false), 300, true); }},
    };
}

QImage PrintToPixels(const GoldenCase &c, const QTemporaryDir &dir)
{
    const QString pdf = dir.filePath(QLatin1String(c.name) + QStringLiteral(".pdf"));
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(kPrintDpi, kPrintDpi);
    printers.jobFactory = [&](FakePrinterAccess &) { return std::make_unique<PdfJob>(pdf, kPrintDpi); };
    TPreviewPrinter doc(printers);
    NoPreview none;
    doc.SetPreviewRunner(&none);
    ReportLayoutInput layout;
    layout.fontResolution = c.fontDpi;
    layout.fontName = QStringLiteral("Liberation Sans");
    layout.italic = c.italic;
    layout.xOffset = layout.yOffset = QStringLiteral("0.75");
    const ReportOutcome outcome = RunReport(doc, layout, 24, true, c.draw);
    EXPECT_TRUE(outcome.drawn && !outcome.printFailed) << c.name;

    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(PDFTOPPM_PROGRAM),
                   {QStringLiteral("-r"), QString::number(kPixelDpi), QStringLiteral("-gray"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, dir.filePath(QLatin1String(c.name))});
    EXPECT_TRUE(pdftoppm.waitForFinished(60000));
    EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().constData();
    return QImage(dir.filePath(QLatin1String(c.name) + QStringLiteral(".png")))
        .convertToFormat(QImage::Format_Grayscale8);
}

// Pixels that differ by more than a quarter of the grey scale.
double DifferingShare(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *ra = a.constScanLine(y), *rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            differing += std::abs(int(ra[x]) - int(rb[x])) > 64 ? 1 : 0;
    }
    return double(differing) / (a.width() * a.height());
}

}  // namespace

TEST(ReportGolden, EveryReportPrintsAsItsCheckedPicture)
{
    testsupport::ensureQtApp();
    ASSERT_TRUE(QFile::exists(QStringLiteral(PDFTOPPM_PROGRAM))) << "pdftoppm (poppler-utils) is needed";
    for (const char *f : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                          "LiberationSans-BoldItalic.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/liberation/") + QLatin1String(f));
    calendar::JulianMode = 0;
    calendar::Reform1752 = 0;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString goldens = QStringLiteral(VELMIRO_TEST_DATA_DIR "/print/reports/");
    const bool update = !qEnvironmentVariableIsEmpty("VELMIRO_UPDATE_GOLDENS");
    for (const GoldenCase &c : Cases()) {
        const QImage printed = PrintToPixels(c, dir);
        ASSERT_EQ(printed.size(), QSize(340, 440)) << c.name << ": a letter page at 40 dpi";
        const QString golden = goldens + QLatin1String(c.name) + QStringLiteral(".png");
        if (update) {
            QDir().mkpath(goldens);
            printed.save(golden);
            continue;
        }
        const QImage expected = QImage(golden).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(expected.size(), printed.size()) << golden.toStdString();
        EXPECT_LT(DifferingShare(printed, expected), 0.002) << c.name;
    }
}
