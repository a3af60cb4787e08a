// Every window the program opens, as a test opens it on a started main window (the way its
// command does), with the caption its title shows.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

class QWidget;
class TForm1;

namespace testsupport {

struct WindowOpening {
    const char *name;     // for the test's name: letters and digits only
    const char *caption;  // the window's title
    std::function<QWidget *(TForm1 &)> open;
};

const std::vector<WindowOpening> &WindowOpenings();

// The table's opening of that name; a name the table lacks throws std::logic_error.
const WindowOpening &WindowOpeningNamed(std::string_view name);

}  // namespace testsupport
