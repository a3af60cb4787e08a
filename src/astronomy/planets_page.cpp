// The Planets page's handlers: the astronomy object prepared for the home place and the picked
// date and time, the eight planets' rise, transit and set with their azimuths and altitudes, the
// two modes (the clock or a picked moment) and the pictures' links to the planets' articles.
#include "astronomy/planets_page.h"
#include "app/form1.h"
#include "astronomy/core/u_astronomy.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "base/text_helpers.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "worldtime/core/dst_rules.h"

#include <QLocale>

#include <cmath>

namespace planets {

QString ClockText(double dayFraction, bool use24Hour)
{
    // Whole minutes, as a clock shows them: the seconds are dropped, not rounded.
    const int minutes = std::clamp(int(std::floor(dayFraction * 1440 + 1e-6)), 0, 1439);
    return base::FormatHourMinute(minutes / 60, minutes % 60, use24Hour);
}

QString RiseSetLine(double rise, double set, bool use24Hour, bool noRise, bool noSet)
{
    const QString na = QStringLiteral("N/A");
    const QString r = noRise ? na : ClockText(rise, use24Hour), s = noSet ? na : ClockText(set, use24Hour);
    return noRise || noSet || set >= rise ? QStringLiteral("Rise: ") + r + QStringLiteral(", Set: ") + s
                                          : QStringLiteral("Set: ") + s + QStringLiteral(", Rise: ") + r;
}

QString AzimuthLine(double azimuthRise, double azimuthSet, bool noRise, bool noSet)
{
    auto degrees = [](double azimuth, bool none) {
        return none ? QStringLiteral("-") : QStringLiteral("%1\u00B0").arg(std::lround(azimuth));
    };
    return QStringLiteral("AzRise: ") + degrees(azimuthRise, noRise) + QStringLiteral(", AzSet: ") +
           degrees(azimuthSet, noSet);
}

QString TransitLine(double transit, double altitude, bool use24Hour)
{
    return QStringLiteral("Transit: ") + ClockText(transit, use24Hour) + QStringLiteral(", Alt: [") +
           QString::fromStdString(astronomy::FormatDegreesMinutesWide(altitude)) + QStringLiteral(" ]");
}

QString PositionLine(double azimuth, double altitude)
{
    return QStringLiteral("Az: ") + QString::fromStdString(astronomy::FormatDegreesMinutesWide(azimuth)) +
           QStringLiteral(" (") + astronomy::AzimuthToCompassPoint(azimuth) + QStringLiteral("), Alt: ") +
           QString::fromStdString(astronomy::FormatDegreesMinutesWide(altitude));
}

QString HeadingText(const QDateTime &moment, bool use24Hour)
{
    const QTime t = moment.time();
    return QLocale().toString(moment.date(), QStringLiteral("dddd, d MMMM yyyy")) + QStringLiteral(" at ") +
           ClockText((t.hour() * 60 + t.minute()) / 1440.0, use24Hour);
}

int PlanetAt(int x, int y)
{
    // Four rows of pictures in two columns; bounds inclusive.
    static constexpr int rowTop[4] = {9, 103, 199, 293};
    int column = -1;
    if (x <= 92)
        column = 0;
    else if (x >= 285 && x <= 383)
        column = 1;
    if (column < 0)
        return -1;
    for (int row = 0; row < 4; ++row)
        if (y >= rowTop[row] && y <= rowTop[row] + 79)
            return column * 4 + row;
    return -1;
}

QString ArticleUrl(int planet)
{
    static const char *const paths[8] = {"/wiki/Mercury_%28planet%29",
                                         "/wiki/Venus",
                                         "/wiki/Mars",
                                         "/wiki/Jupiter",
                                         "/wiki/Saturn",
                                         "/wiki/Uranus",
                                         "/wiki/Neptune",
                                         "/wiki/Pluto"};
    if (planet < 0 || planet > 7)
        return QString();
    return QStringLiteral("https://en.wikipedia.org") + QLatin1String(paths[planet]);
}

}  // namespace planets

