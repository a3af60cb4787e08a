// The main window's system tools: the startup programs manager, the system facts (drives,
// processor, session start, language), the program's own system information window, the
// magnifier and the Sun-and-Moon benchmark.
#include "app/core/tick_rules.h"
#include "app/form1.h"
#include "app/system_helpers.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "utilities/autorun_form.h"
#include "utilities/core/system_figures.h"
#include "utilities/system_info_form.h"
#include "utilities/zoom_form.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QSysInfo>

void UtilitiesModule::BitBtn24Click(QObject *)
{
    // The window is made once and its pointer kept, so a second click brings the same window
    // forward instead of opening another.
    if (!NewAutoRunForm)
        NewAutoRunForm = new TNewAutoRunForm(&form(), form().Platform());
    platform::ShowInFront(NewAutoRunForm);
}

// Asks the platform for the volumes at each call, so the drive panel and the system information
// window show current figures. With no volumes the list is empty.
QStringList UtilitiesModule::DriveSpaceLines() const
{
    QStringList lines;
    QList<platform::MountedVolume> volumes;
    form().Platform().machine->diskVolumes(volumes);
    for (const platform::MountedVolume &v : volumes)
        lines << utilities::DriveSpaceLine(v.root, v.freeBytes, v.totalBytes);
    return lines;
}

// Makes the controls without checking for earlier ones: a second call would add a second set to
// the page and move the pointers to it.
void UtilitiesModule::BuildDrivePanel(QWidget *calendarPage)
{
    TForm1 &f = form();
    ToolButton52 = new ui::TToolButton(calendarPage, QStringLiteral("ToolButton52"), QString::fromUtf8("\u2302"));
    ToolButton52->setBounds(443, 77, 22, 19);
    ToolButton52->setHint(QStringLiteral("Home Location"));
    // The two handlers share one button: a click goes to the world time module, while the press
    // handler here acts on the right button alone.
    ToolButton52->OnClick = ui::kit::Handler(f, &WorldTimeModule::ToolButton52Click);
    ToolButton52->OnMouseDown = ui::kit::Handler(f, &UtilitiesModule::ToolButton52MouseDown);
    // At the page's foot (the page shows 374 pixels), over the views, hidden until asked for.
    Panel21 = new ui::TPanel(calendarPage, QStringLiteral("Panel21"));
    // 319 + 55 = 374, so the panel ends exactly at the page's lower edge. A change of its height
    // needs a matching change of its top.
    Panel21->setBounds(0, 319, 567, 55);
    Panel21->setBevelOuter(ui::bvLowered);
    Panel21->setVisible(false);
    ListBox1 = new ui::TListBox(Panel21, QStringLiteral("ListBox1"));
    // Two pixels are left free on each side for the panel's bevel: 567 - 4 = 563 and 55 - 4 = 51.
    ListBox1->setBounds(2, 2, 563, 51);
    // The drive lines are columns of figures; small enough that a line of a terabyte disk fits.
    QFont figures = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    figures.setPixelSize(10);
    ListBox1->setFont(figures);
}

void UtilitiesModule::FillDriveSpaceList()
{
    // Emptied first, since the panel is refilled at each showing and the lines would otherwise
    // pile up.
    ListBox1->Clear();
    for (const QString &line : DriveSpaceLines())
        ListBox1->Add(line);
}

void UtilitiesModule::ToolButton52MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight || !Panel21)
        return;
    // isHidden() tells the panel's own state. isVisible() would also be false while the page
    // around it is not shown.
    if (!Panel21->isHidden()) {
        Panel21->setVisible(false);
        return;
    }
    FillDriveSpaceList();
    // With no volumes the list has no row 0 to select, and the panel opens empty.
    if (ListBox1->Count() > 0)
        ListBox1->setItemIndex(0);
    // Raised at each showing, because views made or raised after the panel would otherwise cover
    // it.
    Panel21->raise();
    Panel21->setVisible(true);
}

// A snapshot taken when called, in the order shown. The uptime line brings its own label, and the
// empty string leaves a blank line before the drives.
QStringList UtilitiesModule::SystemFacts() const
{
    const TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const QRect screen = p.screen->geometry();
    QStringList lines{
        QStringLiteral("System: ") + p.system->systemName(),
        QStringLiteral("Kernel: ") + QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion(),
        QStringLiteral("Computer: ") + p.system->computerName(),
        QStringLiteral("User: ") + p.system->userName(),
        QStringLiteral("Processor: ") + p.desktop->processorName(),
        QStringLiteral("Processor identifier: ") + p.desktop->processorIdentifier(),
        QStringLiteral("Free memory: ") + GetFreeMemoryText().trimmed() + QStringLiteral(" MB"),
        FormatUptimeText(),
        QStringLiteral("Screen: %1 x %2, %3 bits per pixel")
            .arg(screen.width())
            .arg(screen.height())
            .arg(p.screen->colourDepth()),
        QStringLiteral("Language: ") + base::GetLocaleLanguageName(),
        QString(),
        QStringLiteral("Drives:"),
    };
    return lines + DriveSpaceLines();
}

void UtilitiesModule::Button45MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight)
        return;
    // The program's own window: no program found by searching the drive is ever run.
    if (!SystemInfoForm)
        SystemInfoForm = new TSystemInfoForm(&form());
    // Filled before it is shown, and at every press, so a kept window does not come up with the
    // free memory and uptime of the last time.
    SystemInfoForm->setFacts(SystemFacts());
    platform::ShowInFront(SystemInfoForm);
}

