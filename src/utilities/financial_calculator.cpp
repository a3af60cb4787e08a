/*
 * Runs a small calculator window with two calculations, the payment on a loan and a mortgage
 * repayment schedule, and keeps all its state in the widgets, CalcMode and ClearMortgageEntries.
 * CalcMode is 0 when idle, 5 for the loan payment and 14 for the mortgage, and the toolbar
 * handlers branch on it, so it has to be set before they or ClearEntries run. An entry method sets
 * the mode and shows its fields, then CalcBtnClick has the entries checked by the loan functions
 * and shows a result or refuses with a box. The loan result goes into ResultEdit and the status
 * line; the mortgage schedule is written to a text file, shown in a memo and printed from there.
 * CancelBtnClick and ClearBtn2Click both lead back to the idle picture.
 */
#include "utilities/financial_calculator.h"

#include "app/program_fonts.h"
#include "base/text_file_io.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "print/core/printer_access.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"
#include "utilities/core/loan_calculator.h"
#include "utilities/text_printout.h"

#include <QDir>
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace {

// The window's client size; the bars and panels are placed in it.
constexpr int kWidth = 484;
constexpr int kHeight = 324;
// The two bars take their height off the window and the middle gets the rest: 324 - 49 - 25 leaves
// 250 for the entry panel or the memo, and the tool panel's 53 leaves 197 above the buttons.
constexpr int kTopBar = 49;
constexpr int kBottomBar = 25;
constexpr int kToolPanel = 53;

const char kStartPrompt[] = "Enter the amount borrowed, interest rate and term in months.";

// The thousands separator of the figures: the user's, or "," where the locale has none.
QString thousandsSeparator()
{
    // The default locale is asked on each call, so a change of it shows in the next calculation.
    const QString s = QLocale().groupSeparator();
    return s.isEmpty() ? QStringLiteral(",") : s;
}

QFont sansFont(int points, bool bold)
{
    QFont f = app::ProgramFont(QStringLiteral("MS Sans Serif"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The picture of the idle panel: a calculator drawn in the panel's colours.
QImage calculatorPicture()
{
    // The size equals the bounds given to Image1, so the drawing fits without scaling.
    QImage image(120, 150, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is painted; what stays
    // transparent shows the teal panel behind.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawRoundedRect(QRectF(4, 4, 112, 142), 10, 10);
    p.setBrush(QColor(0x20, 0x40, 0x20));
    p.drawRect(QRectF(16, 16, 88, 28));
    p.setPen(QColor(0x00, 0xFF, 0x00));
    QFont f(QStringLiteral("Liberation Mono"));
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(18, 16, 82, 28), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("88.85"));
    p.setPen(QPen(Qt::black, 1));
    // Sixteen keys in steps of 23 by 22: the columns start at 16, 39, 62 and 85, so the last ends
    // at 103, just inside the display's right edge at 104. The last row starts at 122 and ends at
    // 138, above the body's lower edge at 146. The fourth column is orange.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            p.setBrush(col == 3 ? QColor(0xF0, 0xA0, 0x40) : QColor(0xFF, 0xFF, 0xFF));
            p.drawRoundedRect(QRectF(16 + col * 23, 56 + row * 22, 18, 16), 3, 3);
        }
    return image;
}

}  // namespace

// ---- The numeric edit ---------------------------------------------------------------------

TLsAlignEdit::TLsAlignEdit(QWidget *parent, const QString &name) : ui::TEdit(parent, name)
{
    setAlignment(ui::taRightJustify);
}

// Limits which characters can be typed, not whether they form a number: "1e5" passes, but so does
// "--.". The entry checks run by CalcBtnClick therefore still have to judge the text. The pattern
// is shared by all edits, while each validator belongs to its own edit and is deleted with it.
void TLsAlignEdit::setRealValuesOnly(bool on)
{
    static const QRegularExpression allowed(QStringLiteral("[0-9+\\-.eE]*"));
    setValidator(on ? new QRegularExpressionValidator(allowed, this) : nullptr);
}

// The colour shows which field has the focus; focusOutEvent puts NormalColor back. An edit whose
// two colours are equal, such as ResultEdit, does not change.
void TLsAlignEdit::focusInEvent(QFocusEvent *e)
{
    setColor(FocusColor);
    ui::TEdit::focusInEvent(e);
}

void TLsAlignEdit::focusOutEvent(QFocusEvent *e)
{
    setColor(NormalColor);
    ui::TEdit::focusOutEvent(e);
}

// ---- The window ---------------------------------------------------------------------------

TFc_Form1::TFc_Form1(QWidget *owner, platform::Platform &services, QString programFolder,
                     std::function<void(const QString &)> helpJump, std::function<print::PrinterAccess &()> printers)
    : QDialog(owner), services_(services), folder_(std::move(programFolder)), helpJump_(std::move(helpJump)),
      printers_(std::move(printers))
{
    setObjectName(QStringLiteral("Fc_Form1"));
    setWindowTitle(QStringLiteral("Financial Calculator"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    setFont(sansFont(8, true));
    // The window is still hidden, so Qt holds the resize event back until it is shown. LayOut,
    // which resizeEvent calls and which uses every panel, is thus not reached before the panels
    // exist.
    resize(kWidth, kHeight);

    Panel3 = new ui::TPanel(this, QStringLiteral("Panel3"));
    Label6 = ui::kit::FixedLabel(Panel3, QStringLiteral("Label6"), 12, 16, 290, 18, ui::taLeftJustify, 13, true);
    Panel6 = new ui::TPanel(Panel3, QStringLiteral("Panel6"));
    Panel6->setColor(ui::clInfoBk);
    Panel6->setBevelOuter(ui::bvLowered);
    QFont fixed(QStringLiteral("VL Fixed Font 8"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(11);
    fixed.setBold(false);
    const struct {
        ui::TLabel **label;
        const char *name, *caption;
    } headings[] = {
        {&Label10, "Label10", "Payment        Remaining Number           Balance"},
        {&Label11, "Label11", "=====  Interest Paid  ==== This Time            To Date"},
        {&Label12, "Label12", "  ===  Capital Amortized  ===      This Time             To Date"},
    };
    // The three heading lines stand at 3, 17 and 31, and the last ends at 45, within the top bar's
    // 49.
    int top = 3;
    for (const auto &h : headings) {
        *h.label = ui::kit::FixedLabel(Panel6, QLatin1String(h.name), 6, top, kWidth - 12, 14);
        (*h.label)->setFont(fixed);
        (*h.label)->setCaption(QLatin1String(h.caption));
        top += 14;
    }
    // Panel6 gets the same bounds as Panel3 inside it and so covers Label6 while it shows.
    // ResultEdit is made later and lies above it, so it must be hidden while the mortgage headings
    // are up.
    Panel6->setVisible(false);

    Panel2 = new ui::TPanel(this, QStringLiteral("Panel2"));
    // Opaque, so that the status line covers the panel's own prompt while it is shown.
    Label1 = ui::kit::FixedLabel(Panel2, QStringLiteral("Label1"), 2, 2, kWidth - 4, kBottomBar - 4, ui::taLeftJustify,
                                 11, true);
    Label1->setTransparent(false);
    Label1->setColor(ui::clBtnFace);
    Label1->setLayout(ui::tlCenter);
    PrintBtn = new ui::TButton(Panel2, QStringLiteral("PrintBtn"), QStringLiteral("&Print"));
    PrintBtn->OnClick = [this](QObject *s) { PrintBtnClick(s); };
    PrintBtn->setVisible(false);
    ClearBtn2 = new ui::TButton(Panel2, QStringLiteral("ClearBtn2"), QStringLiteral("&Close"));
    ClearBtn2->OnClick = [this](QObject *s) { ClearBtn2Click(s); };
    ClearBtn2->setVisible(false);

    Panel1 = new ui::TPanel(this, QStringLiteral("Panel1"));
    const struct {
        ui::TLabel **label;
        const char *name;
    } captions[] = {{&Label2, "Label2"}, {&Label3, "Label3"}, {&Label4, "Label4"}, {&Label5, "Label5"}};
    // The captions start at 31, 59, 87 and 115, each 3 below the top of its edit in FormCreate,
    // which is 7 taller; this lines up their middles. A change of the step of 28 has to be made in
    // both places.
    top = 31;
    for (const auto &c : captions) {
        *c.label = ui::kit::FixedLabel(Panel1, QLatin1String(c.name), 16, top, 280, 16, ui::taLeftJustify, 11, true);
        top += 28;
    }
    Panel4 = new ui::TPanel(Panel1, QStringLiteral("Panel4"));
    ToolBar1 = new ui::TToolBar(Panel4, QStringLiteral("ToolBar1"));
    ToolBar1->setFlat(true);
    ToolBar1->setShowCaptions(true);
    ToolBar1->setButtonWidth(94);
    ToolBar1->setButtonHeight(47);
    // Each row names the member that receives the button, so the loop below can create the buttons
    // and fill CancelBtn to ExitBtn in one pass. The row order is the order in which they are
    // created.
    const struct {
        ui::TToolButton **button;
        const char *name, *caption;
        ui::TNotifyEvent click;
    } tools[] = {
        {&CancelBtn, "CancelBtn", "Cancel", [this](QObject *s) { CancelBtnClick(s); }},
        {&RptBtn, "RptBtn", "&Retry", [this](QObject *s) { RptBtnClick(s); }},
        {&CalcBtn, "CalcBtn", "   &Calculate   ", [this](QObject *s) { CalcBtnClick(s); }},
        {&HelpBtn1, "HelpBtn1", "&Help", [this](QObject *s) { HelpBtn1Click(s); }},
        {&ExitBtn, "ExitBtn", "E&xit", [this](QObject *s) { ExitBtnClick(s); }},
    };
    for (const auto &t : tools) {
        *t.button = new ui::TToolButton(ToolBar1, QLatin1String(t.name), QLatin1String(t.caption));
        (*t.button)->OnClick = t.click;
    }
    CancelBtn->OnMouseDown = [this](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        CancelBtnMouseDown(s, b, m, x, y);
    };
    ToolBar1->arrange();
    // No calculation is chosen yet, so there is nothing to cancel, retry or calculate. Help and
    // Exit stay usable.
    ShowCalcButtons(false);

    // The idle panel covers the four captions of Panel1, which were made before it. The loan edits
    // are made later, in FormCreate, and would lie on top of it, so they have to be hidden
    // whenever it is shown.
    Panel5 = new ui::TPanel(Panel1, QStringLiteral("Panel5"));
    Panel5->setColor(ui::clTeal);
    Image1 = new ui::TImage(Panel5, QStringLiteral("Image1"));
    Image1->setBounds(24, 22, 120, 150);
    Image1->setPicture(calculatorPicture());
    Label7 =
        ui::kit::FixedLabel(Panel5, QStringLiteral("Label7"), kWidth - 112, 178, 100, 16, ui::taRightJustify, 11, true);
    Label7->setFontColor(ui::clWhite);
    Label7->setCaption(QStringLiteral("Version 2.30"));
    Panel5->setVisible(false);

    // The mortgage entries live inside the idle panel, so they can be seen only while Panel5 is
    // visible too. The panel ends at 176, which leaves the version label at 178 uncovered.
    Panel7 = new ui::TPanel(Panel5, QStringLiteral("Panel7"));
    Panel7->setBounds(8, 8, kWidth - 16, 168);
    // Over the picture, not through it.
    Panel7->setColor(ui::clBtnFace);
    Panel7->setAutoFillBackground(true);
    const struct {
        ui::TLabel **label;
        const char *name, *caption;
    } mortgageCaptions[] = {
        {&Label14, "Label14", "Amount Borrowed"},
        {&Label15, "Label15", "Annual Interest (%)"},
        {&Label16, "Label16", "Term of Loan (Months)"},
        {&Label17, "Label17", "Number of repayment / month"},
    };
    top = 43;
    for (const auto &c : mortgageCaptions) {
        *c.label = ui::kit::FixedLabel(Panel7, QLatin1String(c.name), 24, top, 240, 16, ui::taLeftJustify, 11, true);
        (*c.label)->setCaption(QLatin1String(c.caption));
        top += 28;
    }
    Panel7->setVisible(false);

    // The memo belongs to the window, not to Panel1, because ProcessMortgage hides Panel1 to show
    // the memo in the same place.
    Fc_Memo1 = new ui::TMemo(this, QStringLiteral("Fc_Memo1"));
    QFont courier = app::ProgramFont(QStringLiteral("Courier New"));
    courier.setPixelSize(12);
    Fc_Memo1->setFont(courier);
    Fc_Memo1->setScrollBars(ui::ssVertical);
    // Each schedule line is a row of columns under the headings of Panel6; wrapping would break
    // them up.
    Fc_Memo1->setWordWrap(false);
    Fc_Memo1->setVisible(false);

    // FormCreate puts the edits into the panels made above, and LayOut then places all of it, so
    // both must come last and in this order.
    FormCreate();
    LayOut();
}

TFc_Form1::~TFc_Form1() = default;

// Makes the edits and sets the idle state. The mortgage edits go into Panel7, the others into
// Panel1 and Panel3, and all start from the same fonts, colours and character filter.
void TFc_Form1::FormCreate()
{
    auto make = [](QWidget *parent, const char *name, int left, int top, int width, int height) {
        auto *e = new TLsAlignEdit(parent, QLatin1String(name));
        e->setBounds(left, top, width, height);
        e->setFont(sansFont(9, false));
        e->setFontColor(ui::clBlack);
        e->NormalColor = ui::clBtnFace;
        e->FocusColor = ui::clInfoBk;
        e->applyNormalColor();
        e->setRealValuesOnly(true);
        return e;
    };
    AmountEdit = make(Panel1, "AmountEdit", 308, 28, 121, 23);
    RateEdit = make(Panel1, "RateEdit", 308, 56, 121, 23);
    TermEdit = make(Panel1, "TermEdit", 308, 84, 121, 23);
    PeriodsEdit = make(Panel1, "PeriodsEdit", 308, 112, 121, 23);
    setTabOrder(AmountEdit, RateEdit);
    setTabOrder(RateEdit, TermEdit);
    setTabOrder(TermEdit, PeriodsEdit);

    ResultEdit = make(Panel3, "ResultEdit", 308, 10, 121, 29);
    // A display, not an entry: it takes no focus and no typing, and its two colours are equal so
    // that it stays black with lime figures.
    ResultEdit->setFocusPolicy(Qt::NoFocus);
    ResultEdit->NormalColor = ResultEdit->FocusColor = ui::clBlack;
    ResultEdit->applyNormalColor();
    ResultEdit->setFont(sansFont(10, true));
    ResultEdit->setFontColor(ui::clLime);
    ResultEdit->setReadOnly(true);

    MortgageAmountEdit = make(Panel7, "MortgageAmountEdit", 272, 40, 97, 23);
    MortgageRateEdit = make(Panel7, "MortgageRateEdit", 272, 68, 97, 23);
    MortgageTermEdit = make(Panel7, "MortgageTermEdit", 272, 96, 97, 23);
    MortgagePeriodsEdit = make(Panel7, "MortgagePeriodsEdit", 272, 124, 97, 23);

    // Only the last field of each set reacts to Enter, so the calculation starts when the user has
    // gone through the fields above it.
    PeriodsEdit->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers m) { EditKeyDown(s, key, m); };
    MortgagePeriodsEdit->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers m) { EditKeyDown(s, key, m); };
    // The edits lie above Panel5, so they are hidden before it is shown.
    DisableEdits();
    Panel5->setVisible(true);
}

// Derives every position from the current size, so it can be run again at any time. At 484 wide
// the five buttons of 94 take 470, and the toolbar starts at 7.
void TFc_Form1::LayOut()
{
    const int w = width(), h = height();
    Panel3->setBounds(0, 0, w, kTopBar);
    Panel6->setBounds(0, 0, w, kTopBar);
    Panel2->setBounds(0, h - kBottomBar, w, kBottomBar);
    Label1->setBounds(2, 2, w - 4, kBottomBar - 4);
    PrintBtn->setBounds(w - 156, 1, 74, kBottomBar - 2);
    ClearBtn2->setBounds(w - 78, 1, 74, kBottomBar - 2);
    // Panel1 must be sized before Panel4 and Panel5, which read its height just below.
    Panel1->setBounds(0, kTopBar, w, h - kTopBar - kBottomBar);
    Panel4->setBounds(0, Panel1->height() - kToolPanel, w, kToolPanel);
    ToolBar1->setBounds((w - 5 * 94) / 2, 3, 5 * 94, 47);
    Panel5->setBounds(0, 0, w, Panel1->height() - kToolPanel);
    Fc_Memo1->setBounds(0, kTopBar, w, h - kTopBar - kBottomBar);
}

void TFc_Form1::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    LayOut();
}

// Qt sends this on every activation, not just on the first showing, so FormActivate must stay
// harmless when repeated. The event goes on to the dialog in any case.
bool TFc_Form1::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

// Enables or disables the three buttons that need a chosen calculation; it does not show or hide
// them.
void TFc_Form1::ShowCalcButtons(bool enabled)
{
    for (ui::TToolButton *b : {CalcBtn, RptBtn, CancelBtn})
        b->setEnabled(enabled);
}

// ---- Modes --------------------------------------------------------------------------------

void TFc_Form1::FormActivate()
{
    // From now on Mortgage1Click or Cancel empties the mortgage fields instead of keeping them.
    ClearMortgageEntries = true;
    Panel2->setCaption(QLatin1String(kStartPrompt));
}

// Shows the loan fields and the result; despite the name, their enabled state is not touched.
void TFc_Form1::EnableEdits()
{
    for (TLsAlignEdit *e : {AmountEdit, RateEdit, TermEdit, PeriodsEdit, ResultEdit})
        e->setVisible(true);
}

void TFc_Form1::DisableEdits()
{
    for (TLsAlignEdit *e : {AmountEdit, RateEdit, TermEdit, PeriodsEdit, ResultEdit})
        e->setVisible(false);
}

// Chooses the fields by CalcMode, so a caller has to set the mode first, and Cancel has to call
// this before it sets the mode back to 0. Outside the mortgage the status line is emptied too, so
// a new status text must be set afterwards.
void TFc_Form1::ClearEntries()
{
    if (CalcMode == 14) {
        for (TLsAlignEdit *e : {MortgageAmountEdit, MortgageRateEdit, MortgageTermEdit, MortgagePeriodsEdit})
            e->clear();
        return;
    }
    for (TLsAlignEdit *e : {AmountEdit, RateEdit, TermEdit, PeriodsEdit, ResultEdit})
        e->clear();
    Label1->setCaption(QString());
}

// Swaps the idle picture or the schedule for the loan entry fields. It sets no captions and no
// mode; the caller does that.
void TFc_Form1::ShowEntryPanel()
{
    Panel1->setVisible(true);
    Label1->setVisible(true);
    Panel5->setVisible(false);
    Fc_Memo1->setVisible(false);
    ShowCalcButtons(true);
    HelpBtn1->setEnabled(true);
    CancelBtn->setVisible(true);
    ToolBar1->arrange();
    ClearBtn2->setVisible(false);
    PrintBtn->setVisible(false);
    Panel2->setCaption(QString());
    EnableEdits();
}

// Empties the loan side and brings the idle picture back. It leaves CalcMode and the visibility of
// the edits alone, so CancelBtnClick has to see to both.
void TFc_Form1::ResetDisplay()
{
    for (ui::TLabel *l : {Label1, Label2, Label3, Label4, Label5, Label6})
        l->setCaption(QString());
    for (TLsAlignEdit *e : {AmountEdit, RateEdit, TermEdit, PeriodsEdit, ResultEdit})
        e->clear();
    Panel5->setVisible(true);
    Label1->setVisible(false);
    ShowCalcButtons(false);
}

void TFc_Form1::Payment1Click(QObject *)
{
    // The mode comes before ClearEntries, which would otherwise clear the fields of the previous
    // calculation; the captions come after it, because it blanks Label1.
    CalcMode = 5;
    ClearEntries();
    setWindowTitle(QStringLiteral("Loan Payment Calculator"));
    Label1->setCaption(QStringLiteral("Calculate the amount of each payment required to payback a loan"));
    Label2->setCaption(QStringLiteral("Amount Borrowed"));
    Label3->setCaption(QStringLiteral("Annual Interest Rate (%)"));
    Label4->setCaption(QStringLiteral("Term (Total Number of Payments)"));
    Label5->setCaption(QStringLiteral("Number of Payments Per Year"));
    Label6->setCaption(QStringLiteral("Amount of Each Payment"));
    ShowEntryPanel();
    AmountEdit->setFocus();
}

void TFc_Form1::Mortgage1Click(QObject *)
{
    // Leaves whatever calculation is running, which also makes Panel5, the parent of Panel7,
    // visible again. It ends with mode 0 and, coming from a mortgage, with Panel7 hidden, so the
    // mode and the panel are set only after it.
    CancelBtnClick(this);
    CalcMode = 14;
    Panel7->setVisible(true);
    for (TLsAlignEdit *e : {MortgageAmountEdit, MortgageRateEdit, MortgageTermEdit, MortgagePeriodsEdit})
        e->setEnabled(true);
    ShowCalcButtons(true);
    setWindowTitle(QStringLiteral("Capital & Interest Mortgage Calculator"));
    // While the flag is false the four fields keep their text, so CalcBtnClick can come back here
    // after a refused entry without the user typing all of it again.
    if (ClearMortgageEntries)
        ClearEntries();
    MortgageAmountEdit->setFocus();
}

void TFc_Form1::CancelBtnClick(QObject *)
{
    // The whole range 1 to 13 is treated as the loan kind, which uses the edits of Panel1. In mode
    // 0 only the title and the mode are set, so calling this when idle does no harm.
    if (CalcMode >= 1 && CalcMode <= 13) {
        ResetDisplay();
        DisableEdits();
    } else if (CalcMode == 14) {
        // Has to run while CalcMode is still 14, as ClearEntries goes by the mode.
        if (ClearMortgageEntries)
            ClearEntries();
        ResetDisplay();
        Fc_Memo1->Clear();
        Fc_Memo1->setVisible(false);
        // The list type is written out because the widgets are of different classes and the
        // compiler could not deduce a common one.
        for (QWidget *w : std::initializer_list<QWidget *>{ClearBtn2, PrintBtn, Panel6, Panel7})
            w->setVisible(false);
        // ProcessMortgage hides Panel1, and with it everything inside, so it must be shown again
        // for the idle picture to appear.
        Panel1->setVisible(true);
        Panel5->setVisible(true);
    }
    CalcMode = 0;
    setWindowTitle(QStringLiteral("Financial Calculator"));
}

void TFc_Form1::CancelBtnMouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // A press on Cancel closes the window at once; its click then returns it to the idle state.
    hide();
}

// Starts the same calculation afresh: the mode stays, its fields are emptied and the first of them
// gets the focus.
void TFc_Form1::RptBtnClick(QObject *)
{
    ClearEntries();
    update();
    (CalcMode == 14 ? MortgageAmountEdit : AmountEdit)->setFocus();
}

void TFc_Form1::HelpBtn1Click(QObject *)
{
    // Calling an empty std::function would throw, so without a help handler the button does
    // nothing.
    if (helpJump_)
        helpJump_(QStringLiteral("HDKConversions"));
}

// Only hides the window; the mode, the entries and any result are left as they are, unlike with
// Close.
void TFc_Form1::ExitBtnClick(QObject *) { hide(); }

// Closes the schedule. It returns to the idle state much as Cancel does from a mortgage, but
// empties the mortgage fields whatever ClearMortgageEntries says, and hides the window as well.
void TFc_Form1::ClearBtn2Click(QObject *)
{
    Fc_Memo1->Clear();
    Fc_Memo1->setVisible(false);
    setWindowTitle(QStringLiteral("Financial Calculator"));
    Label1->setVisible(false);
    Label6->setCaption(QString());
    ResultEdit->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{Panel6, ClearBtn2, PrintBtn, Panel7})
        w->setVisible(false);
    for (TLsAlignEdit *e : {MortgageAmountEdit, MortgageRateEdit, MortgageTermEdit, MortgagePeriodsEdit})
        e->clear();
    Panel1->setVisible(true);
    Panel5->setVisible(true);
    ShowCalcButtons(false);
    CalcMode = 0;
    hide();
}

void TFc_Form1::EditKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Qt reports the main Enter key and the one on the keypad as different keys. Other keys pass
    // through unchanged.
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    CalcBtnClick(this);
    // Only the loan kind moves the focus on; for a mortgage, CalcBtnClick itself shows the
    // schedule or puts the focus on the refused field.
    if (CalcMode >= 1 && CalcMode <= 13)
        focusNextChild();
}

