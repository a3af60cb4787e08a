// The loan and mortgage arithmetic: the annuity payment worked by hand, the schedules of several
// loans against an independent decimal computation (tools/loan_reference/mortgage_schedules.py),
// the schedule file's lines, the printout's page breaks and the checks of the entries.
#include "utilities/core/loan_calculator.h"

#include "support/fixture_files.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>

using namespace utilities;

namespace {

// Plain two-decimal text without thousands separators. Unlike FormatMoney it would show a tiny
// negative value as "-0.00", so a sign left over on a zero balance is a mismatch here.
QString money(double v) { return QString::asprintf("%.2f", v); }

}  // namespace

// By hand: 1000 at 12 % a year over 12 monthly payments: i = 0.01; 1.01^12 = 1.1268250;
// 1.01^-12 = 0.8874492; payment = 10 / 0.1125508 = 88.8488. The total is 12 x 88.8488 =
// 1066.19, the interest 66.19.
TEST(LoanPayment, AnnuityFormulaByHand)
{
    // The arguments are the number of payments, the payments per year, the amount and the yearly
    // rate in percent. The tolerance of 5e-5 is half a unit in the fourth decimal, as far as the
    // hand figures go.
    EXPECT_NEAR(LoanPayment(12, 12, 1000, 12), 88.8488, 5e-5);
    // 10000 at 6 % over 4 yearly payments: 600 / (1 - 1.06^-4) = 600 / 0.2079063 = 2885.9149.
    EXPECT_NEAR(LoanPayment(4, 1, 10000, 6), 2885.9149, 5e-5);
    // 100000 at 5 % over 360 months: 416.6667 / (1 - 1.0041667^-360) = 536.8216.
    EXPECT_NEAR(LoanPayment(360, 12, 100000, 5), 536.8216, 5e-5);
    // At rate 0 the annuity formula becomes 0 / (1 - 1), so the result is no finite number.
    // Callers depend on the entry checks refusing that rate first.
    EXPECT_FALSE(std::isfinite(LoanPayment(12, 12, 1000, 0)));
}

