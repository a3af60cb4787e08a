/*
 * Works as a dialog without a window: the document's options are copied into control fields, saved
 * values overwrite the controls they name, and the controls are written back to the document. The
 * order matters, because a control with no saved value then carries the document's own setting
 * back. A radio group stands for an enum, the checked radio's tag being its number. Margins travel
 * as text, so the same locale has to format and parse them.
 */
#include "print/core/page_setup_dlg.h"

namespace print {

namespace {

// Three decimals are kept, so a margin of 1.27 becomes "1.270", or "1,270" in a German locale.
QString formatMargin(double v, const QLocale &locale) { return locale.toString(v, 'f', 3); }

// A decimal number with the locale's separators and no thousands separator.
void parseMargin(const QString &text, double &option, const QLocale &locale)
{
    // The option is set on a copy, leaving the caller's locale as it was. With group separators
    // rejected, "1,234" in an English locale fails to parse instead of reading as 1234, and the
    // margin keeps its value.
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = strict.toDouble(text.trimmed(), &ok);
    if (ok)
        option = v;
}

template <typename Enum>
void fromTag(int tag, Enum &option)
{
    // A tag of -1 means no radio is checked, and the option stays as it is. Other tags are cast
    // directly, so they have to equal the enumerators' numbers.
    if (tag >= 0)
        option = static_cast<Enum>(tag);
}

}  // namespace

void TPageSetupForm::RadioGroup::CheckRadioByTag(int tag)
{
    // The group is cleared only once a match is found, so an unknown tag leaves the present choice
    // standing.
    for (Radio &r : radios) {
        if (r.tag == tag) {
            for (Radio &other : radios)
                other.checked = false;
            r.checked = true;
        }
    }
}

int TPageSetupForm::RadioGroup::CheckedRadioTag() const
{
    int tag = -1;
    for (const Radio &r : radios)
        if (r.checked)
            tag = r.tag;
    return tag;
}

void TPageSetupForm::OptionsToControls(const TPreviewPrinter &document, const QLocale &locale)
{
    const TTextOptions &o = document.TextOptions;
    UnitsGroup.CheckRadioByTag(static_cast<int>(document.Units()));
    LeftEdit = formatMargin(o.MarginLeft, locale);
    RightEdit = formatMargin(o.MarginRight, locale);
    TopEdit = formatMargin(o.MarginTop, locale);
    BotEdit = formatMargin(o.MarginBottom, locale);
    OrientationGroup.CheckRadioByTag(static_cast<int>(document.Orientation));
    PageNumPosGroup.CheckRadioByTag(static_cast<int>(o.PrintPageNumber));
    PageNumAlignGroup.CheckRadioByTag(static_cast<int>(o.PageNumAlign));
    PageNumEdit = o.PageNumText;
    PageNumFontDialog = o.PageNumFont;
    HeaderEdit = o.Header;
    HdrMarginEdit = formatMargin(o.HeaderMargin, locale);
    HeaderAlignGroup.CheckRadioByTag(static_cast<int>(o.HeaderAlign));
    HeaderFontDialog = o.HeaderFont;
    FooterEdit = o.Footer;
    FtrMarginEdit = formatMargin(o.FooterMargin, locale);
    FooterAlignGroup.CheckRadioByTag(static_cast<int>(o.FooterAlign));
    FooterFontDialog = o.FooterFont;
}

void TPageSetupForm::ReadFont(const TFormSettings &settings, const QString &prefix, FontSpec &font)
{
    // Each attribute is an entry of its own, such as HeaderFontDialog_Size, so a store holding
    // only some of them changes just those and keeps the rest of the document's font.
    settings.readText(prefix + QLatin1String("_Name"), font.Name);
    settings.readInt(prefix + QLatin1String("_Size"), font.Size);
    settings.readInt(prefix + QLatin1String("_Color"), font.Color);
    settings.readBool(prefix + QLatin1String("_Bold"), font.Bold);
    settings.readBool(prefix + QLatin1String("_Italic"), font.Italic);
    settings.readBool(prefix + QLatin1String("_Underline"), font.Underline);
    settings.readBool(prefix + QLatin1String("_StrikeOut"), font.StrikeOut);
}

void TPageSetupForm::ReadControlValues(const TFormSettings &settings)
{
    // Each radio has its own saved boolean, and one without an entry keeps its present state. A
    // radio that reads as checked clears the whole group before its own state is stored, so the
    // last one saved as "1" wins over both earlier ones and the document's choice. If every radio
    // is saved as "0", none stays checked and ControlsToOptions leaves that option alone.
    auto readGroup = [&](RadioGroup &group) {
        for (Radio &r : group.radios) {
            bool checked = r.checked;
            settings.readBool(r.name, checked);
            if (checked) {
                for (Radio &other : group.radios)
                    other.checked = false;
            }
            r.checked = checked;
        }
    };
    readGroup(UnitsGroup);
    settings.readText(QStringLiteral("LeftEdit"), LeftEdit);
    settings.readText(QStringLiteral("RightEdit"), RightEdit);
    settings.readText(QStringLiteral("TopEdit"), TopEdit);
    settings.readText(QStringLiteral("BotEdit"), BotEdit);
    readGroup(OrientationGroup);
    readGroup(PageNumPosGroup);
    readGroup(PageNumAlignGroup);
    settings.readText(QStringLiteral("PageNumEdit"), PageNumEdit);
    settings.readText(QStringLiteral("HeaderEdit"), HeaderEdit);
    settings.readText(QStringLiteral("HdrMarginEdit"), HdrMarginEdit);
    readGroup(HeaderAlignGroup);
    settings.readText(QStringLiteral("FooterEdit"), FooterEdit);
    settings.readText(QStringLiteral("FtrMarginEdit"), FtrMarginEdit);
    readGroup(FooterAlignGroup);

    ReadFont(settings, QStringLiteral("PageNumFontDialog"), PageNumFontDialog);
    ReadFont(settings, QStringLiteral("HeaderFontDialog"), HeaderFontDialog);
    ReadFont(settings, QStringLiteral("FooterFontDialog"), FooterFontDialog);
}

void TPageSetupForm::ControlsToOptions(TPreviewPrinter &document, const QLocale &locale) const
{
    TTextOptions &o = document.TextOptions;
    // The units are set before the margins are stored, so margins that parse have the last word
    // whatever SetUnits does to the options.
    if (const int tag = UnitsGroup.CheckedRadioTag(); tag >= 0)
        document.SetUnits(static_cast<TUnits>(tag));
    parseMargin(LeftEdit, o.MarginLeft, locale);
    parseMargin(TopEdit, o.MarginTop, locale);
    parseMargin(RightEdit, o.MarginRight, locale);
    parseMargin(BotEdit, o.MarginBottom, locale);
    fromTag(OrientationGroup.CheckedRadioTag(), document.Orientation);
    fromTag(PageNumPosGroup.CheckedRadioTag(), o.PrintPageNumber);
    fromTag(PageNumAlignGroup.CheckedRadioTag(), o.PageNumAlign);
    // Texts and fonts are copied without a condition, unlike margins and tags: a header saved as
    // empty text empties the document's header.
    o.PageNumText = PageNumEdit;
    o.PageNumFont = PageNumFontDialog;
    o.Header = HeaderEdit;
    parseMargin(HdrMarginEdit, o.HeaderMargin, locale);
    fromTag(HeaderAlignGroup.CheckedRadioTag(), o.HeaderAlign);
    o.HeaderFont = HeaderFontDialog;
    o.Footer = FooterEdit;
    parseMargin(FtrMarginEdit, o.FooterMargin, locale);
    fromTag(FooterAlignGroup.CheckedRadioTag(), o.FooterAlign);
    o.FooterFont = FooterFontDialog;
}

void TPageSetupForm::LoadDefaults(TPreviewPrinter &document, const StoredValues &values, const QLocale &locale)
{
    OptionsToControls(document, locale);
    ReadControlValues(TFormSettings(values));
    ControlsToOptions(document, locale);
}

void LoadPageSetupDefaults(TPreviewPrinter &document, const StoredValues &values, const QLocale &locale)
{
    // The form lives only for this call; what remains is what ControlsToOptions wrote into the
    // document.
    TPageSetupForm form;
    form.LoadDefaults(document, values, locale);
}

}  // namespace print
