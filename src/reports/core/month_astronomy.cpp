#include "reports/core/month_astronomy.h"

#include "astronomy/core/u_astronomy.h"
#include "astronomy/lunar_dx/lunar_dx.h"
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "worldtime/core/dst_rules.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace reports {

namespace {

// Rounds to the nearest whole number, an exact half to the even neighbour.
long RoundHalfEven(double value)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return static_cast<long>(r);
}

}  // namespace

MonthPhases MonthPhasesOnTheClock(const std::vector<StandardPhase> &candidates, int month, int year, int dstStart,
                                  int dstEnd, int dstMode, bool use24Hour)
{
    MonthPhases shown;
    std::size_t n = 0;
    for (const StandardPhase &p : candidates) {
        if (n == shown.size())
            break;
        if (p.Type < 0 || p.Type > 3 || !QDate::isValid(p.Year, p.Month, p.Day))
            continue;
        int hour = p.Hour, day = p.Day, m = p.Month, y = p.Year;
        worldtime::AddDaylightSavingHour(dstStart, dstEnd, dstMode, hour, day, m, y);
        if (m != month || y != year)
            continue;
        const QString suffix = base::GetAmPmSuffix(use24Hour, hour);
        shown[n++] = MonthPhase{day, p.Type,
                                base::PadTwoDigits(hour) + QLatin1Char(':') + base::PadTwoDigits(p.Minute) + suffix};
    }
    return shown;
}

MonthPhases MonthPhasesOnTheClock(const astronomy::PhaseSource &source, int month, int year, int dstStart, int dstEnd,
                                  int dstMode, bool use24Hour)
{
    std::vector<StandardPhase> candidates;
    const auto add = [&](int m, int y) {
        const astronomy::MonthPhaseList list = source(m, y);
        for (std::size_t i = 1; i <= std::size_t(std::clamp(list.Count, 0, 5)); ++i)
            candidates.push_back({y, m, list.Day[i], list.Type[i], list.Hour[i], list.Minute[i]});
    };
    if (month == 1)
        add(12, year - 1);
    else
        add(month - 1, year);
    add(month, year);
    return MonthPhasesOnTheClock(candidates, month, year, dstStart, dstEnd, dstMode, use24Hour);
}

QString IlluminatedPercentText(double fraction)
{
    const long percent = RoundHalfEven(std::clamp(fraction, 0.0, 1.0) * 100.0);
    return QStringLiteral("%1%").arg(percent, 3);
}

AstroDayLine SunMoonDayLine(const astronomy::ObserverPlace &place, std::int32_t &ukDstStartFlag, bool use24Hour,
                            int day, int month, int year)
{
    AstroDayLine line;
    const int newYearWeekday = calendar::WeekdayOfNewYear(year);
    bool hasTimes = true;
    QString azimuthAtRise, azimuthAtSet;
    astronomy::SunRiseTransitSetText(place, ukDstStartFlag, use24Hour, newYearWeekday, day, month, year, 2, hasTimes,
                                     line.sun, azimuthAtRise, azimuthAtSet);
    QString longText, mediumText;
    std::int32_t status = 0;
    bool transitShown = true;
    astronomy::MoonRiseTransitSetText(place, ukDstStartFlag, newYearWeekday, day, month, year, true, line.moon,
                                      longText, mediumText, status, transitShown);
    // The library's fraction is at an instant of universal time: the day's first moment on the
    // local clock, less the zone and the summer hour in force then.
    double jd = 0;
    lunar_dx::GregToJul(month, year, jd, day);
    const bool summer = worldtime::DstInForceAt(worldtime::DstWindow{place.DstStart, place.DstEnd}, place.DstMode,
                                                {year, month, day, 0});
    double fraction = 0;
    lunar_dx::CalcMoonsFraction(fraction, jd - (place.TimeZone + (summer ? 1 : 0)) / 24.0);
    line.percent = IlluminatedPercentText(fraction);
    return line;
}

