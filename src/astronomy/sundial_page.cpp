// The Sundial page: the globe Globe41 with the Earth's day and night, its region presets, its
// render handler (the home circles and name, the sub-solar "S", the scale bar), the cursor and
// prediction readouts, and the page's tool buttons: 2D/3D, zoom, full screen, prediction mode.
#include "app/core/startup_rules.h"
#include "app/core/tick_rules.h"
#include "app/form1.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "worldtime/core/globe_views.h"
#include "worldtime/globe_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

using worldtime::GlobeProjection;

namespace {

constexpr double kWorldScale = 2.9e-7;

// The home's name and the sub-solar "S": white Arial of 20 points.
QFont GlobeMarkFont()
{
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(20);
    return big;
}

// Where a text written from `baseline` puts its letters.
QRectF LettersBox(const QFontMetricsF &fm, const QString &text, QPointF baseline)
{
    return fm.tightBoundingRect(text).translated(baseline);
}

// The scale bar in the globe's lower right: "0" over the left end of a line one inch long, the
// distance over its right end.
struct ScaleBar {
    int inch, x0, y0;
    QString text;
};

ScaleBar ScaleBarOf(const GlobeWidget &g)
{
    const int inch = g.pixelsPerInch();
    return {inch, g.width() - inch - 50, g.height() - 25, worldtime::ScaleBarText(g.kmPerInch())};
}

// The texts of the scale bar, each centred over its end of the line.
QRect ScaleBarText(int x, int y) { return QRect(x - 60, y, 120, 16); }
// The first of the region items in the globe's menu (after the eight favourites and a line):
// item 9 + code is the region of that code.
constexpr int kFirstRegionItem = 9, kLastRegionItem = 20;

}  // namespace

QSize AstronomyModule::ScreenSize() const { return form().Platform().screen->geometry().size(); }

bool AstronomyModule::SundialFull() const { return ToolButton44 && ToolButton44->Down(); }

void AstronomyModule::CheckRegionItem(ui::TMenuItem *item)
{
    if (!PopupMenu3)
        return;
    for (int i = kFirstRegionItem; i <= kLastRegionItem && i < PopupMenu3->Count(); ++i)
        PopupMenu3->Items(i)->setChecked(false);
    if (item)
        item->setChecked(true);
}

void AstronomyModule::ApplyRegion(int code, ui::TMenuItem *item)
{
    TForm1 &f = form();
    f.GlobeRegion = code;
    worldtime::GlobeFrame frame;
    const QSize screen = ScreenSize();
    if (Globe41 && worldtime::RegionPresetFrame(code, SundialFull(), screen.width(), screen.height(), frame)) {
        Globe41->setCentre(frame.latitude, frame.longitude);
        if (frame.wholeEarth)
            Globe41->setAltitude(0);
        else
            Globe41->setScaleFactor(frame.scale);
        Globe41->redraw();
    }
    CheckRegionItem(item);
}

void AstronomyModule::Europe1Click(QObject *) { ApplyRegion(worldtime::RegionEurope, Europe1.ifBuilt()); }
void AstronomyModule::USA1Click(QObject *) { ApplyRegion(worldtime::RegionUSA, USA1.ifBuilt()); }
void AstronomyModule::Australasia1Click(QObject *)
{
    ApplyRegion(worldtime::RegionAustralasia, Australasia1.ifBuilt());
}
void AstronomyModule::Asia1Click(QObject *) { ApplyRegion(worldtime::RegionAsia, Asia1.ifBuilt()); }
void AstronomyModule::MiddleEast1Click(QObject *) { ApplyRegion(worldtime::RegionMiddleEast, MiddleEast1.ifBuilt()); }
void AstronomyModule::Africa1Click(QObject *) { ApplyRegion(worldtime::RegionAfrica, Africa1.ifBuilt()); }
void AstronomyModule::SouthAmerica1Click(QObject *)
{
    ApplyRegion(worldtime::RegionSouthAmerica, SouthAmerica1.ifBuilt());
}
void AstronomyModule::AtlanticOcean1Click(QObject *)
{
    ApplyRegion(worldtime::RegionAtlanticOcean, AtlanticOcean1.ifBuilt());
}
void AstronomyModule::IndianOcean1Click(QObject *)
{
    ApplyRegion(worldtime::RegionIndianOcean, IndianOcean1.ifBuilt());
}
void AstronomyModule::CentralEurope1Click(QObject *)
{
    ApplyRegion(worldtime::RegionCentralEurope, CentralEurope1.ifBuilt());
}