// ---- Calculations -------------------------------------------------------------------------

int TFc_Form1::Say(platform::MsgKind kind, const QString &text, int buttons)
{
    // A named object, so that it lives until the box has been closed; an unnamed one would be gone
    // before the next statement.
    const platform::BoxOwner owner(this);
    return services_.dialogs->messageBox(kind, QStringLiteral("Financial Calculator"), text, buttons);
}

// Shows the message first and sets the focus once the box is closed. A null field leaves the focus
// to the caller, as the mortgage branch needs.
void TFc_Form1::Refuse(TLsAlignEdit *field, bool information, const QString &message)
{
    Say(information ? platform::MsgKind::Information : platform::MsgKind::Error, message, platform::BtnOk);
    if (field)
        field->setFocus();
}

void TFc_Form1::CalcBtnClick(QObject *)
{
    if (CalcMode >= 1 && CalcMode <= 13) {
        // Stops at the first empty field, so one box appears however many are missing, and the
        // entry check is reached only with four filled fields.
        for (TLsAlignEdit *e : {AmountEdit, RateEdit, TermEdit, PeriodsEdit})
            if (e->Text().isEmpty()) {
                Say(platform::MsgKind::Error, QStringLiteral("Data entries incomplete!"), platform::BtnOk);
                return;
            }
        CalcLoanPayment();
        return;
    }
    if (CalcMode != 14)
        return;
    // While this is false, neither Cancel nor Mortgage1Click empties the mortgage fields. It turns
    // true again when the entries pass or when the window is activated.
    ClearMortgageEntries = false;
    const utilities::LoanCheck check =
        utilities::CheckMortgageEntries(MortgageAmountEdit->Text(), MortgageRateEdit->Text(), MortgageTermEdit->Text());
    if (check.failed != utilities::LoanEntry::None) {
        // The mortgage check is given only amount, rate and term, so whatever is neither of the
        // first two is the term.
        TLsAlignEdit *field = check.failed == utilities::LoanEntry::Amount ? MortgageAmountEdit
                              : check.failed == utilities::LoanEntry::Rate ? MortgageRateEdit
                                                                           : MortgageTermEdit;
        // No field is passed, because Mortgage1Click moves the focus to the amount; the refused
        // field gets it after that call. As with the loan, a refused amount is shown as
        // information and the others as errors.
        Refuse(nullptr, check.failed == utilities::LoanEntry::Amount, check.message);
        Mortgage1Click(this);
        field->setFocus();
        return;
    }
    ClearMortgageEntries = true;
    // The column headings take the place of the top bar before the schedule appears below them.
    Panel6->setVisible(true);
    ProcessMortgage();
}

