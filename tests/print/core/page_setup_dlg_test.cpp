// Saved page-setup defaults over the document's own: what each stored value changes, and the
// stored texts that do not read, which leave the defaults.
#include "print/core/fake_printer_access.h"
#include "print/core/page_setup_dlg.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace print;

namespace {

// The lambda holds its own copy of the map, so the returned lookup stays usable after the
// temporary map given by a test is gone.
StoredValues storedValues(const QMap<QString, QString> &values)
{
    return [values](const QString &name) -> std::optional<QString> {
        // QMap finds keys by exact case, so the map is walked and each key compared without regard
        // to case. A name stored with empty text answers an empty string, which differs from the
        // nullopt of a name that is not stored.
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        return std::nullopt;
    };
}

class PageSetupTest : public ::testing::Test {
protected:
    // The document is built on this object, so it has to be declared first; members are destroyed
    // in reverse order, which lets it outlive the document too.
    printtest::FakePrinterAccess printers;
    TPreviewPrinter doc{printers};
    // The C locale fixes the point as the decimal separator, so "2.5" reads alike whatever the
    // machine's own locale is.
    void load(const QMap<QString, QString> &values) { LoadPageSetupDefaults(doc, storedValues(values), QLocale::c()); }
};

}  // namespace

TEST_F(PageSetupTest, NothingStoredKeepsTheDocumentDefaults)
{
    // With an empty map every lookup answers nullopt, so the checks below see the values the
    // document has when no name is found.
    load({});
    const TTextOptions &o = doc.TextOptions;
    EXPECT_EQ(doc.Units(), TUnits::unInches);
    EXPECT_DOUBLE_EQ(doc.UnitFactor(), 1.0);
    EXPECT_EQ(doc.Orientation, TPrinterOrientation::poPortrait);
    EXPECT_EQ(o.MarginLeft, 0.0);
    EXPECT_EQ(o.MarginTop, 0.0);
    EXPECT_EQ(o.MarginRight, 0.0);
    EXPECT_EQ(o.MarginBottom, 0.0);
    EXPECT_DOUBLE_EQ(o.HeaderMargin, 0.5);
    EXPECT_DOUBLE_EQ(o.FooterMargin, 0.75);
    EXPECT_EQ(o.PageNumText, QStringLiteral("Page %d"));
    EXPECT_EQ(o.PrintPageNumber, TPrintPageNumber::pnBottom);
    EXPECT_EQ(o.PageNumAlign, TAlignment::taRightJustify);
    EXPECT_EQ(o.HeaderAlign, TAlignment::taCenter);
    EXPECT_EQ(o.HeaderFont, (FontSpec{QStringLiteral("Times New Roman"), 18, 0, true}));
    EXPECT_EQ(o.PageNumFont, o.FooterFont);
}

TEST_F(PageSetupTest, CentimetresAndLandscapeFromTheRadioButtons)
{
    load({{"CentBut", "1"}, {"InchBut", "0"}, {"LandBut", "1"}, {"PortBut", "0"}});
    EXPECT_EQ(doc.Units(), TUnits::unCentimeters);
    EXPECT_DOUBLE_EQ(doc.UnitFactor(), 2.54);
    EXPECT_EQ(doc.Orientation, TPrinterOrientation::poLandscape);
}

TEST_F(PageSetupTest, RadioGroupsFollowCreationOrder)
{
    struct Case {
        QMap<QString, QString> values;
        TPrinterOrientation expected;
    } cases[] = {
        // Several stored as checked: the last created one stays checked.
        {{{"PortBut", "1"}, {"LandBut", "1"}}, TPrinterOrientation::poLandscape},
        // Only the checked radio turned off: no radio checked, the option keeps its value.
        {{{"PortBut", "0"}}, TPrinterOrientation::poPortrait},
        {{{"LandBut", "0"}, {"PortBut", "0"}}, TPrinterOrientation::poPortrait},
        // Not a number: the radio keeps its state.
        {{{"LandBut", "yes"}}, TPrinterOrientation::poPortrait},
    };
    // The cases share the fixture's document, so the orientation is put back to portrait before
    // each load; otherwise the landscape left by the first case would carry into the next. QMap
    // sorts its keys, so the order in which a case writes its pairs has no effect.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values.keys().join(',').toStdString());
        doc.Orientation = TPrinterOrientation::poPortrait;
        load(c.values);
        EXPECT_EQ(doc.Orientation, c.expected);
    }
    // The same rule from the other side: turning off the checked landscape radio leaves none
    // checked, and the option stays landscape instead of falling back to portrait.
    doc.Orientation = TPrinterOrientation::poLandscape;
    load({{"LandBut", "0"}});
    EXPECT_EQ(doc.Orientation, TPrinterOrientation::poLandscape);
}

