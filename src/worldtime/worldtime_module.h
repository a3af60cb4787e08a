// World time and locations: the Location and Clocks pages, world clocks and the desk clock.
#pragma once

#include "app/core/page_index.h"
#include "ui/forward.h"
#include "ui/page_member.h"
#include "worldtime/core/favourites.h"
#include "worldtime/core/globe_layer.h"
#include "worldtime/core/map_labels.h"
#include "worldtime/core/worldtime_settings.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class GlobeWidget;
class QWidget;
class TForm1;
class TForm4;
class TForm6;
class TAtomicForm;
class TNewCityForm;
class TReplaceForm;
class TVornakAnalogClock;

// The Location page's globe (and time zone map) between the picker's rows and the favourites'
// cells, which leave it 110 pixels of the page's height.
inline const QRect kLocationGlobeNormal{0, 128, 385, 110};

namespace worldtime {

// What the Location page asks of its globe Globe42 and what "Use" asks of the Sundial page's
// globe Globe41: the globe widgets draw from it. Longitudes here are EAST positive, as the
// globes take them.
struct GlobeRequests {
    double CentreLongitude = 0;
    double CentreLatitude = 0;
    double ScaleFactor = 0;  // the projection's scale; 0 until a list sets it
    bool WholeMap = false;   // altitude 0: the whole map instead of the list's zoom
    bool Spherical = true;   // "TSphericalPrj", else "TMercatorPrj"
    bool HasSelection = false;
    double SelectedLongitude = 0;  // the map object under this point is the only one selected
    double SelectedLatitude = 0;
    int Redraws = 0;
};

}  // namespace worldtime

class WorldTimeModule : public worldtime::WorldTimeSettings {
public:
    // The window that builds this module's pages when code first needs their controls
    // (ui/page_member.h).
    ui::PageBuilds pageBuilds_;

    // Location page
    ui::PageMember<ui::TButton> Button12{pageBuilds_, pgLocation};  // "Minimize"
    ui::PageMember<ui::TComboBox> ContinentCombo{pageBuilds_, pgLocation}, CityCombo{pageBuilds_, pgLocation},
        TimeZoneCombo{pageBuilds_, pgLocation};
    ui::PageMember<ui::TLabel> Label494{pageBuilds_, pgLocation}, Label495{pageBuilds_, pgLocation},
        Label496{pageBuilds_, pgLocation};  // "Continent", "Location", "Country"
    ui::PageMember<ui::TButton> Button5{pageBuilds_, pgLocation}, MemoriseButton{pageBuilds_, pgLocation},
        Button4{pageBuilds_, pgLocation};  // "Edit", "Original Store"
    ui::PageMember<ui::TButton> Button16{pageBuilds_, pgLocation}, UseButton{pageBuilds_, pgLocation},
        Button1{pageBuilds_, pgLocation};                           // "Store", "Use", "New"
    ui::PageMember<ui::TButton> Button9{pageBuilds_, pgLocation};   // "DST Test", hidden
    ui::PageMember<ui::TBitBtn> BitBtn54{pageBuilds_, pgLocation};  // "Find"
    ui::PageMember<ui::TToolBar> ToolBar15{pageBuilds_, pgLocation};
    ui::PageMember<ui::TToolButton> ToolButton38{pageBuilds_, pgLocation}, ToolButton39{pageBuilds_, pgLocation},
        ToolButton46{pageBuilds_, pgLocation};
    ui::PageMember<ui::TLabel> LocationLabel{pageBuilds_, pgLocation};  // the city's mark on the small world map
    ui::PageMember<ui::TEdit> CountryEdit{pageBuilds_, pgLocation}, LatitudeEdit{pageBuilds_, pgLocation},
        LongitudeEdit{pageBuilds_, pgLocation}, BearingNSEdit{pageBuilds_, pgLocation},
        BearingWEEdit{pageBuilds_, pgLocation}, TimeZoneEdit{pageBuilds_, pgLocation};
    // The daylight-saving rule: start day, weekday and month, end day, weekday and month.
    ui::PageMember<ui::TComboBox> DSTStartDayCombo{pageBuilds_, pgLocation}, DSTStartWeekCombo{pageBuilds_, pgLocation},
        DSTStartMonthCombo{pageBuilds_, pgLocation}, DSTEndDayCombo{pageBuilds_, pgLocation},
        DSTEndWeekCombo{pageBuilds_, pgLocation}, DSTEndMonthCombo{pageBuilds_, pgLocation};
    ui::PageMember<ui::TLabel> Compass{pageBuilds_, pgSundial};
    ui::PageMember<ui::TStaticText> StaticText1{pageBuilds_, pgLocation};   // over the globe
    ui::PageMember<ui::TToolButton> ToolButton47{pageBuilds_, pgLocation};  // "Maximise Sundial"
    ui::PageMember<ui::TToolButton> ToolButton49{pageBuilds_, pgSundial};   // "Cursor Position", on the Sundial page
    // The Location page's globe and its buttons; the time zone map in its panel.
    GlobeWidget *Globe42 = nullptr;
    ui::PageMember<ui::TBitBtn> BitBtn40{pageBuilds_, pgLocation},
        BitBtn41{pageBuilds_, pgLocation};                          // "Zoom In", "Zoom Out"
    ui::PageMember<ui::TBitBtn> BitBtn45{pageBuilds_, pgLocation};  // "Enlarge Location Screen"
    ui::PageMember<ui::TBitBtn> BitBtn55{pageBuilds_, pgLocation};  // "CIA"
    ui::PageMember<ui::TSpeedButton> SpeedButton17{pageBuilds_, pgLocation},
        SpeedButton18{pageBuilds_, pgLocation};  // "Small", "Large"
    ui::PageMember<ui::TPanel> Panel35{pageBuilds_, pgLocation};
    ui::PageMember<ui::TImage> Image7{pageBuilds_, pgLocation};
    // Shown while summer time is on.
    ui::TImage *DSTClockImage = nullptr;
    ui::PageMember<ui::TImage> DSTClockImage2{pageBuilds_, pgMiniView};
    // Options page, group "Clock Faces": the look of the eight world clocks.
    ui::PageMember<ui::TComboBox> ComboBox8{pageBuilds_, pgOptions},
        ComboBox20{pageBuilds_, pgOptions};                            // clock colour, hands colour
    ui::PageMember<ui::TCheckBox> CheckBox12{pageBuilds_, pgOptions};  // "Show Digits"
    ui::PageMember<ui::TCheckBox> CheckBox18{pageBuilds_, pgOptions};  // "White Text"

