// The Reports page: the 22 report buttons in "Available Calendar Reports", the chosen report's
// sample, the month, year and layout controls under the buttons, and Preview and Print.
#include "app/form1.h"

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The tab sheet is 568 x 374 under the tabs: the buttons and controls fill the left 300 pixels,
// the sample the rest, scaled to the sheet's height in the proportions of its picture.
constexpr int kButtonWidth = 142, kButtonHeight = 18, kButtonPitch = 19;
constexpr int kRowA = 232, kRowB = 256, kRowC = 280, kRowD = 302, kRowE = 327, kRowF = 351;
constexpr int kPlanetListLeft = 199;

ui::TLabel *PlainLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top)
{
    auto *label = new ui::TLabel(parent, name, caption);
    label->setTransparent(true);
    label->move(left, top);
    return label;
}

// The report colour list draws each entry's swatch before its name.
class ColourSwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        p->save();
        p->fillRect(o.rect, (o.state & QStyle::State_Selected) ? o.palette.highlight() : o.palette.base());
        const QRect r = o.rect;
        p->setPen(Qt::black);
        p->setBrush(print::colourFromWindows(print::ReportColour(index.row())));
        p->drawRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + 20, r.top() + 13)));
        p->setPen((o.state & QStyle::State_Selected) ? o.palette.highlightedText().color() : o.palette.text().color());
        p->drawText(QRect(r.left() + 22, r.top(), r.width() - 22, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data().toString());
        p->restore();
    }
};

}  // namespace

