// The globes' layers, the Location page's globe Globe42 (its render handler, cursor readout,
// zoom buttons and enlarged view), the time zone map with its drag-pan, "Maximise Sundial",
// the Sundial map's favourite labels and the start-up view of both globes.
#include "app/form1.h"
#include "base/picture_file.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "worldtime/core/globe_views.h"
#include "worldtime/core/location_record.h"
#include "worldtime/globe_widget.h"

#include <QPainter>

using worldtime::GlobeProjection;

namespace {

// One row for a layer file. The rows are constants; what is read from disk goes into GlobeLayers,
// which LoadGlobeLayers fills in the same order.
struct LayerFile {
    // Relative and written with backslashes; LoadGlobeLayers passes it through AppPath before
    // reading.
    const char *path;
    // Points only from this many pixels to the degree on (see GlobeWidget::addLayer); the
    // world's major cities always.
    double minPixelsPerDegree;
    // Read by AddLocationGlobeLayers alone. The Sundial globe takes every layer that could be
    // read, whatever this says.
    bool onLocationGlobe;
};

// The position of a row matters: GlobeLayers[i] belongs to kLayerFiles[i], and both Add functions
// use one index for the two. Layers are also added to the globes in this order.
const LayerFile kLayerFiles[] = {
    {"Data\\TGWorld_Green.lyr", 0, true},     {"Data\\TGStates_Green.lyr", 0, true},
    {"Data\\TGCities_80G.lyr", 0, false},     {"Data\\Statecap_Black_72.lyr", 4, false},
    {"Data\\Other_Capitals76.lyr", 3, false}, {"Data\\Other_Cities64.lyr", 8, false},
    {"Data\\Australasia5.lyr", 4, false},     {"Data\\Can_Caps3.lyr", 4, false},
    {"Data\\Mx_Caps4.lyr", 4, false},
};

const QRect &kLocationGlobe = kLocationGlobeNormal;
// Enlarged, the globe covers the page.
const QRect kLocationGlobeLarge(0, 0, 569, 375);

}  // namespace

// ---- Layers -------------------------------------------------------------------------------------

void WorldTimeModule::OpenGlobeEnvironment(const QString &)
{
    TForm1 &f = form();
    if (f.Globe41)
        f.Globe41->clearLayers();
}

void WorldTimeModule::LoadGlobeLayers(const QString &)
{
    // Reads all the layers into a local list first, then swaps it in and hands it to both globes.
    // A globe that is not made yet is passed over by its Add function.
    TForm1 &f = form();
    std::vector<worldtime::GlobeLayer> layers;
    for (const LayerFile &file : kLayerFiles) {
        const QString path = f.AppPath(QLatin1String(file.path));
        worldtime::GlobeLayer layer = worldtime::LoadGlobeLayer(path);
        // A layer that is there but cannot be read is told and left out; the file stays.
        if (!layer.ok())
            f.ReportUnreadFile(path, layer.error);
        // A layer that failed is kept in the list too. Leaving it out would shift the later ones
        // against kLayerFiles and give them another row's zoom limit. The Add functions skip it by
        // its ok().
        layers.push_back(std::move(layer));
    }
    // The globes are given the addresses of elements in GlobeLayers, and this line replaces those
    // elements. The two calls below must follow directly, as they clear the old layers from the
    // globes and add the new ones.
    GlobeLayers = std::move(layers);
    AddSundialGlobeLayers();
    AddLocationGlobeLayers();
}

void WorldTimeModule::AddLocationGlobeLayers()
{
    if (!Globe42)
        return;
    // Cleared first, so that a second call does not add the same layers twice.
    Globe42->clearLayers();
    for (std::size_t i = 0; i < GlobeLayers.size(); ++i)
        if (GlobeLayers[i].ok() && kLayerFiles[i].onLocationGlobe)
            Globe42->addLayer(&GlobeLayers[i], kLayerFiles[i].minPixelsPerDegree);
    // The layers may come after the Location globe was asked to mark a country.
    if (Globe42View.HasSelection) {
        Globe42->selectObjectAt(Globe42View.SelectedLatitude, Globe42View.SelectedLongitude);
        Globe42->redraw();
    }
}

