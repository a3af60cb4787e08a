// The real-time astronomy labels: the tick's astronomy step for today at the home place, in the
// four parts the tick runs around its own steps, each line at its cadence (every tick, once a
// minute, or on a full refresh); and the small handlers of the Astronomy page.
#include "app/form1.h"

#include "app/core/tick_rules.h"
#include "app/startup_pictures.h"
#include "astronomy/core/delta_t.h"
#include "astronomy/core/moon_chi.h"
#include "astronomy/lunar_dx/lunar_dx.h"
#include "astronomy/lunar_dx/moon_age_picture.h"
#include "astronomy/lunar_dx/real_time_texts.h"
#include "astronomy/lunar_dx/twilight_distance.h"
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "calendar/core/sun_line.h"
#include "platform/platform.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

// Fixed notation keeps the digit even when it is zero, so 5 gives "5.0" and 123.46 gives "123.5".
QString oneDecimal(double v) { return QString::number(v, 'f', 1); }

// Engine day count of a local clock reading, and the same instant in universal time.
double localCount(const app::TickMoment &now)
{
    // The engine's count supplies whole days and the clock adds a fraction of one, so 18:00 adds
    // 18 / 24 = 0.75. The zone is not taken off here; UniversalCount does that.
    return astronomy::EncodeAstroDate(std::uint16_t(now.Year), std::uint16_t(now.Month), std::uint16_t(now.Day)) +
           (now.Hour + now.Minute / 60.0 + now.Second / 3600.0) / 24.0;
}

// The JD of a local clock time of today.
double julianDateAt(const app::TickMoment &now, int hour, int minute)
{
    // GregToJul takes the day of the month with its fraction and hands the result back through jd.
    // 06:30 on the 10th goes in as 10 + 6.5 / 24 = 10.2708. The result is still on the local
    // clock, as NowTimes expects, since it is given the zone separately.
    double jd = 0.0;
    lunar_dx::GregToJul(now.Month, now.Year, jd, now.Day + (hour + minute / 60.0) / 24.0);
    return jd;
}

// A picture of the start-up's 103 x 103 bitmaps as the Moon picture's pixel array, and back.
// Whole rows are copied: the picture is drawn on the Calendar page every fifth minute. An
// RGB32 pixel reads and writes with its alpha byte set.
astronomy::MoonPicture toMoonPicture(const QImage &image)
{
    astronomy::MoonPicture p;
    // The conversion makes each row a run of 32-bit pixels, which the cast to QRgb below relies on
    // whatever format the bitmap came in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Both loops stop at the smaller of the two sizes: a larger image is cropped to its top left
    // corner, a smaller one leaves the remaining pixels as the picture was constructed, and a null
    // image copies nothing.
    const int width = std::min(astronomy::MoonPictureSize, rgb.width());
    for (int y = 0; y < astronomy::MoonPictureSize && y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            p.at(x, y) = 0xFF000000u | row[x];
    }
    return p;
}

QImage toImage(const astronomy::MoonPicture &p)
{
    // QImage allocates the pixels without setting them. Both loops run over the full size, so none
    // is left undefined.
    QImage image(astronomy::MoonPictureSize, astronomy::MoonPictureSize, QImage::Format_RGB32);
    for (int y = 0; y < astronomy::MoonPictureSize; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < astronomy::MoonPictureSize; ++x)
            row[x] = 0xFF000000u | p.at(x, y);
    }
    return image;
}

}  // namespace

// The parts of the tick take their place from here rather than from HomePlace, so they share the
// daylight saving start and end the form holds now. Only the local copy is changed.
astronomy::ObserverPlace AstronomyModule::HomePlaceNow() const
{
    astronomy::ObserverPlace place = HomePlace();
    place.DstStart = form().Home.HomeDstStartNow;
    place.DstEnd = form().Home.HomeDstEndNow;
    return place;
}

double AstronomyModule::UniversalCount(const app::TickMoment &now) const
{
    const astronomy::ObserverPlace place = HomePlaceNow();
    // Zone and daylight saving are hours ahead of universal time, so they are subtracted. With
    // zone +2 and daylight saving in force, 3 / 24 = 0.125 day comes off, and local noon (.5)
    // becomes .375, which is 09:00. Early hours can fall on the day before, which a continuous
    // count carries without special care.
    return localCount(now) - (place.TimeZone + (place.DstInForceNow ? 1.0 : 0.0)) / 24.0;
}

