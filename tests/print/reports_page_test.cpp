// The Reports page on a main window over the fake platform: choosing reports, their stored
// layouts, the Preview and Print dispatchers and what they put back. The report document is
// the test's own, on a scripted printer side, so no test reaches a real printer.
#include "calendar/core/microca3.h"
#include "print/core/display_ops.h"
#include "print/core/fake_printer_access.h"
#include "print/core/preview_geometry.h"
#include "print/print_engine.h"
#include "support/form_fixture.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace printtest;

namespace {

const QString kNoPrinter =
    QStringLiteral("There is no default printer currently selected!\rYou must install one before using this feature.");

class RecordingRunner : public print::PreviewRunner {
public:
    int previews = 0;
    void Preview(print::TPreviewPrinter &) override { ++previews; }
};

class ReportsPage : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};
    FakePrinterAccess printers;  // no printer installed
    print::TPreviewPrinter doc{printers};
    RecordingRunner runner;

    void SetUp() override
    {
        calendar::JulianMode = 0;
        calendar::Reform1752 = 0;
        f->NaturePack = 1;
        f->show();
        doc.SetPreviewRunner(&runner);
        f->PreviewPrinter1 = &doc;
        select(2010, 6, 15);
        ui::userSelectTab(f->PageControl1, pgReports);
    }
    // The calendar's date moves as every date control moves it: its picker, then the road.
    void select(int y, int m, int d)
    {
        f->DateTimePicker1->setDate(QDate(y, m, d));
        f->DateTimePicker1Change(f->DateTimePicker1);
    }
    void choose(ui::TSpeedButton *report) { ui::userClick(report); }
    void preview(bool shift = false)
    {
        f.fake->keyboard->shift = shift;
        ui::userClick(f->SpeedButton37);
        f.fake->keyboard->shift = false;
    }
    void print(bool shift = false)
    {
        f.fake->keyboard->shift = shift;
        ui::userClick(f->SpeedButton14);
        f.fake->keyboard->shift = false;
    }
    const print::RecordedPage &page() { return doc.GetPage(0); }
    QString settingsFile(const char *name)
    {
        QFile file(f.fake->file(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

}  // namespace

TEST_F(ReportsPage, FirstPreviewOfAFreshStartBeginsAtThePageCorner)
{
    choose(f->SpeedButton28);
    EXPECT_EQ(f->XOffset->Text(), "");
    preview();
    ASSERT_EQ(runner.previews, 1);
    const auto title = TextNamed(page(), QStringLiteral("2010"));
    ASSERT_TRUE(title);
    EXPECT_EQ(QPoint(title->x, title->y), QPoint(0, 0));
    EXPECT_EQ(f->PrinterStyle, 0);
    EXPECT_EQ(f->PrintToPrinter, 0);
}

TEST_F(ReportsPage, TypedMarginsMoveThePage)
{
    choose(f->SpeedButton28);
    ui::userSetText(f->XOffset, QStringLiteral("1.5"));
    ui::userSetText(f->YOffset, QStringLiteral("2"));
    preview();
    const auto title = TextNamed(page(), QStringLiteral("2010"));
    ASSERT_TRUE(title);
    EXPECT_EQ(QPoint(title->x, title->y), QPoint(150, -200));
    EXPECT_DOUBLE_EQ(f->ReportLeftMargin, 1.5);
    EXPECT_DOUBLE_EQ(f->ReportTopMargin, 2.0);
}

TEST_F(ReportsPage, ACalendarYearAbove2100IsReportedAs2100AndComesBack)
{
    select(2150, 6, 15);
    choose(f->SpeedButton28);
    preview();
    EXPECT_TRUE(TextNamed(page(), QStringLiteral("2100")));
    EXPECT_EQ(f->CalYear, 2150);
    EXPECT_EQ(f->CalMonth, 6);
    EXPECT_EQ(f->UpDown7->Position(), 2150);
    EXPECT_EQ(f->UpDown10->Position(), 6);
    EXPECT_EQ(f->DateTimePicker1->Date(), QDate(2150, 6, 15)) << f->DateTimePicker1->Date().toString().toStdString();
}

TEST_F(ReportsPage, ThreeMonthReportsPrintTheNextTwoMonthsAndPutTheSidePanelBack)
{
    struct Case {
        int view;
        const char *first, *second;
    };
    const Case cases[] = {{0, "January 2011", "February 2011"},
                          {3, "January 2011", "February 2011"},
                          {4, "January 2011", "February 2011"},
                          {1, "November 2010", "January 2011"}};
    for (const Case &c : cases) {
        f->SidePanelView = c.view;
        select(2010, 12, 20);
        for (ui::TSpeedButton *report : std::initializer_list<ui::TSpeedButton *>{f->SpeedButton43, f->SpeedButton62}) {
            choose(report);
            preview();
            EXPECT_TRUE(TextNamed(page(), QLatin1String(c.first))) << c.view << " " << c.first;
            EXPECT_TRUE(TextNamed(page(), QLatin1String(c.second))) << c.view << " " << c.second;
            EXPECT_EQ(f->SidePanelView, c.view);
        }
    }
}

TEST_F(ReportsPage, PrintingWithoutAPrinterWarnsOnceAndKeepsTheDate)
{
    select(2011, 3, 9);
    choose(f->SpeedButton61);
    print();
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(f.fake->dialogs->shown[0].text, kNoPrinter);
    EXPECT_EQ(f->PrintToPrinter, 1);
    EXPECT_EQ(f->PrinterStyle, 1);
    EXPECT_EQ(runner.previews, 0);
    EXPECT_EQ(f->CalYear, 2011);
    EXPECT_EQ(f->CalMonth, 3);
    EXPECT_TRUE(printers.jobs.empty());
}

// Without a printer, "Print" offers a PDF file; taken as offered, it is written. On a fresh home
// (no documents folder yet) it lies in the home folder; where the desktop names a documents
// folder the user has (user-dirs.dirs, as xdg-user-dirs writes it), in that folder.
TEST_F(ReportsPage, PrintingWithoutAPrinterWritesThePdfOfferedInAFolderThatIsThere)
{
    const QString home = f.fake->desktop->homeDir();
    struct Case {
        const char *userDirs;  // nullptr: no user-dirs.dirs
        QString folder;        // where the file is offered
    };
    const Case cases[] = {
        {nullptr, home},
        {"XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n", home + "/Papiers"},
    };
    choose(f->SpeedButton61);
    for (const Case &c : cases) {
        if (c.userDirs) {
            ASSERT_TRUE(QDir().mkpath(c.folder));
            ASSERT_TRUE(QDir().mkpath(home + "/.config"));
            QFile file(home + "/.config/user-dirs.dirs");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.userDirs);
        }
        print::PrintEngine engine(f->Platform(), &*f);
        // The system lists no printer: the file output is the printer.
        engine.Printers.printer().setOutputFormat(QPrinter::PdfFormat);
        engine.Printers.printer().setOutputFileName(QString());
        QString offered;
        engine.Printers.setDialogStep([&](QPrinter &printer, const print::PrintDialogRequest &) {
            offered = printer.outputFileName();  // the user takes it as it stands
            return print::PrintDialogResult{true, print::PrintRangeChoice::AllPages, 1, 1, 1};
        });
        f->PreviewPrinter1 = &engine.PreviewPrinter1;
        f.fake->dialogs->shown.clear();
        print();
        f->PreviewPrinter1 = &doc;
        EXPECT_EQ(QFileInfo(offered).absolutePath(), c.folder);
        QFile pdf(offered);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << offered.toStdString();
        EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
        EXPECT_TRUE(f.fake->dialogs->shown.isEmpty()) << f.fake->dialogs->shown.value(0).text.toStdString();
    }
}

TEST_F(ReportsPage, ShiftChoosesTheStyleAndTheResolutionTheTwin)
{
    choose(f->SpeedButton66);  // Yearly Planner
    ui::userChoose(f->ComboBox5, 11);
    // Preview at 300 dpi without Shift: screen style, no weekend bands.
    preview();
    EXPECT_EQ(f->PrinterStyle, 0);
    int bands = 0;
    for (const PageBox &b : Boxes(page()))
        bands += b.pattern.isEmpty() ? 1 : 0;
    EXPECT_EQ(bands, 0);
    // The same at 360 dpi: the twin draws the print style.
    ui::userToggle(f->DPIBut2);
    EXPECT_EQ(f->ReportDPI, 360);
    preview();
    bands = 0;
    for (const PageBox &b : Boxes(page()))
        bands += b.pattern.isEmpty() ? 1 : 0;
    EXPECT_EQ(bands, 10);
    EXPECT_TRUE(TextNamed(page(), QStringLiteral("Planner 2010")));
    preview(/*shift=*/true);
    EXPECT_EQ(f->PrinterStyle, 1);
}

TEST_F(ReportsPage, SaveMarginsCompletesAOneCharacterMarginAndStoresIt)
{
    choose(f->SpeedButton28);
    ui::userSetText(f->XOffset, QStringLiteral("1"));
    ui::userSetText(f->YOffset, QStringLiteral("0.7"));
    ui::userClick(f->BitBtn1);
    EXPECT_EQ(f->XOffset->Text(), "1.00");
    EXPECT_EQ(f->ReportLayouts[1].XOffset, "1.00");
    EXPECT_EQ(f->ReportLayouts[1].YOffset, "0.7");
    const QString vl2003 = settingsFile("VL2003.INI");
    EXPECT_TRUE(vl2003.contains(QStringLiteral("X Offset 1:=1.00"))) << vl2003.toStdString();
    EXPECT_TRUE(vl2003.contains(QStringLiteral("Y Offset 1:=0.7")));
    EXPECT_TRUE(settingsFile("VL2006.INI").contains(QStringLiteral("Italic 23:=")));
}

TEST_F(ReportsPage, SaveMarginsBeforeAnyReportWasChosenStoresNothing)
{
    ASSERT_EQ(f->ReportSlot, 0);
    const QString before = settingsFile("VL2003.INI");
    ui::userSetText(f->XOffset, QStringLiteral("3"));
    ui::userClick(f->BitBtn1);
    EXPECT_EQ(settingsFile("VL2003.INI"), before);
    for (int n = 0; n <= print::kReportLayoutSlots; ++n)
        EXPECT_TRUE(f->ReportLayouts[n].XOffset.isEmpty()) << n;
}

TEST_F(ReportsPage, TheFontNumberStaysAsReadThroughSaves)
{
    f->ReportLayouts[5].FontNumber = 3;
    choose(f->SpeedButton61);  // slot 5
    ui::userClick(f->BitBtn1);
    ui::userClick(f->BitBtn1);
    EXPECT_EQ(f->ReportLayouts[5].FontNumber, 3);
    EXPECT_TRUE(settingsFile("VL2003.INI").contains(QStringLiteral("Font Bit 5:=3")));
}

TEST_F(ReportsPage, TheLateReportsStartFromUsableLayouts)
{
    choose(f->SpeedButton12);  // 1 Year + Events, slot 15
    EXPECT_EQ(f->XOffset->Text(), "0.75");
    EXPECT_EQ(f->YOffset->Text(), "0.75");
    EXPECT_EQ(f->dxfFontBox2->Text(), "Arial");
    EXPECT_EQ(f->ReportLayouts[15].FontName, "Arial");
    EXPECT_EQ(f->ReportSlot, 15);
    EXPECT_EQ(f->FavouriteReport, 15);
}

TEST_F(ReportsPage, TogglesStayWithTheirReport)
{
    choose(f->SpeedButton21);  // View + 3 Months, slot 9
    ui::userClick(f->ToolButton17);
    EXPECT_EQ(f->ReportItalic[9], 1);
    choose(f->SpeedButton28);
    EXPECT_FALSE(f->ToolButton17->Down());
    choose(f->SpeedButton21);
    EXPECT_TRUE(f->ToolButton17->Down());
    // The gazette keeps no toggle state and leaves the toggles as they are.
    choose(f->SpeedButton55);
    EXPECT_TRUE(f->ToolButton17->Down());
    ui::userClick(f->ToolButton18);
    EXPECT_EQ(f->ReportCentre[20], 0);
}

TEST_F(ReportsPage, SelectorsPrepareMonthsStartsAndLists)
{
    struct Case {
        ui::PageMember<ui::TSpeedButton> TForm1::*button;
        QString months;
        bool monthsEnabled;
        int startsIndex;
        bool startsEnabled;
        bool planets;
    };
    const Case cases[] = {
        {&TForm1::SpeedButton28, "12", false, 0, false, false}, {&TForm1::SpeedButton63, "36", false, 0, false, false},
        {&TForm1::SpeedButton61, "1", false, 5, true, false},   {&TForm1::SpeedButton66, "12", true, 5, true, false},
        {&TForm1::SpeedButton20, "1", false, 5, true, true},
    };
    for (const Case &c : cases) {
        choose((*f).*c.button);
        EXPECT_EQ(f->ComboBox5->Text(), c.months);
        EXPECT_EQ(f->ComboBox5->isEnabled(), c.monthsEnabled);
        EXPECT_EQ(f->ComboBox2->ItemIndex(), c.startsIndex);
        EXPECT_EQ(f->ComboBox2->isEnabled(), c.startsEnabled);
        EXPECT_EQ(f->ComboBox12->isVisibleTo(f->ReportsTabSheet), c.planets);
        EXPECT_EQ(f->ComboBox4->isEnabled(), !c.planets);
        EXPECT_FALSE(f->PreviewImg->Picture().isNull());
    }
    EXPECT_EQ(f->ComboBox5->Count(), 12);
    choose(f->SpeedButton64);
    EXPECT_EQ(f->ComboBox5->Count(), 14);
}

TEST_F(ReportsPage, AMissingSamplePictureShowsAPlaceholder)
{
    QFile::remove(f.fake->file(QStringLiteral("Backgrounds/Type-04.bmp")));
    choose(f->SpeedButton62);
    EXPECT_EQ(f->PreviewImg->Picture().size(), QSize(265, 376));
    EXPECT_EQ(f->ReportSlot, 7);
}

TEST_F(ReportsPage, StartsWithShiftMakesTheSpanEndInDecember)
{
    choose(f->SpeedButton66);
    f.fake->keyboard->shift = true;
    ui::userChoose(f->ComboBox2, 2);  // March
    f.fake->keyboard->shift = false;
    EXPECT_EQ(f->ComboBox5->Text(), "10");
    EXPECT_EQ(f->CalMonth, 3);
    EXPECT_EQ(f->DateTimePicker1->Date(), QDate(2010, 3, 15));
}

TEST_F(ReportsPage, TypedReportYearsAreHeldToTheReportRange)
{
    struct Case {
        const char *typed;
        int year;
    };
    for (const Case c : {Case{"1600", 1753}, Case{"2500", 2100}, Case{"1999", 1999}}) {
        ui::userSetText(f->ReportYearEdit, QLatin1String(c.typed));
        ui::userKey(f->ReportYearEdit, Qt::Key_Return);
        EXPECT_EQ(f->CalYear, c.year) << c.typed;
        EXPECT_EQ(f->DateTimePicker1->Date().year(), c.year);
    }
    ui::userSetText(f->ReportYearEdit, QString());
    ui::userKey(f->ReportYearEdit, Qt::Key_Return);
    EXPECT_EQ(f->CalYear, 1999) << "an empty field is no year";
}

// Once typing ends (Enter, or another control taken), the year box shows the year the reports
// are made for: a report year as typed, another number as the year it is held to, and a text
// that is no number as the calendar's year, which it leaves as it was.
TEST_F(ReportsPage, TheYearBoxShowsTheYearUsedOnceTypingEnds)
{
    struct Case {
        const char *typed;
        bool byEnter;  // else by leaving the box
        int used;
    };
    const Case cases[] = {
        {"abc", true, 2010},   {"99999", true, 2100}, {"0", true, 1753}, {"1600", false, 1753},
        {"2500", false, 2100}, {"1999", true, 1999},  {"", false, 1999}, {"x1", false, 1999},
    };
    for (const Case &c : cases) {
        ui::userSetText(f->ReportYearEdit, QLatin1String(c.typed));
        if (c.byEnter)
            ui::userKey(f->ReportYearEdit, Qt::Key_Return);
        else
            ui::userLeave(f->ReportYearEdit);
        EXPECT_EQ(f->ReportYearEdit->Text(), QString::number(c.used)) << "\"" << c.typed << "\"";
        EXPECT_EQ(f->CalYear, c.used) << c.typed;
        preview();
        EXPECT_EQ(f->ReportYearEdit->Text(), QString::number(c.used)) << c.typed;
        EXPECT_EQ(f->CalYear, c.used) << c.typed;
    }
}

// A calendar past the last report year makes its reports for that year, and the year box says
// so; the calendar comes back to its own year.
TEST_F(ReportsPage, APreviewFromACalendarPastTheReportYearsShowsTheYearUsed)
{
    select(2140, 6, 15);
    choose(f->SpeedButton28);
    preview();
    EXPECT_TRUE(TextNamed(page(), QStringLiteral("2100")));
    EXPECT_EQ(f->ReportYearEdit->Text(), "2100");
    EXPECT_EQ(f->CalYear, 2140);
}

TEST_F(ReportsPage, JulianYearPageAlwaysPreviews)
{
    f->JulianYear = 1582;
    f->PrintToPrinter = 1;
    f->OneYearJulianCalendar360Click(nullptr);
    EXPECT_EQ(runner.previews, 1);
    EXPECT_TRUE(TextNamed(page(), QStringLiteral("Year 1582")));
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
}

// The stored layouts and favourite as a whole start reads them.
class ReportsStart : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};
    void start(const char *favourite, const QString &printPreviewKeys)
    {
        QFile ini(f.fake->file(QStringLiteral("VL2003.INI")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(ini.readAll());
        ini.close();
        text.replace(QStringLiteral("Favourite Report: =1"),
                     QStringLiteral("Favourite Report: =") + QLatin1String(favourite));
        text.replace(QStringLiteral("DPI:=300"), QString());
        text.replace(QStringLiteral("[Print Preview]"), QStringLiteral("[Print Preview]\r\n") + printPreviewKeys);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text.toUtf8());
        ini.close();
        f.fake->clock->current = QDateTime(QDate(2010, 6, 15), QTime(10, 0));
        f->FormCreate(f.form.get());
        // The page is made when first shown, after the start.
        EXPECT_FALSE(f->PageBuilt(pgReports));
        f->BuildPage(pgReports);
    }
};