void WorldTimeModule::AddSundialGlobeLayers()
{
    TForm1 &f = form();
    if (!f.Globe41)
        return;
    f.Globe41->clearLayers();
    // There is no test of onLocationGlobe here, so the city and capital layers appear on this
    // globe, each from its own zoom on.
    for (std::size_t i = 0; i < GlobeLayers.size(); ++i)
        if (GlobeLayers[i].ok())
            f.Globe41->addLayer(&GlobeLayers[i], kLayerFiles[i].minPixelsPerDegree);
}

// ---- The requests of the picker and "Use" -------------------------------------------------------

void WorldTimeModule::ApplyGlobeRequests()
{
    // Globe42View holds the wanted state of the Location globe and is not used up by being
    // applied. Handlers may fill it before the globe exists, and a later call brings the globe to
    // that state. Code that changes the globe directly must also write the change here, or the
    // next call undoes it.
    if (Globe42) {
        const worldtime::GlobeRequests &r = Globe42View;
        Globe42->setProjection(r.Spherical ? GlobeProjection::Spherical : GlobeProjection::Mercator);
        // The whole map goes before any stored scale. With neither a whole map nor a scale above
        // zero, the globe keeps the zoom it has.
        if (r.WholeMap)
            Globe42->setAltitude(0);
        else if (r.ScaleFactor > 0)
            Globe42->setScaleFactor(r.ScaleFactor);
        // The centre in the view is already east positive; the sign was turned when it was stored,
        // so it must not be turned again here.
        Globe42->setCentre(r.CentreLatitude, r.CentreLongitude);
        if (r.HasSelection)
            Globe42->selectObjectAt(r.SelectedLatitude, r.SelectedLongitude);
        Globe42->redraw();
    }
    // Outside the test for Globe42, so a request for the Sundial globe is met even while the
    // Location globe is not made.
    ApplySundialGlobeRequest();
}

void WorldTimeModule::ApplySundialGlobeRequest()
{
    TForm1 &f = form();
    // The Sundial globe takes a new centre only when one was asked since the last time; until
    // the globe is made the request waits.
    if (f.Globe41 && Globe41View.Redraws != Globe41RequestsApplied) {
        // Redraws serves as a request counter. If it went from 3 to 5 since the last time, the
        // globe moves once, to the latest centre, and 5 is noted as done.
        Globe41RequestsApplied = Globe41View.Redraws;
        f.Globe41->setCentre(Globe41View.CentreLatitude, Globe41View.CentreLongitude);
        f.Globe41->redraw();
    }
}

// ---- Location globe -------------------------------------------------------------------------------

void WorldTimeModule::Globe42Render(QObject *)
{
    // Draws the place's mark and name over the globe, using the painter that the globe lends;
    // without one there is nothing to draw on.
    QPainter *p = Globe42 ? Globe42->Canvas() : nullptr;
    if (!p)
        return;
    // CurrentLongitude counts west as positive and the globe counts east, hence the minus: 74
    // degrees west is stored as 74 and drawn at -74.
    const double lat = CurrentLatitude, lon = -CurrentLongitude;
    p->setPen(QPen(Qt::red, 1));
    Globe42->drawCircle(lat, lon, 200);
    Globe42->drawCircle(lat, lon, 20);
    const bool maximised = MaximiseSundialDown;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(20);
    p->setFont(font);
    // The text colour is set after the circles, which need the red pen.
    p->setPen(maximised ? Qt::white : Qt::black);
    // The name is placed 0.3 degrees east of the marked point, not on the point itself.
    Globe42->drawText(lat, lon + 0.3, GlobeCityName);
}

void WorldTimeModule::Globe42MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    // The right button goes back to the whole map. The wish is also stored in Globe42View, so the
    // next ApplyGlobeRequests does not return to an older scale.
    if (Button != ui::mbRight || !Globe42)
        return;
    Globe42View.WholeMap = true;
    Globe42->setAltitude(0);
    Globe42->redraw();
}

