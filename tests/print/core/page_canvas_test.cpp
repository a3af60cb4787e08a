// The page canvas: text measured in page units from the font's own metrics, what each drawing
// call records, and where replay puts it on a device.
#include "print/core/page_canvas.h"
#include "support/qt_app.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace print;

namespace {

class PageCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ensureQtApp(); }
    RecordedPage page{QSize(2000, 2800), {}};
    TVarnMetaFileCanvas canvas{page, 300};
};

QImage replay(const RecordedPage &page, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    playPage(p, page, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return img;
}

bool dark(const QImage &img, int x, int y) { return qGray(img.pixel(x, y)) < 100; }

}  // namespace

// Liberation Sans has the metrics of Arial and Helvetica: "H" advances 722/1000 em
// (Adobe's Helvetica AFM), ascent 1854 and descent 434 of 2048 units.
TEST_F(PageCanvasTest, TextIsMeasuredFromTheFontMetricsAtTheReportResolution)
{
    canvas.Font.Name = QStringLiteral("Liberation Sans");
    struct Case {
        int ppi, points, height, width10H, cell;
    } cases[] = {
        {300, 10, 42, 303, 47},  // 10 pt at 300: 42 units em
        {360, 10, 50, 361, 56},  // 10 pt at 360: 50 units
        {300, 24, 100, 722, 112},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ppi * 100 + c.points);
        canvas.Font.PixelsPerInch = c.ppi;
        canvas.Font.setSize(c.points);
        EXPECT_EQ(canvas.Font.Height, c.height);
        EXPECT_NEAR(canvas.TextWidth(QStringLiteral("HHHHHHHHHH")), c.width10H, 1);
        EXPECT_NEAR(canvas.TextHeight(QStringLiteral("H")), c.cell, 1);
    }
    EXPECT_EQ(canvas.TextWidth(QString()), 0);
}

TEST_F(PageCanvasTest, BoldTextIsWiderAndWidthDoesNotDependOnTheResolutionField)
{
    canvas.Font.Name = QStringLiteral("Liberation Sans");
    canvas.Font.Height = 42;
    const int plain = canvas.TextWidth(QStringLiteral("Wednesday"));
    canvas.Font.Bold = true;
    EXPECT_GT(canvas.TextWidth(QStringLiteral("Wednesday")), plain);
    canvas.Font.PixelsPerInch = 600;  // only the next size assignment uses it
    EXPECT_EQ(canvas.Font.Height, 42);
}

TEST_F(PageCanvasTest, TextIsOpaqueOnlyOnABrushThatIsNotClear)
{
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(10, -10, QStringLiteral("clear"));
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = 0xC0C0C0;
    canvas.TextOut(10, -100, QStringLiteral("opaque"));
    canvas.TextOut(10, -200, QString());  // nothing to record
    ASSERT_EQ(page.ops.size(), 2u);
    const auto &clear = std::get<op::Text>(page.ops[0]);
    const auto &opaque = std::get<op::Text>(page.ops[1]);
    EXPECT_FALSE(clear.opaque);
    EXPECT_TRUE(opaque.opaque);
    EXPECT_EQ(opaque.background, 0xC0C0C0);
}

TEST_F(PageCanvasTest, LinesFollowThePenPositionAndKeepThePenOfTheirTime)
{
    canvas.MoveTo(0, -10);
    canvas.Pen.Color = 0x800000;
    canvas.LineTo(100, -10);
    canvas.Pen.Color = 0;
    canvas.LineTo(100, -200);
    EXPECT_EQ(canvas.PenPos(), QPoint(100, -200));
    ASSERT_EQ(page.ops.size(), 2u);
    const auto &first = std::get<op::Line>(page.ops[0]);
    const auto &second = std::get<op::Line>(page.ops[1]);
    EXPECT_EQ(first.pen.Color, 0x800000);
    EXPECT_EQ(second.x1, 100);
    EXPECT_EQ(second.y1, -10);
    EXPECT_EQ(second.pen.Color, 0);
}

TEST_F(PageCanvasTest, ReplayMapsPageUnitsDownwardsIntoTheTarget)
{
    // Frame 2000 x 2800 units onto 1000 x 1400 pixels: half a pixel per unit.
    canvas.MoveTo(0, -400);
    canvas.LineTo(2000, -400);  // y = -400 -> row 200
    canvas.MoveTo(600, 0);
    canvas.LineTo(600, -2800);  // x = 600 -> column 300
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = 0;
    canvas.FillRect(Rect(1000, -1000, 1200, -1100));  // columns 500..599, rows 500..549
    const QImage img = replay(page, QSize(1000, 1400));
    EXPECT_TRUE(dark(img, 100, 200));
    EXPECT_FALSE(dark(img, 100, 196));
    EXPECT_TRUE(dark(img, 300, 700));
    EXPECT_FALSE(dark(img, 304, 700));
    EXPECT_TRUE(dark(img, 510, 510));
    EXPECT_TRUE(dark(img, 595, 545));
    EXPECT_FALSE(dark(img, 510, 555));
    EXPECT_FALSE(dark(img, 605, 510));
}

TEST_F(PageCanvasTest, PicturesStayUprightWhateverTheCornerOrder)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));  // top row red
    picture.setPixel(1, 0, qRgb(255, 0, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));  // bottom row blue
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    canvas.StretchDraw(Rect(0, -200, 400, -600), picture);  // top corner first
    canvas.Draw(1000, -600, picture.scaled(400, 400));      // standing on y = -600: covers -600 .. -200
    const QImage img = replay(page, QSize(1000, 1400));
    EXPECT_EQ(qRed(img.pixel(100, 110)), 255);   // upper half red
    EXPECT_EQ(qBlue(img.pixel(100, 290)), 255);  // lower half blue
    EXPECT_EQ(qRed(img.pixel(600, 110)), 255);
    EXPECT_EQ(qBlue(img.pixel(600, 290)), 255);
}

TEST_F(PageCanvasTest, PatternBrushTilesInDevicePixels)
{
    QImage pattern(2, 2, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    pattern.setPixel(0, 0, qRgb(0, 0, 0));
    pattern.setPixel(1, 1, qRgb(0, 0, 0));
    canvas.Brush.Bitmap = pattern;
    canvas.FillRect(Rect(0, 0, 2000, -2800));
    const QImage img = replay(page, QSize(1000, 1400));
    // A checkerboard of single device pixels, whatever the page's scale.
    int darkCount = 0;
    for (int x = 100; x < 110; ++x)
        darkCount += dark(img, x, 100) ? 1 : 0;
    EXPECT_EQ(darkCount, 5);
    EXPECT_NE(dark(img, 100, 100), dark(img, 101, 100));
    EXPECT_NE(dark(img, 100, 100), dark(img, 100, 101));
}