void AstronomyModule::World1Click(QObject *)
{
    TForm1 &f = form();
    f.GlobeRegion = worldtime::RegionWorld;
    if (Globe41) {
        const QSize s = ScreenSize();
        if (SundialFull())
            Globe41->setAltitude(0);
        else
            Globe41->setScaleFactor(s.width() >= 1024 || s.height() >= 768 ? kWorldScale : 4.1e-7);
        Globe41->setCentre(16, 0);
        Globe41->redraw();
    }
    CheckRegionItem(World1);
}

void AstronomyModule::Home1Click(QObject *)
{
    TForm1 &f = form();
    f.GlobeRegion = worldtime::RegionHome;
    if (Globe41) {
        const bool sphere = ToolButton22 && ToolButton22->Down();
        if (sphere)
            Globe41->setAltitude(0);
        else
            Globe41->setScaleFactor(kWorldScale);
        if (SundialFull())
            Globe41->setScaleFactor(worldtime::FullScreenHomeScale(ScreenSize().width(), ScreenSize().height()));
        Globe41->setCentre(sphere ? f.GlobePointLatitude : 16, -f.GlobePointLongitude);
        Globe41->redraw();
    }
    CheckRegionItem(Home1);
}

bool AstronomyModule::RunRegionPreset(int Code)
{
    switch (Code) {
    case worldtime::RegionEurope: Europe1Click(Europe1.ifBuilt()); return true;
    case worldtime::RegionUSA: USA1Click(USA1.ifBuilt()); return true;
    case worldtime::RegionAustralasia: Australasia1Click(Australasia1.ifBuilt()); return true;
    case worldtime::RegionAsia: Asia1Click(Asia1.ifBuilt()); return true;
    case worldtime::RegionMiddleEast: MiddleEast1Click(MiddleEast1.ifBuilt()); return true;
    case worldtime::RegionAfrica: Africa1Click(Africa1.ifBuilt()); return true;
    case worldtime::RegionSouthAmerica: SouthAmerica1Click(SouthAmerica1.ifBuilt()); return true;
    case worldtime::RegionAtlanticOcean: AtlanticOcean1Click(AtlanticOcean1.ifBuilt()); return true;
    case worldtime::RegionIndianOcean: IndianOcean1Click(IndianOcean1.ifBuilt()); return true;
    case worldtime::RegionCentralEurope: CentralEurope1Click(CentralEurope1.ifBuilt()); return true;
    default: return false;
    }
}

void AstronomyModule::ReplayGlobeRegion()
{
    TForm1 &f = form();
    if (RunRegionPreset(f.GlobeRegion) || !Globe41)
        return;
    if (f.GlobeRegion == worldtime::RegionWorld) {
        if (Globe41->isSpherical()) {
            Globe41->setAltitude(0);
        } else {
            Globe41->setScaleFactor(kWorldScale);
            Globe41->setCentre(16, 0);
        }
        Globe41->redraw();
    }
    // The home view (0) stays as it is.
}

// ---- Drawing ------------------------------------------------------------------------------------

QDateTime AstronomyModule::SundialUtc() const
{
    const TForm1 &f = form();
    const QDateTime now = f.Platform().clock->now();
    const bool predicting = ToolButton50 && ToolButton50->Down() && SundialPredictionTime.isValid();
    const QDateTime local = predicting ? SundialPredictionTime : now.addSecs(60);
    // The zone's bias in force now, as the system reports it, turns the local time into UTC.
    const int offset = f.Platform().clock->timeZone().offsetFromUtc(now);
    return QDateTime(local.date(), local.time(), QTimeZone::utc()).addSecs(-offset);
}