void WorldTimeModule::Globe42MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y)
{
    if (!Globe42 || !StaticText1)
        return;
    // A narrow border counts as outside, so the readout is emptied as the pointer leaves. On the
    // enlarged globe of 569 by 375, X from 1 to 566 and Y from 1 to 372 count as inside.
    if (!(X > 0 && X < Globe42->width() - 2 && Y > 0 && Y < Globe42->height() - 2)) {
        StaticText1->setCaption(QString());
        return;
    }
    // Where the point has no position on the globe, the handler returns and the last readout
    // stays.
    const auto at = Globe42->screenToLatLon(QPointF(X, Y));
    if (!at)
        return;
    QString text =
        worldtime::FormatGlobeAngle(at->lat, true) + QStringLiteral(", ") + worldtime::FormatGlobeAngle(at->lon, false);
    const QString title = Globe42->titleAt(QPointF(X, Y));
    if (!title.isEmpty())
        text += QStringLiteral(" - ") + worldtime::CapitaliseWords(title);
    StaticText1->setCaption(text);
}

void WorldTimeModule::BitBtn40Click(QObject *)
{
    if (!Globe42)
        return;
    // WholeMap must be cleared, because ApplyGlobeRequests would otherwise prefer it to the new
    // scale.
    Globe42View.WholeMap = false;
    // The step starts from the globe's own scale, not the stored one, which may be out of date
    // after a whole-map view. A scale of 4 becomes 5 here, and BitBtn41Click divides by the same
    // 1.25 to get 4 again.
    Globe42View.ScaleFactor = Globe42->scaleFactor() * 1.25;
    Globe42->setScaleFactor(Globe42View.ScaleFactor);
    Globe42->redraw();
}

void WorldTimeModule::BitBtn41Click(QObject *)
{
    if (!Globe42)
        return;
    Globe42View.WholeMap = false;
    Globe42View.ScaleFactor = Globe42->scaleFactor() / 1.25;
    Globe42->setScaleFactor(Globe42View.ScaleFactor);
    Globe42->redraw();
}

void WorldTimeModule::BitBtn40MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight || !Globe42)
        return;
    // The right button sets the zoom that belongs to a list. It goes by LocationListIndex, the
    // list ShowHomeLocation opens, and not by Picker.List.
    const double scale = worldtime::LocationGlobeScale(LocationListIndex);
    if (scale <= 0)
        return;  // CAPITALS and ALPHA SORT keep the zoom
    Globe42View.WholeMap = false;
    Globe42View.ScaleFactor = scale;
    Globe42->setScaleFactor(scale);
    Globe42->redraw();
}

void WorldTimeModule::BitBtn41MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button != ui::mbRight || !Globe42)
        return;
    // The right button on this one centres the globe on GlobePointLatitude and GlobePointLongitude
    // and leaves the zoom and the selection alone. The centre is stored as well, so that it
    // outlasts the next ApplyGlobeRequests.
    Globe42View.CentreLatitude = GlobePointLatitude;
    Globe42View.CentreLongitude = -GlobePointLongitude;
    Globe42->setCentre(GlobePointLatitude, -GlobePointLongitude);
    Globe42->redraw();
}

void WorldTimeModule::Label495MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (Globe42)
        Globe42->setBounds(kLocationGlobe.left(), kLocationGlobe.top(), kLocationGlobe.width(),
                           kLocationGlobe.height());
    // 332 and 358 are the normal places of the two zoom buttons; BitBtn45Click uses the same
    // numbers and must change with them.
    if (BitBtn41)
        BitBtn41->setLeft(332);
    if (BitBtn40)
        BitBtn40->setLeft(358);
}

void WorldTimeModule::LocationTabSheetMouseMove(QObject *, Qt::KeyboardModifiers, int, int)
{
    form().LocationTabSheet->setCursor(Qt::ArrowCursor);
    // A quick pointer can leave the globe without a move inside its border, so the page empties
    // the readout as well.
    if (StaticText1)
        StaticText1->setCaption(QString());
}

