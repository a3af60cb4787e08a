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
    const Line sun[] = {{AstroLabel6.place(), "AstroLabel6"},
                        {AstroLabel23.place(), "AstroLabel23"},
                        {AstroLabel8.place(), "AstroLabel8"},
                        {AstroLabel10.place(), "AstroLabel10"},
                        {AstroLabel11.place(), "AstroLabel11"},
                        {AstroLabel7.place(), "AstroLabel7"},
                        {AstroLabel642.place(), "AstroLabel642"},
                        {AstroLabel643.place(), "AstroLabel643"},
                        {SolarEclipseLabel.place(), "SolarEclipseLabel"}};
    const Line moon[] = {{AstroLabel12.place(), "AstroLabel12"},     {AstroLabel13.place(), "AstroLabel13"},
                         {AstroLabel9.place(), "AstroLabel9"},       {AstroLabel18.place(), "AstroLabel18"},
                         {AstroLabel16.place(), "AstroLabel16"},     {AstroLabel17.place(), "AstroLabel17"},
                         {RxAstroLabel22.place(), "RxAstroLabel22"}, {AstroLabel644.place(), "AstroLabel644"},
                         {AstroLabel565.place(), "AstroLabel565"},   {AstroLabel528.place(), "AstroLabel528"},
                         {AstroLabel641.place(), "AstroLabel641"},   {LunarEclipseLabel.place(), "LunarEclipseLabel"}};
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
    for (ui::TLabel *l : std::initializer_list<ui::TLabel *>{AstroLabel23, AstroLabel9}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setHint(QStringLiteral("Right Ascension and Declination"));
        l->OnClick = [&f](QObject *) { f.CalculateSunMoonRaDec(); };
    }
    SolarEclipseLabel->OnClick = Handler(f, &AstronomyModule::SolarEclipseLabelClick);
    LunarEclipseLabel->OnClick = Handler(f, &AstronomyModule::LunarEclipseLabelClick);
    for (ui::TLabel *l : std::initializer_list<ui::TLabel *>{SolarEclipseLabel, LunarEclipseLabel})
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
