// The desktop tools on a main window over the fake desktop (its folders in a temporary home):
// the startup programs manager, the program's shortcuts and links, the system facts, the
// benchmark and the magnifier.
#include "platform/real_services.h"
#include "platform/registry_file.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"
#include "support/test_files.h"

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "utilities/autorun_form.h"
#include "utilities/core/desktop_entry.h"
#include "utilities/core/tool_launchers.h"
#include "utilities/system_info_form.h"
#include "utilities/zoom_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace {

using testsupport::FileBytes;
using testsupport::WriteFileBytes;

QByteArray launcher(const char *name, const char *exec)
{
    return QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=" + exec + "\n";
}

class DesktopTools : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};
    testsupport::FakeDesktop &desk() { return *f.fake->desktop; }

    void SetUp() override { f->AppDir = f.fake->appDir(); }
    void put(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFileBytes(path, bytes);
    }
    QString user(const char *name) { return desk().userAutostartDir() + QLatin1Char('/') + QLatin1String(name); }
    QString system(const char *name)
    {
        return desk().systemAutostartDirs().first() + QLatin1Char('/') + QLatin1String(name);
    }
    TNewAutoRunForm &autorun()
    {
        f->BitBtn24Click(nullptr);
        return *f->NewAutoRunForm;
    }
    const testsupport::ShownMessage &lastMessage() const { return f.fake->dialogs->shown.back(); }
};

// ---- Startup programs manager ----------------------------------------------------------------

TEST_F(DesktopTools, TheListShowsSystemThenUserEntriesWithTheirCommands)
{
    put(system("clock.desktop"), launcher("Clock", "\"/usr/bin/clock\""));
    put(system("mine.desktop"), launcher("Overridden", "/usr/bin/a"));
    put(desk().systemAutostartDirs()[1] + "/clock.desktop", launcher("Second clock", "/usr/bin/b"));
    put(system("off.desktop"), launcher("Off", "/usr/bin/off") + "Hidden=true\n");
    put(user("mine.desktop"), launcher("Mine", "/usr/bin/mine --now"));
    put(user("notes.txt"), "not a launcher");
    TNewAutoRunForm &w = autorun();
    EXPECT_EQ(w.windowTitle(), QLatin1String("Startup Applications"));
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
    const struct {
        const char *program, *path;
    } rows[] = {{"Clock", "/usr/bin/clock"}, {"Mine", "/usr/bin/mine --now"}, {"notes (not started)", "????"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.ListView1->topLevelItem(i)->text(0), QLatin1String(rows[i].program)) << i;
        EXPECT_EQ(w.ListView1->topLevelItem(i)->text(1), QLatin1String(rows[i].path)) << i;
        EXPECT_EQ(w.ListView1->topLevelItem(i)->checkState(0), Qt::Checked);
    }
    w.ListView1MouseDown(1);
    EXPECT_EQ(w.Label1->Caption(), user("mine.desktop"));
    w.ListView1DblClick();
    EXPECT_EQ(lastMessage().text, QLatin1String("/usr/bin/mine --now"));
}

// Each command shows as the desktop runs it: its quoting undone (a quoted path with a blank keeps
// its quotes, nothing else), no field codes. An entry the desktop would not start at login (one
// for other desktops only, one whose TryExec program is not installed) says so, and why.
TEST_F(DesktopTools, TheListShowsCommandsAsTheDesktopRunsThemAndWhatItWouldNotStart)
{
    desk().desktops = {"ubuntu", "GNOME"};
    desk().programs = {"/opt/conky/bin/conky"};
    put(user("a.desktop"), launcher("Tray", "\"/opt/My App/run.sh\" --tray %U"));
    put(user("b.desktop"), launcher("Clipman", "xfce4-clipman") + "OnlyShowIn=XFCE;\n");
    put(user("c.desktop"), launcher("Gone", "gone-tool --now") + "TryExec=gone-tool\n");
    put(user("d.desktop"),
        launcher("Conky", "sh -c 'sleep 5; exec conky'") + "TryExec=/opt/conky/bin/conky\nNotShowIn=KDE;\n");
    put(user("e.desktop"), launcher("Panel", "panel") + "NotShowIn=GNOME;\n");
    TNewAutoRunForm &w = autorun();
    EXPECT_EQ(w.windowTitle(), QLatin1String("Startup Applications"));
    const struct {
        const char *program, *path, *notStarted;  // notStarted: why, empty when started
    } rows[] = {
        {"Tray", "\"/opt/My App/run.sh\" --tray", ""},
        {"Clipman", "xfce4-clipman", "it is started only on XFCE"},
        {"Gone", "gone-tool --now", "gone-tool is not installed"},
        {"Conky", "sh -c \"sleep 5; exec conky\"", ""},
        {"Panel", "panel", "the desktop does not start it on GNOME"},
    };
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const QTreeWidgetItem *item = w.ListView1->topLevelItem(i);
        const QString why = QLatin1String(rows[i].notStarted);
        const QString program = QLatin1String(rows[i].program);
        EXPECT_EQ(item->text(0), why.isEmpty() ? program : program + " (not started)") << i;
        EXPECT_EQ(item->text(1), QLatin1String(rows[i].path)) << i;
        EXPECT_EQ(item->toolTip(0), why.isEmpty() ? QString() : "Not started: " + why) << i;
        w.ListView1MouseDown(i);
        EXPECT_EQ(w.Label1->Caption(), user(QByteArray(1, char('a' + i)).append(".desktop").constData()) +
                                           (why.isEmpty() ? QString() : " (not started: " + why + ")"))
            << i;
        w.ListView1DblClick();
        EXPECT_EQ(lastMessage().text, QLatin1String(rows[i].path)) << i;
    }
    // The messages name the entry, not the note.
    w.ListView1->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    w.Button6Click(w.Button6);
    EXPECT_EQ(lastMessage().text, QLatin1String("Clipman will no longer autorun."));
}

// The row pressed is selected and its text stays readable on the selection's colour (the style
// that draws the list's grid once drew it white on white).
TEST_F(DesktopTools, TheSelectedRowShowsItsText)
{
    put(user("a.desktop"), launcher("Tray", "/usr/bin/tray-program --with-arguments"));
    TNewAutoRunForm &w = autorun();
    w.show();
    w.ListView1MouseDown(0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.ListView1->topLevelItem(0)->isSelected());
    const QRect row = w.ListView1->visualItemRect(w.ListView1->topLevelItem(0));
    const QRect path(w.ListView1->columnViewportPosition(1) + 2, row.top() + 1, w.ListView1->columnWidth(1) - 4,
                     row.height() - 2);
    const QImage cell = w.ListView1->viewport()->grab(path).toImage();
    // The cell's background is its most common colour; the text's pixels stand out from it.
    QHash<QRgb, int> colours;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            ++colours[cell.pixel(x, y)];
    QRgb back = 0;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        if (it.value() > colours.value(back))
            back = it.key();
    int text = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            text += std::abs(qGray(cell.pixel(x, y)) - qGray(back)) > 100;
    EXPECT_GT(text, 50) << "the selected row's text does not stand out from its background";
}