// Guards the labels that belong to the date selected in the calendar: while another day is
// selected, the tick must not overwrite them with today's figures.
bool AstronomyModule::CalendarShowsToday(const app::TickMoment &now) const
{
    const TForm1 &f = form();
    return f.CalYear == now.Year && f.CalMonth == now.Month && f.CalDay == now.Day;
}

void AstronomyModule::UpdateRealTimeAstronomy(int Part, const app::TickMoment &Now)
{
    // The parts must run in rising order within a tick. Part 2 fills skyNow_, skySoon_ and
    // moonToday_, and part 3 reads them without computing them again. Any other number does
    // nothing.
    switch (Part) {
    case 1: RealTimeSun(Now); break;
    case 2: RealTimeSunNowAndMoonTimes(Now); break;
    case 3: RealTimeMoonAndDistances(Now); break;
    case 4: RealTimePhasesAndLunarEclipse(Now); break;
    default: break;
    }
}

// ---- Part 1: the Sun's rise, transit and set, twilight ------------------------------------------

void AstronomyModule::RealTimeSun(const app::TickMoment &now)
{
    TForm1 &f = form();
    const bool refresh = f.NeedsFullRefresh;
    const astronomy::ObserverPlace place = HomePlaceNow();
    const bool today = CalendarShowsToday(now);
    const bool julian = calendar::JulianMode != 0;

    // 1. The Sun's rise, transit and set, once a minute.
    if (now.OnceAMinute) {
        // Works out whether daylight saving is in force on this date and on which days it starts
        // and ends. RiseAndSet needs all three to give its times on the local clock.
        const astronomy::DayDaylightSaving dst =
            astronomy::PrepareDaylightSaving(place, now.Day, now.Month, now.Year, f.UKDstStartFlag);
        // A reference, so RiseAndSet writes straight into the kept state. Of the Real figures, 1
        // and 2 are read again below as the azimuths at rise and at set.
        SunToday &s = sunToday_;
        lunar_dx::RiseAndSet(lunar_dx::BodySun, now.Weekday, f.UKDstStartFlag, now.Day, now.Month, now.Year,
                             place.Latitude, place.Longitude, place.TimeZone, 0, std::int16_t(place.DstMode),
                             dst.InForce, dst.StartDay, dst.EndDay, 0, s.RiseHour, s.RiseMinute, s.TransitHour,
                             s.TransitMinute, s.SetHour, s.SetMinute, s.Real[1], s.Real[2], s.Real[3], s.Real[4],
                             s.Real[5], s.Real[6], s.Real[7], s.Real[8], s.Real[9], s.Text, s.Status, s.Above);
        // With either status there are no rise and set times to format, so the hour and minute
        // fields are not read. The Above flag alone chooses the wording.
        if (s.Status == lunar_dx::StatusNoRiseOrSet || s.Status == lunar_dx::StatusSunBelow) {
            const bool above = s.Above != 0;
            const QString polar = above ? QStringLiteral("The Sun is constantly above the horizon!")
                                        : QStringLiteral("The Sun is constantly below the horizon!");
            f.SetPageLine(&TForm1::AstroLabel6, polar);
            ui::SetCaption(f.Label493, polar);
            // The Calendar and Mini-View lines are the selected date's: written only for today.
            if (today) {
                const QString line = above ? QStringLiteral("Sun constantly above the horizon!")
                                           : QStringLiteral("Sun constantly below the horizon!");
                ui::SetCaption(f.Label487, line);
                if (!julian)
                    f.SetPageLine(&TForm1::Label448, line);
            }
            f.SunriseTimeOfDay = above ? 1.0 : 0.0;
            f.SunsetTimeOfDay = above ? 0.0 : 1.0;
        } else {
            // The three texts follow the 12 or 24 hour setting and are formatted once, because the
            // labels below reuse them in different sentences.
            const QString rise = base::FormatHourMinute(s.RiseHour, s.RiseMinute, f.Use24HourClock);
            const QString transit = base::FormatHourMinute(s.TransitHour, s.TransitMinute, f.Use24HourClock);
            const QString set = base::FormatHourMinute(s.SetHour, s.SetMinute, f.Use24HourClock);
            f.SunriseTimeOfDay = calendar::DayFraction(s.RiseHour, s.RiseMinute);
            f.SunsetTimeOfDay = calendar::DayFraction(s.SetHour, s.SetMinute);
            const QString line = QStringLiteral("Sunrise: ") + rise + QStringLiteral(", Transit: ") + transit +
                                 QLatin1Char(' ') + s.Text + QStringLiteral(", Sunset: ") + set;
            f.SetPageLine(&TForm1::AstroLabel6, line);
            ui::SetCaption(f.Label493, line);
            if (today && !julian)
                f.SetPageLine(&TForm1::Label448, QStringLiteral("Rise: ") + rise + QStringLiteral(", Transit: ") +
                                                     transit + QStringLiteral(", Set: ") + set);
            // With the countdown switched off, this branch leaves Label487 as it is. The polar
            // branch above writes it whether or not the countdown is on.
            if (today && f.CountdownSolarEvent)
                ui::SetCaption(f.Label487, calendar::SunCountdownLine(
                                               calendar::DayFraction(now.Hour, now.Minute),
                                               calendar::DayFraction(s.RiseHour, s.RiseMinute),
                                               calendar::DayFraction(s.TransitHour, s.TransitMinute),
                                               calendar::DayFraction(s.SetHour, s.SetMinute), rise, transit, set));
        }
    }
    if (!refresh)
        return;

    // 2, 3. Twilight, the Sun at its transit, the equation of time and the azimuths, on a full
    // refresh (the figures change by the day).
    const SunToday &s = sunToday_;
    QString twilightText;
    double distance = 0.0, twilightHours = 0.0, equationOfTime = 0.0;
    lunar_dx::SunTwilight times;
    // The call gets a local copy of the flag, so nothing it does with the argument can alter the
    // form's own value.
    std::int32_t flag = f.UKDstStartFlag;
    astronomy::SunTwilightAndDistance(place, flag, now.Day, now.Month, now.Year, f.DistanceUnit, f.TwilightType,
                                      twilightText, distance, twilightHours, equationOfTime, now.JulianDate, times);
    // Only the normal status counts as a day with both events. Otherwise the transit altitude is
    // left out and the azimuths read N/A, so stale figures in Real are not shown.
    const bool rises = s.Status == lunar_dx::StatusNormal;
    QString transitLine;
    if (rises) {
        // NowTimes fills a whole set of positions for the Sun and the Moon. Only alt, the Sun's
        // altitude at the moment of transit, is used here.
        double ra = 0, dec = 0, mra = 0, mdec = 0, alt = 0, az = 0, malt = 0, maz = 0, illum = 0, tilt = 0;
        lunar_dx::NowTimes(place.DstInForceNow, 0, ra, julianDateAt(now, s.TransitHour, s.TransitMinute),
                           place.Latitude, place.Longitude, place.TimeZone, dec, mra, mdec, alt, az, malt, maz, illum,
                           tilt);
        transitLine = astronomy::AltitudeAtTransitText(QStringLiteral("Sun's"), alt);
    }
    // On a day without a normal rise and set transitLine is still empty, and the label then
    // carries the equation of time alone.
    f.SetPageLine(&TForm1::AstroLabel8, transitLine + astronomy::EquationOfTimeText(equationOfTime));
    f.SetPageLine(&TForm1::AstroLabel10,
                  rises ? astronomy::AzimuthPairText(QStringLiteral("Azimuth at rise: "), s.Real[1],
                                                     QStringLiteral(", Azimuth at set: "), s.Real[2])
                        : QStringLiteral("Azimuth at rise: N/A, Azimuth at set: N/A"));
    const astronomy::TwilightLine line =
        astronomy::MakeTwilightLine(f.TwilightType, twilightText, twilightHours, times.begins, times.begin, times.ends,
                                    times.end, f.Use24HourClock);
    f.SetPageLine(&TForm1::AstroLabel11, line.Text);
    // The stored twilight times are replaced only when the line reports new ones. Otherwise the
    // form keeps the times it had.
    if (line.Changed) {
        f.TwilightStartTimeOfDay = line.Begin;
        f.TwilightEndTimeOfDay = line.End;
    }
}

