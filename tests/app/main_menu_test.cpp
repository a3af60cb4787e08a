// The main menu on a main window over the fake platform: it carries the tray menu's commands,
// so every one of them is at hand without a notification area, and each item reaches its
// command (the fake desktop and shell record what was started or asked for).
#include "support/form_fixture.h"

#include "ui/graphics.h"
#include "ui/menus.h"
#include "utilities/autorun_form.h"

#include <QApplication>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The captions of a menu's commands, its submenus' included; separators and submenu titles
// are not commands.
void collect(const QList<QAction *> &actions, QSet<QString> &captions)
{
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            collect(a->menu()->actions(), captions);
        else
            captions.insert(a->text());
    }
}

class MainMenu : public ::testing::Test {
protected:
    testsupport::FormFixture f;
    ui::TMenuItem *item(const char *name)
    {
        auto *it = f->findChild<ui::TMenuItem *>(QLatin1String(name));
        EXPECT_NE(it, nullptr) << name;
        return it;
    }
    QString lastMessage() const
    {
        return f.fake->dialogs->shown.isEmpty() ? QString() : f.fake->dialogs->shown.back().text;
    }
};

TEST_F(MainMenu, HoldsEveryCommandOfTheTrayMenuUnderOneItem)
{
    f.openMenus();
    ASSERT_EQ(f->MainMenu1->Count(), 1);
    ui::TMenuItem *top = f->MainMenu1->Items(0);
    EXPECT_EQ(top->Caption(), QLatin1String("VL 2009 Menu"));
    QSet<QString> tray, main;
    collect(f->PopupMenu1->actions(), tray);
    collect(top->menu()->actions(), main);
    // The desktop-icon position commands and the backups of the Windows tools are hidden on
    // this system from the start; they stay in the tray menu only.
    for (const char *trayOnly : {"Save Desktop", "Restore Desktop", "Backup ...", "System Restore ..."})
        EXPECT_TRUE(tray.remove(QLatin1String(trayOnly))) << trayOnly;
    for (const QString &caption : tray)
        EXPECT_TRUE(main.contains(caption)) << caption.toStdString();
    for (const char *needed :
         {"Velmiro 2009", "About Velmiro ...", "Atomic Clock ...", "Prevent Screen Saver", "Turn Off Computer",
          "Restart Computer", "Hibernate Computer", "Set Date/Time ...", "Create Shortcuts/URLs", "Exit"})
        EXPECT_TRUE(main.contains(QLatin1String(needed))) << needed;
    EXPECT_EQ(top->menu()->actions().first()->text(), QLatin1String("Velmiro 2009"));
    EXPECT_EQ(top->menu()->actions().last()->text(), QLatin1String("Exit"));
}

TEST_F(MainMenu, EachItemReachesItsCommand)
{
    testsupport::FakeDesktop &desk = *f.fake->desktop;
    desk.programs = {QStringLiteral("gnome-control-center"), QStringLiteral("gnome-text-editor")};
    f.fake->machine->calculator = QStringLiteral("/usr/bin/kcalc");
    f->PromptOnRestart = false;
    f.openMenus();

    f->hide();
    item("Velmiro20021")->Click();
    EXPECT_TRUE(f->isVisible());

    item("AboutVL20021")->Click();
    ASSERT_FALSE(f.fake->dialogs->shown.isEmpty());
    EXPECT_EQ(f.fake->dialogs->shown.back().caption, QLatin1String("About Velmiro"));

    item("InternetExplorer1")->Click();
    EXPECT_EQ(f.fake->shell->opened, QStringList{QStringLiteral("https://www.google.com/")});

    item("AtomicClock2")->Click();
    bool syncWindowShown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        syncWindowShown =
            syncWindowShown || (w->windowTitle() == QLatin1String("Atomic Clock Synchronization") && w->isVisible());
    EXPECT_TRUE(syncWindowShown);

    // The tools: the desktop's programs, started without a shell.
    item("Calculator2")->Click();
    item("Notepad2")->Click();
    item("SetDateTime2")->Click();
    item("Displayproperties1")->Click();
    item("VolumeControl1")->Click();
    EXPECT_EQ(f.fake->shell->started,
              (QStringList{QStringLiteral("/usr/bin/kcalc"), QStringLiteral("/usr/bin/gnome-text-editor"),
                           QStringLiteral("/usr/bin/gnome-control-center datetime"),
                           QStringLiteral("/usr/bin/gnome-control-center display"),
                           QStringLiteral("/usr/bin/gnome-control-center sound")}));
    item("MicrosoftConfig321")->Click();
    ASSERT_NE(f->NewAutoRunForm, nullptr);
    EXPECT_TRUE(f->NewAutoRunForm->isVisible());

    // The screen saver: both "Prevent Screen Saver" items carry the mark.
    item("PreventScreenSaver2")->Click();
    EXPECT_TRUE(desk.screenSaverInhibited);
    EXPECT_TRUE(f->PreventScreenSaver1->Checked());
    EXPECT_TRUE(f->PreventScreenSaver2->Checked());
    item("ActivateScreenSaver1")->Click();
    EXPECT_EQ(desk.screenSaverStarts, 1);
    EXPECT_FALSE(f->PreventScreenSaver2->Checked());

    item("HideDesktopIcons1")->Click();
    EXPECT_TRUE(lastMessage().startsWith(QLatin1String("Desktop icons cannot be saved")));

    // The power commands ask the session.
    item("HibernateComputer2")->Click();
    item("RestartWindows1")->Click();
    item("TurnOffComputer1")->Click();
    EXPECT_EQ(desk.powerRequests,
              (QVector<platform::PowerAction>{platform::PowerAction::Hibernate, platform::PowerAction::Reboot,
                                              platform::PowerAction::PowerOff}));

    f.fake->dialogs->inputAnswers = {QStringLiteral("xclock -digital")};
    item("RunProgram2")->Click();
    EXPECT_EQ(f.fake->shell->started.back(), QLatin1String("xclock -digital"));

    try {
        item("Exit1")->Click();
        ADD_FAILURE() << "Exit did not end the program";
    } catch (const testsupport::ProcessExit &e) {
        EXPECT_EQ(e.code, 0);
    }
}

