// The Convert page's controls and where they sit: the six converter boxes in two columns, each
// with its input and up-down in the box's caption row and one row per unit (radio button,
// result field, unit label), and the precision row below them.
#include "app/form1.h"

#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"

#include <QLatin1String>

using ui::kit::Handler;
using utilities::ConvertGroup;

namespace {

// Two columns of boxes fill the page's 568 x 374 pixels below its three rows of tabs, with
// the precision row beneath them.
constexpr int kBoxWidth = 276;
constexpr int kColumnPitch = kBoxWidth + 8;
constexpr int kRowHeight = 15;
// The caption row holds the input; the unit rows begin below it.
constexpr int kFirstRow = 20;
constexpr int kRadioWidth = 100;
constexpr int kResultWidth = 120;
// The input with its up-down, at the caption row's right end; the Temperature box keeps its
// tool bar between its caption and its input.
constexpr int kInputWidth = 76;
constexpr int kToolBarLeft = 66;
// The small web-link buttons beside the calculators and the caption-row links.
constexpr int kLinkButtonSize = 21;

int boxHeight(int units) { return kFirstRow + units * kRowHeight + 4; }

// The boxes: the left column Distance, Velocity, Temperature; the right one Area, Weight,
// Volume (the columns are then equally tall).
struct Place {
    ConvertGroup group;
    int column;
};
const Place kPlaces[] = {
    {utilities::cgDistance, 0}, {utilities::cgVelocity, 0}, {utilities::cgTemperature, 0},
    {utilities::cgArea, 1},     {utilities::cgWeight, 1},   {utilities::cgVolume, 1},
};

}  // namespace