// ---- Part 2: the Sun now, the Moon's rise and set -----------------------------------------------

void AstronomyModule::NowPositions(double jd, SkyNow &sky) const
{
    const astronomy::ObserverPlace place = HomePlaceNow();
    lunar_dx::NowTimes(place.DstInForceNow, 3, sky.SunRA, jd, place.Latitude, place.Longitude, place.TimeZone,
                       sky.SunDec, sky.MoonRA, sky.MoonDec, sky.SunAlt, sky.SunAz, sky.MoonAlt, sky.MoonAz,
                       sky.MoonIlluminated, sky.MoonTilt);
}

void AstronomyModule::RealTimeSunNowAndMoonTimes(const app::TickMoment &now)
{
    TForm1 &f = form();
    // 4. The Sun now, and whether it climbs, once a minute.
    if (now.OnceAMinute) {
        NowPositions(now.JulianDate, skyNow_);
        // 0.000783 day is about 68 seconds. The second set of positions serves only for
        // comparison: a body that is higher then is climbing. Part 3 uses the same pair for the
        // Moon.
        NowPositions(now.JulianDate + 0.000783, skySoon_);
        const QString sunUp = astronomy::UpOrDown(skyNow_.SunAlt, skySoon_.SunAlt);
        // The two texts are kept in members as well as shown. SaltText holds the direction without
        // brackets, while the label puts it in brackets, so the label builds its altitude anew.
        SAzText = oneDecimal(skyNow_.SunAz) + QStringLiteral("° ") + astronomy::AzimuthToCompassPoint(skyNow_.SunAz);
        SaltText = oneDecimal(skyNow_.SunAlt) + QStringLiteral("° ") + sunUp;
        f.SetPageLine(&TForm1::AstroLabel23, QStringLiteral("Sun's Azimuth: ") + SAzText +
                                                 QStringLiteral(", Sun's Altitude: ") + oneDecimal(skyNow_.SunAlt) +
                                                 QStringLiteral("° (") + sunUp + QStringLiteral(") "));
    }
    // 5. The Moon's rise, transit and set, on a full refresh.
    if (f.NeedsFullRefresh) {
        const astronomy::ObserverPlace place = HomePlaceNow();
        QString shortText, longText, mediumText;
        std::int32_t status = 0;
        // Starts as true and is handed to the text builder, whose answer is combined with the
        // transit hour below.
        bool transitShown = true;
        astronomy::MoonRiseTransitSetText(place, f.UKDstStartFlag, now.Weekday, now.Day, now.Month, now.Year,
                                          f.Use24HourClock, shortText, longText, mediumText, status, transitShown);
        f.SetPageLine(&TForm1::AstroLabel12, longText);
        const astronomy::DayDaylightSaving dst =
            astronomy::PrepareDaylightSaving(place, now.Day, now.Month, now.Year, f.UKDstStartFlag);
        // The kept record is filled by reference, since part 3 needs the transit time later in the
        // same tick.
        MoonToday &m = moonToday_;
        // Ten elements so that the indices 1 to 9 match those used for the Sun; element 0 stays
        // unused. These figures are local because the Moon's azimuths are computed below from the
        // event times instead.
        double real[10] = {};
        QString text;
        std::uint8_t above = 0;
        lunar_dx::RiseAndSet(lunar_dx::BodyMoon, now.Weekday, f.UKDstStartFlag, now.Day, now.Month, now.Year,
                             place.Latitude, place.Longitude, place.TimeZone, 0, std::int16_t(place.DstMode),
                             dst.InForce, dst.StartDay, dst.EndDay, 0, m.FirstHour, m.FirstMinute, m.TransitHour,
                             m.TransitMinute, m.SecondHour, m.SecondMinute, real[1], real[2], real[3], real[4], real[5],
                             real[6], real[7], real[8], real[9], text, m.Status, above);
        // Both conditions are needed. Part 3 turns TransitHour into a Julian date whenever
        // TransitShown is set, and the no-event value is not an hour of the day.
        m.TransitShown = transitShown && m.TransitHour != lunar_dx::NoEventHour;
        if (m.Status == lunar_dx::StatusNoRiseOrSet) {
            f.SetPageLine(&TForm1::AstroLabel13, QStringLiteral("Azimuth at rise: N/A, Azimuth at set: N/A"));
        } else {
            // First and Second follow the order of the day, not rise and then set. If the Moon
            // sets at 05:10 and rises at 17:40, First is the set, and the captions below swap so
            // that each azimuth keeps its right name.
            const bool setFirst =
                m.Status == lunar_dx::StatusMoonSetFirst || m.Status == lunar_dx::StatusMoonSetAndTransitFirst;
            SkyNow first, second;
            NowPositions(julianDateAt(now, m.FirstHour, m.FirstMinute), first);
            // A day may hold only one of the two events. The second position is then not computed,
            // and its caption is passed empty.
            const bool hasSecond = m.SecondHour != lunar_dx::NoEventHour;
            if (hasSecond)
                NowPositions(julianDateAt(now, m.SecondHour, m.SecondMinute), second);
            f.SetPageLine(
                &TForm1::AstroLabel13,
                astronomy::AzimuthPairText(
                    setFirst ? QStringLiteral("Azimuth at set: ") : QStringLiteral("Azimuth at rise: "), first.MoonAz,
                    hasSecond
                        ? (setFirst ? QStringLiteral(", Azimuth at rise: ") : QStringLiteral(", Azimuth at set: "))
                        : QString(),
                    second.MoonAz));
        }
    }
    // 6.1. The clock line, once a minute.
    if (now.OnceAMinute)
        f.SetPageLine(&TForm1::AstroLabel4, now.TextWithoutSeconds);
}

