// Astronomy's part of the main window: the Moon Phases, Astronomy, Sundial and Planets pages.
#pragma once

#include "astronomy/core/astronomy_settings.h"
#include "ui/forward.h"

#include <QString>

class QWidget;
class TForm1;
namespace app {
struct TickMoment;
}

class AstronomyModule : public astronomy::AstronomySettings {
public:
    // Moon Phases page
    ui::TTrackBar *TrackBar3 = nullptr;  // the picture's brightness, hidden until asked for
    ui::TImage *MoonPhaseImage = nullptr;
    ui::TLabel *MoonLabel196 = nullptr;  // the clock line
    ui::TLabel *MoonLabel197 = nullptr;  // today's statistics
    ui::TLabel *MoonLabel353 = nullptr;  // the home line
    // Astronomy page
    ui::TTrackBar *TrackBar4 = nullptr;  // the picture's brightness, hidden until asked for
    ui::TImage *SunAndMoonImage = nullptr;
    ui::TLabel *AstroLabel5 = nullptr;    // "Julian Date: "
    ui::TLabel *AstroLabel20 = nullptr;   // today's statistics
    ui::TLabel *AstroLabel319 = nullptr;  // the home line
    // Planets page
    ui::TDateTimePicker *DateTimePicker6 = nullptr, *DateTimePicker7 = nullptr;  // date and time
    ui::TLabel *Label12 = nullptr;                                               // now, while the date picker is hidden
    ui::TImage *PlanetsImg = nullptr;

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

    // Lists the month's moon phases in the Calendar page's side panel.
    void MoonPhaseDisplayA();
    // Fills the Moon Phases page.
    void MoonPhaseDisplayB();
    void ToolButton44Click(QObject *Sender);
    // Filled with the real-time astronomy: the one-second tick's four parts (1 to 4) of the
    // sun, moon, planet, distance, perigee and eclipse labels, on the tick's clock reading.
    void UpdateRealTimeAstronomy(int Part, const app::TickMoment &Now);
    // Filled with the Sundial page: a full redraw of the Sundial globe Globe41.
    void RedrawSundialGlobe();

    // Page builders, run by the page table.
    void BuildMoonPhasesPage();
    void BuildAstronomyPage();
    void BuildSundialPage();

protected:
    TForm1 &form();
    const TForm1 &form() const;
};
