// The favourites on the Location page: "Store" through the "Replace Favourite" dialog,
// "Original Store" and "Use". Each rewrite works on copies and takes them over only once the
// favourites file is on disk, so a failed write changes nothing.
#include "app/form1.h"

#include "app/core/settings_store.h"
#include "app/startup_controls.h"
#include "base/file_set.h"
#include "base/text_file_io.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/date_controls.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "worldtime/core/system_zone.h"
#include "worldtime/replace_form.h"

#include <optional>

namespace {

void warn(TForm1 &f, const QString &text)
{
    f.Platform().dialogs->messageBox(platform::MsgKind::Warning, QString(), text, platform::BtnOk);
}

const QString kAlreadyFavourite = QStringLiteral("City chosen already in favourites! Please choose another city.");

}  // namespace

bool WorldTimeModule::ReadEightRecords(const QString &WindowsPath, worldtime::LocationListFile &File)
{
    TForm1 &f = form();
    QStringList lines;
    if (!ReadLocationFile(WindowsPath, lines))
        return false;
    QStringList faults;
    File = worldtime::ParseLocationList(lines, 16, worldtime::FavouriteCount, worldtime::FavouriteCount, &faults);
    f.ReportFileFaults(f.AppPath(WindowsPath), faults);
    return true;
}

bool WorldTimeModule::WriteListFile(const QString &WindowsPath, worldtime::LocationListFile File)
{
    // Eight records are written, so the count line says eight whatever it said before.
    File.count = int(File.records.size());
    QString error;
    if (worldtime::SaveLocationList(form().AppPath(WindowsPath), File, true, &error))
        return true;
    ReportWriteFailure(error);
    return false;
}

bool WorldTimeModule::WriteFavouritesAndKeys(worldtime::LocationListFile File, const worldtime::WorldTimeSettings &Keys)
{
    // The favourites and the keys that find the home among them are written together: a kill or
    // a full disk between them would leave the home pointing at another place.
    File.count = int(File.records.size());
    base::FileSet set;
    set.replace(form().AppPath(QLatin1String(worldtime::FavouritesPath)), worldtime::FormatLocationList(File, true));
    app::AddLocationKeys(set, Keys, startup::SettingsFolderOf(form()));
    if (set.commit())
        return true;
    ReportWriteFailure(set.failures().join(QLatin1Char('\r')));
    return false;
}

void WorldTimeModule::ReportWriteFailure(const QString &Error)
{
    form().Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"),
                                          Error + QStringLiteral("\r\rThe file on disk was left as it was."),
                                          platform::BtnOk);
}

void WorldTimeModule::FavouritesChanged()
{
    TForm1 &f = form();
    f.DisplayLabel();
    f.UpdateWorldLocations();
    f.UpdateWorldClocks();
    if (DeskClockShown)
        f.RefreshDeskClockCities();
}

// ---- A first start ----------------------------------------------------------------------------

void WorldTimeModule::ChooseHomeByComputerZone()
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    const QTimeZone zone = p.clock->timeZone();
    const QString city = worldtime::CityOfZoneName(zone.id());
    if (city.isEmpty())
        return;
    const double standardHours = worldtime::GetWindowsTimeZoneHours(zone, p.clock->now());
    worldtime::LocationListFile favourites;
    if (!ReadEightRecords(QLatin1String(worldtime::FavouritesPath), favourites))
        return;
    // The favourites first, then the regional lists; a list that cannot be read is passed by,
    // as the factory home then stays.
    std::optional<worldtime::TLocationRec> place;
    auto search = [&](const std::vector<worldtime::TLocationRec> &records) {
        for (const worldtime::TLocationRec &r : records)
            if (!place && worldtime::PlaceMatchesZone(r, city, standardHours, TimeZoneLabels))
                place = r;
    };
    search(favourites.records);
    for (int list = 0; list < worldtime::UserDefinedList && !place; ++list) {
        QByteArray bytes;
        if (base::ReadWholeFile(f.AppPath(worldtime::LocationListPath(list)), base::kMaxDataFileBytes, bytes) ==
            base::FileRead::Read)
            search(
                worldtime::ParseLocationList(base::DecodeTextLines(bytes), worldtime::LocationList(list).linesPerRecord)
                    .records);
    }
    if (!place)
        return;
    worldtime::WorldTimeSettings settings = *this;
    if (!worldtime::MakeHomeOnFirstStart(favourites, *place, TimeZoneLabels, UtcNow(), settings))
        return;
    if (!WriteFavouritesAndKeys(favourites, settings))
        return;
    static_cast<worldtime::WorldTimeSettings &>(*this) = settings;
}