void TFc_Form1::CalcLoanPayment()
{
    const utilities::LoanCheck check =
        utilities::CheckLoanEntries(AmountEdit->Text(), RateEdit->Text(), TermEdit->Text(), PeriodsEdit->Text());
    // Only None goes on to the figures; every other case returns with the focus on its own field
    // and leaves the earlier result in place.
    switch (check.failed) {
    case utilities::LoanEntry::None: break;
    case utilities::LoanEntry::Amount: Refuse(AmountEdit, true, check.message); return;
    case utilities::LoanEntry::Rate: Refuse(RateEdit, false, check.message); return;
    case utilities::LoanEntry::Term: Refuse(TermEdit, false, check.message); return;
    case utilities::LoanEntry::Periods: Refuse(PeriodsEdit, false, check.message); return;
    }
    const QString sep = thousandsSeparator();
    // The term counts payments, not years: a payment of exactly 88.85 over a term of 12 makes
    // 1066.2, and for 1000 borrowed the interest is 66.2.
    const double total = check.term * check.payment;
    ResultEdit->setText(utilities::FormatMoney(check.payment, sep));
    Label1->setCaption(QStringLiteral("Total Amount Payable: ") + utilities::FormatMoney(total, sep) +
                       QStringLiteral(", ") + QStringLiteral("Interest Charged: ") +
                       utilities::FormatMoney(total - check.amount, sep));
}