// The list is as high as its rows as they are drawn: each entry shows whole without a scroll
// bar while the list fits above the strip under it; more entries than fit scroll up and down
// only.
TEST_F(DesktopTools, EveryEntryShowsWithoutScrollBarsWhileTheyFit)
{
    // The list of a new window over n entries, shown.
    auto withList = [this](int n, const std::function<void(QTreeWidget &)> &look) {
        testsupport::FormFixture g{false};
        g->AppDir = g.fake->appDir();
        // Not started: the clock's tick would find the program's files missing.
        for (ui::TTimer *t : {g->Timer1, g->Timer2, f->Timer1, f->Timer2})
            if (t)
                t->setEnabled(false);
        for (int i = 0; i < n; ++i)
            put(g.fake->desktop->userAutostartDir() + QStringLiteral("/p%1.desktop").arg(i, 2, 10, QLatin1Char('0')),
                launcher("P", "/usr/bin/p"));
        g->BitBtn24Click(nullptr);
        g->NewAutoRunForm->show();
        QCoreApplication::processEvents();
        look(*g->NewAutoRunForm->ListView1);
    };
    auto allShown = [](QTreeWidget &list, int n) {
        EXPECT_FALSE(list.verticalScrollBar()->isVisible()) << n;
        EXPECT_FALSE(list.horizontalScrollBar()->isVisible()) << n;
        for (int r = 0; r < n; ++r)
            EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.topLevelItem(r)))) << n << ": " << r;
        // The list ends with its last entry: no empty room under it.
        if (n > 0) {
            const QRect last = list.visualItemRect(list.topLevelItem(n - 1));
            EXPECT_LT(list.viewport()->height() - last.bottom(), last.height()) << n;
        }
        EXPECT_LE(list.geometry().bottom(), 282) << n << ": over the strip under it";
    };
    // As many entries as a 278-pixel list holds, found from one entry as it is drawn.
    int most = 0;
    withList(1, [&](QTreeWidget &one) {
        allShown(one, 1);
        const int rowHeight = one.visualItemRect(one.topLevelItem(0)).height();
        ASSERT_GT(rowHeight, 0);
        most = (278 - (one.height() - rowHeight)) / rowHeight;
    });
    ASSERT_GE(most, 6);
    for (int n : {0, 6, most})
        withList(n, [&](QTreeWidget &list) { allShown(list, n); });
    // One more scrolls up and down, and only so.
    withList(most + 1, [](QTreeWidget &more) {
        EXPECT_EQ(more.height(), 278);
        EXPECT_TRUE(more.verticalScrollBar()->isVisible());
        EXPECT_FALSE(more.horizontalScrollBar()->isVisible());
    });
}

// What is removed follows the ticks shown when "Save Startup Entries" is pressed, however the
// boxes came to be cleared.
TEST_F(DesktopTools, SavingActsOnTheTicksShownAndNeverDeletesASystemEntry)
{
    put(system("clock.desktop"), launcher("Clock", "/usr/bin/clock"));
    put(user("a.desktop"), launcher("A", "/usr/bin/a"));
    put(user("b.desktop"), launcher("B", "/usr/bin/b"));
    TNewAutoRunForm &w = autorun();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 3);
    // Unticked without a press on the box (the keyboard): still removed.
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    w.ListView1->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    w.Button6Click(w.Button6);
    // The question says which entries go.
    EXPECT_EQ(f.fake->dialogs->shown[0].text,
              QLatin1String("The unticked entries will be removed, so that they no longer start when you log in:"
                            "\rClock\rA\r(Entries of your own go to the trash, from where you can put them back.)"
                            "\r\rAre you sure you want to go ahead?"));
    EXPECT_EQ(desk().trashed, QStringList{user("a.desktop")});
    EXPECT_TRUE(QFileInfo::exists(user("b.desktop")));
    // The system's entry stays; the user's override switches it off.
    EXPECT_TRUE(QFileInfo::exists(system("clock.desktop")));
    EXPECT_TRUE(utilities::ParseDesktopEntry(FileBytes(user("clock.desktop"))).hidden);
    EXPECT_EQ(lastMessage().text, QLatin1String("Clock will no longer autorun.\rA will no longer autorun."));
    // What no longer autoruns leaves the list at once, also when the window is opened again; the
    // rows left keep their colours by their new places, and a second save acts on nothing.
    auto listed = [&w] {
        QStringList names;
        for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
            names << w.ListView1->topLevelItem(i)->text(0);
        return names;
    };
    EXPECT_EQ(listed(), QStringList{QStringLiteral("B")});
    ASSERT_EQ(w.AutoRunEntries.size(), 1);
    EXPECT_EQ(w.AutoRunEntries[0].Name, QLatin1String("B"));
    EXPECT_EQ(w.ListView1->topLevelItem(0)->background(0), w.palette().toolTipBase());
    w.ListView1MouseDown(0);
    EXPECT_EQ(w.Label1->Caption(), user("b.desktop"));
    w.close();
    ASSERT_EQ(&autorun(), &w);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("B")});
    const int shown = f.fake->dialogs->shown.size();
    w.Button6Click(w.Button6);
    EXPECT_EQ(f.fake->dialogs->shown.size(), shown + 1);
    EXPECT_EQ(desk().trashed, QStringList{user("a.desktop")});
    // A new start lists the same.
    testsupport::FormFixture g{false};
    g->AppDir = g.fake->appDir();
    g.fake->desktop->home = desk().home;
    g->BitBtn24Click(nullptr);
    ASSERT_EQ(g->NewAutoRunForm->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(g->NewAutoRunForm->ListView1->topLevelItem(0)->text(0), QLatin1String("B"));
}

TEST_F(DesktopTools, AnEntryThatCannotBeRemovedIsReported)
{
    put(user("a.desktop"), launcher("A", "/usr/bin/a"));
    desk().trashWorks = false;
    TNewAutoRunForm &w = autorun();
    w.ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    w.Button6Click(w.Button6);
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Error);
    EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String("A could not be removed: ")));
    EXPECT_TRUE(QFileInfo::exists(user("a.desktop")));
    // Still there, it stays listed.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 1);
}

TEST_F(DesktopTools, AProgramAddedToTheUserStartupStartsWithoutAShell)
{
    f.fake->dialogs->fileAnswers = {QStringLiteral("/opt/my tool/run; rm -rf ~")};
    f.fake->dialogs->inputAnswers = {QStringLiteral("../My Tool")};
    TNewAutoRunForm &w = autorun();
    w.Button5Click(w.Button5);
    EXPECT_EQ(f.fake->dialogs->inputs[0].caption, QLatin1String("Autorun Program Title Confirmation"));
    EXPECT_EQ(lastMessage().text,
              "Program successfully added to your autostart folder:\r\r../My Tool (/opt/my tool/run; "
              "rm -rf ~)\r\rIts entry: " +
                  user("_My Tool.desktop"));
    const QStringList made = QDir(desk().userAutostartDir()).entryList(QDir::Files);
    ASSERT_EQ(made, QStringList{QStringLiteral("_My Tool.desktop")});
    const utilities::DesktopEntry e = utilities::ParseDesktopEntry(FileBytes(user("_My Tool.desktop")));
    EXPECT_EQ(e.name, QLatin1String("../My Tool"));
    // One quoted argument: the file name is never read as a command line.
    EXPECT_EQ(e.exec, QLatin1String("\"/opt/my tool/run; rm -rf ~\""));
}

