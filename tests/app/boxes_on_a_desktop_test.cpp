// Message boxes shown for real on an X server with a window manager (Xvfb and openbox, started
// by this test), opened from windows the window manager keeps above the others: the main window
// with "Always On Top", the financial calculator and the event dialog. A user, acting through
// the X server on a thread of its own, opens a box from each window, sees that the window
// manager stacks it above that window and gives it the keyboard, answers it with a key press,
// and clicks the window again, which must take the click. Skipped only where Xvfb or openbox
// is not installed (scripts/setup installs both).
#include "organiser/event_dialog.h"
#include "support/desktop_user.h"
#include "ui/buttons.h"
#include "ui/menus.h"
#include "utilities/financial_calculator.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using testsupport::onWindowThread;
using testsupport::RealBoxesWindow;
using testsupport::Spot;
using testsupport::spotOf;
using testsupport::XUser;
using testsupport::xWindow;
using testsupport::XWindowId;

namespace {

// The box open now: its window and its text; none while no box is open.
struct OpenBox {
    XWindowId window = 0;
    QString text;
};

OpenBox openBox()
{
    return onWindowThread([] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return box && box->isVisible() ? OpenBox{xWindow(box), box->text()} : OpenBox{};
    });
}

// Keeps what the screen shows while a box is open, for a person to look at, when
// VELMIRO_BOX_SCREENSHOTS names a folder (an XWD picture; xwdtopnm reads it).
void keepScreen(const char *name)
{
    const QString folder = qEnvironmentVariable("VELMIRO_BOX_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    const QString to = QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".xwd"));
    QFile::remove(to);
    QFile::copy(testsupport::TheDesktop()->frameBufferFile(), to);
}

// The user waits for a box opened from `opener`, which says `text`, and checks what the window
// manager did with it: above the opener, with nothing of the program's over it, with the
// keyboard. Then answers it with Return, as a user who reads it does.
void seeAndAnswerBox(XUser &x, XWindowId opener, const QString &text, const char *screenName)
{
    OpenBox box;
    ASSERT_TRUE(XUser::waitFor(
        [&] {
            box = openBox();
            return box.window && x.viewable(box.window) && x.stacking().contains(box.window);
        },
        15000))
        << "no box on the screen";
    EXPECT_EQ(box.text, text);
    // The window manager has placed it and given it the keyboard within a moment.
    XUser::waitFor([&] { return x.focus() == box.window; }, 15000);
    keepScreen(screenName);

    const QList<XWindowId> stack = x.stacking();
    EXPECT_GT(stack.indexOf(box.window), stack.indexOf(opener)) << "the box is stacked under its window";
    const QRect boxArea = x.screenRect(box.window);
    for (qsizetype i = stack.indexOf(box.window) + 1; i < stack.size(); ++i)
        EXPECT_FALSE(x.viewable(stack[i]) && x.screenRect(stack[i]).intersects(boxArea))
            << "window " << stack[i] << " lies over the box";
    EXPECT_EQ(x.focus(), box.window) << "the box does not have the keyboard";

    x.key("Return");
    EXPECT_TRUE(XUser::waitFor([&] { return openBox().window == 0; }, 15000)) << "Return did not answer the box";
}

class BoxesOnADesktop : public testsupport::OnTheTestDesktop {};

TEST_F(BoxesOnADesktop, AboutBoxOfTheMainWindowKeptOnTopIsAboveItAndTheMenuOpensAfter)
{
    RealBoxesWindow w;
    w->SetAlwaysOnTop(true);
    ui::TMenuItem *top = w->MainMenu1->Items(0);
    ui::TMenuItem *about = nullptr;
    testsupport::actAsUser([&](XUser &x) {
        const XWindowId main = onWindowThread([&] { return xWindow(w.form.get()); });
        ASSERT_TRUE(XUser::waitFor([&] { return x.viewable(main) && x.keptAbove(main); }, 15000))
            << "the main window is not kept on top";
        // The menu bar's entry, then "About Velmiro ..." in the menu it opens.
        const Spot entry = onWindowThread([&] {
            return Spot{xWindow(w.form.get()),
                        w->MainMenu1->mapTo(w.form.get(), w->MainMenu1->actionGeometry(top).center())};
        });
        auto menuOpen = [&] { return onWindowThread([&] { return top->menu()->isVisible(); }); };
        x.click(x.toScreen(entry.window, entry.at));
        ASSERT_TRUE(XUser::waitFor(menuOpen, 15000)) << "the main menu did not open";
        const Spot item = onWindowThread([&] {
            for (QAction *a : top->menu()->actions())
                if (a->objectName() == QLatin1String("AboutVL20021"))
                    about = static_cast<ui::TMenuItem *>(a);
            return Spot{xWindow(top->menu()), top->menu()->actionGeometry(about).center()};
        });
        x.click(x.toScreen(item.window, item.at));
        seeAndAnswerBox(x, main,
                        QStringLiteral("Velmiro 2009\nv1.00, free software under the GNU General Public Licence"),
                        "about-over-main-window");
        // The window takes clicks again: its menu opens.
        x.click(x.toScreen(entry.window, entry.at));
        EXPECT_TRUE(XUser::waitFor(menuOpen, 15000)) << "the main menu no longer opens";
        x.key("Escape");
    });
}

// A dialog kept on top: a click on `opens` shows a box saying `text`; once the box is answered,
// a click on `closes` closes the dialog.
void boxOfADialog(QWidget &dialog, QWidget *opens, const QString &text, QWidget *closes, const char *screenName)
{
    testsupport::actAsUser([&](XUser &x) {
        const Spot open = spotOf(opens), close = spotOf(closes);
        ASSERT_TRUE(XUser::waitFor([&] { return x.viewable(open.window) && x.keptAbove(open.window); }, 15000));
        x.click(x.toScreen(open.window, open.at));
        seeAndAnswerBox(x, open.window, text, screenName);
        x.click(x.toScreen(close.window, close.at));
        EXPECT_TRUE(XUser::waitFor([&] { return !onWindowThread([&] { return dialog.isVisible(); }); }, 15000))
            << "the dialog takes no click after its box";
    });
}

TEST_F(BoxesOnADesktop, FinancialCalculatorBoxIsAboveItAndExitWorksAfter)
{
    RealBoxesWindow w;
    w->BitBtn5Click(nullptr);  // "Mortgage Calculator"
    TFc_Form1 &calculator = *w->Fc_Form1;
    calculator.MortgageAmountEdit->setText(QStringLiteral("1000"));
    calculator.MortgageRateEdit->setText(QStringLiteral("100"));
    calculator.MortgageTermEdit->setText(QStringLiteral("12"));
    boxOfADialog(calculator, calculator.CalcBtn, QStringLiteral("Invalid Interest Rate"), calculator.ExitBtn,
                 "box-over-calculator");
}

TEST_F(BoxesOnADesktop, EventDialogBoxIsAboveItAndCancelWorksAfter)
{
    RealBoxesWindow w;
    w->NewEventButtonClick(nullptr);
    TForm2 &dialog = *w->Form2;
    boxOfADialog(dialog, dialog.SaveButton, QStringLiteral("You must give your event a name!"), dialog.CancelButton,
                 "box-over-event-dialog");
}

}  // namespace

// The cases run on a desktop started once for them, before the application connects to it.
int main(int argc, char **argv) { return testsupport::RunOnTestDesktop(argc, argv); }
