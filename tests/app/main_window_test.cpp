#include "app/page_table.h"
#include "base/own_folder.h"
#include "calendar/core/microca3.h"
#include "print/core/fake_printer_access.h"
#include "support/form_fixture.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "ui/user_actions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::FormFixture;
using testsupport::ProcessExit;

namespace {}  // namespace

TEST(MainWindow, NineteenPagesWithTheirCaptionsInIndexOrder)
{
    FormFixture f;
    const char *captions[] = {"Calendar",     "Moon Phases", "Events",    "Astronomy", "On This Day",
                              "Location",     "Sundial",     "Clocks",    "Convert",   "Reports",
                              "Event Editor", "Contacts",    "Mini-View", "RSS",       "Planets",
                              "Options",      "Nature Pack", "Help",      "About"};
    ASSERT_EQ(f->PageControl1->PageCount(), 19);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(f->PageControl1->Pages(i)->Caption(), captions[i]) << i;
    EXPECT_EQ(f->findChild<ui::TTabSheet *>("VLOriginalTabSheet"), f->VLOriginalTabSheet);
    EXPECT_EQ(f->windowTitle(), "Velmiro 2009");
    EXPECT_EQ(f->ClientWidth(), 576);
    EXPECT_EQ(f->ClientHeight(), 454);
}

// A row out of place would give a page another page's sheet member and show handler.
TEST(MainWindow, EachPageTableRowIsThePageAtItsIndex)
{
    FormFixture f;
    for (int i = 0; i < PageCount; ++i) {
        const PageRow &row = PageTable()[std::size_t(i)];
        EXPECT_EQ(row.index, i);
        ui::TTabSheet *sheet = (*f.form).*row.sheet;
        EXPECT_EQ(sheet, f->PageControl1->Pages(i)) << row.sheetName;
        EXPECT_EQ(sheet->objectName(), QLatin1String(row.sheetName));
    }
}

TEST(MainWindow, ShowingAPageCentresTheWindowWhenAskedTo)
{
    struct Case {
        int w, h;
        platform::TaskbarEdge edge;
        int left, top;
    };
    const Case cases[] = {
        {1024, 768, platform::TaskbarEdge::Bottom, 224, 144},
        {640, 480, platform::TaskbarEdge::Top, 32, 28},
        {800, 600, platform::TaskbarEdge::Top, 112, 60},  // the offset only applies up to 480
    };
    for (const Case &c : cases) {
        FormFixture f;
        f.fake->screen->screen = QRect(0, 0, c.w, c.h);
        f.fake->screen->edge = c.edge;
        f->UpdateTopTaskbarOffset();
        f->AutoCentre = true;
        f->PageControl1->setActivePageIndex(pgClocks);
        EXPECT_EQ(f->Left(), c.left) << c.w << "x" << c.h;
        EXPECT_EQ(f->Top(), c.top) << c.w << "x" << c.h;
        EXPECT_TRUE(f->ClockFacesTabSheet->Highlighted());
        EXPECT_FALSE(f->CalendarTabSheet->Highlighted());
    }
}

TEST(MainWindow, WithoutAutoCentreThePageShowLeavesThePositionAlone)
{
    FormFixture f;
    f->move(10, 20);
    f->PageControl1->setActivePageIndex(pgConvert);
    EXPECT_EQ(f->Left(), 10);
    EXPECT_EQ(f->Top(), 20);
}

TEST(MainWindow, MiniViewSizesFollowTheToolbarPanel)
{
    FormFixture f;
    f->AutoCentre = true;
    f->PageControl1->setActivePageIndex(pgMiniView);
    EXPECT_EQ(f->ClientWidth(), 260);
    EXPECT_EQ(f->ClientHeight(), 288);
    EXPECT_EQ(f->GroupBox11->Top(), 26);
    EXPECT_EQ(f->Left(), (1024 - 236) / 2);
    EXPECT_EQ(f->Top(), (768 - 288) / 2);

    // A left click on the title label hides the toolbar, another shows it again.
    ui::userMouseDown(f->Label447, ui::mbLeft, Qt::NoModifier, QPoint(2, 2));
    EXPECT_FALSE(f->Panel11->Visible());
    EXPECT_EQ(f->ClientHeight(), 258);
    EXPECT_EQ(f->GroupBox11->Top(), -4);
    EXPECT_EQ(f->Panel33->Top(), 24);
    f->PageControl1->setActivePageIndex(pgCalendar);
    f->PageControl1->setActivePageIndex(pgMiniView);
    EXPECT_EQ(f->ClientHeight(), 258);
    ui::userMouseDown(f->Label447, ui::mbLeft, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(f->Panel11->Visible());
    EXPECT_EQ(f->ClientHeight(), 288);
    EXPECT_EQ(f->Panel34->Top(), 54);
}

TEST(MainWindow, MiniViewShortcutOnlyRunsTheShowHandler)
{
    FormFixture f;
    ui::userSelectTab(f->PageControl1, pgMiniView);
    EXPECT_FALSE(f->PageControl1->MultiLine());
    // A brightness bar left visible shows that the change handler did not run.
    f->BuildPage(pgEvents);
    f->TrackBar1->setVisible(true);
    ui::userClick(f->ToolButton2);
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgCalendar);
    EXPECT_EQ(f->ClientWidth(), 576);
    EXPECT_EQ(f->ClientHeight(), 454);
    EXPECT_TRUE(f->PageControl1->MultiLine());
    EXPECT_TRUE(f->TrackBar1->Visible());

    // A tab click runs the change handler, which hides the bars.
    ui::userSelectTab(f->PageControl1, pgContacts);
    EXPECT_FALSE(f->TrackBar1->Visible());
    EXPECT_TRUE(f->PageControl1->MultiLine());
}