// The list holds 50 entries: with as many listed, adding one says so and adds nothing, rather
// than telling of a program added that the list never shows; once one is removed, the next
// program added is listed.
TEST_F(DesktopTools, AFullListTellsItsLimitInsteadOfAddingUnseen)
{
    for (int i = 0; i < TNewAutoRunForm::kMaxEntries; ++i)
        put(desk().userAutostartDir() + QStringLiteral("/p%1.desktop").arg(i, 2, 10, QLatin1Char('0')),
            launcher(QByteArray("P").append(QByteArray::number(i)).constData(), "/usr/bin/p"));
    TNewAutoRunForm &w = autorun();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 50);
    f.fake->dialogs->fileAnswers = {QStringLiteral("/usr/bin/tool")};
    f.fake->dialogs->inputAnswers = {QStringLiteral("Tool")};
    w.Button5Click(w.Button5);
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Warning);
    EXPECT_EQ(lastMessage().text,
              QLatin1String("The list of startup programs holds at most 50 entries, and it is full.\r\rUntick an "
                            "entry and press \"Save Startup Entries\" to remove it, then add the program.\r\rThe "
                            "program was not added."));
    EXPECT_EQ(QDir(desk().userAutostartDir()).entryList(QDir::Files).size(), 50);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 50);
    // The steps the message gives, done.
    w.ListView1->topLevelItem(7)->setCheckState(0, Qt::Unchecked);
    w.Button6Click(w.Button6);
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 49);
    f.fake->dialogs->fileAnswers = {QStringLiteral("/usr/bin/tool")};
    f.fake->dialogs->inputAnswers = {QStringLiteral("Tool")};
    w.Button5Click(w.Button5);
    EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String("Program successfully added")))
        << lastMessage().text.toStdString();
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 50);
    EXPECT_EQ(w.ListView1->topLevelItem(49)->text(0), QLatin1String("Tool"));
}

// A program added takes a file name no autostart entry has: an empty title (the program's own
// name is shown then) or a title that names a system entry's file never hides that entry, now
// or at the next start.
TEST_F(DesktopTools, AnAddedProgramHidesNoEntryOfTheSameFileName)
{
    put(system("program.desktop"), launcher("System Program", "/usr/bin/sys"));
    put(system("tool.desktop"), launcher("System Tool", "/usr/bin/systool"));
    put(desk().systemAutostartDirs()[1] + "/Clock.desktop", launcher("System Clock", "/usr/bin/clock"));
    const struct {
        const char *title, *shown;
    } adds[] = {{"", "tool"}, {"  ", "tool"}, {"Clock", "Clock"}, {"program", "program"}};
    TNewAutoRunForm &w = autorun();
    for (const auto &add : adds) {
        f.fake->dialogs->fileAnswers = {QStringLiteral("/usr/bin/tool")};
        f.fake->dialogs->inputAnswers = {QLatin1String(add.title)};
        w.Button5Click(w.Button5);
        EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String("Program successfully added"))) << add.title;
    }
    auto names = [](TNewAutoRunForm &list) {
        QStringList out;
        for (int i = 0; i < list.ListView1->topLevelItemCount(); ++i)
            out << list.ListView1->topLevelItem(i)->text(0);
        return out;
    };
    const QStringList expected = {"System Program", "System Tool", "System Clock", "tool", "tool", "Clock", "program"};
    EXPECT_EQ(names(w), expected);
    const QStringList system = QDir(desk().systemAutostartDirs()[0]).entryList(QDir::Files) +
                               QDir(desk().systemAutostartDirs()[1]).entryList(QDir::Files);
    for (const QString &made : QDir(desk().userAutostartDir()).entryList(QDir::Files))
        EXPECT_FALSE(system.contains(made)) << made.toStdString() << " hides a system entry";
    // The next start lists every entry, the system's too (the user's by their file names).
    testsupport::FormFixture g{false};
    g->AppDir = g.fake->appDir();
    g.fake->desktop->home = desk().home;
    g->BitBtn24Click(nullptr);
    EXPECT_EQ(names(*g->NewAutoRunForm),
              QStringList({"System Program", "System Tool", "System Clock", "Clock", "program", "tool", "tool"}));
}

TEST_F(DesktopTools, AddingForAllUsersWithoutTheRightIsRefusedPlainly)
{
    f.fake->dialogs->fileAnswers = {QStringLiteral("/usr/bin/tool")};
    f.fake->dialogs->inputAnswers = {QStringLiteral("Tool")};
    TNewAutoRunForm &w = autorun();
    w.Button4Click(w.Button4);  // the system folder does not exist here
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Warning);
    EXPECT_TRUE(lastMessage().text.contains(QLatin1String("The program was not added.")));
}

// ---- Shortcuts and links ---------------------------------------------------------------------

TEST_F(DesktopTools, TheFirstStartMakesTheMenuAndDesktopShortcuts)
{
    WriteFileBytes(f.fake->file("README.RTF"), "{\\rtf1 }");
    QDir().mkpath(desk().desktopDir());
    f->GenerateXPShortcuts(1);
    const QString menu = desk().applicationsDir() + "/Velmiro 2009/";
    const utilities::DesktopEntry program = utilities::ParseDesktopEntry(FileBytes(menu + "Velmiro 2009.desktop"));
    EXPECT_TRUE(program.launcher);
    EXPECT_EQ(program.name, QLatin1String("Velmiro 2009"));
    // The usual program folder (its settings kept apart from it, as here) needs no --appdir:
    // the shortcut starts the program as it is.
    EXPECT_EQ(program.exec, platform::DesktopExecLine({QCoreApplication::applicationFilePath()}));
    EXPECT_TRUE(QFileInfo::exists(menu + "Velmiro Read Me.desktop"));
    // The manual has its menu entry too.
    EXPECT_TRUE(QFileInfo::exists(menu + "Velmiro Help.desktop"));
    EXPECT_TRUE(QFileInfo(desk().desktopDir() + "/Velmiro 2009.desktop").isExecutable());
    EXPECT_TRUE(QFileInfo::exists(desk().desktopDir() + "/Velmiro Read Me.desktop"));
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
}

// The menu entries that open the manual, the web site and the read-me are application entries,
// the only kind the desktops' menus list (a link entry shows in none of GNOME's or Cinnamon's):
// each starts the desktop's opener on its address, quoted as the desktop-entry rules ask, and is
// left out of the menu where there is no opener. The desktop's own checker finds nothing wrong
// with any entry made.
TEST_F(DesktopTools, TheMenuEntriesThatOpenPagesAreApplicationsTheMenusList)
{
    WriteFileBytes(f.fake->file("README.RTF"), "{\\rtf1 }");
    const QString site = QStringLiteral("https://velmiro.example.org/a%20b?x=1&y=$2");
    put(f.fake->file("Velmiro 2009.url"), "[InternetShortcut]\r\nURL=" + site.toUtf8() + "\r\n");
    QDir().mkpath(desk().desktopDir());
    f->GenerateXPShortcuts(1);
    const QString menu = desk().applicationsDir() + "/Velmiro 2009/";
    const struct {
        const char *entry;
        QString opens;
    } cases[] = {
        {"Velmiro Help", QUrl::fromLocalFile(f.fake->file("Help/VLMANUAL.HTM")).toString()},
        {"Velmiro Online", site},
        {"Velmiro Read Me", QUrl::fromLocalFile(f.fake->file("README.RTF")).toString()},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = FileBytes(menu + c.entry + ".desktop");
        EXPECT_TRUE(bytes.contains("\nType=Application\n")) << c.entry << "\n" << bytes.constData();
        const utilities::DesktopEntry e = utilities::ParseDesktopEntry(bytes);
        EXPECT_TRUE(e.launcher) << c.entry;
        EXPECT_EQ(e.name, QLatin1String(c.entry));
        EXPECT_EQ(utilities::SplitExecLine(e.exec), (QStringList{"xdg-open", c.opens})) << c.entry;
        EXPECT_EQ(e.tryExec, QLatin1String("xdg-open")) << c.entry;
    }
    EXPECT_TRUE(utilities::ParseDesktopEntry(FileBytes(desk().desktopDir() + "/Velmiro Read Me.desktop")).launcher);

    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate (desktop-file-utils) is not installed";
    QStringList made;
    for (const QString &folder : {menu, desk().desktopDir() + "/"})
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files))
            made << folder + name;
    EXPECT_EQ(made.size(), 6);
    for (const QString &entry : made) {
        QProcess check;
        check.start(validate, {entry});
        ASSERT_TRUE(check.waitForFinished(30000));
        const QString said = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
        EXPECT_EQ(check.exitCode(), 0) << entry.toStdString() << "\n" << said.toStdString();
        EXPECT_FALSE(said.contains(QLatin1String("error:"))) << entry.toStdString() << "\n" << said.toStdString();
    }
}