    // The eight favourites' controls, indexed by favourite slot 1..8 (element 0 unused).
    template <typename T>
    using SlotTable = std::array<T *, 9>;
    // Clocks page: Analog1..Analog8, over the bands ShapeC1A..ShapeC8A (name CityC1..8, time
    // TimeC1..8) and ShapeC1B..ShapeC8B (date DateC1..8, zone line TimeZoneC1..8).
    SlotTable<TVornakAnalogClock> AnalogClocks{};
    SlotTable<ui::TShape> ClockTopBands{}, ClockBottomBands{};
    SlotTable<ui::TLabel> ClockCityLabels{}, ClockTimeLabels{}, ClockDateLabels{}, ClockZoneLabels{};
    // Location page cells: shapes Shape27, Shape11, Shape12, Shape14..Shape18; five lines each:
    // City1..8, Location1..8, Time1..8, the sun line (Label364, Label509..Label515) and the date
    // line (Label499, Label107, Label108, Label110, Label203..Label206).
    SlotTable<ui::TShape> CellShapes{};
    SlotTable<ui::TLabel> CellCityLabels{}, CellCoordinateLabels{}, CellZoneLabels{}, CellSunLabels{}, CellDateLabels{};
    // Sundial page panels (Panel26..Panel29 above the globe, Panel25..Panel22 below) with
    // CityB1B.., LocationB1B.., TimeZoneB1B.., RiseSetB1B.. and TimeB1B..
    SlotTable<ui::TPanel> SundialPanels{};
    SlotTable<ui::TLabel> PanelCityLabels{}, PanelTwilightLabels{}, PanelZoneLabels{}, PanelSunLabels{},
        PanelTimeLabels{};
    // The first eight items of the home-place menu (PopupMenu3): Test11, Test21 .. Test81.
    SlotTable<ui::TMenuItem> FavouriteMenuItems{};
    // The Compare Locations window, made when first shown (CompareForm) and kept until the
    // program ends; the world-clock runs fill it once it exists.
    TForm4 *Form4 = nullptr;
    TForm4 &CompareForm();

    bool DeskClockShown = false;
    // The desk clock, made on first use ("Desktop Clock").
    TForm6 *Form6 = nullptr;
    // False while the tick's scheduled synchronisation runs: the menu then leaves its window
    // alone.
    bool SyncIdle = true;
    // The Calendar page's "Desktop Clock": the desk clock shown expanded.
    void Image3Click(QObject *Sender);
    // "Atomic Clock ...": the clock synchronisation window.
    void AtomicClock1Click(QObject *Sender);
    // The clock synchronisation window, made on first use.
    TAtomicForm &AtomicForm();
    // A stop halts the desk clock's, the clock synchronisation's and the clock faces' timers
    // (AppModule::HaltPeriodicWork).
    void HaltClockTimers();

