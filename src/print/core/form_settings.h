// Reading a dialog's saved control values: every value is a string under the dialog's "Values"
// key, named after the control; integers in decimal, booleans "1" or "0". A value that is
// missing or does not read as its kind leaves the control as it is.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace print {

// The stored text of a value under "Values", or nothing when there is none.
using StoredValues = std::function<std::optional<QString>(const QString &valueName)>;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// "MINIMIZED" and "MAXIMIZED" in any letter case; anything else is a normal window.
TWindowState WindowStateFromText(const QString &text);

class TFormSettings {
public:
    explicit TFormSettings(StoredValues values) : values_(std::move(values)) {}

    void readText(const QString &name, QString &text) const;
    void readBool(const QString &name, bool &value) const;
    void readInt(const QString &name, int &value) const;

private:
    StoredValues values_;
};

}  // namespace print