void AstronomyModule::RedrawSundialGlobe()
{
    TForm1 &f = form();
    if (!Globe41)
        return;
    if (f.DisableSundial)
        Globe41->setSubSolarPoint(std::nullopt);
    else
        Globe41->setSubSolarPoint(GlobeWidget::SubSolarPointAt(SundialUtc()));
    Globe41->redraw();
}

void AstronomyModule::Globe41Render(QObject *)
{
    TForm1 &f = form();
    GlobeWidget *g = Globe41;
    QPainter *p = g ? g->Canvas() : nullptr;
    if (!p)
        return;
    // 1, 2. The home place: circles of 150 and 10 km, its name beside it.
    p->setPen(QPen(Qt::white, 1));
    const double lat = f.GlobePointLatitude, lon = -f.GlobePointLongitude;
    g->drawCircle(lat, lon, 150);
    g->drawCircle(lat, lon, 10);
    p->setFont(GlobeMarkFont());
    g->drawText(lat, lon + 0.3, f.GlobeHomeName);
    // 3. The sub-solar point.
    if (!f.DisableSundial)
        if (const auto sun = g->subSolarPoint())
            if (const auto at = g->latLonToScreen(sun->lat, sun->lon))
                p->drawText(QRectF(at->x() - 20, at->y() - 20, 40, 40), Qt::AlignCenter, QStringLiteral("S"));
    // 4. The scale bar in the lower right.
    const ScaleBar bar = ScaleBarOf(*g);
    const int inch = bar.inch, x0 = bar.x0, y0 = bar.y0;
    p->setFont(f.font());
    const auto centred = [p](int x, int y, const QString &text) {
        p->drawText(ScaleBarText(x, y), Qt::AlignHCenter | Qt::AlignTop, text);
    };
    centred(x0, y0, QStringLiteral("0"));
    centred(x0 + inch, y0, bar.text);
    p->drawPolyline(
        QPolygon({QPoint(x0, y0 + 16), QPoint(x0, y0 + 20), QPoint(x0 + inch, y0 + 20), QPoint(x0 + inch, y0 + 15)}));
    // 5. The prediction bars' captions on the flat map, each just above its bar (in the normal
    // layout the scale bar's x0 - 408 and x0 - 240, y0 - 2; the bars stand where the
    // full-screen layout puts them, whatever the screen's width).
    if (ToolButton50 && ToolButton50->Down() && !g->isSpherical()) {
        QFont small = f.font();
        small.setPointSize(9);
        p->setFont(small);
        const auto caption = [&](const ui::TScrollBar *bar, const QString &text) {
            if (bar)
                p->drawText(QPoint(bar->Left() - g->Left(), bar->Top() - g->Top() - 1), text);
        };
        caption(sbdate, QStringLiteral("Date"));
        caption(sbtime, QStringLiteral("Time"));
    }
}