// Nobody asked for the shortcuts at the first start: a home without a desktop folder gets none
// made, only the menu entries.
TEST_F(DesktopTools, TheFirstStartMakesNoDesktopFolder)
{
    f->GenerateXPShortcuts(1);
    EXPECT_TRUE(QFileInfo::exists(desk().applicationsDir() + "/Velmiro 2009/Velmiro 2009.desktop"));
    EXPECT_FALSE(QFileInfo::exists(desk().homeDir() + "/Desktop"));
}

// Outside the program folder a link at a file's own name is the user's way of keeping the file
// elsewhere: each file the program writes whole there is written where the link leads, and the
// link stays.
TEST_F(DesktopTools, AUsersLinkAtAFileTheProgramWritesOutsideItsFolderStaysAndItsFileIsWritten)
{
    struct Row {
        const char *what;
        QString path;  // the file's own name
        std::function<bool()> write;
        const char *written;  // in what the link leads to afterwards
    };
    QTemporaryDir config, elsewhere;
    const QString registry = config.filePath("velmiro/registry.ini");
    const Row rows[] = {
        {"registry.ini", registry,
         [&] {
             platform::FileRegistry store(registry);
             return store.writeString(platform::RegRoot::LocalMachine, "Software\\Velmiro", "Path", "/opt/v") ==
                    platform::RegDone;
         },
         "Path=/opt/v"},
        {"the autostart entry", desk().userAutostartDir() + "/velmiro.desktop",
         [&] {
             QString error;
             return platform::makeXdgAutostart(desk().userAutostartDir(), {"/usr/bin/velmiro", {}})
                 ->installPermanent(&error);
         },
         "Exec=/usr/bin/velmiro"},
        {"the bookmarks file", desk().documentsDir() + "/VL 2009 URLs.html",
         [&] {
             f->CreateShortcut1Click(nullptr);
             return lastMessage().kind == platform::MsgKind::Information;
         },
         "<A HREF="},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const QString target = elsewhere.filePath(QFileInfo(r.path).fileName() + " (kept elsewhere)");
        put(target, "the user's old copy\n");
        QDir().mkpath(QFileInfo(r.path).absolutePath());
        QFile::remove(r.path);
        ASSERT_TRUE(QFile::link(target, r.path));
        EXPECT_TRUE(r.write());
        EXPECT_TRUE(testsupport::IsLink(r.path)) << "the user's link was replaced";
        EXPECT_TRUE(FileBytes(target).contains(r.written)) << FileBytes(target).toStdString();
        EXPECT_FALSE(desk().trashed.contains(r.path));
    }
}

TEST_F(DesktopTools, CreateShortcutsTrashesTheOldLinksAndWritesTheBookmarksFile)
{
    const QString docs = desk().documentsDir();
    QDir().mkpath(docs + "/VL 2005 URLs");
    QDir().mkpath(docs + "/VL 2009 URLs");
    put(f.fake->file("VL 2009 URLs/Moon.url"), "[InternetShortcut]\r\nURL=https://moon.example.org/\r\n");
    put(f.fake->file("VL 2009 URLs/Bad.url"), "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
    f->CreateShortcut1Click(nullptr);
    EXPECT_EQ(desk().trashed, (QStringList{docs + "/VL 2005 URLs", docs + "/VL 2009 URLs"}));
    const QByteArray html = FileBytes(docs + "/VL 2009 URLs.html");
    EXPECT_TRUE(html.contains("<A HREF=\"https://moon.example.org/\">Moon</A>"));
    EXPECT_FALSE(html.contains("passwd"));
    // The link left out is named, with why.
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Warning);
    EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String("Velmiro Internet links copied successfully to\r") + docs));
    EXPECT_TRUE(lastMessage().text.contains(QDir::toNativeSeparators(f.fake->file("VL 2009 URLs/Bad.url")) +
                                            QStringLiteral(" holds no web address")))
        << lastMessage().text.toStdString();
}

// A fresh program folder ships its links: every one of them reaches the bookmarks file.
TEST_F(DesktopTools, OnAFreshProgramFolderCreateShortcutsCopiesTheShippedLinks)
{
    const QString docs = desk().documentsDir();
    QDir().mkpath(docs);
    const QStringList shipped = QDir(f.fake->file("VL 2009 URLs")).entryList({QStringLiteral("*.url")}, QDir::Files);
    ASSERT_FALSE(shipped.isEmpty());
    f->CreateShortcut1Click(nullptr);
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Information);
    EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String("Velmiro Internet links copied successfully to\r") + docs));
    const QByteArray html = FileBytes(docs + "/VL 2009 URLs.html");
    for (const QString &link : shipped)
        EXPECT_TRUE(html.contains(QStringLiteral("\">%1</A>").arg(QFileInfo(link).completeBaseName()).toUtf8()))
            << link.toStdString();
}

// A fresh home (a new account, a minimal desktop) has no desktop or documents folder yet: they
// are made as the desktop makes them, the links and shortcuts go into them, and the user is told
// in plain words what was made and where.
TEST_F(DesktopTools, OnAFreshHomeCreateShortcutsMakesTheDesktopsFoldersAndNamesWhatItMade)
{
    const QString home = desk().homeDir();
    ASSERT_TRUE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    f->CreateShortcut1Click(nullptr);

    const QString docs = home + "/Documents", desktop = home + "/Desktop";
    const QString bookmarks = docs + "/VL 2009 URLs.html";
    EXPECT_TRUE(FileBytes(bookmarks).contains("<A HREF="));
    const QString menu = desk().applicationsDir() + "/Velmiro 2009";
    for (const char *entry : {"Velmiro 2009", "Velmiro Help", "Velmiro Online", "Velmiro Read Me"})
        EXPECT_TRUE(QFileInfo(menu + "/" + entry + ".desktop").isFile()) << entry;
    EXPECT_TRUE(QFileInfo(desktop + "/Velmiro 2009.desktop").isExecutable());

    ASSERT_EQ(lastMessage().kind, platform::MsgKind::Information);
    const QString text = lastMessage().text;
    for (const QString &named : {bookmarks, menu, desktop, docs, QString("Velmiro 2009"), QString("Velmiro Help"),
                                 QString("Velmiro Online"), QString("Velmiro Read Me"), QString("Folders made: ")})
        EXPECT_TRUE(text.contains(named)) << named.toStdString() << "\n" << text.toStdString();
    for (const char *windows : {"Favorites", "URL's folder", "not found"})
        EXPECT_FALSE(text.contains(QLatin1String(windows))) << windows;
}

