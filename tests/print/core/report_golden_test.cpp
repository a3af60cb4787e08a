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
#include "print/core/pdf_job.h"
#include "print/core/report_frame.h"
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