    // "Minimize": the window shrinks to its top 172 pixels.
    void Button12Click(QObject *Sender);

    // The location picker: a list, then a place in it, becomes CurrentCity.
    void ContinentComboChange(QObject *Sender);
    void CityComboChange(QObject *Sender);
    // The "Home Location" buttons of the Location, Sundial and Calendar pages.
    void ToolButton38Click(QObject *Sender);
    void ToolButton41Click(QObject *Sender);
    void ToolButton52Click(QObject *Sender);
    void ToolButton39Click(QObject *Sender);  // "2D/3D Sundial"
    void ToolButton46Click(QObject *Sender);  // "Time Zone Map": the Sundial page back to its normal size
    void Label494MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // The favourites: "Store" (through the replace dialog), "Original Store", "Use".
    void Button16Click(QObject *Sender);
    void MemoriseButtonClick(QObject *Sender);
    void UseButtonClick(QObject *Sender);
    void Button4Click(QObject *Sender);  // "Store and Use ": does nothing
    // "New" and "Edit": the user-defined places.
    void Button1Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    // "DST Test": the favourites' rules again from the master list; a right click on "Find"
    // shows or hides its button.
    void Button9Click(QObject *Sender);
    void BitBtn54MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

    // The one source of "now" for every place's clock: universal time.
    QDateTime UtcNow() const;
    // The home's clock now: what "today" and "now" mean to the calendar, the alarms, the
    // home's astronomy and every clock line, whatever zone the computer is set to. Until the
    // start-up has placed the home, the computer's own clock stands in for it.
    QDateTime HomeNow() const;
    // The home's clock at the universal instant `utc`, by the same rule.
    QDateTime HomeTimeOf(const QDateTime &utc) const;
    // A first start: the home becomes the shipped place of the computer's time zone (by its tz
    // name, e.g. Europe/London gives London), the factory home staying when none matches.
    void ChooseHomeByComputerZone();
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
    double CurrentLatitude = 0, CurrentLongitude = 0;  // north and WEST positive
    // The names the globes write beside their places, and the Sundial globe's marked place.
    QString GlobeCityName, GlobeHomeName;
    double GlobePointLatitude = 0, GlobePointLongitude = 0;  // north and WEST positive
    worldtime::GlobeRequests Globe42View, Globe41View;
    // Globe41View.Redraws when the Sundial globe last took its request.
    int Globe41RequestsApplied = 0;
    // Set when the globes must be drawn again at the next tick.
    bool GlobesNeedRedraw = false;
    TReplaceForm *ReplaceForm = nullptr;
    TNewCityForm *NewCityForm = nullptr;

    // The Sundial globe cleared of its layers. Our globe keeps no environment file: what one
    // would hold (colours, presenters) is built in.
    void OpenGlobeEnvironment(const QString &EnvFile);
    // Loads the nine map layers of the given folder into both globes (the two first into the
    // Location globe); a layer that cannot be read is reported and left out.
    void LoadGlobeLayers(const QString &Folder);
    // The loaded layers onto the Sundial globe, once it exists.
    void AddSundialGlobeLayers();
    // The nine layers, in the order they are drawn.
    std::vector<worldtime::GlobeLayer> GlobeLayers;