// The folders the desktop names in user-dirs.dirs are the ones used; a kind the user keeps no
// folder of (the home named, or a folder named that is gone) gets the home folder for the links
// and no launcher, and nothing is made in its place.
TEST_F(DesktopTools, CreateShortcutsTakesTheFoldersTheDesktopNames)
{
    struct Case {
        const char *userDirs;
        const char *linksIn;     // relative to the home
        const char *launcherIn;  // relative to the home; nullptr: no launcher anywhere
    };
    const Case cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n", "/Papiers", "/Bureau"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", "", nullptr},
    };
    for (const Case &c : cases) {
        testsupport::FormFixture g{false};
        g->AppDir = g.fake->appDir();
        const QString home = g.fake->desktop->homeDir();
        put(home + "/.config/user-dirs.dirs", c.userDirs);
        if (c.launcherIn)
            QDir().mkpath(home + c.launcherIn);
        if (QLatin1String(c.linksIn) == QLatin1String("/Papiers"))
            QDir().mkpath(home + c.linksIn);
        g->CreateShortcut1Click(nullptr);
        EXPECT_TRUE(QFileInfo(home + c.linksIn + "/VL 2009 URLs.html").isFile()) << c.userDirs;
        EXPECT_EQ(QFileInfo::exists(home + "/Velmiro 2009.desktop"), false) << c.userDirs;
        if (c.launcherIn) {
            EXPECT_TRUE(QFileInfo(home + c.launcherIn + "/Velmiro 2009.desktop").isFile()) << c.userDirs;
        }
        for (const char *usual : {"/Desktop", "/Documents", "/Gone"})
            EXPECT_FALSE(QFileInfo::exists(home + usual)) << usual << " " << c.userDirs;
        ASSERT_FALSE(g.fake->dialogs->shown.isEmpty());
        const platform::MsgKind kind = g.fake->dialogs->shown.back().kind;
        const QString text = g.fake->dialogs->shown.back().text;
        EXPECT_EQ(kind, platform::MsgKind::Information) << text.toStdString();
        EXPECT_TRUE(text.contains(home + c.linksIn + "/VL 2009 URLs.html")) << text.toStdString();
        EXPECT_FALSE(text.contains("Folders made")) << text.toStdString();
    }
}

TEST_F(DesktopTools, ALinkFolderThatCannotBeTrashedIsReported)
{
    const QString docs = desk().documentsDir();
    QDir().mkpath(docs + "/VL 2003 URLs");
    desk().trashWorks = false;
    put(f.fake->file("VL 2009 URLs/Moon.url"), "[InternetShortcut]\r\nURL=https://moon.example.org/\r\n");
    f->CreateShortcut1Click(nullptr);
    EXPECT_TRUE(lastMessage().text.contains(QLatin1String("Not moved to the trash: ") + docs + "/VL 2003 URLs"));
}

// ---- System facts ----------------------------------------------------------------------------

TEST_F(DesktopTools, TheSystemInformationWindowListsTheDrivesAndRunsNoProgram)
{
    f.fake->machine->volumes = {{QStringLiteral("/"), 1000, 250}, {QStringLiteral("/broken"), -1, -1}};
    f->Button45MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0);
    ASSERT_NE(f->SystemInfoForm, nullptr);
    const QString text = f->SystemInfoForm->Memo1->toPlainText();
    EXPECT_TRUE(
        text.contains(QLatin1String("/, Free Space:          250, Total Space:        1,000,  Used: 75%, Free: 25%")));
    EXPECT_TRUE(text.contains(
        QLatin1String("/broken, Free Space:           -1, Total Space:           -1,  Used: 0%, Free: 100%")));
    EXPECT_TRUE(text.contains(QLatin1String("Processor: Test CPU @ 2.00GHz")));
    EXPECT_TRUE(f.fake->shell->started.isEmpty());
}

TEST_F(DesktopTools, TheRightButtonOnHomeLocationShowsTheDrivePanelAndHidesItAgain)
{
    f.fake->machine->volumes = {{QStringLiteral("/"), 1000, 250}, {QStringLiteral("/broken"), -1, -1}};
    ASSERT_NE(f->ToolButton52, nullptr);
    EXPECT_FALSE(f->Panel21->isVisibleTo(f->Panel21->parentWidget()));
    f->ToolButton52MouseDown(f->ToolButton52, ui::mbRight, Qt::NoModifier, 0, 0);
    EXPECT_TRUE(f->Panel21->isVisibleTo(f->Panel21->parentWidget()));
    ASSERT_EQ(f->ListBox1->Count(), 2);
    EXPECT_EQ(f->ListBox1->ItemIndex(), 0);
    EXPECT_TRUE(f->ListBox1->Item(1).endsWith(QLatin1String("Used: 0%, Free: 100%")));
    // The left button belongs to the home location.
    f->ToolButton52MouseDown(f->ToolButton52, ui::mbLeft, Qt::NoModifier, 0, 0);
    EXPECT_TRUE(f->Panel21->isVisibleTo(f->Panel21->parentWidget()));
    f->ToolButton52MouseDown(f->ToolButton52, ui::mbRight, Qt::NoModifier, 0, 0);
    EXPECT_FALSE(f->Panel21->isVisibleTo(f->Panel21->parentWidget()));
}

TEST_F(DesktopTools, TheSessionStartIsNowLessTheUptimeInWholeMinutes)
{
    f.fake->clock->current = QDateTime(QDate(2009, 3, 5), QTime(12, 0, 30));
    // 1 day, 0 hours, 1 minute and 20 seconds.
    f.fake->system->upMs = (86400 + 60 + 20) * 1000LL;
    f->About348MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0);
    EXPECT_EQ(lastMessage().text, QLatin1String("The system started on:\r\rWednesday, 4 March 2009 at 11:59 am"));
    EXPECT_EQ(f->FormatUptimeText(), QLatin1String("Uptime: 1 Day 1 Min"));
}

TEST_F(DesktopTools, TheBenchmarkFillsItsBarAndSaysTenYears)
{
    f->About651MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0);
    EXPECT_EQ(f->BenchmarkYearsShown, 10);
    EXPECT_FALSE(f->ProgressBar2->isVisible());
    EXPECT_EQ(lastMessage().text, QLatin1String("10 years of Sun and Moon rise times calculated ...\r\rTime elapsed "
                                                "for computations: 0.000 Seconds."));
}

// ---- Magnifier -------------------------------------------------------------------------------

TEST_F(DesktopTools, WhereTheScreenCannotBeReadTheZoomSaysSo)
{
    f->ShowMagnifier();
    EXPECT_EQ(f->Form11, nullptr);
    EXPECT_EQ(lastMessage().text, QLatin1String("The Zoom function cannot magnify the screen here: only an X11 "
                                                "display lets a program read the screen."));
}

