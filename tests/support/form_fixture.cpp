/*
 * Puts a form on a fake platform and drives it through steps the program would otherwise reach by
 * itself. Each constructor calls ensureQtApp() before making the form, because Qt widgets need an
 * application object.
 */
#include "support/form_fixture.h"

#include "support/qt_app.h"
#include "ui/menus.h"

namespace testsupport {

FormFixture::FormFixture(bool show, bool optionsLater) : FormFixture([](FakePlatform &) {}, show, optionsLater) {}

FormFixture::FormFixture(const std::function<void(FakePlatform &)> &beforeWindow, bool show, bool optionsLater)
{
    ensureQtApp();
    fake = std::make_unique<FakePlatform>();
    beforeWindow(*fake);
    form = std::make_unique<TForm1>(fake->take());
    if (!optionsLater)
        form->BuildPage(pgOptions);
    if (show)
        form->show();
}

FormFixture::FormFixture(std::unique_ptr<FakePlatform> platform, bool show) : fake(std::move(platform))
{
    ensureQtApp();
    form = std::make_unique<TForm1>(fake->take());
    form->BuildPage(pgOptions);
    if (show)
        form->show();
}

void FormFixture::start()
{
    form->FormCreate(form.get());
    form->show();
    // What the start leaves until the window is on the screen, as its first paint would run it.
    form->RunWorkAfterFirstPaint();
}

void FormFixture::openMenus()
{
    // popup() returns at once, where exec() would wait for a choice, so hide() can follow
    // directly.
    for (QMenu *menu : {static_cast<QMenu *>(form->PopupMenu1), form->MainMenu1->Items(0)->menu()}) {
        menu->popup(QPoint(0, 0));
        menu->hide();
    }
}

FormFixture::~FormFixture()
{
    // The form goes before the fake, whose services it may use until its destructor ends.
    form.reset();
    fake.reset();
}

}  // namespace testsupport
