// The conversion registry behind the Conversion Calculator: families of units, each unit (a
// conversion type) converting a value to its family's common unit and back, so a value goes
// from type A to type B as B's from-common of A's to-common. The standard families "Area",
// "Distance", "Mass", "Temperature", "Time" and "Volume" use the exact factors of NIST SP 811
// (appendix B); the program adds the currencies of the family "Euro", which convert through
// the euro with the day's reference rates.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace utilities {

class ConversionRegistry {
public:
    using Procedure = std::function<double(double)>;

    // A new family, or nullopt with the reason in error when one of that description exists.
    std::optional<int> RegisterFamily(const QString &description, QString *error = nullptr);
    // A new type of the family, or nullopt with the reason in error ("Conversion type (%s)
    // already registered in %s") when the family has a type of that description or is unknown.
    std::optional<int> RegisterType(int family, const QString &description, Procedure toCommon, Procedure fromCommon,
                                    QString *error = nullptr);
    // A type that is a multiple of the common unit.
    std::optional<int> RegisterFactorType(int family, const QString &description, double factor,
                                          QString *error = nullptr);
    // Removes the family and its types.
    void UnregisterFamily(int family);

    // The families and the types of a family, in the order they were registered.
    std::vector<int> Families() const;
    std::vector<int> Types(int family) const;
    QString FamilyDescription(int family) const;
    QString TypeDescription(int type) const;
    // The family a type belongs to, -1 when there is no such type.
    int FamilyOf(int type) const;

    // The value converted from one type into another of the same family; nullopt when the
    // types are unknown, of different families, or the result is not a finite number (a zero
    // factor, an overflow).
    std::optional<double> Convert(double value, int from, int to) const;

private:
    struct Family {
        int id;
        QString description;
    };
    struct Type {
        int id, family;
        QString description;
        Procedure toCommon, fromCommon;
    };
    const Type *type(int id) const;
    std::vector<Family> families_;
    std::vector<Type> types_;
    int nextId_ = 1;
};

// Registers the six standard families.
void RegisterStandardFamilies(ConversionRegistry &registry);

// The currencies of the "Euro" family after "EU Euro", in their fixed order.
inline constexpr int EuroCurrencyCount = 22;
const std::array<const char *, EuroCurrencyCount> &EuroCurrencyNames();

// Euros per unit of each currency, and the power of ten each amount converted from euros is
// rounded to (-4: four decimals).
struct EuroRates {
    std::array<double, EuroCurrencyCount> factors{};
    std::array<int, EuroCurrencyCount> roundDigits{};
};
// The rounding digits of the currencies, and their factors before any rate has been read: the
// two currencies that joined the euro at their fixed conversion rates (Cyprus pound, Maltese
// lira) and 1 for the others.
EuroRates DefaultEuroRates();

// `value` rounded to a multiple of 10^digits, halves away from zero, the same for a debt as
// for a credit.
double RoundToDigits(double value, int digits);

// A type of the "Euro" family that is a fixed multiple of the euro: from euros it multiplies
// by the factor and rounds to `roundDigits`, to euros it divides by the factor.
std::optional<int> RegisterEuroFactorType(ConversionRegistry &registry, int family, const QString &description,
                                          int roundDigits, double factor, QString *error = nullptr);

// Registers the family "Euro": "EU Euro" and the 22 currencies. The rates are read at each
// conversion, so a change of `rates` shows in the next result; `rates` must outlive the
// family. Returns the family id, or nullopt with the reason when "Euro" is registered already.
std::optional<int> RegisterEuroConversions(ConversionRegistry &registry, const EuroRates &rates,
                                           QString *error = nullptr);

}  // namespace utilities
