// Reaching a control of the window by its required name from the start-up, which sets the
// controls of every page: a page whose controls are not built yet simply has none to set.
#pragma once

#include <QLatin1String>
#include <QObject>

namespace startup {

template <class T>
T *Named(const QObject &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

// Runs a control's click handler as a click does (OnClick of the control layer).
template <class T>
void RunClick(T *control)
{
    if (control && control->OnClick)
        control->OnClick(control);
}

}  // namespace startup
