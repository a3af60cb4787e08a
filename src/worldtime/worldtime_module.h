// World time and locations: the Location and Clocks pages, world clocks and the desk clock.
#pragma once

#include "ui/forward.h"
#include "worldtime/core/worldtime_settings.h"

#include <QString>

class QWidget;
class TForm1;

class WorldTimeModule : public worldtime::WorldTimeSettings {
public:

    // Location page
    ui::TButton *Button12 = nullptr;  // "Minimize"

    bool DeskClockShown = false;

    void UpdateWorldLocations();

protected:
    // Creates and places the controls of the pages this subsystem owns.
    void BuildWorldTimeModulePages();
    TForm1 &form();
    const TForm1 &form() const;
};