void AstronomyModule::KeepSundialMarksClear()
{
    GlobeWidget *g = Globe41;
    if (!g)
        return;
    TForm1 &f = form();
    g->KeepClearOf = [&f, g] {
        std::vector<GlobeWidget::KeptClear> boxes;
        // The home's name, written from 0.3 degrees east of the home place, the middle of its
        // letters' height on the point (GlobeWidget::drawText).
        const QFontMetricsF big(GlobeMarkFont(), g);
        const worldtime::GeoPoint home{-f.GlobePointLongitude + 0.3, f.GlobePointLatitude};
        const QPointF nameBaseline(0, (big.ascent() - big.descent()) / 2);
        boxes.push_back({home, LettersBox(big, f.GlobeHomeName, nameBaseline)});
        // The "S", centred on the sub-solar point.
        if (!f.DisableSundial)
            if (const auto sun = g->subSolarPoint()) {
                const QString s = QStringLiteral("S");
                const QPointF baseline(-big.horizontalAdvance(s) / 2, -big.height() / 2 + big.ascent());
                boxes.push_back({*sun, LettersBox(big, s, baseline)});
            }
        // The scale bar, its texts and its line.
        const ScaleBar bar = ScaleBarOf(*g);
        const QFontMetrics small(f.font(), g);
        QRect room =
            small.boundingRect(ScaleBarText(bar.x0, bar.y0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("0"));
        room |= small.boundingRect(ScaleBarText(bar.x0 + bar.inch, bar.y0), Qt::AlignHCenter | Qt::AlignTop, bar.text);
        room |= QRect(QPoint(bar.x0, bar.y0 + 15), QPoint(bar.x0 + bar.inch, bar.y0 + 20));
        // A pixel more round it: the line is drawn antialiased.
        boxes.push_back({std::nullopt, QRectF(room).adjusted(-1, -1, 1, 1)});
        return boxes;
    };
}

void AstronomyModule::Globe41Paint(QObject *)
{
    TForm1 &f = form();
    if (!ToolButton50 || !ToolButton50->Down() || !Label488 || !SundialPredictionTime.isValid())
        return;
    const int hours = worldtime::PredictionHourShift(SundialPredictionLongitude);
    const QDateTime t = SundialPredictionTime.addSecs(qint64(hours) * 3600);
    Label488->setCaption(app::FormatClockText(t, f.Use24HourClock
                                                     ? QStringLiteral("dddd, d mmmm yyyy \"at\" hh:mm:ss")
                                                     : QStringLiteral("dddd, d mmmm yyyy \"at\" h:nn am/pm")));
}

// ---- Mouse --------------------------------------------------------------------------------------

void AstronomyModule::Globe41MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    TForm1 &f = form();
    if (!Globe41)
        return;
    const bool sphere = ToolButton22 && ToolButton22->Down();
    if (Button == ui::mbRight) {
        if (sphere) {
            Globe41->setCentre(f.GlobePointLatitude, -f.GlobePointLongitude);
            Globe41->redraw();
            return;
        }
        if (RunRegionPreset(f.GlobeRegion))
            return;
        const QSize s = ScreenSize();
        const double fullScale = worldtime::FullScreenHomeScale(s.width(), s.height());
        if (f.GlobeRegion == worldtime::RegionWorld) {
            Globe41->setScaleFactor(SundialFull() ? fullScale : kWorldScale);
            Globe41->setCentre(16, 0);
        } else {
            Globe41->setScaleFactor(SundialFull() ? fullScale : kWorldScale);
            Globe41->setCentre(15.86, -f.GlobePointLongitude);
        }
        Globe41->redraw();
        return;
    }
    if (Button == ui::mbLeft && (Shift & Qt::ControlModifier) && ToolButton50 && ToolButton50->Down()) {
        if (const auto at = Globe41->screenToLatLon(QPointF(X, Y))) {
            SundialPredictionLongitude = std::llround(at->lon * worldtime::kGlobeUnitsPerDegree);
            Globe41->update();
        }
    }
}

void AstronomyModule::Globe41MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y)
{
    TForm1 &f = form();
    if (!Globe41)
        return;
    // The globe covers the small world map, whose straight-line formula fits neither the sphere
    // nor a zoom: the compass reads the globe's own projection, and nothing off the Earth.
    const auto at = Globe41->screenToLatLon(QPointF(X, Y));
    if (f.ToolButton49 && f.ToolButton49->Down() && f.Compass)
        f.Compass->setCaption(at ? worldtime::CompassReadout(at->lat, at->lon) : QString());
    if (!at || !Label488 || !f.ShowCursorPosition || (ToolButton50 && ToolButton50->Down()))
        return;
    QString text =
        worldtime::FormatGlobeAngle(at->lat, true) + QStringLiteral(", ") + worldtime::FormatGlobeAngle(at->lon, false);
    const QString title = Globe41->titleAt(QPointF(X, Y));
    if (!title.isEmpty())
        text += QStringLiteral(" - ") + worldtime::CapitaliseWords(title);
    Label488->setCaption(text);
}

