// A held press repeats only while it holds. An up-down's arrow and a scroll bar's arrow (the
// toolkit's own control, which the layer does not wrap), held down through the window system,
// step again and again; then the button goes up, over the control or anywhere else, or
// something takes the press from the control: it is hidden or disabled, a menu or a box opens
// over it, another window takes the keyboard. From then on the control steps no more.
#include "shown_form_fixture.h"
#include "ui/range_controls.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

// A control that repeats while held: where the user holds it, and the value its steps change.
struct Held {
    QWidget *control;
    QPoint at;
    std::function<int()> value;
};

struct Kind {
    const char *name;
    std::function<Held(QWidget *form)> make;
};

const Kind kinds[] = {
    {"UpDown",
     [](QWidget *form) {
         auto *u = new ui::TUpDown(form, "UpDown7");
         u->setGeometry(10, 10, 17, 21);
         u->setMin(1753);
         u->setMax(2150);
         u->setPosition(2031);
         return Held{u, QPoint(8, 4), [u] { return u->Position(); }};  // the up arrow
     }},
    {"ToolkitScrollBar",
     [](QWidget *form) {
         auto *bar = new QScrollBar(Qt::Horizontal, form);
         bar->setGeometry(10, 50, 200, 17);
         bar->setRange(0, 1000);
         bar->show();
         return Held{bar, QPoint(195, 8), [bar] { return bar->value(); }};  // the right arrow
     }},
};

// What ends the press, the button still being held over the control unless it says otherwise.
struct Ending {
    const char *name;
    std::function<void(QWidget *control, QWidget *other)> end;
};

QPoint centreIn(QWidget *window) { return window->rect().center(); }

const Ending endings[] = {
    {"ReleasedOverIt",
     [](QWidget *c, QWidget *) {
         QTest::mouseRelease(c->window()->windowHandle(), Qt::LeftButton, {}, c->mapTo(c->window(), QPoint(2, 2)));
     }},
    {"ReleasedOverAnotherWindow",
     [](QWidget *, QWidget *other) {
         QTest::mouseRelease(other->windowHandle(), Qt::LeftButton, {}, centreIn(other));
     }},
    {"Hidden", [](QWidget *c, QWidget *) { c->hide(); }},
    {"Disabled", [](QWidget *c, QWidget *) { c->setEnabled(false); }},
    {"MenuOpened",
     [](QWidget *c, QWidget *) {
         auto *menu = new QMenu(c->window());
         menu->setAttribute(Qt::WA_DeleteOnClose);
         menu->addAction(QStringLiteral("Copy"));
         menu->popup(c->mapToGlobal(QPoint(0, 30)));
     }},
    {"BoxOpened",
     [](QWidget *c, QWidget *) {
         auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Velmiro"), QStringLiteral("Alarm"),
                                     QMessageBox::Ok, c->window());
         box->setAttribute(Qt::WA_DeleteOnClose);
         box->setWindowModality(Qt::ApplicationModal);
         box->show();
     }},
    {"AnotherWindowActive", [](QWidget *, QWidget *other) { other->activateWindow(); }},
};

// Lets the events of `ms` milliseconds run, as the time passes.
void pass(int ms) { QTest::qWait(ms); }

class HeldPress : public ShownForm, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(HeldPress, RepeatsWhileHeldAndStopsWhenThePressEnds)
{
    const Kind &kind = kinds[std::get<0>(GetParam())];
    const Ending &ending = endings[std::get<1>(GetParam())];
    QWidget other;
    other.setGeometry(500, 10, 200, 100);
    other.show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const Held held = kind.make(form.get());
    const int start = held.value();

    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, held.control->mapTo(form.get(), held.at));
    EXPECT_EQ(held.value(), start + 1) << "the press steps at once";
    pass(700);
    EXPECT_GT(held.value(), start + 3) << "the held button repeats";

    ending.end(held.control, &other);
    QCoreApplication::processEvents();
    const int ended = held.value();
    pass(300);
    EXPECT_EQ(held.value(), ended) << "the control goes on stepping";

    // The user lets go and closes what opened.
    QTest::mouseRelease(other.windowHandle(), Qt::LeftButton, {}, centreIn(&other));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != form.get() && w != &other)
            w->close();
}

INSTANTIATE_TEST_SUITE_P(Endings, HeldPress,
                         ::testing::Combine(::testing::Range(0, int(std::size(kinds))),
                                            ::testing::Range(0, int(std::size(endings)))),
                         [](const auto &info) {
                             return std::string(kinds[std::get<0>(info.param)].name) +
                                    endings[std::get<1>(info.param)].name;
                         });

}  // namespace
