// Every window a user opens comes up in front, on an X server with a window manager (Xvfb and
// openbox, started by this test). With each window that is kept on top open in turn (the main
// window with "Always On Top", the calculators, Zoom, ...), each other window the program opens
// from a menu, a button or a key is opened the way its command opens it; the window manager's
// stacking and the keyboard focus then say whether it came up above every window of the program
// it overlaps and above the window kept on top, with the keyboard. Asked for again while it is
// open under the window kept on top, it comes to the front the same way. One start of the program
// serves every pair. Skipped only where Xvfb or openbox is not installed (scripts/setup installs
// both).
//
// VELMIRO_FRONT_SCREENSHOTS=folder keeps what the screen shows for each pair as a PNG.
#include "app/velmiro_application.h"
#include "print/core/fake_printer_access.h"
#include "print/prev_form.h"
#include "support/form_fixture.h"
#include "support/qt_print.h"
#include "support/window_openings.h"
#include "support/x_desktop.h"
#include "ui/buttons.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "utilities/zoom_form.h"
#include "worldtime/desk_clock_form.h"

#include <QApplication>
#include <QDir>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using testsupport::WindowOpening;
using testsupport::XDesktop;
using testsupport::XUser;
using testsupport::XWindowId;

namespace {

testsupport::TestDesktop *desktopOfTheRun = nullptr;
XDesktop *desktop = nullptr;

// The X window of a widget's window, asked of its handle.
XWindowId xWindow(QWidget *w) { return w->window()->windowHandle()->winId(); }

// Polls pred while the program handles its events, as a user waits for the screen to settle.
bool settle(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (pred())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
}

// The program, started once: printing goes to a fake printer (the preview is the program's own
// window), and the display lets it read the screen (the magnifier).
struct Program {
    printtest::FakePrinterAccess printers = printtest::FakePrinterAccess::withPrinter(100, 100);
    std::unique_ptr<print::PreviewWindowRunner> previewer;
    std::unique_ptr<print::TPreviewPrinter> document = std::make_unique<print::TPreviewPrinter>(printers);
    testsupport::FormFixture f{[](testsupport::FakePlatform &p) {
                                   p.machine->screenPicture = QImage(1024, 768, QImage::Format_RGB32);
                                   p.machine->screenPicture.fill(Qt::darkCyan);
                               },
                               false, true};
    Program()
    {
        // The preview takes the main window out of the top layer as it opens, as the
        // program's own print engine has it do.
        previewer = std::make_unique<print::PreviewWindowRunner>(*f.fake->dialogs, f.form.get(), [this] {
            if (f->AlwaysOnTop)
                f->SetAlwaysOnTop(false);
        });
        document->TextOptions.PageNumText = QStringLiteral("Page %d");
        document->SetPreviewRunner(previewer.get());
        f->PreviewPrinter1 = document.get();
        f.start();
        settle([this] { return f->windowHandle() && f->windowHandle()->isExposed(); }, 15000);
    }
};

Program *program = nullptr;
std::unique_ptr<XUser> user;

// How a window is opened: those of the shared table, and the preview, which it cannot hold
// (it is modal).
struct Opening {
    std::string name;
    std::function<QWidget *(TForm1 &)> open;
    bool modal = false;  // open() returns when the window is closed
};

const std::vector<Opening> &openings()
{
    static const std::vector<Opening> list = [] {
        std::vector<Opening> out;
        // The table's windows that a user opens; the start's own reopening of the desk clock
        // and the main window's pages are not windows a user opens, and the page number box
        // opens only from inside the preview's own loop.
        for (const WindowOpening &o : testsupport::WindowOpenings()) {
            const std::string name = o.name;
            if (name != "DeskClockCompact" && name != "MiniView" && name != "MiniViewJulian" && name != "GoToPage")
                out.push_back({name, o.open});
        }
        out.push_back({"PrintPreview",
                       [](TForm1 &f) -> QWidget * {
                           ui::userSelectTab(f.PageControl1, pgReports);
                           ui::userClick(f.SpeedButton37);  // "Preview"
                           return nullptr;
                       },
                       true});
        return out;
    }();
    return list;
}

const Opening &opening(const std::string &name)
{
    for (const Opening &o : openings())
        if (o.name == name)
            return o;
    throw std::logic_error("no opening " + name);
}

// A window kept on top, opened as the user opens it; `same` names the opening of the same
// window, which is not opened over it.
struct Keeper {
    const char *name;
    const char *same;
    std::function<QWidget *(TForm1 &)> open;
};

QWidget *openAs(const char *name, TForm1 &f) { return opening(name).open(f); }

// The user ticks or clears "Always On Top" on the Options page.
void alwaysOnTop(TForm1 &f)
{
    ui::userSelectTab(f.PageControl1, pgOptions);
    ui::userToggle(f.OnTopCheckBox);
}

const std::vector<Keeper> &keepers()
{
    static const std::vector<Keeper> list = {
        {"MainWindowAlwaysOnTop", "",
         [](TForm1 &f) -> QWidget * {
             if (!f.AlwaysOnTop)
                 alwaysOnTop(f);
             f.raise();
             f.activateWindow();
             return &f;
         }},
        {"ConvertForm", "ConvertForm", [](TForm1 &f) { return openAs("ConvertForm", f); }},
        {"FinancialCalculator", "FinancialCalculator", [](TForm1 &f) { return openAs("FinancialCalculator", f); }},
        {"Zoom", "Zoom", [](TForm1 &f) { return openAs("Zoom", f); }},
        {"TimeSync", "TimeSync", [](TForm1 &f) { return openAs("TimeSync", f); }},
        {"ReplaceFavourite", "ReplaceFavourite", [](TForm1 &f) { return openAs("ReplaceFavourite", f); }},
        // Compact with "On Top?" ticked, which the desk clock's second makes top-most.
        {"DeskClockOnTop", "DeskClock",
         [](TForm1 &f) -> QWidget * {
             f.OpenDeskClockMinimised();
             if (!f.Form6->CheckBox2->Checked())
                 ui::userToggle(f.Form6->CheckBox2);
             f.Form6->Timer1Timer(nullptr);
             return f.Form6;
         }},
        {"NewCity", "NewCity", [](TForm1 &f) { return openAs("NewCity", f); }},
        {"CompareLocations", "CompareLocations", [](TForm1 &f) { return openAs("CompareLocations", f); }},
        {"EventDialog", "EventDialog", [](TForm1 &f) { return openAs("EventDialog", f); }},
        {"FileOperations", "FileOperations", [](TForm1 &f) { return openAs("FileOperations", f); }},
        {"Tips", "Tips", [](TForm1 &f) { return openAs("Tips", f); }},
    };
    return list;
}

// What is wrong with where a window came up; empty when it is in front with the keyboard.
QString notInFront(XWindowId window, XWindowId keeper)
{
    if (!user->viewable(window))
        return QStringLiteral("not on the screen");
    const QList<XWindowId> stack = user->stacking();
    const qsizetype at = stack.indexOf(window);
    if (at < 0)
        return QStringLiteral("not managed by the window manager");
    QStringList wrong;
    if (keeper != window && stack.indexOf(keeper) > at)
        wrong << QStringLiteral("under \"%1\", which is kept on top").arg(user->title(keeper));
    const QRect area = user->screenRect(window);
    for (qsizetype i = at + 1; i < stack.size(); ++i)
        if (stack[i] != keeper && user->viewable(stack[i]) && user->screenRect(stack[i]).intersects(area))
            wrong << QStringLiteral("under \"%1\"").arg(user->title(stack[i]));
    const XWindowId focus = user->focus();
    if (focus != window)
        wrong << QStringLiteral("the keyboard is with \"%1\"").arg(user->title(focus));
    return wrong.join(QStringLiteral("; "));
}

void keepScreen(const std::string &name)
{
    const QString folder = qEnvironmentVariable("VELMIRO_FRONT_SCREENSHOTS");
    if (!folder.isEmpty())
        user->screen().save(QDir(folder).filePath(QString::fromStdString(name) + QStringLiteral(".png")));
}

// Whether the window manager has the window in front with the keyboard and the program has
// seen it so (it then has nothing of its showing left to do); what is wrong when not.
QString inFrontBoth(QWidget *window, XWindowId keeper)
{
    QString wrong = notInFront(xWindow(window), keeper);
    if (wrong.isEmpty() && QApplication::activeWindow() != window)
        wrong = QStringLiteral("the program does not see it active");
    return wrong;
}

// Before a look at the screen: the window manager has handled all the program asked of it, so
// that the look sees its answer and not the state from before (a command that lets go of "kept
// on top" and takes it again, as the desk clock's does, leaves the window shown as kept on top
// until the window manager reads the first of the two).
void windowManagerCaughtUp()
{
    testsupport::sendToolkitRequests();
    EXPECT_TRUE(user->windowManagerCaughtUp()) << "the window manager does not answer";
}

// Waits for the window to come up in front; answers what is wrong once the wait is over.
QString lookAt(QWidget *window, XWindowId keeper, const std::string &screenName)
{
    windowManagerCaughtUp();
    QString wrong;
    settle([&] { return (wrong = inFrontBoth(window, keeper)).isEmpty(); }, 15000);
    keepScreen(screenName);
    return wrong;
}

void closeWindow(QWidget *window)
{
    window->close();
    const XWindowId id = xWindow(window);
    settle([&] { return !user->viewable(id); }, 15000);
}

// The program on the desktop, started for the first case that runs and kept for the others.
class OnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!desktopOfTheRun->installed())
            GTEST_SKIP() << desktopOfTheRun->why().toStdString();
        if (!desktop)
            FAIL() << desktopOfTheRun->why().toStdString();
        if (!program)
            program = new Program;
    }
    TForm1 &form() { return *program->f; }

    // The user goes back to the main window for the command, as a click on it does.
    void backToMainWindow()
    {
        form().activateWindow();
        const XWindowId main = xWindow(&form());
        settle([&] { return user->focus() == main && QApplication::activeWindow() == &form(); }, 15000);
    }
    // Opens a modal window, looks at it from inside its own loop, and closes it; what is wrong.
    QString openModal(const Opening &o, XWindowId keeper, const std::string &screenName)
    {
        QString wrong = QStringLiteral("did not open");
        QTimer::singleShot(0, [&] {
            QWidget *window = nullptr;
            settle([&] { return (window = QApplication::activeModalWidget()) != nullptr; }, 15000);
            if (window) {
                wrong = lookAt(window, keeper, screenName);
                window->close();
            }
        });
        o.open(form());
        return wrong;
    }
};

