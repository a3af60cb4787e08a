// The preview window's arithmetic: layout pass, zoom limits and the zoom tools.
#include "print/core/preview_geometry.h"

#include <gtest/gtest.h>

using namespace print;

namespace {
// A letter page of a 600 dpi printer.
const SheetPage kLetter600{600, 600, 5100, 6600};
}  // namespace

TEST(PreviewGeometry, FitToPageOfLetterAt600DpiInA1000By700View)
{
    const PreviewLayout l = layoutPreview(zbFitToPage, 1.0, 1000, 700, 96, kLetter600);
    EXPECT_NEAR(l.zoom, 680.0 / 96 / 11, 1e-9);  // about 0.644
    EXPECT_EQ(zoomLabelText(l.zoom, QLocale::c()), QStringLiteral("64%"));
    EXPECT_NEAR(l.sheet.width(), 525, 1);
    EXPECT_NEAR(l.sheet.height(), 680, 1);
    EXPECT_TRUE(l.fitPageDown);
    EXPECT_FALSE(l.fitWidthDown);
    EXPECT_NEAR(l.viewRatio, 0.7, 1e-9);
    // The backing panel fills the view; the sheet is centred across and 10 from the top.
    EXPECT_EQ(l.backing.width(), 999);
    EXPECT_EQ(l.sheetPos.x(), 999 / 2 - l.sheet.width() / 2);
    EXPECT_EQ(l.sheetPos.y(), 10);
}

TEST(PreviewGeometry, ZoomEntries)
{
    struct Case {
        int entry;
        double expected;
    } cases[] = {
        {zbFitToWidth, 980.0 / 96 / 8.5},
        {3, 0.25},
        {4, 0.5},
        {5, 0.75},
        {6, 1.0},
        {7, 1.25},
        {8, 1.5},
        {9, 2.0},
        {10, 3.0},
        {11, 4.0},
        {zbCustom, 1.7},
        {42, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        const PreviewLayout l = layoutPreview(c.entry, 1.7, 1000, 700, 96, kLetter600);
        EXPECT_NEAR(l.zoom, c.expected, 1e-9);
        EXPECT_FALSE(l.fitPageDown);
        EXPECT_EQ(l.fitWidthDown, c.entry == zbFitToWidth);
    }
    // No entry chosen: Fit To Page.
    const PreviewLayout none = layoutPreview(-1, 1.7, 1000, 700, 96, kLetter600);
    EXPECT_EQ(none.zoomIndex, zbFitToPage);
    EXPECT_TRUE(none.fitPageDown);
}

TEST(PreviewGeometry, ClickZoomStopsAt15And2000Percent)
{
    double zoom = layoutPreview(zbFitToPage, 1.0, 1000, 700, 96, kLetter600).zoom;
    for (int i = 0; i < 30; ++i)
        zoom = layoutPreview(zbCustom, clickZoom(zoom, true, false), 1000, 700, 96, kLetter600).zoom;
    EXPECT_DOUBLE_EQ(zoom, 20.0);
    EXPECT_EQ(zoomLabelText(zoom, QLocale::c()), QStringLiteral("2000%"));
    for (int i = 0; i < 30; ++i)
        zoom = layoutPreview(zbCustom, clickZoom(zoom, false, true), 1000, 700, 96, kLetter600).zoom;
    EXPECT_DOUBLE_EQ(zoom, 0.15);
    EXPECT_EQ(zoomLabelText(zoom, QLocale::c()), QStringLiteral("15%"));
    EXPECT_DOUBLE_EQ(clickZoom(2.0, true, true), 2.0);
}

TEST(PreviewGeometry, LargeSheetsScrollFromTheTenPixelEdge)
{
    const PreviewLayout l = layoutPreview(zbCustom, 2.0, 1000, 700, 96, kLetter600);
    EXPECT_EQ(l.sheet, QSize(1632, 2112));
    EXPECT_EQ(l.backing, QSize(1652, 2132));
    EXPECT_EQ(l.sheetPos, QPoint(10, 10));
}

TEST(PreviewGeometry, RubberBandZoomsToTheBandedPart)
{
    // A band a quarter of the view wide in a 1000 x 700 view.
    const BandZoom quarter = rubberBandZoom(QPoint(100, 100), QPoint(350, 200), 1000, 700, 0.7, QPoint(0, 0));
    EXPECT_EQ(quarter.g, 250);
    EXPECT_EQ(quarter.k, 175);  // the band takes the view's shape
    EXPECT_NEAR(quarter.zoom, 4.0, 1e-6);
    EXPECT_EQ(quarter.centre, QPoint(4 * (100 + 125), 4 * (100 + 87)));

    // Bands wider or taller than the view, or of no size, must not fail.
    const BandZoom huge = rubberBandZoom(QPoint(0, 0), QPoint(5000, 3000), 1000, 700, 0.7, QPoint(-200, -300));
    EXPECT_GT(huge.zoom, 0.0);
    const BandZoom dot = rubberBandZoom(QPoint(50, 50), QPoint(50, 50), 1000, 700, 0.7, QPoint(0, 0));
    EXPECT_NEAR(dot.zoom, 1.0, 1e-6);
}