// Expects entries that CalcBtnClick has just accepted. It reads the same texts again for their
// numbers and does not look at the check's verdict, so it must not be called without that step.
void TFc_Form1::ProcessMortgage()
{
    Label1->setVisible(false);
    Panel1->setVisible(false);
    Panel2->setCaption(QString());
    Fc_Memo1->Clear();
    Label1->setCaption(QStringLiteral(" MORTGAGE - Analysis of Loan Repayments"));

    const utilities::LoanCheck check =
        utilities::CheckMortgageEntries(MortgageAmountEdit->Text(), MortgageRateEdit->Text(), MortgageTermEdit->Text());
    const utilities::MortgageSchedule schedule = utilities::BuildMortgageSchedule(check.amount, check.rate, check.term);
    const QStringList lines = utilities::MortgageFileLines(schedule);
    QString error;
    // The name is joined directly to the folder, so folder_ has to end with a separator.
    const QString path = folder_ + QStringLiteral("MORTGAGE.TXT");
    // A failed save is only reported. The memo below is filled from the lines in memory, not from
    // the file, so the schedule still appears.
    if (!base::ReplaceFile(path, base::EncodeTextLines(lines), &error, base::AtTheName::Anything))
        Say(platform::MsgKind::Error,
            QStringLiteral("The schedule could not be saved to %1:\r%2\r\rIt is shown, and can be printed, all the "
                           "same.")
                .arg(QDir::toNativeSeparators(path), error),
            platform::BtnOk);

    Fc_Memo1->setLines(lines);
    // The text was put in by the program, so it should not count as the user's change.
    Fc_Memo1->setModified(false);
    Fc_Memo1->setVisible(true);
    Fc_Memo1->raise();
    ClearBtn2->setVisible(true);
    PrintBtn->setVisible(true);
    Label1->setVisible(true);
}