void UtilitiesModule::About348MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (Button == ui::mbRight) {
        // The label stays visible after the press and is hidden by the next press of another
        // button.
        if (f.Label371)
            f.Label371->setVisible(true);
        return;
    }
    if (f.Label371)
        f.Label371->setVisible(false);
    platform::Platform &p = f.Platform();
    const qint64 ms = p.system->uptimeMs();
    // A negative uptime stands for an unknown one and must be caught before the subtraction, which
    // would put the start in the future. Otherwise 3725000 ms gives 62 whole minutes, and 3720
    // seconds are taken off the present time.
    if (ms < 0) {
        p.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                              QStringLiteral("The system does not say when its session started."), platform::BtnOk);
        return;
    }
    // Whole minutes: the seconds of the uptime are dropped.
    const QDateTime start = p.clock->now().addSecs(-(ms / 60000) * 60);
    p.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                          QStringLiteral("The system started on:\r\r") +
                              app::FormatClockText(start, QStringLiteral("dddd, d mmmm yyyy")) +
                              QStringLiteral(" at ") + app::FormatClockText(start, QStringLiteral("h:nn am/pm")),
                          platform::BtnOk);
}

void UtilitiesModule::About274MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    if (!f.About274 || app::GetOSVersionCode(f.Platform()) < 5)
        return;
    platform::Desktop &d = *f.Platform().desktop;
    // A press of any other button empties the caption, so the processor text can be put away
    // again.
    f.About274->setCaption(Button == ui::mbRight ? d.processorName() + QStringLiteral(", ") + d.processorIdentifier()
                                                 : QString());
}

void UtilitiesModule::About651MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        form().Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                                              QStringLiteral("Language: ") + base::GetLocaleLanguageName(),
                                              platform::BtnOk);
    else
        Benchmark();
}

// Works through the whole calculation in one call without going back to the event loop, so the
// window takes no input until the result box. The computed texts are overwritten day by day and
// not shown, as only the time they take counts.
void UtilitiesModule::Benchmark()
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    // The bar is made once and hidden between runs. Without an About page it goes on the main
    // window itself.
    if (!ProgressBar2) {
        QWidget *page = f.AboutTabSheet ? static_cast<QWidget *>(f.AboutTabSheet) : static_cast<QWidget *>(&f);
        ProgressBar2 = new ui::TProgressBar(page, QStringLiteral("ProgressBar2"));
        ProgressBar2->setGeometry(10, 270, 200, 14);
        ProgressBar2->setMax(10);
        ProgressBar2->setTextVisible(false);
    }
    ProgressBar2->setPosition(0);
    ProgressBar2->setVisible(true);
    // The monotonic clock is read rather than the time of day, so setting the system clock during
    // the run cannot distort the result.
    const qint64 started = p.clock->monotonicMs();
    const astronomy::ObserverPlace place = f.HomePlace();
    std::int32_t ukFlag = 0, status = 0;
    QString text, rise, set, shortText, longText, mediumText;
    for (int year = 2000; year <= 2009; ++year) {
        // The weekday of 1 January is worked out once a year and handed to both calculations for
        // every day of it.
        const int weekday = calendar::WeekdayOfNewYear(year);
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= calendar::DaysInMonth(month, year); ++day) {
                // Both flags start as true again for each day, so no day begins with what the day
                // before left in them.
                bool hasTimes = true, transit = true;
                astronomy::SunRiseTransitSetText(place, ukFlag, f.Use24HourClock, weekday, day, month, year, 1,
                                                 hasTimes, text, rise, set);
                astronomy::MoonRiseTransitSetText(place, ukFlag, weekday, day, month, year, f.Use24HourClock, shortText,
                                                  longText, mediumText, status, transit);
            }
        }
        // 2000 gives 1 and 2009 gives 10, the bar's maximum. Other years in the loop need a new
        // offset here and a new maximum above.
        ProgressBar2->setPosition(year - 1999);
        // The bar shows each year as it is done.
        ProgressBar2->repaint();
    }
    // Divided as a double to keep the fraction: 2500 ms is 2.5 seconds, where whole-number
    // division would give 2.
    const double seconds = double(p.clock->monotonicMs() - started) / 1000.0;
    BenchmarkYearsShown = ProgressBar2->Position();
    ProgressBar2->setVisible(false);
    p.dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                          utilities::BenchmarkMessage(seconds), platform::BtnOk);
}

void UtilitiesModule::ShowMagnifier()
{
    // Grabbing a single pixel is the test, made at every call: a null image means the screen
    // cannot be read, and the magnifier is then neither made nor shown.
    platform::Platform &p = form().Platform();
    // Only where the display lets a program read the screen.
    if (p.machine->grabScreenArea(QRect(0, 0, 1, 1)).isNull()) {
        p.dialogs->messageBox(platform::MsgKind::Warning, QStringLiteral("Velmiro"),
                              QStringLiteral("The Zoom function cannot magnify the screen here: only an X11 display "
                                             "lets a program read the screen."),
                              platform::BtnOk);
        return;
    }
    if (!Form11) {
        Form11 = new TForm11(&form(), p);
        // Centred only when made, so a later call leaves the window's position alone. On a screen
        // 1920 wide starting at 0, a window 400 wide goes to 760; adding left() and top() keeps
        // this right for a screen that starts elsewhere.
        const QRect s = p.screen->geometry();
        Form11->move(s.left() + (s.width() - Form11->width()) / 2, s.top() + (s.height() - Form11->height()) / 2);
    }
    platform::ShowInFront(Form11, true);
}

void UtilitiesModule::HaltMagnifier()
{
    // Does nothing before the first use. Only the timer stops: the window is neither closed nor
    // deleted.
    if (Form11)
        Form11->Timer11->setEnabled(false);
}