namespace {

// The four result labels of each planet, Mercury to Pluto.
std::array<std::array<ui::TLabel *, 4>, 8> ResultLabels(AstronomyModule &m)
{
    return {{{m.Label15, m.Label16, m.Label17, m.Label18},
             {m.Label26, m.Label27, m.Label28, m.Label29},
             {m.Label32, m.Label33, m.Label34, m.Label35},
             {m.Label36, m.Label37, m.Label38, m.Label39},
             {m.Label42, m.Label43, m.Label44, m.Label45},
             {m.Label46, m.Label47, m.Label48, m.Label49},
             {m.Label51, m.Label52, m.Label53, m.Label54},
             {m.Label56, m.Label57, m.Label58, m.Label59}}};
}

double TimeOfDay(const QTime &t) { return (t.msecsSinceStartOfDay() / 1000) / 86400.0; }

}  // namespace

bool AstronomyModule::GetBaseData2()
{
    TForm1 &f = form();
    astronomy::TAstronomy &a = astronomy::AstronomyObject;
    const QDate date = DateTimePicker6->Date();
    const QTime time = DateTimePicker7->Time();
    // 1. The date, on the date-time scale.
    a.SetDate(double(QDate(1899, 12, 30).daysTo(date)));
    // 2. The home zone, and the daylight saving the home place keeps on that date.
    a.zone = f.Home.HomeTimeZone;
    const int mode = f.HomeDstMode;
    const worldtime::DstWindow window = worldtime::CalendarYearDstWindow(f.Home, mode, date.year());
    a.daylightSavingHours =
        worldtime::HasDstRule(f.Home.HomeRecord) &&
                worldtime::DstInForceAt(window, mode, {date.year(), date.month(), date.day(), time.hour()})
            ? 1
            : 0;
    // 3. The home place; its longitude is west positive, the object's east positive.
    astronomy::CoordinatePair place;
    astronomy::MakeCoordPair(place, -f.Home.HomeLongitude, f.Home.HomeLatitude);
    a.SetLocation(place);
    // 4. The time of day.
    a.SetLocalTime(TimeOfDay(time));
    return true;
}

void AstronomyModule::DisplayPlanetsClick(QObject *)
{
    if (!DateTimePicker6 || !DateTimePicker7)
        return;
    TForm1 &f = form();
    const bool use24 = f.Use24HourClock;
    // 1, 2. The picked time, and the heading while a date is picked.
    const QTime picked = DateTimePicker7->Time();
    if (DateTimePicker6->Visible())
        ui::SetCaption(Label12.ifBuilt(), planets::HeadingText(QDateTime(DateTimePicker6->Date(), picked), use24));
    // 3. Horizon coordinates.
    PlanetsTargetSystem = astronomy::csHorizon;
    astronomy::TAstronomy &a = astronomy::AstronomyObject;
    // The geometric ecliptic place of planet p at local time t, turned to the horizon.
    auto horizonAt = [&](int p, QTime t) {
        DateTimePicker7->setTime(t);
        GetBaseData2();
        const astronomy::TPlanetLocRec loc = a.CalcPlanet(p);
        astronomy::CoordinatePair ecl, hor;
        astronomy::MakeCoordPair(ecl, loc.eclipticLongitude, loc.eclipticLatitude);
        ecl.system = astronomy::csEcliptic;
        a.ConvertCoordinates(astronomy::csEcliptic, astronomy::csHorizon, ecl, hor);
        PlanetsLastAzimuth = double(hor.first);
        PlanetsLastAltitude = double(hor.second);
    };
    const auto labels = ResultLabels(*this);
    for (int p = 0; p < astronomy::PlanetCount; ++p) {
        // 4.1. Rise, transit and set of the day, as clock times.
        DateTimePicker7->setTime(QTime(0, 0));
        GetBaseData2();
        const astronomy::PlanetEvents ev = a.CalcPlanetEvents(p);
        // 4.2, 4.3. The rise/set and azimuth lines; a planet that stays up or down says so.
        if (ev.text.empty()) {
            ui::SetCaption(labels[p][0],
                           planets::RiseSetLine(double(ev.rise), double(ev.set), use24, ev.noRise, ev.noSet));
            ui::SetCaption(labels[p][1],
                           planets::AzimuthLine(double(ev.azimuthRise), double(ev.azimuthSet), ev.noRise, ev.noSet));
        } else {
            ui::SetCaption(labels[p][0], QString::fromStdString(ev.text));
            ui::SetCaption(labels[p][1], QStringLiteral("AzRise: -, AzSet: -"));
        }
        // 4.4. The altitude at transit, which a planet up or down all day has too.
        if (ev.noTransit) {
            ui::SetCaption(labels[p][2], planets::NoTransitLine);
        } else {
            horizonAt(p, QTime::fromMSecsSinceStartOfDay(int(std::lround(double(ev.transit) * 86400)) % 86400 * 1000));
            ui::SetCaption(labels[p][2], planets::TransitLine(double(ev.transit), PlanetsLastAltitude, use24));
        }
        // 4.5. Where it stands at the picked time.
        horizonAt(p, picked);
        ui::SetCaption(labels[p][3], planets::PositionLine(PlanetsLastAzimuth, PlanetsLastAltitude));
    }
    // 5. The picker keeps the picked time.
    DateTimePicker7->setTime(picked);
}

