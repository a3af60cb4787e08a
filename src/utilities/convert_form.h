// "Conversion Calculator" (unit ConvertItUnit): converts a value between every unit of one
// family of the conversion registry, the currencies of the "Euro" family included.
#pragma once

#include "ui/control.h"

#include <QDialog>
#include <QMap>

class QTabBar;

namespace utilities {
class ConversionRegistry;
}

class TConvertForm1 : public QDialog {
    Q_OBJECT
public:
    // Made on the first "Currency Converter" click and kept; converts with `registry`.
    TConvertForm1(QWidget *owner, const utilities::ConversionRegistry &registry);

    QTabBar *ConvFamilies = nullptr;  // one tab per family, sorted; each tab's data its id
    ui::TLabel *Label1 = nullptr;     // "XCh Rates: " and the date of the rates
    ui::TListBox *ConvTypes = nullptr;
    ui::TEdit *ConvValue = nullptr;
    ui::TUpDown *ConvValueIncDec = nullptr;
    ui::TListBox *ConvResults = nullptr;
    ui::TMaskEdit *MaskEdit1 = nullptr;
    ui::TBitBtn *BitBtn2 = nullptr;  // "Copy" of MaskEdit1
    ui::TEdit *RxCalcEdit1 = nullptr;
    ui::TBitBtn *BitBtn1 = nullptr;  // "Copy" of RxCalcEdit1

    // Rebuilds the tabs and starts again on "Euro" / "British Pounds".
    void FormShow();
    void ConvFamiliesChange();
    void ConvTypesClick(QObject *Sender);
    // Computes the results of the value in every type of the family.
    void ConvValueChange(QObject *Sender);
    void ConvResultsClick(QObject *Sender);
    void ConvValueIncDecMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *e) override;

private:
    const utilities::ConversionRegistry &registry_;
    QMap<QString, int> typeIds_;  // the chosen family's types by description
};

// Puts the text on the clipboard as plain text; nothing happens when there is no clipboard.
void CopyTextToClipboard(const QString &text);