TEST_F(ReportsStart, AnUnknownResolutionStartsAt300WithTheFirstSlotsMargins)
{
    start("0", QStringLiteral("DPI:=500\r\nX Offset 1:=1.25\r\nY Offset 1:=0.5\r\n"));
    EXPECT_EQ(f->ReportDPI, 300);
    EXPECT_TRUE(f->DPIBut1->Checked());
    EXPECT_EQ(f->XOffset->Text(), "1.25");
    EXPECT_EQ(f->YOffset->Text(), "0.5");
    EXPECT_TRUE(f->SpeedButton28->Down());
    EXPECT_EQ(f->ReportSlot, 0);
    EXPECT_EQ(f->ComboBox4->Text(), "Navy");
}

TEST_F(ReportsStart, FavouriteNineIsChosenWithItsLayout)
{
    start("9", QStringLiteral("DPI:=360\r\nX Offset 7:=2.5\r\nY Offset 7:=1\r\n"));
    EXPECT_EQ(f->ReportDPI, 360);
    EXPECT_TRUE(f->DPIBut2->Checked());
    EXPECT_TRUE(f->SpeedButton62->Down());
    EXPECT_FALSE(f->SpeedButton28->Down());
    EXPECT_EQ(f->ReportSlot, 7);
    EXPECT_EQ(f->XOffset->Text(), "2.5");
    EXPECT_EQ(f->YOffset->Text(), "1");
}