// ---- Part 3: the Moon now, distances, apsides, the solar eclipse --------------------------------

void AstronomyModule::RealTimeMoonAndDistances(const app::TickMoment &now)
{
    TForm1 &f = form();
    const bool refresh = f.NeedsFullRefresh;
    const astronomy::ObserverPlace place = HomePlaceNow();
    // Computed on every tick, not just once a minute, because the apsides below compare their kept
    // times with it and the real-time status line derives its distances from it.
    const double ut = UniversalCount(now);

    if (now.OnceAMinute) {
        // 6.4. The Moon now; the tilt a little later turns the picture.
        SkyNow later;
        // The offset depends on the hemisphere: 0.09 day is about 2 hours 10 minutes for northern
        // places, 0.01 day about 14 minutes for southern ones. The equator counts as north. This
        // later tilt is only for the picture; the label below shows the present one.
        NowPositions(now.JulianDate + (place.Latitude >= 0.0 ? 0.09 : 0.01), later);
        double tilt = later.MoonTilt;
        // Takes off a single turn, so 365 becomes 5. Exactly 360 is left as it is.
        if (tilt > 360.0)
            tilt -= 360.0;
        // Relies on part 2 having refreshed both sets of positions in this tick, which it does
        // under the same once-a-minute condition.
        const QString moonUp = astronomy::UpOrDown(skyNow_.MoonAlt, skySoon_.MoonAlt);
        MAzText = oneDecimal(skyNow_.MoonAz) + QStringLiteral("° ") + astronomy::AzimuthToCompassPoint(skyNow_.MoonAz);
        MAltText = oneDecimal(skyNow_.MoonAlt) + QStringLiteral("° ") + moonUp;
        f.SetPageLine(&TForm1::AstroLabel9, QStringLiteral("Moon's Azimuth: ") + MAzText +
                                                QStringLiteral(", Moon's Altitude: ") + oneDecimal(skyNow_.MoonAlt) +
                                                QStringLiteral("° (") + moonUp + QStringLiteral(") "));
        // Label446 belongs to the selected date and is left alone in Julian mode, like the Sun's
        // line in part 1.
        if (CalendarShowsToday(now) && calendar::JulianMode == 0)
            f.SetPageLine(&TForm1::Label446,
                          QStringLiteral("Az: ") + oneDecimal(skyNow_.SunAz) + QStringLiteral("°, Alt: ") +
                              oneDecimal(skyNow_.SunAlt) + QStringLiteral("°, MAz: ") + oneDecimal(skyNow_.MoonAz) +
                              QStringLiteral("°, MAlt: ") + oneDecimal(skyNow_.MoonAlt) + QStringLiteral("°"));
        // 6.5. The illuminated fraction now and a tenth of a day later, at universal time.
        double fraction = 0.0, fractionLater = 0.0;
        const double jdUT = double(astronomy::DateTimeToJD(ut));
        lunar_dx::CalcMoonsFraction(fraction, jdUT);
        lunar_dx::CalcMoonsFraction(fractionLater, jdUT + 0.1);
        // The Moon is waxing if more of it is lit 0.1 day, or 2 hours 24 minutes, later. Equal
        // fractions count as waning.
        MoonWaxing = fractionLater > fraction;
        const QString percent = QString::number(skyNow_.MoonIlluminated, 'f', 2) + QStringLiteral("%");
        f.SetPageLine(&TForm1::AstroLabel16, QStringLiteral("Moon's Illuminated Fraction: ") + percent +
                                                 QStringLiteral(", Moon's Angle Of Tilt: ") +
                                                 QString::number(skyNow_.MoonTilt, 'f', 2) + QStringLiteral("° "));
        ui::SetCaption(f.Label517, percent);
        // 6.6. The picture, every fifth minute.
        if (astronomy::MoonPictureDue(refresh, now.Minute, now.Second))
            UpdateMoonImage(MoonWaxing, tilt, skyNow_.MoonIlluminated);
    }

    // 7. The Moon's altitude at its transit, on a full refresh.
    if (refresh) {
        // moonToday_ was filled by part 2 under the same refresh flag, so the transit read here is
        // today's. Running this part first would show the previous one.
        if (moonToday_.TransitShown) {
            SkyNow atTransit;
            NowPositions(julianDateAt(now, moonToday_.TransitHour, moonToday_.TransitMinute), atTransit);
            f.SetPageLine(&TForm1::AstroLabel18,
                          astronomy::AltitudeAtTransitText(QStringLiteral("Moon's"), atTransit.MoonAlt));
        } else {
            f.SetPageLine(&TForm1::AstroLabel18, QStringLiteral("Altitude at Transit: N/A"));
        }
    }

    // 8, 9. The distances and the real-time status line, while a page shows them.
    const int page = f.PageControl1 ? f.PageControl1->ActivePageIndex() : -1;
    // The texts change once a minute; only the real-time status line follows every second.
    if ((refresh || page == pgCalendar || page == pgAstronomy) && (now.OnceAMinute || f.RealTimeAstronomy)) {
        // The distance formulas take terrestrial time, which differs from universal time by delta
        // T. It comes in seconds and is divided by the 86400 seconds of a day: 69.12 seconds would
        // add 0.0008 day.
        const double tt = ut + astronomy::DeltaTSeconds(ut) / 86400.0;
        const int unit = f.DistanceUnit;
        const QString sun =
            astronomy::SunDistanceText(astronomy::SunDistanceInUnit(double(astronomy::SunDistanceAU(tt)), unit), unit);
        const QString moon = astronomy::MoonDistanceText(
            astronomy::MoonDistanceInUnit(double(astronomy::MoonDistanceKm(tt)), unit), unit);
        // In real-time mode this block is entered on every tick for the status line, so the two
        // distance labels need their own minute check.
        if (now.OnceAMinute) {
            f.SetPageLine(&TForm1::AstroLabel7, QStringLiteral("Sun's Distance to Earth: ") + sun);
            f.SetPageLine(&TForm1::AstroLabel565, QStringLiteral("Moon's Distance to Earth: ") + moon);
        }
        if (now.OnceAMinute || f.RealTimeAstronomy)
            ui::SetCaption(f.Label492, f.RealTimeAstronomy
                                           ? QStringLiteral("JD: ") + now.JulianDateText + QStringLiteral(", Sun: ") +
                                                 sun + QStringLiteral(", Moon: ") + moon
                                           : f.HomeLineText);
    }

    // 10. The next perihelion, aphelion, perigee and apogee: only the Astronomy page shows them,
    // and their searches are the costliest part of a start's first tick.
    f.RunForPages(AppModule::PageWork::Apsides, {pgAstronomy}, refresh,
                  [this, ut](bool full) { ShowNextApsides(full, ut); });

    // 11. The next solar eclipse, once a minute: only the Astronomy page shows it.
    if (now.OnceAMinute)
        f.RunForPages(AppModule::PageWork::SolarEclipse, {pgAstronomy}, refresh,
                      [this, now](bool full) { ShowNextEclipse(true, now, full); });
}