TEST_F(PageSetupTest, PageNumberFontKeepsWhatIsNotStored)
{
    // Only two of the font's properties are stored; name and italic have to survive the load
    // untouched.
    load({{"PageNumFontDialog_Size", "14"}, {"PageNumFontDialog_Bold", "1"}});
    const FontSpec &f = doc.TextOptions.PageNumFont;
    EXPECT_EQ(f.Size, 14);
    EXPECT_TRUE(f.Bold);
    EXPECT_TRUE(f.Italic);  // the footer font's style it was copied from
    EXPECT_EQ(f.Name, QStringLiteral("Times New Roman"));
}

TEST_F(PageSetupTest, MarginsAndTextsAndTheirParseFailures)
{
    load({{"LeftEdit", "2.5"},
          {"TopEdit", "abc"},
          {"RightEdit", "1,000.000"},  // written with a thousands separator: does not read
          {"BotEdit", ""},
          {"HdrMarginEdit", "0.250"},
          {"HeaderEdit", "Velmiro"},
          {"PageNumEdit", "- %d -"},
          {"PageTopBut", "1"},
          {"HdrLeftBut", "1"},
          {"PageNumFontDialog_Size", "big"}});
    // Good and unreadable texts are loaded together, so one that does not read must not stop the
    // others. "abc", "1,000.000" and the empty text each leave their margin at 0, while "0.250"
    // moves the header margin from 0.5 to 0.25.
    const TTextOptions &o = doc.TextOptions;
    EXPECT_DOUBLE_EQ(o.MarginLeft, 2.5);
    EXPECT_DOUBLE_EQ(o.MarginTop, 0.0);
    EXPECT_DOUBLE_EQ(o.MarginRight, 0.0);
    EXPECT_DOUBLE_EQ(o.MarginBottom, 0.0);
    EXPECT_DOUBLE_EQ(o.HeaderMargin, 0.25);
    EXPECT_EQ(o.Header, QStringLiteral("Velmiro"));
    EXPECT_EQ(o.PageNumText, QStringLiteral("- %d -"));
    EXPECT_EQ(o.PrintPageNumber, TPrintPageNumber::pnTop);
    EXPECT_EQ(o.HeaderAlign, TAlignment::taLeftJustify);
    // "big" is not a number, so the size the font had before the load remains.
    EXPECT_EQ(o.PageNumFont.Size, 10);
}

TEST_F(PageSetupTest, MarginsReadWithTheLocalesDecimalSeparator)
{
    // Calls the loader directly because load() is tied to the C locale. With the German one, "1,5"
    // reads as one and a half.
    LoadPageSetupDefaults(doc, storedValues({{"LeftEdit", "1,5"}, {"TopEdit", "1.5"}}), QLocale(QLocale::German));
    EXPECT_DOUBLE_EQ(doc.TextOptions.MarginLeft, 1.5);
    EXPECT_DOUBLE_EQ(doc.TextOptions.MarginTop, 0.0);  // "1.5" is not a German decimal
}

TEST(FormSettings, WindowStateInAnyLetterCase)
{
    EXPECT_EQ(WindowStateFromText(QStringLiteral("maximized")), TWindowState::wsMaximized);
    EXPECT_EQ(WindowStateFromText(QStringLiteral("MaXiMiZeD")), TWindowState::wsMaximized);
    EXPECT_EQ(WindowStateFromText(QStringLiteral("MINIMIZED")), TWindowState::wsMinimized);
    EXPECT_EQ(WindowStateFromText(QStringLiteral("Normal")), TWindowState::wsNormal);
    // A word that names no state gives the same answer as "Normal", so an unknown stored text does
    // not raise an error.
    EXPECT_EQ(WindowStateFromText(QStringLiteral("huge")), TWindowState::wsNormal);
}
