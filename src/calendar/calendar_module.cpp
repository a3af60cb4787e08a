/*
 * Lets calendar code reach the whole main window by casting the module to the TForm1 built on it,
 * and supplies the home place and grid font.
 */
#include "calendar/calendar_internal.h"

#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

// The cast is unchecked: it holds only for a CalendarModule that is the base part of a TForm1.
TForm1 &CalendarModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &CalendarModule::form() const { return static_cast<const TForm1 &>(*this); }

namespace calpage {

astronomy::ObserverPlace HomeObserver(const TForm1 &f) { return f.HomePlace(); }

QFont GridFont(int points, bool bold)
{
    QFont font(QStringLiteral("VL Fixed Font 8"));
    // Qt needs a point size above zero.
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

}  // namespace calpage