void WorldTimeModule::Label494MouseMove(QObject *, Qt::KeyboardModifiers, int, int)
{
    if (StaticText1)
        StaticText1->setCaption(QString());
}

void WorldTimeModule::BitBtn54Click(QObject *Sender) { form().OpenNewsFileLink("Getty", Sender); }

void WorldTimeModule::BitBtn55Click(QObject *Sender) { form().OpenNewsFileLink("CIA", Sender); }

void WorldTimeModule::BitBtn45Click(QObject *)
{
    // Both links are shown at the small size and hidden at the large one, for the map and for the
    // globe alike.
    const auto links = [this](bool shown) {
        for (ui::TBitBtn *b : {BitBtn54.ifBuilt(), BitBtn55.ifBuilt()})
            if (b)
                b->setVisible(shown);
    };
    // The button borrows its icon from the zoom buttons to show what the next press does:
    // BitBtn41's while large, BitBtn40's while small.
    const auto picture = [this](ui::TBitBtn *from) {
        if (BitBtn45 && from)
            BitBtn45->setIcon(from->icon());
    };
    // One button serves two views: the time zone map while ToolButton46 is down, otherwise the
    // globe.
    if (ToolButton46 && ToolButton46->Down() && Image7 && Panel35) {
        // The time zone map: small to large and back.
        if (Image7->Width() == 906) {
            // The size is read from the width of 906 that SpeedButton17Click sets, so the two
            // numbers must agree.
            SpeedButton18Click(SpeedButton18.ifBuilt());
            // The small map in its 385 wide panel can stand at 385 - 906 = -521. Enlarged there,
            // it would end at -521 + 1032 = 511 and leave 55 pixels of the 566 wide panel bare.
            // From -340 it reaches 692.
            if (Image7->Left() < -340)
                Image7->setLeft(-340);
            picture(BitBtn41);
            links(false);
        } else {
            // No limit is needed on the way back: a large map at 566 - 1032 = -466 still reaches
            // 440 when small, beyond the panel's 385.
            SpeedButton17Click(SpeedButton17.ifBuilt());
            picture(BitBtn40);
            links(true);
        }
        LocationMapX = Image7->Left();
        return;
    }
    if (!Globe42)
        return;
    if (Globe42->width() == kLocationGlobe.width()) {
        Globe42->setBounds(kLocationGlobeLarge.left(), kLocationGlobeLarge.top(), kLocationGlobeLarge.width(),
                           kLocationGlobeLarge.height());
        // The order counts: the globe is raised first, then the readout and the buttons, which
        // would otherwise lie hidden beneath it.
        Globe42->raise();
        if (StaticText1) {
            StaticText1->setTop(kLocationGlobeLarge.top());
            StaticText1->raise();
        }
        for (ui::TBitBtn *b : {BitBtn41.ifBuilt(), BitBtn40.ifBuilt(), BitBtn45.ifBuilt()})
            if (b)
                b->raise();
        // The buttons move to 569 - 52 = 517 and 569 - 26 = 543, the same 26 pixels apart as at
        // the normal size.
        if (BitBtn41)
            BitBtn41->setLeft(kLocationGlobeLarge.width() - 52);
        if (BitBtn40)
            BitBtn40->setLeft(kLocationGlobeLarge.width() - 26);
        picture(BitBtn41);
        links(false);
    } else {
        Globe42->setBounds(kLocationGlobe.left(), kLocationGlobe.top(), kLocationGlobe.width(),
                           kLocationGlobe.height());
        if (BitBtn41)
            BitBtn41->setLeft(332);
        if (BitBtn40)
            BitBtn40->setLeft(358);
        if (StaticText1) {
            StaticText1->setBounds(1, kLocationGlobe.top(), StaticText1->Width(), StaticText1->Height());
            StaticText1->setCaption(QString());
        }
        picture(BitBtn40);
        links(true);
    }
}

