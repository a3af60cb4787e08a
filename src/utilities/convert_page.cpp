// The Convert page's handlers: each group converts its input into all its units whenever the
// input or the chosen unit changes; the precision applies to every group.
#include "app/form1.h"
#include "platform/box_owner.h"

#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/range_controls.h"
#include "utilities/convert_form.h"

#include <algorithm>

using utilities::ConvertGroup;

void UtilitiesModule::ConvertGroupChange(ConvertGroup group)
{
    ConvertGroupControls &g = ConvertGroups[group];
    if (!g.Input)
        return;
    const double value = utilities::ReadConvertInput(g.Input->Text());
    const auto checked = std::find_if(g.Units.begin(), g.Units.end(), [](auto *r) { return r->Checked(); });
    const int from = checked == g.Units.end() ? 0 : int(checked - g.Units.begin());
    const std::vector<double> results = utilities::ConvertUnits(group, from, value);
    const auto &units = utilities::ConvertGroupTable(group).units;
    for (size_t i = 0; i < results.size() && i < g.Results.size(); ++i) {
        g.Results[i]->setText(utilities::FormatConvertResult(results[i], ConvertPrecision));
        g.UnitLabels[i]->setCaption(QString::fromUtf8(units[i].label));
    }
}

void UtilitiesModule::ConvertAllGroups()
{
    for (ConvertGroup group : {utilities::cgTemperature, utilities::cgVolume, utilities::cgDistance,
                               utilities::cgWeight, utilities::cgVelocity, utilities::cgArea})
        ConvertGroupChange(group);
}

void UtilitiesModule::ConvertUpDownMouseDown(ConvertGroup group, ui::MouseButton Button)
{
    if (Button != ui::mbRight)
        return;
    ConvertGroupControls &g = ConvertGroups[group];
    g.InputUpDown->setPosition(0);
    g.Input->setText(QStringLiteral("0"));
    // The text may have been "0" already while the unit had changed since.
    ConvertGroupChange(group);
}

void UtilitiesModule::PrecisionEditChange(QObject *)
{
    // A text that is no whole number keeps the decimals as they were.
    bool ok = false;
    const int precision = PrecisionEdit->Text().trimmed().toInt(&ok);
    if (ok)
        ConvertPrecision = precision;
}

void UtilitiesModule::UpDown11Click(QObject *, ui::UpDownButton) { ConvertAllGroups(); }

void UtilitiesModule::UpDown11MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    // A left press steps first and shows the groups through the click; the other buttons do
    // not step.
    if (Button != ui::mbLeft)
        ConvertAllGroups();
}

void UtilitiesModule::BitBtn4Click(QObject *)
{
    if (!ConvertForm1) {
        ConvertForm1 = new TConvertForm1(&form(), Conversions);
        ConvertForm1->Label1->setCaption(QStringLiteral("XCh Rates: ") + RateDateText);
    }
    platform::ShowInFront(ConvertForm1, true);
}