// Keeps the four coming instants in ApsisTimes and repeats the searches only when needed; on other
// calls it just compares times. The kept values are in universal time, like the ut they are
// compared with.
void AstronomyModule::ShowNextApsides(bool refresh, double ut)
{
    TForm1 &f = form();
    // On a refresh the old instants are dropped. The times filled in here would not trigger a
    // search by themselves, since ut > ut is false, so passed starts out as refresh.
    if (refresh)
        ApsisTimes.fill(ut);
    bool passed = refresh;
    // One instant gone by is enough to search for all four again, so the labels are always
    // rewritten together.
    for (double t : ApsisTimes)
        passed = passed || ut > t;
    if (passed) {
        const astronomy::ObserverPlace place = HomePlaceNow();
        // labels, kinds and ApsisTimes are matched by index, with the Sun's two apsides at 0 and 1
        // and the Moon's at 2 and 3. The choice of distance below tests i < 2, so a reordering has
        // to be made in all of them.
        const FormMember<ui::TLabel> labels[4] = {&TForm1::AstroLabel642, &TForm1::AstroLabel643,
                                                  &TForm1::AstroLabel528, &TForm1::AstroLabel641};
        const astronomy::Apsis kinds[4] = {astronomy::Apsis::Perihelion, astronomy::Apsis::Aphelion,
                                           astronomy::Apsis::Perigee, astronomy::Apsis::Apogee};
        const astronomy::ShownDaylightSaving dst = HomeShownDaylightSaving();
        for (int i = 0; i < 4; ++i) {
            const double at = astronomy::NextApsisUT(kinds[i], ut);
            // Delta T is taken at the event, not now, because the distance shown is the one at the
            // apsis itself.
            const double tt = at + astronomy::DeltaTSeconds(at) / 86400.0;
            const int unit = f.DistanceUnit;
            const QString distance =
                i < 2 ? astronomy::SunDistanceText(
                            astronomy::SunDistanceInUnit(double(astronomy::SunDistanceAU(tt)), unit), unit)
                      : astronomy::MoonDistanceText(
                            astronomy::MoonDistanceInUnit(double(astronomy::MoonDistanceKm(tt)), unit), unit);
            // Only the text is converted to the home clock. The instant stored below stays in
            // universal time.
            f.SetPageLine(labels[i], astronomy::ApsisText(kinds[i], astronomy::LocalInstant(at, place.TimeZone, dst),
                                                          f.Use24HourClock, distance));
            ApsisTimes[std::size_t(i)] = at;
        }
    }
}

