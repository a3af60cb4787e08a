// Astronomy's part of the main window: the Moon Phases, Astronomy, Sundial and Planets pages.
#pragma once

#include "app/core/page_index.h"
#include "astronomy/core/astronomy_settings.h"
#include "astronomy/lunar_dx/moon_phase_windows.h"
#include "astronomy/lunar_dx/real_time_texts.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "ui/forward.h"
#include "ui/page_member.h"

#include <QDate>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <Qt>

#include <array>
#include <cstdint>

class GlobeWidget;
class QWidget;
class TForm1;
namespace app {
struct TickMoment;
}

// Where the Sundial page's parts stand in its normal layout (page pixels): the four upper
// favourites' panels, the tool row, the globe, the four lower panels. The page is 375 pixels
// high, so the globe is 220 high rather than 253: that keeps the lower panels and the globe's
// scale bar in view. The prediction bars and the brightness bar lie over the globe's foot.
inline constexpr int kSundialToolsTop = 66, kSundialGlobeTop = 88, kSundialGlobeHeight = 220,
                     kSundialBarsTop = kSundialGlobeTop + kSundialGlobeHeight - 16,
                     kSundialTrackBarTop = kSundialGlobeTop + kSundialGlobeHeight - 22, kSundialCompassTop = 90,
                     kSundialPanelWidth = 568, kSundialPanelHeight = 374;
// The readout panel of the tool row fills the room between the left tool bar (its "3D" button
// wider than the glyphs beside it) and the right one.
inline constexpr int kSundialReadoutLeft = 92, kSundialReadoutWidth = 473 - kSundialReadoutLeft;

class AstronomyModule : public astronomy::AstronomySettings {
public:
    // The window that builds this module's pages when code first needs their controls
    // (ui/page_member.h).
    ui::PageBuilds pageBuilds_;

