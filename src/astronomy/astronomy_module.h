// Astronomy's part of the main window: the Moon Phases, Astronomy, Sundial and Planets pages.
#pragma once

#include "astronomy/core/astronomy_settings.h"
#include "astronomy/lunar_dx/moon_phase_windows.h"
#include "astronomy/lunar_dx/real_time_texts.h"
#include "astronomy/lunar_dx/rise_set_texts.h"
#include "ui/forward.h"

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

class AstronomyModule : public astronomy::AstronomySettings {
public:
    // Moon Phases page
    ui::TTrackBar *TrackBar3 = nullptr;  // the picture's brightness, hidden until asked for
    ui::TImage *MoonPhaseImage = nullptr;
    ui::TLabel *MoonLabel196 = nullptr;    // the clock line
    ui::TLabel *MoonLabel197 = nullptr;    // today's statistics
    ui::TLabel *MoonLabel353 = nullptr;    // the home line
    ui::TLabel *RXMoonLabel198 = nullptr;  // the next phase
    // The fifteen phase windows, window n at index n - 1: picture Moon<n>Img, name MoonLabel24 ..
    // MoonLabel38, weekday M39 .. M53, date M54 .. M68, time M373, M498, M500 .. M508, M516,
    // M518 .. M520.
    std::array<ui::TImage *, 15> MoonWindowImages{};
    std::array<ui::TLabel *, 15> MoonWindowNames{}, MoonWindowWeekdays{}, MoonWindowDates{}, MoonWindowTimes{};
    ui::TToolBar *MoonViewBar = nullptr;
    ui::TToolButton *ToolButton15 = nullptr;  // "Phases": the shown month and the next two
    ui::TToolButton *ToolButton16 = nullptr;  // "Full Moons" of the year
    ui::TToolButton *ToolButton25 = nullptr;  // "New Moons" of the year
    ui::TImage *Image8 = nullptr;             // the month selector
    // The date each window opens (1..15; 0 unused); a day or month of 0 opens nothing.
    struct MoonWindowDate {
        int Day = 0, Month = 0, Year = 0;
    };
    std::array<MoonWindowDate, 16> MoonPhaseWindows{};
    // Astronomy page
    ui::TTrackBar *TrackBar4 = nullptr;  // the picture's brightness, hidden until asked for
    ui::TImage *SunAndMoonImage = nullptr;
    ui::TLabel *AstroLabel4 = nullptr;    // the clock line
    ui::TLabel *AstroLabel5 = nullptr;    // "Julian Date: "
    ui::TLabel *AstroLabel20 = nullptr;   // today's statistics
    ui::TLabel *AstroLabel319 = nullptr;  // the home line
    // The Sun: rise, transit and set; azimuth and altitude now; altitude at transit and the
    // equation of time; azimuths at rise and set; twilight; distance; perihelion; aphelion.
    ui::TLabel *AstroLabel6 = nullptr, *AstroLabel23 = nullptr, *AstroLabel8 = nullptr, *AstroLabel10 = nullptr,
               *AstroLabel11 = nullptr, *AstroLabel7 = nullptr, *AstroLabel642 = nullptr, *AstroLabel643 = nullptr;
    ui::TLabel *SolarEclipseLabel = nullptr;
    // The Moon: rise, transit and set; azimuths at them; azimuth and altitude now; altitude at
    // transit; illuminated fraction and tilt; current and next phase; age; distance; perigee;
    // apogee.
    ui::TLabel *AstroLabel12 = nullptr, *AstroLabel13 = nullptr, *AstroLabel9 = nullptr, *AstroLabel18 = nullptr,
               *AstroLabel16 = nullptr, *AstroLabel17 = nullptr, *RxAstroLabel22 = nullptr, *AstroLabel644 = nullptr,
               *AstroLabel565 = nullptr, *AstroLabel528 = nullptr, *AstroLabel641 = nullptr;
    ui::TLabel *LunarEclipseLabel = nullptr;
    ui::TBitBtn *BitBtn43 = nullptr;  // "Eclipses"
    ui::TBitBtn *BitBtn42 = nullptr;  // "NASA Web-Site"
    // Planets page
    ui::TDateTimePicker *DateTimePicker6 = nullptr, *DateTimePicker7 = nullptr;  // date and time
    ui::TLabel *Label12 = nullptr;                                               // now, while the date picker is hidden
    ui::TImage *PlanetsImg = nullptr;
    ui::TLabel *Label11 = nullptr;  // the home line with its daylight-saving state; switches the page's mode
    ui::TButton *DisplayPlanets = nullptr, *Button2 = nullptr;  // "Display", "NOW"
    // Per planet, Mercury to Pluto: the rise/set, azimuth, transit and position lines.
    ui::TLabel *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr;
    ui::TLabel *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr, *Label29 = nullptr;
    ui::TLabel *Label32 = nullptr, *Label33 = nullptr, *Label34 = nullptr, *Label35 = nullptr;
    ui::TLabel *Label36 = nullptr, *Label37 = nullptr, *Label38 = nullptr, *Label39 = nullptr;
    ui::TLabel *Label42 = nullptr, *Label43 = nullptr, *Label44 = nullptr, *Label45 = nullptr;
    ui::TLabel *Label46 = nullptr, *Label47 = nullptr, *Label48 = nullptr, *Label49 = nullptr;
    ui::TLabel *Label51 = nullptr, *Label52 = nullptr, *Label53 = nullptr, *Label54 = nullptr;
    ui::TLabel *Label56 = nullptr, *Label57 = nullptr, *Label58 = nullptr, *Label59 = nullptr;
    // The page's target coordinate system (horizon) and the last azimuth and altitude computed.
    int PlanetsTargetSystem = 1;
    double PlanetsLastAzimuth = 0, PlanetsLastAltitude = 0;

