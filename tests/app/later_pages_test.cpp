// The pages nobody sees at start are made when first shown. A start that never shows one saves
// the settings it read unchanged, and the first look at the page shows what was stored.
#include "calendar/core/microca3.h"
#include "print/core/fake_printer_access.h"
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
#include "worldtime/globe_widget.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct StoredKey {
    const char *file, *section, *key, *value;
};

struct LaterPage {
    PageIndex page;
    // Values other than the factory's, so that a value lost on the way shows.
    std::vector<StoredKey> stored;
    // Checks the page's controls on its first showing.
    std::function<void(testsupport::FormFixture &)> firstLook;
};

QString storedKey(testsupport::FormFixture &f, const StoredKey &k)
{
    return testsupport::IniKey(f.fake->file(QLatin1String(k.file)), QLatin1String(k.section), QLatin1String(k.key));
}

QSize pictureSize(testsupport::FormFixture &f, const char *relative)
{
    return QImage(f.fake->file(QLatin1String(relative))).size();
}

// Line n (from 1) of a program file as the fake program folder holds it.
QString fileLine(testsupport::FormFixture &f, const char *relative, int n)
{
    QFile file(f.fake->file(QLatin1String(relative)));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unread>");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    return n >= 1 && n <= lines.size() ? lines[n - 1] : QStringLiteral("<none>");
}

// The Mini-View's cell of the shown month's day `day`: counted from the first cell that
// shows "1".
int miniViewCellOf(testsupport::FormFixture &f, int day)
{
    int cell = 0;
    while (cell < 42 && f->MiniViewDayLabels[std::size_t(cell)]->Caption() != QLatin1String("1"))
        ++cell;
    return cell + day - 1;
}

// A picture's pixels, to compare a shown picture with its file.
QImage pixels(const QImage &picture) { return picture.convertToFormat(QImage::Format_RGB888); }
QImage filePixels(testsupport::FormFixture &f, const char *relative)
{
    return pixels(QImage(f.fake->file(QLatin1String(relative))));
}