TEST(MainWindow, JulianModeSurvivesOnlyTheClicksFromMiniViewToRssOrPlanets)
{
    struct Case {
        int from;
        int to;
        int julianAfter;
    };
    const Case cases[] = {
        {pgMiniView, pgRSS, 1},      {pgMiniView, pgPlanets, 1}, {pgMiniView, pgCalendar, 0},
        {pgMiniView, pgContacts, 0}, {pgCalendar, pgRSS, 0},     {pgHelp, pgPlanets, 0},
    };
    for (const Case &c : cases) {
        FormFixture f;
        f->PageControl1->setActivePageIndex(c.from);
        calendar::JulianMode = 1;
        ui::userSelectTab(f->PageControl1, c.to);
        EXPECT_EQ(f->PageControl1->ActivePageIndex(), c.to);
        EXPECT_EQ(calendar::JulianMode, c.julianAfter) << c.from << " -> " << c.to;
    }
    calendar::JulianMode = 0;
}

TEST(MainWindow, ReportsShortcutInJulianModeStaysOnMiniView)
{
    FormFixture f;
    // In Julian mode the button previews the Julian year page; the test's document keeps the
    // preview and the printers scripted.
    printtest::FakePrinterAccess printers;
    print::TPreviewPrinter doc(printers);
    printtest::CountingPreview preview;
    doc.SetPreviewRunner(&preview);
    f->PreviewPrinter1 = &doc;
    ui::userSelectTab(f->PageControl1, pgMiniView);
    calendar::JulianMode = 1;
    ui::userClick(f->ToolButton10);
    EXPECT_EQ(preview.shown, 1);
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgMiniView);
    EXPECT_FALSE(f->PageControl1->MultiLine());
    calendar::JulianMode = 0;
    ui::userClick(f->ToolButton10);
    EXPECT_EQ(f->PageControl1->ActivePageIndex(), pgReports);
}

// Work kept for pages off screen runs when one of them is about to become the active page, from
// code as from a tab: once, the latest of its kind, with a full refresh asked meanwhile.
TEST(MainWindow, WorkForPagesOffScreenRunsWhenOneOfThemBecomesActive)
{
    FormFixture f;
    f->Timer1->setEnabled(false);  // no tick keeps work of its own meanwhile
    f->PageControl1->setActivePageIndex(pgCalendar);
    std::vector<std::string> ran;
    auto work = [&ran](const char *name) {
        return [&ran, name](bool full) { ran.push_back(std::string(name) + (full ? " full" : "")); };
    };
    using Work = AppModule::PageWork;
    f->RunForPages(Work::Planets, {pgCalendar, pgPlanets}, false, work("at once"));
    EXPECT_EQ(ran, std::vector<std::string>{"at once"});
    ran.clear();
    f->RunForPages(Work::Planets, {pgPlanets}, true, work("first"));
    f->RunForPages(Work::Planets, {pgPlanets}, false, work("latest"));
    f->RunForPages(Work::GlobeLayers, {pgConvert, pgContacts}, false, work("layers"));
    f->PageControl1->setActivePageIndex(pgAbout);
    EXPECT_TRUE(ran.empty());
    ui::userSelectTab(f->PageControl1, pgConvert);
    EXPECT_EQ(ran, std::vector<std::string>{"layers"});
    f->hide();
    f->PageControl1->setActivePageIndex(pgPlanets);
    EXPECT_EQ(ran, (std::vector<std::string>{"layers", "latest full"}));
    f->PageControl1->setActivePageIndex(pgContacts);
    f->PageControl1->setActivePageIndex(pgPlanets);
    EXPECT_EQ(ran, (std::vector<std::string>{"layers", "latest full"}));
}

