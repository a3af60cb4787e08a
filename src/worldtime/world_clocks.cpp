// The world clocks: the favourites' distances and sun times, their local times and dates on
// the Clocks, Location and Sundial pages, the day and night colours, and the Compare Locations
// window that sets one favourite beside the home place.
#include "worldtime/core/world_clocks.h"
#include "app/form1.h"
#include "app/startup_controls.h"
#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "astronomy/lunar_dx/twilight_distance.h"
#include "base/text_helpers.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/named_colours.h"
#include "ui/win_color.h"
#include "worldtime/analog_clock.h"
#include "worldtime/compare_form.h"
#include "worldtime/desk_clock_form.h"

#include <cmath>

using namespace worldtime;

namespace {

void SetFontColour(ui::TLabel *label, int colour)
{
    if (label)
        label->setFontColor(colour);
}

// Bold, and underlined while the favourite's daylight saving is in force.
void SetNameStyle(ui::TLabel *label, bool dstInForce)
{
    if (!label)
        return;
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(dstInForce);
    label->setFont(font);
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= FavouriteCount; }

// Local clock hours split into whole hours and minutes, 60 rounded minutes carried.
void SplitClockHours(double t, int &hour, int &minute)
{
    hour = int(std::trunc(t));
    minute = base::RoundHalfEven((t - hour) * 60);
    if (minute == 60) {
        ++hour;
        minute = 0;
    }
}

QString CoordinatesText(const TForm1 &f, int slot)
{
    return f.ShowDegreesMinutes ? f.Favourites.FavouriteCoordinatesDMS[slot] : f.Favourites.FavouriteCoordinates[slot];
}

// A slot of the favourites that holds no place (their list lost or damaged, as the start told)
// shows nothing: no zone, distance, time or difference of a place that is not there.
bool HoldsPlace(const TForm1 &f, int slot) { return !f.Favourites.FavouriteNames[slot].trimmed().isEmpty(); }

QString ZoneAndDistanceText(const TForm1 &f, int slot)
{
    return QStringLiteral("TZ: ") + f.Favourites.FavouriteZoneTexts[slot] + QStringLiteral(", ") +
           f.FavouriteDistances[slot] + DistanceUnitText(f.DistanceUnit);
}

void SetClockColours(TVornakAnalogClock *clock, int faceIndex, int handsIndex)
{
    if (!clock)
        return;
    if (faceIndex >= 0 && faceIndex < int(ui::NamedColours.size())) {
        const int face = ui::NamedColours[faceIndex].value();
        clock->setColorBack(face);
        clock->setColorFace(face);
        clock->setColorFaceOutline(face);
    }
    if (handsIndex >= 0 && handsIndex < int(ui::NamedColours.size())) {
        const int hands = ui::NamedColours[handsIndex].value();
        clock->setColorHour(hands);
        clock->setColorMinute(hands);
    }
}

// The Compare Locations window's parts that do not change with the minute.
void FillCompareLocations(TForm1 &f, int hour)
{
    TForm4 *w = f.Form4;
    const int home = f.Home.HomeIndex;
    const int s = f.CompareSlot;
    if (!w || !ValidSlot(home) || !ValidSlot(s))
        return;
    // 1-3. Names, sun, twilight, zone and distance lines.
    w->Label8->setCaption(f.FavouriteSunTexts[home]);
    w->Label1->setCaption(f.Favourites.FavouriteNames[home]);
    w->Label7->setCaption(ZoneAndDistanceText(f, home));
    w->Label4->setCaption(f.Favourites.FavouriteNames[s]);
    w->Label11->setCaption(f.FavouriteSunTexts[s]);
    w->Label10->setCaption(ZoneAndDistanceText(f, s));
    w->Label61->setCaption(f.Favourites.FavouriteNames[home]);
    w->Label62->setCaption(f.Favourites.FavouriteNames[s]);
    w->Label63->setCaption(f.FavouriteTwilightTexts[home]);
    w->Label64->setCaption(f.FavouriteTwilightTexts[s]);
    // 4. The bars: the current home hour's column in navy with white texts.
    for (int k = 0; k < 24; ++k) {
        const bool current = k == hour;
        for (ui::TShape *cell : {w->HomeCells[k], w->AwayCells[k]})
            cell->setBrushColor(current ? ui::clNavy : ui::clWhite);
        for (ui::TLabel *l :
             {w->HomeHourLabels[k], w->AwayHourLabels[k], w->HomeMinuteLabels[k], w->AwayMinuteLabels[k]})
            l->setFontColor(current ? ui::clWhite : ui::clBlack);
    }
    // 5. The faces take the world clocks' colours.
    for (TVornakAnalogClock *clock : {w->HomeAnalogClock, w->HolidayAnalogClock})
        SetClockColours(clock, f.ClockFaceColour, f.ClockHandsColour);
}

// The home place's clock at a universal instant: its favourite's zone and window, or the home
// globals while no favourite is home.
FavouriteClock HomeClockAt(const TForm1 &f, const QDateTime &utc)
{
    const int home = f.Home.HomeIndex;
    if (ValidSlot(home))
        return PlaceClockAt(utc, f.Favourites.FavouriteZones[home],
                            {f.Favourites.FavouriteDstStart[home], f.Favourites.FavouriteDstEnd[home]}, f.HomeDstMode);
    return PlaceClockAt(utc, f.Home.HomeTimeZone, {f.Home.HomeDstStartNow, f.Home.HomeDstEndNow}, f.HomeDstMode);
}

// The Compare Locations window's times, offsets, differences and colours. The faces run from
// the computer's clock; the bars from the home's clock, homeHour:homeMinute.
void FillCompareClocks(TForm1 &f, int homeHour, int homeMinute)
{
    TForm4 *w = f.Form4;
    const int home = f.Home.HomeIndex;
    const int s = f.CompareSlot;
    if (!w)
        return;
    // A face for no place shows no time.
    w->HomeAnalogClock->setShowHands(ValidSlot(home) && HoldsPlace(f, home));
    w->HolidayAnalogClock->setShowHands(ValidSlot(s) && HoldsPlace(f, s));
    if (!ValidSlot(home) || !ValidSlot(s))
        return;
    auto dateAndTime = [&f](int slot) {
        return f.FavouriteDateTexts[slot] + QStringLiteral(", ") +
               FormatHourMinuteText(f.FavouriteHourTexts[slot], f.FavouriteMinuteTexts[slot], f.Use24HourClock);
    };
    // 6, 7. Dates, times and coordinates.
    w->Label3->setCaption(dateAndTime(home));
    w->Label2->setCaption(CoordinatesText(f, home));
    w->Label6->setCaption(dateAndTime(s));
    w->Label5->setCaption(CoordinatesText(f, s));
    // 8. Each face runs ahead of the computer's clock by its place's offset: the home face too,
    //    since the computer may be set to another zone than home's.
    w->HomeAnalogClock->setDifHour(f.FavouriteOffsetHours[home]);
    w->HomeAnalogClock->setDifMinute(f.FavouriteOffsetMinutes[home]);
    w->HolidayAnalogClock->setDifHour(f.FavouriteOffsetHours[s]);
    w->HolidayAnalogClock->setDifMinute(f.FavouriteOffsetMinutes[s]);
    // 9. Differences.
    w->Label9->setCaption(QStringLiteral("0 hours, 0 mins"));
    w->Label12->setCaption(FormatTimeDifference(
        f.FavouriteHourTexts[s], f.FavouriteMinuteTexts[s], f.FavouriteHourTexts[home], f.FavouriteMinuteTexts[home],
        f.FavouriteYears[s], f.FavouriteYears[home], f.FavouriteDaysOfYear[s], f.FavouriteDaysOfYear[home], false));
    // 10, 11. The compared place's hour under each home hour, and the minutes.
    int offsetHours = 0, offsetMinutes = 0;
    GetClockTimeDifference(homeHour, homeMinute, f.FavouriteHourTexts[s].toInt(), f.FavouriteMinuteTexts[s].toInt(),
                           offsetHours, offsetMinutes);
    for (int k = 0; k < 24; ++k) {
        w->AwayHourLabels[k]->setCaption(CompareHourLabel(offsetHours, k));
        w->AwayMinuteLabels[k]->setCaption(base::PadTwoDigits(offsetMinutes));
        w->HomeMinuteLabels[k]->setCaption(QStringLiteral("00"));
    }
    if (homeHour >= 0 && homeHour < 24) {
        w->HomeMinuteLabels[homeHour]->setCaption(base::PadTwoDigits(homeMinute));
        w->AwayMinuteLabels[homeHour]->setCaption(f.FavouriteMinuteTexts[s]);
    }
    // 12. Names underlined while their daylight saving is in force.
    SetNameStyle(w->Label1, f.FavouriteDstNow[home]);
    SetNameStyle(w->Label4, f.FavouriteDstNow[s]);
    // 13. The compared column in the colours of a favourite that is not home.
    const HighlightColours away = DayStateColours(f.FavouriteDayStates[s], false);
    for (ui::TShape *shape : {w->Shape2, w->Shape4})
        shape->setBrushColor(away.Panel);
    for (ui::TLabel *l : {w->Label4, w->Label5, w->Label6, w->Label10, w->Label11, w->Label12, w->Label64})
        l->setFontColor(away.Text);
    // 14. The home column's texts in the home's text colour, on the home's gray.
    const HighlightColours homeColours = DayStateColours(f.FavouriteDayStates[home], true);
    for (ui::TShape *shape : {w->Shape1, w->Shape3})
        shape->setBrushColor(homeColours.Panel);
    for (ui::TLabel *l : {w->Label1, w->Label2, w->Label7, w->Label3, w->Label63, w->Label8, w->Label9})
        l->setFontColor(homeColours.Text);
}

}  // namespace