// ---- "Store" -------------------------------------------------------------------------------------

void WorldTimeModule::Button16Click(QObject *)
{
    TForm1 &f = form();
    // 1. The favourites as they stand, their coordinates as the dialog shows them.
    worldtime::LocationListFile file;
    if (!ReadEightRecords(QLatin1String(worldtime::FavouritesPath), file))
        return;
    const worldtime::ReplaceRows rows =
        worldtime::BuildReplaceRows(file, CurrentCity, TimeZoneLabels, ShowDegreesMinutes, Favourites);
    // 2, 3. The dialog's rows and the place to store.
    const bool firstOpening = !ReplaceForm;
    if (firstOpening)
        ReplaceForm = new TReplaceForm(f);
    for (std::size_t row = 1; row <= 9; ++row) {
        ReplaceForm->UpperLabels[row]->setCaption(rows.upper[row]);
        ReplaceForm->LowerLabels[row]->setCaption(rows.lower[row]);
    }
    const int zone = worldtime::TimeZoneLine(CurrentCity);
    Picker.ZoneItem = zone >= 1 && zone <= TimeZoneLabels.size() ? zone - 1 : -1;
    if (TimeZoneCombo)
        TimeZoneCombo->setItemIndex(Picker.ZoneItem);
    // 4. The home is never offered.
    for (int row = 1; row <= worldtime::FavouriteCount; ++row)
        for (ui::TLabel *l : {ReplaceForm->UpperLabels[std::size_t(row)], ReplaceForm->LowerLabels[std::size_t(row)]})
            l->setEnabled(row != Favourites.HomeFavouriteIndex);
    if (firstOpening)
        ReplaceForm->FormCreate();
    else
        ReplaceForm->HighlightRow(Favourites.ReplaceIndex);
    // 5. A place already among the favourites is refused.
    if (rows.alreadyFavourite) {
        warn(f, kAlreadyFavourite);
        return;
    }
    platform::ShowInFront(ReplaceForm, true);
}

void WorldTimeModule::Button4Click(QObject *) {}

// ---- "Original Store" ------------------------------------------------------------------------------

void WorldTimeModule::MemoriseButtonClick(QObject *)
{
    TForm1 &f = form();
    // 1, 2. The favourites; a place already among them is refused.
    worldtime::LocationListFile file;
    if (!ReadEightRecords(QLatin1String(worldtime::FavouritesPath), file))
        return;
    worldtime::WorldTimeSettings settings = *this;
    // 3, 4, 5. Over the chosen favourite, sorted; the home's position followed.
    if (worldtime::StoreOverFavourite(file, CurrentCity, Favourites.ReplaceIndex, Home, settings) ==
        worldtime::StoreResult::AlreadyFavourite) {
        warn(f, kAlreadyFavourite);
        return;
    }
    // 6. The location keys at once, with the favourites.
    if (!WriteFavouritesAndKeys(file, settings))
        return;
    static_cast<worldtime::WorldTimeSettings &>(*this) = settings;
    // 7. The tables again, and everything that shows them.
    worldtime::LoadFavourites(file.records, TimeZoneLabels, UtcNow(), *this, Home, Favourites);
    FavouritesChanged();
}

// ---- "Use" ----------------------------------------------------------------------------------------

