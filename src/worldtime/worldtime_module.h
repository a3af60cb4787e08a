// World time and locations: the Location and Clocks pages, world clocks and the desk clock.
#pragma once

#include "ui/forward.h"
#include "worldtime/core/favourites.h"
#include "worldtime/core/worldtime_settings.h"

#include <QStringList>

#include <QString>

class QWidget;
class TForm1;

class WorldTimeModule : public worldtime::WorldTimeSettings {
public:
    // Location page
    ui::TButton *Button12 = nullptr;  // "Minimize"
    ui::TComboBox *ContinentCombo = nullptr, *CityCombo = nullptr, *TimeZoneCombo = nullptr;
    ui::TButton *Button5 = nullptr, *MemoriseButton = nullptr, *Button4 = nullptr;
    ui::TEdit *CountryEdit = nullptr, *LatitudeEdit = nullptr, *LongitudeEdit = nullptr, *BearingNSEdit = nullptr,
              *BearingWEEdit = nullptr, *TimeZoneEdit = nullptr;
    // The daylight-saving rule: start day, weekday and month, end day, weekday and month.
    ui::TComboBox *DSTStartDayCombo = nullptr, *DSTStartWeekCombo = nullptr, *DSTStartMonthCombo = nullptr,
                  *DSTEndDayCombo = nullptr, *DSTEndWeekCombo = nullptr, *DSTEndMonthCombo = nullptr;
    ui::TLabel *Label11 = nullptr;  // the home line with its daylight-saving state
    ui::TLabel *Compass = nullptr;
    ui::TStaticText *StaticText1 = nullptr;   // over the globe
    ui::TToolButton *ToolButton47 = nullptr;  // "Maximise Sundial"
    ui::TToolButton *ToolButton49 = nullptr;
    ui::TImage *DSTClockImage = nullptr, *DSTClockImage2 = nullptr;  // shown while summer time is on
    // Clocks page
    ui::TComboBox *ComboBox8 = nullptr, *ComboBox20 = nullptr;  // clock colours
    ui::TCheckBox *CheckBox12 = nullptr;                        // "Show Digits"
    ui::TCheckBox *CheckBox18 = nullptr;                        // "White Text"

    bool DeskClockShown = false;

    void UpdateWorldLocations();
    // "Minimize": the window shrinks to its top 172 pixels.
    void Button12Click(QObject *Sender);

    // The home place and the eight favourites (read at start-up from the favourites file).
    worldtime::HomeLocation Home;
    worldtime::FavouriteLocations Favourites;
    // City + ", " + country of the home favourite.
    QString HomePlaceText;
    // The lines of Data\TimeZones.TXT, as the zone chooser lists them.
    QStringList TimeZoneLabels;
    // The cities of the chosen location list and the shown city's record.
    QStringList LocationCityNames;
    worldtime::TLocationRec CurrentCity;

    // Filled with the globes: reads the globe environment file.
    void OpenGlobeEnvironment(const QString &EnvFile);
    // Filled with the globes: checks and loads the nine map layers of the given folder.
    void LoadGlobeLayers(const QString &Folder);
    // Filled with the world clocks: redraws the eight clocks.
    void UpdateWorldClocks();
    // Filled with the desk clock: opens it (Image3Click) and minimises it at once.
    void OpenDeskClockMinimised();
    // Filled with the sundial globe: time bars, projection and region of the stored view.
    void RestoreGlobeView();
    // Filled with the desk clock: makes the desk clock window visible again.
    void ShowDeskClockWindow();
    // Filled with the clock synchronisation window: creates it first when asked to, runs its
    // "Set Time" (query the chosen time server, set the PC clock) and closes it.
    void RunAtomicClockSync(bool CreateWindow);
    // Filled with the clock synchronisation window: the last successful synchronisation, or
    // "Not known!".
    QString ReadLastSyncStamp() const;

    // Page builder, run by the page table.
    void BuildLocationPage();

protected:
    TForm1 &form();
    const TForm1 &form() const;
};