bool WorldTimeModule::CalcLocationSunTimes(int newYearWeekday, int day, int month, int year, double latitude,
                                           double longitude, double zone, std::uint8_t dstInForce, int layout, int slot,
                                           QString &sunText, QString &twilightText, QString &riseAzimuth,
                                           QString &setAzimuth)
{
    TForm1 &f = form();
    bool hasRiseAndSet = true;
    // The favourite's own daylight-saving window decides its clock on the date; the home's mode
    // applies to every place.
    astronomy::ObserverPlace place;
    place.Latitude = latitude;
    place.Longitude = longitude;
    place.TimeZone = zone;
    place.DstMode = f.HomeDstMode;
    place.DstInForceNow = dstInForce != 0;
    if (ValidSlot(slot)) {
        place.DstStart = Favourites.FavouriteDstStart[slot];
        place.DstEnd = Favourites.FavouriteDstEnd[slot];
    }
    std::int32_t ukFlag = f.UKDstStartFlag;
    const astronomy::DayDaylightSaving dst = astronomy::PrepareDaylightSaving(place, day, month, year, ukFlag);

    // 1-3. Rise, transit and set in the place's clock time; stored whatever the status.
    std::int32_t riseH = 0, riseM = 0, transitH = 0, transitM = 0, setH = 0, setM = 0, status = 0;
    double real[10] = {};
    QString libraryText;
    std::uint8_t above = 0;
    lunar_dx::RiseAndSet(lunar_dx::BodySun, newYearWeekday, ukFlag, day, month, year, latitude, longitude, zone, 0,
                         std::int16_t(place.DstMode), dst.InForce, dst.StartDay, dst.EndDay, 0, riseH, riseM, transitH,
                         transitM, setH, setM, real[1], real[2], real[3], real[4], real[5], real[6], real[7], real[8],
                         real[9], libraryText, status, above);
    const bool slotOk = ValidSlot(slot);
    if (slotOk) {
        FavouriteSunrise[slot] = (riseH + riseM / 60.0) / 24;
        FavouriteSunset[slot] = (setH + setM / 60.0) / 24;
    }

    // 4-6. Twilight: its begin and end, each found on its own side of the day; a time on
    //      another date reads "N/A" and leaves the stored value.
    const QDateTime now = f.HomeNow();
    double jd = 0;
    lunar_dx::GregToJul(now.date().month(), now.date().year(), jd,
                        now.date().day() +
                            (now.time().hour() + now.time().minute() / 60.0 + now.time().second() / 3600.0) / 24);
    QString unused;
    double distance = 0, twilightHours = 0, equationOfTime = 0;
    lunar_dx::SunTwilight times;
    std::int32_t twilightFlag = f.UKDstStartFlag;
    astronomy::SunTwilightAndDistance(place, twilightFlag, day, month, year, f.DistanceUnit, f.TwilightType, unused,
                                      distance, twilightHours, equationOfTime, jd, times);
    twilightText.clear();
    if (twilightHours != 0) {
        // One side's clock text; a time on another date keeps the stored entry.
        auto side = [&](bool happens, double hours, double *entry) {
            int h = 0, m = 0;
            if (happens && hours >= 0)
                SplitClockHours(hours, h, m);
            if (!happens || hours < 0 || h > 23)
                return QStringLiteral("N/A");
            if (entry)
                *entry = (h + m / 60.0) / 24;
            return base::FormatHourMinute(h, m, f.Use24HourClock);
        };
        const QString begin = side(times.begins, times.begin, slotOk ? &FavouriteTwilightBegin[slot] : nullptr);
        const QString end = side(times.ends, times.end, slotOk ? &FavouriteTwilightEnd[slot] : nullptr);
        twilightText = QStringLiteral("Twilight: ") + begin + QStringLiteral(", ") + end;
    }

    // 7. The sun text.
    if (status == lunar_dx::StatusNoRiseOrSet || status == lunar_dx::StatusSunBelow) {
        hasRiseAndSet = false;
        if (above)
            sunText = layout == 2 ? QStringLiteral("Above") : QStringLiteral("Sun always above the horizon!");
        else
            sunText = layout == 2 ? QStringLiteral("Below") : QStringLiteral("Sun always below the horizon!");
    } else {
        const QString rise = base::FormatHourMinute(riseH, riseM, f.Use24HourClock);
        const QString transit = base::FormatHourMinute(transitH, transitM, f.Use24HourClock);
        const QString set = base::FormatHourMinute(setH, setM, f.Use24HourClock);
        switch (layout) {
        case 1:
            sunText = QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Transit: ") + transit +
                      QStringLiteral(", Sunset: ") + set;
            break;
        case 2: sunText = rise + QStringLiteral("  ") + transit + QStringLiteral("  ") + set; break;
        case 3: sunText = QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Sunset: ") + set; break;
        default:
            sunText = QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Transit: ") + transit + QLatin1Char(' ') +
                      libraryText + QStringLiteral(", Sunset: ") + set;
        }
    }
    // 9. Azimuths at rise and set.
    riseAzimuth = QString::number(base::RoundHalfEven(real[1]));
    setAzimuth = QString::number(base::RoundHalfEven(real[2]));
    return hasRiseAndSet;
}

