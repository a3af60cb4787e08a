// The Location page's location picker: the list chooser and the place chooser fill the page's
// boxes and turn the globe to the place; the "Home Location" buttons bring back the saved list
// and city; and the small handlers of the page's tool bar and headings.
#include "app/form1.h"

#include "base/text_file_io.h"
#include "base/text_helpers.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "worldtime/core/location_lists.h"
#include "worldtime/core/map_labels.h"
#include "worldtime/core/rule_refresh.h"

#include <QApplication>
#include <QStyle>

namespace {

void setText(ui::TEdit *edit, const QString &text)
{
    if (edit)
        edit->setText(text);
}

}  // namespace

QDateTime WorldTimeModule::UtcNow() const { return form().Platform().clock->utcNow(); }

QDateTime WorldTimeModule::HomeNow() const { return HomeTimeOf(UtcNow()); }

QDateTime WorldTimeModule::HomeTimeOf(const QDateTime &utc) const
{
    if (!Home.Placed)
        return utc.toTimeZone(form().Platform().clock->timeZone());
    return worldtime::HomeTimeAt(utc, form().HomeDstMode, Home);
}

bool WorldTimeModule::ReadLocationFile(const QString &WindowsPath, QStringList &Lines)
{
    TForm1 &f = form();
    // The user-defined places are the user's own, and a list the program can start afresh: the
    // program goes on without them.
    const bool userDefined = WindowsPath == QLatin1String(worldtime::UserDefinedPath);
    const QString path = userDefined ? f.AppPath(WindowsPath) : f.RequiredFilePath(WindowsPath);
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error)) {
    case base::FileRead::Read: break;
    case base::FileRead::Missing:
        if (userDefined) {
            f.ReportUnreadFile(path, error,
                               QStringLiteral("Velmiro shows no user-defined places; a place you add with \"New\" "
                                              "on the Location page starts the list afresh."));
            return false;
        }
        [[fallthrough]];
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge: f.ReportUnreadFile(path, error); return false;
    }
    Lines = base::DecodeTextLines(bytes);
    return true;
}

void WorldTimeModule::ContinentComboChange(QObject *)
{
    if (ContinentCombo && CityCombo)
        PickLocationList(ContinentCombo->ItemIndex());
}

void WorldTimeModule::CityComboChange(QObject *)
{
    if (ContinentCombo && CityCombo)
        PickLocationCity(CityCombo->ItemIndex());
}

void WorldTimeModule::PickLocationList(int List)
{
    // 1, 2, 3. The list, the buttons it allows and the headings it needs.
    Picker.List = List;
    Picker.HeadingsByCountry = List == worldtime::CapitalsList || List == worldtime::AlphaList;
    LocationCityNames.clear();
    // 4, 5. The list's city names; the first is chosen.
    QStringList lines;
    const QString path = worldtime::LocationListPath(List);
    const int linesPerRecord = worldtime::LocationList(List).linesPerRecord;
    if (ReadLocationFile(path, lines)) {
        // A list that is empty, or not a list at all, is told rather than shown as one without
        // places.
        TForm1 &f = form();
        if (AppModule::HoldsNoText(lines))
            f.ReportEmptyFile(f.AppPath(path), QStringLiteral("none of its places"),
                              QStringLiteral("Velmiro shows no places in that list and leaves the file as it is."));
        else
            f.ReportFileFaults(f.AppPath(path), worldtime::LocationListFaults(lines, linesPerRecord));
        LocationCityNames = worldtime::ReadListCityNames(lines, linesPerRecord);
    }
    Picker.City = LocationCityNames.isEmpty() ? -1 : 0;
    ShowPickerOnPage();
    // 6. The first city shown.
    PickLocationCity(Picker.City);
}

void WorldTimeModule::PickLocationCity(int K)
{
    // A place the list does not hold is no choice, as in the box.
    Picker.City = K >= 0 && K < LocationCityNames.size() ? K : -1;
    if (Picker.City < 0)
        return;
    ShowLocationRecord(Picker.List, Picker.City);
}