TEST(LoanPayment, RoundsCentsHalfToEven)
{
    // A tie goes to the even cent: 0.125 is 12.5 cents and gives 12, 0.135 is 13.5 and gives 14.
    // What counts is the decimal value as written, so 2.675 is a tie and goes to 268 cents, though
    // its stored binary value lies just below.
    const struct {
        double value;
        const char *cents;
    } cases[] = {
        {88.8488, "88.85"}, {0.125, "0.12"}, {0.135, "0.14"},
        {2.675, "2.68"},  // 2.675 is 2.67499.. in binary
        {5.005, "5.00"},    {5.015, "5.02"}, {1001 * 0.5 / 100, "5.00"},
        {-0.125, "-0.12"},  {10.0, "10.00"}, {0.0049, "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(money(RoundCents(c.value)), QLatin1String(c.cents)) << c.value;
}

TEST(LoanPayment, MoneyFormat)
{
    EXPECT_EQ(FormatMoney(88.8488), "88.85");
    // 1066.1856 is 12 x 88.8488, the total of the loan worked by hand above.
    EXPECT_EQ(FormatMoney(1066.1856), "1,066.19");
    EXPECT_EQ(FormatMoney(1234567.891), "1,234,567.89");
    EXPECT_EQ(FormatMoney(-1066.19), "-1,066.19");
    // A negative amount that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatMoney(-0.001), "0.00");
    // Rounding comes before grouping: the carry to 1000.00 needs a separator that 999.999 did not
    // have.
    EXPECT_EQ(FormatMoney(999.999), "1,000.00");
}

// The schedules agree to the cent with the decimal computation of the reference script.
TEST(MortgageSchedule, AgreesWithDecimalReference)
{
    const std::vector<std::string> lines = testsupport::FixtureLines("utilities/mortgage_schedules.txt");
    // With an empty or cut fixture the loop below would compare little or nothing and still pass.
    ASSERT_GT(lines.size(), 100u);
    int loans = 0;
    MortgageSchedule s;
    size_t month = 0;
    // The first word tells the kind of line: "loan" builds a new schedule, "end" checks its
    // totals, and anything else is a month number with six amounts. The schedule and the month
    // index carry over from line to line, so a loan's months must follow its "loan" line.
    for (const std::string &line : lines) {
        std::istringstream in(line);
        std::string head;
        in >> head;
        if (head == "loan") {
            std::string amount, rate;
            int term = 0;
            in >> amount >> rate >> term;
            s = BuildMortgageSchedule(std::stod(amount), std::stod(rate), term);
            month = 0;
            ++loans;
            SCOPED_TRACE(line);
            continue;
        }
        // Lives until the end of this pass, so a failure names the loan's count and the fixture
        // line.
        SCOPED_TRACE("loan " + std::to_string(loans) + ": " + line);
        if (head == "end") {
            std::string regular, last, total, cost;
            in >> regular >> last >> total >> cost;
            // Catches a schedule with more months than the reference; one with fewer stops at the
            // size check before the month is read.
            EXPECT_EQ(month, s.months.size());
            EXPECT_EQ(money(s.regularPayment).toStdString(), regular);
            EXPECT_EQ(money(s.lastPayment).toStdString(), last);
            EXPECT_EQ(money(s.totalPayments).toStdString(), total);
            EXPECT_EQ(money(s.costOfBorrowing).toStdString(), cost);
            continue;
        }
        ASSERT_LT(month, s.months.size());
        const MortgageMonth &m = s.months[month++];
        EXPECT_EQ(std::to_string(m.month), head);
        // The amounts stay text and are compared as text, so each column must match to the cent
        // with no tolerance. A column absent from the line stays empty and fails.
        std::string want[6];
        for (std::string &w : want)
            in >> w;
        const double got[6] = {m.balance, m.interest, m.interestToDate, m.capital, m.capitalToDate, m.payment};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(money(got[i]).toStdString(), want[i]) << "column " << i;
    }
    EXPECT_EQ(loans, 9);
}

// The file of 1000 at 12 % over 12 months, line for line.
TEST(MortgageSchedule, FileLines)
{
    const QStringList lines = MortgageFileLines(BuildMortgageSchedule(1000, 12, 12));
    // Ten heading lines, one line per month and five closing lines; the printout tests below count
    // on the same layout.
    ASSERT_EQ(lines.size(), 10 + 12 + 5);
    const QString rule = QStringLiteral(" ") + QString(63, QLatin1Char('='));
    EXPECT_EQ(lines[0], "             MORTGAGE - Analysis of Loan Repayments");
    EXPECT_EQ(lines[1], rule);
    // The values are padded with trailing blanks to a fixed width, and the comparison includes
    // those blanks.
    EXPECT_EQ(lines[2], " Amount Borrowed               = 1000.00   ");
    EXPECT_EQ(lines[3], " Annual Interest Rate (%)      = 12.000000");
    EXPECT_EQ(lines[4], " Term of Loan (Months)         = 12   ");
    EXPECT_EQ(lines[5], " Number of Payments Per Month  = 1");
    EXPECT_EQ(lines[6], " Regular Payment Per Period    = 88.85     ");
    EXPECT_EQ(lines[7], rule);
    EXPECT_EQ(lines[8], QString(23, QLatin1Char(' ')) + "Repayment Schedule" + QString(23, QLatin1Char(' ')));
    EXPECT_EQ(lines[9], QStringLiteral(" ") + QString(63, QLatin1Char('-')));
    // Month 1: interest 1000 x 0.01 = 10.00, capital 88.85 - 10.00 = 78.85, balance 1000 - 78.85 =
    // 921.15.
    EXPECT_EQ(lines[10], "    1        921.15      10.00      10.00      78.85       78.85");
    EXPECT_EQ(lines[21], "   12          0.00       0.88      66.19      87.96     1000.00");
    EXPECT_EQ(lines[22], rule);
    EXPECT_EQ(lines[23], "");
    // The regular payment is rounded up from 88.8488, so the last one is smaller and absorbs the
    // difference: 0.88 interest + 87.96 capital = 88.84, and 11 x 88.85 + 88.84 = 1066.19.
    EXPECT_EQ(lines[24], " Last payment      =       88.84");
    EXPECT_EQ(lines[25], " Total payments    =     1066.19");
    EXPECT_EQ(lines[26], " Cost of borrowing =       66.19");
}

TEST(MortgageSchedule, OneMonthPaysAmountAndInterest)
{
    const MortgageSchedule s = BuildMortgageSchedule(1000, 12, 1);
    ASSERT_EQ(s.months.size(), 1u);
    EXPECT_EQ(money(s.months[0].payment), "1010.00");
    EXPECT_EQ(money(s.months[0].balance), "0.00");
    EXPECT_EQ(money(s.lastPayment), "1010.00");
}

// Page 1 ends after memo line 56 (month 46 of a long schedule); the pages after it start with
// four blank lines; the heading line 9 gives way to the two column headings.
TEST(MortgagePrintout, PageBreaksAndHeadings)
{
    const QStringList memo = MortgageFileLines(BuildMortgageSchedule(150000, 5.5, 120));
    const QStringList out = MortgagePrintLines(memo);
    // Five blank lines, lines 1..8, two headings, lines 10..56, then the form feed.
    const int firstBreak = 5 + 8 + 2 + (56 - 9);
    ASSERT_GT(out.size(), firstBreak + 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[i], "");
    EXPECT_EQ(out[5], QString(10, QLatin1Char(' ')) + memo[0]);
    EXPECT_EQ(out[13], "           Payment  Remaining   ---Interest Paid---   -- Capital Paid--");
    EXPECT_EQ(out[14], "           Number   Balance     This Time   To Date   This Time    To Date");
    EXPECT_EQ(out[firstBreak - 1], QString(10, QLatin1Char(' ')) + memo[55]);
    EXPECT_TRUE(memo[55].startsWith(QStringLiteral("   46 ")));
    EXPECT_EQ(out[firstBreak], "\f");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(out[firstBreak + i], "");
    EXPECT_EQ(out[firstBreak + 5], QString(10, QLatin1Char(' ')) + memo[56]);
    // One is taken off the size because no form feed follows the memo's last line, even when that
    // line fills a page. At 56 lines a page the 135 lines here give 134 / 56 = 2 breaks.
    EXPECT_EQ(out.count(QStringLiteral("\f")), (int(memo.size()) - 1) / kMortgageLinesPerPage);
    EXPECT_FALSE(out.contains(QString(10, QLatin1Char(' ')) + memo[8]));
}

// 45 months: memo line 56 is the "=" line after the last month, inside the closing lines.
TEST(MortgagePrintout, ShortScheduleBreaksInsideClosingLines)
{
    const QStringList memo = MortgageFileLines(BuildMortgageSchedule(5000, 7.25, 45));
    ASSERT_EQ(memo.size(), 60);
    const QStringList out = MortgagePrintLines(memo);
    const qsizetype ff = out.indexOf(QStringLiteral("\f"));
    // indexOf gives -1 when there is no form feed, and the next check reads the line before it.
    ASSERT_GT(ff, 0);
    EXPECT_EQ(out[ff - 1], QString(10, QLatin1Char(' ')) + memo[55]);
    EXPECT_EQ(memo[55], QStringLiteral(" ") + QString(63, QLatin1Char('=')));
}

// Each check in its order, with the mode's messages; rate 0 and a term or periods of 0 are
// refused instead of dividing by zero.
TEST(LoanEntries, MortgageChecks)
{
    // The last row has three bad entries and reports the amount, the first one checked. A rate
    // must stay below 100, and 1e-300 is refused because adding so small a rate to 1 leaves
    // exactly 1, which makes the formula's divisor zero. The term must be a whole number up to
    // 99999, but its notation is free: "1.2e1" is 12.
    const struct {
        const char *amount, *rate, *term;
        LoanEntry failed;
    } cases[] = {
        {"1000", "12", "12", LoanEntry::None},     {"", "12", "12", LoanEntry::Amount},
        {"0", "12", "12", LoanEntry::Amount},      {"-5", "12", "12", LoanEntry::Amount},
        {"+", "12", "12", LoanEntry::Amount},      {"1e", "12", "12", LoanEntry::Amount},
        {"1000", "100", "12", LoanEntry::Rate},    {"1000", "99.99", "12", LoanEntry::None},
        {"1000", "0", "12", LoanEntry::Rate},      {"1000", "0.0", "12", LoanEntry::Rate},
        {"1000", "1e-300", "12", LoanEntry::Rate}, {"1000", "", "12", LoanEntry::Rate},
        {"1000", "12", "0", LoanEntry::Term},      {"1000", "12", "12.5", LoanEntry::Term},
        {"1000", "12", "", LoanEntry::Term},       {"1000", "12", "99999", LoanEntry::None},
        {"1000", "12", "100000", LoanEntry::Term}, {"1000", "12", "1.2e1", LoanEntry::None},
        {"0", "100", "0", LoanEntry::Amount},
    };
    for (const auto &c : cases) {
        const LoanCheck r = CheckMortgageEntries(QLatin1String(c.amount), QLatin1String(c.rate), QLatin1String(c.term));
        EXPECT_EQ(int(r.failed), int(c.failed)) << c.amount << " " << c.rate << " " << c.term;
    }
    EXPECT_EQ(CheckMortgageEntries("0", "12", "12").message, "Invalid Principal Value");
    EXPECT_EQ(CheckMortgageEntries("1", "100", "12").message, "Invalid Interest Rate");
    EXPECT_EQ(CheckMortgageEntries("1", "12", "0").message, "Invalid Term of Loan");
}

TEST(LoanEntries, LoanChecks)
{
    // A negative rate can pass: -5 % in monthly payments leaves a growth factor of about 0.9958.
    // At -1200 % with one payment a year the factor would be 1 - 12 = -11, and the rate is
    // refused.
    const struct {
        const char *amount, *rate, *term, *periods;
        LoanEntry failed;
    } cases[] = {
        {"1000", "12", "12", "12", LoanEntry::None},   {"-", "12", "12", "12", LoanEntry::Amount},
        {"1000", "0", "12", "12", LoanEntry::Rate},    {"1000", "12", "0", "12", LoanEntry::Term},
        {"1000", "12", "12", "0", LoanEntry::Periods}, {"1000", "12", "1.5", "12", LoanEntry::Term},
        {"1000", "-1200", "12", "1", LoanEntry::Rate}, {"1000", "-5", "12", "12", LoanEntry::None},
    };
    for (const auto &c : cases) {
        const LoanCheck r = CheckLoanEntries(QLatin1String(c.amount), QLatin1String(c.rate), QLatin1String(c.term),
                                             QLatin1String(c.periods));
        EXPECT_EQ(int(r.failed), int(c.failed)) << c.amount << " " << c.rate << " " << c.term << " " << c.periods;
    }
    const LoanCheck ok = CheckLoanEntries("1000", "12", "12", "12");
    EXPECT_EQ(FormatMoney(ok.payment), "88.85");
    // The total uses the unrounded payment: 12 x 88.8488 gives 1,066.19, while 12 x 88.85 would
    // give 1,066.20.
    EXPECT_EQ(FormatMoney(ok.term * ok.payment), "1,066.19");
    EXPECT_EQ(FormatMoney(ok.term * ok.payment - ok.amount), "66.19");
    EXPECT_EQ(CheckLoanEntries("1", "12", "12", "0").message, "Invalid Number of Payments Per Year");
}