void WorldTimeModule::UpdateWorldLocations()
{
    TForm1 &f = form();
    const QDate clockDate = f.HomeNow().date();
    const QDate today = f.TodayYear > 0 ? QDate(f.TodayYear, f.TodayMonth, f.TodayDay) : clockDate;

    // 1. The home-place menu.
    UpdateFavouriteMenu();

    // 2. Distances from home in the chosen unit.
    for (int i = 1; i <= FavouriteCount; ++i) {
        double distance = 0;
        lunar_dx::EarthDistance(distance, Home.HomeLatitude, Home.HomeLongitude, Favourites.FavouriteLatitudes[i],
                                Favourites.FavouriteLongitudes[i], double(f.DistanceUnit));
        FavouriteDistances[i] = QString::number(base::RoundHalfEven(distance));
    }

    // 3. Today's sun times of each favourite, in its own clock.
    const int newYearWeekday = QDate(today.year(), 1, 1).dayOfWeek() - 1;
    for (int i = 1; i <= FavouriteCount; ++i) {
        QString riseAzimuth, setAzimuth;
        CalcLocationSunTimes(newYearWeekday, today.day(), today.month(), today.year(), Favourites.FavouriteLatitudes[i],
                             Favourites.FavouriteLongitudes[i], Favourites.FavouriteZones[i],
                             Favourites.FavouriteDstFlags[i], 2, i, FavouriteSunTexts[i], FavouriteTwilightTexts[i],
                             riseAzimuth, setAzimuth);
    }

    // 4-6. The Location page's cells, the Sundial page's panels and the Clocks page's names.
    for (int i = 1; i <= FavouriteCount; ++i) {
        const bool place = HoldsPlace(f, i);
        const QString zoneLine = place ? ZoneAndDistanceText(f, i) : QString();
        ui::SetCaption(CellSunLabels[i], place ? FavouriteSunTexts[i] : QString());
        ui::SetCaption(PanelSunLabels[i], place ? FavouriteSunTexts[i] : QString());
        ui::SetCaption(CellCityLabels[i], Favourites.FavouriteNames[i]);
        ui::SetCaption(PanelCityLabels[i], Favourites.FavouriteNames[i]);
        ui::SetCaption(CellCoordinateLabels[i], place ? CoordinatesText(f, i) : QString());
        ui::SetCaption(PanelTwilightLabels[i], place ? FavouriteTwilightTexts[i] : QString());
        ui::SetCaption(CellZoneLabels[i], zoneLine);
        ui::SetCaption(PanelZoneLabels[i], zoneLine);
        ui::SetCaption(ClockCityLabels[i], Favourites.FavouriteNames[i]);
    }

    // 7. The Compare Locations window, its bars at the home's hour.
    FillCompareLocations(f, HomeClockAt(f, f.Platform().clock->utcNow()).Hour);
}