TEST_F(DesktopTools, TheZoomMagnifiesAroundTheCursorAndShowsItsSettingsOverItself)
{
    // The fake screen answers every grab with this picture: the 20 x 22 source expected below,
    // with the cursor's pixel red.
    QImage screen(20, 22, QImage::Format_RGB32);
    screen.fill(Qt::white);
    screen.setPixel(10, 11, qRgb(255, 0, 0));
    f.fake->machine->screenPicture = screen;
    f->ShowMagnifier();
    ASSERT_NE(f->Form11, nullptr);
    TForm11 &z = *f->Form11;
    EXPECT_EQ(z.windowTitle(), QLatin1String("Zoom"));
    EXPECT_EQ(z.minimumSize(), QSize(158, 177));
    EXPECT_EQ(z.maximumSize(), QSize(350, 350));
    z.resize(158, 177);
    z.move(0, 0);
    z.Slider->setPosition(4);
    desk().cursor = QPoint(500, 400);
    ASSERT_TRUE(z.Timer11Timer());
    EXPECT_TRUE(z.Image11->isVisible());
    EXPECT_FALSE(z.Panel11->isVisible());
    // 158 x 177 at 8 times: a source of 20 x 22 pixels from (490, 389), so the red pixel at the
    // cursor covers about 8 x 8 pixels from (79, 88) of the image.
    EXPECT_EQ(f.fake->machine->lastGrab, QRect(490, 389, 20, 22));
    const QImage shown = z.Image11->Picture();
    EXPECT_EQ(shown.size(), QSize(158, 177));
    EXPECT_EQ(shown.pixel(82, 92), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(70, 92), qRgb(255, 255, 255));
    desk().cursor = z.frameGeometry().center();
    ASSERT_TRUE(z.Timer11Timer());
    EXPECT_TRUE(z.Panel11->isVisible());
    EXPECT_FALSE(z.Image11->isVisible());
}

// ---- Tools menu and system commands ----------------------------------------------------------

TEST_F(DesktopTools, EveryToolIsOfferedAndOneWithoutAProgramSaysSo)
{
    desk().programs = {QStringLiteral("xterm")};
    f.fake->machine->calculator = QStringLiteral("/usr/bin/kcalc");
    ui::TPopupMenu menu(nullptr, QStringLiteral("Menu"));
    f->Calculator1 = f->Explorer1 = f->MSDOSPrompt1 = f->Notepad1 = nullptr;
    f->BuildToolsMenu(&menu);
    for (ui::TMenuItem *tool : {f->Calculator1, f->Explorer1, f->MSDOSPrompt1, f->Notepad1})
        ASSERT_NE(tool, nullptr);
    f->Calculator1->Click();
    f->MSDOSPrompt1->Click();
    EXPECT_EQ(f.fake->shell->started,
              (QStringList{QStringLiteral("/usr/bin/kcalc"), QStringLiteral("/usr/bin/xterm")}));
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
    f->Notepad1->Click();
    EXPECT_EQ(f.fake->shell->started.size(), 2);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String("No text editor is installed on this computer.")))
        << lastMessage().text.toStdString();
    EXPECT_EQ(f->EjectCD, nullptr);  // no optical drive
}

// The desktop's own applications: its default for a file type first, then the well-known
// programs, then any application whose desktop entry has the right categories; hidden entries,
// entries that need a terminal and entries whose program is not installed are passed over.
TEST_F(DesktopTools, LaunchersAreFoundThroughTheDesktopsEntriesAndDefaults)
{
    const QString system = desk().home + QStringLiteral("usr/share/applications/");
    const QString user = desk().applicationsDir() + QLatin1Char('/');
    auto entry = [](const char *exec, const char *categories, const char *more = "") {
        return QByteArray("[Desktop Entry]\nType=Application\nName=X\nExec=") + exec + "\nCategories=" + categories +
               "\n" + more;
    };
    put(system + QStringLiteral("org.example.Player.desktop"), entry("myplayer --new %U", "AudioVideo;Player;Video;"));
    put(system + QStringLiteral("org.example.Paint.desktop"),
        entry("tuipaint %f", "Graphics;RasterGraphics;", "Terminal=true\n"));
    put(system + QStringLiteral("org.example.Viewer.desktop"), entry("viewer %f", "Graphics;RasterGraphics;Viewer;"));
    put(system + QStringLiteral("org.example.Cards.desktop"), entry("cards", "Game;CardGame;", "NoDisplay=true\n"));
    put(system + QStringLiteral("org.example.Writer.desktop"), entry("\"my writer\" --text %F", "Utility;TextEditor;"));
    put(system + QStringLiteral("org.example.Phone.desktop"), entry("notinstalled %u", "Network;Telephony;"));
    // The user's own copy of an entry takes the place of the system's.
    put(user + QStringLiteral("org.example.Cards.desktop"), entry("cards", "Game;CardGame;"));
    put(desk().home + QStringLiteral(".config/mimeapps.list"),
        "[Default Applications]\ntext/plain=org.example.Writer.desktop;\n");
    desk().programs = {QStringLiteral("myplayer"),
                       QStringLiteral("tuipaint"),
                       QStringLiteral("viewer"),
                       QStringLiteral("cards"),
                       QStringLiteral("my writer"),
                       QStringLiteral("gedit"),
                       QStringLiteral("gnome-control-center")};
    const struct {
        const char *item;     // in the main menu
        const char *started;  // empty: the message instead
        const char *message;
    } cases[] = {
        {"MediaPlayer2", "/usr/bin/myplayer --new", ""},
        {"Notepad2", "/usr/bin/my writer --text", ""},
        {"Paintbrush2", "", "No picture editor is installed on this computer."},
        {"Solitaire2", "/usr/bin/cards", ""},
        {"PhoneDialer2", "", "No phone dialer is installed on this computer."},
        {"SetDateTime2", "/usr/bin/gnome-control-center datetime", ""},
        {"Test1", "/usr/bin/gnome-control-center network", ""},
        {"DiskCleanup2", "", "No disk usage analyser is installed on this computer."},
    };
    f.openMenus();
    for (const auto &c : cases) {
        f.fake->shell->started.clear();
        f.fake->dialogs->shown.clear();
        auto *item = f->findChild<ui::TMenuItem *>(QLatin1String(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        item->Click();
        EXPECT_EQ(f.fake->shell->started, c.started[0] ? QStringList{QLatin1String(c.started)} : QStringList())
            << c.item;
        EXPECT_EQ(f.fake->dialogs->shown.size(), c.message[0] ? 1 : 0) << c.item;
        if (c.message[0] && !f.fake->dialogs->shown.isEmpty()) {
            EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String(c.message))) << c.item;
        }
    }
    // FreeCell is a game of the desktop's card programs.
    desk().programs << QStringLiteral("sol");
    f.fake->shell->started.clear();
    f->FreeCell1->Click();
    EXPECT_EQ(f.fake->shell->started, QStringList{QStringLiteral("/usr/bin/sol --variation freecell")});
}

// "Yes" to the time-zone question clicks "Set Date/Time ...": the desktop's date and time
// settings, or a plain word that there are none.
TEST_F(DesktopTools, SetDateTimeOpensTheDesktopsDateAndTimeSettings)
{
    f.openMenus();
    ASSERT_NE(f->SetDateTime1, nullptr);
    ASSERT_TRUE(bool(f->SetDateTime1->OnClick));
    f->SetDateTime1->OnClick(f->SetDateTime1);
    EXPECT_TRUE(f.fake->shell->started.isEmpty());
    const QString told = lastMessage().text;
    EXPECT_TRUE(told.startsWith(QLatin1String("No date and time settings program is installed on this computer.")))
        << told.toStdString();
    desk().programs = {QStringLiteral("systemsettings")};
    f->SetDateTime1->OnClick(f->SetDateTime1);
    EXPECT_EQ(f.fake->shell->started, QStringList{QStringLiteral("/usr/bin/systemsettings kcm_clock")});
}

