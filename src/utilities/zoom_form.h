// "Zoom" (unit uZoom): magnifies the screen around the mouse cursor 2, 4, 6 or 8 times, with an
// optional crosshair; while the cursor is over the window it shows its settings instead. The
// screen can be read on X11 only: Wayland does not let a program read the screen, and the
// window then is not opened (the user is told why).
#pragma once

#include "ui/forward.h"

#include <QString>
#include <QWidget>

namespace platform {
struct Platform;
}

class TForm11 : public QWidget {
    Q_OBJECT
public:
    TForm11(QWidget *owner, platform::Platform &platform);
    ~TForm11() override;

    ui::TImage *Image11 = nullptr;
    ui::TPanel *Panel11 = nullptr;
    ui::TGroupBox *GroupBox11 = nullptr;  // " Zoom factor "
    ui::TTrackBar *Slider = nullptr;      // 1..4: zoom 2 x position
    ui::TLabel *LabelA1 = nullptr, *LabelA2 = nullptr, *LabelA3 = nullptr, *LabelA4 = nullptr;
    ui::TCheckBox *cbSrediste = nullptr;  // "Show crosshair"
    ui::TTimer *Timer11 = nullptr;        // 25 ms

    // One step of the magnifier. False, with the reason, when the screen cannot be read.
    bool Timer11Timer(QString *error = nullptr);
    void FormResize();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    platform::Platform &platform_;
};