void PrintModule::BuildReportsPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.ReportsTabSheet;
    using ui::kit::Handler;

    // The report buttons, two columns in catalogue order.
    ReportsGroupBox =
        new ui::TGroupBox(page, QStringLiteral("ReportsGroupBox"), QStringLiteral("Available Calendar Reports"));
    ReportsGroupBox->setBounds(4, 2, 300, 226);
    ui::PageMember<ui::TSpeedButton> PrintModule::*const members[print::kReportCount] = {
        &PrintModule::SpeedButton28, &PrintModule::SpeedButton34, &PrintModule::SpeedButton52,
        &PrintModule::SpeedButton35, &PrintModule::SpeedButton36, &PrintModule::SpeedButton21,
        &PrintModule::SpeedButton61, &PrintModule::SpeedButton43, &PrintModule::SpeedButton62,
        &PrintModule::SpeedButton4,  &PrintModule::SpeedButton63, &PrintModule::SpeedButton66,
        &PrintModule::SpeedButton3,  &PrintModule::SpeedButton12, &PrintModule::SpeedButton10,
        &PrintModule::SpeedButton11, &PrintModule::SpeedButton64, &PrintModule::SpeedButton20,
        &PrintModule::SpeedButton55, &PrintModule::SpeedButton19, &PrintModule::SpeedButton22,
        &PrintModule::SpeedButton24};
    for (int n = 0; n < print::kReportCount; ++n) {
        const print::CatalogueEntry &e = print::ReportCatalogue()[static_cast<std::size_t>(n)];
        auto *b = new ui::TSpeedButton(ReportsGroupBox, QLatin1String(e.button), QLatin1String(e.caption));
        b->setBounds(6 + (n / 11) * (kButtonWidth + 4), 16 + (n % 11) * kButtonPitch, kButtonWidth, kButtonHeight);
        b->setGroupIndex(1);
        b->OnClick = [&f, &e](QObject *) { f.SelectReport(e); };
        this->*members[n] = b;
        ReportButtons.places()[static_cast<std::size_t>(n)] = b;
    }
    SpeedButton28->setDown(true);

    // The chosen report's sample.
    SampleLabel =
        PlainLabel(page, QStringLiteral("SampleLabel"), QStringLiteral("Example of Your Chosen Report"), 312, 2);
    PreviewImg = new ui::TImage(page, QStringLiteral("PreviewImg"));
    PreviewImg->setBounds(310, 17, 250, 355);
    PreviewImg->setStretch(true);

    // First month, number of months and year.
    StartsLabel = PlainLabel(page, QStringLiteral("StartsLabel"), QStringLiteral("Starts"), 4, kRowA + 4);
    ComboBox2 = new ui::TComboBox(page, QStringLiteral("ComboBox2"));
    ComboBox2->setBounds(38, kRowA, 88, 21);
    QStringList monthNames;
    for (const char *m : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                          "October", "November", "December"})
        monthNames << QLatin1String(m);
    ComboBox2->setItems(monthNames);
    ComboBox2->OnChange = Handler(f, &PrintModule::ComboBox2Change);
    // "Jul" passes June, which would cut a 31st of the calendar's month.
    ui::WhenTypingEnds(ComboBox2.ifBuilt());
    MonthsLabel = PlainLabel(page, QStringLiteral("MonthsLabel"), QStringLiteral("Months"), 130, kRowA + 4);
    ComboBox5 = new ui::TComboBox(page, QStringLiteral("ComboBox5"));
    ComboBox5->setBounds(168, kRowA, 44, 21);
    QStringList counts;
    for (int i = 1; i <= 12; ++i)
        counts << QString::number(i);
    ComboBox5->setItems(counts);
    YearLabel = PlainLabel(page, QStringLiteral("YearLabel"), QStringLiteral("Year"), 216, kRowA + 4);
    ReportYearEdit = new ui::TEdit(page, QStringLiteral("ReportYearEdit"));
    ReportYearEdit->setBounds(242, kRowA, 58, 21);
    UpDown12 = new ui::TUpDown(page, QStringLiteral("UpDown12"));
    UpDown12->setMin(1753);
    UpDown12->setMax(2150);
    UpDown12->setThousands(false);
    UpDown12->setHint(QStringLiteral("Change Report Year"));
    UpDown12->setAssociate(ReportYearEdit);
    // The calendar's year, before the year box's change is wired: a page built after the start
    // shows the year without moving the calendar.
    if (f.CalYear > 0)
        UpDown12->setPosition(f.CalYear);
    UpDown12->OnClick = Handler(f, &PrintModule::UpDown12Click);
    UpDown12->OnMouseDown = Handler(f, &PrintModule::UpDown12MouseDown);
    ReportYearEdit->OnChange = Handler(f, &PrintModule::ReportYearEditChange);
    ui::WhenTypingEnds(ReportYearEdit, Handler(f, &PrintModule::ReportYearEditExit));

    // The report font, its style toggles and the planet of "1 Month + Planets".
    const QStringList families = QFontDatabase::families();
    dxfFontBox2 = new ui::TComboBox(page, QStringLiteral("dxfFontBox2"));
    dxfFontBox2->setBounds(4, kRowB, 148, 21);
    dxfFontBox2->setHint(QStringLiteral("Report Font"));
    // A stored font that this system lacks still shows by its name (it prints in a substitute).
    dxfFontBox2->setStyle(ui::csDropDown);
    dxfFontBox2->setItems(families);
    dxfFontBox2->OnChange = Handler(f, &PrintModule::dxfFontBox2Change);
    ComboBox7 = new ui::TComboBox(page, QStringLiteral("ComboBox7"));
    ComboBox7->setItems(families);
    ComboBox7->setVisible(false);
    ReportStyleBar = new ui::TToolBar(page, QStringLiteral("ReportStyleBar"));
    ReportStyleBar->setBounds(154, kRowB, 44, 22);
    ReportStyleBar->setButtonWidth(22);
    ReportStyleBar->setButtonHeight(21);
    ToolButton17 = new ui::TToolButton(ReportStyleBar, QStringLiteral("ToolButton17"), QStringLiteral("I"));
    ToolButton17->setStyle(ui::tbsCheck);
    ToolButton17->setHint(QStringLiteral("Italic"));
    ToolButton17->OnClick = Handler(f, &PrintModule::ToolButton17Click);
    ToolButton18 = new ui::TToolButton(ReportStyleBar, QStringLiteral("ToolButton18"), QStringLiteral("C"));
    ToolButton18->setStyle(ui::tbsCheck);
    ToolButton18->setHint(QStringLiteral("Centre the Title"));
    ToolButton18->OnClick = Handler(f, &PrintModule::ToolButton18Click);
    ReportStyleBar->arrange();
    ComboBox12 = new ui::TComboBox(page, QStringLiteral("ComboBox12"));
    ComboBox12->setBounds(kPlanetListLeft, kRowB, 101, 21);
    ComboBox12->setItems({QStringLiteral("Mercury"), QStringLiteral("Venus"), QStringLiteral("Mars"),
                          QStringLiteral("Jupiter"), QStringLiteral("Uranus"), QStringLiteral("Saturn"),
                          QStringLiteral("Neptune"), QStringLiteral("Pluto")});
    ComboBox12->setItemIndex(0);
    // A planet may be typed as well as chosen.
    ComboBox12->setStyle(ui::csDropDown);
    ComboBox12->setVisible(false);
    // The font number has no visible place: it stands outside the page.
    FontCombo = new ui::TComboBox(page, QStringLiteral("FontCombo"));
    FontCombo->setItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    FontCombo->setBounds(700, kRowB, 40, 21);
    FontCombo->setVisible(false);
    Label260 = ui::kit::FixedLabel(page, QStringLiteral("Label260"), 4, kRowC, 296, 21, ui::taCenter, 15);
    Label260->setCaption(QStringLiteral("Example Font!"));

    // Margins, resolution and colour.
    LeftMarginLabel = PlainLabel(page, QStringLiteral("LeftMarginLabel"), QStringLiteral("Left Margin"), 4, kRowD + 4);
    XOffset = new ui::TEdit(page, QStringLiteral("XOffset"));
    XOffset->setBounds(64, kRowD, 38, 21);
    XOffset->setHint(QStringLiteral("Left Margin"));
    TopMarginLabel = PlainLabel(page, QStringLiteral("TopMarginLabel"), QStringLiteral("Top Margin"), 108, kRowD + 4);
    YOffset = new ui::TEdit(page, QStringLiteral("YOffset"));
    YOffset->setBounds(166, kRowD, 38, 21);
    YOffset->setHint(QStringLiteral("Top Margin"));
    BitBtn1 = new ui::TBitBtn(page, QStringLiteral("BitBtn1"), QStringLiteral("Save Margins"));
    BitBtn1->setBounds(210, kRowD - 1, 90, 23);
    BitBtn1->OnClick = Handler(f, &PrintModule::BitBtn1Click);
    // Checked before its click is wired: the page may be built after the resolution was read.
    DPIBut1 = new ui::TRadioButton(page, QStringLiteral("DPIBut1"), QStringLiteral("300 dpi"));
    DPIBut1->setBounds(4, kRowE, 66, 20);
    DPIBut1->setChecked(true);
    DPIBut1->OnClick = Handler(f, &PrintModule::DPIBut1Click);
    DPIBut2 = new ui::TRadioButton(page, QStringLiteral("DPIBut2"), QStringLiteral("360 dpi"));
    DPIBut2->setBounds(72, kRowE, 66, 20);
    DPIBut2->OnClick = Handler(f, &PrintModule::DPIBut2Click);
    ComboBox4 = new ui::TComboBox(page, QStringLiteral("ComboBox4"));
    ComboBox4->setBounds(140, kRowE - 1, 160, 21);
    ComboBox4->setHint(QStringLiteral("Report Colour"));
    ComboBox4->setItemDelegate(new ColourSwatchDelegate(ComboBox4));
    QStringList colours;
    for (const char *c : print::ReportColourNames())
        colours << QLatin1String(c);
    ComboBox4->setItems(colours);
    ComboBox4->setItemIndex(print::kNavyReportColour);

    // Preview and Print.
    SpeedButton37 = new ui::TSpeedButton(page, QStringLiteral("SpeedButton37"), QStringLiteral("Preview"));
    SpeedButton37->setBounds(4, kRowF, 146, 22);
    SpeedButton37->setHint(QStringLiteral("Preview Calendar"));
    SpeedButton37->OnClick = Handler(f, &PrintModule::SpeedButton37Click);
    SpeedButton14 = new ui::TSpeedButton(page, QStringLiteral("SpeedButton14"), QStringLiteral("Print"));
    SpeedButton14->setBounds(154, kRowF, 146, 22);
    SpeedButton14->setHint(QStringLiteral("Print Calendar"));
    SpeedButton14->OnClick = Handler(f, &PrintModule::SpeedButton14Click);

    // Built when first shown: what the start's steps gave the page (its lists, the stored
    // margins, the favourite report) and where the calendar stands now.
    ComboBox2->setItemIndex(0);
    ComboBox5->setItemIndex(11);
    ComboBox5->setEnabled(false);
    ShowStoredReportLayouts();
    if (f.StartupStepsRun() >= 36)
        f.ShowPagePicture(pgReports, &TForm1::PreviewImg, QLatin1String(FirstSamplePicture));
    if (f.StartupStepsRun() >= 63)
        SelectFavouriteReport();
    if (monthToFollow_ > 0)
        FollowCalendarMonth(monthToFollow_);
}
