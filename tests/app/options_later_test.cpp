// The Options page is made when first shown. A start that never shows it applies the stored
// options without it and saves them unchanged; the page's first look shows what was stored, and
// a change made on it afterwards is what "&Save Settings" writes.
#include "app/core/appearance_rules.h"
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
#include <gtest/gtest.h>

#include <vector>

namespace {

struct OptionKey {
    const char *file, *section, *key, *value;
};

// Values other than the factory's (data/VL600.INI, VL2002.INI, VL2003.INI, VL2005.INI,
// VL2006.INI, CONTRAST.INI), so that a value lost on the way shows.
const std::vector<OptionKey> &storedOptions()
{
    static const std::vector<OptionKey> keys = {
        {"VL600.INI", "Settings", "24 Hour Clock: ", "1"},
        {"VL600.INI", "Settings", "Sunday Monday: ", "1"},
        {"VL600.INI", "Settings", "Distance Type: ", "1"},
        {"VL600.INI", "Settings", "Twilight Type: ", "2"},
        {"VL600.INI", "Settings", "Daylight Type: ", "2"},
        {"VL600.INI", "Settings", "Wallpapers By: ", "2"},
        {"VL600.INI", "Statistics", "Current Date ", "0"},
        {"VL600.INI", "Statistics", "Chosen Date ", "15/06/2005"},
        {"VL600.INI", "Chimes", "Chime ", "2"},
        {"VL600.INI", "Fonts", "Font Size: 11", "12"},
        {"VL2002.INI", "Horoscope", "Starsign: ", "4"},
        {"VL2002.INI", "Saints", "Show Saints: ", "0"},
        {"VL2003.INI", "Prefs 2003", "Mini Calendar: ", "2"},
        {"VL2003.INI", "Prefs 2003", "Clock Face: ", "3"},
        {"VL2003.INI", "Prefs 2003", "Clock Digits: ", "1"},
        {"VL2003.INI", "Prefs 2003", "Real Time Astronomy: ", "1"},
        {"VL2005.INI", "Location", "DMS:", "0"},
        {"VL2006.INI", "Atomic Clock", "Synchro:", "1"},
        {"CONTRAST.INI", "Contrast", "AutoBrightness: ", "1"},
    };
    return keys;
}

QString optionKeyValue(testsupport::FormFixture &f, const char *file, const char *section, const char *key)
{
    return testsupport::IniKey(f.fake->file(QLatin1String(file)), QLatin1String(section), QLatin1String(key));
}

// A start with the options above stored, its Options page not made.
void startWithStoredOptions(testsupport::FormFixture &f)
{
    for (const OptionKey &k : storedOptions())
        testsupport::SetIniKey(f.fake->file(QLatin1String(k.file)), QLatin1String(k.section), QLatin1String(k.key),
                               QLatin1String(k.value));
    f.start();
    QApplication::processEvents();
    ASSERT_EQ(f->PageControl1->ActivePageIndex(), pgCalendar);
    ASSERT_FALSE(f->PageBuilt(pgOptions));
}

TEST(OptionsLater, AStartThatNeverShowsThePageSavesItsOptionsUnchanged)
{
    testsupport::FormFixture f{false, /*optionsLater=*/true};
    startWithStoredOptions(f);
    // The save the page's button runs, without the page.
    f->BitBtnApplyClick(nullptr);
    EXPECT_FALSE(f->PageBuilt(pgOptions));
    for (const OptionKey &k : storedOptions())
        EXPECT_EQ(optionKeyValue(f, k.file, k.section, k.key), QLatin1String(k.value)) << k.file << " " << k.key;
}

TEST(OptionsLater, TheFirstLookShowsTheStoredOptions)
{
    testsupport::FormFixture f{false, /*optionsLater=*/true};
    startWithStoredOptions(f);
    ui::userSelectTab(f->PageControl1, pgOptions);
    QApplication::processEvents();
    ASSERT_TRUE(f->PageBuilt(pgOptions));

    EXPECT_TRUE(f->Hour24CheckBox->Checked());
    EXPECT_TRUE(f->SunMonCheckBox->Checked());
    EXPECT_FALSE(f->CheckBox16->Checked());  // saints
    EXPECT_FALSE(f->DMS_CheckBox->Checked());
    EXPECT_TRUE(f->CheckBox20->Checked());  // real-time astronomy
    EXPECT_TRUE(f->CheckBox11->Checked());  // brightness controls
    EXPECT_TRUE(f->SynchCheckBox->Checked());
    EXPECT_TRUE(f->CheckBox12->Checked());  // clock digits
    EXPECT_EQ(f->DistanceBox->Text(), "Kilometres");
    EXPECT_EQ(f->TwilightBox->Text(), "Astronomical");
    EXPECT_EQ(f->DaylightCombo->Text(), "None");
    EXPECT_EQ(f->ComboBox6->Text(), "Nature 2");
    EXPECT_EQ(f->HoroscopeList->Text(), "Taurus");  // Capricorn is sign 0
    EXPECT_EQ(f->MiniCalendarBox->Text(), "Next Two Months");
    EXPECT_EQ(f->ComboBox8->ItemIndex(), 3);
    // Chime code 2 is "None".
    EXPECT_EQ(f->ChimeComboBox->Text(), "None");
    // The statistics count from the stored date, which the picker shows and lets be changed.
    EXPECT_FALSE(f->CurrentdateButton1->Checked());
    EXPECT_TRUE(f->CurrentDateButton2->Checked());
    EXPECT_EQ(f->DateTimePicker2->Date(), QDate(2005, 6, 15));
    EXPECT_TRUE(f->DateTimePicker2->isEnabled());
    // The stored calendar font size.
    EXPECT_EQ(f->UpDown4->Position(), 12);
    EXPECT_EQ(f->Edit1->Text(), "12");
    // The preview's week starts on Sunday.
    EXPECT_EQ(f->PreviewHeaderLabels[0]->Caption(), "Su");
    EXPECT_EQ(f->PreviewHeaderLabels[1]->Caption(), "Mo");
}

TEST(OptionsLater, AChangeOnThePageAfterItsFirstLookIsSaved)
{
    testsupport::FormFixture f{false, /*optionsLater=*/true};
    startWithStoredOptions(f);
    ui::userSelectTab(f->PageControl1, pgOptions);
    ui::userToggle(f->Hour24CheckBox);
    ui::userChoose(f->DistanceBox, 3);
    ui::userToggle(f->CurrentdateButton1);
    ui::userClick(f->BitBtnApply);
    EXPECT_EQ(optionKeyValue(f, "VL600.INI", "Settings", "24 Hour Clock: "), "0");
    EXPECT_EQ(optionKeyValue(f, "VL600.INI", "Settings", "Distance Type: "), "3");
    EXPECT_EQ(optionKeyValue(f, "VL600.INI", "Statistics", "Current Date "), "1");
    // The rest as stored.
    EXPECT_EQ(optionKeyValue(f, "VL600.INI", "Settings", "Sunday Monday: "), "1");
    EXPECT_EQ(optionKeyValue(f, "VL2002.INI", "Horoscope", "Starsign: "), "4");
}

// What other pages read from the options works before the Options page exists.
TEST(OptionsLater, TheStoredOptionsTakeEffectWithoutThePage)
{
    testsupport::FormFixture f{false, /*optionsLater=*/true};
    startWithStoredOptions(f);
    EXPECT_TRUE(f->Use24HourClock);
    EXPECT_TRUE(f->WeekStartsSunday);
    EXPECT_FALSE(f->ShowDegreesMinutes);
    EXPECT_EQ(f->HomeDstMode, 2);
    EXPECT_EQ(f->DistanceUnit, 1);
    // Real-time astronomy names the home place in the window's title.
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Velmiro 2009 - "))) << f->windowTitle().toStdString();
    // The calendar's week starts on Sunday.
    EXPECT_EQ(f->CalHeaderLabels[0]->Caption(), "Su");
    // The Location page's coordinates are decimal (London, 51 degrees 30 minutes north).
    f->BuildPage(pgLocation);
    EXPECT_EQ(f->LatitudeEdit->Text(), QStringLiteral("51.51"));
    // The brightness value labels show on the pages with a picture.
    ui::userSelectTab(f->PageControl1, pgEvents);
    QApplication::processEvents();
    ASSERT_NE(f->dxfLabel15, nullptr);
    EXPECT_TRUE(f->dxfLabel15->isVisible());
    EXPECT_FALSE(f->PageBuilt(pgOptions));
}

// The Mini-View's top line, clicked before a panel is chosen, opens the Options page's colour
// grid: the page is made for it.
TEST(OptionsLater, TheMiniViewsTopLineMakesThePageForItsColourGrid)
{
    testsupport::FormFixture f{false, /*optionsLater=*/true};
    f.start();
    ASSERT_FALSE(f->PageBuilt(pgOptions));
    ui::userSelectTab(f->PageControl1, pgMiniView);
    ui::userMouseDown(f->Shape45, ui::mbLeft);
    ASSERT_TRUE(f->PageBuilt(pgOptions));
    EXPECT_FALSE(f->ColorGrid2->isHidden());
    EXPECT_TRUE(f->Hour24CheckBox->isHidden());
}

// The calendar labels of a start with a stored size stand where, and in the size, a change of
// the size on the page puts them.
TEST(OptionsLater, AStoredFontSizeFitsTheLabelsAsAChangeOnThePageDoes)
{
    struct Fit {
        QRect rect;
        int points;
        bool operator==(const Fit &o) const { return rect == o.rect && points == o.points; }
    };
    auto fits = [](testsupport::FormFixture &f) {
        std::vector<Fit> all;
        for (ui::TLabel *l : f->CalendarFontLabels())
            all.push_back({l->geometry(), l->font().pointSize()});
        return all;
    };

    testsupport::FormFixture stored{false, /*optionsLater=*/true};
    testsupport::SetIniKey(stored.fake->file(QStringLiteral("VL600.INI")), QStringLiteral("Fonts"),
                           QStringLiteral("Font Size: 11"), QStringLiteral("10"));
    stored.start();
    ASSERT_FALSE(stored->PageBuilt(pgOptions));
    ui::userSelectTab(stored->PageControl1, pgOptions);
    QApplication::processEvents();

    testsupport::FormFixture changed{false, /*optionsLater=*/true};
    changed.start();
    ui::userSelectTab(changed->PageControl1, pgOptions);
    QApplication::processEvents();
    ASSERT_EQ(changed->UpDown4->Position(), app::kMinCalendarFontSize);  // the factory's 9
    for (int step = app::kMinCalendarFontSize; step < 10; ++step)
        ui::userUpDown(changed->UpDown4, ui::btNext);
    ASSERT_EQ(changed->UpDown4->Position(), 10);

    // The Mini-View is made when first shown; it takes the size in force then.
    for (testsupport::FormFixture *f : {&stored, &changed}) {
        ui::userSelectTab((*f)->PageControl1, pgMiniView);
        QApplication::processEvents();
    }

    const std::vector<Fit> a = fits(stored), b = fits(changed);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), 159u);  // the Calendar page's, the Mini-View's and the preview's
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].rect, b[i].rect);
        EXPECT_EQ(a[i].points, b[i].points);
    }
    // Not one of the labels at the factory size: the stored size is in force.
    EXPECT_EQ(stored->CalDayLabels[0]->font().pointSize(), 10);
}

}  // namespace
