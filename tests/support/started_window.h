// A main window started as the program starts it (the whole creation handler) on the fake
// platform over a copy of the factory program folder, offscreen unless a display is chosen:
// what the benchmarks measure on.
#pragma once

#include "app/form1.h"
#include "support/fake_platform.h"
#include "support/qt_app.h"

#include <memory>

namespace testsupport {

struct StartedWindow {
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<TForm1> form;

    // `now` is the fake clock's time when the window starts.
    explicit StartedWindow(const QDateTime &now = QDateTime(QDate(2009, 3, 5), QTime(12, 0, 0)))
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        ensureQtApp();
        fake = std::make_unique<FakePlatform>();
        fake->clock->current = now;
        form = std::make_unique<TForm1>(fake->take());
        form->FormCreate(form.get());
    }
    ~StartedWindow()
    {
        form.reset();
        fake.reset();
    }
};

}  // namespace testsupport
