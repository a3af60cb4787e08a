/*
 * Checks the typed loan entries, works out the payment, builds a mortgage's monthly schedule and
 * lays it out as text. A check stops at the first bad entry and otherwise returns the parsed
 * numbers with the unrounded payment. The schedule starts again from amount, rate and term, and
 * rounds the payment itself. Its lines go through MortgageFileLines and then MortgagePrintLines,
 * which finds the schedule's heading by its position, so the two must change together.
 */
#include "utilities/core/loan_calculator.h"

#include <QRegularExpression>

#include <cfenv>
#include <climits>
#include <cmath>

namespace utilities {

double LoanPayment(int N, int n, double P, double r)
{
    // The yearly percentage becomes a fraction per period: 12 percent with 12 payments a year
    // gives 0.01.
    const double periodRate = r / 100.0 / n;
    // The exponential of the logarithm is (1 + periodRate) to the power -N. A rate of 0 makes this
    // 0 / 0, which is not a number, so callers test the result with isfinite.
    return P * periodRate / (1.0 - std::exp(-N * std::log(1.0 + periodRate)));
}

double RoundCents(double value)
{
    double scaled = value * 100.0;
    const double half = std::floor(scaled) + 0.5;
    // 1001 x 0.005 scales to a hair below 500.5; it is within the tolerance, so it becomes 500.5
    // and then goes to the even 500, giving 5.00. The second term widens the tolerance for large
    // values, whose floating-point error is larger.
    if (std::fabs(scaled - half) <= 1e-6 + std::fabs(scaled) * 1e-14)
        scaled = half;
    // The default rounding mode takes an exact half to the even neighbour.
    std::fesetround(FE_TONEAREST);
    // nearbyint follows the current rounding mode, which is why the mode is set just before: 500.5
    // gives 500 and 501.5 gives 502.
    return std::nearbyint(scaled) / 100.0;
}

QString FormatMoney(double value, const QString &thousands)
{
    // The sign is left off until the grouping is done, so it cannot be counted as a digit.
    QString text = QString::number(std::fabs(value), 'f', 2);
    // Works leftwards from the point, so an insertion never shifts the places still to come:
    // 1234567.89 becomes 1234,567.89 and then 1,234,567.89. Stopping at 0 keeps a separator from
    // leading the text, as with 123.00.
    for (qsizetype at = text.indexOf(QLatin1Char('.')) - 3; at > 0; at -= 3)
        text.insert(at, thousands);
    // A value that rounds to 0.00 shows no sign.
    if (value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.prepend(QLatin1Char('-'));
    return text;
}

std::optional<double> ReadEntryNumber(const QString &text)
{
    // Takes "5.", ".5" and "1e3"; refuses a lone point and grouped digits such as "1,000".
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    // An entry like "1e999" fits the pattern but is too large for a double, so it is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// A whole number from 1 to max, or nothing.
std::optional<int> ReadCount(const QString &text, double max)
{
    const std::optional<double> v = ReadEntryNumber(text);
    // The range is tested before the conversion, because converting a double that does not fit an
    // int is undefined. "3.6e2" passes as 360, while "12.5" is refused.
    if (!v || *v < 1 || *v > max || std::floor(*v) != *v)
        return std::nullopt;
    return int(*v);
}

LoanCheck Failed(LoanEntry entry)
{
    // Only the failed entry and its message are set; the numbers stay 0 and are not to be used.
    LoanCheck c;
    c.failed = entry;
    switch (entry) {
    case LoanEntry::Amount: c.message = QStringLiteral("Invalid Principal Value"); break;
    case LoanEntry::Rate: c.message = QStringLiteral("Invalid Interest Rate"); break;
    case LoanEntry::Term: c.message = QStringLiteral("Invalid Term of Loan"); break;
    case LoanEntry::Periods: c.message = QStringLiteral("Invalid Number of Payments Per Year"); break;
    case LoanEntry::None: break;
    }
    return c;
}

}  // namespace

LoanCheck CheckLoanEntries(const QString &amount, const QString &rate, const QString &term, const QString &periods)
{
    const std::optional<double> p = ReadEntryNumber(amount);
    if (!p)
        return Failed(LoanEntry::Amount);
    const std::optional<double> r = ReadEntryNumber(rate);
    if (!r || *r == 0)
        return Failed(LoanEntry::Rate);
    const std::optional<int> N = ReadCount(term, INT_MAX);
    if (!N)
        return Failed(LoanEntry::Term);
    const std::optional<int> n = ReadCount(periods, INT_MAX);
    if (!n)
        return Failed(LoanEntry::Periods);
    LoanCheck c;
    c.amount = *p;
    c.rate = *r;
    c.term = *N;
    c.periods = *n;
    // The payment times the number of payments is tested too, since a finite payment can still
    // overflow as a total.
    c.payment = LoanPayment(*N, *n, *p, *r);
    // A rate too small to tell from 0 in the formula, or one that takes the growth factor to 0
    // or below, gives no payment.
    if (!std::isfinite(c.payment) || !std::isfinite(c.payment * *N))
        return Failed(LoanEntry::Rate);
    return c;
}

LoanCheck CheckMortgageEntries(const QString &amount, const QString &rate, const QString &term)
{
    const std::optional<double> p = ReadEntryNumber(amount);
    if (!p || !(*p > 0))
        return Failed(LoanEntry::Amount);
    const std::optional<double> r = ReadEntryNumber(rate);
    if (!r || !(*r < 100) || *r == 0)
        return Failed(LoanEntry::Rate);
    const std::optional<int> N = ReadCount(term, kMaxMortgageMonths);
    if (!N)
        return Failed(LoanEntry::Term);
    LoanCheck c;
    c.amount = *p;
    c.rate = *r;
    c.term = *N;
    // The same twelve payments a year that BuildMortgageSchedule assumes, so the payment tested
    // here is the one the schedule rounds.
    c.periods = 12;
    c.payment = LoanPayment(*N, 12, *p, *r);
    if (!std::isfinite(c.payment) || !std::isfinite(c.payment * *N))
        return Failed(LoanEntry::Rate);
    return c;
}

namespace {

// Every figure of the schedule is the amount less or plus whole cents; a difference of whole
// cents that binary floating point leaves a hair off (87.96 + 0.88 - 0.88) is put back on the
// cent, so a balance paid off is exactly 0.
double OnTheCent(double value)
{
    const double cents = std::nearbyint(value * 100.0) / 100.0;
    // A value further off is left alone: a balance of 1000.005 is a real half cent, not
    // floating-point noise, and keeps it.
    return std::fabs(value - cents) <= 1e-9 + std::fabs(value) * 1e-14 ? cents : value;
}

}  // namespace

MortgageSchedule BuildMortgageSchedule(double amount, double rate, int term)
{
    MortgageSchedule s;
    s.amount = amount;
    s.rate = rate;
    s.term = term;
    // Rounded once and then used each month, so the error of up to half a cent a month adds up and
    // is settled at the end of the schedule.
    s.regularPayment = RoundCents(LoanPayment(term, 12, amount, rate));
    const double monthlyRate = rate / 12.0;
    double balance = amount, paid = 0, interestToDate = 0, capitalToDate = 0, payment = s.regularPayment;
    for (int k = 1; k <= term; ++k) {
        // For 1000.00 at 12 percent over 12 months the payment is 88.85. The first month's
        // interest is 10.00, the capital 78.85 and the balance 921.15; the second month's interest
        // is then 9.21.
        const double interest = RoundCents(balance * monthlyRate / 100.0);
        payment = k == term ? OnTheCent(balance + interest) : s.regularPayment;
        double capital = OnTheCent(payment - interest);
        balance = OnTheCent(balance - capital);
        // The balance is negative here, so adding it takes the excess off. With 50.00 owed, 0.50
        // interest and a payment of 88.85, the balance falls to -38.35; the payment becomes 50.50
        // and the capital 50.00.
        if (balance < 0) {
            payment = OnTheCent(payment + balance);
            capital = OnTheCent(capital + balance);
            balance = 0;
        }
        paid = OnTheCent(paid + payment);
        interestToDate = OnTheCent(interestToDate + interest);
        capitalToDate = OnTheCent(capitalToDate + capital);
        s.months.push_back({k, balance, interest, interestToDate, capital, capitalToDate, payment});
        // The exact comparison works because OnTheCent or the cut above has already brought a
        // paid-off balance to 0. The list of months can therefore be shorter than the term.
        if (balance == 0)
            break;
    }
    // Still holds what the final month paid, including any cut.
    s.lastPayment = payment;
    s.totalPayments = paid;
    s.costOfBorrowing = OnTheCent(paid - amount);
    return s;
}

QStringList MortgageFileLines(const MortgageSchedule &s)
{
    const QString rule = QStringLiteral(" ") + QString(63, QLatin1Char('='));
    QStringList lines;
    // The head is ten lines, with "Repayment Schedule" as the ninth; MortgagePrintLines relies on
    // that count.
    lines << QStringLiteral("             MORTGAGE - Analysis of Loan Repayments") << rule
          << QStringLiteral(" Amount Borrowed               = ") + QString::asprintf("%-10.2f", s.amount)
          << QStringLiteral(" Annual Interest Rate (%)      = ") + QString::asprintf("%-2.6f", s.rate)
          << QStringLiteral(" Term of Loan (Months)         = ") + QString::asprintf("%-5d", s.term)
          << QStringLiteral(" Number of Payments Per Month  = ") + QString::asprintf("%-1d", 1)
          << QStringLiteral(" Regular Payment Per Period    = ") + QString::asprintf("%-10.2f", s.regularPayment)
          << rule
          << QString(23, QLatin1Char(' ')) + QStringLiteral("Repayment Schedule") + QString(23, QLatin1Char(' '))
          << QStringLiteral(" ") + QString(63, QLatin1Char('-'));
    // The month's payment has no column of its own; it is the interest plus the capital.
    for (const MortgageMonth &m : s.months)
        lines << QString::asprintf("%5d %13.2f %10.2f %10.2f %10.2f %11.2f", m.month, m.balance, m.interest,
                                   m.interestToDate, m.capital, m.capitalToDate);
    lines << rule << QString() << QStringLiteral(" Last payment      = ") + QString::asprintf("%11.2f", s.lastPayment)
          << QStringLiteral(" Total payments    = ") + QString::asprintf("%11.2f", s.totalPayments)
          << QStringLiteral(" Cost of borrowing = ") + QString::asprintf("%11.2f", s.costOfBorrowing);
    return lines;
}

QStringList MortgagePrintLines(const QStringList &memoLines)
{
    const QString indent(10, QLatin1Char(' '));
    QStringList out;
    // The first page opens with five blank lines, the later ones with four.
    for (int i = 0; i < 5; ++i)
        out << QString();
    const int count = int(memoLines.size());
    for (int line = 1; line <= count; ++line) {
        // Two printed lines replace one memo line, but page breaks go by memo lines. A full first
        // page therefore prints 5 + 57 = 62 lines and a full later page 4 + 56 = 60.
        if (line == 9) {
            // The schedule's heading gives way to the column headings.
            out << QStringLiteral("           Payment  Remaining   ---Interest Paid---   -- Capital Paid--")
                << QStringLiteral("           Number   Balance     This Time   To Date   This Time    To Date");
        } else {
            out << indent + memoLines[line - 1];
        }
        // A new page after every 56 memo lines; none after the last line, which would only
        // feed an empty sheet.
        if (line % kMortgageLinesPerPage == 0 && line < count) {
            out << QStringLiteral("\f");
            for (int i = 0; i < 4; ++i)
                out << QString();
        }
    }
    return out;
}

}  // namespace utilities