// ---- The time zone map ----------------------------------------------------------------------------

void WorldTimeModule::ToolButton46MouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int)
{
    TForm1 &f = form();
    // The button still shows its old state: down means the map is shown and goes now.
    const bool mapShown = ToolButton46 && ToolButton46->Down();
    if (mapShown) {
        ShowTimeZoneMap = false;
        for (QWidget *w : std::initializer_list<QWidget *>{Globe42, BitBtn40, BitBtn41, BitBtn45, StaticText1})
            if (w)
                w->setVisible(true);
        for (ui::TSpeedButton *b : {SpeedButton17.ifBuilt(), SpeedButton18.ifBuilt()})
            if (b)
                b->setVisible(false);
        if (Panel35)
            Panel35->setVisible(false);
        return;
    }
    if (StaticText1)
        StaticText1->setVisible(false);
    ShowTimeZoneMap = true;
    // BitBtn45 is not in this list, because it also changes the size of the map.
    for (QWidget *w : std::initializer_list<QWidget *>{Globe42, BitBtn40, BitBtn41})
        if (w)
            w->setVisible(false);
    for (ui::TSpeedButton *b : {SpeedButton17.ifBuilt(), SpeedButton18.ifBuilt()})
        if (b)
            b->setVisible(true);
    const QString map = QStringLiteral("Backgrounds\\WorldZone.bmp");
    f.FileError(map);
    if (Image7 && Panel35) {
        const QString path = f.AppPath(map);
        QImage picture;
        // When the file cannot be read, the installed picture takes its place. If that is missing
        // too, the empty picture is still set below, and the message says so.
        if (!base::ReadPictureFile(path, picture)) {
            picture = f.InstalledPicture(map);
            f.ReportUnreadPicture(path, picture.isNull()
                                            ? QStringLiteral("The time zone map shows no map, and Velmiro leaves the "
                                                             "file as it is.")
                                            : QLatin1String(AppModule::kInstalledPictureShown));
        }
        Image7->setPicture(picture);
        Image7->setStretch(true);
        // The map opens at its top left corner. RestoreLocationGlobe moves it to the saved place
        // afterwards, so it must call this handler first.
        Image7->move(0, 0);
        Panel35->setVisible(true);
        Panel35->raise();
    }
}

void WorldTimeModule::SpeedButton17Click(QObject *)
{
    if (Panel35)
        Panel35->setWidth(385);
    // The position is kept and only the size changes. Both sizes are twice as wide as high, so the
    // map keeps its shape.
    if (Image7)
        Image7->setBounds(Image7->Left(), Image7->Top(), 906, 453);
}

void WorldTimeModule::SpeedButton18Click(QObject *)
{
    if (Panel35)
        Panel35->setWidth(566);
    if (Image7)
        Image7->setBounds(Image7->Left(), Image7->Top(), 1032, 516);
}

void WorldTimeModule::Image7MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (!Image7)
        return;
    if (Button == ui::mbRight)
        Image7->move(SavedLocationMapX, SavedLocationMapY);
    // A press with another button also ends a drag that was still marked as running.
    ZoneMapDragging = Button == ui::mbLeft;
    // The program's cursors 7 (grab) and 6 (the right button's).
    Image7->setCursor(Button == ui::mbLeft ? Qt::ClosedHandCursor : Qt::PointingHandCursor);
    // The point is measured within Image7, not the panel, and the drag sums rely on that.
    ZoneMapPress = QPoint(X, Y);
}