    // Moon Phases page
    ui::PageMember<ui::TTrackBar> TrackBar3{pageBuilds_,
                                            pgMoonPhases};  // the picture's brightness, hidden until asked for
    ui::PageMember<ui::TImage> MoonPhaseImage{pageBuilds_, pgMoonPhases};
    ui::PageMember<ui::TLabel> MoonLabel196{pageBuilds_, pgMoonPhases};    // the clock line
    ui::PageMember<ui::TLabel> MoonLabel197{pageBuilds_, pgMoonPhases};    // today's statistics
    ui::PageMember<ui::TLabel> MoonLabel353{pageBuilds_, pgMoonPhases};    // the home line
    ui::PageMember<ui::TLabel> RXMoonLabel198{pageBuilds_, pgMoonPhases};  // the next phase
    // The fifteen phase windows, window n at index n - 1: picture Moon<n>Img, name MoonLabel24 ..
    // MoonLabel38, weekday M39 .. M53, date M54 .. M68, time M373, M498, M500 .. M508, M516,
    // M518 .. M520.
    ui::PageMembers<ui::TImage, 15> MoonWindowImages{pageBuilds_, pgMoonPhases};
    ui::PageMembers<ui::TLabel, 15> MoonWindowNames{pageBuilds_, pgMoonPhases},
        MoonWindowWeekdays{pageBuilds_, pgMoonPhases}, MoonWindowDates{pageBuilds_, pgMoonPhases},
        MoonWindowTimes{pageBuilds_, pgMoonPhases};
    ui::PageMember<ui::TToolBar> MoonViewBar{pageBuilds_, pgMoonPhases};
    ui::PageMember<ui::TToolButton> ToolButton15{pageBuilds_,
                                                 pgMoonPhases};  // "Phases": the shown month and the next two
    ui::PageMember<ui::TToolButton> ToolButton16{pageBuilds_, pgMoonPhases};  // "Full Moons" of the year
    ui::PageMember<ui::TToolButton> ToolButton25{pageBuilds_, pgMoonPhases};  // "New Moons" of the year
    ui::PageMember<ui::TImage> Image8{pageBuilds_, pgMoonPhases};             // the month selector
    // The date each window opens (1..15; 0 unused); a day or month of 0 opens nothing.
    struct MoonWindowDate {
        int Day = 0, Month = 0, Year = 0;
    };
    std::array<MoonWindowDate, 16> MoonPhaseWindows{};
    // Astronomy page
    ui::PageMember<ui::TTrackBar> TrackBar4{pageBuilds_,
                                            pgAstronomy};  // the picture's brightness, hidden until asked for
    ui::PageMember<ui::TImage> SunAndMoonImage{pageBuilds_, pgAstronomy};
    ui::PageMember<ui::TLabel> AstroLabel4{pageBuilds_, pgAstronomy};    // the clock line
    ui::PageMember<ui::TLabel> AstroLabel5{pageBuilds_, pgAstronomy};    // "Julian Date: "
    ui::PageMember<ui::TLabel> AstroLabel20{pageBuilds_, pgAstronomy};   // today's statistics
    ui::PageMember<ui::TLabel> AstroLabel319{pageBuilds_, pgAstronomy};  // the home line
    // The Sun: rise, transit and set; azimuth and altitude now; altitude at transit and the
    // equation of time; azimuths at rise and set; twilight; distance; perihelion; aphelion.
    ui::PageMember<ui::TLabel> AstroLabel6{pageBuilds_, pgAstronomy}, AstroLabel23{pageBuilds_, pgAstronomy},
        AstroLabel8{pageBuilds_, pgAstronomy}, AstroLabel10{pageBuilds_, pgAstronomy},
        AstroLabel11{pageBuilds_, pgAstronomy}, AstroLabel7{pageBuilds_, pgAstronomy},
        AstroLabel642{pageBuilds_, pgAstronomy}, AstroLabel643{pageBuilds_, pgAstronomy};
    ui::PageMember<ui::TLabel> SolarEclipseLabel{pageBuilds_, pgAstronomy};
    // The Moon: rise, transit and set; azimuths at them; azimuth and altitude now; altitude at
    // transit; illuminated fraction and tilt; current and next phase; age; distance; perigee;
    // apogee.
    ui::PageMember<ui::TLabel> AstroLabel12{pageBuilds_, pgAstronomy}, AstroLabel13{pageBuilds_, pgAstronomy},
        AstroLabel9{pageBuilds_, pgAstronomy}, AstroLabel18{pageBuilds_, pgAstronomy},
        AstroLabel16{pageBuilds_, pgAstronomy}, AstroLabel17{pageBuilds_, pgAstronomy},
        RxAstroLabel22{pageBuilds_, pgAstronomy}, AstroLabel644{pageBuilds_, pgAstronomy},
        AstroLabel565{pageBuilds_, pgAstronomy}, AstroLabel528{pageBuilds_, pgAstronomy},
        AstroLabel641{pageBuilds_, pgAstronomy};
    ui::PageMember<ui::TLabel> LunarEclipseLabel{pageBuilds_, pgAstronomy};
    ui::PageMember<ui::TBitBtn> BitBtn43{pageBuilds_, pgAstronomy};  // "Eclipses"
    ui::PageMember<ui::TBitBtn> BitBtn42{pageBuilds_, pgAstronomy};  // "NASA Web-Site"
    // Planets page
    ui::PageMember<ui::TDateTimePicker> DateTimePicker6{pageBuilds_, pgPlanets},
        DateTimePicker7{pageBuilds_, pgPlanets};                 // date and time
    ui::PageMember<ui::TLabel> Label12{pageBuilds_, pgPlanets};  // now, while the date picker is hidden
    ui::PageMember<ui::TImage> PlanetsImg{pageBuilds_, pgPlanets};
    ui::PageMember<ui::TLabel> Label11{
        pageBuilds_, pgPlanets};  // the home line with its daylight-saving state; switches the page's mode
    ui::PageMember<ui::TButton> DisplayPlanets{pageBuilds_, pgPlanets},
        Button2{pageBuilds_, pgPlanets};  // "Display", "NOW"
    // Per planet, Mercury to Pluto: the rise/set, azimuth, transit and position lines.
    ui::PageMember<ui::TLabel> Label15{pageBuilds_, pgPlanets}, Label16{pageBuilds_, pgPlanets},
        Label17{pageBuilds_, pgPlanets}, Label18{pageBuilds_, pgPlanets};
    ui::PageMember<ui::TLabel> Label26{pageBuilds_, pgPlanets}, Label27{pageBuilds_, pgPlanets},
        Label28{pageBuilds_, pgPlanets}, Label29{pageBuilds_, pgPlanets};
    ui::PageMember<ui::TLabel> Label32{pageBuilds_, pgPlanets}, Label33{pageBuilds_, pgPlanets},
        Label34{pageBuilds_, pgPlanets}, Label35{pageBuilds_, pgPlanets};
    ui::PageMember<ui::TLabel> Label36{pageBuilds_, pgPlanets}, Label37{pageBuilds_, pgPlanets},
        Label38{pageBuilds_, pgPlanets}, Label39{pageBuilds_, pgPlanets};
    ui::PageMember<ui::TLabel> Label42{pageBuilds_, pgPlanets}, Label43{pageBuilds_, pgPlanets},
        Label44{pageBuilds_, pgPlanets}, Label45{pageBuilds_, pgPlanets};
    ui::PageMember<ui::TLabel> Label46{pageBuilds_, pgPlanets}, Label47{pageBuilds_, pgPlanets},
        Label48{pageBuilds_, pgPlanets}, Label49{pageBuilds_, pgPlanets};
    ui::PageMember<ui::TLabel> Label51{pageBuilds_, pgPlanets}, Label52{pageBuilds_, pgPlanets},
        Label53{pageBuilds_, pgPlanets}, Label54{pageBuilds_, pgPlanets};
    ui::PageMember<ui::TLabel> Label56{pageBuilds_, pgPlanets}, Label57{pageBuilds_, pgPlanets},
        Label58{pageBuilds_, pgPlanets}, Label59{pageBuilds_, pgPlanets};
    // The page's target coordinate system (horizon) and the last azimuth and altitude computed.
    int PlanetsTargetSystem = 1;
    double PlanetsLastAzimuth = 0, PlanetsLastAltitude = 0;

