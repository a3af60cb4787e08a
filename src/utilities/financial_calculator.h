// "Financial Calculator" (unit Fc_unit1): the loan payment of the Convert page's "Loan
// Calculator" and the mortgage schedule of its "Mortgage Calculator", written to MORTGAGE.TXT,
// shown and printed. One window for both buttons, made on first use and kept; each opener puts
// it into its mode.
#pragma once

#include "ui/edits.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace platform {
struct Platform;
enum class MsgKind;
}  // namespace platform
namespace print {
class PrinterAccess;
}

// The right-aligned numeric edit of the calculator: with RealValuesOnly on it takes only the
// digits, "+", "-", ".", "E" and "e"; its colour is NormalColor, and FocusColor while it has the
// focus.
class TLsAlignEdit : public ui::TEdit {
    Q_OBJECT
public:
    TLsAlignEdit(QWidget *parent, const QString &name);
    void setRealValuesOnly(bool on);
    int NormalColor = 0, FocusColor = 0;
    void applyNormalColor() { setColor(NormalColor); }

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};

class TFc_Form1 : public QDialog {
    Q_OBJECT
public:
    // programFolder: where MORTGAGE.TXT is written (the program's current folder). helpJump
    // opens a topic of the manual; printers gives the printers the schedule is printed on.
    TFc_Form1(QWidget *owner, platform::Platform &services, QString programFolder,
              std::function<void(const QString &)> helpJump, std::function<print::PrinterAccess &()> printers);
    ~TFc_Form1() override;

    // 0 idle, 5 loan payment, 14 mortgage.
    int CalcMode = 0;
    bool ClearMortgageEntries = false;

    ui::TPanel *Panel1 = nullptr, *Panel2 = nullptr, *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr,
               *Panel6 = nullptr, *Panel7 = nullptr;
    ui::TLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
               *Label6 = nullptr, *Label7 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
               *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr;
    ui::TImage *Image1 = nullptr;
    ui::TToolBar *ToolBar1 = nullptr;
    ui::TToolButton *CancelBtn = nullptr, *RptBtn = nullptr, *CalcBtn = nullptr, *HelpBtn1 = nullptr,
                    *ExitBtn = nullptr;
    ui::TButton *PrintBtn = nullptr, *ClearBtn2 = nullptr;
    ui::TMemo *Fc_Memo1 = nullptr;
    TLsAlignEdit *AmountEdit = nullptr, *RateEdit = nullptr, *TermEdit = nullptr, *PeriodsEdit = nullptr,
                 *ResultEdit = nullptr;
    TLsAlignEdit *MortgageAmountEdit = nullptr, *MortgageRateEdit = nullptr, *MortgageTermEdit = nullptr,
                 *MortgagePeriodsEdit = nullptr;

    void FormActivate();
    void Payment1Click(QObject *Sender);
    void Mortgage1Click(QObject *Sender);
    void CalcBtnClick(QObject *Sender);
    void RptBtnClick(QObject *Sender);
    void CancelBtnClick(QObject *Sender);
    void CancelBtnMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void HelpBtn1Click(QObject *Sender);
    void ExitBtnClick(QObject *Sender);
    void ClearBtn2Click(QObject *Sender);
    void PrintBtnClick(QObject *Sender);
    void EditKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

    void EnableEdits();
    void DisableEdits();
    void ShowEntryPanel();
    void ResetDisplay();
    void ClearEntries();
    void CalcLoanPayment();
    void ProcessMortgage();

    // The window's caption as the modes set it.
    QString Caption() const { return windowTitle(); }

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void FormCreate();
    void LayOut();
    void ShowCalcButtons(bool enabled);
    void Refuse(TLsAlignEdit *field, bool information, const QString &message);
    // A box of this window, above it whether or not it is the active window; the button pressed.
    int Say(platform::MsgKind kind, const QString &text, int buttons);

    platform::Platform &services_;
    QString folder_;
    std::function<void(const QString &)> helpJump_;
    std::function<print::PrinterAccess &()> printers_;
};
