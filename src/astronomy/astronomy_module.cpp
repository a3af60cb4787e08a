#include "app/form1.h"
#include "ui/buttons.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"

TForm1 &AstronomyModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &AstronomyModule::form() const { return static_cast<const TForm1 &>(*this); }

void AstronomyModule::BuildSundialPage()
{
    TForm1 &f = form();
    ui::TTabSheet *sundial = f.SunDialTabSheet;
    ToolButton44 = new ui::TToolButton(sundial, QStringLiteral("ToolButton44"), QStringLiteral("Full Screen"));
    ToolButton44->setBounds(480, 4, 80, 22);
    ToolButton44->OnClick = [&f](QObject *s) { f.ToolButton44Click(s); };

    // The globe's region menu; the shell shows the region items only on the Sundial page.
    PopupMenu3 = new ui::TPopupMenu(sundial, QStringLiteral("PopupMenu3"));
    // The favourites come first; a click on one makes it the home place.
    f.AddFavouriteMenuItems(PopupMenu3);
    struct Item {
        ui::TMenuItem **item;
        const char *name;
        const char *caption;
    };
    const Item items[] = {
        {&Europe1, "Europe1", "Europe"},
        {&USA1, "USA1", "USA"},
        {&Australasia1, "Australasia1", "Australasia"},
        {&Asia1, "Asia1", "Asia"},
        {&MiddleEast1, "MiddleEast1", "Middle East"},
        {&Africa1, "Africa1", "Africa"},
        {&SouthAmerica1, "SouthAmerica1", "South America"},
        {&Home1, "Home1", "Home"},
        {&World1, "World1", "World"},
        {&CentralEurope1, "CentralEurope1", "Central Europe"},
        {&AtlanticOcean1, "AtlanticOcean1", "Atlantic Ocean"},
        {&IndianOcean1, "IndianOcean1", "Indian Ocean"},
    };
    for (const Item &i : items) {
        *i.item = new ui::TMenuItem(PopupMenu3, QString::fromLatin1(i.name), QString::fromLatin1(i.caption));
        PopupMenu3->add(*i.item);
    }
    f.BuildSundialPanels();
}

void AstronomyModule::ToolButton44Click(QObject *) {}

// Filled in with the Sundial page.
void AstronomyModule::RedrawSundialGlobe() {}
