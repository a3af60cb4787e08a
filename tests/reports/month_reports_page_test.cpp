// The month reports run by the Reports page's Preview button on a main window started with the
// factory settings (home London): each previews its page, the planet report computes on its
// own and refuses a planet that is not in its list, and "View + 1 Month" leaves the year's
// events sorted by date.
#include "astronomy/core/u_astronomy.h"
#include "print/core/display_ops.h"
#include "print/core/fake_printer_access.h"
#include "support/form_fixture.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace printtest;

namespace {

class RecordingRunner : public print::PreviewRunner {
public:
    int previews = 0;
    void Preview(print::TPreviewPrinter &) override { ++previews; }
};

class MonthReports : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};
    FakePrinterAccess printers;
    print::TPreviewPrinter doc{printers};
    RecordingRunner runner;

    void SetUp() override
    {
        f.fake->clock->current = QDateTime(QDate(2010, 6, 15), QTime(10, 0));
        f.start();
        // The first start's welcome is not what these tests watch.
        f.fake->dialogs->shown.clear();
        doc.SetPreviewRunner(&runner);
        f->PreviewPrinter1 = &doc;
        ui::userSelectTab(f->PageControl1, pgReports);
    }
    void preview(ui::TSpeedButton *report)
    {
        ui::userClick(report);
        ui::userClick(f->SpeedButton37);
    }
    const print::RecordedPage &page() { return doc.GetPage(0); }
    // The planet lines of the page.
    std::vector<QString> PlanetLines()
    {
        std::vector<QString> lines;
        for (const PageText &t : Texts(page()))
            if (t.text.contains(QLatin1String(" R: ")))
                lines.push_back(t.text);
        return lines;
    }
    // The text on the page that ends with the given text.
    std::optional<PageText> TextEnding(const QString &end)
    {
        for (const PageText &t : Texts(page()))
            if (t.text.endsWith(end))
                return t;
        return std::nullopt;
    }
};

}  // namespace

TEST_F(MonthReports, EveryMonthReportPreviewsItsMonth)
{
    for (ui::TRadioButton *dpi : std::initializer_list<ui::TRadioButton *>{f->DPIBut1, f->DPIBut2}) {
        ui::userClick(dpi);
        for (ui::TSpeedButton *report : std::initializer_list<ui::TSpeedButton *>{
                 f->SpeedButton55, f->SpeedButton22, f->SpeedButton24, f->SpeedButton34, f->SpeedButton52,
                 f->SpeedButton19, f->SpeedButton36, f->SpeedButton20}) {
            const int before = runner.previews;
            preview(report);
            EXPECT_EQ(runner.previews, before + 1) << report->objectName().toStdString();
            EXPECT_TRUE(TextNamed(page(), QStringLiteral("June 2010"))) << report->objectName().toStdString();
        }
    }
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
    EXPECT_EQ(f->CalMonth, 6);
    EXPECT_EQ(f->CalYear, 2010);
}

TEST_F(MonthReports, TheAstronomyPageHasADayLinePerDayWithTheHomeCaption)
{
    f->Use24HourClock = false;
    preview(f->SpeedButton36);
    EXPECT_TRUE(TextNamed(page(), f->HomeLineText));
    // Thirty June lines: the Sun on the 12-hour clock, the Moon on the 24-hour clock.
    int percentages = 0;
    for (const PageText &t : Texts(page())) {
        if (t.text.endsWith(QLatin1Char('%')))
            ++percentages;
        if (t.text.startsWith(QLatin1String("R: ")) || t.text.startsWith(QLatin1String("S: "))) {
            EXPECT_FALSE(t.text.contains(QLatin1String(" am")) || t.text.contains(QLatin1String(" pm")));
        }
    }
    EXPECT_EQ(percentages, 30);
}

TEST_F(MonthReports, SaturnAndUranusEachPrintTheirOwnLinesOnTheirOwnInputs)
{
    f->BuildPage(pgPlanets);  // built when first shown
    f->DateTimePicker6->setDate(QDate(2025, 1, 15));
    f->DateTimePicker7->setTime(QTime(21, 30));
    const double objectDate = astronomy::AstronomyObject.GetDate();
    ui::userClick(f->SpeedButton20);
    f->ComboBox12->setItemIndex(f->ComboBox12->Items().indexOf(QStringLiteral("Saturn")));
    ui::userClick(f->SpeedButton37);
    ASSERT_EQ(runner.previews, 1);
    ASSERT_TRUE(TextEnding(QStringLiteral(" - Saturn")));
    const std::vector<QString> saturnLines = PlanetLines();
    EXPECT_EQ(saturnLines.size(), 30u);
    f->ComboBox12->setItemIndex(f->ComboBox12->Items().indexOf(QStringLiteral("Uranus")));
    ui::userClick(f->SpeedButton37);
    ASSERT_TRUE(TextEnding(QStringLiteral(" - Uranus")));
    const std::vector<QString> uranusLines = PlanetLines();
    ASSERT_EQ(uranusLines.size(), 30u);
    EXPECT_NE(saturnLines[0], uranusLines[0]);
    // The Planets page keeps what it showed.
    EXPECT_EQ(f->DateTimePicker6->Date(), QDate(2025, 1, 15));
    EXPECT_EQ(f->DateTimePicker7->Time(), QTime(21, 30));
    EXPECT_EQ(astronomy::AstronomyObject.GetDate(), objectDate);
}

// A typed planet that is none of the list's used to give no planet and no word about it.
TEST_F(MonthReports, ATypedNameThatIsNoPlanetIsRefusedWithAMessage)
{
    ui::userClick(f->SpeedButton20);
    f->ComboBox12->setText(QStringLiteral("Vulcan"));
    ui::userClick(f->SpeedButton37);
    EXPECT_EQ(runner.previews, 0);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_TRUE(f.fake->dialogs->shown[0].text.contains(QLatin1String("Vulcan")));
    // A planet typed in another case is that planet.
    f->ComboBox12->setText(QStringLiteral("saturn"));
    ui::userClick(f->SpeedButton37);
    EXPECT_EQ(runner.previews, 1);
    EXPECT_TRUE(TextEnding(QStringLiteral(" - Saturn")));
}

TEST_F(MonthReports, ViewPlusOneMonthLeavesTheEventsSortedByDate)
{
    f->BuildPage(pgEventEditor);  // the sort buttons' page
    ui::userClick(f->SortByNameButton);
    ASSERT_TRUE(f->EventSortByName);
    preview(f->SpeedButton19);
    ASSERT_EQ(runner.previews, 1);
    for (int i = 2; i <= f->ActiveEventCount; ++i) {
        const organiser::TYearEventRec &a = f->YearEvents[std::size_t(i - 1)], &b = f->YearEvents[std::size_t(i)];
        EXPECT_LE(std::pair(a.Month, a.Day), std::pair(b.Month, b.Day)) << i;
    }
}