void AstronomyModule::WorldmapImgMouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y)
{
    TForm1 &f = form();
    const QString text = worldtime::SundialMapReadout(X, Y, Panel13 && !Panel13->isVisible());
    if (f.ToolButton49 && f.ToolButton49->Down() && f.Compass)
        f.Compass->setCaption(text);
}

// ---- Tool buttons -------------------------------------------------------------------------------

void AstronomyModule::ToolButton22Click(QObject *)
{
    TForm1 &f = form();
    if (!Globe41 || !ToolButton22)
        return;
    // 1. The projection.
    f.Sundial3D = ToolButton22->Down();
    if (f.Sundial3D) {
        Globe41->setProjection(GlobeProjection::Spherical);
        Globe41->setAltitude(0);
    } else {
        Globe41->setProjection(GlobeProjection::Mercator);
    }
    // 2. The region again.
    if (f.GlobeRegion == worldtime::RegionHome) {
        Globe41->setCentre(f.GlobePointLatitude, -f.GlobePointLongitude);
    } else if (f.GlobeRegion == worldtime::RegionWorld) {
        if (f.Sundial3D)
            Globe41->setAltitude(0);
        else
            Globe41->setScaleFactor(kWorldScale);
        Globe41->setCentre(16, 0);
    } else {
        RunRegionPreset(f.GlobeRegion);
    }
    Globe41->redraw();
}

void AstronomyModule::ToolButton23Click(QObject *)
{
    if (Globe41) {
        Globe41->setScaleFactor(Globe41->scaleFactor() / 2);
        Globe41->redraw();
    }
}

void AstronomyModule::ToolButton24Click(QObject *)
{
    if (Globe41) {
        Globe41->setScaleFactor(Globe41->scaleFactor() * 2);
        Globe41->redraw();
    }
}

void AstronomyModule::ToolButton23MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight && Globe41 && ToolButton22 && ToolButton22->Down()) {
        Globe41->setAltitude(0);
        Globe41->redraw();
    }
}

void AstronomyModule::UpDown13Click(QObject *, ui::UpDownButton Button)
{
    if (!Globe41 || !UpDown13)
        return;
    Globe41->setScaleFactor(Button == ui::btNext ? Globe41->scaleFactor() * 1.05 : Globe41->scaleFactor() / 1.05);
    Globe41->redraw();
    UpDown13Position = UpDown13->Position();
}

void AstronomyModule::ToolButton49Click(QObject *)
{
    TForm1 &f = form();
    if (!f.ToolButton49)
        return;
    f.ShowCursorPosition = f.ToolButton49->Down();
    if (f.Compass)
        f.Compass->setVisible(f.ShowCursorPosition);
}

void AstronomyModule::ResetSundialPrediction()
{
    TForm1 &f = form();
    const QDateTime now = f.Platform().clock->now();
    SundialPredictionBase = QDateTime(QDate(now.date().year(), 1, 1), QTime(0, 0), now.timeZone());
    SundialPredictionLongitude = 0;
    SetPredictionBars(now);
}

void AstronomyModule::SetPredictionBars(QDateTime at)
{
    const double minutes = at.time().msecsSinceStartOfDay() / 60000.0;
    // The bars first (each runs its change handler), then the time itself.
    if (sbtime)
        sbtime->setPosition(int(std::nearbyint(minutes)));
    if (sbdate)
        sbdate->setPosition(at.date().dayOfYear() - 1);
    SundialPredictionTime = at;
}