void WorldTimeModule::UpdateFavouriteMenu()
{
    for (int i = 1; i <= FavouriteCount; ++i)
        if (ui::TMenuItem *item = FavouriteMenuItems[i]) {
            item->setCaption(Favourites.FavouriteNames[i]);
            item->setChecked(i == Home.HomeIndex);
        }
}

void WorldTimeModule::UpdateWorldClocksWhereShown()
{
    TForm1 &f = form();
    UpdateFavouriteMenu();
    f.RunForPages(AppModule::PageWork::WorldClocks, {pgLocation, pgSundial, pgClocks}, false, [this](bool) {
        UpdateWorldLocations();
        UpdateWorldClocks();
    });
    // The Compare Locations window and the desk clock, which copies the Clocks page's times and
    // colours, stand beside any page.
    if ((Form4 && Form4->isVisible()) || DeskClockShown || (Form6 && Form6->isVisible()))
        f.RunKeptWork(AppModule::PageWork::WorldClocks);
}

void WorldTimeModule::UpdateWorldClocks()
{
    TForm1 &f = form();
    // 1. The clock, read once: universal time gives every place's clock; the computer's own
    //    wall clock, in whatever zone it is set to, is what the analog faces run from.
    const QDateTime utc = f.Platform().clock->utcNow();
    const QDateTime computer = f.Platform().clock->now();
    const int hour = computer.time().hour(), minute = computer.time().minute();

    // 2-3. Each favourite's local time and date, from its own zone and daylight-saving window.
    std::array<FavouriteClock, FavouriteCount + 1> clocks;
    for (int i = 1; i <= FavouriteCount; ++i) {
        clocks[i] = PlaceClockAt(utc, Favourites.FavouriteZones[i],
                                 {Favourites.FavouriteDstStart[i], Favourites.FavouriteDstEnd[i]}, f.HomeDstMode);
        FavouriteDstNow[i] = clocks[i].DstInForce;
        FavouriteLocalHours[i] = clocks[i].LocalHours;
        FavouriteDateTexts[i] = FavouriteDateText(clocks[i].LocalDate);
        FavouriteDaysOfYear[i] = clocks[i].LocalDate.dayOfYear();
        FavouriteYears[i] = clocks[i].LocalDate.year();
    }

    // 4. Times on every page, the analog faces' offsets from the computer's clock and the day
    //    and night colours.
    for (int i = 1; i <= FavouriteCount; ++i) {
        const FavouriteClock &c = clocks[i];
        FavouriteHourTexts[i] = c.HourText;
        FavouriteMinuteTexts[i] = c.MinuteText;
        const bool place = HoldsPlace(f, i);
        const QString time = place ? FormatHourMinuteText(c.HourText, c.MinuteText, f.Use24HourClock) : QString();
        ui::SetCaption(ClockDateLabels[i],
                       place ? FavouriteDateTexts[i] + QLatin1Char(' ') + QString::number(FavouriteYears[i])
                             : QString());
        ui::SetCaption(ClockTimeLabels[i], time);
        GetClockTimeDifference(hour, minute, c.Hour, c.Minute, FavouriteOffsetHours[i], FavouriteOffsetMinutes[i]);
        if (AnalogClocks[i]) {
            AnalogClocks[i]->setDifHour(FavouriteOffsetHours[i]);
            AnalogClocks[i]->setDifMinute(FavouriteOffsetMinutes[i]);
            AnalogClocks[i]->setShowHands(place);
        }
        const QString dateAndTime = place ? FavouriteDateTexts[i] + QStringLiteral(", ") + time : QString();
        ui::SetCaption(CellDateLabels[i], dateAndTime);
        ui::SetCaption(PanelTimeLabels[i], dateAndTime);
        HighlightLocation(i, c.Hour, c.Minute, FavouriteDayStates[i]);
    }

    // 5. The difference of each favourite from home.
    const FavouriteClock homeClock = HomeClockAt(f, utc);
    for (int i = 1; i <= FavouriteCount; ++i) {
        const QString difference = FormatTimeDifference(
            FavouriteHourTexts[i], FavouriteMinuteTexts[i], homeClock.HourText, homeClock.MinuteText, FavouriteYears[i],
            homeClock.LocalDate.year(), FavouriteDaysOfYear[i], homeClock.LocalDate.dayOfYear(), true);
        const QString zoneLine = HoldsPlace(f, i) ? QStringLiteral("TZ: ") + Favourites.FavouriteZoneTexts[i] +
                                                        QStringLiteral("; ") + difference
                                                  : QString();
        ui::SetCaption(ClockZoneLabels[i], zoneLine);
        ui::SetCaption(PanelZoneLabels[i], zoneLine);
        ui::SetCaption(CellSunLabels[i], HoldsPlace(f, i) ? difference : QString());
    }

    // 6. The Compare Locations window, whose bars run by the home's clock.
    FillCompareClocks(f, homeClock.Hour, homeClock.Minute);
    WorldClocksFilled = true;
}

