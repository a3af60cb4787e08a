// The Convert page on a started main window: typing into a group's input converts it into all
// the group's units, a unit button reads the input in that unit, the input's up-down writes
// values that convert whole, its right button resets the group, and the precision up-down
// shows every group with its new number of decimals.
#include "support/form_fixture.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <ostream>

namespace {

class ConvertPage : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    void SetUp() override { ui::userSelectTab(f->PageControl1, pgConvert); }

    template <class T>
    T *control(const char *name)
    {
        T *c = f->findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    ui::TEdit *edit(const char *name) { return control<ui::TEdit>(name); }
    QString result(const char *name)
    {
        ui::TEdit *e = edit(name);
        return e ? e->Text() : QStringLiteral("<none>");
    }
};

TEST_F(ConvertPage, TypedInputConvertsIntoEveryUnitOfItsGroup)
{
    ui::userSetText(edit("DistanceEdit"), QStringLiteral("1"));
    EXPECT_EQ(result("MilesEdit1"), QLatin1String("1.00000000"));
    EXPECT_EQ(result("KmEdit1"), QLatin1String("1.60934400"));
    EXPECT_EQ(result("CmEdit1"), QLatin1String("160934.00000000"));

    ui::userToggle(control<ui::TRadioButton>("InchesRadioButton"));
    EXPECT_EQ(result("InEdit1"), QLatin1String("1.00000000"));
    EXPECT_EQ(result("FtEdit1"), QLatin1String("0.08333330"));
    EXPECT_EQ(result("YdEdit1"), QLatin1String("0.02777770"));

    ui::userSetText(edit("TemperatureEdit"), QStringLiteral("100"));
    EXPECT_EQ(result("FahEdit1"), QLatin1String("212.00000000"));
    EXPECT_EQ(result("KelEdit1"), QLatin1String("373.15000000"));
    // The labels are written with the ordinal indicator the program has always shown.
    EXPECT_EQ(control<ui::TLabel>("FahEdit1Label")->Caption(), QString::fromUtf8("\u00baF"));

    ui::userToggle(control<ui::TRadioButton>("GallonsRadioButton"));
    ui::userSetText(edit("VolumeEdit"), QStringLiteral("1"));
    EXPECT_EQ(result("PintsEdit1"), QLatin1String("8.00000845"));

    ui::userToggle(control<ui::TRadioButton>("SqMilesRadioButton"));
    ui::userSetText(edit("AreaEdit"), QStringLiteral("1"));
    EXPECT_EQ(result("SqFtEdit1"), QLatin1String("27878400.00000000"));
    EXPECT_EQ(result("AcresEdit1"), QLatin1String("639.99300000"));
    EXPECT_EQ(control<ui::TLabel>("SqFtEdit1Label")->Caption(), QString::fromUtf8("ft\u00b2"));
}

TEST_F(ConvertPage, EveryUnitButtonReadsTheInputInItsUnit)
{
    // Stones and Mach as well as the others: a unit button never leaves stale results.
    ui::userSetText(edit("WeightEdit"), QStringLiteral("1"));
    ui::userToggle(control<ui::TRadioButton>("StonesRadioButton"));
    EXPECT_EQ(result("PoundsEdit1"), QLatin1String("14.00000000"));
    ui::userSetText(edit("VelocityEdit"), QStringLiteral("1"));
    ui::userToggle(control<ui::TRadioButton>("MachRadioButton"));
    EXPECT_EQ(result("MtsEdit1"), QLatin1String("331.46000000"));
}

TEST_F(ConvertPage, UpDownValuesFromAThousandConvertWhole)
{
    auto *upDown = control<ui::TUpDown>("UpDown2");
    ui::userToggle(control<ui::TRadioButton>("MillimetresRadioButton"));
    upDown->setPosition(999);
    ui::userUpDown(upDown, ui::btNext);
    // The up-down writes its thousands separated; the page reads the whole number.
    EXPECT_EQ(edit("DistanceEdit")->Text().remove(QRegularExpression(QStringLiteral("\\D"))), QLatin1String("1000"));
    EXPECT_EQ(result("MmEdit1"), QLatin1String("1000.00000000"));
    EXPECT_EQ(result("KmEdit1"), QLatin1String("0.00100000"));
    EXPECT_EQ(result("MEdit1"), QLatin1String("1.00000000"));
}

TEST_F(ConvertPage, RightButtonOnAnInputsUpDownResetsItsGroup)
{
    ui::userSetText(edit("AreaEdit"), QStringLiteral("5"));
    ui::userSetText(edit("TemperatureEdit"), QStringLiteral("20"));
    ui::userMouseDown(control<ui::TUpDown>("UpDown8"), ui::mbRight);
    EXPECT_EQ(edit("AreaEdit")->Text(), QLatin1String("0"));
    for (const char *name : {"SqMilesEdit1", "SqKmEdit1", "SqFtEdit1", "SqMtEdit1", "SqInEdit1", "SqYdEdit1",
                             "AcresEdit1", "HectaresEdit1"})
        EXPECT_EQ(result(name), QLatin1String("0.00000000")) << name;
    // Another group keeps its value.
    EXPECT_EQ(result("FahEdit1"), QLatin1String("68.00000000"));
    // The left button only steps.
    ui::userMouseDown(control<ui::TUpDown>("UpDown1"), ui::mbLeft);
    EXPECT_NE(edit("TemperatureEdit")->Text(), QLatin1String("0"));
}

TEST_F(ConvertPage, PrecisionUpDownShowsEveryGroupWithItsDecimals)
{
    ui::userSetText(edit("DistanceEdit"), QStringLiteral("1"));
    ui::userSetText(edit("WeightEdit"), QStringLiteral("1"));
    // Typing the decimals changes nothing until the up-down is used.
    ui::userSetText(edit("PrecisionEdit"), QStringLiteral("1"));
    EXPECT_EQ(result("KmEdit1"), QLatin1String("1.60934400"));
    ui::userUpDown(control<ui::TUpDown>("UpDown11"), ui::btPrev);
    EXPECT_EQ(edit("PrecisionEdit")->Text(), QLatin1String("0"));
    EXPECT_EQ(result("KmEdit1"), QLatin1String("  2"));
    EXPECT_EQ(result("GramsEdit1"), QLatin1String(" 28"));
    ui::userUpDown(control<ui::TUpDown>("UpDown11"), ui::btNext);
    ui::userUpDown(control<ui::TUpDown>("UpDown11"), ui::btNext);
    EXPECT_EQ(result("KmEdit1"), QLatin1String("1.61"));
    EXPECT_EQ(result("CenEdit1"), QLatin1String("0.00"));
    // The right button shows the typed decimals without stepping.
    ui::userSetText(edit("PrecisionEdit"), QStringLiteral("3"));
    ui::userMouseDown(control<ui::TUpDown>("UpDown11"), ui::mbRight);
    EXPECT_EQ(result("KmEdit1"), QLatin1String("1.609"));
}

TEST_F(ConvertPage, InputsTakeAtMostTenCharacters)
{
    for (const char *name : {"TemperatureEdit", "VolumeEdit", "DistanceEdit", "WeightEdit", "VelocityEdit", "AreaEdit"})
        EXPECT_EQ(edit(name)->MaxLength(), 10) << name;
}

}  // namespace
