// The pages nobody sees at start are made when first shown. A start that never shows one saves
// the settings it read unchanged, and the first look at the page shows what was stored.
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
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

}  // namespace