// The message that no program for a tool is installed names the programs that would do: each of
// them, once installed alone, is the one the tool starts.
TEST_F(DesktopTools, TheProgramsNamedWhenNoneIsInstalledAreThoseThatWouldDo)
{
    f.openMenus();
    for (ui::TMenuItem *item : {f->SetDateTime1, f->Calculator1, f->Notepad1}) {
        ASSERT_NE(item, nullptr);
        desk().programs.clear();
        f.fake->dialogs->shown.clear();
        item->Click();
        ASSERT_EQ(f.fake->dialogs->shown.size(), 1) << item->objectName().toStdString();
        const QString told = lastMessage().text;
        const qsizetype from = told.indexOf(QLatin1String("would do: "));
        ASSERT_GE(from, 0) << told.toStdString();
        const QString list = told.mid(from + 10).section(QLatin1Char('.'), 0, 0);
        const QStringList named = list.split(QStringLiteral(", "));
        ASSERT_FALSE(named.isEmpty()) << told.toStdString();
        for (const QString &program : named) {
            desk().programs = {program};
            f.fake->shell->started.clear();
            f.fake->dialogs->shown.clear();
            item->Click();
            EXPECT_TRUE(f.fake->dialogs->shown.isEmpty()) << program.toStdString();
            ASSERT_EQ(f.fake->shell->started.size(), 1) << program.toStdString();
            EXPECT_TRUE(f.fake->shell->started[0].startsWith(QStringLiteral("/usr/bin/") + program))
                << f.fake->shell->started[0].toStdString();
        }
    }
}

TEST_F(DesktopTools, TheRunPromptStartsOneProgramWithItsArgumentsAndNoShell)
{
    f.fake->dialogs->inputAnswers = {QStringLiteral("gedit \"/tmp/a b.txt\" ; rm -rf x")};
    f->RunProgram1Click(nullptr);
    ASSERT_EQ(f.fake->shell->started.size(), 1);
    EXPECT_EQ(f.fake->shell->started[0], QLatin1String("gedit /tmp/a b.txt ; rm -rf x"));
}

TEST_F(DesktopTools, TurnOffAsksFirstWhenThePromptIsOnAndIsNeverForced)
{
    f->PromptOnRestart = true;
    f.fake->dialogs->answers = {platform::BtnNo};
    f->TurnOffComputer1Click(nullptr);
    EXPECT_TRUE(desk().powerRequests.isEmpty());
    f->TurnOffComputer1Click(nullptr);
    EXPECT_EQ(f.fake->dialogs->shown.back().text, QLatin1String("Are you sure you want to turn off your computer?"));
    ASSERT_EQ(desk().powerRequests.size(), 1);
    EXPECT_EQ(desk().powerRequests[0], platform::PowerAction::PowerOff);

    // Without the prompt it asks the session at once; a refusal is reported.
    f->PromptOnRestart = false;
    desk().powerAllowed = false;
    const int shown = f.fake->dialogs->shown.size();
    f->HibernateComputer1Click(nullptr);
    EXPECT_EQ(desk().powerRequests.back(), platform::PowerAction::Hibernate);
    ASSERT_EQ(f.fake->dialogs->shown.size(), shown + 1);
    EXPECT_EQ(lastMessage().text, QLatin1String("The system did not accept the request: Access denied"));
}

TEST_F(DesktopTools, RestartOnTheFirstStartWithRunAtStartupMakesTheAutostartEntryFirst)
{
    f->PromptOnRestart = false;
    f->RunAtStartup = true;
    f->TimesUsed = 2;
    f->RestartWindows3Click(nullptr);
    EXPECT_FALSE(f.fake->autostart->permanent);
    f->TimesUsed = 1;
    f->RestartWindows3Click(nullptr);
    EXPECT_TRUE(f.fake->autostart->permanent);
    EXPECT_EQ(desk().powerRequests,
              (QVector<platform::PowerAction>{platform::PowerAction::Reboot, platform::PowerAction::Reboot}));
}

TEST_F(DesktopTools, PreventScreenSaverHoldsItOffAndActivateLetsItRunAgain)
{
    ui::TPopupMenu menu(nullptr, QStringLiteral("Menu"));
    f->BuildToolsMenu(&menu);
    const auto active = [this] {
        std::optional<bool> told;
        f->AskScreenSaverActive([&told](bool a) { told = a; });
        return told;
    };
    f->PreventScreenSaver1Click(nullptr);
    EXPECT_TRUE(desk().screenSaverInhibited);
    EXPECT_TRUE(f->PreventScreenSaver1->Checked());
    EXPECT_EQ(active(), false);
    f->ActivateScreenSaverClick(nullptr);
    EXPECT_FALSE(desk().screenSaverInhibited);
    EXPECT_FALSE(f->PreventScreenSaver1->Checked());
    EXPECT_EQ(desk().screenSaverStarts, 1);
    EXPECT_EQ(active(), true);
}

// A request to the system whose service takes its time to answer (the desktop's authentication
// agent asking the user for a password, say): the window runs on meanwhile, under the busy
// cursor, and a second press of the command, or of another of its kind, asks nothing more; the
// answer, however late, does what the command does, and the next press asks again.
TEST_F(DesktopTools, ARequestToTheSystemIsAskedOnceWhileItsAnswerWaitsAndTheWindowRunsOn)
{
    ui::TPopupMenu menu(nullptr, QStringLiteral("Menu"));
    f->BuildToolsMenu(&menu);
    f->PromptOnRestart = false;
    struct Case {
        const char *name;
        void (UtilitiesModule::*command)(QObject *);
        std::function<int()> asked;    // the requests the system has had
        std::function<bool()> worked;  // the command did its work
    };
    const Case cases[] = {
        {"prevent", &UtilitiesModule::PreventScreenSaver1Click, [this] { return desk().screenSaverRequests; },
         [this] { return desk().screenSaverInhibited && f->PreventScreenSaver1->Checked(); }},
        {"activate", &UtilitiesModule::ActivateScreenSaverClick, [this] { return desk().screenSaverRequests; },
         [this] { return !desk().screenSaverInhibited && desk().screenSaverStarts == 1; }},
        {"turn off", &UtilitiesModule::TurnOffComputer1Click, [this] { return int(desk().powerRequests.size()); },
         [] { return true; }},
        {"hibernate", &UtilitiesModule::HibernateComputer1Click, [this] { return int(desk().powerRequests.size()); },
         [] { return true; }},
    };
    for (const Case &c : cases) {
        desk().late = true;
        const int before = c.asked();
        (*f.*c.command)(nullptr);
        ASSERT_EQ(c.asked(), before + 1) << c.name;
        EXPECT_EQ(f->cursor().shape(), Qt::BusyCursor) << c.name;
        // The window's timers fire while the answer waits.
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(1);
        EXPECT_TRUE(testsupport::waitFor([&ticks] { return ticks >= 3; })) << c.name;
        for (void (UtilitiesModule::*again)(QObject *) :
             {c.command, &UtilitiesModule::PreventScreenSaver1Click, &UtilitiesModule::RestartWindows3Click})
            (*f.*again)(nullptr);
        EXPECT_EQ(c.asked(), before + 1) << c.name;
        EXPECT_EQ(desk().waiting(), 1) << c.name;
        // Letting a held-off saver run again and then starting it are two answers in turn.
        while (desk().waiting() > 0)
            desk().answerAll();
        EXPECT_TRUE(c.worked()) << c.name;
        EXPECT_NE(f->cursor().shape(), Qt::BusyCursor) << c.name;
        EXPECT_TRUE(f.fake->dialogs->shown.isEmpty()) << c.name;
        desk().late = false;
    }
    // Answered, the command asks again.
    f->TurnOffComputer1Click(nullptr);
    EXPECT_EQ(desk().powerRequests.size(), 3);
}

