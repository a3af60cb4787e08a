#include "app/form1.h"
#include "calendar/core/microca3.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"

TForm1 &CalendarModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &CalendarModule::form() const { return static_cast<const TForm1 &>(*this); }

void CalendarModule::BuildCalendarModulePages()
{
    TForm1 &f = form();
    // Calendar page: the controls the shell's handlers reach; the page itself is laid out with
    // the month view.
    ui::TTabSheet *cal = f.CalendarTabSheet;
    DateTimePicker1 = new ui::TDateTimePicker(cal, QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setBounds(8, 8, 160, 21);
    StarSignImage = new ui::TImage(cal, QStringLiteral("StarSignImage"));
    StarSignImage->setBounds(520, 8, 32, 32);
    StarSignImage->OnMouseDown = [&f](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        f.StarSignImageMouseDown(s, b, m, x, y);
    };
    ToolButton56 = new ui::TToolButton(cal, QStringLiteral("ToolButton56"), QStringLiteral("Moon Phases"));
    ToolButton56->setBounds(400, 8, 90, 22);
    ToolButton56->OnMouseDown = [&f](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        f.ToolButton56MouseDown(s, b, m, x, y);
    };

    // Mini-View page: the toolbar of page shortcuts above the small calendar.
    ui::TTabSheet *mini = f.VLOriginalTabSheet;
    Panel11 = new ui::TPanel(mini, QStringLiteral("Panel11"));
    Panel11->setBounds(0, 0, 252, 26);
    ToolBar2 = new ui::TToolBar(Panel11, QStringLiteral("ToolBar2"));
    ToolBar2->setBounds(0, 0, 252, 26);
    struct Shortcut {
        ui::TToolButton **button;
        const char *name;
        const char *hint;
        void (AppModule::*click)(QObject *);
    };
    const Shortcut shortcuts[] = {
        {&ToolButton2, "ToolButton2", "Calendar", &AppModule::ToolButton2Click},
        {&ToolButton3, "ToolButton3", "Moon Phases", &AppModule::ToolButton3Click},
        {&ToolButton4, "ToolButton4", "Events", &AppModule::ToolButton4Click},
        {&ToolButton5, "ToolButton5", "On This Day", &AppModule::ToolButton5Click},
        {&ToolButton6, "ToolButton6", "Astronomy", &AppModule::ToolButton6Click},
        {&ToolButton7, "ToolButton7", "Location", &AppModule::ToolButton7Click},
        {&ToolButton8, "ToolButton8", "Clocks", &AppModule::ToolButton8Click},
        {&ToolButton9, "ToolButton9", "Julian Calendar", nullptr},
        {&ToolButton10, "ToolButton10", "Reports", &AppModule::ToolButton10Click},
        {&ToolButton11, "ToolButton11", "RSS", &AppModule::ToolButton11Click},
        {&ToolButton12, "ToolButton12", "Help", &AppModule::ToolButton12Click},
    };
    int x = 2;
    for (const Shortcut &s : shortcuts) {
        auto *b = new ui::TToolButton(ToolBar2, QString::fromLatin1(s.name));
        b->setBounds(x, 2, 22, 22);
        b->setHint(QString::fromLatin1(s.hint));
        if (s.click) {
            const auto click = s.click;
            b->OnClick = [&f, click](QObject *sender) { (static_cast<AppModule &>(f).*click)(sender); };
        }
        *s.button = b;
        x += 23;
    }
    GroupBox11 = new ui::TGroupBox(mini, QStringLiteral("GroupBox11"));
    GroupBox11->setBounds(0, 26, 256, 232);
    DateTimePicker3 = new ui::TDateTimePicker(GroupBox11, QStringLiteral("DateTimePicker3"));
    DateTimePicker3->setBounds(8, 12, 160, 21);
    Label447 = new ui::TLabel(GroupBox11, QStringLiteral("Label447"));
    Label447->setBounds(172, 14, 76, 16);
    Label447->OnMouseDown = [&f](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        f.Label447MouseDown(s, b, m, x, y);
    };
    Label448 = new ui::TLabel(GroupBox11, QStringLiteral("Label448"));
    Label448->setBounds(8, 210, 110, 16);
    Label448->OnMouseDown = [&f](QObject *s, ui::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
        f.Label448MouseDown(s, b, m, x, y);
    };
    Label446 = new ui::TLabel(GroupBox11, QStringLiteral("Label446"));
    Label446->setBounds(130, 210, 110, 16);
    Label446->OnClick = [&f](QObject *s) { f.Label446Click(s); };
    Panel33 = new ui::TPanel(mini, QStringLiteral("Panel33"));
    Panel33->setBounds(0, 54, 128, 20);
    Panel33->setVisible(false);
    Panel34 = new ui::TPanel(mini, QStringLiteral("Panel34"));
    Panel34->setBounds(128, 54, 128, 20);
    Panel34->setVisible(false);
}

// The date-change road and the Mini-View picker are filled in with the Calendar page.
void CalendarModule::DateTimePicker1Change(QObject *) {}
void CalendarModule::DateTimePicker3Change(QObject *) {}
// Leaving the Julian view always ends the Julian mode; the view's panels come with the
// Mini-View page.
void CalendarModule::ClearJulianCalendar() { calendar::JulianMode = 0; }
// Filled in with the side panel's mini calendars.
void CalendarModule::CalcMiniCalendar() {}
