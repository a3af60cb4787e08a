// The main window's secondary windows as a desktop user meets them: Escape, pressed in one of
// them, closes it (and leaves the main window alone), and the buttons that show pictures of the
// main image list show them however late their window is made.
#include "support/form_fixture.h"
#include "support/qt_print.h"

#include "app/help_window.h"
#include "organiser/event_dialog.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "worldtime/atomic_form.h"

#include <QApplication>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

namespace {

// A button and the picture of the main image list it shows.
struct PictureOf {
    const char *name;
    int index;
};

struct LateWindowCase {
    const char *name;
    std::function<QWidget *(TForm1 &)> open;
    std::vector<PictureOf> buttons;
};

QImage asImage(const QIcon &icon)
{
    return icon.isNull() ? QImage() : icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// The windows are opened after the start, from pages made when first shown.
TEST(SecondaryWindows, ButtonsOfWindowsMadeAfterTheStartShowTheirPictures)
{
    const LateWindowCase cases[] = {
        {"Alarm Clock",
         [](TForm1 &f) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgOptions);
             ui::userClick(f.AlarmClockButton);
             return f.AlarmWindow;
         },
         {{"BitBtn22", 19}, {"BitBtn23", 55}}},
        {"Create New Event",
         [](TForm1 &f) -> QWidget * {
             ui::userSelectTab(f.PageControl1, pgEventEditor);
             ui::userClick(f.NewEventButton);
             return f.Form2;
         },
         {{"CalendarButton", 51}, {"CancelButton", 52}, {"SaveButton", 50}}},
    };
    for (const LateWindowCase &c : cases) {
        testsupport::FormFixture f{false, true};
        f.start();
        QWidget *window = c.open(*f);
        ASSERT_NE(window, nullptr) << c.name;
        ASSERT_TRUE(window->isVisible()) << c.name;
        for (const PictureOf &b : c.buttons) {
            auto *button = window->findChild<QAbstractButton *>(QLatin1String(b.name));
            ASSERT_NE(button, nullptr) << c.name << " " << b.name;
            EXPECT_FALSE(button->icon().isNull()) << c.name << ": " << b.name << " is a blank square";
            EXPECT_TRUE(asImage(button->icon()) ==
                        f->ImageList1->GetBitmap(b.index).toImage().convertToFormat(QImage::Format_ARGB32))
                << c.name << ": " << b.name << " does not show picture " << b.index;
        }
    }
}