void WorldTimeModule::ShowWorldClocksOnNewPage()
{
    TForm1 &f = form();
    // The clock faces' look, which the start gives the faces (and the Options page's "Clock
    // Faces" group changes) from the step that sets the remaining controls on.
    if (f.StartupStepsRun() >= 44)
        for (int i = 1; i <= FavouriteCount; ++i)
            if (TVornakAnalogClock *clock = AnalogClocks[i]) {
                SetClockColours(clock, f.ClockFaceColour, f.ClockHandsColour);
                clock->setShowDigitsOnClock(f.ClockShowDigits);
                clock->setTextColor(f.ClockWhiteText ? ui::clWhite : ui::clBlack);
            }
    // The last run may have passed the page by: its names, times and colours now.
    if (WorldClocksFilled) {
        UpdateWorldLocations();
        UpdateWorldClocks();
    }
}

void WorldTimeModule::HighlightLocation(int slot, int hour, int minute, int &DayState)
{
    if (!ValidSlot(slot))
        return;
    // 1-3. The state from today's sun events, and its colours.
    DayState = DayStateAt(hour, minute, FavouriteSunrise[slot], FavouriteSunset[slot], FavouriteTwilightBegin[slot],
                          FavouriteTwilightEnd[slot]);
    const HighlightColours c = DayStateColours(DayState, slot == Home.HomeIndex);
    // 4. The Location page's cell, the Sundial page's panel and the Clocks page's bands.
    if (CellShapes[slot])
        CellShapes[slot]->setBrushColor(c.Panel);
    for (ui::TLabel *l : {CellCityLabels[slot], CellCoordinateLabels[slot], CellZoneLabels[slot], CellSunLabels[slot],
                          CellDateLabels[slot]})
        SetFontColour(l, c.Text);
    const bool dst = FavouriteDstNow[slot];
    for (ui::TLabel *l : {CellCityLabels[slot], PanelCityLabels[slot], ClockCityLabels[slot]})
        SetNameStyle(l, dst);
    if (SundialPanels[slot])
        SundialPanels[slot]->setColor(c.Panel);
    for (ui::TLabel *l : {PanelCityLabels[slot], PanelZoneLabels[slot], PanelTwilightLabels[slot], PanelSunLabels[slot],
                          PanelTimeLabels[slot]})
        if (l) {
            l->setFontColor(c.Text);
            l->setColor(c.Panel);
        }
    // The bands' edges in their own colour: the lower line of each band runs under the
    // descenders of its second line ("pm", the zone line's commas).
    for (ui::TShape *band : {ClockTopBands[slot], ClockBottomBands[slot]})
        if (band) {
            band->setBrushColor(c.Panel);
            band->setPenColor(c.Panel);
        }
    for (ui::TLabel *l : {ClockCityLabels[slot], ClockTimeLabels[slot], ClockDateLabels[slot], ClockZoneLabels[slot]})
        SetFontColour(l, c.Text);
}

