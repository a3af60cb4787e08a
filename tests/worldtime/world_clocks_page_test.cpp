// The world clocks on a main window over the fake platform: the Clocks page's times, dates and
// differences against the time zone database, the day and night colours, the favourites' sun
// lines, the Compare Locations window and its placement, and the clock-face options.
#include "support/form_fixture.h"
#include "support/qt_app.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/colour_list.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/timer.h"
#include "ui/user_actions.h"
#include "ui/win_color.h"
#include "worldtime/analog_clock.h"
#include "worldtime/compare_form.h"
#include "worldtime/desk_clock_form.h"

#include <QPainter>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace {

class WorldClocks : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    // The Clocks and Sundial pages are made when first shown; these cases read their controls
    // from the start.
    WorldClocks()
    {
        f->BuildPage(pgClocks);
        f->BuildPage(pgSundial);
        f->BuildPage(pgLocation);
    }

    // Starts the program's clock at a universal instant on a computer set to London's zone (the
    // factory home place) and loads the favourites and the home place as a start at that moment
    // does.
    void startAt(const QDateTime &utc)
    {
        f.fake->clock->setUtc(utc, "Europe/London");
        if (f->TimeZoneLabels.isEmpty())
            f->Startup40ReadTimeZones();
        f->Startup41LoadFavouriteLocations();
        f->Startup42ShowSavedLocation();
    }
    int slotOf(const QString &city)
    {
        for (int i = 1; i <= 8; ++i)
            if (f->Favourites.FavouriteCities[i] == city)
                return i;
        return 0;
    }
    ui::TLabel *label(const QString &name) { return f->findChild<ui::TLabel *>(name); }
    QString caption(const QString &name)
    {
        ui::TLabel *l = label(name);
        return l ? l->Caption() : QStringLiteral("<none>");
    }
    // A favourite with the given zone and no daylight saving in slot `slot`.
    void setFavourite(int slot, const QString &name, double zone, std::uint8_t dst = 0)
    {
        f->Favourites.FavouriteNames[slot] = name;
        f->Favourites.FavouriteZones[slot] = zone;
        f->Favourites.FavouriteZoneTexts[slot] = QString::asprintf("%+06.2f", zone);
        f->Favourites.FavouriteDstStart[slot] = dst ? 1 : 0;
        f->Favourites.FavouriteDstEnd[slot] = dst ? 366 : 0;
        f->Favourites.FavouriteDstFlags[slot] = dst;
    }
};

}  // namespace

