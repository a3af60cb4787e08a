// The print-preview document: recording against printer or screen, page lifetime, and printing
// through the print dialog into jobs and paper rectangles.
#include "print/core/fake_printer_access.h"
#include "print/core/prev_printer.h"
#include "support/qt_app.h"

#include <gtest/gtest.h>

using namespace print;
using printtest::FakePrinterAccess;

namespace {

class PreviewPrinterTest : public ::testing::Test {
protected:
    // Runs before each test body, so the application object exists before fonts, images or
    // painters are used.
    void SetUp() override { testsupport::ensureQtApp(); }
};

struct RecordingRunner : PreviewRunner {
    int shown = 0;
    // Minus one means the runner was never called, which keeps that apart from a preview of a
    // document with zero pages.
    int pagesSeen = -1;
    void Preview(TPreviewPrinter &doc) override
    {
        ++shown;
        // Taken during the call, so it tells how many pages the document held at the moment it was
        // shown.
        pagesSeen = doc.PageCount();
    }
};

// A page whose whole recorded frame is filled black.
void drawFullFrame(TPreviewPrinter &doc)
{
    doc.BeginDoc();
    TVarnMetaFileCanvas *c = doc.Canvas();
    const QSize frame = doc.GetPage(0).frame;
    c->Brush.Style = TBrushStyle::bsSolid;
    c->Brush.Color = 0;
    // Page coordinates run upwards from the top-left corner, so the page lies below zero and its
    // bottom edge is at minus the frame's height.
    c->FillRect(Rect(0, 0, frame.width(), -frame.height()));
    doc.EndDoc();
}

// Extent of the black area painted from the image's corner.
QSize blackExtent(const QImage &img)
{
    // Counts dark pixels along row 10 and then down column 10, stopping at the first light one.
    // The counts are sizes, not last positions: pixels 0 to 4649 dark give a width of 4650. The
    // image must be more than 10 pixels each way, and black that does not start at the edge counts
    // as 0.
    int w = 0, h = 0;
    while (w < img.width() && qGray(img.pixel(w, 10)) < 128)
        ++w;
    while (h < img.height() && qGray(img.pixel(10, h)) < 128)
        ++h;
    return {w, h};
}

}  // namespace

TEST_F(PreviewPrinterTest, DocumentNeverDrawnHasNoPages)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(300, 300);
    TPreviewPrinter doc(printers);
    doc.BeginDoc();
    EXPECT_TRUE(doc.Building());
    // BeginDoc opened a page, but its canvas was never asked for, so EndDoc drops it and the
    // document ends with no pages.
    doc.EndDoc();
    EXPECT_FALSE(doc.Building());
    EXPECT_EQ(doc.PageCount(), 0);
    EXPECT_EQ(doc.Canvas(), nullptr);
}

TEST_F(PreviewPrinterTest, SecondBeginDocDiscardsEarlierPages)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(300, 300);
    TPreviewPrinter doc(printers);
    doc.BeginDoc();
    doc.Canvas()->TextOut(0, 0, QStringLiteral("first"));
    doc.EndDoc();
    ASSERT_EQ(doc.PageCount(), 1);
    // Starting again replaces the finished document: the count stays 1, but that page is a new one
    // without recorded operations. As its canvas is not requested, the EndDoc below leaves
    // nothing.
    doc.BeginDoc();
    EXPECT_EQ(doc.PageCount(), 1);  // only the new page being recorded
    EXPECT_TRUE(doc.GetPage(0).ops.empty());
    doc.EndDoc();
    EXPECT_EQ(doc.PageCount(), 0);
}

