// The Financial Calculator opened from the Convert page: the loan payment with its status line,
// the entry checks with their messages (rate and periods of 0 refused rather than divided by),
// the mortgage schedule shown and written to MORTGAGE.TXT, the entries kept after a refusal and
// emptied after a schedule, and the printout with its closing question.
#include "support/form_fixture.h"

#include "print/core/fake_printer_access.h"
#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "utilities/financial_calculator.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Drives the calculator as a user would, from the main form's buttons through typed entries to the
// Calculate click, and reads the outcome from the result fields, the memo, the recorded message
// boxes, the schedule file and the fake printer's jobs. Loan tests open the form through BitBtn2
// inside loan(), while mortgage tests must click BitBtn5 themselves before mortgage(). Recorded
// messages pile up within a test, so a test that expects an exact list after an earlier message
// clears it first.
class FinancialCalculator : public ::testing::Test {
protected:
    testsupport::FormFixture f;
    printtest::FakePrinterAccess printers = printtest::FakePrinterAccess::withPrinter(300, 300);

    void SetUp() override
    {
        f->UtilityPrinters = &printers;
        // Painting stays off except in the print test, which needs laid-out pages to count.
        printers.paintJobs = false;
        ui::userSelectTab(f->PageControl1, pgConvert);
    }
    TFc_Form1 &calc() { return *f->Fc_Form1; }
    // Gives the texts only, in the order shown; a check of a box's kind has to read dialogs->shown
    // itself.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
    // Reopens the calculator and sets all four entries on each call, so one case's values cannot
    // carry over into the next. An empty string leaves that entry blank.
    void loan(const char *amount, const char *rate, const char *term, const char *periods)
    {
        ui::userClick(f->BitBtn2);
        ui::userSetText(calc().AmountEdit, QLatin1String(amount));
        ui::userSetText(calc().RateEdit, QLatin1String(rate));
        ui::userSetText(calc().TermEdit, QLatin1String(term));
        ui::userSetText(calc().PeriodsEdit, QLatin1String(periods));
        calc().CalcBtn->Click();
    }
    // Does not open the form, which lets a test see what a refusal leaves in the entries of a form
    // that is already open.
    void mortgage(const char *amount, const char *rate, const char *term)
    {
        ui::userSetText(calc().MortgageAmountEdit, QLatin1String(amount));
        ui::userSetText(calc().MortgageRateEdit, QLatin1String(rate));
        ui::userSetText(calc().MortgageTermEdit, QLatin1String(term));
        calc().CalcBtn->Click();
    }
    QString scheduleFile() const { return f.fake->appDir() + QStringLiteral("MORTGAGE.TXT"); }
};

TEST_F(FinancialCalculator, LoanPaymentWithTotalAndInterest)
{
    loan("1000", "12", "12", "12");
    EXPECT_TRUE(calc().isVisible());
    EXPECT_EQ(calc().Caption(), "Loan Payment Calculator");
    EXPECT_EQ(calc().size(), QSize(484, 324));
    EXPECT_EQ(calc().CalcMode, 5);
    // 12% a year over 12 payments is 1% a payment: 1000 * 0.01 / (1 - 1.01^-12) = 88.8488, shown
    // as 88.85.
    EXPECT_EQ(calc().ResultEdit->Text(), "88.85");
    // The total comes from the unrounded payment: 12 * 88.8488 = 1,066.19, whereas 12 * 88.85
    // would give 1,066.20.
    EXPECT_EQ(calc().Label1->Caption(), "Total Amount Payable: 1,066.19, Interest Charged: 66.19");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(calc().MortgagePeriodsEdit->isVisible());
}

