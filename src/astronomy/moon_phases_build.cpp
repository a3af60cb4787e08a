// The Moon Phases page: the lunar picture behind everything, the clock line and the view buttons
// at the top, fifteen phase windows in three groups of five rows (one group a month, or four
// months a group in the year views), and the next phase, today's statistics and the home place
// at the foot.
#include "app/form1.h"
#include "astronomy/astronomy_page_kit.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

using astronomy_pages::WhiteLine;
using ui::kit::Handler;

namespace {

// The time label's number of each window.
constexpr int kTimeLabels[15] = {373, 498, 500, 501, 502, 503, 504, 505, 506, 507, 508, 516, 518, 519, 520};

// Window rows: 19 pixels each from the first, a gap of 5 between the groups of five.
constexpr int kFirstWindowTop = 24;
constexpr int kWindowRowHeight = 19;
constexpr int kGroupGap = 5;
constexpr int kPictureLeft = 128;

}  // namespace

int AstronomyModule::MoonWindowTop(int n)
{
    return kFirstWindowTop + (n - 1) * kWindowRowHeight + (n - 1) / 5 * kGroupGap;
}

void AstronomyModule::BuildMoonPhasesPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.MoonTabSheet;
    MoonPhaseImage = astronomy_pages::PagePicture(page, TrackBar3, QStringLiteral("TrackBar3"),
                                                  QStringLiteral("MoonPhaseImage"), 568, 374);

    MoonLabel196 = WhiteLine(page, QStringLiteral("MoonLabel196"), 8, 6, 280, ui::taLeftJustify);

    // The three views and the month selector.
    struct Tool {
        ui::TToolButton **button;
        const char *name, *caption;
        void (AstronomyModule::*click)(QObject *);
    };
    const Tool tools[] = {{ToolButton15.place(), "ToolButton15", "Phases", &AstronomyModule::ToolButton15Click},
                          {ToolButton16.place(), "ToolButton16", "Full Moons", &AstronomyModule::ToolButton16Click},
                          {ToolButton25.place(), "ToolButton25", "New Moons", &AstronomyModule::ToolButton25Click}};
    MoonViewBar = new ui::TToolBar(page, QStringLiteral("MoonViewBar"));
    MoonViewBar->setBounds(294, 2, 240, 22);
    MoonViewBar->setShowCaptions(true);
    MoonViewBar->setList(true);
    MoonViewBar->setButtonWidth(80);
    for (const Tool &t : tools) {
        auto *b = new ui::TToolButton(MoonViewBar, QLatin1String(t.name), QLatin1String(t.caption));
        b->setHint(QLatin1String(t.caption));
        b->setFontColor(ui::clWhite);  // over the night sky
        // The pressed view's face is dark too, so that its white caption stays readable.
        QPalette face = b->palette();
        face.setColor(QPalette::Button, ui::winColor(ui::clNavy));
        b->setPalette(face);
        b->setStyle(ui::tbsCheck);
        b->setGroupIndex(1);
        b->OnClick = Handler(f, t.click);
        *t.button = b;
    }
    ToolButton15->setDown(true);
    MoonViewBar->arrange();
    Image8 = new ui::TImage(page, QStringLiteral("Image8"));
    Image8->setBounds(538, 2, 21, 21);
    Image8->setHint(QStringLiteral("Select Month"));
    Image8->setPicture(ui::kit::MonthSelectorGlyph());
    Image8->setCursor(Qt::PointingHandCursor);
    Image8->OnMouseDown = Handler(f, &AstronomyModule::Image8MouseDown);

    for (int n = 1; n <= 15; ++n) {
        const std::size_t i = std::size_t(n - 1);
        const int top = MoonWindowTop(n);
        auto *image = new ui::TImage(page, QStringLiteral("Moon%1Img").arg(n));
        image->setBounds(kPictureLeft, top, 17, 17);
        image->setStretch(true);
        MoonWindowImages.places()[i] = image;
        // The labels' widths and places follow their texts; these are the empty ones.
        MoonWindowNames.places()[i] =
            WhiteLine(page, QStringLiteral("MoonLabel%1").arg(24 + n - 1), 247, top + 2, 1, ui::taLeftJustify);
        MoonWindowWeekdays.places()[i] =
            WhiteLine(page, QStringLiteral("M%1").arg(39 + n - 1), 278, top + 2, 1, ui::taLeftJustify);
        MoonWindowDates.places()[i] =
            WhiteLine(page, QStringLiteral("M%1").arg(54 + n - 1), 331, top + 2, 1, ui::taLeftJustify);
        MoonWindowTimes.places()[i] =
            WhiteLine(page, QStringLiteral("M%1").arg(kTimeLabels[i]), 445, top + 2, 1, ui::taLeftJustify);
        auto click = [&f, n](QObject *) { f.MoonWindowClick(n); };
        image->OnClick = click;
        for (ui::TLabel *l : {MoonWindowNames[i], MoonWindowWeekdays[i], MoonWindowDates[i], MoonWindowTimes[i]})
            l->OnClick = click;
    }

    RXMoonLabel198 = WhiteLine(page, QStringLiteral("RXMoonLabel198"), 8, 324, 552, ui::taCenter);
    MoonLabel197 = WhiteLine(page, QStringLiteral("MoonLabel197"), 8, 340, 552, ui::taCenter);
    MoonLabel353 = WhiteLine(page, QStringLiteral("MoonLabel353"), 8, 356, 552, ui::taCenter);
}