class WindowsInFront : public OnTheDesktop, public ::testing::WithParamInterface<std::size_t> {
protected:
    // Opens the window kept on top as the user does, or asks for it again: it is kept on top and
    // comes to the front with the keyboard, over the window opened before. The main window stays
    // under the windows it owns, as a window manager keeps a window's dialogs above it.
    QWidget *openKeeper(const Keeper &k)
    {
        QWidget *w = k.open(form());
        if (!w)
            return nullptr;
        const XWindowId id = xWindow(w);
        windowManagerCaughtUp();
        QString wrong;
        settle(
            [&] {
                return user->keptAbove(id) && (wrong = w == &form() ? QString() : inFrontBoth(w, id)).isEmpty() &&
                       QApplication::activeWindow() == w;
            },
            2000);
        EXPECT_TRUE(user->keptAbove(id)) << k.name << " is not kept on top";
        EXPECT_EQ(wrong, QString()) << k.name;
        return w;
    }
};

TEST_P(WindowsInFront, EveryWindowOpensAboveIt)
{
    const Keeper &k = keepers()[GetParam()];
    QWidget *keeper = nullptr;
    for (const Opening &o : openings()) {
        if (o.name == k.same)
            continue;
        SCOPED_TRACE(o.name + " opened with " + k.name + " open");
        keeper = openKeeper(k);
        ASSERT_NE(keeper, nullptr) << k.name << " did not open";
        const XWindowId keeperId = xWindow(keeper);
        backToMainWindow();
        const std::string screenName = std::string(k.name) + "-" + o.name;
        if (o.modal) {
            EXPECT_EQ(openModal(o, keeperId, screenName), QString()) << o.name;
            continue;
        }
        QWidget *window = o.open(form());
        ASSERT_NE(window, nullptr) << o.name << " did not open";
        EXPECT_EQ(lookAt(window, keeperId, screenName), QString()) << o.name;
        // Asked for again while open, under the window kept on top.
        openKeeper(k);
        backToMainWindow();
        o.open(form());
        EXPECT_EQ(lookAt(window, keeperId, screenName + "-again"), QString()) << o.name << " asked for again";
        closeWindow(window);
    }
    if (keeper == &form())
        alwaysOnTop(form());
    else if (keeper)
        closeWindow(keeper);
}