// Serves both kinds of eclipse with one kept result each, so the solar and the lunar search do not
// displace one another. Part 3 calls it for the solar one, part 4 for the lunar one.
void AstronomyModule::ShowNextEclipse(bool solar, const app::TickMoment &now, bool refresh)
{
    // Searched again on a full refresh (a new home place or clock), on a new day (the count of
    // days) or once the eclipse shown has passed.
    KeptEclipse &kept = keptEclipses_[solar ? 0 : 1];
    const QDate today(now.Year, now.Month, now.Day);
    // The eclipse's LocalCount is on the home clock too, so the two are compared directly, without
    // a zone correction.
    const double local = localCount(now);
    // The day is tested for inequality, not for being later, so a clock set back to an earlier
    // date also starts a new search.
    if (refresh || kept.Day != today || local > kept.Eclipse.LocalCount) {
        kept.Eclipse = astronomy::NextShownEclipse(solar, today, HomePlaceNow().TimeZone, HomeShownDaylightSaving());
        kept.Day = today;
    }
    const astronomy::ShownEclipse &e = kept.Eclipse;
    // The text is built on each call, even from a kept eclipse; only the search is spared.
    form().SetPageLine(solar ? &TForm1::SolarEclipseLabel : &TForm1::LunarEclipseLabel,
                       astronomy::EclipseText(solar, e, form().Use24HourClock));
}