void AstronomyModule::ShowStateOnNewSundialPage()
{
    TForm1 &f = form();
    const int steps = f.StartupStepsRun();
    // The map layers, when one of the globes' pages has had them read.
    f.AddSundialGlobeLayers();
    // The home-place menu: the favourites' names and the home's mark; its regions only while
    // this page shows (the page control's change shows them when it becomes active).
    f.UpdateFavouriteMenu();
    const bool shown = f.PageControl1 && f.PageControl1->ActivePageIndex() == pgSundial;
    for (ui::TMenuItem *item : std::initializer_list<ui::TMenuItem *>{
             Europe1, USA1, Australasia1, Asia1, MiddleEast1, Africa1, SouthAmerica1, Home1, World1, CentralEurope1})
        item->setVisible(shown);
    // The settings' cursor position and enlarged sundial, as the start set them.
    if (steps >= 29) {
        f.ToolButton49->setDown(f.ShowCursorPosition);
        ToolButton49Click(f.ToolButton49.ifBuilt());
    }
    if (steps >= 34)
        ToolButton44->setDown(f.UseEnlargedSundial);
    // The start's view: projection, frame, prediction bars and region, then any centre asked
    // since, the map's labels and the Sun.
    if (steps >= 73) {
        f.FrameSundialGlobe();
        if (SundialPredictionTime.isValid())
            SetPredictionBars(SundialPredictionTime);
        ReplayGlobeRegion();
        f.ApplySundialGlobeRequest();
        ReplayGlobeRegion();
        const int item = app::GlobeRegionMenuItem(f.GlobeRegion);
        if (item >= 0 && item < PopupMenu3->Count())
            PopupMenu3->Items(item)->setChecked(true);
        f.DisplayLabel();
        RedrawSundialGlobe();
    }
    // The date line the tick writes.
    if (steps >= 52)
        f.DateAndTimeLabels();
    f.ShowWorldClocksOnNewPage();
}

void AstronomyModule::ToolButton50Click(QObject *)
{
    if (!ToolButton50)
        return;
    const bool down = ToolButton50->Down();
    if (down) {
        if (TrackBar2) {
            PlacePredictionBars(sbtime ? sbtime->Top() : kSundialBarsTop);
            TrackBar2->setVisible(true);
        }
        if (!SundialPredictionBase.isValid())
            ResetSundialPrediction();
    } else {
        if (TrackBar2)
            TrackBar2->setVisible(false);
        ResetSundialPrediction();
    }
    for (ui::TScrollBar *bar : {sbtime.ifBuilt(), sbdate.ifBuilt()})
        if (bar) {
            bar->setVisible(down);
            bar->raise();
        }
    RedrawSundialGlobe();
}

void AstronomyModule::sbtimeChange(QObject *)
{
    if (!sbtime || !sbdate || !SundialPredictionBase.isValid())
        return;
    SundialPredictionTime = SundialPredictionBase.addDays(sbdate->Position()).addSecs(qint64(sbtime->Position()) * 60);
    RedrawSundialGlobe();
}

void AstronomyModule::sbdateChange(QObject *Sender) { sbtimeChange(Sender); }

void AstronomyModule::TrackBar2Change(QObject *)
{
    TForm1 &f = form();
    if (TrackBar2)
        f.SundialBrightness = TrackBar2->Position();
    f.NeedsFullRefresh = true;
}

void AstronomyModule::BitBtn44Click(QObject *)
{
    TForm1 &f = form();
    if (!Globe41)
        return;
    const QString text = QStringLiteral("%1, %2, %3")
                             .arg(Globe41->scaleFactor(), 0, 'f', 8)
                             .arg(Globe41->centreLatitude(), 0, 'f', 2)
                             .arg(Globe41->centreLongitude(), 0, 'f', 2);
    f.Platform().dialogs->messageBox(platform::MsgKind::Information, QString(), text, platform::BtnOk);
}

void AstronomyModule::SpeedButton15Click(QObject *)
{
    // The magnifier, where the display lets a program read the screen (X11).
    form().ShowMagnifier();
}

// ---- Full screen ----------------------------------------------------------------------------------