void WorldTimeModule::ShowCompareLocations(int n)
{
    TForm1 &f = form();
    // 1, 2. The chosen favourite, and everything it is shown with.
    CompareSlot = n;
    TForm4 &window = CompareForm();
    UpdateWorldLocations();
    UpdateWorldClocks();
    // 3. Beside the main window on a screen wide enough; elsewhere where it last was.
    const ComparePlacement place = PlaceCompareWindow(f.Platform().screen->geometry().width(), f.Top());
    if (place.Move)
        f.setLeft(place.MainLeft);
    platform::ShowInFront(&window, true);
    if (place.Move)
        window.move(place.CompareLeft, place.CompareTop);
}

void WorldTimeModule::SelectFavouriteAsHome(int n)
{
    // 1. The check mark on the chosen favourite only.
    for (int i = 1; i <= FavouriteCount; ++i)
        if (FavouriteMenuItems[i])
            FavouriteMenuItems[i]->setChecked(i == n);
    // 2. Entry n - 1 of the favourites' own list is favourite n (any other list would give an
    //    unrelated place), so that list is shown first.
    if (Picker.List != MemorisedList)
        PickLocationList(MemorisedList);
    PickLocationCity(n - 1);
    // 3. The shown city becomes the home place, with everything the home feeds.
    UseButtonClick(nullptr);
    // 4. The calendar's seasonal picture, which turns six months with the home's hemisphere.
    form().ChangeView();
}

