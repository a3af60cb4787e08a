// Handlers of the Calendar page's own controls that belong to no road of their own (the date
// change, navigation, the side panel and the diaries have their files).
#include "calendar/calendar_internal.h"

#include "platform/platform.h"
#include "ui/buttons.h"

// The right button on the month picture centres the window on the screen.
void CalendarModule::StarSignImageMouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight)
        return;
    TForm1 &f = form();
    const QRect s = f.Platform().screen->geometry();
    f.move(AppModule::CentredOrigin(s.width(), f.ClientWidth()), (s.height() - 480 + f.TopTaskbarOffset) / 2);
}

// The right button on the side panel's moon-phase button turns the caption clock on.
void CalendarModule::ToolButton56MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        form().CaptionClockOn = true;
}

void CalendarModule::Image1MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (Button == ui::mbLeft)
        f.ShowPageByShortcut(pgAstronomy);
    else
        f.OpenWebSite(QStringLiteral("https://skyandtelescope.org/observing/skychart/"), nullptr);
}

void CalendarModule::Label487MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (Button == ui::mbLeft) {
        // The phases line is written when a page showing it appears: brought up to date first.
        f.RunKeptWork(AppModule::PageWork::MoonPhases);
        Label3->setCaption(f.PageLine(&TForm1::RXMoonLabel198));
    } else {
        f.ShowPageByShortcut(pgAstronomy);
    }
}

// The Options page's "Real-Time Astronomy" box follows, and its handler asks the next tick to
// redraw the status line by the new setting.
void CalendarModule::Label492MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    f.SetRealTimeAstronomy(!f.RealTimeAstronomy);
}