void UtilitiesModule::BuildConvertPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.ConversionTabSheet;
    int columnTop[2] = {4, 4};
    for (const Place &place : kPlaces) {
        const utilities::ConvertGroupInfo &info = utilities::ConvertGroupTable(place.group);
        ConvertGroupControls &g = ConvertGroups[place.group];
        const int units = int(info.units.size());
        const int left = 4 + place.column * kColumnPitch;
        g.Box = new ui::TGroupBox(page, QLatin1String(info.boxName), QLatin1String(info.caption));
        g.Box->setBounds(left, columnTop[place.column], kBoxWidth, boxHeight(units));
        columnTop[place.column] += boxHeight(units) + 3;

        g.Input = new ui::TEdit(g.Box, QLatin1String(info.inputName), QStringLiteral("0"));
        g.Input->setBounds(kBoxWidth - 8 - kInputWidth, 0, kInputWidth, 19);
        g.Input->setMaxLength(utilities::ConvertInputMaxLength);
        g.Input->OnChange = [&f, group = place.group](QObject *) { f.ConvertGroupChange(group); };
        g.InputUpDown = new ui::TUpDown(g.Box, QLatin1String(info.upDownName));
        g.InputUpDown->setBounds(0, 0, 17, 19);
        g.InputUpDown->setMin(utilities::ConvertInputMin);
        g.InputUpDown->setMax(utilities::ConvertInputMax);
        g.InputUpDown->setAssociate(g.Input);
        g.InputUpDown->OnMouseDown = [&f, group = place.group](QObject *, ui::MouseButton button, Qt::KeyboardModifiers,
                                                               int, int) { f.ConvertUpDownMouseDown(group, button); };

        for (int i = 0; i < units; ++i) {
            const utilities::ConvertUnit &u = info.units[i];
            const int top = kFirstRow + i * kRowHeight;
            auto *radio = new ui::TRadioButton(g.Box, QLatin1String(u.radioName), QString::fromUtf8(u.caption));
            radio->setBounds(8, top, kRadioWidth, kRowHeight);
            radio->setChecked(i == 0);
            radio->OnClick = [&f, group = place.group](QObject *) { f.ConvertGroupChange(group); };
            g.Units.push_back(radio);
            auto *result = new ui::TEdit(g.Box, QLatin1String(u.resultName));
            result->setBounds(8 + kRadioWidth + 4, top, kResultWidth, kRowHeight);
            result->setReadOnly(true);
            g.Results.push_back(result);
            // Named by the unit's result field, the labels carry no name of their own.
            g.UnitLabels.push_back(ui::kit::FixedLabel(g.Box, QLatin1String(u.resultName) + QStringLiteral("Label"),
                                                       8 + kRadioWidth + 4 + kResultWidth + 4, top, 30, kRowHeight));
        }
    }

    // The row below the boxes: the number of decimals of every result, the two calculators and
    // the currency converter.
    const int top = std::max(columnTop[0], columnTop[1]) + 4;
    ui::TLabel *caption = ui::kit::FixedLabel(page, QStringLiteral("PrecisionLabel"), 8, top + 4, 58, 14);
    caption->setCaption(QStringLiteral("Decimals:"));
    PrecisionEdit =
        new ui::TEdit(page, QStringLiteral("PrecisionEdit"), QString::number(utilities::DefaultConvertPrecision));
    PrecisionEdit->setBounds(66, top + 1, 30, 21);
    PrecisionEdit->OnChange = Handler(f, &UtilitiesModule::PrecisionEditChange);
    UpDown11 = new ui::TUpDown(page, QStringLiteral("UpDown11"));
    UpDown11->setBounds(0, top + 1, 17, 21);
    UpDown11->setMin(utilities::MinConvertPrecision);
    UpDown11->setMax(utilities::MaxConvertPrecision);
    UpDown11->setPosition(utilities::DefaultConvertPrecision);
    UpDown11->setAssociate(PrecisionEdit);
    UpDown11->OnClick = Handler(f, &UtilitiesModule::UpDown11Click);
    UpDown11->OnMouseDown = Handler(f, &UtilitiesModule::UpDown11MouseDown);

    // The tool bar in the Temperature box's caption row: print the window, the stock market of
    // the home time zone, the desktop's calculator.
    ConvertToolBar = new ui::TToolBar(ConvertGroups[utilities::cgTemperature].Box, QStringLiteral("ConvertToolBar"));
    ConvertToolBar->setFlat(true);
    ConvertToolBar->setShowCaptions(true);
    ConvertToolBar->setButtonHeight(19);
    const struct {
        ui::TToolButton **button;
        const char *name, *caption, *hint;
        void (UtilitiesModule::*click)(QObject *);
    } tools[] = {
        {ToolButton30.place(), "ToolButton30", "Print", "Print this window", &UtilitiesModule::ToolButton30Click},
        {ToolButton31.place(), "ToolButton31", "Stocks", "The stock market of your time zone",
         &UtilitiesModule::ToolButton31Click},
        {ToolButton32.place(), "ToolButton32", "Calc", "Calculator", &UtilitiesModule::ToolButton32Click},
    };
    int toolsWidth = 0;
    for (const auto &t : tools) {
        auto *b = new ui::TToolButton(ConvertToolBar, QLatin1String(t.name), QLatin1String(t.caption));
        b->setHint(QLatin1String(t.hint));
        b->setAutoSize(true);
        b->OnClick = Handler(f, t.click);
        *t.button = b;
    }
    // Without a calculator on the desktop the button has nothing to start.
    ToolButton32->setVisible(!f.Platform().machine->calculatorProgram().isEmpty());
    for (const auto &t : tools)
        if (!(*t.button)->isHidden())
            toolsWidth += (*t.button)->sizeHint().width();
    ConvertToolBar->setBounds(kToolBarLeft, 0, toolsWidth, 19);
    ConvertToolBar->arrange();

    // The calculators, each with its small web-link button beside it.
    const struct {
        ui::TBitBtn **button;
        const char *name, *caption;
        int left, width;
        void (UtilitiesModule::*click)(QObject *);
    } buttons[] = {
        {f.BitBtn2.place(), "BitBtn2", "Loan Calculator", 116, 120, &UtilitiesModule::BitBtn2Click},
        {f.BitBtn39.place(), "BitBtn39", "", 238, kLinkButtonSize, &UtilitiesModule::BitBtn39Click},
        {f.BitBtn5.place(), "BitBtn5", "Mortgage Calculator", 262, 136, &UtilitiesModule::BitBtn5Click},
        {f.BitBtn37.place(), "BitBtn37", "", 400, kLinkButtonSize, &UtilitiesModule::BitBtn37Click},
        {f.BitBtn4.place(), "BitBtn4", "Currency Converter", 424, 118, &UtilitiesModule::BitBtn4Click},
        {f.BitBtn36.place(), "BitBtn36", "", 544, kLinkButtonSize, &UtilitiesModule::BitBtn36Click},
    };
    for (const auto &b : buttons) {
        *b.button = new ui::TBitBtn(page, QLatin1String(b.name), QLatin1String(b.caption));
        (*b.button)->setBounds(b.left, top - 1, b.width, 25);
        (*b.button)->OnClick = Handler(f, b.click);
    }

    // Two more web links in the caption rows of Distance and Weight, each with its small
    // button: more conversions and a units reference; the body mass index and clothing sizes.
    const struct {
        ConvertGroup group;
        ui::TBitBtn **button, **small;
        const char *name, *smallName, *caption;
        void (UtilitiesModule::*click)(QObject *);
        void (UtilitiesModule::*smallClick)(QObject *);
    } captionLinks[] = {
        {utilities::cgDistance, f.BitBtn3.place(), f.BitBtn35.place(), "BitBtn3", "BitBtn35", "More Conversions",
         &UtilitiesModule::BitBtn3Click, &UtilitiesModule::BitBtn35Click},
        {utilities::cgWeight, f.BitBtn6.place(), f.BitBtn38.place(), "BitBtn6", "BitBtn38", "Body Mass Index",
         &UtilitiesModule::BitBtn6Click, &UtilitiesModule::BitBtn38Click},
    };
    for (const auto &l : captionLinks) {
        ui::TGroupBox *box = ConvertGroups[l.group].Box;
        auto *button = new ui::TBitBtn(box, QLatin1String(l.name), QLatin1String(l.caption));
        // Room for the picture the start-up gives it.
        const int width = button->sizeHint().width() + 20;
        const int right = kBoxWidth - 8 - kInputWidth - 6;
        button->setBounds(right - kLinkButtonSize - 2 - width, 0, width, 19);
        button->OnClick = Handler(f, l.click);
        *l.button = button;
        auto *small = new ui::TBitBtn(box, QLatin1String(l.smallName));
        small->setBounds(right - kLinkButtonSize, 0, kLinkButtonSize, 19);
        small->OnClick = Handler(f, l.smallClick);
        *l.small = small;
    }
    f.BitBtn36->setHint(QStringLiteral("Tourist Rates"));

    // The groups show their zeros from the start rather than empty fields.
    ConvertAllGroups();
}
