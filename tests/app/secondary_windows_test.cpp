// The main window's secondary windows as a desktop user meets them: Escape, pressed in one of
// them, closes it (and leaves the main window alone).
#include "support/form_fixture.h"
#include "support/qt_print.h"

#include "app/help_window.h"
#include "ui/buttons.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "worldtime/atomic_form.h"

#include <QApplication>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window as the user opens it, and the control inside it that has the keyboard.
struct OpenedWindow {
    QWidget *window = nullptr;
    QWidget *focus = nullptr;
};

struct EscapeCase {
    const char *name;
    std::function<OpenedWindow(TForm1 &)> open;
};

const EscapeCase kEscapeCases[] = {
    {"the Help window (F1 on the main window), reading the manual",
     [](TForm1 &f) {
         ui::userKey(&f, Qt::Key_F1);
         return OpenedWindow{f.HelpViewer, f.HelpViewer ? f.HelpViewer->Browser() : nullptr};
     }},
    {"the Alarm Clock window (Options page), on its sound list",
     [](TForm1 &f) {
         ui::userSelectTab(f.PageControl1, pgOptions);
         ui::userClick(f.AlarmClockButton);
         return OpenedWindow{f.AlarmWindow, f.ComboBox9};
     }},
    {"the Atomic Clock window (Options page), in its server box",
     [](TForm1 &f) {
         ui::userSelectTab(f.PageControl1, pgOptions);
         ui::userClick(f.BitBtn56);
         TAtomicForm &w = f.AtomicForm();
         return OpenedWindow{&w, w.ComboBox1};
     }},
};

}  // namespace

TEST(SecondaryWindows, EscapeClosesTheHelpAlarmClockAndAtomicClockWindows)
{
    for (const EscapeCase &c : kEscapeCases) {
        testsupport::FormFixture f{false, true};
        f.start();
        const OpenedWindow w = c.open(*f);
        ASSERT_NE(w.window, nullptr) << c.name;
        ASSERT_TRUE(w.window->isVisible()) << c.name;
        ASSERT_NE(w.focus, nullptr) << c.name;
        w.focus->setFocus();
        // The key goes to the control that has the focus, as the keyboard sends it.
        ui::userKey(w.window->focusWidget() ? w.window->focusWidget() : w.window, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(w.window->isVisible()) << c.name;
        EXPECT_TRUE(f->isVisible()) << c.name << ": the main window keeps its place";
    }
}