// The menus make their entries when first opened: until then the bar shows its one item and
// neither menu holds an entry; opened, each holds every entry.
TEST_F(MainMenu, EntriesAreMadeWhenAMenuFirstOpens)
{
    ui::TMenuItem *top = f->MainMenu1->Items(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Caption(), QLatin1String("VL 2009 Menu"));
    ASSERT_NE(top->menu(), nullptr);
    EXPECT_TRUE(top->menu()->actions().isEmpty());
    EXPECT_TRUE(f->PopupMenu1->actions().isEmpty());
    EXPECT_EQ(f->Details1, nullptr);
    EXPECT_EQ(f->PreventScreenSaver1, nullptr);
    EXPECT_EQ(f->PreventScreenSaver2, nullptr);

    f->PopupMenu1->popup(QPoint(0, 0));
    EXPECT_TRUE(f->PopupMenu1->isVisible());
    f->PopupMenu1->hide();
    ASSERT_NE(f->Details1, nullptr);
    ASSERT_NE(f->PreventScreenSaver1, nullptr);
    EXPECT_EQ(f->PreventScreenSaver2, nullptr);  // the main menu's, not opened yet
    EXPECT_TRUE(top->menu()->actions().isEmpty());
    // The tray menu from top to bottom: the window, the three commands, the two submenus,
    // the system commands and Exit.
    QStringList tray;
    for (QAction *a : f->PopupMenu1->actions())
        tray << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(tray.mid(0, 7), (QStringList{"Velmiro 2009", "Atomic Clock ...", "Web Browser", "About Velmiro ...", "-",
                                           "Accessories", "System Tools"}));
    EXPECT_EQ(tray.last(), QLatin1String("Exit"));
    EXPECT_EQ(f->findChild<ui::TMenuItem *>(QStringLiteral("Accessories1"))->Count(), 10);

    top->menu()->popup(QPoint(0, 0));
    top->menu()->hide();
    ASSERT_NE(f->PreventScreenSaver2, nullptr);
    // The tray menu's entries but the two that save and restore the desktop's icons.
    EXPECT_EQ(top->Count(), f->PopupMenu1->Count() - 2);
    EXPECT_EQ(top->Items(0)->Caption(), QLatin1String("Velmiro 2009"));
    // Opening again makes nothing twice.
    const int count = f->PopupMenu1->Count();
    f->PopupMenu1->popup(QPoint(0, 0));
    f->PopupMenu1->hide();
    EXPECT_EQ(f->PopupMenu1->Count(), count);
    EXPECT_EQ(f->findChildren<ui::TMenuItem *>(QStringLiteral("Details1")).size(), 1);
}