void WorldTimeModule::UseButtonClick(QObject *)
{
    TForm1 &f = form();
    platform::Platform &p = f.Platform();
    // 1..6. The favourites, the new home's slot swapped with the old, sorted and written.
    worldtime::LocationListFile file;
    if (!ReadEightRecords(QLatin1String(worldtime::FavouritesPath), file))
        return;
    worldtime::WorldTimeSettings settings = *this;
    worldtime::HomeLocation home = Home;
    worldtime::FavouriteLocations favs = Favourites;
    // 7, 9, 10. The tables, the home's position, zone, rule, window and summary lines.
    const worldtime::UseResult result =
        worldtime::UseFavouriteAsHome(file, CurrentCity, TimeZoneLabels, UtcNow(), f.CalYear, settings, home, favs);
    Favourites.HomeFavouriteIndex = favs.HomeFavouriteIndex;
    if (result == worldtime::UseResult::AlreadyHome) {
        warn(f, QStringLiteral("Your chosen city is already the default home location!\rPlease choose another city."));
        return;
    }
    if (result == worldtime::UseResult::NotFavourite) {
        warn(f, QStringLiteral("Your chosen city is not in your favourites!\rPlease click the Store button instead."));
        return;
    }
    // 13. The location keys are written with the favourites.
    if (!WriteFavouritesAndKeys(file, settings))
        return;
    static_cast<worldtime::WorldTimeSettings &>(*this) = settings;
    Home = home;
    Favourites = favs;
    HomePlaceText = Home.HomeTitle;

    // 8. The Sundial globe marks the new home.
    GlobePointLatitude = Home.HomeLatitude;
    GlobePointLongitude = Home.HomeLongitude;
    GlobeHomeName = Home.HomeRecord.City;
    Globe41View.CentreLongitude = -Home.HomeLongitude;
    Globe41View.CentreLatitude = 16;
    ++Globe41View.Redraws;
    ApplyGlobeRequests();
    f.ReplayGlobeRegion();
    // 10. The home lines and the summer-time pictures; the Calendar page's header and the
    //     reports' location line name the new home too.
    f.RebuildHomeLine();
    const bool dst = Home.DstInForceNow == 1;
    for (ui::TImage *img : {DSTClockImage, DSTClockImage2.ifBuilt()})
        if (img)
            img->setVisible(dst);
    for (const FormMember<ui::TLabel> &line :
         std::initializer_list<FormMember<ui::TLabel>>{&TForm1::AstroLabel319, &TForm1::MoonLabel353, &TForm1::Label11})
        f.SetPageLine(line, Home.HomeSummary);
    // 11. The world locations and clocks.
    f.UpdateWorldLocations();
    f.UpdateWorldClocks();
    // 12. The message.
    const int h = Home.HomeIndex;
    const QString coordinates = ShowDegreesMinutes ? Favourites.FavouriteCoordinatesDMS[std::size_t(h)]
                                                   : Favourites.FavouriteCoordinates[std::size_t(h)];
    p.dialogs->messageBox(platform::MsgKind::Information, QString(),
                          QStringLiteral("New home location for Velmiro chosen!\r") +
                              Favourites.FavouriteNames[std::size_t(h)] + QStringLiteral(" [") + coordinates +
                              QStringLiteral("]"),
                          platform::BtnOk);
    // 14. The computer's own zone compared with the new home's. The world clocks are right
    //     either way; the question is for the rest of the desktop.
    if (worldtime::GetWindowsTimeZoneHours(p.clock->timeZone(), p.clock->now()) != Home.HomeTimeZone) {
        const int answer =
            p.dialogs->messageBox(platform::MsgKind::Confirmation, QStringLiteral("Time Zone Difference"),
                                  QStringLiteral("Your computer's time zone does not match your selected home time "
                                                 "zone!\rDo you wish to change the computer's time zone?"),
                                  platform::BtnYes | platform::BtnNo);
        // The desktop's date and time settings, through the tools menu's item.
        if (answer == platform::BtnYes)
            f.SetDateTime1Click(&f);
    }
    // 15. Everything the home feeds, at once: the tick's figures and the calendar's
    // daylight-saving days and sun line of the date it shows.
    f.NeedsFullRefresh = true;
    f.Timer1Timer(nullptr);
    f.MoonPhaseDisplayA();
    if (f.DateTimePicker1)
        f.DateTimePicker1Change(f.DateTimePicker1);
    // 16. The home's item in the favourites menu.
    CheckHomeInFavouritesMenu();
    // 17. The caption names the home while real-time astronomy is on.
    if (f.RealTimeAstronomy)
        f.setWindowTitle(QStringLiteral("Velmiro 2009 - ") + Home.HomeTitle);
}

void WorldTimeModule::CheckHomeInFavouritesMenu()
{
    for (int slot = 1; slot <= worldtime::FavouriteCount; ++slot)
        if (ui::TMenuItem *item = FavouriteMenuItems[std::size_t(slot)])
            item->setChecked(slot == Home.HomeIndex);
}