TEST_F(PreviewPrinterTest, NewPageStartsWithArialTenPointAtPrinterResolutionAndClearBrush)
{
    // The two axes differ on purpose, so a canvas that took the horizontal resolution would show
    // 600 instead of 300.
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(600, 300);
    TPreviewPrinter doc(printers);
    doc.BeginDoc();
    TVarnMetaFileCanvas *c = doc.Canvas();
    EXPECT_EQ(c->Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(c->Font.PixelsPerInch, 300);  // the vertical resolution
    // 10 points are 10 x 300 / 72 = 41.67 units, rounded to 42.
    EXPECT_EQ(c->Font.Height, 42);          // 10 pt at 300 ppi
    EXPECT_EQ(c->Brush.Style, TBrushStyle::bsClear);
    EXPECT_EQ(c->Resolution, 300);
    // The report then sets its own resolution and size: 10 pt at 360 is 50 units.
    c->Font.PixelsPerInch = 360;
    c->Font.setSize(10);
    EXPECT_EQ(c->Font.Height, 50);
    doc.EndDoc();
}

TEST_F(PreviewPrinterTest, WithoutPrinterPagesAreRecordedAgainstTheScreenAndPreviewWorks)
{
    FakePrinterAccess printers;  // no printer at all
    printers.screenPpi = 96;
    TPreviewPrinter doc(printers);
    RecordingRunner runner;
    doc.SetPreviewRunner(&runner);
    doc.BeginDoc();
    doc.Canvas()->TextOut(100, -100, QStringLiteral("2009"));
    doc.EndDoc();
    ASSERT_EQ(doc.PageCount(), 1);
    // A letter page at the screen's resolution.
    EXPECT_EQ(doc.PrinterDpiX(), 96);
    EXPECT_EQ(doc.PrinterDpiY(), 96);
    // 8.5 in x 96 = 816 pixels across, and 11 in x 96 = 1056 down.
    EXPECT_EQ(doc.PhysicalWidth(), 816);
    EXPECT_EQ(doc.PhysicalHeight(), 1056);
    doc.Preview();
    EXPECT_EQ(runner.shown, 1);
    EXPECT_EQ(runner.pagesSeen, 1);
    // The message is checked as well as the type, hence the try block in place of EXPECT_THROW.
    // FAIL is reached only if Print returns without throwing.
    try {
        doc.Print();
        FAIL() << "printing without a printer must fail";
    } catch (const PrintError &e) {
        EXPECT_STREQ(e.what(), "NO PRINTERS AVAILABLE");
    }
    // The error comes before the print dialog is asked for anything and before a job is started.
    EXPECT_TRUE(printers.requests.empty());
    EXPECT_TRUE(printers.jobs.empty());
}

TEST_F(PreviewPrinterTest, PrinterListedButNoneSelectedAlsoFails)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(300, 300);
    // The printer stays in the list, but no entry is current. Recording still works; it is
    // printing that throws.
    printers.index = -1;
    TPreviewPrinter doc(printers);
    drawFullFrame(doc);
    EXPECT_THROW(doc.Print(), PrintError);
}

TEST_F(PreviewPrinterTest, UnusablePrinterFallsBackToTheScreen)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(600, 600);
    // The printer is listed and selected, but its capabilities cannot be read. The page then
    // becomes a letter sheet at the screen's 120 pixels per inch: 8.5 x 120 = 1020 by 11 x 120 =
    // 1320.
    printers.capsFail = true;
    printers.screenPpi = 120;
    TPreviewPrinter doc(printers);
    doc.BeginDoc();
    EXPECT_EQ(doc.PrinterDpiY(), 120);
    EXPECT_EQ(doc.PhysicalWidth(), 1020);
    EXPECT_EQ(doc.PhysicalHeight(), 1320);
    EXPECT_EQ(doc.Canvas()->Font.PixelsPerInch, 120);
    doc.EndDoc();
}

TEST_F(PreviewPrinterTest, ZeroResolutionBecomesTheScreens)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(600, 600);
    // Unlike the case above, the printer answers but gives zero as its resolution; both axes then
    // take the screen's value.
    printers.printer.zeroResolution = true;
    printers.screenPpi = 96;
    TPreviewPrinter doc(printers);
    doc.BeginDoc();
    EXPECT_EQ(doc.PrinterDpiX(), 96);
    EXPECT_EQ(doc.PrinterDpiY(), 96);
    doc.EndDoc();
}