    // Globes and maps of the Location page (location_globe.cpp).
    void Globe42Render(QObject *Sender);
    void Globe42MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Globe42MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn40Click(QObject *Sender);
    void BitBtn41Click(QObject *Sender);
    void BitBtn40MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn41MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn45Click(QObject *Sender);
    void BitBtn54Click(QObject *Sender);
    void BitBtn55Click(QObject *Sender);
    void Label495MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void LocationTabSheetMouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label494MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void ToolButton46MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ToolButton47Click(QObject *Sender);
    void SpeedButton17Click(QObject *Sender);
    void SpeedButton18Click(QObject *Sender);
    void Image7MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image7MouseMove(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void Image7MouseUp(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The place's point on the Location page's small world map (latitude north, longitude
    // WEST positive).
    worldtime::MapPoint CalculateLabelXYZ(double Latitude, double Longitude) const;
    // ---- World clocks (world_clocks.cpp) ---------------------------------------------------
    // The favourite set against the home place in the Compare Locations window, 1..8.
    int CompareSlot = 5;
    // Today's sun events of each favourite as fractions of its local day, kept between runs:
    // a twilight time that cannot be computed leaves the previous value.
    std::array<double, 9> FavouriteSunrise{}, FavouriteSunset{}, FavouriteTwilightBegin{}, FavouriteTwilightEnd{};
    std::array<QString, 9> FavouriteDistances;
    // Each favourite's local clock time in hours, date text ("Tue 14 Jan"), day of the year and
    // year, from the last world-clock run.
    std::array<double, 9> FavouriteLocalHours{};
    std::array<QString, 9> FavouriteDateTexts;
    std::array<int, 9> FavouriteDaysOfYear{}, FavouriteYears{};
    // Whether each favourite keeps its summer time at this minute, judged at its own clock
    // (the day's flags in FavouriteDstFlags change only when the home's day does).
    std::array<bool, 9> FavouriteDstNow{};
    // Held from the last runs for the Compare Locations window: each favourite's sun and
    // twilight texts, hour and minute texts, the analog offset and the day state.
    std::array<QString, 9> FavouriteSunTexts, FavouriteTwilightTexts, FavouriteHourTexts, FavouriteMinuteTexts;
    std::array<int, 9> FavouriteOffsetHours{}, FavouriteOffsetMinutes{}, FavouriteDayStates{};

    // Names, coordinates, zone and distance lines and today's sun times of the favourites.
    void UpdateWorldLocations();
    // The favourites' local times and dates, the analog clocks, the differences from home and
    // the day and night colours.
    void UpdateWorldClocks();
    // The names and the home's check mark in the home-place menu, which the Calendar page opens
    // too.
    void UpdateFavouriteMenu();
    // The minute's world locations and clocks, for the Location, Sundial and Clocks pages, the
    // Compare Locations window and the desk clock: run while one of them shows, else kept until
    // a page of them shows or the desk clock opens.
    void UpdateWorldClocksWhereShown();
    // For a page of the world clocks built after they were first filled (or after the start set
    // the clock faces' look): shows what a page made with the window would show now.
    void ShowWorldClocksOnNewPage();
    // Whether UpdateWorldClocks has filled the world clocks yet.
    bool WorldClocksFilled = false;
    // A favourite's sun texts for a date; returns false when the Sun neither rises nor sets.
    // Writes the favourite's four sun-event entries (see FavouriteSunrise).
    bool CalcLocationSunTimes(int newYearWeekday, int day, int month, int year, double latitude, double longitude,
                              double zone, std::uint8_t dstInForce, int layout, int slot, QString &sunText,
                              QString &twilightText, QString &riseAzimuth, QString &setAzimuth);
    // Night, day or twilight of a favourite at its local time: colours its controls and returns
    // the DayState.
    void HighlightLocation(int slot, int hour, int minute, int &DayState);
    // A click on any control of a world clock: compares that favourite with the home place.
    void ShowCompareLocations(int n);
    // The Clocks page's controls (run by the page table).
    void BuildClocksPage();
    // The favourites' cells of the Location page and the Sundial page's panels.
    void BuildFavouriteCells();
    void BuildSundialPanels();
    // The favourites' items at the head of the home-place menu; a click makes that favourite
    // the home place.
    void AddFavouriteMenuItems(ui::TPopupMenu *menu);
    void SelectFavouriteAsHome(int n);
    // The "Clock Faces" group of the Options page and its handlers.
    void BuildClockFaceGroup(QWidget *page);
    void ComboBox8Change(QObject *Sender);
    // The "Clock Faces" group from the settings (handlers not run), and the clocks in the
    // settings' look without the group.
    void ShowClockFaceOptions();
    void ApplyClockFaceLook();
    void ComboBox20Change(QObject *Sender);
    void CheckBox12Click(QObject *Sender);
    void CheckBox18Click(QObject *Sender);
    // Opens the desk clock (Image3Click) and minimises it at once.
    void OpenDeskClockMinimised();
    void OpenDeskClock(bool minimised);
    // At start-up: the Sundial globe's projection, prediction bars and stored region, and the
    // Location page's globe or zone map as they were saved.
    void RestoreGlobeView();
    // The Sundial globe's projection and its first frame around GlobePoint.
    void FrameSundialGlobe();
    // The Sundial globe's part of ApplyGlobeRequests: a centre asked since the last one applied.
    void ApplySundialGlobeRequest();
    // Makes the desk clock window visible again.
    void ShowDeskClockWindow();
    // The clock synchronisation window (made when it does not exist yet) runs its "Set Time"
    // (query the chosen time server, set the PC clock) and is closed; `then` runs after. The
    // query waits for its server in the background: the window, and Exit, go on meanwhile.
    void RunAtomicClockSync(bool CreateWindow, std::function<void()> then = {});
    // The last successful synchronisation, or "Not known!".
    QString ReadLastSyncStamp() const;

    // Page builder, run by the page table.
    void BuildLocationPage();
    void BuildLocationGlobe();
    // What the page shows from the members, for a page made after the start chose its place.
    void TakeLocationState();

    // What the Location page's picker shows, kept here so that the page can be made when it is
    // first shown: the list and the place chosen (-1 before the start has chosen one), the
    // headings' order, the record's boxes and the rule boxes' items ("N/A" without a rule).
    struct LocationPicker {
        int List = -1, City = -1;
        bool HeadingsByCountry = false;
        QString Country, Latitude, BearingNS, Longitude, BearingWE, Zone;
        int ZoneItem = -1;
        std::array<int, 6> RuleItems{-1, -1, -1, -1, -1, -1};
    };
    LocationPicker Picker;
    // Whether "Maximise Sundial" is down, made or not.
    bool MaximiseSundialDown = false;
    // Set once the start has given the Location globe its saved projection and map.
    bool LocationGlobeRestored = false;
    // The picker's list and place: the list's names and its first place, or the list's place K
    // with its record, on the page's boxes when it is made.
    void PickLocationList(int List);
    void PickLocationCity(int K);
    // The picker's members written to the page's controls, when it has them.
    void ShowPickerOnPage();
    // The rule boxes' items for the record: its six numbers, "N/A" in every box without a
    // rule; checked, a number outside its box's choices selects nothing.
    void ShowRuleInPicker(const worldtime::TLocationRec &Rec, bool CheckRange);
    // "Maximise Sundial" and "2D/3D Sundial" put down or up, with what their clicks do.
    void SetMaximiseSundial(bool Down);
    void SetGlobe3D(bool Down);
    // The Location globe's saved projection and its globe or time zone map, as the start gives
    // them.
    void RestoreLocationGlobe();
    // The loaded layers meant for it onto the Location globe, once it exists.
    void AddLocationGlobeLayers();

    // A list file checked (a missing one stops the program) and read; false, after telling
    // the user, when it is there but cannot be read.
    bool ReadLocationFile(const QString &WindowsPath, QStringList &Lines);
    // A list file read whole for a rewrite, eight records.
    bool ReadEightRecords(const QString &WindowsPath, worldtime::LocationListFile &File);
    // Writes a list file whole (eight records, the count line 8); on failure the user is told
    // which file and why, and false is returned with the file as it was.
    bool WriteListFile(const QString &WindowsPath, worldtime::LocationListFile File);
    // Writes the favourites (eight records) and the four location keys of Data\SCHEMES.INI
    // (from Keys) together: both or neither; on failure the user is told and false is returned.
    bool WriteFavouritesAndKeys(worldtime::LocationListFile File, const worldtime::WorldTimeSettings &Keys);
    void ReportWriteFailure(const QString &Error);
    // The eight favourites' labels placed again on the Sundial page's map.
    void DisplayLabel();
    // The desk clock's city list again from the favourites, its saved entry chosen, its clocks
    // redrawn.
    void RefreshDeskClockCities();
    // The home's item of the favourites menu checked, the other seven not.
    void CheckHomeInFavouritesMenu();

protected:
    // The picker's record k of list L shown in the page's boxes.
    void ShowLocationRecord(int List, int K);
    void PlaceLocationLabel();
    // The saved list and city again, then the favourites menu at a point measured from the
    // window's top-left corner (the caption's height added when the title bar shows).
    void ShowHomeLocation(QPoint TitleBarHidden, QPoint TitleBarShown);
    // The globes take what Globe42View and Globe41View ask and draw again.
    void ApplyGlobeRequests();
    // The Sundial globe and its place panels back to their normal size.
    void SundialNormalSize();
    // Drag-pan of the time zone map.
    bool ZoneMapDragging = false;
    QPoint ZoneMapPress;
    QPoint ZoneMapLastMove{-1, -1};
    // What follows every change of the favourites: the map labels, the world locations and
    // clocks, the desk clock.
    void FavouritesChanged();

    TForm1 &form();
    const TForm1 &form() const;

private:
    TAtomicForm *AtomicForm_ = nullptr;
};