TEST_F(ReportsStart, FavouriteTwelveLeavesTheFirstReportWithoutItsSelector)
{
    start("12", QStringLiteral("X Offset 1:=1.5\r\n"));
    EXPECT_TRUE(f->SpeedButton28->Down());
    EXPECT_EQ(f->ReportSlot, 0);
    EXPECT_EQ(f->FavouriteReport, 12);
}

TEST_F(ReportsPage, PrintLeavesTheTopLayerAndSendsOneJob)
{
    f->BuildPage(pgOptions);
    f->OnTopCheckBox->setChecked(true);  // "Always On Top"
    ASSERT_TRUE(f->AlwaysOnTop);
    ASSERT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    FakePrinterAccess one = FakePrinterAccess::withPrinter(300, 300);
    one.paintJobs = false;
    print::TPreviewPrinter printed(one);
    printed.SetPreviewRunner(&runner);
    f->PreviewPrinter1 = &printed;

    choose(f->SpeedButton4);  // 24 Month Calendar
    print();
    EXPECT_EQ(one.jobs.size(), 1u);
    choose(f->SpeedButton28);
    print(/*shift=*/true);
    EXPECT_FALSE(f->OnTopCheckBox->Checked());
    EXPECT_FALSE(f->AlwaysOnTop);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(one.jobs.size(), 2u);
    EXPECT_EQ(f->PrinterStyle, 0) << "Shift prints in screen style";
    EXPECT_EQ(runner.previews, 0);
    f->PreviewPrinter1 = &doc;
}