// Each side of the paper rectangle at its own axis's resolution: 7.75 x 10.25 in portrait,
// 10.25 x 7.75 in landscape (a 600 x 300 dpi printer gives 4650 x 3075 pixels in portrait).
TEST_F(PreviewPrinterTest, PaperRectangleFollowsOrientationAndEachAxisResolution)
{
    struct Case {
        TPrinterOrientation orientation;
        int dpiX, dpiY;
        // Physical is the whole letter sheet, painted the black part of the job's page. Landscape
        // at 200 x 100 dpi: the sheet is 11 x 200 = 2200 by 8.5 x 100 = 850, the page 10.25 x 200
        // = 2050 by 7.75 x 100 = 775. The resolutions stay with their axes when the paper turns.
        QSize physical, painted;
    } cases[] = {
        {TPrinterOrientation::poPortrait, 600, 300, QSize(5100, 3300), QSize(4650, 3075)},
        {TPrinterOrientation::poLandscape, 200, 100, QSize(2200, 850), QSize(2050, 775)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpiX);
        FakePrinterAccess printers = FakePrinterAccess::withPrinter(c.dpiX, c.dpiY);
        TPreviewPrinter doc(printers);
        doc.Orientation = c.orientation;
        drawFullFrame(doc);
        EXPECT_EQ(QSize(doc.PhysicalWidth(), doc.PhysicalHeight()), c.physical);
        ASSERT_TRUE(doc.Print());
        ASSERT_EQ(printers.jobs.size(), 1u);
        EXPECT_EQ(printers.jobs[0].orientation, c.orientation);
        ASSERT_EQ(printers.jobs[0].pages.size(), 1u);
        EXPECT_EQ(blackExtent(printers.jobs[0].pages[0]), c.painted);
    }
}

// Where paper cannot hold 7.75 in beside a 10 mm margin at its right edge (A4 is 210 mm wide),
// the page shrinks alike in both directions until it ends 10 mm inside that edge.
TEST_F(PreviewPrinterTest, PaperRectangleEndsTenMillimetresInsideTheRightEdge)
{
    constexpr double kMm = 300 / 25.4;  // pixels per millimetre at 300 dpi
    struct Case {
        const char *name;
        double paperWidthMm, paperHeightMm, unprintableMm;
        // Measured from the printable corner, so both the 10 mm margin and the unprintable strip
        // come off the paper's width. Letter leaves 215.9 - 10 - 3.53 = 202.37 mm, more than the
        // 196.85 mm of 7.75 in, so nothing shrinks. A4 with 10 pt leaves 196.47 mm, about 2320.5
        // pixels instead of 2325; with 1/4 in it leaves 193.65 mm, about 2287.2.
        double width;  // of the painted page, in pixels
    } cases[] = {
        {"Letter, 10 pt unprintable", 215.9, 279.4, 25.4 * 10 / 72, 7.75 * 300},
        {"A4, 10 pt unprintable", 210, 297, 25.4 * 10 / 72, (210 - 10 - 25.4 * 10 / 72) * kMm},
        {"A4, 1/4 in unprintable", 210, 297, 6.35, (210 - 10 - 6.35) * kMm},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrinterAccess printers = FakePrinterAccess::withPrinter(300, 300);
        printers.printer.paperWidthIn = c.paperWidthMm / 25.4;
        printers.printer.paperHeightIn = c.paperHeightMm / 25.4;
        printers.printer.marginIn = c.unprintableMm / 25.4;
        TPreviewPrinter doc(printers);
        drawFullFrame(doc);
        ASSERT_TRUE(doc.Print());
        const QSize painted = blackExtent(printers.jobs.at(0).pages.at(0));
        EXPECT_NEAR(painted.width(), c.width, 1.0);
        // The height must shrink by the same factor as the width. It gets the wider tolerance
        // because a rounding difference in the width grows by 10.25 / 7.75, about 1.32, on the way
        // down the page.
        EXPECT_NEAR(painted.height(), c.width * 10.25 / 7.75, 2.0);
    }
}

