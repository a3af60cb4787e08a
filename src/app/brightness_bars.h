// The page pictures' brightness bars shown and hidden, each with the statistics line of its page
// that makes way for it.
#pragma once

class TForm1;
namespace ui {
class TTrackBar;
}

namespace app {

void ShowBrightnessBar(TForm1 &f, ui::TTrackBar *bar, bool shown);

}  // namespace app