TEST_F(WorldClocks, FactoryFavouritesShowTheTimeZoneDatabasesTime)
{
    // Each factory favourite and the zone the time zone database gives its city.
    const struct {
        const char *city, *zone;
    } places[] = {
        {"Cape Town", "Africa/Johannesburg"}, {"Dubai", "Asia/Dubai"},   {"London", "Europe/London"},
        {"New York", "America/New_York"},     {"Paris", "Europe/Paris"}, {"Rio de Janeiro", "America/Sao_Paulo"},
        {"Sydney", "Australia/Sydney"},       {"Tokyo", "Asia/Tokyo"}};
    f->Use24HourClock = true;
    std::vector<QDateTime> instants;
    std::mt19937 random(20260101);
    const qint64 first = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const qint64 last = QDateTime(QDate(2035, 12, 31), QTime(23, 59), Qt::UTC).toSecsSinceEpoch();
    std::uniform_int_distribution<qint64> pick(first / 60, last / 60);
    for (int n = 0; n < 100; ++n)
        instants.push_back(QDateTime::fromSecsSinceEpoch(pick(random) * 60, Qt::UTC));
    // Around the clock changes of 2026: Sydney (4 October, 5 April), New York (8 March,
    // 1 November), Paris and London (29 March, 25 October), an hour and a half either side.
    for (const char *change : {"2026-10-03T16:00:00Z", "2026-04-04T16:00:00Z", "2026-03-08T07:00:00Z",
                               "2026-11-01T06:00:00Z", "2026-03-29T01:00:00Z", "2026-10-25T01:00:00Z"})
        for (int minutes : {-90, 90})
            instants.push_back(QDateTime::fromString(QLatin1String(change), Qt::ISODate).addSecs(minutes * 60));

    for (const QDateTime &utc : instants) {
        startAt(utc);
        f->UpdateWorldClocks();
        for (const auto &p : places) {
            const int slot = slotOf(QLatin1String(p.city));
            ASSERT_NE(slot, 0) << p.city;
            const QDateTime local = utc.toTimeZone(QTimeZone(p.zone));
            SCOPED_TRACE(std::string(p.city) + " at " + utc.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(caption(QStringLiteral("TimeC%1").arg(slot)), local.toString(QStringLiteral("hh:mm")));
            EXPECT_EQ(caption(QStringLiteral("DateC%1").arg(slot)), local.toString(QStringLiteral("ddd d MMM yyyy")));
            // The face runs ahead of the computer clock by the whole hours between the places,
            // kept modulo the 12-hour dial.
            const int ahead =
                (local.offsetFromUtc() - utc.toTimeZone(QTimeZone("Europe/London")).offsetFromUtc()) / 3600;
            EXPECT_EQ(f->AnalogClocks[slot]->DifHour(), ((ahead % 24) + 24) % 24 % 12);
            EXPECT_EQ(f->AnalogClocks[slot]->DifMinute(), 0);
        }
    }
}

TEST_F(WorldClocks, NewYearAheadAndTheHomesOwnLine)
{
    // Home at 23:00 on 31 December; a favourite nine hours ahead is already in the next year.
    f.fake->clock->current = QDateTime(QDate(2025, 12, 31), QTime(23, 0));
    f->Use24HourClock = true;
    f->Home.DstInForceNow = 0;
    f->Home.HomeTimeZone = 0;
    const int home = f->Home.HomeIndex = 8, ahead = 1, halfHour = 3;
    setFavourite(home, QStringLiteral("Home"), 0);
    setFavourite(ahead, QStringLiteral("Nine Ahead"), 9);
    setFavourite(halfHour, QStringLiteral("Half Hour"), 5.5);
    f->UpdateWorldClocks();
    EXPECT_EQ(caption(QStringLiteral("TimeC%1").arg(ahead)), "08:00");
    EXPECT_EQ(caption(QStringLiteral("DateC%1").arg(ahead)), "Thu 1 Jan 2026");
    EXPECT_EQ(caption(QStringLiteral("TimeZoneC%1").arg(ahead)), "TZ: +09.00; +9 hrs 0 mins");
    EXPECT_EQ(caption(QStringLiteral("TimeZoneC%1").arg(home)), "TZ: +00.00; 0 hrs 0 mins");
    EXPECT_EQ(caption(QStringLiteral("TimeZoneC%1").arg(halfHour)), "TZ: +05.50; +5 hrs 30 mins");
    EXPECT_EQ(f->AnalogClocks[halfHour]->DifMinute(), 30);
    EXPECT_EQ(f->AnalogClocks[halfHour]->DifHour(), 5);
    EXPECT_EQ(f->AnalogClocks[ahead]->DifHour(), 9);
    EXPECT_EQ(f->FavouriteYears[ahead], 2026);
    EXPECT_EQ(f->FavouriteDaysOfYear[ahead], 1);

    // With the 12-hour clock, a quarter past midnight reads 12:15 am.
    f.fake->clock->current = QDateTime(QDate(2025, 6, 2), QTime(15, 15));
    f->Use24HourClock = false;
    f->UpdateWorldClocks();
    EXPECT_EQ(caption(QStringLiteral("TimeC%1").arg(ahead)), "12:15 am");
}

TEST_F(WorldClocks, FavouriteWithoutTheHomesSummerTime)
{
    // Home in summer time; a favourite of the same zone keeps standard time. The computer's
    // clock reads the home's 15:00.
    f.fake->clock->setUtc(QDateTime(QDate(2025, 7, 1), QTime(14, 0), Qt::UTC), "Europe/London");
    f->Use24HourClock = true;
    f->Home.DstInForceNow = 1;
    f->Home.HomeTimeZone = 0;
    const int home = f->Home.HomeIndex = 8, other = 1;
    setFavourite(home, QStringLiteral("Home"), 0, 1);
    setFavourite(other, QStringLiteral("Same Zone"), 0);
    f->UpdateWorldClocks();
    EXPECT_EQ(caption(QStringLiteral("TimeC%1").arg(home)), "15:00");
    EXPECT_EQ(caption(QStringLiteral("TimeC%1").arg(other)), "14:00");
    EXPECT_EQ(caption(QStringLiteral("TimeZoneC%1").arg(other)), "TZ: +00.00; -1 hrs 0 mins");
    // The home's name is underlined while its summer time is in force, the other's is not.
    EXPECT_TRUE(label(QStringLiteral("CityC%1").arg(home))->font().underline());
    EXPECT_FALSE(label(QStringLiteral("CityC%1").arg(other))->font().underline());
}

TEST_F(WorldClocks, DayTwilightAndNightColours)
{
    const int home = f->Home.HomeIndex = 8, slot = 1;
    const auto at = [](int h, int m) { return (h + m / 60.0) / 24; };
    f->FavouriteTwilightBegin[slot] = at(5, 30);
    f->FavouriteSunrise[slot] = at(6, 0);
    f->FavouriteSunset[slot] = at(18, 0);
    f->FavouriteTwilightEnd[slot] = at(18, 30);
    const struct {
        int h, m, state, panel, text;
    } cases[] = {{6, 0, 1, ui::clWhite, ui::clBlack},
                 {18, 30, 3, 0x000080, ui::clWhite},
                 {18, 31, 0, ui::clBlack, ui::clWhite},
                 {5, 45, 2, 0x800000, ui::clWhite}};
    for (const auto &c : cases) {
        int state = -1;
        f->HighlightLocation(slot, c.h, c.m, state);
        EXPECT_EQ(state, c.state) << c.h << ":" << c.m;
        EXPECT_EQ(f->findChild<ui::TShape *>(QStringLiteral("ShapeC%1A").arg(slot))->BrushColor(), c.panel);
        EXPECT_EQ(f->findChild<ui::TShape *>(QStringLiteral("ShapeC%1B").arg(slot))->BrushColor(), c.panel);
        EXPECT_EQ(label(QStringLiteral("TimeC%1").arg(slot))->FontColor(), c.text);
    }
    // The home place keeps gray bands (light under its dark texts, dark under its white ones)
    // and shows the state in its texts.
    f->FavouriteTwilightBegin[home] = at(5, 30);
    f->FavouriteSunrise[home] = at(6, 0);
    f->FavouriteSunset[home] = at(18, 0);
    f->FavouriteTwilightEnd[home] = at(18, 30);
    int state = -1;
    f->HighlightLocation(home, 23, 0, state);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(f->findChild<ui::TShape *>(QStringLiteral("ShapeC%1A").arg(home))->BrushColor(), 0xB0B0B0);
    EXPECT_EQ(label(QStringLiteral("CityC%1").arg(home))->FontColor(), ui::clBlack);
    f->HighlightLocation(home, 12, 0, state);
    EXPECT_EQ(f->findChild<ui::TShape *>(QStringLiteral("ShapeC%1A").arg(home))->BrushColor(), 0x666666);
    EXPECT_EQ(label(QStringLiteral("CityC%1").arg(home))->FontColor(), ui::clWhite);
}

TEST_F(WorldClocks, SunLinesOfPolarNightAndAnOrdinaryDay)
{
    f->Use24HourClock = true;
    QString sun, twilight, riseAz, setAz;
    // Longyearbyen (78.22 N, 15.65 E) in December: the Sun stays below the horizon.
    EXPECT_FALSE(f->CalcLocationSunTimes(0, 15, 12, 2025, 78.22, -15.65, 1, 0, 2, 1, sun, twilight, riseAz, setAz));
    EXPECT_EQ(sun, "Below");
    // Longyearbyen in June: above it.
    EXPECT_FALSE(f->CalcLocationSunTimes(0, 21, 6, 2025, 78.22, -15.65, 1, 0, 2, 1, sun, twilight, riseAz, setAz));
    EXPECT_EQ(sun, "Above");
    // Greenwich on 20 March 2025: rise, transit and set two blanks apart. The equation of
    // time (-7.5 minutes) puts the transit at 12:07; at the equinox the Sun rises and sets about
    // 6 h 5 min either side of it (the refraction and the Sun's radius lengthen the day).
    EXPECT_TRUE(f->CalcLocationSunTimes(3, 20, 3, 2025, 51.48, 0.0, 0, 0, 2, 2, sun, twilight, riseAz, setAz));
    const QStringList parts = sun.split(QStringLiteral("  "));
    ASSERT_EQ(parts.size(), 3) << sun.toStdString();
    const QTime rise = QTime::fromString(parts[0], QStringLiteral("hh:mm"));
    const QTime set = QTime::fromString(parts[2], QStringLiteral("hh:mm"));
    EXPECT_LE(std::abs(rise.secsTo(QTime(6, 2, 30))), 240) << sun.toStdString();
    EXPECT_LE(std::abs(set.secsTo(QTime(18, 12, 30))), 240) << sun.toStdString();
    EXPECT_TRUE(twilight.startsWith(QStringLiteral("Twilight: "))) << twilight.toStdString();
    EXPECT_NEAR(f->FavouriteSunrise[2], (6 + 2.5 / 60.0) / 24, 4.0 / 1440);
}

TEST_F(WorldClocks, ClickingAClockComparesItBesideTheMainWindow)
{
    f.fake->screen->screen = QRect(0, 0, 1280, 1024);
    f->setTop(100);
    f->PageControl1->setActivePageIndex(pgClocks);
    EXPECT_EQ(f->Form4, nullptr) << "the window is made when first shown";
    ui::userMouseDown(label(QStringLiteral("TimeC3")), ui::mbLeft);
    EXPECT_EQ(f->CompareSlot, 3);
    ASSERT_TRUE(f->Form4);
    EXPECT_TRUE(f->Form4->isVisible());
    EXPECT_EQ(f->Left(), 148);
    EXPECT_EQ(f->Form4->x(), 732);
    EXPECT_EQ(f->Form4->y(), f->Top() + 30);
    EXPECT_EQ(f->Form4->Label4->Caption(), f->Favourites.FavouriteNames[3]);
    // "Ok" without "Auto Centre" leaves the main window where the click put it; with it on,
    // the main window is centred on the screen again.
    f->Form4->Button1Click(nullptr);
    EXPECT_FALSE(f->Form4->isVisible());
    EXPECT_EQ(f->Left(), 148);
    f->AutoCentre = true;
    ui::userMouseDown(label(QStringLiteral("DateC2")), ui::mbLeft);
    EXPECT_EQ(f->CompareSlot, 2);
    f->Form4->Button1Click(nullptr);
    EXPECT_EQ(f->Left(), (1280 - 576) / 2);
    EXPECT_EQ(f->Top(), (1024 - 480) / 2);
    f->AutoCentre = false;

    // On an 800-pixel screen nothing moves; a right click on a clock face does the same.
    f.fake->screen->screen = QRect(0, 0, 800, 600);
    f->setLeft(40);
    f->Form4->move(300, 200);
    ui::userMouseDown(f->AnalogClocks[5], ui::mbRight);
    EXPECT_EQ(f->CompareSlot, 5);
    EXPECT_EQ(f->Left(), 40);
    EXPECT_EQ(f->Form4->pos(), QPoint(300, 200));
    EXPECT_TRUE(f->Form4->isVisible());
}

TEST_F(WorldClocks, CompareBarsForAPlaceAheadAndBehind)
{
    f.fake->clock->current = QDateTime(QDate(2025, 6, 10), QTime(10, 25));
    f->Home.DstInForceNow = 0;
    f->Home.HomeTimeZone = 0;
    const int home = f->Home.HomeIndex = 8, other = 1;
    setFavourite(home, QStringLiteral("Home"), 0);
    const struct {
        double zone;
        const char *textB0, *textB21, *minutes;
    } cases[] = {{3, "03", "00", "00"}, {-2, "22", "19", "00"}, {5.5, "05", "02", "30"}};
    for (const auto &c : cases) {
        setFavourite(other, QStringLiteral("Other"), c.zone);
        f->ShowCompareLocations(other);
        TForm4 &w = *f->Form4;
        EXPECT_EQ(w.AwayHourLabels[0]->Caption(), c.textB0) << c.zone;
        EXPECT_EQ(w.AwayHourLabels[21]->Caption(), c.textB21) << c.zone;
        EXPECT_EQ(w.AwayMinuteLabels[0]->Caption(), c.minutes) << c.zone;
        // The current home hour: navy cells, the current minutes in both rows.
        EXPECT_EQ(w.HomeCells[10]->BrushColor(), ui::clNavy);
        EXPECT_EQ(w.AwayCells[10]->BrushColor(), ui::clNavy);
        EXPECT_EQ(w.HomeCells[9]->BrushColor(), ui::clWhite);
        // The Compare Locations window's own Label47: the main window has one on its Planets page.
        EXPECT_EQ(w.findChild<ui::TLabel *>(QStringLiteral("Label47"))->Caption(), "25");
        EXPECT_EQ(w.AwayMinuteLabels[10]->Caption(), c.zone == 5.5 ? "55" : "25");
        EXPECT_EQ(w.Label9->Caption(), "0 hours, 0 mins");
    }
    EXPECT_EQ(f->Form4->Label12->Caption(), "+5 hours, 30 mins");
    EXPECT_EQ(f->Form4->HolidayAnalogClock->DifMinute(), 30);

    // The home compared with itself at 10:25 on a June day: both columns show it, the right one
    // in the day colours of a favourite that is not home, the left in the home's day text on
    // the home's day gray.
    f->ShowCompareLocations(home);
    EXPECT_EQ(f->Form4->Label4->Caption(), f->Form4->Label1->Caption());
    EXPECT_EQ(f->Form4->Label12->Caption(), "0 hours, 0 mins");
    EXPECT_EQ(f->Form4->Shape2->BrushColor(), ui::clWhite);
    EXPECT_EQ(f->Form4->Label4->FontColor(), ui::clBlack);
    EXPECT_EQ(f->Form4->Shape1->BrushColor(), 0x666666);
    EXPECT_EQ(f->Form4->Shape3->BrushColor(), 0x666666);
    EXPECT_EQ(f->Form4->Label1->FontColor(), ui::clWhite);
}

TEST_F(WorldClocks, ClockFaceOptionsSetTheEightClocks)
{
    f->PageControl1->setActivePageIndex(pgOptions);
    ui::TComboBox *face = f->ComboBox8, *hands = f->ComboBox20;
    ASSERT_TRUE(face && hands);
    ASSERT_EQ(face->Count(), 22);
    EXPECT_EQ(face->Item(15), "L. Blue");
    EXPECT_EQ(face->Item(19), "Orange");
    ui::userChoose(face, 19);
    ui::userChoose(hands, 15);
    EXPECT_EQ(f->ClockFaceColour, 19);
    EXPECT_EQ(f->ClockHandsColour, 15);
    for (int i = 1; i <= 8; ++i) {
        // Orange is red 255, green 152, blue 0; L. Blue red 48, green 104, blue 255.
        EXPECT_EQ(f->AnalogClocks[i]->ColorFace(), 0x0098FF);
        EXPECT_EQ(f->AnalogClocks[i]->ColorBack(), 0x0098FF);
        EXPECT_EQ(f->AnalogClocks[i]->ColorHour(), 0xFF6830);
        EXPECT_EQ(f->AnalogClocks[i]->ColorMinute(), 0xFF6830);
    }
    f->CheckBox12->setChecked(!f->CheckBox12->Checked());
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(f->AnalogClocks[i]->ShowDigitsOnClock(), f->CheckBox12->Checked());
    f->CheckBox18->setChecked(true);
    EXPECT_EQ(f->AnalogClocks[3]->TextColor(), ui::clWhite);
    f->CheckBox18->setChecked(false);
    EXPECT_EQ(f->AnalogClocks[3]->TextColor(), ui::clBlack);
}

// The Clocks page is made when first shown. Minutes that ran while the Location page showed
// (where the world clocks follow at once) and the clock faces' look chosen before it was made
// are on it the first time it shows, as on a page made with the window.
TEST(WorldClocksPage, FirstShownAfterTheClocksRanOnAnotherPage)
{
    testsupport::FormFixture f;
    f.start();
    f->Timer1->setEnabled(false);
    ui::userSelectTab(f->PageControl1, pgOptions);
    ui::userChoose(f->ComboBox8, 19);   // "Orange"
    ui::userChoose(f->ComboBox20, 15);  // "L. Blue"
    ASSERT_FALSE(f->PageBuilt(pgClocks));

    f->Use24HourClock = true;
    f->Home.DstInForceNow = 0;
    f->Home.HomeTimeZone = 0;
    const int home = f->Home.HomeIndex = 8, ahead = 1;
    for (auto [slot, zone] : {std::pair{home, 0.0}, std::pair{ahead, 9.0}}) {
        f->Favourites.FavouriteZones[slot] = zone;
        f->Favourites.FavouriteDstFlags[slot] = 0;
        f->Favourites.FavouriteDstStart[slot] = f->Favourites.FavouriteDstEnd[slot] = 0;
    }
    ui::userSelectTab(f->PageControl1, pgLocation);
    // 23:05 at home (zone 0, no summer time) on 31 December is 08:05 on 1 January nine hours
    // ahead.
    f.fake->clock->current = QDateTime(QDate(2025, 12, 31), QTime(23, 5));
    f->PrevTickTime = f.fake->clock->current.addSecs(-1);
    f->NeedsFullRefresh = false;
    f->Timer1Timer(nullptr);
    ASSERT_FALSE(f->PageBuilt(pgClocks));

    ui::userSelectTab(f->PageControl1, pgClocks);
    ASSERT_TRUE(f->PageBuilt(pgClocks));
    EXPECT_EQ(f->ClockTimeLabels[ahead]->Caption(), "08:05");
    EXPECT_EQ(f->ClockDateLabels[ahead]->Caption(), "Thu 1 Jan 2026");
    EXPECT_EQ(f->ClockCityLabels[ahead]->Caption(), f->Favourites.FavouriteNames[ahead]);
    EXPECT_EQ(f->AnalogClocks[ahead]->DifHour(), 9);
    for (int i = 1; i <= 8; ++i) {
        // Orange is red 255, green 152, blue 0; L. Blue red 48, green 104, blue 255.
        EXPECT_EQ(f->AnalogClocks[i]->ColorFace(), 0x0098FF) << i;
        EXPECT_EQ(f->AnalogClocks[i]->ColorHour(), 0xFF6830) << i;
        EXPECT_EQ(f->AnalogClocks[i]->ShowDigitsOnClock(), f->CheckBox12->Checked()) << i;
    }
}

TEST(ColourList, SwatchesShowTheirColoursUnswapped)
{
    const struct {
        int index;
        QColor colour;
    } cases[] = {{15, QColor(48, 104, 255)}, {19, QColor(255, 152, 0)}, {0, QColor(0, 0, 0)}};
    testsupport::ensureQtApp();
    for (const auto &c : cases) {
        QImage item(120, 16, QImage::Format_RGB32);
        item.fill(Qt::white);
        QPainter p(&item);
        p.setBrush(Qt::white);
        p.setPen(Qt::black);
        ui::DrawColourListItem(p, QRect(0, 0, 120, 16), c.index, {});
        p.end();
        // Inside the swatch, and its black frame.
        EXPECT_EQ(item.pixelColor(9, 7), c.colour) << c.index;
        EXPECT_EQ(item.pixelColor(2, 2), QColor(Qt::black)) << c.index;
        EXPECT_EQ(item.pixelColor(19, 7), QColor(Qt::white)) << c.index;
    }
}

TEST_F(WorldClocks, LocationCellsDistancesAndTheHomeMenu)
{
    startAt(QDateTime(QDate(2026, 6, 15), QTime(10, 0), Qt::UTC));
    const int home = f->Home.HomeIndex;
    ASSERT_EQ(f->Favourites.FavouriteCities[home], "London");
    // The factory settings' home place is the home favourite.
    f->Home.HomeLatitude = f->Favourites.FavouriteLatitudes[home];
    f->Home.HomeLongitude = f->Favourites.FavouriteLongitudes[home];
    const int paris = slotOf(QStringLiteral("Paris")), sydney = slotOf(QStringLiteral("Sydney"));
    // Kilometres: London to Paris is about 344 km along the ellipsoid, London to Sydney about
    // 16,990 km; the home is 0 from itself.
    f->DistanceUnit = 1;
    f->UpdateWorldLocations();
    EXPECT_TRUE(caption(QStringLiteral("Time%1").arg(home)).endsWith(QStringLiteral(", 0 km")));
    EXPECT_NEAR(f->FavouriteDistances[paris].toInt(), 344, 3);
    EXPECT_NEAR(f->FavouriteDistances[sydney].toInt(), 16990, 40);
    EXPECT_EQ(caption(QStringLiteral("Time%1").arg(paris)),
              QStringLiteral("TZ: +01.00, ") + f->FavouriteDistances[paris] + QStringLiteral(" km"));
    // Astronomical units: every place on the Earth rounds to 0; Earth radii: at most 3.
    f->DistanceUnit = 3;
    f->UpdateWorldLocations();
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(caption(QStringLiteral("Time%1").arg(i)).endsWith(QStringLiteral(", 0 AU"))) << i;
    f->DistanceUnit = 2;
    f->UpdateWorldLocations();
    for (int i = 1; i <= 8; ++i)
        EXPECT_LE(f->FavouriteDistances[i].toInt(), 3) << i;
    EXPECT_TRUE(caption(QStringLiteral("Time%1").arg(sydney)).endsWith(QStringLiteral(" Earth radii")));
    // Coordinates in degrees and minutes or in decimals; the panels around the globe show the
    // twilight instead.
    f->ShowDegreesMinutes = true;
    f->UpdateWorldLocations();
    EXPECT_EQ(caption(QStringLiteral("Location%1").arg(paris)), f->Favourites.FavouriteCoordinatesDMS[paris]);
    f->ShowDegreesMinutes = false;
    f->UpdateWorldLocations();
    EXPECT_EQ(caption(QStringLiteral("Location%1").arg(paris)), f->Favourites.FavouriteCoordinates[paris]);
    EXPECT_TRUE(caption(QStringLiteral("LocationB%1B").arg(paris)).startsWith(QStringLiteral("Twilight: ")));
    // The home-place menu names the favourites and checks the home.
    for (int i = 1; i <= 8; ++i) {
        ui::TMenuItem *item = f->FavouriteMenuItems[i];
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(item->objectName(), QStringLiteral("Test%11").arg(i));
        EXPECT_EQ(item->Caption(), f->Favourites.FavouriteNames[i]);
        EXPECT_EQ(item->Checked(), i == home) << i;
    }
}

TEST_F(WorldClocks, EveryControlOfAFavouriteComparesIt)
{
    f.fake->screen->screen = QRect(0, 0, 800, 600);
    const char *const sunLines[9] = {"",         "Label364", "Label509", "Label510", "Label511",
                                     "Label512", "Label513", "Label514", "Label515"};
    const char *const dateLines[9] = {"",         "Label499", "Label107", "Label108", "Label110",
                                      "Label203", "Label204", "Label205", "Label206"};
    const struct {
        PageIndex page;
        std::vector<QString> (*names)(int slot, const char *sun, const char *date);
    } pages[] = {
        {pgClocks,
         [](int n, const char *, const char *) {
             return std::vector<QString>{QStringLiteral("CityC%1").arg(n), QStringLiteral("TimeC%1").arg(n),
                                         QStringLiteral("DateC%1").arg(n), QStringLiteral("TimeZoneC%1").arg(n),
                                         QStringLiteral("Analog%1").arg(n)};
         }},
        {pgLocation,
         [](int n, const char *sun, const char *date) {
             return std::vector<QString>{QStringLiteral("City%1").arg(n), QStringLiteral("Location%1").arg(n),
                                         QStringLiteral("Time%1").arg(n), QLatin1String(sun), QLatin1String(date)};
         }},
        {pgSundial,
         [](int n, const char *, const char *) {
             return std::vector<QString>{QStringLiteral("CityB%1B").arg(n), QStringLiteral("LocationB%1B").arg(n),
                                         QStringLiteral("TimeZoneB%1B").arg(n), QStringLiteral("TimeB%1B").arg(n),
                                         QStringLiteral("RiseSetB%1B").arg(n)};
         }},
    };
    int controls = 0;
    for (const auto &p : pages) {
        f->PageControl1->setActivePageIndex(p.page);
        for (int n = 1; n <= 8; ++n)
            for (const QString &name : p.names(n, sunLines[n], dateLines[n])) {
                QWidget *w = f->findChild<QWidget *>(name);
                ASSERT_TRUE(w) << name.toStdString();
                f->CompareSlot = n == 1 ? 2 : 1;
                ui::userMouseDown(w, n % 2 ? ui::mbLeft : ui::mbRight);
                EXPECT_EQ(f->CompareSlot, n) << name.toStdString();
                ++controls;
            }
    }
    EXPECT_EQ(controls, 120);
}

// The minute's world clocks wait while another page shows; each page of them is up to date when
// it shows, and the Compare Locations window, which stands beside any page, follows every minute.
TEST_F(WorldClocks, MinutesTickedOnAnotherPageShowWhenTheirPageShows)
{
    f->Timer1->setEnabled(false);
    f->Use24HourClock = true;
    f->Home.HomeTimeZone = 0;
    const int home = f->Home.HomeIndex = 8, ahead = 1;
    setFavourite(home, QStringLiteral("Home"), 0);
    setFavourite(ahead, QStringLiteral("Nine Ahead"), 9);
    auto tickAt = [this](int minute) {
        f.fake->clock->current = QDateTime(QDate(2025, 12, 31), QTime(23, minute));
        f->PrevTickTime = f.fake->clock->current.addSecs(-1);
        f->NeedsFullRefresh = false;
        f->Timer1Timer(nullptr);
    };
    // 23:0m at home (zone 0, no summer time) on 31 December is 08:0m on Thursday 1 January 2026
    // nine hours ahead.
    const struct {
        PageIndex page;
        ui::TLabel *label;
        const char *shown;
    } cases[] = {{pgClocks, f->ClockTimeLabels[ahead], "08:0%1"},
                 {pgLocation, f->CellDateLabels[ahead], "Thu 1 Jan, 08:0%1"},
                 {pgSundial, f->PanelTimeLabels[ahead], "Thu 1 Jan, 08:0%1"}};
    int minute = 0;
    for (const auto &c : cases) {
        ASSERT_TRUE(c.label) << c.page;
        ui::userSelectTab(f->PageControl1, pgCalendar);
        tickAt(++minute);
        tickAt(++minute);
        ui::userSelectTab(f->PageControl1, c.page);
        EXPECT_EQ(c.label->Caption(), QString::fromLatin1(c.shown).arg(minute)) << c.page;
    }
    EXPECT_EQ(caption(QStringLiteral("DateC%1").arg(ahead)), "Thu 1 Jan 2026");

    ui::userSelectTab(f->PageControl1, pgClocks);
    ui::userMouseDown(f->ClockTimeLabels[ahead], ui::mbLeft);
    ASSERT_TRUE(f->Form4 && f->Form4->isVisible());
    ui::userSelectTab(f->PageControl1, pgCalendar);
    tickAt(7);
    EXPECT_EQ(f->Form4->Label6->Caption(), "Thu 1 Jan, 08:07");
    EXPECT_EQ(f->Form4->Label3->Caption(), "Wed 31 Dec, 23:07");
}

// The desk clock copies the Clocks page's times: it has them when it opens after minutes ticked
// on another page, and they follow the minute while it is open.
TEST_F(WorldClocks, TheDeskClockHasTheMinuteWhileTheClocksPageIsNotShown)
{
    f->Timer1->setEnabled(false);
    f->Use24HourClock = true;
    f->Home.HomeTimeZone = 0;
    const int home = f->Home.HomeIndex = 1;
    for (int slot = 1; slot <= 8; ++slot)
        setFavourite(slot, QStringLiteral("Place %1").arg(slot), 0);
    auto tickAt = [this](int minute) {
        f.fake->clock->current = QDateTime(QDate(2025, 12, 31), QTime(23, minute));
        f->PrevTickTime = f.fake->clock->current.addSecs(-1);
        f->NeedsFullRefresh = false;
        f->Timer1Timer(nullptr);
    };
    ui::userSelectTab(f->PageControl1, pgCalendar);
    tickAt(1);
    tickAt(2);
    // Home (zone 0, no summer time) is the first clock in both of the desk clock's modes.
    f->Image3Click(nullptr);
    ASSERT_TRUE(f->Form6);
    f->Form6->UpdateMyClocks();
    EXPECT_EQ(f->Form6->ClockTimeLabels[home]->Caption(), "23:02");
    tickAt(3);
    f->Form6->UpdateMyClocks();
    EXPECT_EQ(f->Form6->ClockTimeLabels[home]->Caption(), "23:03");
}