// The page is recorded on the same frame against any device, so a printer's printable area
// changes neither the layouts' room nor the page's proportions.
TEST_F(PreviewPrinterTest, EveryDeviceRecordsThePageOnTheSameFrame)
{
    FakePrinterAccess letter = FakePrinterAccess::withPrinter(600, 300);
    FakePrinterAccess a4 = FakePrinterAccess::withPrinter(300, 300);
    a4.printer.paperWidthIn = 210 / 25.4;
    a4.printer.paperHeightIn = 297 / 25.4;
    FakePrinterAccess screen;
    for (FakePrinterAccess *printers : {&letter, &a4, &screen}) {
        for (TPrinterOrientation o : {TPrinterOrientation::poPortrait, TPrinterOrientation::poLandscape}) {
            TPreviewPrinter doc(*printers);
            doc.Orientation = o;
            doc.BeginDoc();
            // Read before EndDoc: no canvas is requested here, so EndDoc drops the page and there
            // would be no page 0 left to ask.
            const QSize frame = doc.GetPage(0).frame;
            doc.EndDoc();
            // 210 mm across the short side; the long side as 10.25 in is to 7.75 in.
            const QSize portrait(2100, 2777);
            // 2100 x 10.25 / 7.75 = 2777.4, held as 2777. Landscape swaps the two sides and does
            // not compute a new long side.
            EXPECT_EQ(frame, o == TPrinterOrientation::poPortrait ? portrait : portrait.transposed());
        }
    }
}

TEST_F(PreviewPrinterTest, LandscapeWithoutPrinterTurnsTheScreenPage)
{
    FakePrinterAccess printers;
    TPreviewPrinter doc(printers);
    doc.Orientation = TPrinterOrientation::poLandscape;
    doc.BeginDoc();
    // The letter page at 96 pixels per inch with its sides exchanged: 11 x 96 = 1056 across and
    // 8.5 x 96 = 816 down.
    EXPECT_EQ(doc.PhysicalWidth(), 1056);
    EXPECT_EQ(doc.PhysicalHeight(), 816);
    doc.EndDoc();
}

TEST_F(PreviewPrinterTest, TwoCopiesAreTwoJobsOfTheWholeRange)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(100, 100);
    TPreviewPrinter doc(printers);
    doc.Title = QStringLiteral("Velmiro report");
    drawFullFrame(doc);
    // The last three numbers are the first page, the last page and the copies, so this asks for
    // everything twice.
    printers.answer = PrintDialogResult{true, PrintRangeChoice::AllPages, 1, 1, 2};
    ASSERT_TRUE(doc.Print());
    ASSERT_EQ(printers.jobs.size(), 2u);
    for (const auto &job : printers.jobs) {
        EXPECT_TRUE(job.ended);
        EXPECT_EQ(job.pages.size(), 1u);
        EXPECT_EQ(job.title, QStringLiteral("Velmiro report"));
    }
    // The dialog is asked once, however many copies follow. Its page numbers count from 1, so a
    // one-page document offers 1 to 1.
    ASSERT_EQ(printers.requests.size(), 1u);
    const PrintDialogRequest &r = printers.requests[0];
    EXPECT_EQ(r.fromPage, 1);
    EXPECT_EQ(r.minPage, 1);
    EXPECT_EQ(r.maxPage, 1);
    EXPECT_EQ(r.toPage, 1);
    // The busy indication goes on and off once for each job, so two copies give two of each.
    EXPECT_EQ(printers.busyOn, 2);
    EXPECT_EQ(printers.busyOff, 2);
}

TEST_F(PreviewPrinterTest, CancelledDialogPrintsNothing)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(100, 100);
    TPreviewPrinter doc(printers);
    drawFullFrame(doc);
    // Cancelling is an ordinary outcome: Print answers false and does not throw.
    printers.answer.accepted = false;
    EXPECT_FALSE(doc.Print());
    EXPECT_TRUE(printers.jobs.empty());
}

