/*
 * Converts a number from one unit to the units of its family and lists the results for copying.
 * Showing the dialog refills the family tabs from the registry; a change of tab refills the type
 * list together with typeIds_, which leads from a type's description back to its id. Tab, type and
 * value changes all end in ConvValueChange, which reads its input afresh from the controls, so a
 * selection must be set before it runs. Clicking a result fills the two boxes that the Copy
 * buttons read.
 */
#include "utilities/convert_form.h"

#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "utilities/core/conversions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTabBar>

#include <algorithm>

TConvertForm1::TConvertForm1(QWidget *owner, const utilities::ConversionRegistry &registry)
    : QDialog(owner), registry_(registry)
{
    setObjectName(QStringLiteral("ConvertForm1"));
    setWindowTitle(QStringLiteral("Conversion Calculator"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(468, 396);
    setAttribute(Qt::WA_WindowPropagation);
    if (owner)
        setFont(owner->font());

    ConvFamilies = new QTabBar(this);
    ConvFamilies->setObjectName(QStringLiteral("ConvFamilies"));
    ConvFamilies->setGeometry(4, 4, 460, 24);
    ConvFamilies->setExpanding(false);
    connect(ConvFamilies, &QTabBar::currentChanged, this, [this] { ConvFamiliesChange(); });

    Label1 = ui::kit::FixedLabel(this, QStringLiteral("Label1"), 244, 34, 216, 14, ui::taRightJustify);

    auto *typesCaption = ui::kit::FixedLabel(this, QStringLiteral("Label2"), 8, 34, 180, 14);
    typesCaption->setCaption(QStringLiteral("Convert from:"));
    ConvTypes = new ui::TListBox(this, QStringLiteral("ConvTypes"));
    ConvTypes->setBounds(8, 50, 180, 290);
    // Sorted rows need not follow the registry's order, so a type's id is found by the row's text
    // in typeIds_, not by its row number.
    ConvTypes->setSorted(true);
    ConvTypes->OnClick = [this](QObject *s) { ConvTypesClick(s); };

    auto *valueCaption = ui::kit::FixedLabel(this, QStringLiteral("Label3"), 196, 54, 40, 14);
    valueCaption->setCaption(QStringLiteral("Value:"));
    ConvValue = new ui::TEdit(this, QStringLiteral("ConvValue"), QStringLiteral("1"));
    ConvValue->setBounds(240, 50, 120, 21);
    ConvValueIncDec = new ui::TUpDown(this, QStringLiteral("ConvValueIncDec"));
    ConvValueIncDec->setBounds(0, 50, 17, 21);
    ConvValueIncDec->setMin(-32000);
    ConvValueIncDec->setMax(32000);
    ConvValueIncDec->setThousands(false);
    ConvValueIncDec->setAssociate(ConvValue);
    ConvValueIncDec->setPosition(1);
    ConvValueIncDec->OnMouseDown = [this](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        ConvValueIncDecMouseDown(s, b, m, x, y);
    };
    // Connected only once the value and its arrows are set up, since ConvValueChange needs
    // ConvResults, which is created next.
    ConvValue->OnChange = [this](QObject *s) { ConvValueChange(s); };

    ConvResults = new ui::TListBox(this, QStringLiteral("ConvResults"));
    ConvResults->setBounds(196, 78, 264, 262);
    ConvResults->OnClick = [this](QObject *s) { ConvResultsClick(s); };

    MaskEdit1 = new ui::TMaskEdit(this, QStringLiteral("MaskEdit1"));
    MaskEdit1->setBounds(8, 352, 220, 21);
    BitBtn2 = new ui::TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Copy"));
    BitBtn2->setBounds(232, 350, 54, 25);
    BitBtn2->OnClick = [this](QObject *s) { BitBtn2Click(s); };
    RxCalcEdit1 = new ui::TEdit(this, QStringLiteral("RxCalcEdit1"));
    RxCalcEdit1->setBounds(296, 352, 106, 21);
    RxCalcEdit1->setAlignment(ui::taRightJustify);
    BitBtn1 = new ui::TBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Copy"));
    BitBtn1->setBounds(406, 350, 54, 25);
    BitBtn1->OnClick = [this](QObject *s) { BitBtn1Click(s); };
}

void TConvertForm1::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Runs at each show, so the family and type go back to their defaults while the value typed
// earlier stays.
void TConvertForm1::FormShow()
{
    std::vector<std::pair<QString, int>> families;
    for (int id : registry_.Families())
        families.emplace_back(registry_.FamilyDescription(id), id);
    // Pairs compare by description first; the id only settles equal descriptions.
    std::sort(families.begin(), families.end());
    {
        // The first tab added to an empty bar becomes current and signals it before setTabData has
        // stored its id; unblocked, ConvFamiliesChange would look up a family that is not there
        // yet.
        const QSignalBlocker quiet(ConvFamilies);
        while (ConvFamilies->count() > 0)
            ConvFamilies->removeTab(0);
        for (const auto &[description, id] : families)
            ConvFamilies->setTabData(ConvFamilies->addTab(description), id);
        ConvFamilies->setCurrentIndex(-1);
    }
    // The third tab: "Euro" among the standard families.
    ConvFamilies->setCurrentIndex(std::min(2, ConvFamilies->count() - 1));
    if (ConvTypes->Count() > 1)
        ConvTypes->setItemIndex(1);
    // The row may have just moved from the first to the second, so the results are worked out for
    // the row selected now.
    ConvValueChange(ConvValue);
}

void TConvertForm1::ConvFamiliesChange()
{
    typeIds_.clear();
    ConvTypes->Clear();
    const int index = ConvFamilies->currentIndex();
    if (index >= 0) {
        for (int id : registry_.Types(ConvFamilies->tabData(index).toInt())) {
            typeIds_.insert(registry_.TypeDescription(id), id);
            ConvTypes->Add(registry_.TypeDescription(id));
        }
    }
    if (ConvTypes->Count() > 0)
        ConvTypes->setItemIndex(0);
    ConvValueChange(ConvValue);
}

void TConvertForm1::ConvTypesClick(QObject *) { ConvValueChange(ConvValue); }

// Text that is no number, such as an empty box or a lone "-", is converted as 0.
void TConvertForm1::ConvValueChange(QObject *)
{
    ConvResults->setUpdatesEnabled(false);
    ConvResults->Clear();
    bool ok = false;
    double value = ConvValue->Text().toDouble(&ok);
    if (!ok)
        value = 0;
    const int selected = ConvTypes->ItemIndex();
    if (selected < 0) {
        ConvResults->Add(QStringLiteral("No base type!"));
    } else {
        const int from = typeIds_.value(ConvTypes->Item(selected), -1);
        for (int i = 0; i < ConvTypes->Count(); ++i) {
            const QString description = ConvTypes->Item(i);
            const std::optional<double> result = registry_.Convert(value, from, typeIds_.value(description, -1));
            if (!result) {
                ConvResults->Add(QStringLiteral("Cannot calculate value!"));
                // Leaves the loop rather than the method, so that updates are switched on again
                // below; the results before the failure stay listed.
                break;
            }
            // Four decimals, then one blank: 2.5 gives "2.5000 " and the description.
            // ConvResultsClick relies on that first blank to find the number's end.
            ConvResults->Add(QString::asprintf("%3.4f ", *result) + description);
        }
    }
    ConvResults->setUpdatesEnabled(true);
}

// The boxes keep the line clicked last, even after a new value has refilled the list.
void TConvertForm1::ConvResultsClick(QObject *)
{
    const int index = ConvResults->ItemIndex();
    if (index < 0)
        return;
    const QString line = ConvResults->Item(index);
    MaskEdit1->setText(line);
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    // For "2.5000 " and a description the blank is at 6, so the first 7 characters are taken, the
    // blank included.
    RxCalcEdit1->setText(blank < 0 ? QString() : line.left(blank + 1));
}

void TConvertForm1::ConvValueIncDecMouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        ConvValue->setText(QStringLiteral("0"));
}

void TConvertForm1::BitBtn1Click(QObject *) { CopyTextToClipboard(RxCalcEdit1->Text()); }
void TConvertForm1::BitBtn2Click(QObject *) { CopyTextToClipboard(MaskEdit1->Text()); }

void CopyTextToClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
