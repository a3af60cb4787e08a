// The Location page's controls and where they sit. The picker and its buttons fill the top
// rows (all that remains visible when the window is shrunk to 172 pixels); below them lie the
// globe and the eight favourites' cells.
#include "app/form1.h"

#include "base/text_helpers.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"
#include "worldtime/core/location_lists.h"
#include "worldtime/core/new_city.h"
#include "worldtime/globe_widget.h"

using ui::kit::Handler;

namespace {

// The rule boxes' names in the user's language, "N/A" last.
QStringList ruleNames(QString (*name)(int), int first, int count)
{
    QStringList items;
    for (int i = first; i < first + count; ++i)
        items << name(i);
    return items << QStringLiteral("N/A");
}

ui::TLabel *heading(QWidget *page, const char *name, const char *caption, int left, int top, int width)
{
    ui::TLabel *l = ui::kit::FixedLabel(page, QLatin1String(name), left, top, width, 14);
    l->setCaption(QLatin1String(caption));
    return l;
}

ui::TEdit *readOnlyEdit(QWidget *page, const char *name, int left, int top, int width)
{
    auto *e = new ui::TEdit(page, QLatin1String(name));
    e->setBounds(left, top, width, 21);
    e->setReadOnly(true);
    return e;
}

ui::TButton *button(QWidget *page, const char *name, const char *caption, const char *hint, int left, int top,
                    int width)
{
    auto *b = new ui::TButton(page, QLatin1String(name), QLatin1String(caption));
    b->setBounds(left, top, width, 23);
    if (hint)
        b->setHint(QLatin1String(hint));
    return b;
}

}  // namespace