    // Sundial page
    ui::PageMember<ui::TToolButton> ToolButton44{pageBuilds_, pgSundial};  // "Full Screen"
    ui::PageMember<ui::TToolBar> ToolBar13{pageBuilds_, pgSundial}, ToolBar14{pageBuilds_, pgSundial};
    ui::PageMember<ui::TImage> WorldmapImg{pageBuilds_, pgSundial};
    ui::PageMember<ui::TPanel> Panel13{pageBuilds_, pgSundial};
    ui::PageMember<ui::TToolButton> ToolButton50{pageBuilds_, pgSundial};  // the prediction button
    ui::PageMember<ui::TLabel> Label488{pageBuilds_, pgSundial},
        Datetime77{pageBuilds_, pgSundial};                             // the date and time lines
    ui::PageMember<ui::TPopupMenu> PopupMenu3{pageBuilds_, pgSundial};  // globe regions
    ui::PageMember<ui::TMenuItem> Europe1{pageBuilds_, pgSundial}, USA1{pageBuilds_, pgSundial},
        Australasia1{pageBuilds_, pgSundial}, Asia1{pageBuilds_, pgSundial}, MiddleEast1{pageBuilds_, pgSundial},
        Africa1{pageBuilds_, pgSundial}, SouthAmerica1{pageBuilds_, pgSundial}, Home1{pageBuilds_, pgSundial},
        World1{pageBuilds_, pgSundial}, CentralEurope1{pageBuilds_, pgSundial}, AtlanticOcean1{pageBuilds_, pgSundial},
        IndianOcean1{pageBuilds_, pgSundial};
    ui::PageMember<ui::TPanel> Panel32{pageBuilds_, pgSundial};  // holds the globe and the map with its city labels
    GlobeWidget *Globe41 = nullptr;
    ui::PageMember<ui::TToolButton> ToolButton22{pageBuilds_, pgSundial};  // "2D/3D Sundial"
    ui::PageMember<ui::TToolButton> ToolButton23{pageBuilds_, pgSundial};  // "Zoom Out"
    ui::PageMember<ui::TToolButton> ToolButton24{pageBuilds_, pgSundial};  // "Zoom In"
    ui::PageMember<ui::TToolButton> ToolButton41{pageBuilds_, pgSundial};  // "Home Location"
    ui::PageMember<ui::TUpDown> UpDown13{pageBuilds_, pgSundial};          // "Magnify"
    ui::PageMember<ui::TTrackBar> TrackBar2{pageBuilds_, pgSundial};       // brightness, beside the prediction bars
    ui::PageMember<ui::TScrollBar> sbtime{pageBuilds_, pgSundial},
        sbdate{pageBuilds_, pgSundial};                                      // the prediction's minute and day
    ui::PageMember<ui::TBitBtn> BitBtn44{pageBuilds_, pgSundial};            // "Zoom Level"
    ui::PageMember<ui::TSpeedButton> SpeedButton15{pageBuilds_, pgSundial};  // the screen magnifier
    // The eight favourites' labels on the map, City659..City666.
    ui::PageMembers<ui::TLabel, 8> MapCityLabels{pageBuilds_, pgSundial};