TEST_F(FinancialCalculator, LoanRefusesIncompleteAndImpossibleEntries)
{
    loan("1000", "12", "", "12");
    EXPECT_EQ(messages(), QStringList{"Data entries incomplete!"});
    EXPECT_EQ(calc().ResultEdit->Text(), "");

    // A rate or a number of payments a year of 0 would divide by zero.
    const struct {
        // The lone "-" case is filled in but is no number, so it must get the rate's message and
        // not the one for incomplete entries.
        const char *rate, *periods, *message;
    } cases[] = {
        {"0", "12", "Invalid Interest Rate"},
        {"12", "0", "Invalid Number of Payments Per Year"},
        {"-", "12", "Invalid Interest Rate"},
    };
    for (const auto &c : cases) {
        f.fake->dialogs->shown.clear();
        loan("1000", c.rate, "12", c.periods);
        EXPECT_EQ(messages(), QStringList{QLatin1String(c.message)}) << c.rate << " " << c.periods;
        EXPECT_EQ(calc().ResultEdit->Text(), "") << c.rate << " " << c.periods;
    }
}

TEST_F(FinancialCalculator, EnterInPaymentsPerYearComputes)
{
    // The blank periods entry makes this calculation fail, so the 88.85 below can only come from
    // the Return key.
    loan("1000", "12", "12", "");
    f.fake->dialogs->shown.clear();
    ui::userSetText(calc().PeriodsEdit, QStringLiteral("12"));
    ui::userKey(calc().PeriodsEdit, Qt::Key_Return);
    EXPECT_EQ(calc().ResultEdit->Text(), "88.85");
}

TEST_F(FinancialCalculator, EntryFieldsTakeOnlyNumberCharacters)
{
    ui::userClick(f->BitBtn2);
    ui::userType(calc().AmountEdit, QStringLiteral("1a2,3.5e+x"));
    // The filter judges single characters, not the whole number: "a", "x" and the comma are
    // dropped, while "e" and "+" stay although "123.5e+" is no complete number.
    EXPECT_EQ(calc().AmountEdit->Text(), "123.5e+");
}