// ---- Part 4: the month's phases, the Moon's age, the lunar eclipse ------------------------------

void AstronomyModule::RealTimePhasesAndLunarEclipse(const app::TickMoment &now)
{
    if (!now.OnceAMinute)
        return;
    // Their lines stand on the Astronomy and Moon Phases pages alone (the Calendar page's
    // click on its sun line asks for the phases itself).
    TForm1 &f = form();
    // The tick's moment is captured by value, so the work does not depend on the caller's object
    // if it is run later.
    f.RunForPages(AppModule::PageWork::MoonPhases, {pgAstronomy, pgMoonPhases}, f.NeedsFullRefresh,
                  [this, now](bool full) { ShowPhasesAndLunarEclipse(now, full); });
}

// Everything here is worked out from one clock reading, so the next phase, the current phase and
// the age agree with each other. The refresh flag matters only to the eclipse, since the phases
// and the age are computed on every call.
void AstronomyModule::ShowPhasesAndLunarEclipse(const app::TickMoment &now, bool refresh)
{
    TForm1 &f = form();
    const astronomy::ObserverPlace place = HomePlaceNow();
    const astronomy::ClockReading clock{now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second};
    QString next, last;
    astronomy::MoonPhasesText(place, HomeShownDaylightSaving(), f.UKDstStartFlag, f.Use24HourClock, clock, next, last);
    f.SetPageLine(&TForm1::RxAstroLabel22, next);
    // The same text stands on both pages that ask for this work, so both labels are set in one go.
    f.SetPageLine(&TForm1::RXMoonLabel198, next);
    f.SetPageLine(&TForm1::AstroLabel17, QStringLiteral("Current Phase: ") + last);
    int days = 0, hours = 0, minutes = 0;
    astronomy::MoonAgeFromPhases(place, f.UKDstStartFlag, clock, days, hours, minutes);
    f.SetPageLine(&TForm1::AstroLabel644, astronomy::MoonAgeText(days, hours, minutes));
    ShowNextEclipse(false, now, refresh);
}

