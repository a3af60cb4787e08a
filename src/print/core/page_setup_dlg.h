// The page-setup dialog's values: the document's page-setup options shown in its controls,
// overridden by the values saved under the dialog's key, and copied back. The dialog itself is
// never shown; this is how the document gets its saved defaults once at start-up.
#pragma once

#include "print/core/form_settings.h"
#include "print/core/prev_printer.h"

#include <QLocale>
#include <vector>

namespace print {

// The registry key under HKEY_CURRENT_USER: "Software\" + application title + "\" + form name.
inline const char *const kPageSetupKey = "Software\\Velmiro 2009\\PageSetupForm";

class TPageSetupForm {
public:
    struct Radio {
        QString name;
        int tag;
        bool checked = false;
    };
    // Radio buttons of one container: checking one unchecks the others.
    struct RadioGroup {
        std::vector<Radio> radios;
        void CheckRadioByTag(int tag);
        int CheckedRadioTag() const;  // the last checked one, -1 when none
    };

    RadioGroup UnitsGroup{{{QStringLiteral("InchBut"), 0}, {QStringLiteral("CentBut"), 1}}};
    RadioGroup OrientationGroup{{{QStringLiteral("PortBut"), 0}, {QStringLiteral("LandBut"), 1}}};
    RadioGroup PageNumPosGroup{
        {{QStringLiteral("PageBotBut"), 0}, {QStringLiteral("PageTopBut"), 1}, {QStringLiteral("PageNoneBut"), 2}}};
    RadioGroup PageNumAlignGroup{{{QStringLiteral("PageLeftBut"), 0},
                                  {QStringLiteral("PageRightBut"), 1},
                                  {QStringLiteral("PageCenterBut"), 2}}};
    RadioGroup HeaderAlignGroup{
        {{QStringLiteral("HdrLeftBut"), 0}, {QStringLiteral("HdrRightBut"), 1}, {QStringLiteral("HdrCenterBut"), 2}}};
    RadioGroup FooterAlignGroup{
        {{QStringLiteral("FtrLeftBut"), 0}, {QStringLiteral("FtrRightBut"), 1}, {QStringLiteral("FtrCenterBut"), 2}}};

    QString LeftEdit, RightEdit, TopEdit, BotEdit;
    QString PageNumEdit, HeaderEdit, HdrMarginEdit, FooterEdit, FtrMarginEdit;
    FontSpec PageNumFontDialog, HeaderFontDialog, FooterFontDialog;

    void OptionsToControls(const TPreviewPrinter &document, const QLocale &locale);
    // The saved values over the controls, in creation order, then the font dialogs.
    void ReadControlValues(const TFormSettings &settings);
    // Options without a readable value (a margin that is not a number, a group with no radio
    // checked) keep what the document has.
    void ControlsToOptions(TPreviewPrinter &document, const QLocale &locale) const;
    void LoadDefaults(TPreviewPrinter &document, const StoredValues &values, const QLocale &locale);

private:
    static void ReadFont(const TFormSettings &settings, const QString &prefix, FontSpec &font);
};

// Loads the saved page-setup defaults into the document (its Loaded step).
void LoadPageSetupDefaults(TPreviewPrinter &document, const StoredValues &values, const QLocale &locale = QLocale());

}  // namespace print
