/*
 * Derives the Sun's distance and the equation of time from polynomial solar elements in centuries
 * from 1900, finds the length of twilight, and formats distances for display. Both twilight
 * overloads start with the distance and the equation of time, so these are filled in even when no
 * twilight length results. One overload then takes separate morning and evening lengths from the
 * sun-time search, while the other solves a single hour angle from a given declination. The unit
 * conversion and the text formatting switch on the same distance type, so a new unit has to be
 * added to both.
 */
#include "astronomy/lunar_dx/twilight_distance.h"

#include <cmath>

namespace astronomy {

namespace {

constexpr long double kRadian = 3.14159265358979323846264338327950288L / 180.0L;
constexpr double kKmPerAU1900 = 1.496e8;  // the elements' own kilometres per AU
constexpr double kKmPerAUTick = 149600000.0;

// Takes the distance in both kilometres and AU, so each caller's own figure passes through
// unconverted. A type outside 0 to 2 yields the AU value.
double kilometresIn(double km, double au, int distanceType)
{
    switch (distanceType) {
    case 0: return km * MilesPerKm;
    case 1: return km;
    case 2: return km / EarthRadiusKm;
    default: return au;
    }
}

QString unitWord(int distanceType)
{
    switch (distanceType) {
    case 0: return QStringLiteral(" miles");
    case 1: return QStringLiteral(" kilometres");
    case 2: return QStringLiteral(" Earth radii");
    case 3: return QStringLiteral(" AU");
    default: return QString();
    }
}

// Inserts a separator before each (1-based) character position of the original text, last first.
QString withSeparators(QString text, std::initializer_list<int> positions)
{
    // Working from the last position keeps the earlier ones valid, since an insertion shifts only
    // what follows it. With {4, 7}, 149597870.70 becomes 149597,870.70 and then 149,597,870.70. A
    // position beyond the end of the text is skipped.
    for (auto it = std::rbegin(positions); it != std::rend(positions); ++it)
        if (*it <= text.size())
            text.insert(*it - 1, QLatin1Char(','));
    return text;
}

// Miles and kilometres with 2 decimals and the caller's thousands separators, Earth radii with 8
// decimals, astronomical units with auDecimals; then the unit word.
template <class Separators>
QString distanceText(double distance, int distanceType, int auDecimals, Separators separators)
{
    QString text;
    switch (distanceType) {
    case 0:
    case 1: text = separators(QString::number(distance, 'f', 2)); break;
    case 2: text = QString::number(distance, 'f', 8); break;
    case 3: text = QString::number(distance, 'f', auDecimals); break;
    default: text = QString::number(distance, 'f', 2); break;
    }
    return text + unitWord(distanceType);
}

// The Sun's distance in a DistanceType unit and the equation of time in hours at a JD, from the
// elements of epoch 1900.
void sunDistanceAndEquation(double jd, int distanceType, double &distance, double &equationOfTime)
{
    const SolarElements e = SolarElements1900(jd);
    const long double M = e.MeanAnomaly * kRadian;
    const long double L = e.MeanLongitude * kRadian;

    // At mean anomaly 0 this gives 1.00014 - 0.01671 - 0.00014 = 0.98329 AU, the near end of the
    // orbit.
    const long double au = 1.00014L - 0.01671L * std::cos(M) - 0.00014L * std::cos(2.0L * M);
    const double km = static_cast<double>(au * kKmPerAU1900);
    distance = kilometresIn(km, static_cast<double>(au), distanceType);

    const long double ecc = 0.01675104L - 0.0000418L * e.T - 0.000000126L * e.T2;
    const long double y = std::pow(std::tan(e.Obliquity * kRadian / 2.0L), 2.0L);
    const long double E = y * std::sin(2.0L * L) - 2.0L * ecc * std::sin(M) +
                          4.0L * ecc * y * std::sin(M) * std::cos(2.0L * L) - 0.5L * y * y * std::sin(4.0L * L) -
                          1.25L * ecc * ecc * std::sin(2.0L * M);
    // The sum is in radians; it becomes degrees, then hours at 15 degrees an hour. Example: 0.06
    // gives 3.44 degrees, or 0.229 hours.
    equationOfTime = static_cast<double>(E * 57.29577951L / 15.0L);
}

// "(1h 23m)": whole hours and the rounded rest; 59.6 minutes are shown as the next hour, not as
// "60m".
QString lengthText(double hours)
{
    long whole = static_cast<long>(std::trunc(hours));
    long minutes = std::lround((hours - whole) * 60.0);
    if (minutes == 60) {
        ++whole;
        minutes = 0;
    }
    return QStringLiteral("(%1h %2m)").arg(whole).arg(minutes);
}

}  // namespace

// Any type other than 1 or 2 counts as civil twilight.
double TwilightDepression(int twilightType) { return twilightType == 1 ? 12.0 : twilightType == 2 ? 18.0 : 6.0; }

void SolarCenturies1900(double jd, double &T, double &T2, double &T3)
{
    // The square and the cube are formed from this extended-precision value, before it is rounded
    // to double.
    const long double t = (static_cast<long double>(jd) - 2415020.0L) / 36525.0L;
    T = static_cast<double>(t);
    T2 = static_cast<double>(t * t);
    T3 = static_cast<double>(t * t * t);
}

double SolarObliquity1900(double T, double T2, double T3)
{
    return 23.452294 - 0.0130125 * T - 0.00000164 * T2 + 0.000000503 * T3;
}

void SolarMeanElements1900(double T, double T2, double T3, double &L, double &Omega, double &M)
{
    L = 279.6967 + 36000.76892 * T + 0.0003025 * T2;
    Omega = 259.1833 - 1934.142 * T + 0.002078 * T2;
    M = 358.4758 + 35999.0498 * T - 0.00015 * T2 - 0.0000033 * T3;
}

SolarElements SolarElements1900(double jd)
{
    SolarElements e;
    // The centuries must come first, because both calls below read them.
    SolarCenturies1900(jd, e.T, e.T2, e.T3);
    e.Obliquity = SolarObliquity1900(e.T, e.T2, e.T3);
    SolarMeanElements1900(e.T, e.T2, e.T3, e.MeanLongitude, e.Node, e.MeanAnomaly);
    return e;
}

void SunTwilightAndDistance(const ObserverPlace &place, std::int32_t &ukDstStartFlag, int day, int month, int year,
                            int distanceType, int twilightType, QString &twilightText, double &distance,
                            double &twilightHours, double &equationOfTime, double jd, lunar_dx::SunTwilight &times)
{
    sunDistanceAndEquation(jd, distanceType, distance, equationOfTime);
    // Has to run before the search below, which receives the flag as this call leaves it along
    // with the daylight saving days.
    const DayDaylightSaving dst = PrepareDaylightSaving(place, day, month, year, ukDstStartFlag);
    times =
        lunar_dx::SunTwilightTimes(TwilightDepression(twilightType), ukDstStartFlag, day, month, year, place.Latitude,
                                   place.Longitude, place.TimeZone, dst.InForce, dst.StartDay, dst.EndDay);
    // A morning length stands in only when the evening one is not positive.
    twilightHours = times.eveningHours > 0.0 ? times.eveningHours : times.morningHours;
    if (twilightHours > 0.0)
        twilightText = lengthText(twilightHours);
}

void SunTwilightAndDistance(int status, int distanceType, int twilightType, QString &twilightText, double &distance,
                            double &twilightHours, double &equationOfTime, double & /*spare*/, double /*real9*/,
                            double hourAngleOfRise, double declination, double latitude, double jd)
{
    sunDistanceAndEquation(jd, distanceType, distance, equationOfTime);
    // Set ahead of both early returns, so that they report a length of zero.
    twilightHours = 0.0;
    if (status == 1)
        return;
    const double zenith = 90.0 + TwilightDepression(twilightType);
    const long double phi = latitude * kRadian;
    const long double delta = declination * kRadian;
    // Cosine of the hour angle at which the Sun's centre reaches the zenith distance. On the
    // equator with declination 0 and civil twilight it is cos 96 = -0.1045.
    const long double x =
        (std::cos(zenith * kRadian) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
    // Beyond 1 in size no hour angle exists: the Sun does not cross that depression on this day.
    if (std::fabs(x) > 1.0L)
        return;
    // An arc cosine written through the arc tangent, which returns a negative angle for negative
    // x; adding 180 moves it to between 90 and 180. For x = -0.1045 it gives -84, hence 96
    // degrees.
    long double H = std::atan(std::sqrt(1.0L - x * x) / x) / kRadian;
    if (H < 0.0L)
        H += 180.0L;
    // The angle travelled since sunrise's hour angle, at 15 degrees an hour, with 0.9973 turning
    // sidereal hours into clock hours. From 90.83 to 96 degrees is 0.344 hours, shown as (0h 21m).
    twilightHours = static_cast<double>((H - hourAngleOfRise) / 15.0L * 0.9973L);
    twilightText = lengthText(twilightHours);
}

double SunDistanceInUnit(double astronomicalUnits, int distanceType)
{
    return kilometresIn(astronomicalUnits * kKmPerAUTick, astronomicalUnits, distanceType);
}

double MoonDistanceInUnit(double kilometres, int distanceType)
{
    return kilometresIn(kilometres, kilometres / kKmPerAUTick, distanceType);
}

QString SunDistanceText(double distance, int distanceType)
{
    // From 100000000 up there are nine whole digits, so commas go before the 4th and 7th; below
    // that, eight digits are assumed, as in 91,402,123.45.
    return distanceText(distance, distanceType, 9, [distance](const QString &t) {
        return distance >= 100000000.0 ? withSeparators(t, {4, 7}) : withSeparators(t, {3, 6});
    });
}

QString MoonDistanceText(double distance, int distanceType)
{
    // Nine characters mean six whole digits, the point and two decimals, so 238855.12 becomes
    // 238,855.12. Text of another length gets no comma.
    return distanceText(distance, distanceType, 10,
                        [](const QString &t) { return t.size() == 9 ? withSeparators(t, {4}) : t; });
}

}  // namespace astronomy
