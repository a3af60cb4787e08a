// The controls of the world clocks: the Clocks page, the favourites' cells of the Location
// page, the panels around the Sundial page's globe, and the "Clock Faces" group of the Options
// page. Every control that shows a favourite compares it with home when clicked.
#include "app/form1.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/colour_list.h"
#include "ui/containers.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/named_colours.h"
#include "ui/page_control.h"
#include "ui/page_kit.h"
#include "ui/win_color.h"
#include "worldtime/analog_clock.h"
#include "worldtime/compare_form.h"

namespace {

constexpr int kLineHeight = 13;

// A centred line of a favourite's cell.
ui::TLabel *CellLine(QWidget *parent, const QString &name, int left, int top, int width, bool bold = false,
                     int pixelSize = 11)
{
    return ui::kit::FixedLabel(parent, name, left, top, width, kLineHeight, ui::taCenter, pixelSize, bold);
}

// Names numbered by favourite slot, where the program's names are not one pattern.
QString SlotName(const char *const (&names)[9], int slot) { return QLatin1String(names[slot]); }

}  // namespace

// Any button on any control of a favourite compares that favourite with home.
static void CompareOnMouseDown(TForm1 &f, ui::Control *control, int slot)
{
    control->OnMouseDown = [&f, slot](QObject *, ui::MouseButton, Qt::KeyboardModifiers, int, int) {
        f.ShowCompareLocations(slot);
    };
}

void WorldTimeModule::BuildClocksPage()
{
    TForm1 &f = form();
    QWidget *page = f.ClockFacesTabSheet;
    auto now = [&f] { return f.Platform().clock->now(); };
    // Four clocks a row, two rows; each clock has a band above (name, time) and one below
    // (date, zone and difference). The page lies below three rows of tabs, so the bands are
    // two lines high and the rows meet.
    for (int slot = 1; slot <= 8; ++slot) {
        const int left = 142 * ((slot - 1) % 4);
        const int top = slot <= 4 ? 26 : 213;
        ui::TShape *upper = new ui::TShape(page, QStringLiteral("ShapeC%1A").arg(slot));
        upper->setBounds(left, top - 26, 140, 26);
        ui::TShape *lower = new ui::TShape(page, QStringLiteral("ShapeC%1B").arg(slot));
        lower->setBounds(left, top + 135, 140, 26);
        for (ui::TShape *band : {upper, lower})
            band->setPenColor(ui::clGray);
        ClockTopBands[slot] = upper;
        ClockBottomBands[slot] = lower;
        ClockCityLabels[slot] = CellLine(page, QStringLiteral("CityC%1").arg(slot), left + 1, top - 26, 138, true);
        ClockTimeLabels[slot] = CellLine(page, QStringLiteral("TimeC%1").arg(slot), left + 1, top - 13, 138, true);
        ClockDateLabels[slot] = CellLine(page, QStringLiteral("DateC%1").arg(slot), left + 1, top + 135, 138);
        ClockZoneLabels[slot] = CellLine(page, QStringLiteral("TimeZoneC%1").arg(slot), left + 1, top + 148, 138);

        auto *clock = new TVornakAnalogClock(page, QStringLiteral("Analog%1").arg(slot), now);
        clock->setGeometry(left, top, 140, 135);
        clock->setCursor(Qt::PointingHandCursor);
        clock->setColorFace(ui::clActiveBorder);
        clock->setColorFaceOutline(ui::clActiveBorder);
        clock->setColorBack(ui::clActiveBorder);
        clock->setColorSecondsTick(ui::clBlack);
        if (slot == 1) {
            clock->setColorSecond(ui::clTeal);
            // In the faces' own size (8 points), so that its numerals match the other seven.
            clock->setTextFont(QFont(QStringLiteral("VL Fixed Font 8"), 8));
        }
        AnalogClocks[slot] = clock;
        for (ui::Control *c :
             {static_cast<ui::Control *>(clock), static_cast<ui::Control *>(ClockCityLabels[slot]),
              static_cast<ui::Control *>(ClockTimeLabels[slot]), static_cast<ui::Control *>(ClockDateLabels[slot]),
              static_cast<ui::Control *>(ClockZoneLabels[slot])})
            CompareOnMouseDown(f, c, slot);
    }
    ShowWorldClocksOnNewPage();
}

TForm4 &WorldTimeModule::CompareForm()
{
    TForm1 &f = form();
    if (!Form4) {
        Form4 = new TForm4(&f, [&f] { return f.Platform().clock->now(); });
        Form4->OnOk = [&f] {
            const int width = f.Platform().screen->geometry().width();
            if (f.AutoCentre && width >= 1024) {
                const int height = f.Platform().screen->geometry().height();
                f.setLeft((width - 576) / 2);
                f.setTop((height - 480 + f.TopTaskbarOffset) / 2);
            }
        };
    }
    return *Form4;
}