TEST_F(FinancialCalculator, MortgageScheduleShownAndWritten)
{
    f->OnTopCheckBox->setChecked(true);
    ui::userClick(f->BitBtn5);
    EXPECT_FALSE(f->OnTopCheckBox->Checked());
    EXPECT_EQ(calc().Caption(), "Capital & Interest Mortgage Calculator");
    EXPECT_EQ(calc().CalcMode, 14);
    mortgage("1000", "12", "12");
    EXPECT_TRUE(messages().isEmpty());

    const QStringList memo = calc().Fc_Memo1->Lines();
    // 15 fixed lines plus one row for each of the 12 payments, which fill memo[10] to memo[21].
    ASSERT_EQ(memo.size(), 27);
    EXPECT_EQ(memo[6], " Regular Payment Per Period    = 88.85     ");
    // Interest is 1% of 1000 = 10.00, the rest of the payment, 88.85 - 10.00 = 78.85, repays
    // capital, and 921.15 stays owed. The fourth and last columns are running totals.
    EXPECT_EQ(memo[10], "    1        921.15      10.00      10.00      78.85       78.85");
    EXPECT_EQ(memo[21], "   12          0.00       0.88      66.19      87.96     1000.00");
    // The last payment absorbs the rounding: 0.88 interest + 87.96 capital = 88.84. With eleven
    // payments of 88.85 that makes 1066.19, hence the 66.19 cost.
    EXPECT_EQ(memo[24], " Last payment      =       88.84");
    EXPECT_EQ(memo[26], " Cost of borrowing =       66.19");
    EXPECT_TRUE(calc().Fc_Memo1->isVisible());
    EXPECT_TRUE(calc().Panel6->isVisible());
    EXPECT_TRUE(calc().PrintBtn->isVisible());
    EXPECT_FALSE(calc().Panel1->isVisible());

    QFile file(scheduleFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: the last line must end in CRLF too, which join() alone would not
    // add.
    EXPECT_EQ(file.readAll(), (memo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

TEST_F(FinancialCalculator, RefusedMortgageKeepsEntriesAndWritesNothing)
{
    ui::userClick(f->BitBtn5);
    // A rate of 0 would divide by zero; 100 is the first rate refused.
    for (const char *rate : {"100", "0"}) {
        f.fake->dialogs->shown.clear();
        mortgage("1000", rate, "12");
        EXPECT_EQ(messages(), QStringList{"Invalid Interest Rate"}) << rate;
        EXPECT_EQ(calc().MortgageAmountEdit->Text(), "1000");
        EXPECT_EQ(calc().MortgageRateEdit->Text(), QLatin1String(rate));
        EXPECT_EQ(calc().MortgageTermEdit->Text(), "12");
        EXPECT_FALSE(calc().Fc_Memo1->isVisible());
        EXPECT_FALSE(QFile::exists(scheduleFile()));
    }
    f.fake->dialogs->shown.clear();
    mortgage("0", "12", "12");
    EXPECT_EQ(messages(), QStringList{"Invalid Principal Value"});
    EXPECT_EQ(f.fake->dialogs->shown[0].kind, platform::MsgKind::Information);
    f.fake->dialogs->shown.clear();
    mortgage("1000", "12", "0");
    EXPECT_EQ(messages(), QStringList{"Invalid Term of Loan"});

    f.fake->dialogs->shown.clear();
    // Just under the refused 100, so the upper limit is pinned from both sides.
    mortgage("1000", "99.99", "12");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(QFile::exists(scheduleFile()));

    // After a schedule the next opening starts empty.
    calc().ClearBtn2->Click();
    EXPECT_FALSE(calc().isVisible());
    ui::userClick(f->BitBtn5);
    // The fields held 1000 and 99.99 when the form was closed, so finding them empty shows they
    // were cleared.
    EXPECT_EQ(calc().MortgageAmountEdit->Text(), "");
    EXPECT_EQ(calc().MortgageRateEdit->Text(), "");
}

TEST_F(FinancialCalculator, UnwritableScheduleFileIsReportedAndScheduleShown)
{
    // A file cannot be opened for writing where a folder stands, so the save fails whatever rights
    // the test runs with.
    QDir().mkpath(scheduleFile());  // a folder where the file would go
    ui::userClick(f->BitBtn5);
    mortgage("1000", "12", "12");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("The schedule could not be saved to ")) << messages()[0].toStdString();
    EXPECT_EQ(calc().Fc_Memo1->LineCount(), 27);
}

TEST_F(FinancialCalculator, PrintsScheduleAndAsksToClose)
{
    ui::userClick(f->BitBtn5);
    mortgage("150000", "5.5", "120");
    // A declined printer dialog must start no job. The messages are not cleared afterwards, so the
    // single message expected below also shows that declining said nothing.
    printers.answer.accepted = false;
    calc().PrintBtn->Click();
    EXPECT_TRUE(printers.jobs.empty());

    printers.answer.accepted = true;
    printers.paintJobs = true;  // pages of a real sheet's size
    // Queued before the click, because the closing question is asked while Click() runs.
    f.fake->dialogs->answers = {platform::BtnYes};
    calc().PrintBtn->Click();
    ASSERT_EQ(printers.jobs.size(), 1u);
    EXPECT_TRUE(printers.jobs[0].ended);
    // 135 memo lines: page breaks after memo lines 56 and 112.
    EXPECT_EQ(printers.jobs[0].pages.size(), 3u);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0],
              "Required data have been sent to printer.\rDo you want to close Mortgage-Calculation Form?");
    // Yes ends the mortgage calculation and returns the form to its neutral mode and caption; the
    // window itself stays open.
    EXPECT_EQ(calc().CalcMode, 0);
    EXPECT_EQ(calc().Caption(), "Financial Calculator");
    EXPECT_TRUE(calc().isVisible());
}

TEST_F(FinancialCalculator, HelpOpensTheCalculatorTopic)
{
    ui::userClick(f->BitBtn2);
    calc().HelpBtn1->Click();
    // The viewer belongs to the main form, so the help button's effect is read there and not on
    // the calculator.
    ASSERT_NE(f->HelpViewer, nullptr);
}

}  // namespace
