// The report frame: the page font the generator starts from, the margins as page units, the
// page closed and shown whatever the drawing did, and a printer failure answered.
#include "print/core/display_ops.h"
#include "print/core/fake_printer_access.h"
#include "print/core/report_frame.h"
#include "support/qt_app.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace print;
using namespace printtest;

namespace {

// Runs RunReport with small drawing callbacks and looks at what it returns, what the preview saw
// and what was recorded on the page. FrameRunner takes its notes at the moment of the preview,
// because reading the document afterwards would not prove that the page was already closed by
// then. The fixture supplies a document without a printer and connects the runner to it; the last
// test builds its own document on a printer and has to connect the runner again. Layout fills in
// the fonts and leaves the two margins to the test.
class FrameRunner : public PreviewRunner {
public:
    int previews = 0;
    // This and the flag below start with values that the tests do not accept, so a preview that
    // was never called cannot pass for a good one.
    int pagesShown = -1;
    bool buildingWhenShown = true;
    void Preview(TPreviewPrinter &doc) override
    {
        ++previews;
        pagesShown = doc.PageCount();
        buildingWhenShown = doc.Building();
    }
};

class ReportFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ensureQtApp();
        doc.SetPreviewRunner(&runner);
    }
    ReportLayoutInput Layout(const char *x, const char *y)
    {
        ReportLayoutInput in;
        in.fontResolution = 360;
        // Two different font names, so that the result shows which of them was used.
        in.fontListName = QStringLiteral("DejaVu Sans");
        in.fontName = QStringLiteral("Liberation Serif");
        in.italic = true;
        in.xOffset = QLatin1String(x);
        in.yOffset = QLatin1String(y);
        return in;
    }
    // Must stay above doc, which is constructed with a reference to it; members are initialised in
    // the order of their declaration.
    FakePrinterAccess printers;  // no printer installed
    TPreviewPrinter doc{printers};
    FrameRunner runner;
};

}  // namespace

TEST_F(ReportFrame, StartsTheFirstLineAtTheMarginsInTheChosenFont)
{
    ReportOrigin seen;
    FontState font;
    const ReportOutcome outcome =
        RunReport(doc, Layout("1.5", "2"), 36, false, [&](TVarnMetaFileCanvas &c, const ReportOrigin &o) {
            seen = o;
            font = c.Font;
            // Page y falls going down, so the top margin is negated here and in the expected
            // positions.
            c.TextOut(o.L, -o.T, QStringLiteral("Title"));
        });
    EXPECT_TRUE(outcome.drawn);
    EXPECT_EQ(seen.L, 150);
    EXPECT_EQ(seen.T, 200);
    EXPECT_DOUBLE_EQ(seen.leftCm, 1.5);
    EXPECT_EQ(font.Name, "Liberation Serif") << "the report font decides over the hidden list";
    EXPECT_EQ(font.PixelsPerInch, 360);
    // A point is 1/72 inch: 36 * 360 / 72 = 180.
    EXPECT_EQ(font.Height, 180) << "36 pt at 360 dpi";
    EXPECT_TRUE(font.Bold);
    EXPECT_TRUE(font.Italic);
    ASSERT_EQ(runner.previews, 1);
    EXPECT_EQ(runner.pagesShown, 1);
    const auto title = TextNamed(doc.GetPage(0), QStringLiteral("Title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(QPoint(title->x, title->y), QPoint(150, -200));
}

TEST_F(ReportFrame, AFailureWhileDrawingStillClosesAndShowsThePage)
{
    const ReportOutcome outcome =
        RunReport(doc, Layout("", ""), 24, false, [](TVarnMetaFileCanvas &c, const ReportOrigin &o) {
            c.TextOut(o.L, -o.T, QStringLiteral("drawn before"));
            // Thrown after a text is already on the page, so the test can tell a kept page from a
            // discarded one.
            throw std::runtime_error("table out of range");
        });
    EXPECT_FALSE(outcome.drawn);
    // The exception ends inside RunReport, and its what() text comes back in the outcome.
    EXPECT_EQ(outcome.drawFailure, "table out of range");
    EXPECT_EQ(runner.previews, 1);
    EXPECT_FALSE(runner.buildingWhenShown);
    EXPECT_TRUE(TextNamed(doc.GetPage(0), QStringLiteral("drawn before")));
}

TEST_F(ReportFrame, PrintingWithoutAPrinterIsAnsweredNotThrown)
{
    const ReportOutcome outcome =
        RunReport(doc, Layout("0.7", "1.15"), 24, true,
                  [](TVarnMetaFileCanvas &c, const ReportOrigin &o) { c.TextOut(o.L, -o.T, QStringLiteral("x")); });
    // Drawing and printing are reported separately: the page was drawn in full although it could
    // not be printed.
    EXPECT_TRUE(outcome.drawn);
    EXPECT_TRUE(outcome.printFailed);
    EXPECT_EQ(outcome.printFailure, "NO PRINTERS AVAILABLE");
    EXPECT_EQ(runner.previews, 0);
    EXPECT_TRUE(printers.jobs.empty());
    const auto x = TextNamed(doc.GetPage(0), QStringLiteral("x"));
    // The margins are cut, not rounded: 0.7 gives 69 and 1.15 gives 114.
    EXPECT_EQ(QPoint(x->x, x->y), QPoint(69, -114));
}

TEST_F(ReportFrame, PrintsOnceWhenAPrinterIsThere)
{
    FakePrinterAccess one = FakePrinterAccess::withPrinter(300, 300);
    one.paintJobs = false;
    TPreviewPrinter printed(one);
    // Without the runner here, the check for no previews below would prove nothing.
    printed.SetPreviewRunner(&runner);
    const ReportOutcome outcome =
        RunReport(printed, Layout("1", "1"), 24, true,
                  [](TVarnMetaFileCanvas &c, const ReportOrigin &o) { c.TextOut(o.L, -o.T, QStringLiteral("x")); });
    EXPECT_FALSE(outcome.printFailed);
    EXPECT_EQ(one.jobs.size(), 1u);
    EXPECT_EQ(runner.previews, 0);
}