// ---- The Moon picture -----------------------------------------------------------------------------

void AstronomyModule::UpdateMoonImage(bool Waxing, double Tilt, double Percentage)
{
    TForm1 &f = form();
    if (!f.Pictures || !f.Image1)
        return;
    // Composed when first drawn or read: the side panel that shows it is often hidden, as it
    // is at most starts.
    f.Image1->setPictureSource([bitmaps = f.Pictures->MoonPageBitmaps, Waxing, Tilt, Percentage] {
        // The bitmaps and the values are captured by copy, because the function may run long after
        // this call has returned. The order of the four bitmaps is part of the call and must match
        // what ComposeMoonPicture expects.
        return toImage(astronomy::ComposeMoonPicture(Waxing, Tilt, Percentage, toMoonPicture(bitmaps[0]),
                                                     toMoonPicture(bitmaps[1]), toMoonPicture(bitmaps[2]),
                                                     toMoonPicture(bitmaps[3])));
    });
}

// ---- Handlers -------------------------------------------------------------------------------------

void AstronomyModule::CalculateSunMoonRaDec()
{
    TForm1 &f = form();
    const QDateTime clock = f.HomeNow();
    // Only the date fields and the Julian date are filled in, which is enough: NowPositions takes
    // the Julian date alone.
    app::TickMoment now;
    now.Year = clock.date().year();
    now.Month = clock.date().month();
    now.Day = clock.date().day();
    // The seconds count here, unlike in julianDateAt. The 15th at 18:00:00 goes in as 15.75.
    lunar_dx::GregToJul(
        now.Month, now.Year, now.JulianDate,
        now.Day + (clock.time().hour() + clock.time().minute() / 60.0 + clock.time().second() / 3600.0) / 24.0);
    SkyNow sky;
    NowPositions(now.JulianDate, sky);
    // The first line repeats the clock label's present caption, or stays empty if that label does
    // not exist.
    const QString text = (AstroLabel4 ? AstroLabel4->Caption() : QString()) + QStringLiteral("\n\nSun RA: ") +
                         astronomy::RightAscensionText(sky.SunRA) + QStringLiteral(", Sun Dec: ") +
                         astronomy::DeclinationText(sky.SunDec) + QStringLiteral("\n\nMoon RA: ") +
                         astronomy::RightAscensionText(sky.MoonRA) + QStringLiteral(", Moon Dec: ") +
                         astronomy::DeclinationText(sky.MoonDec);
    f.Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

// The handlers below name a key and the address is looked up in the form's table, so a changed
// address needs no change here. Both eclipse labels share one key.
void AstronomyModule::OpenNewsLink(const QString &key) { form().OpenWebSite(form().NewsLinks.value(key), nullptr); }

void AstronomyModule::SolarEclipseLabelClick(QObject *) { OpenNewsLink(QStringLiteral("Eclipses")); }
void AstronomyModule::LunarEclipseLabelClick(QObject *) { OpenNewsLink(QStringLiteral("Eclipses")); }
void AstronomyModule::BitBtn43Click(QObject *) { OpenNewsLink(QStringLiteral("Sky")); }
void AstronomyModule::BitBtn42Click(QObject *) { OpenNewsLink(QStringLiteral("Nasa")); }
