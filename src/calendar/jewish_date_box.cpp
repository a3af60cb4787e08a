// The Christian-to-Jewish date box of a double click on a day cell. Outlook cannot be driven on
// Linux, so the box is shown whatever the Outlook setting says.
#include "calendar/calendar_internal.h"

#include "calendar/core/jewish_date_box.h"
#include "platform/platform.h"

void CalendarModule::JewishDateConversion()
{
    TForm1 &f = form();
    f.Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                                     calendar::JewishDateBoxText({CalYear, CalMonth, CalDay}), platform::BtnOk);
}
