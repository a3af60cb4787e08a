// The desk clock "Desktop Clock": a borderless window on the desktop showing the time in large
// digits with the month, day and weekday, or the long date and the time, or two or eight of
// the Clocks page's world clocks. Expanded, its settings panel shows under the clock; compact,
// it is a strip placed at a screen edge by its position code. Created once, then shown and
// hidden.
#pragma once

#include "ui/forward.h"
#include "worldtime/core/desk_clock.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace platform {
struct Platform;
}

class TForm6 : public QWidget {
    Q_OBJECT
public:
    // What the window copies from a row of the Clocks page: the city, the time text, the
    // band's colour and the city label's font colour (Windows colour values).
    struct ClockRow {
        QString City, Time;
        int BandColour = 0, TextColour = 0;
    };
    // What the window asks of the main window.
    struct Links {
        std::function<ClockRow(int slot)> clockRow;  // slot 1..8
        std::function<int()> homeSlot;               // the home favourite, 1..8
        std::function<QStringList()> favouriteNames;
        std::function<bool()> hour24Checked;  // the Options page's "24 Hour Clock" box
        std::function<bool()> use24HourClock;
        std::function<void()> everySecond;  // the main window's per-second work for the clock
        std::function<void()> closed;       // the window was closed
        std::function<QDateTime()> now;     // the home's clock, which the window shows
        ui::TImageList *images = nullptr;   // the position buttons' pictures 74..80
    };

    // holidaySlot: the main window's favourite of the "2 Clocks" mode (1..8), kept there.
    TForm6(QWidget *owner, platform::Platform &platform, const QString &appDir, int &holidaySlot, Links links);

    ui::TPanel *Panel1;                    // the clock area
    ui::TLabel *Label1;                    // the time in large digits
    ui::TLabel *Label3, *Label4;           // month and day, or the long date and the time
    ui::TLabel *Label22;                   // weekday
    ui::TShape *Shape1;                    // frame round the clock
    ui::TImage *Image1, *Image2;           // expand, collapse
    ui::TPanel *Panel2;                    // the settings panel
    ui::TRadioButton *RadioButton1;        // "Date/Time"
    ui::TRadioButton *RadioButton4;        // "Small"
    ui::TRadioButton *RadioButton5;        // "Medium"
    ui::TRadioButton *RadioButton6;        // "Large"
    ui::TRadioButton *RadioButton2;        // "2 Clocks"
    ui::TRadioButton *RadioButton3;        // "8 Clocks"
    ui::TCheckBox *CheckBox2, *CheckBox1;  // "On Top?", "Opened?"
    ui::TLabel *Label2;                    // the window's place while it is dragged
    ui::TToolBar *ToolBar1;
    std::array<ui::TToolButton *, 7> PositionButtons{};  // ToolButton1..ToolButton7, codes 0..6
    ui::TComboBox *dxfFontNameComboBox1;                 // the recent fonts, newest first, then every font
    ui::TMaskEdit *MaskEdit2;
    ui::TUpDown *UpDown2;
    ui::TButton *Button7, *Button8;            // "Foreground", "Background"
    ui::TButton *Button4, *Button6, *Button5;  // "Minimize", "Save", "Close"
    ui::TLabel *Label21;                       // "Holiday Location ..."
    ui::TComboBox *HolidayComboBox;
    // Panel3..Panel10 with their city and time labels (Label5/Label6 .. Label19/Label20),
    // indexed 1..8.
    std::array<ui::TPanel *, 9> ClockPanels{};
    std::array<ui::TLabel *, 9> ClockCityLabels{}, ClockTimeLabels{};
    ui::TTimer *Timer1;

    // Fields.
    worldtime::DeskClockSettings Settings;  // ClockSize, PosX/PosY, OnTop, font, position, colours, Opened
    bool Moving = false;
    // A drag by the middle button, which the window system's move does not follow: where the
    // press held the window, from its top left corner; none while no such drag runs.
    std::optional<QPoint> middleGrip_;
    // A left-button drag handed to the window manager: its moves, which may come after the
    // release, are remembered until the clock places itself or another press comes.
    bool movedByDesktop_ = false;
    // The clock moves itself where a layout puts it: no drag, nothing to remember.
    bool placing_ = false;
    // Unit state.
    bool DeskClockExpanded = true;
    bool DeskClockFirstLayout = true;
    int WeekdayShift = 0;
    // The font chooser's recently chosen fonts, newest first, for as long as the window lives.
    QStringList RecentFonts;

    void Timer1Timer(QObject *Sender);
    void UpdateMyClocks();
    void Image1Click(QObject *Sender);   // expand
    void Image2Click(QObject *Sender);   // compact
    void Button4Click(QObject *Sender);  // "Minimize"
    void Button5Click(QObject *Sender);  // "Close"
    void Button6Click(QObject *Sender);  // "Save"
    void Button7Click(QObject *Sender);  // "Foreground"
    void Button8Click(QObject *Sender);  // "Background"
    void ModeClick(QObject *Sender);     // the six radio buttons
    void CheckBox1Click(QObject *Sender);
    void CheckBox2Click(QObject *Sender);
    void PositionButtonClick(QObject *Sender);
    void HolidayComboBoxChange(QObject *Sender);
    void dxfFontNameComboBox1Change(QObject *Sender);
    void MaskEdit2Change(QObject *Sender);
    // Typing in the size box ended: it shows, and the clock takes, the size it is held to.
    void MaskEdit2Exit(QObject *Sender);
    void DragMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label1MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label1MouseUp(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Panel1MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void TrackMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);

    // The radio button of a mode 0..5.
    ui::TRadioButton *ModeButton(int mode) const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The mode whose radio button is checked, 0..5; -1 when none is.
    int checkedMode() const;
    void applyMode(int mode);
    // The layouts of the expanded window and of the compact strip, and the strip placed by its
    // position code.
    void layOutExpanded();
    void sizeExpanded();  // the expanded window and its two panels, of their own sizes
    void layOutCompact();
    void placeCompact();
    // Where the clock goes for a place asked for: there, unless its time or its arrow would then
    // be off the screen.
    QPoint reachable(QPoint at) const;
    bool fitTime();
    void growTaller(int by);
    void growWider(int by);
    void relayout();
    void fillFontChooser();
    void placeClockRows(int height);
    void placeWeekday(int left);
    void placeDateLines(int height, int lineHeight);
    void spreadLongDate(int frameLeft, int labelsLeft, int imageLeft);
    // The width of the "Date/Time" mode's long date label that holds every date whole.
    int longDateWidth() const;
    void setClient(int width, int height);
    void setTopmost(bool on);
    // Moves the window where a layout of its own puts it.
    void place(QPoint at);
    // A drag of the window by the left or middle button pressed on Sender at (x, y).
    void startDrag(QObject *Sender, ui::MouseButton button, int x, int y);
    void endMiddleDrag();
    void rememberPlace();
    QDateTime now() const;  // the main window's clock, the computer's without one
    QString timeText(bool use24Hour) const;
    QString longDateText() const;
    int taskbarHeight() const;
    void applyForeground(int colour);
    void reportWriteFailure(const QString &error);

    platform::Platform &platform_;
    QString appDir_;
    QStringList fontFamilies_;
    int &holidaySlot_;
    Links links_;
};