// ---- The year sheets, the diary and View + 3 Months ---------------------------------------------

TEST_F(ReportsPage, EachYearReportPreviewsItsPage)
{
    struct Case {
        ui::PageMember<ui::TSpeedButton> TForm1::*button;
        std::vector<const char *> texts;
    };
    const Case cases[] = {
        {&TForm1::SpeedButton4, {"January 2010", "December 2011"}},
        {&TForm1::SpeedButton64, {"January 2009", "December 2011"}},
        {&TForm1::SpeedButton63, {"January 2009", "December 2011"}},
        {&TForm1::SpeedButton11, {"1889", "2102", "28/9"}},
        {&TForm1::SpeedButton10, {"2010", "December 2010"}},
        {&TForm1::SpeedButton35, {"Moon Phases 2010"}},
        {&TForm1::SpeedButton3, {"Diary 2010"}},
        {&TForm1::SpeedButton21, {"June 2010", "July 2010", "August 2010"}},
    };
    for (const Case &c : cases) {
        choose((*f).*c.button);
        preview();
        for (const char *text : c.texts)
            EXPECT_TRUE(TextNamed(page(), QLatin1String(text))) << text;
    }
    EXPECT_EQ(runner.previews, int(std::size(cases)));
    EXPECT_TRUE(f.fake->dialogs->shown.empty());
}