std::optional<int> PlanetNumberOfName(const QString &name)
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < astronomy::PlanetCount; ++i)
        if (wanted.compare(QLatin1String(astronomy::PlanetTable[static_cast<std::size_t>(i)].name),
                           Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

QString AzimuthText(double degrees)
{
    const long whole = RoundHalfEven(degrees);
    return whole < 100 ? QLatin1Char('0') + QString::number(whole) : QString::number(whole);
}

QString PlanetClockText(double dayFraction, bool use24Hour)
{
    // Whole minutes as a clock shows them: the seconds are dropped.
    const int minutes = std::clamp(static_cast<int>(std::floor(dayFraction * 1440 + 1e-6)), 0, 1439);
    int hour = minutes / 60;
    const QString suffix = base::GetAmPmSuffix(use24Hour, hour);
    return base::PadTwoDigits(hour) + QLatin1Char(':') + base::PadTwoDigits(minutes % 60) + suffix;
}

namespace {

// The astronomy object of the planet lines at a local clock time of a date; the report's own,
// so that the Planets page keeps what it shows.
void PrepareObject(astronomy::TAstronomy &a, const PlanetSite &site, const QDate &date, long double localTime)
{
    a.SetDate(static_cast<double>(QDate(1899, 12, 30).daysTo(date)));
    a.zone = site.zone;
    const int hour = std::clamp(static_cast<int>(localTime * 24), 0, 23);
    a.daylightSavingHours = site.dstHours ? site.dstHours(date.year(), date.month(), date.day(), hour) : 0;
    astronomy::CoordinatePair place;
    astronomy::MakeCoordPair(place, -site.longitudeWest, site.latitude);
    a.SetLocation(place);
    a.SetLocalTime(localTime);
}

}  // namespace

QString PlanetDayText(const PlanetSite &site, int planet, int day, int month, int year, bool use24Hour)
{
    const QDate date(year, month, day);
    astronomy::TAstronomy a;
    PrepareObject(a, site, date, 0);
    // Each event found from the planet's place at that event, on this day. The rise and set of
    // a planet that stays up or down all day print the values of the method's own pass, like
    // any other; an event that falls just outside the day prints "N/A" (the neighbouring day's
    // line has it).
    const astronomy::PlanetEvents ev = a.CalcPlanetEvents(planet);
    long double rise = ev.rise, transit = ev.transit, set = ev.set;
    long double azimuthRise = ev.azimuthRise, azimuthSet = ev.azimuthSet;
    if (!ev.text.empty()) {
        const astronomy::TPlanetLocRec loc = a.CalcPlanet(planet);
        rise = a.ConvertTime(astronomy::tkLocalSidereal, astronomy::tkLocalCivil, loc.rise, false).value;
        set = a.ConvertTime(astronomy::tkLocalSidereal, astronomy::tkLocalCivil, loc.set, false).value;
        azimuthRise = loc.azimuthRise;
        azimuthSet = loc.azimuthSet;
    }
    const QString none = QStringLiteral("N/A");
    QString altitude = QStringLiteral(" Alt: [ ") + none + QStringLiteral(" ]");
    if (!ev.noTransit) {
        // The altitude at the transit: the planet's ecliptic place then, turned to the horizon.
        PrepareObject(a, site, date, transit);
        const astronomy::TPlanetLocRec atTransit = a.CalcPlanet(planet);
        astronomy::CoordinatePair ecliptic, horizon;
        astronomy::MakeCoordPair(ecliptic, atTransit.eclipticLongitude, atTransit.eclipticLatitude);
        ecliptic.system = astronomy::csEcliptic;
        a.ConvertCoordinates(astronomy::csEcliptic, astronomy::csHorizon, ecliptic, horizon);
        altitude = QStringLiteral(" Alt: [") +
                   QString::fromStdString(astronomy::FormatDegreesMinutesWide(horizon.second)) + QStringLiteral(" ]");
    }
    auto clock = [use24Hour, &none](long double t, bool missing) {
        return missing ? none : PlanetClockText(double(t), use24Hour);
    };
    auto azimuth = [&none](long double az, bool missing) {
        return missing ? none : AzimuthText(double(az)) + QStringLiteral("\u00B0");
    };
    return QLatin1Char(' ') + azimuth(azimuthRise, ev.noRise) + QStringLiteral(" ") + QStringLiteral(" R: ") +
           clock(rise, ev.noRise) + QStringLiteral(" T: ") + clock(transit, ev.noTransit) + altitude +
           QStringLiteral(" S: ") + clock(set, ev.noSet) + QLatin1Char(' ') + QLatin1Char(' ') +
           azimuth(azimuthSet, ev.noSet);
}

}  // namespace reports
