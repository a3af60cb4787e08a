// Utilities and online services: the Convert and RSS pages, tools, backups, news.
#pragma once

#include "ui/forward.h"
#include "utilities/core/utilities_settings.h"

#include <QString>

class QWidget;
class TForm1;

class UtilitiesModule : public utilities::UtilitiesSettings {
public:


protected:
    // Creates and places the controls of the pages this subsystem owns.
    void BuildUtilitiesModulePages();
    TForm1 &form();
    const TForm1 &form() const;
};