void TFc_Form1::PrintBtnClick(QObject *)
{
    // The print dialog, as the boxes, opens above this window.
    const platform::BoxOwner owner(this);
    // The printers are asked for only now, so a user who never prints does not cause this call.
    print::PrinterAccess &printers = printers_();
    print::PrintDialogRequest request;
    // The schedule is printed whole, so the dialog offers neither a page range nor a selection.
    request.pageNumbersEnabled = false;
    request.selectionEnabled = false;
    // A cancelled dialog leaves the schedule on the screen with nothing reported.
    if (!printers.execPrintDialog(request).accepted)
        return;
    QString error;
    // The lines come from the memo, so printing does not depend on the file having been saved; the
    // file name is passed along only as text.
    if (!PrintTextLines(printers, QStringLiteral("MORTGAGE.TXT"), utilities::MortgagePrintLines(Fc_Memo1->Lines()),
                        &error)) {
        Say(platform::MsgKind::Error, QStringLiteral("The schedule could not be printed:\r") + error, platform::BtnOk);
        return;
    }
    // Reached only after a print without error. Yes goes back to the idle state, and since the
    // click handler is called directly, without the mouse press that hides the window, the window
    // stays open. No keeps the schedule.
    if (Say(platform::MsgKind::Confirmation,
            QStringLiteral("Required data have been sent to printer.\rDo you want to close Mortgage-Calculation Form?"),
            platform::BtnYes | platform::BtnNo) == platform::BtnYes)
        CancelBtnClick(this);
}