// A page marked to be built when first shown has no controls after a start that does not show
// it; the first activation makes them before the page's kept work runs, with what the start
// gave every page's controls (the button pictures of step 30), and only once.
TEST(MainWindow, APageBuiltWhenFirstShownIsCompleteBeforeItsWorkAndShow)
{
    FormFixture f{true, /*optionsLater=*/true};
    f.start();
    for (const PageRow &row : PageTable()) {
        if (row.index != f->PageControl1->ActivePageIndex()) {
            EXPECT_EQ(f->PageBuilt(row.index), !row.builtWhenFirstShown) << row.caption;
        }
    }
    ASSERT_TRUE(PageTable()[pgConvert].builtWhenFirstShown);
    ASSERT_FALSE(f->PageBuilt(pgConvert));
    EXPECT_EQ(f->PrecisionEdit, nullptr);
    EXPECT_EQ(f->BitBtn4, nullptr);

    bool editThere = false;
    f->RunForPages(AppModule::PageWork::GlobeLayers, {pgConvert}, false,
                   [&](bool) { editThere = f->PrecisionEdit != nullptr; });
    ui::userSelectTab(f->PageControl1, pgConvert);
    EXPECT_TRUE(editThere);
    ASSERT_TRUE(f->PageBuilt(pgConvert));
    ASSERT_NE(f->BitBtn4, nullptr);
    EXPECT_TRUE(f->BitBtn4->isVisible());
    EXPECT_FALSE(f->BitBtn4->icon().isNull());  // "Currency Converter"

    ui::TEdit *edit = f->PrecisionEdit;
    f->BuildPage(pgConvert);
    EXPECT_EQ(f->PrecisionEdit, edit);
    EXPECT_EQ(f->ConversionTabSheet->findChildren<ui::TEdit *>(QStringLiteral("PrecisionEdit")).size(), 1);
}
TEST(MainWindow, SmallHandlers)
{
    FormFixture f;
    f->PageControl1->setActivePageIndex(pgLocation);
    f->Button12Click(nullptr);
    EXPECT_EQ(f->ClientHeight(), 172);
    f->PageControl1->setActivePageIndex(pgClocks);
    EXPECT_EQ(f->ClientHeight(), 454);

    f->ToolButton56MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0);
    EXPECT_FALSE(f->CaptionClockOn);
    f->ToolButton56MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0);
    EXPECT_TRUE(f->CaptionClockOn);

    f->StarSignImageMouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0);
    EXPECT_EQ(f->Left(), 224);
    EXPECT_EQ(f->Top(), 144);

    f->FormDblClick(nullptr);
    EXPECT_EQ(f->Left(), 288);
    EXPECT_EQ(f->Top(), 227);
}