void WorldTimeModule::BuildLocationPage()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.LocationTabSheet;
    const QString na = QStringLiteral("N/A");

    // Row 1: the list, the place and its country.
    Label494 = heading(page, "Label494", "Continent", 8, 2, 120);
    Label494->OnMouseDown = Handler(f, &WorldTimeModule::Label494MouseDown);
    Label495 = heading(page, "Label495", "Location", 136, 2, 150);
    Label496 = heading(page, "Label496", "Country", 292, 2, 130);
    ContinentCombo = new ui::TComboBox(page, QStringLiteral("ContinentCombo"));
    ContinentCombo->setBounds(8, 16, 122, 21);
    for (int i = 0; i < worldtime::LocationListCount; ++i)
        ContinentCombo->Add(QLatin1String(worldtime::LocationList(i).caption));
    ContinentCombo->setMaxVisibleItems(worldtime::LocationListCount);
    ContinentCombo->OnChange = Handler(f, &WorldTimeModule::ContinentComboChange);
    CityCombo = new ui::TComboBox(page, QStringLiteral("CityCombo"));
    CityCombo->setBounds(136, 16, 150, 21);
    CityCombo->setMaxVisibleItems(20);
    CityCombo->OnChange = Handler(f, &WorldTimeModule::CityComboChange);
    CountryEdit = readOnlyEdit(page, "CountryEdit", 292, 16, 130);

    BitBtn54 = new ui::TBitBtn(page, QStringLiteral("BitBtn54"), QStringLiteral("Find"));
    BitBtn54->setBounds(428, 8, 54, 25);
    BitBtn54->OnMouseDown = Handler(f, &WorldTimeModule::BitBtn54MouseDown);
    Button12 = new ui::TButton(page, QStringLiteral("Button12"), QStringLiteral("Minimize"));
    Button12->setBounds(488, 8, 75, 25);
    Button12->OnClick = Handler(f, &WorldTimeModule::Button12Click);

    // Row 2: coordinates and time zone. The zone chooser is the zone list the favourites read;
    // the page shows the chosen label in the box beside it.
    heading(page, "Label497", "Latitude", 8, 40, 86);
    heading(page, "Label498", "Longitude", 100, 40, 86);
    heading(page, "Label500", "Time Zone", 194, 40, 120);
    LatitudeEdit = readOnlyEdit(page, "LatitudeEdit", 8, 54, 64);
    BearingNSEdit = readOnlyEdit(page, "BearingNSEdit", 74, 54, 20);
    LongitudeEdit = readOnlyEdit(page, "LongitudeEdit", 100, 54, 64);
    BearingWEEdit = readOnlyEdit(page, "BearingWEEdit", 166, 54, 20);
    TimeZoneCombo = new ui::TComboBox(page, QStringLiteral("TimeZoneCombo"));
    TimeZoneCombo->setBounds(194, 54, 228, 21);
    TimeZoneCombo->setVisible(false);
    TimeZoneCombo->setItems(TimeZoneLabels);
    TimeZoneEdit = readOnlyEdit(page, "TimeZoneEdit", 194, 54, 228);

    // Rows 3 and 4: the daylight-saving rule, "N/A" when the place keeps none.
    heading(page, "Label501", "DST Begins:", 6, 84, 64);
    heading(page, "Label502", "DST Ends:", 6, 108, 64);
    const QStringList days = worldtime::DstDayCodeItems() << na, weekdays = ruleNames(&base::LongDayNameMonFirst, 0, 7),
                      months = ruleNames(&base::LongMonthName, 1, 12);
    const struct {
        ui::TComboBox **box;
        const char *name;
        const QStringList *items;
        int left, top, width;
    } rule[] = {{DSTStartDayCombo.place(), "DSTStartDayCombo", &days, 70, 80, 52},
                {DSTStartWeekCombo.place(), "DSTStartWeekCombo", &weekdays, 124, 80, 80},
                {DSTStartMonthCombo.place(), "DSTStartMonthCombo", &months, 206, 80, 80},
                {DSTEndDayCombo.place(), "DSTEndDayCombo", &days, 70, 104, 52},
                {DSTEndWeekCombo.place(), "DSTEndWeekCombo", &weekdays, 124, 104, 80},
                {DSTEndMonthCombo.place(), "DSTEndMonthCombo", &months, 206, 104, 80}};
    for (const auto &r : rule) {
        *r.box = new ui::TComboBox(page, QLatin1String(r.name));
        (*r.box)->setBounds(r.left, r.top, r.width, 21);
        (*r.box)->setItems(*r.items);
        (*r.box)->setMaxVisibleItems(13);
    }

    // The favourites' and user places' buttons.
    Button1 = button(page, "Button1", "New", "New Location", 428, 34, 44);
    Button1->OnClick = Handler(f, &WorldTimeModule::Button1Click);
    Button5 = button(page, "Button5", "Edit", "Edit Location", 474, 34, 44);
    Button5->OnClick = Handler(f, &WorldTimeModule::Button5Click);
    Button16 = button(page, "Button16", "Store", "Save Location", 520, 34, 44);
    Button16->OnClick = Handler(f, &WorldTimeModule::Button16Click);
    UseButton = button(page, "UseButton", "Use", "Use As Home Location", 428, 58, 44);
    UseButton->OnClick = Handler(f, &WorldTimeModule::UseButtonClick);
    MemoriseButton = button(page, "MemoriseButton", "Original Store", nullptr, 474, 58, 90);
    MemoriseButton->OnClick = Handler(f, &WorldTimeModule::MemoriseButtonClick);
    Button4 = button(page, "Button4", "Store and Use ", nullptr, 428, 82, 136);
    Button4->OnClick = Handler(f, &WorldTimeModule::Button4Click);
    Button9 = button(page, "Button9", "DST Test", nullptr, 290, 79, 118);
    Button9->OnClick = Handler(f, &WorldTimeModule::Button9Click);
    Button9->setVisible(false);

    // The tool bar: back to the saved home list and city, the globe's projection, and the
    // Sundial page's normal size.
    ToolBar15 = new ui::TToolBar(page, QStringLiteral("ToolBar15"));
    // A row under "Store and Use", whose foot it would otherwise cover.
    ToolBar15->setBounds(290, 105, 276, 22);
    ToolBar15->setShowCaptions(true);
    ToolBar15->setList(true);
    ToolBar15->setButtonWidth(92);
    ToolButton38 = new ui::TToolButton(ToolBar15, QStringLiteral("ToolButton38"), QStringLiteral("Home Location"));
    ToolButton38->setHint(QStringLiteral("Home Location"));
    ToolButton38->OnClick = Handler(f, &WorldTimeModule::ToolButton38Click);
    ToolButton39 = new ui::TToolButton(ToolBar15, QStringLiteral("ToolButton39"), QStringLiteral("2D/3D Sundial"));
    ToolButton39->setHint(QStringLiteral("2D/3D Sundial"));
    ToolButton39->setStyle(ui::tbsCheck);
    ToolButton39->OnClick = Handler(f, &WorldTimeModule::ToolButton39Click);
    ToolButton46 = new ui::TToolButton(ToolBar15, QStringLiteral("ToolButton46"), QStringLiteral("Time Zone Map"));
    ToolButton46->setHint(QStringLiteral("Time Zone Map"));
    ToolButton46->setStyle(ui::tbsCheck);
    ToolButton46->OnClick = Handler(f, &WorldTimeModule::ToolButton46Click);
    ToolBar15->arrange();
    ToolButton46->OnMouseDown = Handler(f, &WorldTimeModule::ToolButton46MouseDown);
    BitBtn54->OnClick = Handler(f, &WorldTimeModule::BitBtn54Click);
    Label495->OnMouseDown = Handler(f, &WorldTimeModule::Label495MouseDown);
    page->OnMouseMove = Handler(f, &WorldTimeModule::LocationTabSheetMouseMove);
    for (ui::TLabel *heading : std::initializer_list<ui::TLabel *>{Label494, Label495, Label496})
        heading->OnMouseMove = Handler(f, &WorldTimeModule::Label494MouseMove);

    BuildLocationGlobe();

    // The city's mark on the small world map; placed by the picker, shown by the map.
    LocationLabel = new ui::TLabel(page, QStringLiteral("LocationLabel"));
    LocationLabel->setVisible(false);

    // The eight favourites' cells along the page's foot.
    BuildFavouriteCells();

    TakeLocationState();
}

