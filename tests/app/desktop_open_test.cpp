// What the desktop is asked to open (a web page, a mail or telephone link, a file the program
// wrote) from every place of the program that asks: when the desktop cannot open it, the user is
// told once, with what could not be opened, why and the step that mends it; when it can, nothing
// is said.
#include "app/form1.h"
#include "platform/platform.h"
#include "support/fake_platform.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"

#include <QDir>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Asker {
    const char *what;
    std::function<void(testsupport::FormFixture &)> ask;
    bool file = false;  // a file of the computer, named by its path
};

void clickPicture(ui::TImage *image, ui::MouseButton button, QPoint designed, QSize design)
{
    ui::userMouseDown(
        image, button, Qt::NoModifier,
        QPoint(designed.x() * image->Width() / design.width(), designed.y() * image->Height() / design.height()));
}

const Asker kAskers[] = {
    {"a news file link of the Convert page",
     [](testsupport::FormFixture &f) {
         f->NewsLinks[QStringLiteral("Convert")] = QStringLiteral("https://convert.example/more");
         f->BitBtn3Click(nullptr);
     }},
    {"the Help page's encyclopaedia label",
     [](testsupport::FormFixture &f) { f->Label645MouseDown(nullptr, ui::mbLeft, Qt::NoModifier, 0, 0); }},
    {"the Calendar page's sky chart",
     [](testsupport::FormFixture &f) { f->Image1MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0); }},
    {"a planet's picture",
     [](testsupport::FormFixture &f) {
         ui::userSelectTab(f->PageControl1, pgPlanets);
         clickPicture(f->PlanetsImg, ui::mbLeft, {46, 48}, {384, 384});
     }},
    {"the On This Day picture",
     [](testsupport::FormFixture &f) {
         ui::userSelectTab(f->PageControl1, pgOnThisDay);
         const QImage &picture = f->OnThisDayImg->Picture();
         ASSERT_FALSE(picture.isNull());
         clickPicture(f->OnThisDayImg, ui::mbLeft, {100, 50}, picture.size());
     }},
    {"a contact's web site",
     [](testsupport::FormFixture &f) {
         ui::userSelectTab(f->PageControl1, pgContacts);
         f->WebsiteEdit->setText(QStringLiteral("www.contact.example"));
         f->BitBtn11Click(nullptr);
     }},
    {"a contact's telephone",
     [](testsupport::FormFixture &f) {
         ui::userSelectTab(f->PageControl1, pgContacts);
         f->HomeEdit->setText(QStringLiteral("+44 1632 960001"));
         f->BitBtn12Click(nullptr);
     }},
    {"a contact's mail address",
     [](testsupport::FormFixture &f) {
         ui::userSelectTab(f->PageControl1, pgContacts);
         f->EMail1Edit->setText(QStringLiteral("ann@contact.example"));
         f->BitBtn16Click(nullptr);
     }},
    {"the contacts written for viewing",
     [](testsupport::FormFixture &f) {
         ui::userSelectTab(f->PageControl1, pgContacts);
         f->BitBtn20Click(nullptr);
     },
     true},
    {"the diagnostics report", [](testsupport::FormFixture &f) { f->Button45Click(nullptr); }, true},
    {"a snapshot of the window",
     [](testsupport::FormFixture &f) {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
         QApplication::sendEvent(f.form.get(), &press);
     },
     true},
};

const QString kWhy = QStringLiteral("xdg-open found no program to open it with (exit status 3)");
const QString kStep = QStringLiteral("To mend it, install a program to open it with.");

// Asks once with the desktop working and once with it failing.
void checkAsker(testsupport::FormFixture &f, const Asker &a)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing" : "working");
        f.fake->shell->failWith = fails ? kWhy : QString();
        f.fake->shell->failStep = fails ? kStep : QString();
        f.fake->shell->opened.clear();
        const qsizetype before = f.fake->dialogs->shown.size();
        a.ask(f);
        ASSERT_EQ(f.fake->shell->opened.size(), 1);
        const QString asked = f.fake->shell->opened[0];
        QStringList told;
        for (qsizetype i = before; i < f.fake->dialogs->shown.size(); ++i)
            told << f.fake->dialogs->shown[i].text;
        // A file is written and offered before it is opened: that box is no failure.
        if (a.file && !told.isEmpty() && told[0].contains(QStringLiteral("successfully")))
            told.removeFirst();
        if (!fails) {
            EXPECT_TRUE(told.isEmpty()) << told.join("\n").toStdString();
            continue;
        }
        ASSERT_EQ(told.size(), 1) << told.join("\n---\n").toStdString();
        const QString named = a.file ? QDir::toNativeSeparators(asked) : asked;
        EXPECT_TRUE(told[0].contains(named)) << told[0].toStdString() << "\nnot naming " << named.toStdString();
        EXPECT_TRUE(told[0].contains(kWhy, Qt::CaseInsensitive)) << told[0].toStdString();
        // The step that mends it ends the message; no "try again later" in its place.
        EXPECT_TRUE(told[0].endsWith(QStringLiteral(".\r\r") + kStep)) << told[0].toStdString();
        EXPECT_FALSE(told[0].contains(QStringLiteral("try again later"), Qt::CaseInsensitive)) << told[0].toStdString();
        EXPECT_EQ(f.fake->dialogs->shown.back().kind, platform::MsgKind::Warning);
    }
}

}  // namespace

TEST(DesktopOpen, EveryPlaceThatAsksTheDesktopToOpenSomethingTellsWhyItCouldNotOnce)
{
    testsupport::FormFixture f{false};
    f.start();
    for (const Asker &a : kAskers) {
        SCOPED_TRACE(a.what);
        checkAsker(f, a);
    }
}
