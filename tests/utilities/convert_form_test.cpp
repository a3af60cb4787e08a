// The Conversion Calculator opened from the Convert page: it starts on "Euro" / "British
// Pounds", converts at the cached rates, copies a clicked result, and its up-down's right
// button resets the value.
#include "support/form_fixture.h"

#include "base/text_file_io.h"

#include "support/qt_print.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/user_actions.h"
#include "utilities/convert_form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTabBar>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Drives a started main window through the ui::user helpers and reads the results back from the
// calculator's own controls. open() selects the Convert page and clicks BitBtn4, so rates wanted
// in the first calculation have to be set on f before it is called. Later changes to f->EuroRates
// show once a choice in the form brings on a new calculation. Result lines are found by the unit
// they end with, so the tests don't depend on their order in the list.
class ConversionCalculator : public ::testing::Test {
protected:
    testsupport::FormFixture f;

    TConvertForm1 &open()
    {
        ui::userSelectTab(f->PageControl1, pgConvert);
        ui::userClick(f->BitBtn4);
        EXPECT_NE(f->ConvertForm1, nullptr);
        return *f->ConvertForm1;
    }
    // Gives the first line that ends with the suffix; when there is none the test is marked failed
    // and -1 returned, which callers must not use as an index.
    int resultIndex(TConvertForm1 &c, const QString &suffix)
    {
        for (int i = 0; i < c.ConvResults->Count(); ++i)
            if (c.ConvResults->Item(i).endsWith(suffix))
                return i;
        ADD_FAILURE() << suffix.toStdString();
        return -1;
    }
    QString resultLine(TConvertForm1 &c, const char *type)
    {
        // The space before the unit makes the match start at a whole word: " Metres" does not
        // match a line ending in "Kilometres".
        const int i = resultIndex(c, QLatin1Char(' ') + QLatin1String(type));
        return i < 0 ? QString() : c.ConvResults->Item(i);
    }
};

TEST_F(ConversionCalculator, StartsOnPoundsInEurosAtTheCachedRates)
{
    // The cache as a download writes it: units per euro.
    ASSERT_TRUE(base::ReplaceFile(f.fake->file(QStringLiteral("EURORATE2.INI")),
                                  "[EURORATES]\r\nUSD:=1.0843\r\nGBP:=0.87535\r\n\r\n[DATES]\r\n"
                                  "Date:=08/05/2020\r\n"));
    // The cache is written, the folder set and the rates read before open(), so the window's first
    // results and its date caption already come from this file.
    f->AppDir = f.fake->appDir();
    f->ReadCurrencyRatesOffline();
    TConvertForm1 &c = open();
    EXPECT_EQ(c.windowTitle(), QLatin1String("Conversion Calculator"));
    EXPECT_EQ(c.Label1->Caption(), QLatin1String("XCh Rates: 08/05/2020"));
    EXPECT_EQ(c.ConvFamilies->tabText(c.ConvFamilies->currentIndex()), QLatin1String("Euro"));
    EXPECT_EQ(c.ConvTypes->Item(c.ConvTypes->ItemIndex()), QLatin1String("British Pounds"));
    EXPECT_EQ(c.ConvResults->Count(), 23);
    // The cache gives pounds per euro, so one pound is 1 / 0.87535 = 1.1424 euros. The 1.0000 for
    // pounds themselves shows that the form starts with a value of 1.
    EXPECT_EQ(resultLine(c, "EU Euro"), QLatin1String("1.1424 EU Euro"));
    EXPECT_EQ(resultLine(c, "British Pounds"), QLatin1String("1.0000 British Pounds"));
    // Pounds to dollars through the euro: 1.0843 / 0.87535 dollars, to four decimals.
    EXPECT_EQ(resultLine(c, "US Dollars"), QLatin1String("1.2387 US Dollars"));

    // A rate given anew shows in the next calculation.
    f->EuroRates.factors[1] = 1.17;
    // factors holds euros per unit, the inverse of the cached form: one euro is 1 / 1.17 = 0.8547
    // pounds. Choosing another source unit is what makes the form calculate again.
    ui::userChoose(c.ConvTypes, c.ConvTypes->Items().indexOf(QStringLiteral("EU Euro")));
    EXPECT_EQ(resultLine(c, "British Pounds"), QLatin1String("0.8547 British Pounds"));
}

TEST_F(ConversionCalculator, EmptyValueGivesZerosAndTheRightButtonResets)
{
    TConvertForm1 &c = open();
    // Empty input counts as zero and still gives a full line per unit. All lines can start with
    // 0.0000 because the form opens on currencies; zero Celsius, for one, would not be zero
    // Fahrenheit.
    ui::userSetText(c.ConvValue, QString());
    for (int i = 0; i < c.ConvResults->Count(); ++i)
        EXPECT_TRUE(c.ConvResults->Item(i).startsWith(QLatin1String("0.0000 ")))
            << c.ConvResults->Item(i).toStdString();
    // A value other than zero goes in first, so that the zeros below can come only from the reset.
    ui::userSetText(c.ConvValue, QStringLiteral("5"));
    ui::userMouseDown(c.ConvValueIncDec, ui::mbRight);
    EXPECT_EQ(c.ConvValue->Text(), QLatin1String("0"));
    EXPECT_EQ(resultLine(c, "EU Euro"), QLatin1String("0.0000 EU Euro"));
}

TEST_F(ConversionCalculator, AClickedResultIsCopied)
{
    f->EuroRates.factors[1] = 1.17;
    TConvertForm1 &c = open();
    ui::userChoose(c.ConvResults, resultIndex(c, QStringLiteral(" EU Euro")));
    EXPECT_EQ(c.MaskEdit1->Text(), QLatin1String("1.1700 EU Euro"));
    // The number is kept with the space that followed it in the line, and BitBtn1 copies it with
    // that space.
    EXPECT_EQ(c.RxCalcEdit1->Text(), QLatin1String("1.1700 "));
    ui::userClick(c.BitBtn2);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String("1.1700 EU Euro"));
    ui::userClick(c.BitBtn1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QLatin1String("1.1700 "));
}

TEST_F(ConversionCalculator, StandardFamiliesAndImpossibleResults)
{
    TConvertForm1 &c = open();
    const int distance = [&] {
        for (int i = 0; i < c.ConvFamilies->count(); ++i)
            if (c.ConvFamilies->tabText(i) == QLatin1String("Distance"))
                return i;
        return -1;
    }();
    // Without a "Distance" tab the index is -1, and the test stops here instead of selecting it.
    ASSERT_GE(distance, 0);
    c.ConvFamilies->setCurrentIndex(distance);
    ui::userChoose(c.ConvTypes, c.ConvTypes->Items().indexOf(QStringLiteral("Miles")));
    EXPECT_EQ(resultLine(c, "Kilometres"), QLatin1String("1.6093 Kilometres"));
    EXPECT_EQ(resultLine(c, "Feet"), QLatin1String("5280.0000 Feet"));

    // A currency without a usable factor: the line says so and the window stays usable.
    f->EuroRates.factors[0] = 0;
    // Index 2 is the Euro tab when the families are sorted: Area, Distance, Euro.
    c.ConvFamilies->setCurrentIndex(c.ConvFamilies->count() > 2 ? 2 : 0);
    ui::userChoose(c.ConvTypes, c.ConvTypes->Items().indexOf(QStringLiteral("EU Euro")));
    EXPECT_EQ(c.ConvResults->Item(c.ConvResults->Count() - 1), QLatin1String("Cannot calculate value!"));
}

}  // namespace