TEST_F(PreviewPrinterTest, SelectionPrintsTheSelectedPageAndIsOfferedOnlyWithOne)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(100, 100);
    // Only the number of pages matters here, so the fake is told not to paint them; it still
    // records one entry per page.
    printers.paintJobs = false;
    TPreviewPrinter doc(printers);
    drawFullFrame(doc);
    printers.answer = PrintDialogResult{true, PrintRangeChoice::Selection, 1, 1, 1};

    // Printing straight from a report: no page chosen, nothing printed, no job left open.
    EXPECT_FALSE(doc.Print());
    // The dialog was opened even so, with its selection choice disabled. The fake answers
    // Selection anyway, which shows that Print also copes with that answer when no page is chosen.
    EXPECT_FALSE(printers.requests.back().selectionEnabled);
    EXPECT_TRUE(printers.jobs.empty());

    // An index counted from 0, unlike the dialog's page numbers: this selects the first page.
    doc.SelectionPage = 0;
    EXPECT_TRUE(doc.Print());
    EXPECT_TRUE(printers.requests.back().selectionEnabled);
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(printers.jobs[0].pages.size(), 1u);
}

TEST_F(PreviewPrinterTest, PrintRangeBundlesPagesIntoOneJobAndReportsStatus)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(100, 100);
    printers.paintJobs = false;
    TPreviewPrinter doc(printers);
    QStringList notices;
    // Each notice is kept as "message|page", so one list comparison checks the texts, the page
    // values and their order together.
    doc.OnStatus = [&](TPreviewPrinter *, const QString &msg, int page, TStatusType) {
        notices << QStringLiteral("%1|%2").arg(msg).arg(page);
    };
    doc.BeginDoc();
    // Asking for the canvas is enough to keep a page, even with nothing drawn on it. Without these
    // calls the pages would be dropped and the count below would not be 3.
    doc.Canvas();
    doc.NewPage();
    doc.Canvas();
    doc.NewPage();
    doc.Canvas();
    doc.EndDoc();
    ASSERT_EQ(doc.PageCount(), 3);
    // Both ends are indexes from 0 and both are included, so 0 to 2 prints three pages in a single
    // job.
    EXPECT_TRUE(doc.PrintRange(0, 2));
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_EQ(printers.jobs[0].pages.size(), 3u);
    // Pagination counts pages from 1 while printing reports indexes from 0. The two completion
    // notices belong to no page and carry -1.
    EXPECT_EQ(notices, QStringList({"Paginating page 1|1", "Paginating page 2|2", "Paginating page 3|3",
                                    "Pagination Complete|-1", "Printing page 0|0", "Printing page 1|1",
                                    "Printing page 2|2", "Print Job Complete|-1"}));

    // Page numbers 2..3 of the dialog are pages 1..2.
    printers.answer = PrintDialogResult{true, PrintRangeChoice::PageNumbers, 2, 3, 1};
    EXPECT_TRUE(doc.Print());
    ASSERT_EQ(printers.jobs.size(), 2u);
    EXPECT_EQ(printers.jobs[1].pages.size(), 2u);
}

TEST_F(PreviewPrinterTest, FailingJobReachesTheCallerAndRestoresTheBusyIndication)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(100, 100);
    TPreviewPrinter doc(printers);
    drawFullFrame(doc);
    // Throws at the moment the job is created, after the document was recorded normally and the
    // dialog answered.
    printers.jobFactory = [](FakePrinterAccess &) -> std::unique_ptr<PrintJob> {
        throw PrintError("spooler refused the job");
    };
    EXPECT_THROW(doc.Print(), PrintError);
    // The indication must be switched off as often as it was switched on, even though an exception
    // leaves Print early.
    EXPECT_EQ(printers.busyOn, printers.busyOff);
}

TEST_F(PreviewPrinterTest, UnitsSetTheUnitFactor)
{
    FakePrinterAccess printers;
    TPreviewPrinter doc(printers);
    EXPECT_EQ(doc.Units(), TUnits::unInches);
    EXPECT_DOUBLE_EQ(doc.UnitFactor(), 1.0);
    // The factor is the number of chosen units in an inch, so it goes from 1 to 2.54.
    doc.SetUnits(TUnits::unCentimeters);
    EXPECT_DOUBLE_EQ(doc.UnitFactor(), 2.54);
}