void AstronomyModule::SundialNormalLayout()
{
    TForm1 &f = form();
    if (Globe41)
        Globe41->setBounds(0, kSundialGlobeTop, 567, kSundialGlobeHeight);
    if (WorldmapImg)
        WorldmapImg->setBounds(0, kSundialGlobeTop, 567, kSundialGlobeHeight);
    if (Panel32)
        Panel32->setBounds(0, 0, kSundialPanelWidth, kSundialPanelHeight);
    if (Panel13) {
        // Where the page was built: clear of the left tool bar's "+" button.
        Panel13->setBounds(kSundialReadoutLeft, kSundialToolsTop + 1, kSundialReadoutWidth, 21);
        Panel13->setVisible(true);
    }
    PlaceReadoutPanel(kSundialReadoutWidth);
    if (ToolBar13)
        ToolBar13->setTop(kSundialToolsTop);
    if (ToolBar14)
        ToolBar14->setBounds(473, kSundialToolsTop, ToolBar14->Width(), ToolBar14->Height());
    if (UpDown13)
        UpDown13->setBounds(551, kSundialToolsTop + 1, UpDown13->Width(), UpDown13->Height());
    PlacePredictionBars(kSundialBarsTop);
    for (int slot = 1; slot <= 8; ++slot)
        if (f.SundialPanels[std::size_t(slot)])
            f.SundialPanels[std::size_t(slot)]->setVisible(true);
}

void AstronomyModule::PlaceReadoutPanel(int width)
{
    if (Panel13)
        Panel13->setWidth(width);
    if (Label488)
        Label488->setWidth(width - 2);
    // The zoom level and magnifier buttons keep to the panel's right end.
    if (BitBtn44)
        BitBtn44->setLeft(width - 42);
    if (SpeedButton15)
        SpeedButton15->setLeft(width - 22);
}

void AstronomyModule::PlacePredictionBars(int top)
{
    for (ui::TScrollBar *bar : {sbtime.ifBuilt(), sbdate.ifBuilt()})
        if (bar)
            bar->setTop(top);
    // The brightness bar beside them.
    if (TrackBar2)
        TrackBar2->setTop(top + kSundialTrackBarTop - kSundialBarsTop);
}