void WorldTimeModule::Image7MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y)
{
    if (!Image7 || !Panel35)
        return;
    if (!ZoneMapDragging) {
        // The release leaves the cursor as it is, so the first move without a drag brings back the
        // arrow.
        Image7->setCursor(Qt::ArrowCursor);
        return;
    }
    Image7->setCursor(Qt::OpenHandCursor);
    const QPoint at(X, Y);
    // A move that follows one exactly on the press point is only noted. Nothing is lost: after a
    // press at 100 and moves to 100, 103 and 105, the move to 103 is passed over and the one to
    // 105 carries the full offset of 5.
    if (ZoneMapPress == ZoneMapLastMove) {
        ZoneMapLastMove = at;
        return;
    }
    ZoneMapLastMove = at;
    // Image7 moves under the pointer, so X less the press point is the distance still to go, not
    // the whole drag. It is therefore applied to the present Left and Top.
    Image7->move(worldtime::ZoneMapDragMove(Image7->Left(), Panel35->Width(), Image7->Width(), X - ZoneMapPress.x()),
                 worldtime::ZoneMapDragMove(Image7->Top(), Panel35->Height(), Image7->Height(), Y - ZoneMapPress.y()));
    LocationMapX = Image7->Left();
    LocationMapY = Image7->Top();
}

void WorldTimeModule::Image7MouseUp(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    if (!Image7 || !Panel35)
        return;
    // Kept aside because the flag is cleared before the early return, whichever button was
    // released.
    const bool dragged = ZoneMapDragging;
    ZoneMapDragging = false;
    // No press inside the picture has this point, so the first move of the next drag is not taken
    // for a repeat.
    ZoneMapLastMove = QPoint(-1, -1);
    if (!dragged)
        return;
    // The final place comes from ZoneMapDragRelease, not the function used during the drag, and it
    // is this place that is remembered.
    Image7->move(
        worldtime::ZoneMapDragRelease(Image7->Left(), Panel35->Width(), Image7->Width(), X - ZoneMapPress.x()),
        worldtime::ZoneMapDragRelease(Image7->Top(), Panel35->Height(), Image7->Height(), Y - ZoneMapPress.y()));
    LocationMapX = Image7->Left();
    LocationMapY = Image7->Top();
}

// ---- "Maximise Sundial" --------------------------------------------------------------------------

void WorldTimeModule::ToolButton47Click(QObject *)
{
    // On a click the button already shows its new state, unlike in ToolButton46MouseDown.
    if (ToolButton47)
        SetMaximiseSundial(ToolButton47->Down());
}

void WorldTimeModule::SetMaximiseSundial(bool Down)
{
    TForm1 &f = form();
    // Set before anything else, because ShowLocationRecord and Globe42Render read it: the first
    // chooses between the whole map and the list's zoom, the second the colour of the name.
    MaximiseSundialDown = Down;
    if (ToolButton47)
        ToolButton47->setDown(Down);
    if (Down) {
        GlobeZoomLocked = true;
        // This does not loop: SetGlobe3D calls back here only when it is given false.
        SetGlobe3D(true);
        PickLocationCity(Picker.City);
        f.ShowZoneMap = false;
        GlobesNeedRedraw = true;
        // PickLocationCity does nothing while no city is chosen, so the position is taken from
        // CurrentCity here in any case.
        CurrentLatitude = worldtime::SignedLatitude(CurrentCity);
        CurrentLongitude = worldtime::SignedLongitude(CurrentCity);
        // Gives the label its text and place but leaves it hidden.
        PlaceLocationLabel();
    } else {
        GlobeZoomLocked = false;
        // Picked again with the flag now off, so the globe returns to the list's zoom. A list
        // without a zoom of its own keeps the whole map.
        PickLocationCity(Picker.City);
        f.ShowZoneMap = true;
        if (Image7)
            Image7->setStretch(false);
        if (LocationLabel)
            LocationLabel->setVisible(false);
    }
}

worldtime::MapPoint WorldTimeModule::CalculateLabelXYZ(double Latitude, double Longitude) const
{
    return worldtime::SmallMapPosition(Latitude, Longitude);
}

// ---- The Sundial map's labels and the globes' start-up view ------------------------------------------

