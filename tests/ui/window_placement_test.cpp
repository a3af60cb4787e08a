// Where secondary windows open: centred on the main window, or beside it, always inside the
// screen's work area; and the main window's own windows placed so when they open.
#include "support/qt_app.h"
#include "ui/window_placement.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QRect kWork(0, 30, 1280, 770);  // a panel of 30 pixels at the top

// A window of the frame's size placed for an owner at that rectangle.
struct PlacementCase {
    const char *name;
    QSize frame;
    QRect owner;
    QPoint expected;
};

TEST(WindowPlacement, CentredOnTheOwnerInsideTheWorkArea)
{
    const PlacementCase cases[] = {
        {"centred", {200, 100}, {400, 200, 600, 500}, {600, 400}},
        {"owner at the bottom left: held inside", {640, 520}, {0, 600, 600, 500}, {0, 280}},
        {"owner off the right edge", {300, 200}, {1100, 100, 600, 500}, {980, 250}},
        {"owner above the panel", {300, 300}, {100, 0, 400, 200}, {150, 30}},
        {"no owner shown: the work area's middle", {200, 100}, {}, {540, 365}},
        {"larger than the work area: its top-left corner", {1400, 900}, {0, 30, 600, 500}, {0, 30}},
    };
    for (const PlacementCase &c : cases)
        EXPECT_EQ(ui::CentredOn(c.frame, c.owner, kWork), c.expected) << c.name;
}

TEST(WindowPlacement, BesideTheOwnerWhereThereIsRoom)
{
    const PlacementCase cases[] = {
        {"room on the right", {244, 187}, {300, 150, 584, 500}, {884, 306}},
        {"room on the left only", {244, 187}, {600, 150, 584, 500}, {356, 306}},
        {"no room either side: centred on the owner", {244, 187}, {200, 150, 900, 500}, {528, 306}},
        {"level with the owner but inside the work area", {244, 187}, {300, 680, 584, 400}, {884, 613}},
    };
    for (const PlacementCase &c : cases) {
        const QPoint at = ui::BesideOf(c.frame, c.owner, kWork);
        EXPECT_EQ(at, c.expected) << c.name;
        EXPECT_TRUE(kWork.contains(QRect(at, c.frame))) << c.name;
    }
}

TEST(WindowPlacement, TheMainWindowsWindowsOpenCentredOnItEachTime)
{
    testsupport::ensureQtApp();
    QWidget main;
    main.setGeometry(100, 100, 576, 454);
    ui::PlaceSecondaryWindows(&main, [] { return kWork; });
    main.show();
    auto *help = new QWidget(&main, Qt::Window);  // made after the helper was installed
    help->resize(200, 100);
    help->show();
    const QRect owner = main.frameGeometry();
    EXPECT_EQ(help->frameGeometry().center(), owner.center()) << help->frameGeometry().x();
    help->hide();
    help->move(0, 0);
    help->show();
    EXPECT_EQ(help->frameGeometry().center(), owner.center());

    auto *own = new QWidget(&main, Qt::Window);  // one that keeps its own place
    ui::KeepOwnPlace(own);
    own->setGeometry(5, 40, 50, 50);
    own->show();
    EXPECT_EQ(own->geometry().topLeft(), QPoint(5, 40));
}

}  // namespace