// ---- The Options page's "Clock Faces" group: the eight world clocks in the chosen look. ----

void WorldTimeModule::ComboBox8Change(QObject *)
{
    TForm1 &f = form();
    f.ClockFaceColour = ComboBox8 ? ComboBox8->ItemIndex() : f.ClockFaceColour;
    for (int i = 1; i <= FavouriteCount; ++i)
        SetClockColours(AnalogClocks[i], f.ClockFaceColour, -1);
}

// The group's lists and boxes from the settings, without running their handlers.
void WorldTimeModule::ShowClockFaceOptions()
{
    TForm1 &f = form();
    if (ComboBox8)
        ComboBox8->setItemIndex(f.ClockFaceColour);
    if (ComboBox20)
        ComboBox20->setItemIndex(f.ClockHandsColour);
    startup::ShowChecked(CheckBox12, f.ClockShowDigits);
    startup::ShowChecked(CheckBox18, f.ClockWhiteText);
}

// The four handlers' work from the settings, for a start that has not built the group.
void WorldTimeModule::ApplyClockFaceLook()
{
    TForm1 &f = form();
    for (int i = 1; i <= FavouriteCount; ++i) {
        SetClockColours(AnalogClocks[i], f.ClockFaceColour, -1);
        SetClockColours(AnalogClocks[i], -1, f.ClockHandsColour);
        if (AnalogClocks[i]) {
            AnalogClocks[i]->setShowDigitsOnClock(f.ClockShowDigits);
            AnalogClocks[i]->setTextColor(f.ClockWhiteText ? ui::clWhite : ui::clBlack);
        }
    }
}

void WorldTimeModule::ComboBox20Change(QObject *)
{
    TForm1 &f = form();
    f.ClockHandsColour = ComboBox20 ? ComboBox20->ItemIndex() : f.ClockHandsColour;
    for (int i = 1; i <= FavouriteCount; ++i)
        SetClockColours(AnalogClocks[i], -1, f.ClockHandsColour);
}

void WorldTimeModule::CheckBox12Click(QObject *)
{
    TForm1 &f = form();
    f.ClockShowDigits = CheckBox12 && CheckBox12->Checked();
    for (int i = 1; i <= FavouriteCount; ++i)
        if (AnalogClocks[i])
            AnalogClocks[i]->setShowDigitsOnClock(f.ClockShowDigits);
}

void WorldTimeModule::CheckBox18Click(QObject *)
{
    TForm1 &f = form();
    f.ClockWhiteText = CheckBox18 && CheckBox18->Checked();
    for (int i = 1; i <= FavouriteCount; ++i)
        if (AnalogClocks[i])
            AnalogClocks[i]->setTextColor(f.ClockWhiteText ? ui::clWhite : ui::clBlack);
}
