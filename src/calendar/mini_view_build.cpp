// The Mini-View page's controls: the shortcut toolbar, the picker, the small month grid on
// Panel8 (row r at 20 r + 2, column c at 30 c + 2, the markers' rule), the day and year buttons
// and the sun and moon lines; and the Julian view's month caption and year box.
#include "calendar/calendar_internal.h"

#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/page_control.h"
#include "ui/win_color.h"

#include <QPainter>

using namespace calpage;
using namespace ui::kit;

namespace {

constexpr int kMiniHeaderNames[7] = {375, 383, 390, 397, 404, 411, 418};

QPixmap monthMenuGlyph()
{
    QPixmap pm(20, 20);
    pm.fill(ui::winColor(ui::clBtnFace));
    QPainter p(&pm);
    p.setPen(ui::winColor(ui::clNavy));
    p.setBrush(ui::winColor(ui::clNavy));
    const QPoint arrow[3] = {QPoint(5, 8), QPoint(15, 8), QPoint(10, 13)};
    p.drawPolygon(arrow, 3);
    return pm;
}

}  // namespace

void CalendarModule::BuildMiniViewPage()
{
    TForm1 &f = form();
    ui::TTabSheet *mini = f.VLOriginalTabSheet;
    // The toolbar of page shortcuts above the small calendar.
    Panel11 = new ui::TPanel(mini, QStringLiteral("Panel11"));
    Panel11->setBounds(0, 0, 252, 26);
    ToolBar2 = new ui::TToolBar(Panel11, QStringLiteral("ToolBar2"));
    ToolBar2->setBounds(0, 0, 252, 26);
    struct Shortcut {
        ui::TToolButton **button;
        const char *name;
        const char *hint;
        int image;  // in the main image list
        void (CalendarModule::*click)(QObject *);
    };
    const Shortcut shortcuts[] = {
        {ToolButton2.place(), "ToolButton2", "Calendar", 17, &CalendarModule::ToolButton2Click},
        {ToolButton3.place(), "ToolButton3", "Moon Phases", 110, &CalendarModule::ToolButton3Click},
        {ToolButton4.place(), "ToolButton4", "Events", 109, &CalendarModule::ToolButton4Click},
        {ToolButton5.place(), "ToolButton5", "On This Day", 82, &CalendarModule::ToolButton5Click},
        {ToolButton6.place(), "ToolButton6", "Astronomy", 90, &CalendarModule::ToolButton6Click},
        {ToolButton7.place(), "ToolButton7", "Location", 3, &CalendarModule::ToolButton7Click},
        {ToolButton8.place(), "ToolButton8", "Clocks", 16, &CalendarModule::ToolButton8Click},
        {ToolButton9.place(), "ToolButton9", "Julian Calendar", 89, nullptr},
        {ToolButton10.place(), "ToolButton10", "Reports", 9, &CalendarModule::ToolButton10Click},
        {ToolButton11.place(), "ToolButton11", "RSS", 105, &CalendarModule::ToolButton11Click},
        {ToolButton12.place(), "ToolButton12", "Help", 23, &CalendarModule::ToolButton12Click},
    };
    ToolBar2->setImages(f.ImageList1);
    // Eleven buttons of 22 pixels fit the bar's 252 in one row; at the bar's usual 23 the last,
    // "Help", would wrap to a second row out of sight under the bar.
    ToolBar2->setButtonWidth(22);
    int x = 2;
    for (const Shortcut &s : shortcuts) {
        auto *b = new ui::TToolButton(ToolBar2, QString::fromLatin1(s.name));
        b->setBounds(x, 2, 22, 22);
        b->setHint(QString::fromLatin1(s.hint));
        b->setImageIndex(s.image);
        if (s.click) {
            const auto click = s.click;
            b->OnClick = Handler(f, click);
        }
        *s.button = b;
        x += 22;
    }
    ToolButton9->setStyle(ui::tbsCheck);
    ToolButton9->OnClick = [&f](QObject *s) { f.ToolButton9Click(s); };
    ToolButton9->OnMouseDown = Handler(f, &CalendarModule::ToolButton9MouseDown);
    ToolButton12->OnMouseDown = Handler(f, &CalendarModule::ToolButton12MouseDown);

    GroupBox11 = new ui::TGroupBox(mini, QStringLiteral("GroupBox11"));
    GroupBox11->setBounds(0, 26, 252, 230);  // the whole page below the shortcut bar

    // Top line with the picker.
    Shape45 = MakeBand(GroupBox11, QStringLiteral("Shape45"), 4, 7, 248, 16);
    Label447 = FixedLabel(GroupBox11, QStringLiteral("Label447"), 6, 9, 244, 12, ui::taCenter, 9);
    Label447->setFontColor(ui::clWhite);
    Label447->OnMouseDown = Handler(f, &CalendarModule::Label447MouseDown);
    if (!MiniViewDate.isValid())
        MiniViewDate = f.HomeNow();
    DateTimePicker3 = MakeDatePicker(GroupBox11, QStringLiteral("DateTimePicker3"), 40, 28, 150, 20, MiniViewDate,
                                     Handler(f, &CalendarModule::DateTimePicker3Change));
    Image5 = new ui::TImage(GroupBox11, QStringLiteral("Image5"));
    Image5->setBounds(196, 28, 20, 20);
    Image5->setPicture(monthMenuGlyph());
    Image5->setHint(QStringLiteral("Select Month"));
    Image5->OnMouseDown = Handler(f, &CalendarModule::Image5MouseDown);
    // The summer-time sign, shown while summer time is in force at home.
    f.DSTClockImage2 = new ui::TImage(GroupBox11, QStringLiteral("DSTClockImage2"));
    f.DSTClockImage2->setBounds(222, 28, 21, 21);
    f.DSTClockImage2->setHint(QStringLiteral("Daylight Saving Time"));
    f.DSTClockImage2->setPicture(SummerTimeGlyph());
    f.DSTClockImage2->setVisible(false);

    // The grid.
    Panel8 = new ui::TPanel(GroupBox11, QStringLiteral("Panel8"));
    Panel8->setBounds(8, 48, 240, 142);
    Panel8->setBevelOuter(ui::bvNone);
    Panel8->setColor(ui::clWhite);
    Panel8->OnMouseDown = Handler(f, &CalendarModule::Panel8MouseDown);
    Bevel2 = new ui::TBevel(Panel8, QStringLiteral("Bevel2"));
    Bevel2->setShape(ui::bsTopLine);
    Bevel2->setBounds(2, 18, 236, 2);
    auto marker = [this](const char *name, int brush) {
        auto *s = new ui::TShape(Panel8, QLatin1String(name));
        s->setShape(ui::stRoundRect);
        s->setBrushColor(brush);
        s->setPenColor(brush);
        s->setBounds(2, 200, 31, 20);
        return s;
    };
    Shape46 = marker("Shape46", calpage::kNavy);
    Shape44 = marker("Shape44", calpage::kYellow);
    Shape44->setVisible(false);
    for (int c = 0; c < 7; ++c) {
        auto *h = FixedLabel(Panel8, QStringLiteral("Label%1").arg(kMiniHeaderNames[c]), 2 + 30 * c, 2, 29, 15,
                             ui::taRightJustify);
        h->setFont(GridFont(9, true));
        h->setFontColor(ui::clNavy);
        h->OnMouseDown = Handler(f, &CalendarModule::Label375MouseDown);
        MiniViewHeaderLabels.places()[std::size_t(c)] = h;
    }
    for (int cell = 0; cell < 42; ++cell) {
        const int r = cell / 7;
        const int c = cell % 7;
        auto *l = FixedLabel(Panel8, QStringLiteral("Label%1").arg(377 + 7 * c + r), 2 + 30 * c, 24 + 20 * r, 29, 16,
                             ui::taRightJustify);
        l->setFont(GridFont(9));
        l->OnMouseDown = Handler(f, &CalendarModule::Label377MouseDown);
        MiniViewDayLabels.places()[std::size_t(cell)] = l;
    }
    for (int r = 0; r < 6; ++r) {
        auto *w =
            FixedLabel(Panel8, QStringLiteral("Label%1").arg(426 + r), 214, 24 + 20 * r, 22, 16, ui::taRightJustify);
        w->setFont(GridFont(9));
        w->setFontColor(ui::clNavy);
        w->setPopupMenu(MonthSelector);
        MiniViewWeekLabels.places()[std::size_t(r)] = w;
    }

    // Day and year steps.
    MakeStepButtons(GroupBox11,
                    {{SpeedButton23.place(), "SpeedButton23", "-Y", Handler(f, &CalendarModule::SpeedButton23Click)},
                     {SpeedButton29.place(), "SpeedButton29", "-M", Handler(f, &CalendarModule::SpeedButton29Click)},
                     {SpeedButton30.place(), "SpeedButton30", "-D", Handler(f, &CalendarModule::SpeedButton30Click)},
                     {SpeedButton31.place(), "SpeedButton31", "+D", Handler(f, &CalendarModule::SpeedButton31Click)},
                     {SpeedButton32.place(), "SpeedButton32", "+M", Handler(f, &CalendarModule::SpeedButton32Click)},
                     {SpeedButton33.place(), "SpeedButton33", "+Y", Handler(f, &CalendarModule::SpeedButton33Click)}},
                    8, 190, 39, 16, 40);

    // Bottom lines: the Sun, then the Moon. The band reaches a row below the Moon line, so
    // that the line's descenders ("pm") stay clear of its frame.
    Shape47 = MakeBand(GroupBox11, QStringLiteral("Shape47"), 4, 207, 248, 21);
    Label448 = FixedLabel(GroupBox11, QStringLiteral("Label448"), 6, 207, 244, 10, ui::taCenter, 9);
    Label448->setFontColor(ui::clWhite);
    Label448->OnMouseDown = Handler(f, &CalendarModule::Label448MouseDown);
    Label446 = FixedLabel(GroupBox11, QStringLiteral("Label446"), 6, 217, 244, 10, ui::taCenter, 9);
    Label446->setFontColor(f.BottomTextColour);
    Label446->OnClick = [&f](QObject *s) { f.Label446Click(s); };

    // The Julian view's month caption and year box, over the picker while the view is on.
    Panel33 = new ui::TPanel(mini, QStringLiteral("Panel33"));
    Panel33->setBounds(66, 54, 100, 20);
    Panel33->setVisible(false);
    JulLabel = FixedLabel(Panel33, QStringLiteral("JulLabel"), 2, 2, 96, 16, ui::taCenter, 12, true);
    JulLabel->OnMouseDown = Handler(f, &CalendarModule::JulLabelMouseDown);
    Panel34 = new ui::TPanel(mini, QStringLiteral("Panel34"));
    Panel34->setBounds(168, 54, 56, 20);
    Panel34->setVisible(false);
    JulYearEdit2 = new ui::TEdit(Panel34, QStringLiteral("JulYearEdit2"));
    JulYearEdit2->setBounds(1, 1, 54, 18);
    JulYearEdit2->setVisible(false);
    JulYearEdit2->OnChange = [&f](QObject *s) { f.JulYearEdit2Change(s); };
    ui::WhenTypingEnds(JulYearEdit2, [&f](QObject *s) { f.JulYearEdit2Exit(s); });

    TakeMiniViewState();
}

void CalendarModule::TakeMiniViewState()
{
    TForm1 &f = form();
    // The calendar's look, which the start gives every calendar label (and the Options page
    // changes): the font's face and size in force, whether or not the Options page was ever
    // made, the header line's place by the size, and the bands' colours.
    f.Shape45->OnMouseDown = Handler(f, &AppModule::Shape45MouseDown);
    if (f.StartupStepsRun() >= 34) {
        f.FitNewPageToCalendarFont(pgMiniView);
        f.ApplyPanelColours();
    }
    // The summer-time sign, from the step that shows the home line on.
    f.DSTClockImage2->setVisible(f.StartupStepsRun() >= 43 && f.Home.DstInForceNow == 1);
    // The date, the grid, its markers and the lines come with the work kept for the page.
}
