// The Sundial page's controls and where they sit: the eight favourites' panels above and below
// the globe, the tool bars and the date line between, the globe Globe41 over the small world
// map with the favourites' labels, the prediction bars over the globe's foot, and the globe's
// region menu.
#include "app/form1.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/range_controls.h"
#include "ui/win_color.h"
#include "worldtime/globe_widget.h"

using ui::kit::Handler;

namespace {

ui::TToolButton *toolButton(ui::TToolBar *bar, const char *name, const char *caption, const char *hint)
{
    auto *b = new ui::TToolButton(bar, QLatin1String(name), QString::fromUtf8(caption));
    b->setHint(QLatin1String(hint));
    return b;
}

}  // namespace

void AstronomyModule::BuildSundialPage()
{
    TForm1 &f = form();
    ui::TTabSheet *sundial = f.SunDialTabSheet;

    // The globe's panel spans the page; the globe stands at its normal place, over the small
    // world map (the map of the favourites' labels) that it covers.
    Panel32 = new ui::TPanel(sundial, QStringLiteral("Panel32"));
    Panel32->setBounds(0, 0, kSundialPanelWidth, kSundialPanelHeight);
    Panel32->setBevelOuter(ui::bvNone);
    WorldmapImg = new ui::TImage(Panel32, QStringLiteral("WorldmapImg"));
    WorldmapImg->setBounds(0, kSundialGlobeTop, 567, kSundialGlobeHeight);
    WorldmapImg->OnMouseMove = Handler(f, &AstronomyModule::WorldmapImgMouseMove);
    for (int i = 0; i < 8; ++i) {
        auto *l = new ui::TLabel(Panel32, QStringLiteral("City%1").arg(659 + i));
        l->setVisible(false);
        MapCityLabels.places()[std::size_t(i)] = l;
    }
    Globe41 = new GlobeWidget(Panel32, QStringLiteral("Globe41"));
    Globe41->setBounds(0, kSundialGlobeTop, 567, kSundialGlobeHeight);
    Globe41->setProjection(worldtime::GlobeProjection::Spherical);
    Globe41->OnRender = Handler(f, &AstronomyModule::Globe41Render);
    KeepSundialMarksClear();
    Globe41->OnPaint = Handler(f, &AstronomyModule::Globe41Paint);
    Globe41->OnMouseDown = Handler(f, &AstronomyModule::Globe41MouseDown);
    Globe41->OnMouseMove = Handler(f, &AstronomyModule::Globe41MouseMove);

    // The prediction bars over the globe's foot, under their captions; shown in prediction
    // mode only.
    sbtime = new ui::TScrollBar(Panel32, QStringLiteral("sbtime"));
    sbtime->setBounds(13, kSundialBarsTop, 150, 14);
    sbtime->setMax(1440);
    sbtime->setLargeChange(60);
    sbdate = new ui::TScrollBar(Panel32, QStringLiteral("sbdate"));
    sbdate->setBounds(181, kSundialBarsTop, 150, 14);
    sbdate->setMax(364);
    sbdate->setLargeChange(7);
    for (ui::TScrollBar *bar : std::initializer_list<ui::TScrollBar *>{sbtime, sbdate})
        bar->setVisible(false);
    sbtime->OnChange = Handler(f, &AstronomyModule::sbtimeChange);
    sbdate->OnChange = Handler(f, &AstronomyModule::sbdateChange);
    TrackBar2 = new ui::TTrackBar(Panel32, QStringLiteral("TrackBar2"));
    TrackBar2->setBounds(340, kSundialTrackBarTop, 80, 20);
    TrackBar2->setMax(255);
    TrackBar2->setPosition(SundialBrightness);
    TrackBar2->setVisible(false);
    TrackBar2->OnChange = Handler(f, &AstronomyModule::TrackBar2Change);
    f.Compass = new ui::TLabel(Panel32, QStringLiteral("Compass"));
    f.Compass->setBounds(4, kSundialCompassTop, 200, 14);
    f.Compass->setFontColor(ui::clWhite);
    f.Compass->setTransparent(true);
    f.Compass->setVisible(false);
    // The readout stands over the globe's corner: the pointer passes through it to the globe.
    f.Compass->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The tool bars and the date line between them.
    ToolBar13 = new ui::TToolBar(sundial, QStringLiteral("ToolBar13"));
    ToolBar13->setBounds(0, kSundialToolsTop, 92, 22);
    ToolBar13->setShowCaptions(true);
    ToolBar13->setButtonWidth(21);
    ToolButton41 = toolButton(ToolBar13, "ToolButton41", "\u2302", "Home Location");
    ToolButton41->OnClick = Handler(f, &WorldTimeModule::ToolButton41Click);
    ToolButton22 = toolButton(ToolBar13, "ToolButton22", "3D", "2D/3D Sundial");
    ToolButton22->setStyle(ui::tbsCheck);
    ToolButton22->setAutoSize(true);  // "3D" is wider than the glyphs beside it
    ToolButton22->OnClick = Handler(f, &AstronomyModule::ToolButton22Click);
    ToolButton23 = toolButton(ToolBar13, "ToolButton23", "\u2212", "Zoom Out");
    ToolButton23->OnClick = Handler(f, &AstronomyModule::ToolButton23Click);
    ToolButton23->OnMouseDown = Handler(f, &AstronomyModule::ToolButton23MouseDown);
    ToolButton24 = toolButton(ToolBar13, "ToolButton24", "+", "Zoom In");
    ToolButton24->OnClick = Handler(f, &AstronomyModule::ToolButton24Click);
    ToolButton24->OnMouseDown = Handler(f, &AstronomyModule::ToolButton23MouseDown);
    ToolBar13->arrange();

    Panel13 = new ui::TPanel(sundial, QStringLiteral("Panel13"));
    Panel13->setBounds(kSundialReadoutLeft, kSundialToolsTop + 1, kSundialReadoutWidth, 21);
    Panel13->setBevelOuter(ui::bvLowered);
    Label488 = ui::kit::FixedLabel(Panel13, QStringLiteral("Label488"), 2, 3, kSundialReadoutWidth - 2, 15);
    BitBtn44 = new ui::TBitBtn(Panel13, QStringLiteral("BitBtn44"), QStringLiteral("Z"));
    BitBtn44->setHint(QStringLiteral("Zoom Level"));
    BitBtn44->setBounds(kSundialReadoutWidth - 42, 1, 20, 19);
    BitBtn44->OnClick = Handler(f, &AstronomyModule::BitBtn44Click);
    SpeedButton15 = new ui::TSpeedButton(Panel13, QStringLiteral("SpeedButton15"), QString::fromUtf8("\u2315"));
    SpeedButton15->setHint(QStringLiteral("Magnifier"));
    SpeedButton15->setBounds(kSundialReadoutWidth - 22, 1, 20, 19);
    SpeedButton15->OnClick = Handler(f, &AstronomyModule::SpeedButton15Click);

    ToolBar14 = new ui::TToolBar(sundial, QStringLiteral("ToolBar14"));
    ToolBar14->setBounds(473, kSundialToolsTop, 78, 22);
    ToolBar14->setShowCaptions(true);
    ToolBar14->setButtonWidth(26);
    ToolButton44 = toolButton(ToolBar14, "ToolButton44", "\u2922", "Full Screen");
    ToolButton44->setStyle(ui::tbsCheck);
    ToolButton44->OnClick = Handler(f, &AstronomyModule::ToolButton44Click);
    f.ToolButton49 = toolButton(ToolBar14, "ToolButton49", "\u271B", "Cursor Position");
    f.ToolButton49->setStyle(ui::tbsCheck);
    f.ToolButton49->OnClick = Handler(f, &AstronomyModule::ToolButton49Click);
    ToolButton50 = toolButton(ToolBar14, "ToolButton50", "\u25F7", "Sundial Prediction");
    ToolButton50->setStyle(ui::tbsCheck);
    ToolButton50->OnClick = Handler(f, &AstronomyModule::ToolButton50Click);
    ToolBar14->arrange();
    UpDown13 = new ui::TUpDown(sundial, QStringLiteral("UpDown13"));
    UpDown13->setBounds(551, kSundialToolsTop + 1, 17, 21);
    UpDown13->setHint(QStringLiteral("Magnify"));
    UpDown13->setMin(-32767);
    UpDown13->setMax(32767);
    UpDown13->OnClick = Handler(f, &AstronomyModule::UpDown13Click);

    // The date line has no room on this page (the date line of the side panel shows the same
    // clock); it is kept, hidden, for the tick that writes it.
    Datetime77 =
        ui::kit::FixedLabel(sundial, QStringLiteral("Datetime77"), 0, kSundialPanelHeight, 567, 14, ui::taCenter);
    Datetime77->setVisible(false);

    // The globe's region menu; the shell shows the region items only on the Sundial page. The
    // favourites come first (a click on one makes it the home place), then a line, then the
    // regions in the order of their codes, Home (0) to Central Europe (11).
    PopupMenu3 = new ui::TPopupMenu(sundial, QStringLiteral("PopupMenu3"));
    f.AddFavouriteMenuItems(PopupMenu3);
    struct Item {
        ui::TMenuItem **item;
        const char *name;
        const char *caption;
        void (AstronomyModule::*click)(QObject *);
    };
    const Item items[] = {
        {Home1.place(), "Home1", "Home", &AstronomyModule::Home1Click},
        {Europe1.place(), "Europe1", "Europe", &AstronomyModule::Europe1Click},
        {USA1.place(), "USA1", "USA", &AstronomyModule::USA1Click},
        {Australasia1.place(), "Australasia1", "Australasia", &AstronomyModule::Australasia1Click},
        {Asia1.place(), "Asia1", "Asia", &AstronomyModule::Asia1Click},
        {MiddleEast1.place(), "MiddleEast1", "Middle East", &AstronomyModule::MiddleEast1Click},
        {Africa1.place(), "Africa1", "Africa", &AstronomyModule::Africa1Click},
        {SouthAmerica1.place(), "SouthAmerica1", "South America", &AstronomyModule::SouthAmerica1Click},
        {AtlanticOcean1.place(), "AtlanticOcean1", "Atlantic Ocean", &AstronomyModule::AtlanticOcean1Click},
        {IndianOcean1.place(), "IndianOcean1", "Indian Ocean", &AstronomyModule::IndianOcean1Click},
        {World1.place(), "World1", "World", &AstronomyModule::World1Click},
        {CentralEurope1.place(), "CentralEurope1", "Central Europe", &AstronomyModule::CentralEurope1Click},
    };
    for (const Item &i : items) {
        *i.item = new ui::TMenuItem(PopupMenu3, QString::fromLatin1(i.name), QString::fromLatin1(i.caption));
        (*i.item)->OnClick = Handler(f, i.click);
        PopupMenu3->add(*i.item);
    }
    AtlanticOcean1->setVisible(false);
    IndianOcean1->setVisible(false);
    f.BuildSundialPanels();
    ShowStateOnNewSundialPage();
}
