/*
 * Converts values between units in two hops through a family's common unit, and fills a registry
 * with the standard and euro families. Registering appends to one of two flat vectors, and lookups
 * scan them by id. Each type holds a pair of procedures, so plain factors, temperatures with an
 * offset and rounded currencies all go through the same Convert. A family must be registered
 * before its types, since RegisterType refuses an unknown family id. The euro currency types keep
 * a reference to the caller's rates instead of a copy.
 */
#include "utilities/core/conversions.h"

#include <algorithm>
#include <cmath>

namespace utilities {

std::optional<int> ConversionRegistry::RegisterFamily(const QString &description, QString *error)
{
    // Case is ignored, so "area" is refused once "Area" exists. A refusal changes nothing and uses
    // up no id.
    for (const Family &f : families_)
        if (f.description.compare(description, Qt::CaseInsensitive) == 0) {
            if (error)
                *error = QStringLiteral("Conversion family (%1) already registered").arg(description);
            return std::nullopt;
        }
    // The entry takes the counter's current value and the return hands out that same value before
    // stepping it.
    families_.push_back({nextId_, description});
    return nextId_++;
}

std::optional<int> ConversionRegistry::RegisterType(int family, const QString &description, Procedure toCommon,
                                                    Procedure fromCommon, QString *error)
{
    const auto f =
        std::find_if(families_.begin(), families_.end(), [family](const Family &x) { return x.id == family; });
    // An unknown family has no description to show, so the message carries its number instead.
    const QString familyName = f == families_.end() ? QString::number(family) : f->description;
    const bool taken = std::any_of(types_.begin(), types_.end(), [&](const Type &t) {
        return t.family == family && t.description.compare(description, Qt::CaseInsensitive) == 0;
    });
    if (f == families_.end() || taken) {
        if (error)
            *error = QStringLiteral("Conversion type (%1) already registered in %2").arg(description, familyName);
        return std::nullopt;
    }
    // Types draw from the same counter as families: in an empty registry the first family gets 1
    // and its first type 2. A family id passed where a type id is expected therefore finds
    // nothing.
    types_.push_back({nextId_, family, description, std::move(toCommon), std::move(fromCommon)});
    return nextId_++;
}

std::optional<int> ConversionRegistry::RegisterFactorType(int family, const QString &description, double factor,
                                                          QString *error)
{
    // The factor is the size of one unit in common units: with 0.3048, 10 becomes 3.048 on the way
    // in and is divided back on the way out. Zero is accepted here; the division then gives no
    // finite number, which Convert turns into nullopt.
    return RegisterType(
        family, description, [factor](double v) { return v * factor; }, [factor](double v) { return v / factor; },
        error);
}

void ConversionRegistry::UnregisterFamily(int family)
{
    // The types must go with their family, or Convert would still work between types whose family
    // is gone. The counter is not set back, so removed ids are not given out again.
    std::erase_if(types_, [family](const Type &t) { return t.family == family; });
    std::erase_if(families_, [family](const Family &f) { return f.id == family; });
}

std::vector<int> ConversionRegistry::Families() const
{
    std::vector<int> ids;
    for (const Family &f : families_)
        ids.push_back(f.id);
    return ids;
}

std::vector<int> ConversionRegistry::Types(int family) const
{
    std::vector<int> ids;
    for (const Type &t : types_)
        if (t.family == family)
            ids.push_back(t.id);
    return ids;
}

QString ConversionRegistry::FamilyDescription(int family) const
{
    for (const Family &f : families_)
        if (f.id == family)
            return f.description;
    return {};
}

const ConversionRegistry::Type *ConversionRegistry::type(int id) const
{
    const auto t = std::find_if(types_.begin(), types_.end(), [id](const Type &x) { return x.id == id; });
    // The pointer leads into types_, so registering or unregistering a type can invalidate it. Use
    // it within the call and do not keep it.
    return t == types_.end() ? nullptr : &*t;
}

QString ConversionRegistry::TypeDescription(int id) const
{
    const Type *t = type(id);
    return t ? t->description : QString();
}

int ConversionRegistry::FamilyOf(int id) const
{
    const Type *t = type(id);
    // Ids count up from 1, so -1 cannot be mistaken for a family.
    return t ? t->family : -1;
}

std::optional<double> ConversionRegistry::Convert(double value, int from, int to) const
{
    const Type *a = type(from), *b = type(to);
    // Both ids must resolve before the families are compared, as an unknown id gives a null
    // pointer.
    if (!a || !b || a->family != b->family)
        return std::nullopt;
    // One mile to kilometres: 1 * 1609.344 = 1609.344 metres, then 1609.344 / 1000 = 1.609344.
    // Both procedures must be callable; an empty std::function throws here.
    const double result = b->fromCommon(a->toCommon(value));
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

namespace {

struct Unit {
    const char *description;
    double factor;  // in the family's common unit
};

// NIST SP 811 (2008), appendix B.8 and B.9: exact factors. Common units: metre, square metre,
// cubic metre, kilogram, second.
const double kInch = 0.0254, kFoot = 0.3048, kYard = 0.9144, kMile = 1609.344, kPound = 0.45359237;
// In cubic metres; the pints and the fluid ounce below are divided down from these.
const double kUkGallon = 4.54609e-3, kUsGallon = 3.785411784e-3;

const Unit kDistanceUnits[] = {
    {"Metres", 1},   {"Kilometres", 1000}, {"Centimetres", 0.01}, {"Millimetres", 0.001},   {"Inches", kInch},
    {"Feet", kFoot}, {"Yards", kYard},     {"Miles", kMile},      {"Nautical Miles", 1852},
};
// Squares of the length constants keep areas in step with distances: a square foot is 0.3048 *
// 0.3048 = 0.09290304 square metres.
const Unit kAreaUnits[] = {
    {"Square Metres", 1},
    {"Square Kilometres", 1e6},
    {"Hectares", 1e4},
    {"Ares", 100},
    {"Square Inches", kInch *kInch},
    {"Square Feet", kFoot *kFoot},
    {"Square Yards", kYard *kYard},
    {"Acres", 4046.8564224},
    {"Square Miles", kMile *kMile},
};
const Unit kVolumeUnits[] = {
    {"Cubic Metres", 1},
    {"Litres", 1e-3},
    {"Millilitres", 1e-6},
    {"Cubic Inches", kInch *kInch *kInch},
    {"Cubic Feet", kFoot *kFoot *kFoot},
    {"UK Gallons", kUkGallon},
    {"UK Pints", kUkGallon / 8},
    {"US Gallons", kUsGallon},
    {"US Pints", kUsGallon / 8},
    {"US Fluid Ounces", kUsGallon / 128},
};
// Ounces, stones and both tons derive from the one pound constant: a stone is 14 * 0.45359237 =
// 6.35029318 kilograms.
const Unit kMassUnits[] = {
    {"Kilograms", 1},
    {"Grams", 1e-3},
    {"Milligrams", 1e-6},
    {"Tonnes", 1000},
    {"Pounds", kPound},
    {"Ounces", kPound / 16},
    {"Stones", 14 * kPound},
    {"Short Tons", 2000 * kPound},
    {"Long Tons", 2240 * kPound},
};
const Unit kTimeUnits[] = {
    {"Seconds", 1}, {"Milliseconds", 1e-3}, {"Minutes", 60}, {"Hours", 3600}, {"Days", 86400}, {"Weeks", 604800},
};

// N is deduced from the array, so a table can grow without a length to update. When the family's
// description is already taken the table is skipped whole, so registering the standard families
// twice adds nothing.
template <size_t N>
void registerFactors(ConversionRegistry &registry, const char *family, const Unit (&units)[N])
{
    const std::optional<int> id = registry.RegisterFamily(QLatin1String(family));
    if (!id)
        return;
    for (const Unit &u : units)
        registry.RegisterFactorType(*id, QLatin1String(u.description), u.factor);
}

}  // namespace

void RegisterStandardFamilies(ConversionRegistry &registry)
{
    // The order of these calls is the order in which Families() lists them.
    registerFactors(registry, "Distance", kDistanceUnits);
    registerFactors(registry, "Area", kAreaUnits);
    registerFactors(registry, "Volume", kVolumeUnits);
    registerFactors(registry, "Mass", kMassUnits);
    // Temperature, common unit the kelvin: t/°C = T/K - 273.15, t/°F = 1.8 T/K - 459.67.
    if (const std::optional<int> t = registry.RegisterFamily(QStringLiteral("Temperature"))) {
        // An offset cannot be expressed as a factor, hence the explicit procedures. 212 Fahrenheit
        // gives (212 + 459.67) / 1.8 = 373.15 kelvin, and Celsius takes 273.15 off to give 100.
        registry.RegisterType(
            *t, QStringLiteral("Kelvin"), [](double k) { return k; }, [](double k) { return k; });
        registry.RegisterType(
            *t, QStringLiteral("Celsius"), [](double c) { return c + 273.15; }, [](double k) { return k - 273.15; });
        registry.RegisterType(
            *t, QStringLiteral("Fahrenheit"), [](double f) { return (f + 459.67) / 1.8; },
            [](double k) { return k * 1.8 - 459.67; });
        registry.RegisterType(
            *t, QStringLiteral("Rankine"), [](double r) { return r / 1.8; }, [](double k) { return k * 1.8; });
    }
    registerFactors(registry, "Time", kTimeUnits);
}

const std::array<const char *, EuroCurrencyCount> &EuroCurrencyNames()
{
    // The position is the currency's index into EuroRates::factors and roundDigits as well, so
    // reordering the names alone would give currencies each other's rates.
    static const std::array<const char *, EuroCurrencyCount> names{
        "US Dollars",      "British Pounds",     "Japanese Yen",      "Danish Krone",    "Canadian Dollars",
        "Swiss Francs",    "Australian Dollars", "Polish Zloty",      "Norwegian Krone", "Czech Koruna",
        "Swedish Krona",   "South African Rand", "Hong Kong Dollars", "Cyprus Pound",    "New Zealand Dollars",
        "Russian Roubles", "Maltese Lira",       "Singapore Dollars", "Thai Baht",       "Hungarian Forint",
        "Bulgarian Lev",   "Malaysian Ringitt",
    };
    return names;
}

EuroRates DefaultEuroRates()
{
    EuroRates r;
    // A factor of 1 keeps the division by the factor defined until real rates arrive.
    r.factors.fill(1);
    // Fixed for good when the two joined the euro: 0.585274 pounds and 0.4293 lira per euro.
    r.factors[13] = 1.7086014413761759;
    r.factors[16] = 2.3293733985557883;
    r.roundDigits = {-4, -4, -4, -5, -4, -4, -4, -5, -5, -6, -5, -5, -5, -4, -4, -6, -4, -4, -6, -4, -4, -5};
    return r;
}

double RoundToDigits(double value, int digits)
{
    // Scaling by a whole power of ten keeps 0.0001 steps exact where multiplying by 1e-4
    // would not.
    if (digits < 0) {
        // With digits -4 the scale is 10000: 1.23456 becomes 12345.6, rounds to 12346 and returns
        // as 1.2346.
        const double scale = std::pow(10.0, -digits);
        return std::round(value * scale) / scale;
    }
    // Zero digits also comes here, with a step of 1. With 2 the step is 100, so 1250 becomes 12.5,
    // rounds to 13 and gives 1300.
    const double step = std::pow(10.0, digits);
    return std::round(value / step) * step;
}

std::optional<int> RegisterEuroFactorType(ConversionRegistry &registry, int family, const QString &description,
                                          int roundDigits, double factor, QString *error)
{
    // The factor here counts units per euro, the reverse of EuroRates::factors, so the way to
    // euros divides: with factor 2, 10 units are 5 euros. Only the result from euros is rounded;
    // the euro value in between keeps its full precision.
    return registry.RegisterType(
        family, description, [factor](double a) { return a / factor; },
        [factor, roundDigits](double e) { return RoundToDigits(e * factor, roundDigits); }, error);
}

std::optional<int> RegisterEuroConversions(ConversionRegistry &registry, const EuroRates &rates, QString *error)
{
    const std::optional<int> family = registry.RegisterFamily(QStringLiteral("Euro"), error);
    if (!family)
        return std::nullopt;
    RegisterEuroFactorType(registry, *family, QStringLiteral("EU Euro"), -4, 1, error);
    // The index is captured by value because the loop variable is gone when the procedures run,
    // while the rates are captured by reference to stay current. At 0.8 euros per unit, 10 units
    // give 8 euros, and 8 euros give 8 / 0.8 = 10 units.
    for (int i = 0; i < EuroCurrencyCount; ++i)
        registry.RegisterType(
            *family, QLatin1String(EuroCurrencyNames()[i]), [&rates, i](double a) { return a * rates.factors[i]; },
            [&rates, i](double e) { return RoundToDigits(e / rates.factors[i], rates.roundDigits[i]); }, error);
    return family;
}

}  // namespace utilities
