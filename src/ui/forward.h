// Forward declarations of the control layer, for headers that only hold pointers to controls.
#pragma once

class QObject;

namespace ui {

// Mouse buttons as handlers test them: `if (Button == ui::mbRight)`.
enum MouseButton { mbLeft, mbRight, mbMiddle };
// The arrow of an up-down that was clicked.
enum UpDownButton { btNext, btPrev };

class Control;
class TLabel;
class TStaticText;
class TButton;
class TBitBtn;
class TCheckBox;
class TRadioButton;
class TEdit;
class TMaskEdit;
class TMemo;
class TRichEdit;
class TComboBox;
class TListBox;
class TListView;
class TPanel;
class TGroupBox;
class TScrollBox;
class TImage;
class TImageList;
class TShape;
class TBevel;
class TPaintBox;
class TColorGrid;
class TSpeedButton;
class TToolButton;
class TToolBar;
class TPageControl;
class TTabSheet;
class TTimer;
class TUpDown;
class TDateTimePicker;
class TMonthCalendar;
class TTrackBar;
class TProgressBar;
class TScrollBar;
class TMainMenu;
class TPopupMenu;
class TMenuItem;

}  // namespace ui
