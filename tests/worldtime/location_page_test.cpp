// The Location page on a started main window: the picker, "Store" through the replace dialog,
// "Use" and what follows the home place, the new-city dialog and the daylight-saving tool.
#include "support/form_fixture.h"

#include "base/ini_file.h"
#include "base/picture_file.h"
#include "base/text_file_io.h"
#include "support/full_disk.h"
#include "support/mend_step.h"
#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "ui/win_color.h"
#include "worldtime/core/location_lists.h"
#include "worldtime/new_city_form.h"
#include "worldtime/replace_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

const QString kFixtures = QStringLiteral(VELMIRO_TEST_DATA_DIR "/worldtime/");

QStringList fixtureLines(const QString &name)
{
    QStringList lines;
    EXPECT_TRUE(base::ReadTextLines(kFixtures + name, lines)) << name.toStdString();
    return lines;
}

// One record of a list file: the fourteen fields, the slot when the list keeps one, a blank.
QStringList record(const QStringList &fields, const QString &slot = QString())
{
    QStringList lines = fields;
    if (!slot.isNull())
        lines << slot;
    return lines << QString();
}

const QStringList kNoRule{QStringLiteral("No"), "0", "0", "0", "0", "0", "0"};
const QStringList kUkRule{QStringLiteral("Yes"), "0", "6", "3", "0", "6", "10"};

// The user-defined list of these tests, by city: Abuja, Bergen (slot 1, the oldest),
// Cuzco, Durban, Eilat, Fiji Test, Gdansk, Harare (slot 8, the newest).
QStringList userPlaces()
{
    QStringList lines{QStringLiteral("8"), QString()};
    const struct {
        const char *city, *country, *lat, *ns, *lon, *we, *zone;
        bool uk;
        const char *slot;
    } places[] = {
        {"Abuja", "Nigeria", "9.08", "N", "7.40", "E", "2", false, "4"},
        {"Bergen", "Norway", "60.39", "N", "5.32", "E", "2", true, "1"},
        {"Cuzco", "Peru", "13.53", "S", "71.97", "W", "3", false, "2"},
        {"Durban", "South Africa", "29.86", "S", "30.00", "E", "2", false, "3"},
        {"Eilat", "Israel", "29.56", "N", "34.95", "E", "2", false, "5"},
        {"Fiji Test", "Fiji", "18.14", "S", "178.44", "E", "7", false, "6"},
        {"Gdansk", "Poland", "54.35", "N", "18.65", "E", "2", true, "7"},
        {"Harare", "Zimbabwe", "17.83", "S", "31.05", "E", "2", false, "8"},
    };
    for (const auto &p : places)
        lines << record(QStringList{p.city, p.country, p.lat, p.ns, p.lon, p.we, p.zone} + (p.uk ? kUkRule : kNoRule),
                        QLatin1String(p.slot));
    return lines;
}