void AstronomyModule::Button2Click(QObject *)
{
    const QDateTime now = form().HomeNow();
    DateTimePicker6->setDate(now.date());
    DateTimePicker7->setTime(now.time());
    DisplayPlanetsClick(Button2.ifBuilt());
}

void AstronomyModule::Label11Click(QObject *)
{
    const bool picking = !Button2->Visible();
    for (QWidget *w : std::initializer_list<QWidget *>{DateTimePicker6, DateTimePicker7, Button2})
        w->setVisible(picking);
    if (picking)
        return;
    // Clock mode: the page shows now and follows the tick.
    TForm1 &f = form();
    const QDateTime now = f.HomeNow();
    DateTimePicker6->setDate(now.date());
    DateTimePicker7->setTime(now.time());
    ui::SetCaption(Label12.ifBuilt(), planets::HeadingText(now, f.Use24HourClock));
    DisplayPlanetsClick(Label11.ifBuilt());
}

void AstronomyModule::Label12Click(QObject *Sender) { DisplayPlanetsClick(Sender); }
void AstronomyModule::DateTimePicker6Change(QObject *Sender) { DisplayPlanetsClick(Sender); }
void AstronomyModule::DateTimePicker7Change(QObject *Sender) { DisplayPlanetsClick(Sender); }

void AstronomyModule::PlanetsImgMouseDown(QObject *, ui::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    // The picture is shown scaled; the hit rectangles are in the pixels of its 384 x 384 design.
    const double sx = double(planets::PictureSide) / std::max(1, PlanetsImg->Width());
    const double sy = double(planets::PictureSide) / std::max(1, PlanetsImg->Height());
    const QString url = planets::ArticleUrl(planets::PlanetAt(int(X * sx), int(Y * sy)));
    if (!url.isEmpty())
        form().OpenWebSite(url, nullptr);
}

void AstronomyModule::PlanetsOnceAMinute(bool FullRefresh)
{
    if (!DateTimePicker6 || (DateTimePicker6->Visible() && !FullRefresh))
        return;
    const QDateTime now = form().HomeNow();
    DateTimePicker6->setDate(now.date());
    DateTimePicker7->setTime(now.time());
    // In clock mode the refresh leaves the heading alone: it follows the clock here.
    if (!DateTimePicker6->Visible())
        ui::SetCaption(Label12.ifBuilt(), planets::HeadingText(now, form().Use24HourClock));
    DisplayPlanetsClick(nullptr);
}
