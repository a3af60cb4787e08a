// A sample page printed through the document into a PDF file, turned into pixels by pdftoppm
// and checked against the page model: 0.1 mm units, y upwards, text by its top-left corner, the
// page's frame stretched into the 7.75 x 10.25 in paper rectangle. The preview sheet of the same
// page is checked the same way against its rectangle.
//
// Text positions are checked against the published metrics of Helvetica, which Arial and
// Liberation Sans share: "H" advances 722/1000 em with its ink from 76 to 646, cap height
// 718/1000; ascent 1854/2048 em.
#include "print/core/fake_printer_access.h"
#include "print/core/pdf_job.h"
#include "print/core/prev_printer.h"
#include "print/core/preview_geometry.h"
#include "support/qt_app.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace print;
using printtest::FakePrinterAccess;
using printtest::PdfJob;

namespace {

constexpr int kDpi = 300;

struct TextSample {
    int x, y, points;
};
const TextSample kTexts[] = {{200, -200, 10}, {200, -350, 24}, {700, -350, 36}};
const QString kText = QStringLiteral("HHHH");
const int kGridX[] = {200, 400, 600, 800, 1000, 1200};
const int kGridY[] = {-1600, -1800, -2000, -2200, -2400, -2600};
const TRect kBand = Rect(1300, -200, 1900, -500);
const TRect kPicture = Rect(1300, -700, 1900, -1300);

void drawSample(TPreviewPrinter &doc)
{
    doc.BeginDoc();
    TVarnMetaFileCanvas *c = doc.Canvas();
    c->Font.Name = QStringLiteral("Liberation Sans");
    c->Font.PixelsPerInch = 300;
    for (const TextSample &t : kTexts) {
        c->Font.setSize(t.points);
        c->TextOut(t.x, t.y, kText);
    }
    for (int x : kGridX) {
        c->MoveTo(x, kGridY[0]);
        c->LineTo(x, kGridY[5]);
    }
    for (int y : kGridY) {
        c->MoveTo(kGridX[0], y);
        c->LineTo(kGridX[5], y);
    }
    c->Brush.Style = TBrushStyle::bsSolid;
    c->Brush.Color = 0x800000;  // navy
    c->FillRect(kBand);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    for (int x = 0; x < 4; ++x)
        for (int y = 2; y < 4; ++y)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    c->StretchDraw(kPicture, picture);
    doc.EndDoc();
}

// Page units to pixels of an image: the frame stretched into a rectangle at an origin.
struct Mapping {
    double originX, originY, sx, sy;
    double px(double x) const { return originX + x * sx; }
    double py(double y) const { return originY - y * sy; }
};

bool darkInPdf(const QImage &img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

QRect inkBox(const QImage &img, const QRect &area)
{
    QRect box;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), img.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), img.width() - 1); ++x)
            if (darkInPdf(img, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

struct Measured {
    QRect ink[3];
};

// Checks the whole sample against the mapping; answers the text ink boxes.
Measured checkSample(const QImage &img, const Mapping &m)
{
    Measured out;
    // Grid lines where the page model puts them: dark on the line, light beside it.
    const double midY = (kGridY[0] + kGridY[1]) / 2.0, midX = (kGridX[0] + kGridX[1]) / 2.0;
    for (int x : kGridX) {
        SCOPED_TRACE(x);
        const int col = int(std::lround(m.px(x)));
        const int row = int(std::lround(m.py(midY)));
        EXPECT_TRUE(darkInPdf(img, col, row) || darkInPdf(img, col - 1, row) || darkInPdf(img, col + 1, row));
        EXPECT_FALSE(darkInPdf(img, col - 4, row));
        EXPECT_FALSE(darkInPdf(img, col + 4, row));
    }
    for (int y : kGridY) {
        SCOPED_TRACE(y);
        const int row = int(std::lround(m.py(y)));
        const int col = int(std::lround(m.px(midX)));
        EXPECT_TRUE(darkInPdf(img, col, row) || darkInPdf(img, col, row - 1) || darkInPdf(img, col, row + 1));
        EXPECT_FALSE(darkInPdf(img, col, row - 4));
        EXPECT_FALSE(darkInPdf(img, col, row + 4));
    }
    // The navy band fills its rectangle and no more.
    const QRgb inside = img.pixel(int(m.px(1600)), int(m.py(-350)));
    EXPECT_LT(qRed(inside), 40);
    EXPECT_GT(qBlue(inside), 100);
    EXPECT_EQ(img.pixel(int(m.px(1300)) - 4, int(m.py(-350))), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(int(m.px(1600)), int(m.py(-500)) + 4), qRgb(255, 255, 255));
    EXPECT_NE(img.pixel(int(m.px(1300)) + 3, int(m.py(-200)) + 3), qRgb(255, 255, 255));
    // The picture, upright: red above, blue below.
    const QRgb top = img.pixel(int(m.px(1600)), int(m.py(-800)));
    const QRgb bottom = img.pixel(int(m.px(1600)), int(m.py(-1200)));
    EXPECT_GT(qRed(top), 200);
    EXPECT_LT(qBlue(top), 60);
    EXPECT_GT(qBlue(bottom), 200);
    EXPECT_LT(qRed(bottom), 60);

    // Texts: the ink of "HHHH" stands where the metrics put it below the top-left corner.
    for (int i = 0; i < 3; ++i) {
        const TextSample &t = kTexts[i];
        SCOPED_TRACE(t.points);
        const double em = fontHeightFromPoints(t.points, 300);
        const double left = t.x + 0.076 * em;
        const double right = t.x + (3 * 0.722 + 0.646) * em;
        const double capTop = t.y - (1854.0 / 2048 - 0.718) * em;
        const double base = t.y - 1854.0 / 2048 * em;
        const QRect area(QPoint(int(m.px(t.x - 0.3 * em)), int(m.py(t.y + 0.3 * em))),
                         QPoint(int(m.px(right + 0.3 * em)), int(m.py(base - 0.3 * em))));
        const QRect ink = inkBox(img, area);
        out.ink[i] = ink;
        const double tolX = 2 + 0.02 * em * m.sx, tolY = 2 + 0.02 * em * m.sy;
        EXPECT_NEAR(ink.left(), m.px(left), tolX);
        EXPECT_NEAR(ink.right() + 1, m.px(right), tolX);
        EXPECT_NEAR(ink.top(), m.py(capTop), tolY);
        EXPECT_NEAR(ink.bottom() + 1, m.py(base), tolY);
    }
    return out;
}

}  // namespace

TEST(PdfPage, SamplePageOnPaperAndInThePreviewStandsWhereThePageModelPutsIt)
{
    testsupport::ensureQtApp();
    ASSERT_TRUE(QFile::exists(QStringLiteral(PDFTOPPM_PROGRAM))) << "pdftoppm (poppler-utils) is needed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));

    FakePrinterAccess printers = FakePrinterAccess::withPrinter(kDpi, kDpi);
    printers.jobFactory = [&](FakePrinterAccess &) { return std::make_unique<PdfJob>(pdf, kDpi); };
    TPreviewPrinter doc(printers);
    drawSample(doc);
    ASSERT_EQ(doc.PageCount(), 1);
    const QSize frame = doc.GetPage(0).frame;
    EXPECT_EQ(frame, QSize(2100, 2777));  // 210 mm across, in the paper rectangle's proportions
    ASSERT_TRUE(doc.Print());

    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(PDFTOPPM_PROGRAM),
                   {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                    pdf, dir.filePath(QStringLiteral("sample"))});
    ASSERT_TRUE(pdftoppm.waitForFinished(60000));
    ASSERT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().constData();
    const QImage paper = QImage(dir.filePath(QStringLiteral("sample.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(paper.size(), QSize(2550, 3300));  // a letter page at 300 dpi

    // Paper: the printable corner is 0.25 in in; the page fills 7.75 x 10.25 in from there.
    const Mapping onPaper{75, 75, 2325.0 / frame.width(), 3075.0 / frame.height()};
    SCOPED_TRACE("paper");
    const Measured p = checkSample(paper, onPaper);

    // Preview sheet of the physical page at 100 pixels per inch; the page would fill 8.15 x 10.75 in
    // from the sheet's corner, but 10.75 in leaves less than 10 mm below it on 11 in paper, so it
    // fills 11 in - 10 mm down and as much across as keeps its proportions.
    QImage sheet(850, 1100, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    paintPreviewSheet(painter, sheet.size(), &doc.GetPage(0),
                      SheetPage{doc.PrinterDpiX(), doc.PrinterDpiY(), doc.PhysicalWidth(), doc.PhysicalHeight()},
                      doc.Orientation, false);
    painter.end();
    const double pageHeightOnSheet = (11.0 - 10.0 / 25.4) * 100;
    const double pageWidthOnSheet = 8.15 * pageHeightOnSheet / 10.75;
    const Mapping onSheet{0, 0, pageWidthOnSheet / frame.width(), pageHeightOnSheet / frame.height()};
    SCOPED_TRACE("preview");
    const Measured s = checkSample(sheet, onSheet);

    // Preview and paper agree: each text is as wide, relative to its page, on both.
    for (int i = 0; i < 3; ++i) {
        const double paperWidth = p.ink[i].width() / onPaper.sx;
        const double sheetWidth = s.ink[i].width() / onSheet.sx;
        EXPECT_NEAR(sheetWidth / paperWidth, 1.0, 0.05) << i;
    }
}