void WorldTimeModule::BuildFavouriteCells()
{
    TForm1 &f = form();
    QWidget *page = f.LocationTabSheet;
    static const char *const shapes[9] = {"",        "Shape27", "Shape11", "Shape12", "Shape14",
                                          "Shape15", "Shape16", "Shape17", "Shape18"};
    static const char *const sunLines[9] = {"",         "Label364", "Label509", "Label510", "Label511",
                                            "Label512", "Label513", "Label514", "Label515"};
    static const char *const dateLines[9] = {"",         "Label499", "Label107", "Label108", "Label110",
                                             "Label203", "Label204", "Label205", "Label206"};
    // A grid of four cells a row, slots 1..4 above 5..8, along the page's foot.
    for (int slot = 1; slot <= 8; ++slot) {
        const int left = 2 + 142 * ((slot - 1) % 4);
        const int top = slot <= 4 ? 240 : 306;
        auto *cell = new ui::TShape(page, SlotName(shapes, slot));
        cell->setBounds(left, top, 140, 66);
        cell->setPenColor(ui::clGray);
        CellShapes[slot] = cell;
        // Five lines from the cell's top edge, the letters of the first a little below it: the
        // commas of the last one stay clear of its lower edge.
        CellCityLabels[slot] = CellLine(page, QStringLiteral("City%1").arg(slot), left + 1, top, 138, true);
        CellCoordinateLabels[slot] = CellLine(page, QStringLiteral("Location%1").arg(slot), left + 1, top + 13, 138);
        CellZoneLabels[slot] = CellLine(page, QStringLiteral("Time%1").arg(slot), left + 1, top + 26, 138);
        CellSunLabels[slot] = CellLine(page, SlotName(sunLines, slot), left + 1, top + 39, 138);
        CellDateLabels[slot] = CellLine(page, SlotName(dateLines, slot), left + 1, top + 52, 138, true);
        for (ui::TLabel *l : {CellCityLabels[slot], CellCoordinateLabels[slot], CellZoneLabels[slot],
                              CellSunLabels[slot], CellDateLabels[slot]})
            CompareOnMouseDown(f, l, slot);
    }
}

void WorldTimeModule::BuildSundialPanels()
{
    TForm1 &f = form();
    QWidget *page = f.SunDialTabSheet;
    static const char *const panels[9] = {"",        "Panel26", "Panel27", "Panel28", "Panel29",
                                          "Panel25", "Panel24", "Panel23", "Panel22"};
    // Four panels above the tool row and the globe, four below the globe, across the page.
    for (int slot = 1; slot <= 8; ++slot) {
        const int left = 142 * ((slot - 1) % 4);
        const int top = slot <= 4 ? 0 : kSundialGlobeTop + kSundialGlobeHeight;
        auto *panel = new ui::TPanel(page, SlotName(panels, slot));
        panel->setBounds(left, top, 142, 66);
        panel->setBevelOuter(ui::bvLowered);
        panel->setColor(ui::clWhite);
        SundialPanels[slot] = panel;
        PanelCityLabels[slot] = CellLine(panel, QStringLiteral("CityB%1B").arg(slot), 1, 1, 140, true);
        PanelZoneLabels[slot] = CellLine(panel, QStringLiteral("TimeZoneB%1B").arg(slot), 1, 14, 140);
        // The twilight and sun lines of the 12-hour clock are the longest: a size smaller, 12
        // pixels apart, so that the last line's commas stay clear of the panel's lower bevel.
        PanelTwilightLabels[slot] = CellLine(panel, QStringLiteral("LocationB%1B").arg(slot), 1, 27, 140, false, 10);
        PanelSunLabels[slot] = CellLine(panel, QStringLiteral("RiseSetB%1B").arg(slot), 1, 39, 140, false, 10);
        PanelTimeLabels[slot] = CellLine(panel, QStringLiteral("TimeB%1B").arg(slot), 1, 51, 140, true);
        for (ui::TLabel *l : {PanelCityLabels[slot], PanelZoneLabels[slot], PanelTwilightLabels[slot],
                              PanelSunLabels[slot], PanelTimeLabels[slot]})
            CompareOnMouseDown(f, l, slot);
    }
}

void WorldTimeModule::AddFavouriteMenuItems(ui::TPopupMenu *menu)
{
    TForm1 &f = form();
    for (int slot = 1; slot <= 8; ++slot) {
        auto *item = new ui::TMenuItem(menu, QStringLiteral("Test%11").arg(slot), QString());
        item->OnClick = [&f, slot](QObject *) { f.SelectFavouriteAsHome(slot); };
        menu->add(item);
        FavouriteMenuItems[slot] = item;
    }
    // A line parts them from the items that follow.
    menu->add(new ui::TMenuItem(menu, QStringLiteral("FavouritesLine"), QStringLiteral("-")));
}

void WorldTimeModule::BuildClockFaceGroup(QWidget *page)
{
    TForm1 &f = form();
    // Below the calendar preview, beside the pickers: each colour list with its check box.
    auto *group = new ui::TGroupBox(page, QStringLiteral("ClockFacesGroup"), QStringLiteral("Clock Faces"));
    group->setBounds(286, 230, 280, 66);
    auto caption = [group](const char *name, const char *text, int top) {
        ui::kit::FixedLabel(group, QLatin1String(name), 8, top + 3, 70, kLineHeight)->setCaption(QLatin1String(text));
    };
    caption("ClockColourLabel", "Clock Colour", 16);
    caption("HandsColourLabel", "Hands Colour", 40);
    ComboBox8 = ui::MakeColourList(group, QStringLiteral("ComboBox8"));
    ComboBox8->setBounds(80, 16, 104, 21);
    ComboBox8->OnChange = [&f](QObject *s) { f.ComboBox8Change(s); };
    ComboBox20 = ui::MakeColourList(group, QStringLiteral("ComboBox20"));
    ComboBox20->setBounds(80, 40, 104, 21);
    ComboBox20->OnChange = [&f](QObject *s) { f.ComboBox20Change(s); };
    CheckBox12 = new ui::TCheckBox(group, QStringLiteral("CheckBox12"), QStringLiteral("Show Digits"));
    CheckBox12->setBounds(192, 18, 84, 17);
    CheckBox12->OnClick = [&f](QObject *s) { f.CheckBox12Click(s); };
    CheckBox18 = new ui::TCheckBox(group, QStringLiteral("CheckBox18"), QStringLiteral("White Text"));
    CheckBox18->setBounds(192, 42, 84, 17);
    CheckBox18->OnClick = [&f](QObject *s) { f.CheckBox18Click(s); };
}
