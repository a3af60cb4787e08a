// Which window a box or standard dialog belongs to, and whether it is kept on top: the rules
// that make the window manager stack it above the window it was opened from. Offscreen, without
// a window manager; tests/app/boxes_on_a_desktop_test.cpp shows the boxes under a real one.
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "support/qt_app.h"
#include "support/scoped_env.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using testsupport::waitFor;

namespace {

struct Windows : ::testing::Test {
    void SetUp() override { testsupport::ensureQtApp(); }
    // A shown top-level window, kept on top when asked.
    QWidget *window(bool keptOnTop = false)
    {
        auto w = std::make_unique<QWidget>(nullptr, keptOnTop ? Qt::Window | Qt::WindowStaysOnTopHint : Qt::Window);
        w->resize(200, 100);
        w->show();
        windows_.push_back(std::move(w));
        return windows_.back().get();
    }
    void activate(QWidget *w)
    {
        w->activateWindow();
        ASSERT_TRUE(waitFor([w] { return QApplication::activeWindow() == w; }, 2000));
    }
    void noActiveWindow()
    {
        QApplication::setActiveWindow(nullptr);
        ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == nullptr; }, 2000));
    }
    std::vector<std::unique_ptr<QWidget>> windows_;
};

TEST_F(Windows, NoBoxHasAnOwnerWhileNoWindowIsShown) { EXPECT_EQ(platform::BoxOwnerWindow(), nullptr); }

TEST_F(Windows, TheNamedWindowOwnsBoxesBeforeTheActiveOneAndOnlyWhileShown)
{
    QWidget *active = window(), *named = window();
    activate(active);
    EXPECT_EQ(platform::BoxOwnerWindow(), active);
    {
        const platform::BoxOwner owner(named);
        EXPECT_EQ(platform::BoxOwnerWindow(), named);
        {
            // An inner name wins; when it ends, the outer one is back.
            QWidget *inner = window();
            const platform::BoxOwner innerOwner(inner);
            EXPECT_EQ(platform::BoxOwnerWindow(), inner);
        }
        EXPECT_EQ(platform::BoxOwnerWindow(), named);
        named->hide();
        EXPECT_EQ(platform::BoxOwnerWindow(), active) << "a hidden window owns no box";
    }
    EXPECT_EQ(platform::BoxOwnerWindow(), active);
}

TEST_F(Windows, AMenuStandsForTheWindowItBelongsTo)
{
    QWidget *w = window();
    QMenu menu(w);
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(waitFor([&] { return menu.isVisible(); }));
    const platform::BoxOwner owner(&menu);
    EXPECT_EQ(platform::BoxOwnerWindow(), w);
    menu.hide();
}

TEST_F(Windows, WithoutAnActiveWindowTheFallbackThenAWindowKeptOnTopOwnsTheBox)
{
    QWidget *plain = window(), *onTop = window(true), *fallback = window();
    Q_UNUSED(plain);
    noActiveWindow();
    EXPECT_EQ(platform::BoxOwnerWindow(fallback), fallback);
    EXPECT_EQ(platform::BoxOwnerWindow(), onTop);
    onTop->hide();
    EXPECT_EQ(platform::BoxOwnerWindow(), nullptr);
}

TEST_F(Windows, ADialogIsKeptOnTopWhileAnotherShownWindowIs)
{
    QWidget *onTop = window(true);
    QWidget dialog(nullptr, Qt::Dialog);
    platform::KeepAboveWindowsOnTop(&dialog);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // Shown again once no window is kept on top, it is not kept on top either.
    onTop->hide();
    platform::KeepAboveWindowsOnTop(&dialog);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // A dialog kept on top for its own sake stays so.
    platform::KeepAboveWindowsOnTop(&dialog, true);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

// A window the user asks for comes up shown, not minimised, active, and kept on top while another
// window of the program is (or for its own sake), however it was before.
TEST_F(Windows, AWindowAskedForComesUpActiveWhateverItWas)
{
    QWidget *other = window();
    const struct {
        const char *name;
        std::function<void(QWidget &)> before;
        bool anotherKeptOnTop;
        bool keptOnTopItself;
        bool keptOnTop;
    } cases[] = {
        {"never shown", [](QWidget &) {}, false, false, false},
        {"hidden", [](QWidget &w) { w.show(), w.hide(); }, true, false, true},
        {"minimised", [](QWidget &w) { w.showMinimized(); }, false, false, false},
        {"shown behind another", [](QWidget &w) { w.show(); }, false, true, true},
        {"kept on top before, shown again alone",
         [](QWidget &w) {
             platform::SetWindowFlagInPlace(&w, Qt::WindowStaysOnTopHint, true);
             w.show();
         },
         false, false, false},
    };
    for (const auto &c : cases) {
        QWidget w(nullptr, Qt::Window);
        w.resize(100, 50);
        c.before(w);
        QWidget *onTop = c.anotherKeptOnTop ? window(true) : nullptr;
        activate(other);
        platform::ShowInFront(&w, c.keptOnTopItself);
        EXPECT_TRUE(w.isVisible()) << c.name;
        EXPECT_FALSE(w.isMinimized()) << c.name;
        EXPECT_EQ(bool(w.windowFlags() & Qt::WindowStaysOnTopHint), c.keptOnTop) << c.name;
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == &w; }, 2000)) << c.name;
        if (onTop)
            onTop->hide();
    }
}