void WorldTimeModule::DisplayLabel()
{
    TForm1 &f = form();
    // The map counts as full size when Panel13 exists and is hidden; ToolButton46Click shows that
    // panel again for the normal size.
    const bool full = f.Panel13 && !f.Panel13->isVisible();
    const auto *cityLabels = f.MapCityLabels.ifBuilt();
    for (int i = 1; i <= 8 && cityLabels; ++i) {
        // Favourites count from 1 and the labels from 0, so favourite 1 goes to label 0 and
        // favourite 8 to label 7.
        ui::TLabel *label = (*cityLabels)[std::size_t(i - 1)];
        if (!label)
            continue;
        const worldtime::SundialLabel l = worldtime::CalculateLabelXY(
            Favourites.FavouriteCities[std::size_t(i)], Favourites.FavouriteLatitudes[std::size_t(i)],
            Favourites.FavouriteLongitudes[std::size_t(i)], full);
        // Turned off before the bounds are set, so that the caption does not change the calculated
        // width.
        label->setAutoSize(false);
        label->setBounds(l.left, l.top, l.width, 13);
        label->setCaption(l.caption);
    }
}

void WorldTimeModule::SundialNormalSize()
{
    TForm1 &f = form();
    if (f.Globe41)
        f.Globe41->setBounds(f.Globe41->Left(), kSundialGlobeTop, f.Globe41->Width(), kSundialGlobeHeight);
    // The panels are numbered from 1 to 8; entry 0 is left alone.
    for (int slot = 1; slot <= 8; ++slot)
        if (SundialPanels[std::size_t(slot)])
            SundialPanels[std::size_t(slot)]->setVisible(true);
}

void WorldTimeModule::FrameSundialGlobe()
{
    TForm1 &f = form();
    if (f.ToolButton22 && f.Globe41) {
        f.ToolButton22->setDown(Sundial3D);
        f.Globe41->setProjection(Sundial3D ? GlobeProjection::Spherical : GlobeProjection::Mercator);
        if (Sundial3D)
            f.Globe41->setAltitude(0);
    }
    // The globe starts framed as the home view frames it, the place's longitude in the middle
    // (on the flat map latitude 16, which shows the inhabited north); a stored region replaces
    // that view, the home view's code keeps it.
    if (f.Globe41)
        f.Globe41->setCentre(Sundial3D ? GlobePointLatitude : 16, -GlobePointLongitude);
}

void WorldTimeModule::RestoreGlobeView()
{
    // The order matters: the home place is set first because FrameSundialGlobe reads it, and the
    // stored region comes after the frame because it replaces it.
    TForm1 &f = form();
    // The Sundial globe marks the home place.
    GlobePointLatitude = Home.HomeLatitude;
    GlobePointLongitude = Home.HomeLongitude;
    GlobeHomeName = Home.HomeRecord.City;
    // Its projection, the prediction at now, the stored region. This frame replaces any centre
    // asked before it.
    FrameSundialGlobe();
    // Marks earlier requests as done. Without it, RestoreLocationGlobe below would reach
    // ApplySundialGlobeRequest and move the globe off the restored region.
    Globe41RequestsApplied = Globe41View.Redraws;
    f.ResetSundialPrediction();
    f.ReplayGlobeRegion();
    f.RedrawSundialGlobe();
    DisplayLabel();
    LocationGlobeRestored = true;
    RestoreLocationGlobe();
}

void WorldTimeModule::RestoreLocationGlobe()
{
    // The Location globe's projection, and the globe or the time zone map as saved.
    if (ToolButton39)
        ToolButton39->setDown(Globe3D);
    // Must come before ApplyGlobeRequests, which takes the projection from the view.
    Globe42View.Spherical = Globe3D;
    ApplyGlobeRequests();
    // Acts only when button and setting differ. With the map saved as shown and the button up, the
    // handler reads "up", shows the map and sets ShowTimeZoneMap to true, the value it had; then
    // the button is pressed down to match.
    if (ToolButton46 && ToolButton46->Down() != ShowTimeZoneMap) {
        // The map's handler reads the button's old state, as a press does.
        ToolButton46MouseDown(ToolButton46, ui::mbLeft, Qt::NoModifier, 0, 0);
        ToolButton46->setDown(ShowTimeZoneMap);
        if (Image7)
            Image7->move(LocationMapX, LocationMapY);
    }
}
