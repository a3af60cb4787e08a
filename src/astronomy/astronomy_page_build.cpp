// The Astronomy page (the window narrows to a client width of 536 for it): a picture behind white lines of text, the clock and the Julian date at the
// top, the Sun's lines, then the Moon's, each group ending with its next eclipse; the two web
// buttons, today's statistics and the home place at the foot.
#include "app/form1.h"
#include "astronomy/astronomy_page_kit.h"
#include "ui/buttons.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"

using ui::kit::Handler;

using astronomy_pages::WhiteLine;

constexpr int kLineHeight = 13;

void AstronomyModule::BuildAstronomyPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.AstronomyTabSheet;
    SunAndMoonImage = astronomy_pages::PagePicture(page, TrackBar4, QStringLiteral("TrackBar4"),
                                                   QStringLiteral("SunAndMoonImage"), 568, 374);

    AstroLabel4 = WhiteLine(page, QStringLiteral("AstroLabel4"), 8, 5, 300);
    AstroLabel5 = WhiteLine(page, QStringLiteral("AstroLabel5"), 312, 5, 216, ui::taRightJustify);

    // The Sun, from y = 24, and the Moon, from y = 150: one line each, in reading order.
    struct Line {
        ui::TLabel **label;
        const char *name;
    };
    const Line sun[] = {{&AstroLabel6, "AstroLabel6"},
                        {&AstroLabel23, "AstroLabel23"},
                        {&AstroLabel8, "AstroLabel8"},
                        {&AstroLabel10, "AstroLabel10"},
                        {&AstroLabel11, "AstroLabel11"},
                        {&AstroLabel7, "AstroLabel7"},
                        {&AstroLabel642, "AstroLabel642"},
                        {&AstroLabel643, "AstroLabel643"},
                        {&SolarEclipseLabel, "SolarEclipseLabel"}};
    const Line moon[] = {{&AstroLabel12, "AstroLabel12"},     {&AstroLabel13, "AstroLabel13"},
                         {&AstroLabel9, "AstroLabel9"},       {&AstroLabel18, "AstroLabel18"},
                         {&AstroLabel16, "AstroLabel16"},     {&AstroLabel17, "AstroLabel17"},
                         {&RxAstroLabel22, "RxAstroLabel22"}, {&AstroLabel644, "AstroLabel644"},
                         {&AstroLabel565, "AstroLabel565"},   {&AstroLabel528, "AstroLabel528"},
                         {&AstroLabel641, "AstroLabel641"},   {&LunarEclipseLabel, "LunarEclipseLabel"}};
    int top = 26;
    for (const Line &l : sun) {
        *l.label = WhiteLine(page, QLatin1String(l.name), 8, top, 520);
        top += kLineHeight;
    }
    top = 150;
    for (const Line &l : moon) {
        *l.label = WhiteLine(page, QLatin1String(l.name), 8, top, 520);
        top += kLineHeight;
    }

    // The right ascension and declination box from either body's position line.
    for (ui::TLabel *l : {AstroLabel23, AstroLabel9}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setHint(QStringLiteral("Right Ascension and Declination"));
        l->OnClick = [&f](QObject *) { f.CalculateSunMoonRaDec(); };
    }
    SolarEclipseLabel->OnClick = Handler(f, &AstronomyModule::SolarEclipseLabelClick);
    LunarEclipseLabel->OnClick = Handler(f, &AstronomyModule::LunarEclipseLabelClick);
    for (ui::TLabel *l : {SolarEclipseLabel, LunarEclipseLabel})
        l->setCursor(Qt::PointingHandCursor);

    BitBtn43 = new ui::TBitBtn(page, QStringLiteral("BitBtn43"), QStringLiteral("Eclipses"));
    BitBtn43->setHint(QStringLiteral("Eclipses"));
    BitBtn43->setBounds(330, 312, 90, 22);
    BitBtn43->OnClick = Handler(f, &AstronomyModule::BitBtn43Click);
    BitBtn42 = new ui::TBitBtn(page, QStringLiteral("BitBtn42"), QStringLiteral("NASA Web-Site"));
    BitBtn42->setHint(QStringLiteral("NASA Web-Site"));
    BitBtn42->setBounds(426, 312, 102, 22);
    BitBtn42->OnClick = Handler(f, &AstronomyModule::BitBtn42Click);

    AstroLabel20 = WhiteLine(page, QStringLiteral("AstroLabel20"), 8, 340, 520, ui::taCenter);
    AstroLabel319 = WhiteLine(page, QStringLiteral("AstroLabel319"), 8, 356, 520, ui::taCenter);
}