// What a real box or dialog was made with, noted while it is open; then it is closed unanswered.
struct Opened {
    QWidget *parent = nullptr;
    bool keptOnTop = false;
    bool modal = false;
};

Opened openAndClose(const std::function<void(platform::Dialogs &)> &open)
{
    const testsupport::ScopedEnv attended("VELMIRO_UNATTENDED", nullptr);
    std::unique_ptr<platform::Dialogs> dialogs = platform::makeRealDialogs();
    Opened seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            seen = {box->parentWidget(), bool(box->windowFlags() & Qt::WindowStaysOnTopHint), box->isModal()};
            box->done(QDialog::Rejected);
        }
    });
    look.start(10);
    open(*dialogs);
    return seen;
}

TEST_F(Windows, EveryRealBoxAndDialogBelongsToTheActiveWindowAndIsKeptOnTopWithIt)
{
    using platform::MsgKind;
    const struct {
        const char *name;
        std::function<void(platform::Dialogs &)> open;
    } cases[] = {
        {"message box",
         [](platform::Dialogs &d) { d.messageBox(MsgKind::Warning, "Velmiro", "Text", platform::BtnOk); }},
        {"box with captions",
         [](platform::Dialogs &d) {
             d.messageBoxWithCaptions(MsgKind::Confirmation, "Text", platform::BtnYes | platform::BtnNo, {"A", "B"},
                                      platform::BtnYes);
         }},
        {"input box",
         [](platform::Dialogs &d) {
             QString text;
             d.inputQuery("Caption", "Prompt", text);
         }},
        {"file to open", [](platform::Dialogs &d) { d.openFileName("Open", QString(), QString()); }},
        {"file to save", [](platform::Dialogs &d) { d.saveFileName("Save", QString(), QString()); }},
        {"folder", [](platform::Dialogs &d) { d.existingDirectory("Folder", QString()); }},
        {"colour",
         [](platform::Dialogs &d) {
             int colour = 0xFF;
             d.chooseColour(colour);
         }},
    };
    QWidget *owner = window(true);
    activate(owner);
    for (const auto &c : cases) {
        const Opened seen = openAndClose(c.open);
        EXPECT_EQ(seen.parent, owner) << c.name;
        EXPECT_TRUE(seen.keptOnTop) << c.name;
        EXPECT_TRUE(seen.modal) << c.name;
    }
}

// When a box closes, the window it came from is active again, also after the window manager has
// made another window active meanwhile, as it does when a box goes; the command that opened the
// box goes on with the answer, and a box it opens next belongs to that window too. Once the
// command has returned, the window comes to the front again (the command may have stacked
// another window over it), unless the command brought up another window itself, which then
// has the front and the command's next box.
TEST_F(Windows, ABoxGivesItsWindowTheFrontAndTheCommandsNextBoxBack)
{
    const struct {
        const char *name;
        bool bringsUpOther;
    } cases[] = {{"the window manager activates another window", false},
                 {"the command brings up another window", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *from = window(), *other = window();
        activate(from);
        QWidget *nextBoxOwner = nullptr;
        bool done = false;
        // The command, run from the event loop as a click's handler is.
        QTimer::singleShot(0, [&] {
            const Opened first = openAndClose([](platform::Dialogs &d) {
                d.messageBox(platform::MsgKind::Error, "Velmiro", "Text", platform::BtnOk);
            });
            EXPECT_EQ(first.parent, from);
            if (c.bringsUpOther)
                platform::ShowInFront(other);
            else
                QApplication::setActiveWindow(other);
            nextBoxOwner = platform::BoxOwnerWindow();
            done = true;
        });
        ASSERT_TRUE(waitFor([&] { return done; }, 5000));
        QWidget *front = c.bringsUpOther ? other : from;
        EXPECT_EQ(nextBoxOwner, front);
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == front; }, 2000));
    }
}

}  // namespace