void WorldTimeModule::ShowPickerOnPage()
{
    if (!ContinentCombo)
        return;
    const LocationPicker &p = Picker;
    if (p.List < 0)
        return;  // the page keeps what it was made with until the start chooses
    ContinentCombo->setItemIndex(p.List);
    if (Button5)
        Button5->setEnabled(p.List == worldtime::UserDefinedList);
    for (ui::TButton *b : {MemoriseButton.ifBuilt(), Button4.ifBuilt()})
        if (b)
            b->setEnabled(p.List != worldtime::MemorisedList);
    if (Label495)
        Label495->setCaption(p.HeadingsByCountry ? QStringLiteral("Country") : QStringLiteral("Location"));
    if (Label496)
        Label496->setCaption(p.HeadingsByCountry ? QStringLiteral("Location") : QStringLiteral("Country"));
    if (CityCombo) {
        if (CityCombo->Items() != LocationCityNames)
            CityCombo->setItems(LocationCityNames);
        CityCombo->setItemIndex(p.City);
    }
    setText(CountryEdit.ifBuilt(), p.Country);
    setText(LatitudeEdit.ifBuilt(), p.Latitude);
    setText(BearingNSEdit.ifBuilt(), p.BearingNS);
    setText(LongitudeEdit.ifBuilt(), p.Longitude);
    setText(BearingWEEdit.ifBuilt(), p.BearingWE);
    if (TimeZoneCombo)
        TimeZoneCombo->setItemIndex(p.ZoneItem);
    setText(TimeZoneEdit.ifBuilt(), p.Zone);
    ui::TComboBox *const rule[6] = {DSTStartDayCombo, DSTStartWeekCombo, DSTStartMonthCombo,
                                    DSTEndDayCombo,   DSTEndWeekCombo,   DSTEndMonthCombo};
    for (std::size_t i = 0; i < 6; ++i)
        if (rule[i])
            rule[i]->setItemIndex(p.RuleItems[i]);
}

void WorldTimeModule::ShowLocationRecord(int List, int K)
{
    // 1. The record.
    QStringList lines;
    const QString path = worldtime::LocationListPath(List);
    if (!ReadLocationFile(path, lines))
        return;
    QStringList faults;
    TForm1 &f = form();
    CurrentCity = worldtime::ReadListRecord(lines, K, worldtime::LocationList(List).linesPerRecord, &faults);
    f.ReportFileFaults(f.AppPath(path), faults);
    const worldtime::TLocationRec &rec = CurrentCity;

    // 2, 3, 4. Country and coordinates, in degrees and minutes or with two decimals.
    const auto coordinate = [this](const QString &text) {
        const double v = worldtime::TextToDouble(text);
        return ShowDegreesMinutes ? base::FormatDegreesMinutes(v) : worldtime::TwoDecimals(v);
    };
    Picker.Country = rec.Country;
    Picker.Latitude = coordinate(rec.Latitude);
    Picker.BearingNS = rec.BearingNS;
    Picker.Longitude = coordinate(rec.Longitude);
    Picker.BearingWE = rec.BearingWE;
    // 5. The zone.
    const int zone = worldtime::TimeZoneLine(rec);
    Picker.ZoneItem = zone >= 1 && zone <= TimeZoneLabels.size() ? zone - 1 : -1;
    Picker.Zone = worldtime::ZoneLabelAt(TimeZoneLabels, zone);
    // 6. The rule, or "N/A" in all six boxes.
    ShowRuleInPicker(rec, /*CheckRange=*/true);
    ShowPickerOnPage();

    // 8. The globe turns to the place.
    GlobesNeedRedraw = true;
    CurrentLatitude = worldtime::SignedLatitude(rec);
    CurrentLongitude = worldtime::SignedLongitude(rec);
    // 9. The whole flat map while "Maximise Sundial" is down, else the list's zoom.
    if (MaximiseSundialDown) {
        Globe42View.WholeMap = true;
    } else if (const double scale = worldtime::LocationGlobeScale(List); scale > 0) {
        Globe42View.WholeMap = false;
        Globe42View.ScaleFactor = scale;
    }
    // 10, 11. Centred on the place (east positive), the map object there selected.
    GlobeCityName = rec.City;
    Globe42View.CentreLongitude = -CurrentLongitude;
    Globe42View.CentreLatitude = CurrentLatitude;
    Globe42View.HasSelection = true;
    Globe42View.SelectedLongitude = -CurrentLongitude;
    Globe42View.SelectedLatitude = CurrentLatitude;
    ApplyGlobeRequests();
    // 12. The mark on the small world map, hidden until the map shows it.
    PlaceLocationLabel();
}

void WorldTimeModule::ShowRuleInPicker(const worldtime::TLocationRec &Rec, bool CheckRange)
{
    const worldtime::DstRule r = worldtime::DstRuleOf(Rec);
    const bool hasRule = worldtime::HasDstRule(Rec);
    // Each box's value, its "N/A" item and how many of its items are rule values.
    const struct {
        int value, noRule, itemsValid;
    } boxes[6] = {{r.StartDay, 32, 32}, {r.StartWeekday, 7, 8}, {r.StartMonth - 1, 12, 12},
                  {r.EndDay, 32, 32},   {r.EndWeekday, 7, 8},   {r.EndMonth - 1, 12, 12}};
    for (std::size_t i = 0; i < 6; ++i) {
        const auto &b = boxes[i];
        const bool valid = !CheckRange || (b.value >= 0 && b.value < b.itemsValid);
        Picker.RuleItems[i] = !hasRule ? b.noRule : valid ? b.value : -1;
    }
}