void AstronomyModule::ToolButton44Click(QObject *)
{
    TForm1 &f = form();
    if (!ToolButton44 || !Globe41)
        return;
    const platform::Screen &screen = *f.Platform().screen;
    const QRect sg = screen.geometry();
    if (ToolButton44->Down()) {
        // 1. The page fills the screen, short of the desktop's panel.
        f.UseEnlargedSundial = true;
        const bool shown = f.PageControl1 && f.PageControl1->ActivePage() == f.SunDialTabSheet;
        for (ui::TMenuItem *item : {AtlanticOcean1.ifBuilt(), IndianOcean1.ifBuilt()})
            if (item && shown)
                item->setVisible(true);
        if (f.CheckBox14)
            f.CheckBox14->setChecked(true);
        for (int slot = 1; slot <= 8; ++slot)
            if (f.SundialPanels[std::size_t(slot)])
                f.SundialPanels[std::size_t(slot)]->setVisible(false);
        if (Panel13)
            Panel13->setTop(0);
        for (ui::TToolBar *bar : {ToolBar13.ifBuilt(), ToolBar14.ifBuilt()})
            if (bar)
                bar->setTop(-1);
        if (UpDown13)
            UpDown13->setTop(0);
        // The panel's height is that of a bottom or top panel; one that hides itself cannot be
        // told apart here (the desktop does not say), so it counts as always shown.
        const platform::TaskbarEdge edge = screen.taskbarEdge();
        const QRect work = screen.availableGeometry();
        const bool horizontal = edge == platform::TaskbarEdge::Bottom || edge == platform::TaskbarEdge::Top;
        const worldtime::PanelEdge panel = edge == platform::TaskbarEdge::Bottom  ? worldtime::PanelEdge::Bottom
                                           : edge == platform::TaskbarEdge::Top   ? worldtime::PanelEdge::Top
                                           : edge == platform::TaskbarEdge::Left  ? worldtime::PanelEdge::Left
                                           : edge == platform::TaskbarEdge::Right ? worldtime::PanelEdge::Right
                                                                                  : worldtime::PanelEdge::Unknown;
        const worldtime::SundialFullScreen l = worldtime::SundialFullScreenLayout(
            sg, panel, horizontal ? sg.height() - work.height() : 0, screen.taskbarAutoHide());
        // The window's frame takes the layout's rectangle; its caption and menu come off the
        // client area.
        const int frameExtra = std::max(0, f.frameGeometry().height() - f.ClientHeight());
        f.setLeft(l.window.left());
        f.setTop(l.window.top());
        f.setClientWidth(l.window.width());
        f.setClientHeight(std::max(454, l.window.height() - frameExtra));
        // The globe keeps within what the page can show.
        const int pageHeight = f.SunDialTabSheet ? f.SunDialTabSheet->height() : l.globe.height();
        const int globeHeight = std::max(100, std::min(l.globe.height(), pageHeight - l.globe.top()));
        if (Panel32)
            Panel32->setBounds(0, 0, l.window.width(), std::max(l.panelHeight, globeHeight + l.globe.top()));
        Globe41->setBounds(l.globe.left(), l.globe.top(), l.globe.width(), globeHeight);
        if (WorldmapImg)
            WorldmapImg->setBounds(l.globe.left(), l.globe.top(), l.globe.width(), globeHeight);
        // The right tool bar with the magnifier's arrows at its end (78 pixels on, its own
        // width) ends 12 pixels short of the window's edge, and the readout panel fills the
        // room between the two bars.
        if (ToolBar14) {
            const int span = ToolBar14->Width() + (UpDown13 ? UpDown13->Width() : 0);
            ToolBar14->setLeft(l.window.width() - 12 - span);
            if (UpDown13)
                UpDown13->setLeft(ToolBar14->Left() + 78);
            if (Panel13)
                PlaceReadoutPanel(ToolBar14->Left() - Panel13->Left());
        }
        // The prediction bars low on the globe, where the render handler's captions (the
        // scale bar's line less 10) stand just above them.
        PlacePredictionBars(l.globe.top() + globeHeight - 24);
    } else {
        // 2. The normal sizes.
        f.UseEnlargedSundial = false;
        for (ui::TMenuItem *item : {AtlanticOcean1.ifBuilt(), IndianOcean1.ifBuilt()})
            if (item)
                item->setVisible(false);
        if (f.CheckBox14)
            f.CheckBox14->setChecked(false);
        SundialNormalLayout();
        f.setClientWidth(576);
        f.setClientHeight(454);
        if (f.AutoCentre) {
            f.setLeft(sg.left() + (sg.width() - f.frameGeometry().width()) / 2);
            f.setTop(sg.top() + (sg.height() - f.frameGeometry().height()) / 2);
        }
    }
    // 3. The oceans are full-screen views only.
    if (f.GlobeRegion == worldtime::RegionAtlanticOcean || f.GlobeRegion == worldtime::RegionIndianOcean) {
        f.GlobeRegion = worldtime::RegionHome;
        CheckRegionItem(Home1);
    }
    // 4. The region again at the new size.
    const bool sphere = ToolButton22 && ToolButton22->Down();
    const double homeScale = SundialFull() ? worldtime::FullScreenHomeScale(sg.width(), sg.height()) : kWorldScale;
    if (f.GlobeRegion == worldtime::RegionHome) {
        Globe41->setScaleFactor(homeScale);
        Globe41->setCentre(15.86, -f.GlobePointLongitude);
    } else if (f.GlobeRegion == worldtime::RegionWorld) {
        if (sphere) {
            Globe41->setAltitude(0);
        } else {
            Globe41->setScaleFactor(homeScale);
            Globe41->setCentre(16, 0);
        }
    } else {
        RunRegionPreset(f.GlobeRegion);
    }
    if (sphere) {
        Globe41->setCentre(f.GlobePointLatitude, -f.GlobePointLongitude);
        Globe41->setAltitude(0);
    }
    RedrawSundialGlobe();
}
