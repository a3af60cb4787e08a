/*
 * Turns stored strings into typed control values, writing to the caller's variable only when the
 * lookup yields something usable, so the value already there serves as the default.
 */
#include "print/core/form_settings.h"

namespace print {

TWindowState WindowStateFromText(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper == QLatin1String("MINIMIZED"))
        return TWindowState::wsMinimized;
    if (upper == QLatin1String("MAXIMIZED"))
        return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}

void TFormSettings::readText(const QString &name, QString &text) const
{
    if (!values_)
        return;
    if (const std::optional<QString> v = values_(name))
        text = *v;
}

void TFormSettings::readInt(const QString &name, int &value) const
{
    QString text;
    bool present = false;
    if (values_) {
        if (const std::optional<QString> v = values_(name)) {
            text = *v;
            present = true;
        }
    }
    if (!present)
        return;
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok);
    if (ok)
        value = parsed;
}

void TFormSettings::readBool(const QString &name, bool &value) const
{
    // The present value goes in as 0 or 1, so a missing or unparsable entry hands it back
    // unchanged; a stored "2" or "-1" reads as true.
    int n = value ? 1 : 0;
    readInt(name, n);
    value = n != 0;
}

}  // namespace print
