// The Mini-View page's handlers: the toolbar's page shortcuts and the lines above and below
// the small calendar (the grid, the steps and the Julian view have their own files).
#include "calendar/calendar_internal.h"

#include "calendar/core/microca3.h"
#include "platform/platform.h"
#include "ui/containers.h"

void CalendarModule::ToolButton2Click(QObject *) { form().ShowPageByShortcut(pgCalendar); }
void CalendarModule::ToolButton3Click(QObject *) { form().ShowPageByShortcut(pgMoonPhases); }
void CalendarModule::ToolButton4Click(QObject *) { form().ShowPageByShortcut(pgEvents); }
void CalendarModule::ToolButton5Click(QObject *) { form().ShowPageByShortcut(pgOnThisDay); }
void CalendarModule::ToolButton6Click(QObject *) { form().ShowPageByShortcut(pgAstronomy); }
void CalendarModule::ToolButton7Click(QObject *) { form().ShowPageByShortcut(pgLocation); }
void CalendarModule::ToolButton8Click(QObject *) { form().ShowPageByShortcut(pgClocks); }
void CalendarModule::ToolButton11Click(QObject *) { form().ShowPageByShortcut(pgRSS); }
void CalendarModule::ToolButton12Click(QObject *) { form().ShowPageByShortcut(pgHelp); }

// In the Julian view the Reports button previews the Julian year instead.
void CalendarModule::ToolButton10Click(QObject *Sender)
{
    if (calendar::JulianMode == 1)
        form().OneYearJulianCalendar360Click(Sender);
    else
        form().ShowPageByShortcut(pgReports);
}

void CalendarModule::Label448MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    form().ShowPageByShortcut(pgEvents);
}

void CalendarModule::Label446Click(QObject *) { form().ShowPageByShortcut(pgAstronomy); }

// The top line: the right button centres the small window on the screen, the left button shows
// or hides the toolbar, the window growing or shrinking by its height.
void CalendarModule::Label447MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (Button == ui::mbRight) {
        const QRect s = f.Platform().screen->geometry();
        f.move(AppModule::CentredOrigin(s.width(), 236), AppModule::CentredOrigin(s.height(), f.ClientHeight()));
        return;
    }
    if (!Panel11)
        return;
    if (Panel11->Visible()) {
        Panel11->setVisible(false);
        if (GroupBox11)
            GroupBox11->setTop(-4);
        f.setClientHeight(258);
        for (ui::TPanel *p : {Panel33.ifBuilt(), Panel34.ifBuilt()})
            if (p)
                p->setTop(24);
    } else {
        f.setClientHeight(288);
        Panel11->setVisible(true);
        if (GroupBox11)
            GroupBox11->setTop(26);
        for (ui::TPanel *p : {Panel33.ifBuilt(), Panel34.ifBuilt()})
            if (p)
                p->setTop(54);
    }
}