void WorldTimeModule::TakeLocationState()
{
    TForm1 &f = form();
    // The place the start or the picker chose, and what the start's "Maximise Sundial" did.
    ShowPickerOnPage();
    ToolButton47->setDown(MaximiseSundialDown);
    if (f.StartupStepsRun() >= 44) {
        if (!MaximiseSundialDown)
            Image7->setStretch(false);
        PlaceLocationLabel();
    }
    // The globe: its layers once read, the view asked of it, the projection and map saved.
    AddLocationGlobeLayers();
    if (f.StartupStepsRun() >= 44)
        ApplyGlobeRequests();
    if (LocationGlobeRestored)
        RestoreLocationGlobe();
    // The favourites' cells as the last world-clock run filled them.
    ShowWorldClocksOnNewPage();
}

void WorldTimeModule::BuildLocationGlobe()
{
    TForm1 &f = form();
    ui::TTabSheet *page = f.LocationTabSheet;
    // The globe, with its readout along its top and its buttons in its top right corner; the
    // time zone map takes its place when asked for.
    Globe42 = new GlobeWidget(page, QStringLiteral("Globe42"));
    Globe42->setBounds(kLocationGlobeNormal.left(), kLocationGlobeNormal.top(), kLocationGlobeNormal.width(),
                       kLocationGlobeNormal.height());
    Globe42->setProjection(worldtime::GlobeProjection::Mercator);
    Globe42->OnRender = Handler(f, &WorldTimeModule::Globe42Render);
    Globe42->OnMouseDown = Handler(f, &WorldTimeModule::Globe42MouseDown);
    Globe42->OnMouseMove = Handler(f, &WorldTimeModule::Globe42MouseMove);
    StaticText1 = new ui::TStaticText(page, QStringLiteral("StaticText1"));
    StaticText1->setBounds(1, 128, 300, 15);
    StaticText1->setColor(ui::clWhite);

    Panel35 = new ui::TPanel(page, QStringLiteral("Panel35"));
    Panel35->setBounds(kLocationGlobeNormal.left(), kLocationGlobeNormal.top(), kLocationGlobeNormal.width(),
                       kLocationGlobeNormal.height());
    Panel35->setBevelOuter(ui::bvNone);
    Panel35->setVisible(false);
    Image7 = new ui::TImage(Panel35, QStringLiteral("Image7"));
    Image7->setBounds(0, 0, 906, 453);
    Image7->setStretch(true);
    Image7->OnMouseDown = Handler(f, &WorldTimeModule::Image7MouseDown);
    Image7->OnMouseMove = Handler(f, &WorldTimeModule::Image7MouseMove);
    Image7->OnMouseUp = Handler(f, &WorldTimeModule::Image7MouseUp);

    const auto bitBtn = [&](const char *name, const char *caption, const char *hint, int left) {
        auto *b = new ui::TBitBtn(page, QLatin1String(name), QString::fromUtf8(caption));
        b->setHint(QLatin1String(hint));
        b->setBounds(left, 130, 24, 22);
        return b;
    };
    BitBtn45 = bitBtn("BitBtn45", "\u21F2", "Enlarge Location Screen", 306);
    BitBtn45->OnClick = Handler(f, &WorldTimeModule::BitBtn45Click);
    BitBtn45->OnMouseDown = Handler(f, &WorldTimeModule::BitBtn41MouseDown);
    BitBtn41 = bitBtn("BitBtn41", "\u2212", "Zoom Out", 332);
    BitBtn41->OnClick = Handler(f, &WorldTimeModule::BitBtn41Click);
    BitBtn41->OnMouseDown = Handler(f, &WorldTimeModule::BitBtn41MouseDown);
    BitBtn40 = bitBtn("BitBtn40", "+", "Zoom In", 358);
    BitBtn40->OnClick = Handler(f, &WorldTimeModule::BitBtn40Click);
    BitBtn40->OnMouseDown = Handler(f, &WorldTimeModule::BitBtn40MouseDown);

    // "Small" and "Large" of the zone map, where the globe's zoom buttons stand.
    SpeedButton17 = new ui::TSpeedButton(page, QStringLiteral("SpeedButton17"), QStringLiteral("Small"));
    SpeedButton17->setBounds(296, 130, 44, 22);
    SpeedButton17->OnClick = Handler(f, &WorldTimeModule::SpeedButton17Click);
    SpeedButton18 = new ui::TSpeedButton(page, QStringLiteral("SpeedButton18"), QStringLiteral("Large"));
    SpeedButton18->setBounds(340, 130, 44, 22);
    SpeedButton18->OnClick = Handler(f, &WorldTimeModule::SpeedButton18Click);
    for (ui::TSpeedButton *b : std::initializer_list<ui::TSpeedButton *>{SpeedButton17, SpeedButton18})
        b->setVisible(false);

    // "Maximise Sundial": the whole flat map on the globe, on the globe's own small tool bar.
    auto *globeBar = new ui::TToolBar(page, QStringLiteral("ToolBar16"));
    globeBar->setBounds(280, 130, 24, 22);
    globeBar->setShowCaptions(true);
    globeBar->setButtonWidth(24);
    ToolButton47 = new ui::TToolButton(globeBar, QStringLiteral("ToolButton47"), QString::fromUtf8("\u2922"));
    ToolButton47->setHint(QStringLiteral("Maximise Sundial"));
    ToolButton47->setStyle(ui::tbsCheck);
    ToolButton47->OnClick = Handler(f, &WorldTimeModule::ToolButton47Click);
    globeBar->arrange();

    BitBtn55 = new ui::TBitBtn(page, QStringLiteral("BitBtn55"), QStringLiteral("CIA"));
    BitBtn55->setHint(QStringLiteral("The World Factbook"));
    BitBtn55->setBounds(392, 130, 60, 25);
    BitBtn55->OnClick = Handler(f, &WorldTimeModule::BitBtn55Click);
}