// A desktop session where no screen saver runs: "Activate Screen Saver" and "Prevent Screen
// Saver" say so in plain words, not in the message bus's own, and give the step; the step taken
// (a screen saver running in the session), the same command works without a word. Once the bus's
// raw answer was quoted and no step given.
TEST_F(DesktopTools, WithoutAScreenSaverTheCommandsSayItPlainlyWithAStepThatWorks)
{
    struct Case {
        const char *name;
        void (UtilitiesModule::*command)(QObject *);
        const char *told;              // how the box begins
        const char *step;              // what it asks of the user
        std::function<bool()> worked;  // the command did its work
    };
    const Case cases[] = {
        {"activate", &UtilitiesModule::ActivateScreenSaverClick,
         "Velmiro cannot start the screen saver: no screen saver runs in this desktop session.",
         "To go on, turn on the screen saver or the screen lock in your desktop's settings",
         [this] { return desk().screenSaverStarts == 1; }},
        {"prevent", &UtilitiesModule::PreventScreenSaver1Click,
         "Velmiro cannot hold the screen saver off: no screen saver runs in this desktop session",
         "To go on, turn off the screen's blanking in your desktop's power or screen settings",
         [this] { return desk().screenSaverInhibited; }},
    };
    for (const Case &c : cases) {
        ui::TPopupMenu menu(nullptr, QStringLiteral("Menu"));
        f->BuildToolsMenu(&menu);
        desk().screenSaverService = false;
        f.fake->system->screenSaver = false;
        // The tick has seen that no screen saver may run.
        f->FollowScreenSaverState();
        const qsizetype before = f.fake->dialogs->shown.size();
        (*f.*c.command)(nullptr);
        ASSERT_EQ(f.fake->dialogs->shown.size(), before + 1) << c.name;
        const QString told = lastMessage().text;
        EXPECT_TRUE(told.startsWith(QLatin1String(c.told))) << c.name << ": " << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.step))) << c.name << ": " << told.toStdString();
        EXPECT_FALSE(told.contains("org.freedesktop")) << c.name << ": " << told.toStdString();
        EXPECT_FALSE(told.contains(".service files")) << c.name << ": " << told.toStdString();
        // The step: the session has a screen saver now.
        desk().screenSaverService = true;
        f.fake->system->screenSaver = true;
        (*f.*c.command)(nullptr);
        EXPECT_EQ(f.fake->dialogs->shown.size(), before + 1) << c.name << ": " << lastMessage().text.toStdString();
        EXPECT_TRUE(c.worked()) << c.name;
    }
}

// One failure, one message: each system command whose service fails says so in one box, and
// no helper that has told it already is followed by its caller telling it again. Activating the
// screen saver without a screen-saver service, after the tick has marked "Prevent Screen Saver"
// (a desktop without one cannot run it), once gave "did not answer" and then "could not be
// started".
TEST(SystemCommandFailures, EachFailureIsToldInOneBox)
{
    struct Case {
        const char *name;
        std::function<void(testsupport::FormFixture &)> fail;  // what fails, and what the user does
        const char *message;                                   // the one box begins so
    };
    const Case cases[] = {
        {"activate the screen saver after the tick marked it held off",
         [](testsupport::FormFixture &f) {
             f.fake->desktop->screenSaverService = false;
             f.fake->system->screenSaver = false;
             f->FollowScreenSaverState();
             ASSERT_TRUE(f->PreventScreenSaver1->Checked());
             f->ActivateScreenSaverClick(nullptr);
         },
         "Velmiro cannot start the screen saver: no screen saver runs in this desktop session."},
        {"activate the screen saver",
         [](testsupport::FormFixture &f) {
             f.fake->desktop->screenSaverService = false;
             f->ActivateScreenSaverClick(nullptr);
         },
         "The screen saver could not be started: "},
        {"prevent the screen saver",
         [](testsupport::FormFixture &f) {
             f.fake->desktop->screenSaverService = false;
             f->PreventScreenSaver1Click(nullptr);
         },
         "The screen saver did not answer: "},
        {"turn off",
         [](testsupport::FormFixture &f) {
             f.fake->desktop->powerAllowed = false;
             f->PromptOnRestart = false;
             f->TurnOffComputer1Click(nullptr);
         },
         "The system did not accept the request: "},
        {"restart",
         [](testsupport::FormFixture &f) {
             f.fake->desktop->powerAllowed = false;
             f->PromptOnRestart = false;
             f->RestartWindows3Click(nullptr);
         },
         "The system did not accept the request: "},
        {"hibernate",
         [](testsupport::FormFixture &f) {
             f.fake->desktop->powerAllowed = false;
             f->HibernateComputer1Click(nullptr);
         },
         "The system did not accept the request: "},
        {"eject",
         [](testsupport::FormFixture &f) {
             f.fake->desktop->drives = {QStringLiteral("/dev/sr0")};
             f.fake->desktop->ejectWorks = false;
             f->EjectCDClick(nullptr);
         },
         "Unable to open the drive /dev/sr0: "},
        {"a tool that is not installed", [](testsupport::FormFixture &f) { f->StartTool(utilities::Tool::Terminal); },
         "No "},
        {"a tool that does not start",
         [](testsupport::FormFixture &f) {
             f.fake->desktop->programs = {QStringLiteral("xterm")};
             f.fake->shell->startWorks = false;
             f->StartTool(utilities::Tool::Terminal);
         },
         "Unable to start "},
        {"run a program that does not start",
         [](testsupport::FormFixture &f) {
             f.fake->dialogs->inputAnswers = {QStringLiteral("frobnicate --now")};
             f.fake->shell->startWorks = false;
             f->RunProgram1Click(nullptr);
         },
         "Unable to start frobnicate"},
    };
    for (const Case &c : cases) {
        testsupport::FormFixture f{false};
        f->AppDir = f.fake->appDir();
        ui::TPopupMenu menu(nullptr, QStringLiteral("Menu"));
        f->BuildToolsMenu(&menu);
        c.fail(f);
        const QVector<testsupport::ShownMessage> &shown = f.fake->dialogs->shown;
        EXPECT_EQ(shown.size(), 1) << c.name << ": " << shown.size() << " boxes";
        if (shown.isEmpty())
            continue;
        EXPECT_TRUE(shown.front().text.startsWith(QLatin1String(c.message)))
            << c.name << ": " << shown.front().text.toStdString();
    }
}

TEST_F(DesktopTools, EjectWithShiftOnOneDriveOpensThatDriveAndWithoutADriveNothingHappens)
{
    f->EjectCDClick(nullptr);
    EXPECT_TRUE(desk().ejected.isEmpty());
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
    desk().drives = {QStringLiteral("/dev/sr0")};
    f.fake->keyboard->shift = true;
    f->EjectCDClick(nullptr);
    EXPECT_EQ(desk().ejected, QStringList{QStringLiteral("/dev/sr0")});
}

TEST_F(DesktopTools, DesktopIconCommandsSayPlainlyThatLinuxHasNone)
{
    ui::TPopupMenu menu(nullptr, QStringLiteral("Menu"));
    f->BuildToolsMenu(&menu);
    for (ui::TMenuItem *item : {f->SaveDesktop1, f->RestoreDesktop1, f->HideDesktopIconsInMenu})
        item->Click();
    ASSERT_EQ(f.fake->dialogs->shown.size(), 3);
    EXPECT_TRUE(
        lastMessage().text.startsWith(QLatin1String("Desktop icons cannot be saved, restored or hidden on Linux")));
}

}  // namespace