INSTANTIATE_TEST_SUITE_P(KeptOnTop, WindowsInFront, ::testing::Range(std::size_t(0), keepers().size()),
                         [](const ::testing::TestParamInfo<std::size_t> &info) {
                             return std::string(keepers()[info.param].name);
                         });

// The main window's options that change how the window manager treats it ("Always On Top",
// "Hide Title Bar", and "Always On Top" let go around an alarm's prompt) change it where it is:
// the windows it owns stay its own, and a window opened later comes up above them.
TEST_F(OnTheDesktop, WindowsOfTheMainWindowStayItsOwnWhenItsOptionsChange)
{
    TForm1 &f = form();
    QWidget *calculator = opening("ConvertForm").open(f);
    ui::userSelectTab(f.PageControl1, pgOptions);
    ui::userClick(f.AlarmClockButton);
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"Always On Top ticked", [&] { ui::userToggle(f.OnTopCheckBox); }},
        {"an alarm's note asked for", [&] { ui::userClick(f.BitBtn22); }},
        {"Always On Top cleared", [&] { ui::userToggle(f.OnTopCheckBox); }},
        {"Hide Title Bar ticked", [&] { ui::userToggle(f.CheckBox19); }},
        {"Hide Title Bar cleared", [&] { ui::userToggle(f.CheckBox19); }},
    };
    for (const auto &[change, make] : changes) {
        make();
        windowManagerCaughtUp();
        auto owned = [&] {
            const XWindowId main = xWindow(&f);
            return user->viewable(main) && user->transientFor(xWindow(calculator)) == main &&
                   user->transientFor(xWindow(f.AlarmWindow)) == main;
        };
        EXPECT_TRUE(settle(owned, 15000)) << change << ": the main window's windows are no longer its own";
    }
    ASSERT_FALSE(f.AlwaysOnTop);
    ASSERT_FALSE(f.HideTitleBar);
    backToMainWindow();
    EXPECT_EQ(openModal(opening("PrintPreview"), xWindow(calculator), "options-changed-PrintPreview"), QString());
    closeWindow(f.AlarmWindow);
    closeWindow(calculator);
}

}  // namespace

// The desktop is started once, in a home of its own, before the application connects to it.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    testsupport::TestDesktop on;
    desktopOfTheRun = &on;
    desktop = on.get();
    std::unique_ptr<VelmiroApplication> app;
    if (desktop) {
        user = std::make_unique<XUser>(desktop->display());
        app = std::make_unique<VelmiroApplication>(on.argc(), on.argv());
    }
    const int result = RUN_ALL_TESTS();
    delete program;
    program = nullptr;
    app.reset();
    user.reset();
    return result;
}