    // The Sundial prediction: the local date and time shown, 1 January of this year, and the
    // longitude (globe units, east positive) whose zone shifts the readout.
    QDateTime SundialPredictionTime, SundialPredictionBase;
    long long SundialPredictionLongitude = 0;
    int UpDown13Position = 0;

    // Lists the month's moon phases in the Calendar page's side panel.
    void MoonPhaseDisplayA();
    // Fills the Moon Phases page: the shown month and the next two.
    void MoonPhaseDisplayB();
    // Fills the Moon Phases page with the shown year's full moons (C) or new moons (D).
    void MoonPhaseDisplayC();
    void MoonPhaseDisplayD();
    // Moves the calendar to window n's date (1..15) and shows the Calendar page; an empty window
    // only refreshes the calendar at its picker's date.
    void SelectMoonWindow(int n);
    // The click on any of a window's five controls.
    void MoonWindowClick(int n);
    void ToolButton15Click(QObject *Sender);
    void ToolButton16Click(QObject *Sender);
    void ToolButton25Click(QObject *Sender);
    void Image8MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The top of window n's row on the Moon Phases page.
    static int MoonWindowTop(int n);
    void ToolButton44Click(QObject *Sender);
    // The real-time astronomy: the one-second tick's four parts (1 to 4) of the sun, moon,
    // distance, apsis and eclipse labels, on the tick's clock reading.
    void UpdateRealTimeAstronomy(int Part, const app::TickMoment &Now);
    // The Calendar page's Moon picture: the lit part (percentage 0..100) turned by the tilt.
    void UpdateMoonImage(bool Waxing, double Tilt, double Percentage);
    // The message box of the Sun's and the Moon's right ascension and declination now.
    void CalculateSunMoonRaDec();
    void SolarEclipseLabelClick(QObject *Sender);
    void LunarEclipseLabelClick(QObject *Sender);
    void BitBtn43Click(QObject *Sender);
    void BitBtn42Click(QObject *Sender);

    // The real-time texts of the Sun's and the Moon's place now (azimuth with compass point,
    // altitude with "Up" or "Down"), whether the Moon waxes, and the instants (UT) of the
    // perihelion, aphelion, perigee and apogee last shown.
    QString SAzText, SaltText, MAzText, MAltText;
    bool MoonWaxing = false;
    std::array<double, 4> ApsisTimes{};
    // A full redraw of the Sundial globe Globe41.
    void RedrawSundialGlobe();

    // Sundial page tools (sundial_page.cpp).
    void ToolButton22Click(QObject *Sender);
    void ToolButton23Click(QObject *Sender);
    void ToolButton24Click(QObject *Sender);
    void ToolButton23MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ToolButton49Click(QObject *Sender);
    void ToolButton50Click(QObject *Sender);
    void TrackBar2Change(QObject *Sender);
    void BitBtn44Click(QObject *Sender);
    void SpeedButton15Click(QObject *Sender);
    void WorldmapImgMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void UpDown13Click(QObject *Sender, ui::UpDownButton Button);
    void sbtimeChange(QObject *Sender);
    void sbdateChange(QObject *Sender);
    // The Sundial globe's events.
    void Globe41Render(QObject *Sender);
    // The globe's places keep clear of the marks Globe41Render writes.
    void KeepSundialMarksClear();
    void Globe41Paint(QObject *Sender);
    void Globe41MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Globe41MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    // The region presets of the globe's menu.
    void Europe1Click(QObject *Sender);
    void USA1Click(QObject *Sender);
    void Australasia1Click(QObject *Sender);
    void Asia1Click(QObject *Sender);
    void MiddleEast1Click(QObject *Sender);
    void Africa1Click(QObject *Sender);
    void SouthAmerica1Click(QObject *Sender);
    void AtlanticOcean1Click(QObject *Sender);
    void IndianOcean1Click(QObject *Sender);
    void World1Click(QObject *Sender);
    void Home1Click(QObject *Sender);
    void CentralEurope1Click(QObject *Sender);
    // The handler of a stored region code 1..9 or 11; false for the others.
    bool RunRegionPreset(int Code);
    // The prediction values back to now.
    void ResetSundialPrediction();
    // The prediction bars at an instant's minute and day; the prediction is that instant (a
    // copy: the bars' handlers write the prediction as they move).
    void SetPredictionBars(QDateTime at);
    // The stored region preset applied again (start-up, a new home place): the presets run
    // their handlers, the world view frames the whole world, the home view stays as it is.
    void ReplayGlobeRegion();
    // The page's controls at their normal sizes and places.
    void SundialNormalLayout();
    // The readout panel between the tool bars at a width, its buttons at its right end.
    void PlaceReadoutPanel(int width);
    // The prediction bars at a top, the brightness bar beside them.
    void PlacePredictionBars(int top);
    // The UTC instant the globe's Sun stands for: a minute ahead of now, or the prediction.
    QDateTime SundialUtc() const;