// What the program sets on the entries before their menus are made shows once they are: the
// system's and the screen's hidden entries, the pictures, the desktop-icon caption and the
// screen saver's mark.
TEST_F(MainMenu, WhatIsSetBeforeAMenuIsMadeShowsWhenItOpens)
{
    f.fake->screen->screen = QRect(0, 0, 800, 600);  // small: the long entries go
    f.start();
    f->HideDesktopIcons = true;
    f->Startup34SetOptionControls();
    f->PreventScreenSaver1Click(nullptr);
    EXPECT_TRUE(f.fake->desktop->screenSaverInhibited);
    f->Timer1Timer(nullptr);
    ASSERT_EQ(f->PreventScreenSaver1, nullptr);

    f.openMenus();
    struct Expect {
        ui::TMenuItem *item;
        bool visible;
    };
    const Expect expected[] = {
        {f->HibernateComputer1, false},
        {f->Wordpad1, false},
        {f->Wordpad2, false},
        {f->RunProgram1, false},
        {f->RunProgram2, false},
        {f->SaveDesktop1, false},
        {f->Backup1, false},
        {f->Scandisk1, false},
        {f->SecuritySettings1, false},
        {f->Calculator1, true},
        {f->PreventScreenSaver1, true},
        {f->TurnOffComputer3, true},
    };
    for (const Expect &e : expected) {
        ASSERT_NE(e.item, nullptr);
        EXPECT_EQ(e.item->isVisible(), e.visible) << e.item->objectName().toStdString();
    }
    EXPECT_TRUE(f->PreventScreenSaver1->Checked());
    EXPECT_TRUE(f->PreventScreenSaver2->Checked());
    EXPECT_EQ(f->HideDesktopIconsInMenu->Caption(), QLatin1String("Show Desktop Icons"));
    EXPECT_EQ(f->HideDesktopIcons1->Caption(), QLatin1String("Show Desktop Icons"));
    // The pictures of the image list, on the entries that have one.
    EXPECT_FALSE(f->Calculator1->icon().isNull());
    EXPECT_FALSE(f->Details1->icon().isNull());
    EXPECT_FALSE(f->TurnOffComputer3->icon().isNull());
    EXPECT_TRUE(item("Notepad2")->icon().isNull());

    // Set after the menus are made, a change reaches the entries at once.
    f->PreventScreenSaver1Click(nullptr);
    EXPECT_FALSE(f->PreventScreenSaver1->Checked());
    EXPECT_FALSE(f->PreventScreenSaver2->Checked());
    f.fake->screen->screen = QRect(0, 0, 1280, 1024);
    f->Timer1Timer(nullptr);
    EXPECT_TRUE(f->HibernateComputer1->isVisible());
    EXPECT_TRUE(f->Wordpad2->isVisible());
    EXPECT_FALSE(f->RunProgram1->isVisible());  // a small screen's rule that a tall one leaves as it is
}

// How many of a picture's drawn pixels are mostly blue, and how many mostly red.
struct Colours {
    int blue = 0, red = 0;
};

Colours coloursOf(const QIcon &icon)
{
    Colours c;
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128)
                continue;
            c.blue += qBlue(p) > qRed(p) + 60;
            c.red += qRed(p) > qBlue(p) + 60;
        }
    return c;
}

// "About Velmiro ..." shows picture 23 of the image list and "Exit" picture 24: the blue
// information sign and the red cross that closes, each on its own command.
TEST_F(MainMenu, TheTrayMenusAboutAndExitShowTheirOwnPictures)
{
    f.start();
    f.openMenus();
    struct Case {
        ui::TMenuItem *item;
        int index;
        bool information;  // else the red cross
    };
    for (const Case &c : {Case{f->Close1, 23, true}, Case{f->About1, 24, false}}) {
        ASSERT_NE(c.item, nullptr);
        const std::string what = c.item->text().toStdString();
        ASSERT_FALSE(c.item->icon().isNull()) << what;
        EXPECT_TRUE(c.item->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
                    f->ImageList1->GetBitmap(c.index).toImage().convertToFormat(QImage::Format_ARGB32))
            << what << ": not picture " << c.index;
        const Colours colours = coloursOf(c.item->icon());
        if (c.information) {
            EXPECT_GT(colours.blue, 40) << what << ": no blue information sign";
            EXPECT_EQ(colours.red, 0) << what << ": a red picture";
        } else {
            EXPECT_GT(colours.red, 10) << what << ": no red cross";
            EXPECT_EQ(colours.blue, 0) << what << ": a blue picture";
        }
    }
}

}  // namespace