TEST(Stops, MissingFileShowsTheMessageLogsALineAndEndsWithCodeOne)
{
    FormFixture f;
    QDir().mkpath(f.fake->file("DIAGNOSTICS"));
    f.fake->clock->current = QDateTime(QDate(2009, 3, 1), QTime(14, 5, 6));
    const QString missing = f.fake->file("Data/TimeZones.TXT");
    QFile::remove(missing);
    int code = -1;
    try {
        f->FileError("Data\\TimeZones.TXT");
    } catch (const ProcessExit &e) {
        code = e.code;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(f->Terminating, 1);
    EXPECT_FALSE(f->Timer1->Enabled());
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    // The step brings back that one file from the installation.
    EXPECT_EQ(f.fake->dialogs->shown[0].text, "Velmiro file missing! \r\r" + missing +
                                                  "\r\rTo mend it, copy back the one installed with Velmiro: cp '" +
                                                  QDir::cleanPath(VELMIRO_FACTORY_DIR "/Data/TimeZones.TXT") + "' '" +
                                                  missing + "'");
    EXPECT_EQ(testsupport::FileBytes(f.fake->file("DIAGNOSTICS/VLERRLOG.TXT")),
              ("Last Program Termination: 01/03/2009 14:05:06, " + missing + "\r\n").toUtf8());
}

// The factory settings bring a missing file back from the installed factory tree: where that
// tree's own copy cannot be read (here its folder, made so for root too), they cannot, and the
// stop names the damaged installation and asks for a new one instead.
TEST(Stops, AMissingFileWhoseInstalledCopyCannotBeReadAsksForANewInstallation)
{
    FormFixture f;
    QTemporaryDir installed;
    const QString sounds = installed.path() + "/Sounds";
    ASSERT_TRUE(QDir().mkpath(sounds));
    testsupport::WriteFileBytes(sounds + "/CHIME.WAV", "RIFF");
    ASSERT_TRUE(QFile::setPermissions(sounds, QFileDevice::WriteOwner));
    f.fake->paths->setFactoryDir(installed.path() + "/");
    const QString missing = f.fake->file("Sounds/CHIME.WAV");
    ASSERT_TRUE(QFile::remove(missing));
    int code = -1;
    {
        testsupport::ScopedNoFileOverride asAUser;
        try {
            f->FileError("Sounds\\CHIME.WAV");
        } catch (const ProcessExit &e) {
            code = e.code;
        }
    }
    QFile::setPermissions(sounds, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(f.fake->dialogs->shown[0].text,
              "Velmiro file missing! \r\r" + missing +
                  "\r\rThe files installed with Velmiro are damaged: Unable to read " + sounds +
                  "/CHIME.WAV: Permission denied.\r\rPlease reinstall Velmiro, then copy back the one installed with "
                  "it: cp '" +
                  sounds + "/CHIME.WAV' '" + missing + "'");
}

TEST(Stops, PresentFilesAndPictureFallbacksLetTheStartGoOn)
{
    FormFixture f;
    QDir().mkpath(f.fake->file("Backgrounds"));
    QFile lunar(f.fake->file("Backgrounds/Lunar Surface.JPG"));
    ASSERT_TRUE(lunar.open(QIODevice::WriteOnly));
    lunar.write("x");
    lunar.close();
    f->FileError("backgrounds\\lunar surface.jpg");  // present whatever the case
    f->MoonPhasePicturePath = "Backgrounds\\Gone.JPG";
    f->AstronomyPicturePath = f.fake->file("Backgrounds/Lunar Surface.JPG");
    f->EventsPicturePath = f->AstronomyPicturePath;
    f->FileError2(f->MoonPhasePicturePath, f->AstronomyPicturePath, f->EventsPicturePath);
    EXPECT_EQ(f->MoonPhasePicturePath, f.fake->file("Backgrounds/Lunar Surface.JPG"));
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
}

// Files tested together are tested in their order: the first one missing is the one named,
// whichever folder it is in; one there in another case, or through a link, is there.
TEST(Stops, FilesTestedTogetherNameTheFirstMissingInTheirOrder)
{
    FormFixture f;
    QDir().mkpath(f.fake->file("DIAGNOSTICS"));
    for (const char *name : {"Data/A.TXT", "Data/b.txt", "Sounds/X.WAV"}) {
        QDir().mkpath(QFileInfo(f.fake->file(name)).absolutePath());
        QFile file(f.fake->file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    f->RequireFiles({"Data\\A.TXT", "data\\B.TXT", "SOUNDS\\x.wav"});
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());

    int code = -1;
    try {
        f->RequireFiles({"Data\\A.TXT", "Sounds\\Gone.WAV", "Data\\Missing.TXT"});
    } catch (const ProcessExit &e) {
        code = e.code;
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    // A file no installation holds: only a new installation can mend the folder.
    EXPECT_EQ(f.fake->dialogs->shown[0].text,
              "Velmiro file missing! \r\r" + f.fake->file("Sounds/Gone.WAV") + "\r\rPlease re-install Velmiro.");
}

// A link where a required file should be is no file of the program's, whatever it leads to (here
// a file of the folder itself): the stop names it, with the step that mends it.
TEST(Stops, ALinkWhereARequiredFileShouldBeStopsNamingIt)
{
    FormFixture f;
    QDir().mkpath(f.fake->file("DIAGNOSTICS"));
    QDir().mkpath(f.fake->file("Data"));
    testsupport::WriteFileBytes(f.fake->file("Data/A.TXT"), "x");
    ASSERT_TRUE(QFile::link(f.fake->file("Data/A.TXT"), f.fake->file("Data/Link.TXT")));
    int code = -1;
    try {
        f->RequireFiles({"Data\\A.TXT", "Data\\Link.TXT"});
    } catch (const ProcessExit &e) {
        code = e.code;
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    const QString &text = f.fake->dialogs->shown[0].text;
    EXPECT_TRUE(text.contains(f.fake->file("Data/Link.TXT") + " is a link")) << text.toStdString();
    EXPECT_TRUE(text.contains(base::LinkStep(f.fake->file("Data/Link.TXT"), false))) << text.toStdString();
}

TEST(Stops, UnexpectedErrorShowsItsMessageWithoutALogLine)
{
    FormFixture f;
    QDir().mkpath(f.fake->file("DIAGNOSTICS"));
    int code = -1;
    try {
        f->AppException("Something broke");
    } catch (const ProcessExit &e) {
        code = e.code;
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(f.fake->dialogs->shown[0].text, "Something broke");
    EXPECT_FALSE(QFile::exists(f.fake->file("DIAGNOSTICS/VLERRLOG.TXT")));
}