const std::vector<LaterPage> &laterPages()
{
    static const std::vector<LaterPage> pages = {
        {pgNaturePack,
         {{"VL600.INI", "Settings", "Wallpapers By: ", "2"}},
         [](testsupport::FormFixture &f) {
             EXPECT_EQ(f->dxfLabel14->Caption(), "Nature 2");
             ASSERT_NE(filePixels(f, "Seasons_Nature_02/Template.jpg"),
                       filePixels(f, "Seasons_Nature_01/Template.jpg"));
             EXPECT_EQ(pixels(f->CatalogImg->Picture()), filePixels(f, "Seasons_Nature_02/Template.jpg"));
             EXPECT_EQ(f->CloudsImg->Picture().size(), pictureSize(f, "Backgrounds/Clouds.jpg"));
             EXPECT_EQ(f->PlusImage->Picture().size(), pictureSize(f, "Seasons_Nature_01/November.JPG"));
         }},
        // The factory's second scheme holds 54 events, "Advent Sunday" first (Data/Scheme602.TXT).
        {pgEventEditor,
         {{"VL600.INI", "Settings", "Scheme Chosen: ", "2"}, {"Data/SCHEMES.INI", "Location", "Scheme Chosen: ", "2"}},
         [](testsupport::FormFixture &f) {
             EXPECT_EQ(f->SchemeBox->Count(), 5);
             EXPECT_EQ(f->SchemeBox->ItemIndex(), 1);
             EXPECT_EQ(f->SchemeBox->Text(), "United States");
             ASSERT_EQ(f->EventEditorListBox->Count(), 54);
             EXPECT_EQ(f->EventEditorListBox->item(0)->text(), "Advent Sunday");
             EXPECT_EQ(f->EventEditorListBox->ItemIndex(), 0);
             EXPECT_GT(f->CopyEventListBox->Count(), 0);
         }},
        // Favourite report 2 is "1 Month + Events": layout slot 2, starting in the calendar's
        // month, its sample Type-11.bmp.
        {pgReports,
         {{"VL2003.INI", "Print Preview", "DPI:", "360"},
          {"VL2003.INI", "Print Preview", "X Offset 2:", "1.25"},
          {"VL2003.INI", "Print Preview", "Y Offset 2:", "0.50"},
          {"VL2003.INI", "Prefs 2003", "Favourite Report: ", "2"}},
         [](testsupport::FormFixture &f) {
             EXPECT_TRUE(f->DPIBut2->Checked());
             EXPECT_FALSE(f->DPIBut1->Checked());
             EXPECT_TRUE(f->SpeedButton34->Down());
             EXPECT_FALSE(f->SpeedButton28->Down());
             EXPECT_EQ(f->XOffset->Text(), "1.25");
             EXPECT_EQ(f->YOffset->Text(), "0.50");
             // The fake clock's date, March 2009.
             EXPECT_EQ(f->UpDown12->Position(), 2009);
             EXPECT_EQ(f->ComboBox2->ItemIndex(), 2);
             // The favourite's sample, not the first report's.
             ASSERT_FALSE(filePixels(f, "Backgrounds/Type-11.bmp").isNull());
             ASSERT_NE(filePixels(f, "Backgrounds/Type-11.bmp"), filePixels(f, "Backgrounds/Type-01.bmp"));
             EXPECT_EQ(pixels(f->PreviewImg->Picture()), filePixels(f, "Backgrounds/Type-11.bmp"));
         }},
        // Nairobi is record 60 of the Africa list (Data/Africa.TXT): Kenya, 1.28 S, 36.82 E, the
        // zone of line 16 of Data/TimeZones.TXT, no summer time. The globe was left in 3D with the
        // time zone map shown, dragged to (-120, -30); "Maximise Sundial" up.
        {pgLocation,
         {{"VL600.INI", "Settings", "Continent: ", "4"},
          {"VL600.INI", "Settings", "Location Code: ", "59"},
          {"Data/SCHEMES.INI", "Location", "Continent: ", "4"},
          {"Data/SCHEMES.INI", "Location", "Location Code: ", "59"},
          {"VL2005.INI", "Location", "DMS:", "0"},
          {"VL2005.INI", "Location", "3D:", "1"},
          {"VL2005.INI", "Location", "Locked Zoom:", "0"},
          {"VL2005.INI", "Location", "Show Time Zone Map:", "1"},
          {"VL2005.INI", "Location", "X:", "-120"},
          {"VL2005.INI", "Location", "Y:", "-30"},
          {"VL2004.INI", "Zone", "Zone Map: ", "1"}},
         [](testsupport::FormFixture &f) {
             EXPECT_EQ(f->ContinentCombo->Text(), "Africa");
             EXPECT_EQ(f->CityCombo->Text(), "Nairobi");
             EXPECT_EQ(f->CountryEdit->Text(), "Kenya");
             EXPECT_EQ(f->LatitudeEdit->Text(), "1.28");
             EXPECT_EQ(f->BearingNSEdit->Text(), "S");
             EXPECT_EQ(f->LongitudeEdit->Text(), "36.82");
             EXPECT_EQ(f->BearingWEEdit->Text(), "E");
             EXPECT_EQ(f->TimeZoneEdit->Text(), fileLine(f, "Data/TimeZones.TXT", 16));
             EXPECT_TRUE(f->TimeZoneEdit->Text().startsWith(QStringLiteral("(+03.00)")));
             EXPECT_EQ(f->TimeZoneCombo->ItemIndex(), 15);
             for (ui::TComboBox *rule : std::initializer_list<ui::TComboBox *>{
                      f->DSTStartDayCombo, f->DSTStartWeekCombo, f->DSTStartMonthCombo, f->DSTEndDayCombo,
                      f->DSTEndWeekCombo, f->DSTEndMonthCombo})
                 EXPECT_EQ(rule->Text(), "N/A") << rule->objectName().toStdString();
             EXPECT_EQ(f->DSTEndWeekCombo->Item(0), "Monday");
             EXPECT_EQ(f->DSTEndMonthCombo->Item(11), "December");
             EXPECT_FALSE(f->Button5->isEnabled());  // only the user's own places are edited
             EXPECT_TRUE(f->MemoriseButton->isEnabled());
             // The globe in 3D on the place, under the time zone map at its saved offset.
             EXPECT_TRUE(f->ToolButton39->Down());
             EXPECT_FALSE(f->ToolButton47->Down());
             EXPECT_TRUE(f->ToolButton46->Down());
             EXPECT_TRUE(f->Globe42->isSpherical());
             EXPECT_DOUBLE_EQ(f->Globe42->centreLatitude(), -1.28);
             EXPECT_DOUBLE_EQ(f->Globe42->centreLongitude(), 36.82);
             EXPECT_FALSE(f->Panel35->isHidden());
             EXPECT_TRUE(f->Globe42->isHidden());
             EXPECT_EQ(f->Image7->Left(), -120);
             EXPECT_EQ(f->Image7->Top(), -30);
             EXPECT_FALSE(f->Image7->Picture().isNull());
             // The favourites' cells: Cape Town is the first of Data/Memorised Locations.TXT.
             EXPECT_TRUE(f->CellCityLabels[1]->Caption().contains(QStringLiteral("Cape Town")))
                 << f->CellCityLabels[1]->Caption().toStdString();
         }},
        // A week from Sunday: 1 March 2009 (the fake clock's day) is a Sunday, the first cell.
        // It is the 60th day of 2009, 305 days before the year's end.
        {pgMiniView,
         {{"VL600.INI", "Settings", "Sunday Monday: ", "1"}},
         [](testsupport::FormFixture &f) {
             EXPECT_EQ(f->DateTimePicker3->Date(), QDate(2009, 3, 1));
             const char *const heads[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
             for (std::size_t c = 0; c < 7; ++c)
                 EXPECT_EQ(f->MiniViewHeaderLabels[c]->Caption(), QLatin1String(heads[c]));
             // The first is in the Sunday column, the 31st thirty cells on.
             const int cell = miniViewCellOf(f, 1);
             ASSERT_LT(cell + 30, 42);
             EXPECT_EQ(cell % 7, 0);
             EXPECT_EQ(f->MiniViewDayLabels[std::size_t(cell + 30)]->Caption(), "31");
             for (ui::TLabel *week : f->MiniViewWeekLabels)
                 EXPECT_EQ(week->Caption(), QString());  // no week numbers from Sunday
             // The selected day's and today's markers behind the first's cell.
             const QRect first = f->MiniViewDayLabels[std::size_t(cell)]->geometry();
             EXPECT_TRUE(f->Shape46->geometry().contains(first.center()));
             EXPECT_TRUE(f->Shape44->geometry().contains(first.center()));
             EXPECT_FALSE(f->Shape44->isHidden());
             EXPECT_TRUE(f->Label447->Caption().endsWith(QStringLiteral(", Day: 60-305")))
                 << f->Label447->Caption().toStdString();
             EXPECT_TRUE(f->Label448->Caption().startsWith(QStringLiteral("Rise: ")))
                 << f->Label448->Caption().toStdString();
             EXPECT_FALSE(f->Label446->Caption().isEmpty());
         }},
    };
    return pages;
}

void startWith(testsupport::FormFixture &f, const LaterPage &p)
{
    for (const StoredKey &k : p.stored)
        testsupport::SetIniKey(f.fake->file(QLatin1String(k.file)), QLatin1String(k.section), QLatin1String(k.key),
                               QLatin1String(k.value));
    f.start();
    QApplication::processEvents();
    ASSERT_EQ(f->PageControl1->ActivePageIndex(), pgCalendar);
    ASSERT_FALSE(f->PageBuilt(p.page));
}

TEST(LaterPages, ASettingsSaveWithThePageNeverShownKeepsItsStoredValues)
{
    for (const LaterPage &p : laterPages()) {
        SCOPED_TRACE(p.page);
        testsupport::FormFixture f{false};
        startWith(f, p);
        ui::userClick(f->BitBtnApply);
        EXPECT_FALSE(f->PageBuilt(p.page));
        for (const StoredKey &k : p.stored)
            EXPECT_EQ(storedKey(f, k), QLatin1String(k.value)) << k.file << " " << k.key;
    }
}

TEST(LaterPages, TheFirstLookShowsTheStoredValues)
{
    for (const LaterPage &p : laterPages()) {
        SCOPED_TRACE(p.page);
        testsupport::FormFixture f{false};
        startWith(f, p);
        ui::userSelectTab(f->PageControl1, p.page);
        QApplication::processEvents();
        ASSERT_TRUE(f->PageBuilt(p.page));
        p.firstLook(f);
    }
}

// A nature pack chosen while its page was never made shows on the page's first look.
TEST(LaterPages, ANaturePackChosenBeforeThePageIsMadeShowsOnIt)
{
    testsupport::FormFixture f{false};
    startWith(f, laterPages()[0]);
    ui::userSelectTab(f->PageControl1, pgOptions);
    ui::userChoose(f->ComboBox6, 2);
    ASSERT_FALSE(f->PageBuilt(pgNaturePack));
    ui::userSelectTab(f->PageControl1, pgNaturePack);
    QApplication::processEvents();
    EXPECT_EQ(f->dxfLabel14->Caption(), "Nature 3");
    EXPECT_EQ(pixels(f->CatalogImg->Picture()), filePixels(f, "Seasons_Nature_03/Template.jpg"));
}

// The scheme the start read is the one the editor opens on, and the one the reports and the
// Events page name before the editor is ever made.
TEST(LaterPages, TheSchemePickerFollowsTheStoredChoice)
{
    const struct {
        const char *chosen;
        int row;
    } cases[] = {{"5", 4}, {"1", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen);
        testsupport::FormFixture f{false};
        const LaterPage p{pgEventEditor,
                          {{"VL600.INI", "Settings", "Scheme Chosen: ", c.chosen},
                           {"Data/SCHEMES.INI", "Location", "Scheme Chosen: ", c.chosen}},
                          {}};
        startWith(f, p);
        EXPECT_EQ(f->SchemeListIndex(), c.row);
        ui::userSelectTab(f->PageControl1, pgEventEditor);
        EXPECT_EQ(f->SchemeBox->ItemIndex(), c.row);
    }
}

// The calendar moved to another month while the Reports page was never made: the favourite
// report, which starts in the calendar's month, starts in that month on the page's first look.
TEST(LaterPages, TheReportStartMonthFollowsTheCalendarBeforeThePageIsMade)
{
    testsupport::FormFixture f{false};
    startWith(f, laterPages()[2]);
    f->DateTimePicker1->setDate(QDate(2009, 6, 15));
    f->DateTimePicker1Change(f->DateTimePicker1);
    ASSERT_FALSE(f->PageBuilt(pgReports));
    ui::userSelectTab(f->PageControl1, pgReports);
    EXPECT_EQ(f->ComboBox2->ItemIndex(), 5);
    EXPECT_EQ(f->UpDown12->Position(), 2009);
}

// The home is the stored place from the start on, its clock the place's zone, without the
// Location page ever made: Nairobi keeps UTC+03:00 all year.
TEST(LaterPages, TheHomeAndItsClockFollowTheStoredPlaceWithoutTheLocationPage)
{
    testsupport::FormFixture f{false};
    startWith(f, laterPages()[3]);
    ASSERT_EQ(laterPages()[3].page, pgLocation);
    EXPECT_EQ(f->CurrentCity.City, "Nairobi");
    EXPECT_DOUBLE_EQ(f->Home.HomeLatitude, -1.28);
    EXPECT_DOUBLE_EQ(f->Home.HomeLongitude, -36.82);  // west positive
    EXPECT_EQ(f->Home.HomeTimeZone, 3);
    EXPECT_EQ(f->Home.DstInForceNow, 0);
    const QDateTime utc = f.fake->clock->utcNow();
    const QDateTime home = f->HomeNow();
    EXPECT_EQ(QDateTime(home.date(), home.time(), Qt::UTC), utc.addSecs(3 * 3600));
    EXPECT_FALSE(f->PageBuilt(pgLocation));
}

// A favourite chosen as the home from the home-place menu while the Location page was never
// made: the page opens on the favourites' own list at that place.
TEST(LaterPages, AFavouriteMadeHomeBeforeTheLocationPageIsMadeShowsOnIt)
{
    testsupport::FormFixture f{false};
    startWith(f, laterPages()[3]);
    // Dubai is the second of Data/Memorised Locations.TXT.
    f->SelectFavouriteAsHome(2);
    ASSERT_FALSE(f->PageBuilt(pgLocation));
    EXPECT_EQ(f->CurrentCity.City, "Dubai");
    EXPECT_EQ(f->Home.HomeTimeZone, 4);
    ui::userSelectTab(f->PageControl1, pgLocation);
    EXPECT_EQ(f->ContinentCombo->Text(), "MEMORISED");
    EXPECT_EQ(f->CityCombo->ItemIndex(), 1);
    EXPECT_EQ(f->CityCombo->Text(), "Dubai");
    EXPECT_EQ(f->CountryEdit->Text(), "United Arab Emirates");
}

// With the Mini-View as the start page, the page is made by the start and shows the day.
TEST(LaterPages, TheMiniViewStartPageIsMadeAtTheStart)
{
    testsupport::FormFixture f{false};
    testsupport::SetIniKey(f.fake->file(QStringLiteral("VL600.INI")), QStringLiteral("Settings"),
                           QStringLiteral("Page Index: "), QString::number(pgMiniView));
    f.start();
    QApplication::processEvents();
    ASSERT_EQ(f->PageControl1->ActivePageIndex(), pgMiniView);
    ASSERT_TRUE(f->PageBuilt(pgMiniView));
    EXPECT_FALSE(f->PageBuilt(pgLocation));
    EXPECT_EQ(f->DateTimePicker3->Date(), QDate(2009, 3, 1));
    EXPECT_EQ(f->MiniViewHeaderLabels[0]->Caption(), "Mo");
    // Monday first: 1 March 2009 is the last cell of the first row, in ISO week 9.
    const int cell = miniViewCellOf(f, 1);
    EXPECT_EQ(cell, 6);
    EXPECT_EQ(f->MiniViewWeekLabels[0]->Caption(), QString::number(QDate(2009, 2, 23).weekNumber()));
    EXPECT_TRUE(f->Shape46->geometry().contains(f->MiniViewDayLabels[std::size_t(cell)]->geometry().center()));
    EXPECT_TRUE(f->Label447->Caption().endsWith(QStringLiteral(", Day: 60-305")));
    EXPECT_TRUE(f->Label448->Caption().startsWith(QStringLiteral("Rise: ")));
}

// The day chosen on the Calendar page while the Mini-View was never made is the one the
// Mini-View opens on.
TEST(LaterPages, TheMiniViewOpensOnTheDayChosenBeforeItIsMade)
{
    testsupport::FormFixture f{false};
    startWith(f, laterPages()[4]);
    f->DateTimePicker1->setDate(QDate(2010, 7, 20));
    f->DateTimePicker1Change(f->DateTimePicker1);
    ASSERT_FALSE(f->PageBuilt(pgMiniView));
    ui::userSelectTab(f->PageControl1, pgMiniView);
    EXPECT_EQ(f->DateTimePicker3->Date(), QDate(2010, 7, 20));
    // Sunday first: 1 July 2010 is a Thursday, in the fifth column.
    const int cell = miniViewCellOf(f, 20);
    EXPECT_EQ((cell - 19) % 7, 4);
    EXPECT_TRUE(f->Shape46->geometry().contains(f->MiniViewDayLabels[std::size_t(cell)]->geometry().center()));
    EXPECT_TRUE(f->Shape44->isHidden());  // today is not in July 2010
    EXPECT_EQ(f->CalYear, 2010);
}

// A setting one page's controls carry (the Options page's calendar font, the Reports page's
// layouts, ...) reaches a page shown before that page was ever made, as it reaches one shown
// after it: the page takes it from the settings, not from the other page's controls.
TEST(LaterPages, ASettingAnotherPageCarriesReachesAPageShownFirst)
{
    // The report previews are counted, not shown.
    printtest::FakePrinterAccess printers;
    print::TPreviewPrinter document(printers);
    printtest::CountingPreview preview;
    document.SetPreviewRunner(&preview);
    const struct {
        const char *what;
        std::vector<StoredKey> stored;
        PageIndex carrier;  // the page whose controls show the setting
        PageIndex shownFirst;
        std::function<void(testsupport::FormFixture &)> act;  // after the page is shown; may be empty
        std::function<void(testsupport::FormFixture &)> check;
    } cases[] = {
        // A size the Mini-View's cells hold (the header line sits at 18 for 9 to 11 points).
        {"the calendar font's size on the Mini-View",
         {{"VL600.INI", "Fonts", "Font Size: 11", "10"}},
         pgOptions,
         pgMiniView,
         {},
         [](testsupport::FormFixture &f) {
             for (ui::TLabel *l : f->MiniViewDayLabels)
                 EXPECT_EQ(l->font().pointSize(), 10) << l->Name().toStdString();
             for (ui::TLabel *l : f->MiniViewHeaderLabels)
                 EXPECT_EQ(l->font().pointSize(), 10) << l->Name().toStdString();
             for (ui::TLabel *l : f->MiniViewWeekLabels)
                 EXPECT_EQ(l->font().pointSize(), 10) << l->Name().toStdString();
             EXPECT_EQ(f->Bevel2->Top(), 18);
         }},
        // A size its cells do not hold: the grid takes a smaller one in every label, and its
        // header line sits by that size.
        {"a calendar font too large for the Mini-View's cells",
         {{"VL600.INI", "Fonts", "Font Size: 11", "15"}},
         pgOptions,
         pgMiniView,
         {},
         [](testsupport::FormFixture &f) {
             const int taken = f->MiniViewDayLabels[0]->font().pointSize();
             EXPECT_LT(taken, 15);
             for (ui::TLabel *l : f->MiniViewDayLabels)
                 EXPECT_EQ(l->font().pointSize(), taken) << l->Name().toStdString();
             for (ui::TLabel *l : f->MiniViewWeekLabels)
                 EXPECT_EQ(l->font().pointSize(), taken) << l->Name().toStdString();
             for (ui::TLabel *l : f->MiniViewHeaderLabels)
                 EXPECT_EQ(l->font().pointSize(), taken) << l->Name().toStdString();
             EXPECT_EQ(f->Bevel2->Top(), taken >= 12 ? 19 : 18);
         }},
        {"the calendar font's face on the Mini-View",
         {{"VL600.INI", "Fonts", "Font Name: 11", "DejaVu Serif"}},
         pgOptions,
         pgMiniView,
         {},
         [](testsupport::FormFixture &f) {
             for (ui::TLabel *l : f->MiniViewDayLabels)
                 EXPECT_EQ(l->font().family(), "DejaVu Serif") << l->Name().toStdString();
             for (ui::TLabel *l : f->MiniViewHeaderLabels)
                 EXPECT_EQ(l->font().family(), "DejaVu Serif") << l->Name().toStdString();
         }},
        // The Julian year page, which the Mini-View's "Reports" button previews in the Julian
        // view, keeps the report margins the layouts store.
        {"the report margins of the Julian year page",
         [] {
             // Every layout's: whichever report the page comes up on, its margins are these.
             static const std::vector<std::string> names = [] {
                 std::vector<std::string> n;
                 for (int slot = 1; slot <= 23; ++slot)
                     for (const char *axis : {"X", "Y"})
                         n.push_back(std::string(axis) + " Offset " + std::to_string(slot) + ":");
                 return n;
             }();
             std::vector<StoredKey> keys;
             for (const std::string &name : names)
                 keys.push_back({"VL2003.INI", "Print Preview", name.c_str(), name[0] == 'X' ? "2.50" : "1.75"});
             return keys;
         }(),
         pgReports, pgMiniView,
         [&](testsupport::FormFixture &f) {
             f->PreviewPrinter1 = &document;
             ui::userClick(f->ToolButton9);
             ASSERT_EQ(calendar::JulianMode, 1);
             preview.shown = 0;
             ui::userClick(f->ToolButton10);
             EXPECT_EQ(preview.shown, 1);
         },
         [](testsupport::FormFixture &f) {
             EXPECT_DOUBLE_EQ(f->ReportLeftMargin, 2.5);
             EXPECT_DOUBLE_EQ(f->ReportTopMargin, 1.75);
         }},
        // The Options page's "AD 1752 Changeover" and "Sunday Monday" in the Julian view.
        {"the changeover year in the Julian view",
         {{"VL2004.INI", "Julian Calendar", "AD1752: ", "0"}, {"VL600.INI", "Settings", "Sunday Monday: ", "1"}},
         pgOptions,
         pgMiniView,
         [](testsupport::FormFixture &f) { ui::userClick(f->ToolButton9); },
         [](testsupport::FormFixture &f) {
             EXPECT_EQ(f->Label446->Caption(), "Gregorian Calendar starts 15th Oct 1582 AD");
             EXPECT_EQ(f->JulLabel->Caption(), "October");
             EXPECT_EQ(f->JulYearEdit2->Text(), "1582");
             EXPECT_EQ(f->MiniViewHeaderLabels[0]->Caption(), "Su");
         }},
        // The Options page's "Use Enlarged Sundial".
        {"the enlarged sundial",
         {{"VL2003.INI", "Prefs 2003", "Big Sundial: ", "1"}},
         pgOptions,
         pgSundial,
         {},
         [](testsupport::FormFixture &f) { EXPECT_TRUE(f->ToolButton44->Down()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FormFixture f{false, /*optionsLater=*/true};
        for (const StoredKey &k : c.stored)
            testsupport::SetIniKey(f.fake->file(QLatin1String(k.file)), QLatin1String(k.section), QLatin1String(k.key),
                                   QLatin1String(k.value));
        f.start();
        QApplication::processEvents();
        ASSERT_FALSE(f->PageBuilt(c.carrier));
        ASSERT_FALSE(f->PageBuilt(c.shownFirst));
        ui::userSelectTab(f->PageControl1, c.shownFirst);
        QApplication::processEvents();
        if (c.act)
            c.act(f);
        c.check(f);
        calendar::JulianMode = 0;
    }
}

}  // namespace