TEST_F(ReportsPage, YearWithEventsPrintsTheChosenSchemeAndTheYearsEvents)
{
    f->SchemeNames[2] = QStringLiteral("Second Scheme");
    f->BuildPage(pgEventEditor);  // the scheme picker
    f->SchemeBox->setItems({f->SchemeNames[1], f->SchemeNames[2]});
    f->SchemeBox->setItemIndex(1);
    f->YearEvents[1] = {
        QStringLiteral("Holiday"), QStringLiteral("Mon"), QStringLiteral("05"), QStringLiteral("Apr"), 5, 4, 0};
    choose(f->SpeedButton12);
    f->ComboBox4->setItemIndex(0);  // "Black"
    preview();
    const auto scheme = TextNamed(page(), QStringLiteral("Scheme: Second Scheme"));
    ASSERT_TRUE(scheme);
    const auto first = TextNamed(page(), QStringLiteral("Holiday"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->y, scheme->y - 80);
    EXPECT_EQ(first->colour, 0) << "screen style: the first report colour, black";
    preview(/*shift=*/true);
    EXPECT_EQ(TextNamed(page(), QStringLiteral("Holiday"))->colour, 0x800000) << "print style: navy";
}

TEST_F(ReportsPage, MoonPhasesShiftFormNamesTheDaylightSavingState)
{
    f->HomeLineText = QStringLiteral("Greenwich, United Kingdom [51.48N, 0.00W], TZ: +00:00");
    choose(f->SpeedButton35);
    if (!f->ToolButton18->Down())
        ui::userClick(f->ToolButton18);  // centred titles
    ASSERT_TRUE(f->ToolButton18->Down());
    preview();
    const auto centred = TextNamed(page(), QStringLiteral("Moon Phases 2010"));
    ASSERT_TRUE(centred);
    EXPECT_GT(centred->x, 300);
    EXPECT_TRUE(TextNamed(page(), f->HomeLineText));
    preview(/*shift=*/true);
    const auto left = TextNamed(page(), QStringLiteral("Moon Phases 2010"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->x, 0) << "the Shift form's title stands at the margin";
    const QString state =
        f->Home.DstInForceNow == 1 ? QStringLiteral(", DST: Active") : QStringLiteral(", DST: Inactive");
    EXPECT_TRUE(TextNamed(page(), f->HomeLineText + state));
}

TEST_F(ReportsPage, MonthlyDiaryPrintsTheDiaryOfAnyYear)
{
    // 12 June is day 163 of 2015 and of 2005; 2015 keeps its diary in its own file.
    QStringList lines;
    for (int slot = 1; slot <= 366; ++slot)
        lines << (slot == 163 ? QStringLiteral("Picnic by the river") : QString());
    QDir().mkpath(f.fake->file(QStringLiteral("Data/DIARIES")));
    QFile file(f.fake->file(QStringLiteral("Data/DIARIES/DIARY_2015.TXT")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    file.close();
    f->Diary2000Table[5][163] = QStringLiteral("Concert in the park");
    for (const auto &[year, text] : {std::pair{2015, "Picnic by the river"}, std::pair{2005, "Concert in the park"}}) {
        select(year, 6, 1);
        choose(f->SpeedButton3);
        preview();
        EXPECT_TRUE(TextNamed(page(), QStringLiteral("Diary %1").arg(year)));
        EXPECT_TRUE(TextNamed(page(), QLatin1String(text))) << year;
    }
    EXPECT_TRUE(f.fake->dialogs->shown.empty());
}

TEST_F(ReportsPage, ViewAndThreeMonthsInDecemberWithTheMoonPanel)
{
    f->SidePanelView = 0;
    select(2010, 12, 20);
    choose(f->SpeedButton21);
    preview();
    EXPECT_TRUE(TextNamed(page(), QStringLiteral("December 2010")));
    EXPECT_TRUE(TextNamed(page(), QStringLiteral("January 2011")));
    EXPECT_TRUE(TextNamed(page(), QStringLiteral("February 2011")));
    EXPECT_EQ(f->SidePanelView, 0);
}

// The Moon Phases page's picture is decoded when that page is first shown; the yearly Moon
// Phases report draws it all the same when printed from a start on the Calendar page.
TEST(ReportsAfterAStart, MoonPhasesDrawTheMoonPagePictureBeforeThatPageIsShown)
{
    testsupport::FormFixture f{false};
    f.start();
    ASSERT_EQ(f->PageControl1->ActivePageIndex(), pgCalendar);
    FakePrinterAccess printers;
    print::TPreviewPrinter doc{printers};
    RecordingRunner runner;
    doc.SetPreviewRunner(&runner);
    f->PreviewPrinter1 = &doc;
    f->BuildPage(pgReports);  // the report's own controls
    f->MoonPhaseCalendarClick();
    ASSERT_EQ(runner.previews, 1);
    QSize drawn;
    for (const print::DisplayOp &op : doc.GetPage(0).ops)
        if (const auto *p = std::get_if<print::op::Picture>(&op))
            drawn = p->image.size();
    // "Lunar Surface.JPG" is 569 x 408 pixels, as its JPEG header says (file(1)).
    EXPECT_EQ(drawn, QSize(569, 408));
}

// A fresh program folder's reports have margins: the page used to start in the paper's corner,
// and the "1 Month + Astronomy" title stood above the page's top edge. The Reports page shows
// the layout before any report is chosen.
TEST(ReportsAfterAStart, AFreshFolderShowsItsLayoutAndPreviewsThePageInsideItsMargins)
{
    testsupport::FormFixture f{false};
    f.start();
    ui::userSelectTab(f->PageControl1, pgReports);
    EXPECT_EQ(f->XOffset->Text(), "1.00");
    EXPECT_EQ(f->YOffset->Text(), "1.00");
    EXPECT_EQ(f->dxfFontBox2->Text(), "Arial");
    FakePrinterAccess printers;
    print::TPreviewPrinter doc{printers};
    RecordingRunner runner;
    doc.SetPreviewRunner(&runner);
    f->PreviewPrinter1 = &doc;
    for (ui::TSpeedButton *report : std::initializer_list<ui::TSpeedButton *>{
             f->SpeedButton28, f->SpeedButton36}) {  // 12 Month, 1 Month + Astronomy
        ui::userClick(report);
        ui::userClick(f->SpeedButton37);
        const print::RecordedPage &page = doc.GetPage(0);
        const QSize frame = page.frame;
        int left = frame.width(), right = 0, top = -frame.height(), bottom = 0;
        auto take = [&](int x, int y) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        };
        for (const PageLine &l : Lines(page))
            take(l.x1, l.y1), take(l.x2, l.y2);
        for (const PageText &t : Texts(page))
            take(t.x, t.y);
        const std::string name = report->objectName().toStdString();
        EXPECT_GE(left, 100) << name;
        // y grows upwards: the page's top edge is y = 0. The astronomy month's title stands a
        // little above the top margin, by its design, but on the page.
        EXPECT_LE(top, report == f->SpeedButton28 ? -100 : 0) << name;
        EXPECT_LE(right, frame.width()) << name;
        EXPECT_GE(bottom, -frame.height()) << name;
    }
}

namespace {

// The two papers the reports are printed on, and the printer Qt's PDF output gives for them:
// 10 pt unprintable at each side.
struct Paper {
    const char *name;
    double widthMm, heightMm;
};
constexpr Paper kPapers[] = {{"Letter", 215.9, 279.4}, {"A4", 210.0, 297.0}};
constexpr double kInch = 25.4;

FakePrinterAccess PrinterFor(const Paper &paper, int dpi)
{
    FakePrinterAccess printers = FakePrinterAccess::withPrinter(dpi, dpi);
    printers.printer.paperWidthIn = paper.widthMm / kInch;
    printers.printer.paperHeightIn = paper.heightMm / kInch;
    printers.printer.marginIn = 10.0 / 72.0;
    return printers;
}

// The box of what is darker than light grey on the image.
QRect InkBox(const QImage &image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

constexpr int kInkDpi = 100;

// Each report with the factory margins previewed on a fresh start's Reports page, for each paper,
// and handed with its name to check.
void ForEveryReportOnEachPaper(
    const std::function<void(const Paper &, FakePrinterAccess &, print::TPreviewPrinter &, const std::string &)> &check)
{
    testsupport::FormFixture f{false};
    f.start();
    ui::userSelectTab(f->PageControl1, pgReports);
    for (const Paper &paper : kPapers) {
        FakePrinterAccess printers = PrinterFor(paper, kInkDpi);
        print::TPreviewPrinter doc{printers};
        RecordingRunner runner;
        doc.SetPreviewRunner(&runner);
        f->PreviewPrinter1 = &doc;
        for (ui::TSpeedButton *report : f->ReportButtons) {
            ui::userClick(report);
            ui::userClick(f->SpeedButton37);
            check(paper, printers, doc, std::string(paper.name) + " " + report->objectName().toStdString());
        }
        f->PreviewPrinter1 = nullptr;
    }
}

}  // namespace

// Every report printed through the paper path onto the printable area: what it draws ends well
// inside the paper's right and bottom edges.
TEST(ReportsAfterAStart, EveryReportOnLetterAndA4PaperKeepsARightMargin)
{
    ForEveryReportOnEachPaper(
        [](const Paper &paper, FakePrinterAccess &printers, print::TPreviewPrinter &doc, const std::string &name) {
            ASSERT_TRUE(doc.Print()) << name;
            const QRect ink = InkBox(printers.jobs.back().pages.at(0));
            ASSERT_FALSE(ink.isNull()) << name << " printed nothing";
            const bool landscape = printers.jobs.back().orientation == print::TPrinterOrientation::poLandscape;
            const double paperWidth = landscape ? paper.heightMm : paper.widthMm;
            const double paperHeight = landscape ? paper.widthMm : paper.heightMm;
            const double inkEndMm = (printers.printer.marginIn + (ink.right() + 1.0) / kInkDpi) * kInch;
            const double inkFootMm = (printers.printer.marginIn + (ink.bottom() + 1.0) / kInkDpi) * kInch;
            EXPECT_GE(paperWidth - inkEndMm, 8.0) << name << ": the ink ends " << inkEndMm << " mm from the left edge";
            EXPECT_GE(paperHeight - inkFootMm, 8.0) << name << ": the ink ends " << inkFootMm << " mm from the top";
        });
}

// The preview sheet of either paper shows every report whole, with a side margin at its right
// edge and room below (the tallest layout, View + 1 Month, runs a little below the page's frame):
// the sheet is painted onto a larger image, so ink past it would show.
TEST(ReportsAfterAStart, EveryReportLiesWholeInsideThePreviewSheetOfLetterAndA4)
{
    ForEveryReportOnEachPaper([](const Paper &, FakePrinterAccess &, print::TPreviewPrinter &doc,
                                 const std::string &name) {
        ASSERT_EQ(doc.PageCount(), 1) << name;
        // One image pixel per printer pixel of the physical page.
        const print::SheetPage sheet{doc.PrinterDpiX(), doc.PrinterDpiY(), doc.PhysicalWidth(), doc.PhysicalHeight()};
        QImage image(sheet.physicalWidth + 200, sheet.physicalHeight + 200, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            print::paintPreviewSheet(painter, QSize(sheet.physicalWidth, sheet.physicalHeight), &doc.GetPage(0), sheet,
                                     doc.Orientation, false);
        }
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isNull()) << name << " shows nothing";
        const double rightRoomMm = (sheet.physicalWidth - ink.right() - 1.0) / kInkDpi * kInch;
        const double bottomRoomMm = (sheet.physicalHeight - ink.bottom() - 1.0) / kInkDpi * kInch;
        EXPECT_GE(rightRoomMm, 8.0) << name << ": " << rightRoomMm << " mm beside the ink";
        EXPECT_GE(bottomRoomMm, 5.0) << name << ": " << bottomRoomMm << " mm below the ink";
    });
}