class LocationPage : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        // Summer in both hemispheres' northern half: London and New York keep summer time.
        f.fake->clock->current = QDateTime(QDate(2009, 7, 1), QTime(10, 30, 0));
        // The favourites and zones of the core tests: London is home (slot 8) at position 4.
        write(QStringLiteral("Data/Memorised Locations.TXT"), fixtureLines(QStringLiteral("favourites_fixture.TXT")));
        write(QStringLiteral("Data/TimeZones.TXT"), fixtureLines(QStringLiteral("zones_fixture.TXT")));
        write(QStringLiteral("Data/User Defined.TXT"), userPlaces());
        for (const auto &[key, value] : {std::pair{"Location Code: ", "3"}, std::pair{"Continent: ", "10"},
                                         std::pair{"Mem Location: ", "4"}, std::pair{"Mem Continent: ", "10"}})
            setKey(QStringLiteral("Data/SCHEMES.INI"), QStringLiteral("Location"), QLatin1String(key),
                   QLatin1String(value));
        // Coordinates in decimal degrees unless a test asks for degrees and minutes.
        setKey(QStringLiteral("VL2005.INI"), QStringLiteral("Location"), QStringLiteral("DMS:"), QStringLiteral("0"));
        // "Maximise Sundial" up (the zone map flag set), so the globe takes each list's zoom.
        setKey(QStringLiteral("VL2004.INI"), QStringLiteral("Zone"), QStringLiteral("Zone Map: "), QStringLiteral("1"));
        f.start();
        ui::userSelectTab(f->PageControl1, pgLocation);
        // The home-place menu belongs to the Sundial page, made when first shown.
        f->BuildPage(pgSundial);
        f.fake->dialogs->shown.clear();
    }

    void write(const QString &relative, const QStringList &lines)
    {
        const QString path = f.fake->file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(base::ReplaceFile(path, base::EncodeTextLines(lines)));
    }
    QStringList read(const QString &relative) const
    {
        QStringList lines;
        EXPECT_TRUE(base::ReadTextLines(f.fake->file(relative), lines));
        return lines;
    }
    // The new place's dialog opened and filled in, ready for its OK.
    TNewCityForm *newPlaceFilledIn()
    {
        ui::userClick(f->Button1);
        TNewCityForm *d = f->NewCityForm;
        ui::userSetText(d->NewCityEdit, QStringLiteral("Testville"));
        ui::userSetText(d->NewCountryEdit, QStringLiteral("Testland"));
        ui::userSetText(d->LatitudeEdit, QStringLiteral("45.5"));
        ui::userSetText(d->LongitudeEdit, QStringLiteral("30"));
        ui::userChoose(d->NewTimeZoneCombo, 1);
        return d;
    }
    QByteArray bytes(const QString &relative) const
    {
        QFile file(f.fake->file(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void setKey(const QString &relative, const QString &section, const QString &key, const QString &value)
    {
        base::IniFile ini;
        ini.load(f.fake->file(relative));
        ini.writeString(section, key, value);
        ASSERT_TRUE(ini.save(f.fake->file(relative)));
    }
    QString key(const QString &relative, const QString &section, const QString &key) const
    {
        base::IniFile ini;
        ini.load(f.fake->file(relative));
        return ini.readString(section, key, QStringLiteral("<missing>"));
    }
    worldtime::LocationListFile favourites() const
    {
        return worldtime::ParseLocationList(read(QStringLiteral("Data/Memorised Locations.TXT")), 16);
    }
    QStringList cities(const worldtime::LocationListFile &file) const
    {
        QStringList out;
        for (const auto &r : file.records)
            out << r.City + QLatin1Char('/') + r.Slot;
        return out;
    }

    void chooseList(int list) { ui::userChoose(f->ContinentCombo, list); }
    void chooseCity(const QString &city)
    {
        const int i = f->CityCombo->findText(city);
        ASSERT_GE(i, 0) << city.toStdString();
        ui::userChoose(f->CityCombo, i);
    }
    void show(int list, const QString &city)
    {
        chooseList(list);
        chooseCity(city);
    }
    QStringList ruleBoxes()
    {
        QStringList out;
        for (ui::TComboBox *b :
             std::initializer_list<ui::TComboBox *>{f->DSTStartDayCombo, f->DSTStartWeekCombo, f->DSTStartMonthCombo,
                                                    f->DSTEndDayCombo, f->DSTEndWeekCombo, f->DSTEndMonthCombo})
            out << b->Text();
        return out;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
};

// ---- The picker ------------------------------------------------------------------------------------

TEST_F(LocationPage, EachListSetsItsButtonsAndHeadings)
{
    const struct {
        int list;
        bool edit, store;
        const char *above, *beside;  // the headings over the city box and the country box
    } cases[] = {
        {0, false, true, "Location", "Country"},   {9, true, true, "Location", "Country"},
        {10, false, false, "Location", "Country"}, {11, false, true, "Country", "Location"},
        {12, false, true, "Country", "Location"},  {6, false, true, "Location", "Country"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        chooseList(c.list);
        EXPECT_EQ(f->Button5->isEnabled(), c.edit);
        EXPECT_EQ(f->MemoriseButton->isEnabled(), c.store);
        EXPECT_EQ(f->Button4->isEnabled(), c.store);
        EXPECT_EQ(f->Label495->Caption(), QLatin1String(c.above));
        EXPECT_EQ(f->Label496->Caption(), QLatin1String(c.beside));
        // The list's first place is shown.
        EXPECT_EQ(f->CityCombo->ItemIndex(), 0);
        EXPECT_EQ(f->CurrentCity.City, f->CityCombo->Text());
    }
}

TEST_F(LocationPage, ThePlaceFillsTheBoxesAndTheGlobeTurnsToIt)
{
    show(worldtime::UserDefinedList, QStringLiteral("Durban"));
    EXPECT_EQ(f->CountryEdit->Text(), "South Africa");
    EXPECT_EQ(f->LatitudeEdit->Text(), "29.86");
    EXPECT_EQ(f->BearingNSEdit->Text(), "S");
    EXPECT_EQ(f->LongitudeEdit->Text(), "30.00");
    EXPECT_EQ(f->BearingWEEdit->Text(), "E");
    EXPECT_EQ(f->TimeZoneEdit->Text(), "(+01.00) UTC+01:00 Paris");
    EXPECT_EQ(f->CurrentCity.Slot, "3");
    // A place without daylight saving shows "N/A" in all six rule boxes.
    EXPECT_EQ(ruleBoxes(), QStringList(6, QStringLiteral("N/A")));
    // 30 E: west-positive -30 for the program, +30 for the globe, which also selects there.
    EXPECT_DOUBLE_EQ(f->CurrentLongitude, -30.0);
    EXPECT_DOUBLE_EQ(f->CurrentLatitude, -29.86);
    EXPECT_DOUBLE_EQ(f->Globe42View.CentreLongitude, 30.0);
    EXPECT_DOUBLE_EQ(f->Globe42View.CentreLatitude, -29.86);
    EXPECT_DOUBLE_EQ(f->Globe42View.SelectedLongitude, 30.0);
    EXPECT_DOUBLE_EQ(f->Globe42View.ScaleFactor, 4.2438e-06);
    EXPECT_EQ(f->GlobeCityName, "Durban");

    // A rule shows as day, weekday and month.
    show(worldtime::UserDefinedList, QStringLiteral("Bergen"));
    EXPECT_EQ(ruleBoxes(), QStringList({"Last", "Sunday", "March", "Last", "Sunday", "October"}));
    // Degrees and minutes when the option is on.
    f->ShowDegreesMinutes = true;
    chooseCity(QStringLiteral("Bergen"));
    EXPECT_EQ(f->LatitudeEdit->Text(), QStringLiteral("60") + QChar(0x00B0) + QStringLiteral("23'"));
}

TEST_F(LocationPage, ListZoomAndTheWholeMap)
{
    const struct {
        int list;
        double scale;
    } zooms[] = {{2, 1.73286e-06}, {3, 7.7889e-07},  {4, 7.1199e-07},  {5, 1.11248e-06},
                 {6, 1.3906e-06},  {7, 1.11248e-06}, {8, 1.38626e-06}, {1, 4.2438e-06}};
    for (const auto &z : zooms) {
        chooseList(z.list);
        EXPECT_DOUBLE_EQ(f->Globe42View.ScaleFactor, z.scale) << z.list;
    }
    // The capitals and the master list keep the zoom they find.
    chooseList(worldtime::CapitalsList);
    EXPECT_DOUBLE_EQ(f->Globe42View.ScaleFactor, 4.2438e-06);
    chooseList(worldtime::AlphaList);
    EXPECT_DOUBLE_EQ(f->Globe42View.ScaleFactor, 4.2438e-06);
}

TEST_F(LocationPage, TheMapLabelFlipsBeforeTheMapsEdge)
{
    show(worldtime::UserDefinedList, QStringLiteral("Fiji Test"));
    // 178.44 E, 18.14 S: x = round(178.44 * 1.068 + 195) = 386, y = round(18.14 * 1.5444 + 264) = 292.
    // "' Fiji Test" is 3 + 4 + 7 + 3 + 5 + 3 + 4 + 7 + 7 + 7 + 5 = 55 wide, plus 6: 61 > 390 - 386.
    EXPECT_EQ(f->LocationLabel->Caption(), "Fiji Test '");
    EXPECT_EQ(f->LocationLabel->Left(), 386 - 2 - (61 - 10));
    EXPECT_EQ(f->LocationLabel->Top(), 293);
    EXPECT_FALSE(f->LocationLabel->isVisible());
}

TEST_F(LocationPage, HomeLocationButtonBringsBackTheSavedListAndCity)
{
    show(1, QStringLiteral("Berlin"));
    ui::userClick(f->ToolButton38);
    EXPECT_EQ(f->ContinentCombo->ItemIndex(), worldtime::MemorisedList);
    EXPECT_EQ(f->CityCombo->ItemIndex(), 3);
    EXPECT_EQ(f->CurrentCity.City, "London");
}

TEST_F(LocationPage, RightClicksShrinkTheWindowAndShowTheRuleTool)
{
    EXPECT_FALSE(f->Button9->Visible());
    ui::userMouseDown(f->BitBtn54, ui::mbRight);
    EXPECT_TRUE(f->Button9->Visible());
    ui::userMouseDown(f->BitBtn54, ui::mbRight);
    EXPECT_FALSE(f->Button9->Visible());

    ui::userMouseDown(f->Label494, ui::mbLeft);
    EXPECT_EQ(f->ClientHeight(), 454);
    ui::userMouseDown(f->Label494, ui::mbRight);
    EXPECT_EQ(f->ClientHeight(), 172);
}

// ---- Store, Original Store, Use ------------------------------------------------------------------

TEST_F(LocationPage, StoreOverTheOldestKeepsItsSlotAndResorts)
{
    show(worldtime::UserDefinedList, QStringLiteral("Durban"));
    ui::userClick(f->Button16);
    TReplaceForm *d = f->ReplaceForm;
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Replace Favourite");
    EXPECT_EQ(d->UpperLabels[1]->Caption(), "Berlin, Germany");
    EXPECT_EQ(d->UpperLabels[9]->Caption(), "Durban, South Africa");
    EXPECT_EQ(d->LowerLabels[9]->Caption(), QStringLiteral("29.86%1 S, 30.00%1 E; TZ: +01.00").arg(QChar(0x00B0)));
    // The home (London, row 4) is never offered.
    EXPECT_FALSE(d->UpperLabels[4]->isEnabled());
    EXPECT_TRUE(d->UpperLabels[7]->isEnabled());

    // Sydney, row 7, holds slot "1".
    ui::userClick(d->LowerLabels[7]);
    EXPECT_EQ(f->Favourites.ReplaceIndex, 7);
    EXPECT_EQ(d->Shapes[7]->BrushColor(), ui::clNavy);
    EXPECT_EQ(d->Shapes[1]->BrushColor(), ui::clWhite);
    f.fake->dialogs->answers = {platform::BtnNo};  // not as the home place
    ui::userClick(d->Button2);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(cities(favourites()), QStringList({"Berlin/2", "Delhi/3", "Durban/1", "Kuala Lumpur/4", "London/8",
                                                 "New York/5", "Paris/6", "Tokyo/7"}));
    // The stored place keeps its list text; the others are rewritten with two decimals.
    const worldtime::LocationListFile file = favourites();
    EXPECT_EQ(file.records[2].Latitude, "29.86");
    EXPECT_EQ(file.records[0].Latitude, "52.52");
    // The home moved to position 5; the saved list is the favourites, so the code follows.
    EXPECT_EQ(key("Data/SCHEMES.INI", "Location", "Mem Location: "), "5");
    EXPECT_EQ(key("Data/SCHEMES.INI", "Location", "Location Code: "), "4");
    EXPECT_EQ(f->Favourites.FavouriteCities[3], "Durban");
    EXPECT_EQ(messages(), QStringList({"Do you wish to use this place as your home location?"}));
}

TEST_F(LocationPage, StoringAFavouriteAgainIsRefused)
{
    const QByteArray before = bytes(QStringLiteral("Data/Memorised Locations.TXT"));
    show(1, QStringLiteral("Berlin"));
    ui::userClick(f->Button16);
    ui::userClick(f->MemoriseButton);
    EXPECT_EQ(messages(),
              QStringList(2, QStringLiteral("City chosen already in favourites! Please choose another city.")));
    EXPECT_FALSE(f->ReplaceForm->isVisible());
    EXPECT_EQ(bytes(QStringLiteral("Data/Memorised Locations.TXT")), before);
}

TEST_F(LocationPage, TheFirstReplaceDialogNeverPreselectsTheHome)
{
    // With the home in position 1 the dialog starts on row 2.
    QStringList lines = fixtureLines(QStringLiteral("favourites_fixture.TXT"));
    lines[2 + 14] = QStringLiteral("8");           // Berlin becomes home
    lines[2 + 3 * 16 + 14] = QStringLiteral("2");  // London gives up slot 8
    write(QStringLiteral("Data/Memorised Locations.TXT"), lines);
    show(worldtime::UserDefinedList, QStringLiteral("Eilat"));
    ui::userClick(f->Button16);
    EXPECT_EQ(f->Favourites.ReplaceIndex, 2);
    EXPECT_FALSE(f->ReplaceForm->UpperLabels[1]->isEnabled());
}

TEST_F(LocationPage, UseSwapsSlotsAndEverythingFollowsTheNewHome)
{
    EXPECT_EQ(f->Home.HomeTitle, "London, United Kingdom");
    ASSERT_TRUE(f->Label492);
    EXPECT_TRUE(f->Label492->Caption().startsWith(QStringLiteral("London, United Kingdom [")))
        << f->Label492->Caption().toStdString();
    // The calendar shows 1 July 2009 with London's summer time, 29 March .. 25 October.
    EXPECT_EQ(f->Home.HomeDstStart, 88);
    EXPECT_EQ(f->Home.HomeDstEnd, 298);
    const QString londonSunLine = f->Label487->Caption();
    show(worldtime::MemorisedList, QStringLiteral("New York"));
    f.fake->dialogs->answers = {platform::BtnOk, platform::BtnNo};
    ui::userClick(f->UseButton);

    // New York (slot 5) becomes "8"; London takes "5".
    EXPECT_EQ(cities(favourites()), QStringList({"Berlin/2", "Delhi/3", "Kuala Lumpur/4", "London/5", "New York/8",
                                                 "Paris/6", "Sydney/1", "Tokyo/7"}));
    EXPECT_EQ(key("Data/SCHEMES.INI", "Location", "Mem Location: "), "5");
    EXPECT_EQ(key("Data/SCHEMES.INI", "Location", "Location Code: "), "4");
    EXPECT_EQ(key("Data/SCHEMES.INI", "Location", "Continent: "), "10");
    const QString degree(QChar(0x00B0));
    EXPECT_EQ(messages(), QStringList({QStringLiteral("New home location for Velmiro chosen!\rNew York, US "
                                                      "[40.71%1 N, 74.01%1 W]")
                                           .arg(degree),
                                       QStringLiteral("Your computer's time zone does not match your selected home "
                                                      "time zone!\rDo you wish to change the computer's time zone?")}));

    // The home globals: position, zone, the US window of 2009 (8 March .. 1 November).
    EXPECT_EQ(f->Home.HomeTitle, "New York, United States");
    // The home record's coordinates are the favourites' two-decimal texts.
    EXPECT_DOUBLE_EQ(f->Home.HomeLatitude, 40.71);
    EXPECT_DOUBLE_EQ(f->Home.HomeLongitude, 74.01);
    EXPECT_DOUBLE_EQ(f->Home.HomeTimeZone, -5.0);
    EXPECT_EQ(f->Home.HomeDstStartNow, 67);
    EXPECT_EQ(f->Home.HomeDstEndNow, 305);
    EXPECT_EQ(f->Home.DstInForceNow, 1);
    EXPECT_DOUBLE_EQ(f->Globe41View.CentreLongitude, -74.01);
    EXPECT_DOUBLE_EQ(f->Globe41View.CentreLatitude, 16.0);
    const QString summary = QStringLiteral("New York, US [40.71%1 N, 74.01%1 W], TZ: -05.00, DST: Active").arg(degree);
    EXPECT_EQ(f->Home.HomeSummary, summary);
    // The home's item of the favourites menu is checked, the old home's not.
    ASSERT_TRUE(f->FavouriteMenuItems[5] && f->FavouriteMenuItems[4]);
    EXPECT_TRUE(f->FavouriteMenuItems[5]->isChecked());
    EXPECT_FALSE(f->FavouriteMenuItems[4]->isChecked());
    // The Calendar page's header and the reports' location line name the new home.
    EXPECT_TRUE(f->HomeLineText.startsWith(QStringLiteral("New York, United States [")))
        << f->HomeLineText.toStdString();
    EXPECT_TRUE(f->HomeLineText.endsWith(QStringLiteral("], TZ: -05.00"))) << f->HomeLineText.toStdString();
    EXPECT_EQ(f->Label492->Caption(), f->HomeLineText);
    // The home lines of the pages, built or not yet.
    for (const auto &[line, name] :
         {std::pair{&TForm1::AstroLabel319, "AstroLabel319"}, std::pair{&TForm1::MoonLabel353, "MoonLabel353"},
          std::pair{&TForm1::Label11, "Label11"}})
        EXPECT_EQ(f->PageLine(line), summary) << name;

    // The calendar follows at once: the US window of 2009, 8 March .. 1 November, and the sun
    // line of New York.
    EXPECT_EQ(f->Home.HomeDstStart, 67);
    EXPECT_EQ(f->Home.HomeDstEnd, 305);
    // New York on 1 July 2009 (NOAA): sunrise 5:28 or 5:29 am, sunset 8:31 pm, daylight time.
    EXPECT_TRUE(londonSunLine.startsWith(QStringLiteral("Rise: 4:4"))) << londonSunLine.toStdString();
    EXPECT_TRUE(f->Label487->Caption().startsWith(QStringLiteral("Rise: 5:2"))) << f->Label487->Caption().toStdString();
    EXPECT_TRUE(f->Label487->Caption().contains(QStringLiteral("Set: 8:31 pm")));

    // The next tick and the calendar's other years follow too: the US rule of 2010 gives
    // 14 March and 7 November.
    f.fake->clock->advance(60 * 1000);
    f->Timer1Timer(nullptr);
    // The world clocks count from the new home: London (summer time, UTC+1) is five hours
    // ahead of New York (UTC-4).
    ASSERT_TRUE(f->CellSunLabels[4] && f->CellSunLabels[5]);
    EXPECT_EQ(f->CellSunLabels[4]->Caption(), "+5 hrs 0 mins");
    EXPECT_EQ(f->CellSunLabels[5]->Caption(), "0 hrs 0 mins");
    ui::userSelectTab(f->PageControl1, pgCalendar);
    ui::userSetDate(f->DateTimePicker1, QDate(2010, 6, 1));
    EXPECT_EQ(f->Home.HomeDstStart, 73);
    EXPECT_EQ(f->Home.HomeDstEnd, 311);
    ASSERT_TRUE(f->DSTClockImage);
    EXPECT_TRUE(f->DSTClockImage->Visible());
}

TEST_F(LocationPage, UseRefusesTheHomeAndPlacesThatAreNotFavourites)
{
    const QByteArray before = bytes(QStringLiteral("Data/Memorised Locations.TXT"));
    show(worldtime::MemorisedList, QStringLiteral("London"));
    ui::userClick(f->UseButton);
    show(worldtime::UserDefinedList, QStringLiteral("Eilat"));
    ui::userClick(f->UseButton);
    EXPECT_EQ(messages(),
              QStringList({"Your chosen city is already the default home location!\rPlease choose another city.",
                           "Your chosen city is not in your favourites!\rPlease click the Store button instead."}));
    EXPECT_EQ(bytes(QStringLiteral("Data/Memorised Locations.TXT")), before);
    EXPECT_EQ(f->Home.HomeTitle, "London, United Kingdom");
}

TEST_F(LocationPage, AFailedWriteNamesTheFileAndChangesNothing)
{
    const QByteArray before = bytes(QStringLiteral("Data/Memorised Locations.TXT"));
    show(worldtime::MemorisedList, QStringLiteral("New York"));
    {
        testsupport::ScopedFileSizeLimit full(64);
        ui::userClick(f->UseButton);
    }
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(f.fake->dialogs->shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(messages()[0].contains(QStringLiteral("Memorised Locations.TXT"))) << messages()[0].toStdString();
    EXPECT_EQ(bytes(QStringLiteral("Data/Memorised Locations.TXT")), before);
    EXPECT_EQ(f->Home.HomeTitle, "London, United Kingdom");
    EXPECT_EQ(f->MemLocationSlot, 4);
    EXPECT_EQ(key("Data/SCHEMES.INI", "Location", "Mem Location: "), "4");
}

// ---- The new-city dialog ---------------------------------------------------------------------------

worldtime::TLocationRec userPlace(const worldtime::LocationListFile &file, const QString &city)
{
    for (const auto &r : file.records)
        if (r.City == city)
            return r;
    return {};
}

TEST_F(LocationPage, ANewPlaceInDegreesAndMinutesJoinsTheRing)
{
    ui::userClick(f->Button1);
    TNewCityForm *d = f->NewCityForm;
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Add A New User Defined Location");
    EXPECT_EQ(d->NewTimeZoneCombo->ItemIndex(), -1);  // the test's zone list has seven lines
    EXPECT_TRUE(d->DSTNoRadio->Checked());
    EXPECT_FALSE(d->DSTStartDayCombo->isEnabled());

    ui::userSetText(d->NewCityEdit, QStringLiteral("Testville"));
    ui::userSetText(d->NewCountryEdit, QStringLiteral("Testland"));
    ui::userToggle(d->CheckBox1);
    EXPECT_TRUE(d->LatDegEdit->isVisible());
    ui::userSetText(d->LatDegEdit, QStringLiteral("45"));
    ui::userSetText(d->LatMinEdit, QStringLiteral("30"));
    ui::userSetText(d->LonDegEdit, QStringLiteral("30"));
    ui::userChoose(d->BearingWECombo, 1);
    // Without a zone the place is refused: no reader could resolve zone "0".
    ui::userClick(d->Button2);
    EXPECT_EQ(messages(), QStringList({"You must choose a time zone!"}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->LatitudeEdit->Text(), "45.50000");

    f.fake->dialogs->shown.clear();
    ui::userChoose(d->NewTimeZoneCombo, 1);
    f.fake->dialogs->answers = {platform::BtnYes, platform::BtnNo, platform::BtnOk};
    ui::userClick(d->Button2);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(messages(),
              QStringList({"You have not selected a Daylight Saving Time Rule!\rAll times for this location will "
                           "ignore Daylight Savings.\rAre you sure that this is correct?",
                           "Do you wish to add this location to your favourites?",
                           "New location added to your User Defined list!\rSelect User Defined Location as your "
                           "Continent to access it.\rYour new city will then appear in the Location list for you "
                           "to use."}));
    const worldtime::LocationListFile file =
        worldtime::ParseLocationList(read(QStringLiteral("Data/User Defined.TXT")), 16);
    EXPECT_EQ(cities(file), QStringList({"Abuja/3", "Cuzco/1", "Durban/2", "Eilat/4", "Fiji Test/5", "Gdansk/6",
                                         "Harare/7", "Testville/8"}));
    const worldtime::TLocationRec added = userPlace(file, QStringLiteral("Testville"));
    EXPECT_EQ(QStringList({added.Country, added.Latitude, added.BearingNS, added.Longitude, added.BearingWE,
                           added.TimeZone, added.Dst, added.StartDay, added.EndMonth}),
              QStringList({"Testland", "45.50000", "N", "30.00000", "E", "2", "No", "0", "0"}));
}

// A place given in degrees and whole minutes is stored with five decimals (8°32' as 8.53333,
// a hair under the minute) and shows the minutes it was given in: in the Replace Favourite
// dialog, on the Location page and in its favourite cell once stored.
TEST_F(LocationPage, APlaceGivenInDegreesAndMinutesShowsTheMinutesGiven)
{
    f->ShowDegreesMinutes = true;
    const QString deg = QString(QChar(0x00B0));
    struct Case {
        const char *city;
        const char *latDeg, *latMin, *lonDeg, *lonMin;
        const char *latitude, *longitude;  // as stored
        QString shownLatitude, shownLongitude;
    };
    const Case cases[] = {
        {"Zurich", "47", "22", "8", "32", "47.36667", "8.53333", "47" + deg + "22'", "8" + deg + "32'"},
        {"Lastminute", "0", "59", "179", "59", "0.98333", "179.98333", "0" + deg + "59'", "179" + deg + "59'"},
        {"Thirtyone", "12", "31", "0", "1", "12.51667", "0.01667", "12" + deg + "31'", "0" + deg + "01'"},
    };
    for (const Case &c : cases) {
        ui::userClick(f->Button1);
        TNewCityForm *d = f->NewCityForm;
        ASSERT_TRUE(d);
        ui::userSetText(d->NewCityEdit, QLatin1String(c.city));
        ui::userSetText(d->NewCountryEdit, QStringLiteral("Testland"));
        if (!d->CheckBox1->Checked())
            ui::userToggle(d->CheckBox1);
        ui::userSetText(d->LatDegEdit, QLatin1String(c.latDeg));
        ui::userSetText(d->LatMinEdit, QLatin1String(c.latMin));
        ui::userSetText(d->LonDegEdit, QLatin1String(c.lonDeg));
        ui::userSetText(d->LonMinEdit, QLatin1String(c.lonMin));
        ui::userChoose(d->BearingWECombo, 1);
        ui::userChoose(d->NewTimeZoneCombo, 1);
        f.fake->dialogs->answers = {platform::BtnYes, platform::BtnYes};  // no rule; into the favourites
        ui::userClick(d->Button2);
        const worldtime::TLocationRec added = userPlace(
            worldtime::ParseLocationList(read(QStringLiteral("Data/User Defined.TXT")), 16), QLatin1String(c.city));
        EXPECT_EQ(added.Latitude, c.latitude) << c.city;
        EXPECT_EQ(added.Longitude, c.longitude) << c.city;

        // The store's dialog: the place in its ninth row.
        TReplaceForm *r = f->ReplaceForm;
        ASSERT_TRUE(r && r->isVisible()) << c.city;
        EXPECT_TRUE(r->LowerLabels[9]->Caption().startsWith(c.shownLatitude + " N, " + c.shownLongitude + " E; TZ: "))
            << r->LowerLabels[9]->Caption().toStdString();
        // The Location page.
        EXPECT_EQ(f->LatitudeEdit->Text(), c.shownLatitude) << c.city;
        EXPECT_EQ(f->LongitudeEdit->Text(), c.shownLongitude) << c.city;
        // Stored over Berlin, in the first row (never the home): its cell shows it.
        ui::userClick(r->LowerLabels[1]);
        f.fake->dialogs->answers = {platform::BtnNo};  // not as the home place
        ui::userClick(r->Button2);
        bool shown = false;
        for (int k = 1; k <= worldtime::FavouriteCount; ++k) {
            if (f->Favourites.FavouriteCities[std::size_t(k)] != QLatin1String(c.city))
                continue;
            shown = true;
            EXPECT_EQ(f->CellCoordinateLabels[std::size_t(k)]->Caption(),
                      c.shownLatitude + " N, " + c.shownLongitude + " E")
                << c.city;
        }
        EXPECT_TRUE(shown) << c.city;
        f.fake->dialogs->shown.clear();
    }
}

// The coordinate boxes of one mode only show, in "New" and "Edit" alike: in degrees and minutes
// nothing of the decimal boxes shows between the degree and the minute box.
TEST_F(LocationPage, TheNewCityDialogShowsTheBoxesOfItsModeOnly)
{
    const auto check = [this](bool dms, const char *how) {
        TNewCityForm *d = f->NewCityForm;
        for (ui::TEdit *e : {d->LatDegEdit, d->LatMinEdit, d->LonDegEdit, d->LonMinEdit})
            EXPECT_EQ(e->isVisible(), dms) << how << " " << e->objectName().toStdString();
        for (ui::TEdit *e : {d->LatitudeEdit, d->LongitudeEdit})
            EXPECT_EQ(e->isVisible(), !dms) << how << " " << e->objectName().toStdString();
        if (!dms)
            return;
        for (const auto &[degrees, minutes] :
             {std::pair{d->LatDegEdit, d->LatMinEdit}, std::pair{d->LonDegEdit, d->LonMinEdit}}) {
            ASSERT_LT(degrees->geometry().right() + 1, minutes->geometry().left()) << how;
            for (int x = degrees->geometry().right() + 1; x < minutes->geometry().left(); ++x) {
                const QWidget *under = d->childAt(x, degrees->geometry().center().y());
                EXPECT_EQ(under, nullptr) << how << " x " << x << ": " << under->objectName().toStdString();
            }
        }
    };
    ui::userClick(f->Button1);
    TNewCityForm *d = f->NewCityForm;
    ASSERT_TRUE(d);
    check(false, "new");
    ui::userToggle(d->CheckBox1);
    check(true, "new, D°M' ticked");
    ui::userToggle(d->CheckBox1);
    check(false, "new, D°M' unticked");
    ui::userToggle(d->CheckBox1);
    ui::userClick(d->Button1);

    show(worldtime::UserDefinedList, QStringLiteral("Gdansk"));
    ui::userClick(f->Button5);
    check(true, "edit, D°M' as left");
    ui::userToggle(d->CheckBox1);
    check(false, "edit, D°M' unticked");
    ui::userClick(d->Button1);
    // "New" with the option of degrees and minutes on ticks the box.
    f->ShowDegreesMinutes = true;
    ui::userClick(f->Button1);
    check(true, "new, by the option");
}

// "Edit" on a place of the user's own shows its stored coordinates in the degree and minute
// boxes as the Location page shows them: the minutes they were given in, and a value inside a
// minute cut to that minute.
TEST_F(LocationPage, EditingShowsTheStoredMinutesInTheDegreeAndMinuteBoxes)
{
    const struct {
        const char *latitude, *longitude;
        const char *latDeg, *latMin, *lonDeg, *lonMin;
    } cases[] = {
        {"47.36666", "8.53333", "47", "22", "8", "32"},
        {"0.99999", "179.99999", "1", "00", "180", "00"},
        {"54.35", "18.6590", "54", "21", "18", "39"},  // 18°39.54', as the page shows it
    };
    for (const auto &c : cases) {
        QStringList lines = userPlaces();
        const int gdansk = 2 + 6 * 16;  // the seventh record
        ASSERT_EQ(lines[gdansk], "Gdansk");
        lines[gdansk + 2] = QLatin1String(c.latitude);
        lines[gdansk + 4] = QLatin1String(c.longitude);
        write(QStringLiteral("Data/User Defined.TXT"), lines);
        show(worldtime::UserDefinedList, QStringLiteral("Gdansk"));
        ui::userClick(f->Button5);
        TNewCityForm *d = f->NewCityForm;
        ASSERT_TRUE(d);
        EXPECT_EQ(
            QStringList({d->LatDegEdit->Text(), d->LatMinEdit->Text(), d->LonDegEdit->Text(), d->LonMinEdit->Text()}),
            QStringList({c.latDeg, c.latMin, c.lonDeg, c.lonMin}))
            << c.latitude << " " << c.longitude;
        ui::userClick(d->Button1);
    }
}

// Every text that writes a coordinate with its bearing puts one blank between them, in degrees
// and minutes (the minutes the place was given in: 8.53333 is 8°32') and in decimals.
TEST_F(LocationPage, EachCoordinateTextHasOneBlankBeforeItsBearing)
{
    const QString deg = QString(QChar(0x00B0));
    QStringList lines = userPlaces();
    const int gdansk = 2 + 6 * 16;  // the seventh record
    ASSERT_EQ(lines[gdansk], "Gdansk");
    lines[gdansk + 2] = QStringLiteral("47.36667");
    lines[gdansk + 4] = QStringLiteral("8.53333");
    write(QStringLiteral("Data/User Defined.TXT"), lines);
    enum class Text { ReplaceRow, HomeLine };
    const struct {
        Text text;
        bool degreesMinutes;
        QString starts;
    } cases[] = {
        {Text::ReplaceRow, true, "47" + deg + "22' N, 8" + deg + "32' E; TZ: "},
        {Text::ReplaceRow, false, "47.37" + deg + " N, 8.53" + deg + " E; TZ: "},
        {Text::HomeLine, true, "Gdansk, Poland [47" + deg + "22' N, 8" + deg + "32' E], TZ: "},
        {Text::HomeLine, false, "Gdansk, Poland [47.37" + deg + " N, 8.53" + deg + " E], TZ: "},
    };
    for (const auto &c : cases) {
        f->ShowDegreesMinutes = c.degreesMinutes;
        show(worldtime::UserDefinedList, QStringLiteral("Gdansk"));
        QString text;
        switch (c.text) {
        case Text::ReplaceRow:
            // "Memorise": the store's dialog shows the place in its ninth row.
            ui::userClick(f->Button16);
            ASSERT_TRUE(f->ReplaceForm && f->ReplaceForm->isVisible());
            text = f->ReplaceForm->LowerLabels[9]->Caption();
            ui::userClick(f->ReplaceForm->Button1);
            break;
        case Text::HomeLine:
            // The line the Calendar page and the reports show for the place as the home.
            f->RebuildHomeLine();
            text = f->HomeLineText;
            break;
        }
        EXPECT_TRUE(text.startsWith(c.starts)) << text.toStdString() << " (" << c.starts.toStdString() << ")";
    }
}

TEST_F(LocationPage, AFailedWriteOfTheUserPlacesKeepsTheDialogAndTheFile)
{
    const QByteArray before = bytes(QStringLiteral("Data/User Defined.TXT"));
    TNewCityForm *d = newPlaceFilledIn();
    f.fake->dialogs->answers = {platform::BtnYes, platform::BtnOk};
    {
        testsupport::ScopedFileSizeLimit full(64);
        ui::userClick(d->Button2);
    }
    ASSERT_EQ(f.fake->dialogs->shown.size(), 2);
    EXPECT_EQ(f.fake->dialogs->shown[1].kind, platform::MsgKind::Error);
    EXPECT_TRUE(messages()[1].contains(QStringLiteral("User Defined.TXT"))) << messages()[1].toStdString();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->NewCityEdit->Text(), "Testville");
    EXPECT_EQ(bytes(QStringLiteral("Data/User Defined.TXT")), before);
}

// The user-defined list missing: choosing it is told, with the copy installed with Velmiro to put
// back, and the program goes on; a new place starts the list afresh. Once the choice stopped the
// program with the factory settings, which replace every settings and data file, as its only step.
TEST_F(LocationPage, AMissingUserDefinedListIsToldWithTheCopyToPutBackAndANewPlaceStartsItAfresh)
{
    const QString list = f.fake->file(QStringLiteral("Data/User Defined.TXT"));
    ASSERT_TRUE(QFile::remove(list));
    try {
        ui::userChoose(f->ContinentCombo, worldtime::UserDefinedList);
    } catch (const testsupport::ProcessExit &) {
        FAIL() << "the program stopped: " << messages().join("\n").toStdString();
    }
    ASSERT_EQ(messages().size(), 1) << messages().join("\n").toStdString();
    const QString told = messages().first();
    EXPECT_TRUE(told.startsWith(list + " is missing")) << told.toStdString();
    EXPECT_FALSE(told.contains("--factory-settings")) << told.toStdString();
    EXPECT_TRUE(f->CityCombo->Items().isEmpty());
    const QString step = testsupport::StepCommand(told);
    ASSERT_TRUE(step.startsWith("cp ")) << told.toStdString();
    ASSERT_TRUE(testsupport::RunStep(step)) << step.toStdString();
    ui::userChoose(f->ContinentCombo, worldtime::MemorisedList);
    ui::userChoose(f->ContinentCombo, worldtime::UserDefinedList);
    EXPECT_FALSE(f->CityCombo->Items().isEmpty());

    // Gone again, a new place of the user's starts the list with it.
    ASSERT_TRUE(QFile::remove(list));
    f.fake->dialogs->shown.clear();
    TNewCityForm *d = newPlaceFilledIn();
    f.fake->dialogs->answers = {platform::BtnYes, platform::BtnNo, platform::BtnOk};
    try {
        ui::userClick(d->Button2);
    } catch (const testsupport::ProcessExit &) {
        FAIL() << "the program stopped: " << messages().join("\n").toStdString();
    }
    const worldtime::LocationListFile saved =
        worldtime::ParseLocationList(read(QStringLiteral("Data/User Defined.TXT")), 16);
    ASSERT_EQ(saved.records.size(), 8u);
    EXPECT_TRUE(std::any_of(saved.records.begin(), saved.records.end(),
                            [](const worldtime::TLocationRec &r) { return r.City == QLatin1String("Testville"); }));
}

TEST_F(LocationPage, ACityNamedLikeItsCountryIsRefusedAndNothingIsWritten)
{
    const QByteArray before = bytes(QStringLiteral("Data/User Defined.TXT"));
    ui::userClick(f->Button1);
    TNewCityForm *d = f->NewCityForm;
    ui::userSetText(d->NewCityEdit, QStringLiteral("Monaco"));
    ui::userSetText(d->NewCountryEdit, QStringLiteral("Monaco"));
    ui::userSetText(d->LatitudeEdit, QStringLiteral("43.73"));
    ui::userSetText(d->LongitudeEdit, QStringLiteral("7.42"));
    ui::userChoose(d->NewTimeZoneCombo, 1);
    ui::userClick(d->Button2);
    EXPECT_EQ(messages(), QStringList({"Please ensure the name of your city and country differ!"}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(bytes(QStringLiteral("Data/User Defined.TXT")), before);
}

TEST_F(LocationPage, ANewPlaceOfferedAsAFavouriteOpensTheStore)
{
    ui::userClick(f->Button1);
    TNewCityForm *d = f->NewCityForm;
    ui::userSetText(d->NewCityEdit, QStringLiteral("Zermatt"));
    ui::userSetText(d->NewCountryEdit, QStringLiteral("Switzerland"));
    ui::userSetText(d->LatitudeEdit, QStringLiteral("46.02"));
    ui::userSetText(d->LongitudeEdit, QStringLiteral("7.75"));
    ui::userChoose(d->BearingWECombo, 1);
    ui::userChoose(d->NewTimeZoneCombo, 1);
    // The rule from the ready-made UK/EC label: nothing while "No Daylight Saving" is ticked.
    ui::userClick(d->Label3);
    EXPECT_EQ(d->DSTStartDayCombo->ItemIndex(), -1);
    ui::userToggle(d->DSTRuleRadio);
    ui::userClick(d->Label9);
    QList<int> rule;
    for (ui::TComboBox *b :
         std::initializer_list<ui::TComboBox *>{d->DSTStartDayCombo, d->DSTStartWeekDayCombo, d->DSTStartMonthCombo,
                                                d->DSTEndDayCombo, d->DSTEndWeekDayCombo, d->DSTEndMonthCombo})
        rule << b->ItemIndex();
    // Last Sunday of March (month item 2) to the last Sunday of October (item 9).
    EXPECT_EQ(rule, QList<int>({0, 6, 2, 0, 6, 9}));

    f.fake->dialogs->answers = {platform::BtnYes};  // add it to the favourites
    ui::userClick(d->Button2);
    EXPECT_EQ(f->ContinentCombo->ItemIndex(), worldtime::UserDefinedList);
    EXPECT_EQ(f->CityCombo->Text(), "Zermatt");
    EXPECT_EQ(f->CurrentCity.Slot, "8");
    ASSERT_TRUE(f->ReplaceForm);
    EXPECT_TRUE(f->ReplaceForm->isVisible());
    EXPECT_EQ(f->ReplaceForm->UpperLabels[9]->Caption(), "Zermatt, Switzerland");
    const worldtime::TLocationRec added = userPlace(
        worldtime::ParseLocationList(read(QStringLiteral("Data/User Defined.TXT")), 16), QStringLiteral("Zermatt"));
    EXPECT_EQ(QStringList({added.Dst, added.StartDay, added.StartWeekday, added.StartMonth, added.EndDay,
                           added.EndWeekday, added.EndMonth}),
              QStringList({"Yes", "0", "6", "3", "0", "6", "10"}));
}

TEST_F(LocationPage, EditingKeepsTheNameTheSlotAndThePosition)
{
    // Only the user's own places.
    show(worldtime::MemorisedList, QStringLiteral("Paris"));
    f->Button5Click(nullptr);
    EXPECT_EQ(messages(), QStringList({"You can only edit your user defined locations! Please choose another city."}));

    show(worldtime::UserDefinedList, QStringLiteral("Gdansk"));
    ui::userClick(f->Button5);
    TNewCityForm *d = f->NewCityForm;
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Edit User Defined Location");
    EXPECT_TRUE(d->NewCityEdit->isReadOnly());
    EXPECT_EQ(d->NewCityEdit->Text(), "Gdansk");
    EXPECT_TRUE(d->DSTRuleRadio->Checked());
    EXPECT_EQ(d->DSTEndMonthCombo->ItemIndex(), 9);
    ui::userSetText(d->NewCountryEdit, QStringLiteral("Polska"));
    f.fake->dialogs->shown.clear();
    ui::userClick(d->Button2);
    EXPECT_EQ(messages(), QStringList({"Location amended in your User-Defined locations!"}));
    const worldtime::LocationListFile file =
        worldtime::ParseLocationList(read(QStringLiteral("Data/User Defined.TXT")), 16);
    EXPECT_EQ(file.records[6].City, "Gdansk");
    EXPECT_EQ(file.records[6].Country, "Polska");
    EXPECT_EQ(file.records[6].Slot, "7");
    EXPECT_EQ(file.records[6].StartMonth, "3");
}

TEST_F(LocationPage, TheRuleToolRefreshesTheFavouritesFromTheMasterList)
{
    ui::userMouseDown(f->BitBtn54, ui::mbRight);
    ui::userClick(f->Button9);
    // Eight "Location: " messages and a "Target found" for each favourite the master list has.
    QStringList located;
    for (const QString &m : messages())
        if (m.startsWith(QStringLiteral("Location: ")))
            located << m.mid(10);
    EXPECT_EQ(located,
              QStringList({"Berlin", "Delhi", "Kuala Lumpur", "London", "New York", "Paris", "Sydney", "Tokyo"}));
    const QByteArray written = bytes(QStringLiteral("Data/Memorised Locations.TXT"));
    EXPECT_EQ(bytes(QStringLiteral("Data/Memorised Locations.NEW")), written);
    // Eight records, each with its slot kept.
    EXPECT_EQ(cities(favourites()), QStringList({"Berlin/2", "Delhi/3", "Kuala Lumpur/4", "London/8", "New York/5",
                                                 "Paris/6", "Sydney/1", "Tokyo/7"}));
}

}  // namespace

TEST_F(LocationPage, AFavouriteChosenFromTheHomeMenuTurnsTheSeasonalPicture)
{
    // On 1 July a home in the southern hemisphere shows its pack's January picture.
    ASSERT_EQ(f->CalMonth, 7);
    ui::TMenuItem *sydney = nullptr;
    for (int i = 1; i <= 8; ++i)
        if (f->FavouriteMenuItems[i] && f->FavouriteMenuItems[i]->Caption().startsWith(QStringLiteral("Sydney")))
            sydney = f->FavouriteMenuItems[i];
    ASSERT_TRUE(sydney);
    f.fake->dialogs->answers = {platform::BtnOk, platform::BtnNo};
    ASSERT_TRUE(ui::userMenuClick(sydney));

    ASSERT_LT(f->Home.HomeLatitude, 0.0);
    QImage january;
    ASSERT_TRUE(base::ReadPictureFile(f->AppPath(QStringLiteral("Seasons_Nature_01\\January.JPG")), january));
    EXPECT_EQ(f->MonthPicture, january);
}

TEST_F(LocationPage, AFavouriteChosenFromTheHomeMenuBecomesHome)
{
    // The favourites head the home-place menu, named and with the home checked; New York is
    // the fifth. Another list is shown on the page when the choice is made.
    ui::TMenuItem *item = f->FavouriteMenuItems[5];
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Caption(), "New York, US");
    EXPECT_TRUE(f->FavouriteMenuItems[4]->Checked());
    show(worldtime::UserDefinedList, QStringLiteral("Eilat"));
    f.fake->dialogs->answers = {platform::BtnOk, platform::BtnNo};
    ASSERT_TRUE(ui::userMenuClick(item));

    // As "Use" on New York: it becomes "8", London takes "5".
    EXPECT_EQ(cities(favourites()), QStringList({"Berlin/2", "Delhi/3", "Kuala Lumpur/4", "London/5", "New York/8",
                                                 "Paris/6", "Sydney/1", "Tokyo/7"}));
    EXPECT_EQ(f->Home.HomeTitle, "New York, United States");
    EXPECT_EQ(f->ContinentCombo->ItemIndex(), worldtime::MemorisedList);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(f->FavouriteMenuItems[i]->Checked(), i == 5) << i;
}
