// The Financial Calculator's arithmetic: the payment that repays a loan, the monthly capital and
// interest schedule of a mortgage with its figures rounded to whole cents (an exact half to the
// even cent), the schedule file MORTGAGE.TXT and the printout's stream of lines. The entries are
// checked here too, so that no entry can reach a division by zero or a schedule without end.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace utilities {

// The payment per period that repays amount P in N payments, n a year, at the annual rate r
// (percent): P r/100/n / (1 - (1 + r/100/n)^-N). Not rounded; not finite where the formula
// fails (a rate or a number of payments of 0).
double LoanPayment(int N, int n, double P, double r);

// Rounds to whole cents; an exact half cent goes to the even cent. A product that binary
// floating point cannot hold exactly (1001 x 0.005 is a hair below 5.005) counts as the half it
// stands for when it lies within a millionth of a cent of it.
double RoundCents(double value);

// "#,##0.00": two decimals, the whole part grouped in thousands.
QString FormatMoney(double value, const QString &thousands = QStringLiteral(","));

// ---- Entries ----------------------------------------------------------------------------------

// The longest mortgage term the schedule accepts, in months: the file gives the term five
// digits.
inline constexpr int kMaxMortgageMonths = 99999;

// The number an entry field holds: a decimal number with a point, an optional sign and
// exponent, blanks around it allowed. Empty for text that is not a whole number of that form.
std::optional<double> ReadEntryNumber(const QString &text);

// Which entry of a mode failed its check, so the window can name it and give it the focus.
enum class LoanEntry { None, Amount, Rate, Term, Periods };

struct LoanCheck {
    LoanEntry failed = LoanEntry::None;
    QString message;  // "Invalid Principal Value", ...
    double amount = 0, rate = 0, payment = 0;
    int term = 0, periods = 0;
};

// The loan mode's entries (amount, annual rate, number of payments, payments per year), already
// known to be non-empty. Each must be a number, the term and the periods whole and above 0, the
// rate not 0, and the payment they give finite.
LoanCheck CheckLoanEntries(const QString &amount, const QString &rate, const QString &term, const QString &periods);

// The mortgage mode's entries, in the order they are checked: the amount above 0, the rate below
// 100 and not 0, the term a whole number of months from 1 to kMaxMortgageMonths. An empty entry
// fails like a wrong one.
LoanCheck CheckMortgageEntries(const QString &amount, const QString &rate, const QString &term);

// ---- The schedule -----------------------------------------------------------------------------

struct MortgageMonth {
    int month = 0;
    double balance = 0;  // after this month's payment
    double interest = 0, interestToDate = 0;
    double capital = 0, capitalToDate = 0;
    double payment = 0;
};

struct MortgageSchedule {
    double amount = 0, rate = 0;
    int term = 0;
    double regularPayment = 0;  // in whole cents
    std::vector<MortgageMonth> months;
    double lastPayment = 0, totalPayments = 0, costOfBorrowing = 0;
};

// One payment a month; the last month pays the whole remaining balance with its interest, a
// payment that would take the balance below 0 is cut to what is owed, and the schedule ends
// early when the balance reaches exactly 0. Entries as CheckMortgageEntries accepts them.
MortgageSchedule BuildMortgageSchedule(double amount, double rate, int term);

// The lines of MORTGAGE.TXT (without their line ends).
QStringList MortgageFileLines(const MortgageSchedule &schedule);

// The printout of the schedule as the printer's text stream: one entry per printed line, and
// an entry holding only a form feed ("\f") where a new page starts. The schedule's heading line
// gives way to two column headings; every page after the first starts with four blank lines.
QStringList MortgagePrintLines(const QStringList &memoLines);

// The memo lines after which a page ends: 56, 112, 168 ...
inline constexpr int kMortgageLinesPerPage = 56;

}  // namespace utilities
