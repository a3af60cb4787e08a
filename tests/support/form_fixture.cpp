#include "support/form_fixture.h"

#include "support/qt_app.h"

namespace testsupport {

FormFixture::FormFixture(bool show)
{
    ensureQtApp();
    fake = std::make_unique<FakePlatform>();
    form = std::make_unique<TForm1>(fake->take());
    if (show)
        form->show();
}

void FormFixture::start()
{
    form->FormCreate(form.get());
    form->show();
}

FormFixture::~FormFixture()
{
    form.reset();
    fake.reset();
}

}  // namespace testsupport
