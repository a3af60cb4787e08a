/*
 * Builds a fixed-size tool window that sets two places side by side, each with text lines above
 * and below an analog clock, over two rows of 24 hour cells. The constructor creates every child
 * widget once at fixed pixel positions, through small helpers that give panels, lines and clock
 * faces a common look. Apart from the titles of the window and button and the hours of the upper
 * bar, it sets no text; the labels are public members for the owner to fill. Both ways of
 * dismissing the window hide it, so those pointers stay valid.
 */
#include "worldtime/compare_form.h"

#include "app/program_fonts.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"
#include "ui/window_placement.h"
#include "worldtime/analog_clock.h"

#include <QCloseEvent>

namespace {

constexpr int kBarLeft = 5;
constexpr int kCellWidth = 16;

// The panels must be created before the labels that lie on them, because Qt stacks later siblings
// above earlier ones.
ui::TShape *Background(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *shape = new ui::TShape(parent, QLatin1String(name));
    shape->setBounds(left, top, width, height);
    shape->setBrushColor(ui::clBtnFace);
    shape->setPenColor(ui::clGray);
    return shape;
}

// Each line is 13 pixels high and callers step by 14, so four lines from top 5 end at 60, inside a
// panel that reaches 64.
ui::TLabel *Line(QWidget *parent, const char *name, int left, int top, int width, bool bold = false)
{
    return ui::kit::FixedLabel(parent, QLatin1String(name), left, top, width, 13, ui::taCenter, 11, bold);
}

// The face fills the gap between the panels: it runs from 66 to 220, with the upper panels ending
// at 64 and the lower ones starting at 222.
TVornakAnalogClock *Face(QWidget *parent, const char *name, int left, int width, std::function<QDateTime()> now)
{
    auto *clock = new TVornakAnalogClock(parent, QLatin1String(name), std::move(now));
    clock->setGeometry(left, 66, width, 154);
    clock->setColorFace(ui::clActiveBorder);
    clock->setColorFaceOutline(ui::clActiveBorder);
    clock->setColorBack(ui::clActiveBorder);
    clock->setColorSmallTick(ui::clActiveBorder);
    clock->setColorLargeTick(ui::clActiveBorder);
    clock->setColorSecondsTick(ui::clBlack);
    return clock;
}

}  // namespace

TForm4::TForm4(QWidget *owner, std::function<QDateTime()> now) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Compare Locations"));
    setFont(app::ProgramFont(QStringLiteral("MS Sans Serif")));
    setFixedSize(ClientWidth, ClientHeight);
    move(DesignLeft, DesignTop);
    // Beside the main window on a wide screen, elsewhere where it last was.
    ui::KeepOwnPlace(this);

    // Name, coordinates, zone and date above each clock; twilight, sun and difference below.
    Shape1 = Background(this, "Shape1", 4, 4, 190, 60);
    Shape2 = Background(this, "Shape2", 199, 4, 189, 60);
    Shape3 = Background(this, "Shape3", 4, 222, 190, 46);
    Shape4 = Background(this, "Shape4", 199, 222, 189, 46);
    // The home column stands on the gray every page gives the home place (the gray of its
    // state, set with its texts' colour), so that its texts stay readable.
    for (ui::TShape *home : {Shape1, Shape3})
        home->setBrushColor(ui::clGray);
    Label1 = Line(this, "Label1", 6, 5, 186, true);
    Label2 = Line(this, "Label2", 6, 19, 186);
    Label7 = Line(this, "Label7", 6, 33, 186);
    Label3 = Line(this, "Label3", 6, 47, 186, true);
    Label4 = Line(this, "Label4", 201, 5, 185, true);
    Label5 = Line(this, "Label5", 201, 19, 185);
    Label10 = Line(this, "Label10", 201, 33, 185);
    Label6 = Line(this, "Label6", 201, 47, 185, true);
    // The clock source is passed by copy to both faces; moving it into the first would leave the
    // second without a dependable one.
    HomeAnalogClock = Face(this, "HomeAnalogClock", 4, 190, now);
    HolidayAnalogClock = Face(this, "HolidayAnalogClock", 199, 189, now);
    Label63 = Line(this, "Label63", 6, 223, 186);
    Label8 = Line(this, "Label8", 6, 237, 186);
    Label9 = Line(this, "Label9", 6, 251, 186);
    Label64 = Line(this, "Label64", 201, 223, 185);
    Label11 = Line(this, "Label11", 201, 237, 185);
    Label12 = Line(this, "Label12", 201, 251, 185);

    // The two 24-hour bars: column k is hour k of the home clock.
    auto bar = [this](int top, const char *cell, const char *hour, int firstMinuteLabel,
                      std::array<ui::TShape *, 24> &cells, std::array<ui::TLabel *, 24> &hours,
                      std::array<ui::TLabel *, 24> &minutes, bool fixedHours) {
        for (int k = 0; k < 24; ++k) {
            // Column 23 starts at 5 + 23 * 16 = 373 and its cell ends at 390, within the client
            // width of 394.
            const int left = kBarLeft + k * kCellWidth;
            cells[k] = new ui::TShape(this, QString::asprintf("%s%02d", cell, k));
            // The extra pixel makes neighbouring cells overlap by one, so they share a single
            // border line instead of showing a double one.
            cells[k]->setBounds(left, top, kCellWidth + 1, 30);
            cells[k]->setPenColor(ui::clGray);
            hours[k] = ui::kit::FixedLabel(this, QString::asprintf("%s%d", hour, k), left + 1, top + 2, kCellWidth - 1,
                                           13, ui::taCenter, 10);
            // The upper bar's hours are always 00 to 23 and are written once here; the lower bar's
            // depend on the compared place and stay unset.
            if (fixedHours)
                hours[k]->setCaption(QString::asprintf("%02d", k));
            // Numbering continues from the first label, so hour 5 of the upper bar gets Label42
            // and hour 5 of the lower one Label18.
            minutes[k] = ui::kit::FixedLabel(this, QStringLiteral("Label%1").arg(firstMinuteLabel + k), left + 1,
                                             top + 15, kCellWidth - 1, 13, ui::taCenter, 10);
        }
    };
    Label61 = ui::kit::FixedLabel(this, QStringLiteral("Label61"), kBarLeft, 272, 384, 13, ui::taLeftJustify, 11, true);
    bar(286, "Home", "TextA", 37, HomeCells, HomeHourLabels, HomeMinuteLabels, true);
    Label62 = ui::kit::FixedLabel(this, QStringLiteral("Label62"), kBarLeft, 319, 384, 13, ui::taLeftJustify, 11, true);
    bar(333, "Away", "TextB", 13, AwayCells, AwayHourLabels, AwayMinuteLabels, false);

    Button1 = new ui::TButton(this, QStringLiteral("Button1"), QStringLiteral("Ok"));
    Button1->setBounds((ClientWidth - 75) / 2, 367, 75, 25);
    Button1->OnClick = [this](QObject *s) { Button1Click(s); };
}

void TForm4::Button1Click(QObject *)
{
    // Hiding comes first so that the callback finds the window already gone from the screen; the
    // callback is optional.
    hide();
    if (OnOk)
        OnOk();
}

void TForm4::closeEvent(QCloseEvent *e)
{
    // Ignoring the event keeps Qt from closing the window itself. OnOk does not run on this path,
    // only after the button.
    e->ignore();
    hide();
}