    // Planets page
    // Sets the astronomy object for the home place and the pickers' date and time.
    bool GetBaseData2();
    void DisplayPlanetsClick(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Label11Click(QObject *Sender);
    void Label12Click(QObject *Sender);
    void DateTimePicker6Change(QObject *Sender);
    void DateTimePicker7Change(QObject *Sender);
    void PlanetsImgMouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The tick's minute step: in clock mode, or on a full refresh, the page shows now.
    void PlanetsOnceAMinute(bool FullRefresh);

    // Page builders, run by the page table.
    void BuildPlanetsPage();
    void BuildMoonPhasesPage();
    void BuildAstronomyPage();
    void BuildSundialPage();
    // For a Sundial page made when first shown: what the start-up steps already run and the
    // program's state since would have given a page made with the window.
    void ShowStateOnNewSundialPage();

    // The home place as the astronomy library takes it (the daylight-saving days of the year the
    // calendar shows), its month phase lists and the daylight saving its shown phases get.
    astronomy::ObserverPlace HomePlace() const;
    astronomy::PhaseSource HomePhaseSource() const;
    astronomy::ShownDaylightSaving HomeShownDaylightSaving() const;

    // The same with today's daylight-saving days, as the tick uses it.
    astronomy::ObserverPlace HomePlaceNow() const;

protected:
    void ShowMoonWindows(const astronomy::PhaseWindows &windows, bool yearView);
    // The real-time parts and what they keep from one to the next within a tick.
    struct SunToday {
        std::int32_t RiseHour = 0, RiseMinute = 0, TransitHour = 0, TransitMinute = 0, SetHour = 0, SetMinute = 0;
        std::array<double, 10> Real{};
        QString Text;
        std::int32_t Status = 0;
        std::uint8_t Above = 0;
    };
    struct MoonToday {
        std::int32_t FirstHour = 0, FirstMinute = 0, TransitHour = 0, TransitMinute = 0, SecondHour = 0,
                     SecondMinute = 0, Status = 0;
        bool TransitShown = false;
    };
    struct SkyNow {
        double SunRA = 0, SunDec = 0, MoonRA = 0, MoonDec = 0, SunAlt = 0, SunAz = 0, MoonAlt = 0, MoonAz = 0,
               MoonIlluminated = 0, MoonTilt = 0;
    };
    void RealTimeSun(const app::TickMoment &now);
    void RealTimeSunNowAndMoonTimes(const app::TickMoment &now);
    void RealTimeMoonAndDistances(const app::TickMoment &now);
    void RealTimePhasesAndLunarEclipse(const app::TickMoment &now);
    // The month's phases, the Moon's age and the next lunar eclipse at `now`; `refresh` searches
    // the eclipse again.
    void ShowPhasesAndLunarEclipse(const app::TickMoment &now, bool refresh);
    void NowPositions(double jd, SkyNow &sky) const;
    void ShowNextEclipse(bool solar, const app::TickMoment &now, bool refresh);
    // The next perihelion, aphelion, perigee and apogee after `ut`, searched again on a full
    // refresh or when one has passed.
    void ShowNextApsides(bool refresh, double ut);
    void OpenNewsLink(const QString &key);
    double UniversalCount(const app::TickMoment &now) const;
    bool CalendarShowsToday(const app::TickMoment &now) const;
    struct KeptEclipse {
        QDate Day;
        astronomy::ShownEclipse Eclipse;
    };
    std::array<KeptEclipse, 2> keptEclipses_{};  // solar, lunar
    SunToday sunToday_;
    MoonToday moonToday_;
    SkyNow skyNow_, skySoon_;
    // The region menu's items 9..20 (Home .. Indian Ocean) unchecked, then `item` checked.
    void CheckRegionItem(ui::TMenuItem *item);
    // A preset's frame applied to Globe41; the globe redraws.
    void ApplyRegion(int code, ui::TMenuItem *item);
    // The screen's size and whether the full-screen layout is on.
    QSize ScreenSize() const;
    bool SundialFull() const;
    TForm1 &form();
    const TForm1 &form() const;
};
