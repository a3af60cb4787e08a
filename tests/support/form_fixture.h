// Builds a main window for a test on a fake platform over a temporary program folder.
#pragma once

#include <functional>

#include "app/form1.h"
#include "support/fake_platform.h"

#include <memory>

namespace testsupport {

struct FormFixture {
    // Shows the window (offscreen), since pages run their show handlers only while visible.
    // The Options page, which a program makes when it is first shown, is made with the window
    // unless optionsLater: most tests drive its controls from the start on.
    explicit FormFixture(bool show = true, bool optionsLater = false);
    // For what the window's constructor already reads (the system's font folders, say): the
    // fake is set up before the window is made.
    FormFixture(const std::function<void(FakePlatform &)> &beforeWindow, bool show, bool optionsLater = false);
    // On a fake made by the test (one over a program folder that is there already, say).
    FormFixture(std::unique_ptr<FakePlatform> platform, bool show);
    ~FormFixture();
    // The program's start-up (the window's creation handler), then the window shown and what
    // the start leaves until its first paint done.
    void start();
    // Opens and closes the tray menu and the main menu, as a user would: their entries are made
    // when first opened.
    void openMenus();
    TForm1 &operator*() { return *form; }
    TForm1 *operator->() { return form.get(); }

    // The fake's typed services stay valid while the form lives.
    std::unique_ptr<FakePlatform> fake;
    std::unique_ptr<TForm1> form;
};

}  // namespace testsupport