    // Sundial page
    ui::TToolButton *ToolButton44 = nullptr;  // "Full Screen"
    ui::TToolBar *ToolBar13 = nullptr, *ToolBar14 = nullptr;
    ui::TImage *WorldmapImg = nullptr;
    ui::TPanel *Panel13 = nullptr;
    ui::TToolButton *ToolButton50 = nullptr;                // the prediction button
    ui::TLabel *Label488 = nullptr, *Datetime77 = nullptr;  // the date and time lines
    ui::TPopupMenu *PopupMenu3 = nullptr;                   // globe regions
    ui::TMenuItem *Europe1 = nullptr, *USA1 = nullptr, *Australasia1 = nullptr, *Asia1 = nullptr,
                  *MiddleEast1 = nullptr, *Africa1 = nullptr, *SouthAmerica1 = nullptr, *Home1 = nullptr,
                  *World1 = nullptr, *CentralEurope1 = nullptr, *AtlanticOcean1 = nullptr, *IndianOcean1 = nullptr;
    ui::TPanel *Panel32 = nullptr;  // holds the globe and the map with its city labels
    GlobeWidget *Globe41 = nullptr;
    ui::TToolButton *ToolButton22 = nullptr;              // "2D/3D Sundial"
    ui::TToolButton *ToolButton23 = nullptr;              // "Zoom Out"
    ui::TToolButton *ToolButton24 = nullptr;              // "Zoom In"
    ui::TToolButton *ToolButton41 = nullptr;              // "Home Location"
    ui::TUpDown *UpDown13 = nullptr;                      // "Magnify"
    ui::TTrackBar *TrackBar2 = nullptr;                   // brightness, beside the prediction bars
    ui::TScrollBar *sbtime = nullptr, *sbdate = nullptr;  // the prediction's minute and day
    ui::TBitBtn *BitBtn44 = nullptr;                      // "Zoom Level"
    ui::TSpeedButton *SpeedButton15 = nullptr;            // the screen magnifier
    // The eight favourites' labels on the map, City659..City666.
    std::array<ui::TLabel *, 8> MapCityLabels{};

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