void WorldTimeModule::PlaceLocationLabel()
{
    if (!LocationLabel)
        return;
    LocationLabel->setVisible(false);
    const worldtime::MapLabelPlace place =
        worldtime::PlaceSmallMapLabel(CurrentCity.City, CurrentLatitude, CurrentLongitude);
    LocationLabel->setCaption(place.caption);
    LocationLabel->setAutoSize(false);
    LocationLabel->setBounds(place.left, place.top, place.width, 13);
}

// ---- The "Home Location" buttons -----------------------------------------------------------

void WorldTimeModule::ShowHomeLocation(QPoint TitleBarHidden, QPoint TitleBarShown)
{
    TForm1 &f = form();
    // 1. The saved list and city again.
    PickLocationList(LocationListIndex);
    PickLocationCity(LocationCode);
    // 2. The favourites menu, measured from the window's top-left corner. It belongs to the
    //    Sundial page, which may not be made yet.
    f.BuildPage(pgSundial);
    if (!f.PopupMenu3)
        return;
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QPoint at = f.HideTitleBar ? TitleBarHidden : TitleBarShown + QPoint(0, caption);
    const QPoint corner = f.frameGeometry().topLeft();
    f.PopupMenu3->Popup(corner.x() + at.x(), corner.y() + at.y());
}

void WorldTimeModule::ToolButton38Click(QObject *) { ShowHomeLocation({479, 304}, {481, 306}); }

void WorldTimeModule::ToolButton52Click(QObject *) { ShowHomeLocation({291, 118}, {293, 120}); }

void WorldTimeModule::ToolButton41Click(QObject *)
{
    TForm1 &f = form();
    // The caption height counts in both places on the Sundial page.
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    if (f.UseEnlargedSundial)
        ShowHomeLocation({5, caption + 46}, {7, 69});
    else
        ShowHomeLocation({5, caption + 110}, {7, 132});
}

// ---- Tool bar and headings -------------------------------------------------------------------

void WorldTimeModule::ToolButton39Click(QObject *)
{
    if (ToolButton39)
        SetGlobe3D(ToolButton39->Down());
}

void WorldTimeModule::SetGlobe3D(bool Down)
{
    if (ToolButton39)
        ToolButton39->setDown(Down);
    if (Down) {
        Globe3D = true;
        Globe42View.Spherical = true;
        GlobePointLatitude = CurrentLatitude;
        GlobePointLongitude = CurrentLongitude;
        GlobeCityName = CurrentCity.City;
        Globe42View.CentreLongitude = -CurrentLongitude;
        Globe42View.CentreLatitude = CurrentLatitude;
    } else {
        Globe3D = false;
        Globe42View.Spherical = false;
        SetMaximiseSundial(false);
    }
    ++Globe42View.Redraws;
    ApplyGlobeRequests();
}

void WorldTimeModule::ToolButton46Click(QObject *)
{
    TForm1 &f = form();
    for (ui::TToolBar *bar : {f.ToolBar13.ifBuilt(), f.ToolBar14.ifBuilt()})
        if (bar)
            bar->setTop(kSundialToolsTop);
    if (f.ToolButton44)
        f.ToolButton44->setVisible(true);
    f.UseEnlargedSundial = false;
    if (f.WorldmapImg)
        f.WorldmapImg->setBounds(f.WorldmapImg->Left(), kSundialGlobeTop, f.WorldmapImg->Width(), kSundialGlobeHeight);
    if (f.Panel13)
        f.Panel13->setVisible(true);
    if (Compass)
        Compass->setTop(kSundialCompassTop);
    // The Sundial globe and its eight place panels follow with the Sundial page.
    SundialNormalSize();
}

void WorldTimeModule::Label494MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight)
        form().setClientHeight(172);
}

// ---- The hidden daylight-saving tool -------------------------------------------------------------

void WorldTimeModule::BitBtn54MouseDown(QObject *, ui::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == ui::mbRight && Button9)
        Button9->setVisible(!Button9->isVisible());
}

void WorldTimeModule::Button9Click(QObject *)
{
    TForm1 &f = form();
    const QString master = QStringLiteral("Data\\ALPHA_2.TXT");
    QStringList favourites, masterLines;
    if (!ReadLocationFile(QLatin1String(worldtime::FavouritesPath), favourites) ||
        !ReadLocationFile(master, masterLines))
        return;
    const worldtime::RuleRefresh refresh = worldtime::RefreshFavouriteRules(favourites, masterLines);
    for (const QString &m : refresh.messages)
        f.Platform().dialogs->messageBox(platform::MsgKind::Information, QString(), m, platform::BtnOk);
    // The new file is kept beside the old for inspection; the favourites file is then replaced
    // whole.
    const QByteArray bytes = base::EncodeTextLines(refresh.lines);
    for (const QString &target :
         {QStringLiteral("Data\\Memorised Locations.NEW"), QString::fromLatin1(worldtime::FavouritesPath)}) {
        QString error;
        if (!base::ReplaceFile(f.AppPath(target), bytes, &error)) {
            ReportWriteFailure(error);
            return;
        }
    }
}
