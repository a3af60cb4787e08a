// Restoring the saved view: the start page, the favourite locations and the home place, the
// location list, the side panel, contacts, the favourite report, the update banner, the On
// This Day text of the day, the desk clock and the sundial's view.
#include "app/form1.h"

#include "app/core/startup_rules.h"
#include "app/startup_controls.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "worldtime/core/location_lists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

using startup::ReadOrMakeLines;
using startup::ReadRequiredLines;
using startup::RunClick;

namespace {

// The lines of a text file read whole, unless one of them is not text at all: such a file is
// damaged (or none of the program's), told as one that cannot be used, and gives no lines, so
// that nothing of it is taken for a place, a name or a number.
QStringList textLinesOf(AppModule &m, const QString &path, const QByteArray &bytes, bool *unusable)
{
    int line = 0;
    QStringList lines = base::DecodeTextLines(bytes, &line);
    if (line) {
        m.ReportUnreadFile(path, base::NotTextProblem(path, line));
        if (unusable)
            *unusable = true;
        return {};
    }
    return lines;
}

}  // namespace

QStringList startup::ReadRequiredLines(AppModule &m, const QString &windowsPath, bool *unusable)
{
    const QString path = m.RequiredFilePath(windowsPath);
    QByteArray bytes;
    QString error;
    const base::FileRead read = base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error);
    if (read != base::FileRead::Read)
        m.StopForUnreadFile(path, error);
    return textLinesOf(m, path, bytes, unusable);
}

QStringList startup::ReadOrMakeLines(AppModule &m, const QString &path, const QByteArray &whenMissing, bool *unusable)
{
    return ReadOrMakeLines(
        m, path, [&whenMissing] { return whenMissing; }, unusable);
}

QStringList startup::ReadOrMakeLines(AppModule &m, const QString &path, const std::function<QByteArray()> &whenMissing,
                                     bool *unusable)
{
    QByteArray bytes;
    QString error;
    if (unusable)
        *unusable = false;
    // Read as it stands in the program folder: a link at the file or on the way to it is someone
    // else's, neither read nor taken for a missing file, and named with what to do about it.
    switch (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error)) {
    case base::FileRead::Read: return textLinesOf(m, path, bytes, unusable);
    case base::FileRead::Missing:
        bytes = whenMissing();
        // A write the program folder refuses (a link on the way, a full disk) is told: what the
        // user types for it could not be kept either.
        if (!base::ReplaceFileMakingFolders(path, bytes, &error))
            m.TellWhenWhole(platform::MsgKind::Warning, error +
                                                            QStringLiteral("\r\rVelmiro goes on without the file ") +
                                                            QDir::toNativeSeparators(path) + QLatin1Char('.'));
        return base::DecodeTextLines(bytes);
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge:
        m.ReportUnreadFile(path, error);
        if (unusable)
            *unusable = true;
        break;
    }
    return {};
}

namespace {

void pressAndClick(ui::GroupButton *button, bool pressFirst = true)
{
    if (!button)
        return;
    if (pressFirst)
        button->setDown(true);
    RunClick(button);
    if (!pressFirst)
        button->setDown(true);
}

}  // namespace

// ---- Step 35: the start page ------------------------------------------------------------------

void AppModule::Startup35ChooseStartPage()
{
    PageControl1->setActivePageIndex(StartPageIndex);
    if (StartPageIndex == pgMiniView)
        PageControl1->setMultiLine(false);
}

// ---- Steps 41 to 43: favourites, the saved location and the home line --------------------------

void AppModule::Startup41LoadFavouriteLocations()
{
    TForm1 &f = form();
    // A first start has no home of the user's yet: the computer's time zone names one. (A start
    // whose count was lost has one.)
    if (TimesUsed == 1 && !startCountLost_)
        f.ChooseHomeByComputerZone();
    const QString path = QLatin1String(worldtime::FavouritesPath);
    const QStringList lines = ReadRequiredLines(*this, path);
    // The file is written with its eight places; one holding no text has lost them, and with them
    // the home place when the saved place is one of them (the factory's choice).
    if (HoldsNoText(lines))
        ReportEmptyFile(
            AppPath(path), QStringLiteral("none of your favourite places"),
            f.LocationListIndex == worldtime::MemorisedList
                ? QStringLiteral("Velmiro goes on without them: the world clocks show no places, and without your "
                                 "home place the sun and the moon are worked out for latitude 0°, longitude 0°.")
                : QStringLiteral("Velmiro goes on without them: the world clocks show no places."));
    QStringList faults;
    const worldtime::LocationListFile file =
        worldtime::ParseLocationList(lines, 16, 0, worldtime::FavouriteCount, &faults);
    if (!faults.isEmpty())
        ReportFileFaults(AppPath(path), faults);
    worldtime::LoadFavourites(file.records, f.TimeZoneLabels, f.UtcNow(), f, f.Home, f.Favourites);
    f.HomePlaceText = f.Home.HomeTitle;
}

void AppModule::Startup42ShowSavedLocation()
{
    TForm1 &f = form();
    const int list = f.LocationListIndex;
    WorldTimeModule::LocationPicker &picker = f.Picker;
    picker.List = list;

    const int linesPerRecord = worldtime::LocationList(list).linesPerRecord;
    const QString path = worldtime::LocationListPath(list);
    const QStringList lines = ReadRequiredLines(*this, path);
    // (The favourites' own file was told of by step 41.)
    if (HoldsNoText(lines) && list != worldtime::MemorisedList)
        ReportEmptyFile(AppPath(path), QStringLiteral("none of its places, your home place among them"),
                        QStringLiteral("Velmiro goes on without your home place: the sun and the moon are worked out "
                                       "for latitude 0°, longitude 0°."));
    f.LocationCityNames = worldtime::ReadListCityNames(lines, linesPerRecord);

    QStringList faults;
    f.CurrentCity = worldtime::ReadListRecord(lines, f.LocationCode, linesPerRecord, &faults);
    if (!faults.isEmpty())
        ReportFileFaults(AppPath(path), faults);
    const worldtime::TLocationRec &rec = f.CurrentCity;
    picker.Country = rec.Country;
    picker.City = f.LocationCode;
    const double lat = worldtime::TextToDouble(rec.Latitude), lon = worldtime::TextToDouble(rec.Longitude);
    picker.Latitude = worldtime::HomeLatitudeText(lat, f.ShowDegreesMinutes);
    picker.Longitude = worldtime::HomeLongitudeText(lon, f.ShowDegreesMinutes);
    picker.BearingNS = rec.BearingNS;
    picker.BearingWE = rec.BearingWE;
    // The zone's line comes from the file: one outside the zone list selects none (and is said so,
    // unless the record has none).
    const int zoneLine = worldtime::TimeZoneLine(rec);
    const bool zoneKnown = zoneLine >= 1 && zoneLine <= f.TimeZoneLabels.size();
    // An empty zone list was told as the zone list's own fault (step 40).
    if (!zoneKnown && !rec.TimeZone.trimmed().isEmpty() && !f.TimeZoneLabels.isEmpty())
        ReportFileFaults(AppPath(path), {QStringLiteral("the time zone line \"%1\" is not one of lines 1 to %2 of the "
                                                        "zone list; no zone was selected")
                                             .arg(rec.TimeZone.left(40))
                                             .arg(f.TimeZoneLabels.size())});
    picker.ZoneItem = zoneKnown ? zoneLine - 1 : -1;
    picker.Zone = worldtime::ZoneLabelAt(f.TimeZoneLabels, zoneLine);
    // The rule boxes: "N/A" without daylight saving, else the rule's six numbers.
    f.ShowRuleInPicker(rec, /*CheckRange=*/false);
    // On the page now only when it is the start page, already made.
    f.ShowPickerOnPage();

    // The home place follows the shown city: position, zone, rule and whether daylight saving
    // is in force now.
    worldtime::ApplyHomePlace(rec, f.TimeZoneLabels, f.UtcNow(), f.CalYear, f.HomeDstMode, f.Home);
}

void AppModule::RebuildHomeLine()
{
    TForm1 &f = form();
    const worldtime::TLocationRec &rec = f.CurrentCity;
    const QString label = worldtime::ZoneLabelAt(f.TimeZoneLabels, worldtime::TimeZoneLine(rec));
    // Without a home place (its list lost or damaged, as the start told) the line says so, and
    // where the sun and the moon are worked out for, in place of a line of empty fields.
    if (rec.City.trimmed().isEmpty())
        HomeLineText = QStringLiteral("No home location: latitude 0°, longitude 0°");
    else
        HomeLineText =
            rec.City + QStringLiteral(", ") + rec.Country + QStringLiteral(" [") +
            app::HomeLineCoordinate(worldtime::TextToDouble(rec.Latitude), rec.BearingNS, f.ShowDegreesMinutes) +
            QStringLiteral(", ") +
            app::HomeLineCoordinate(worldtime::TextToDouble(rec.Longitude), rec.BearingWE, f.ShowDegreesMinutes) +
            QStringLiteral("], TZ: ") + worldtime::ZoneTextOf(label);
    if (NeedsFullRefresh || !RealTimeAstronomy)
        ui::SetCaption(f.Label492, HomeLineText);
}

void AppModule::Startup43ShowHomeLine()
{
    TForm1 &f = form();
    RebuildHomeLine();
    const bool dst = f.Home.DstInForceNow == 1;
    const QString withDst =
        f.CurrentCity.City.trimmed().isEmpty()
            ? HomeLineText
            : HomeLineText + (dst ? QStringLiteral(", DST: Active") : QStringLiteral(", DST: Inactive"));
    for (const FormMember<ui::TLabel> &line :
         std::initializer_list<FormMember<ui::TLabel>>{&TForm1::Label11, &TForm1::AstroLabel319, &TForm1::MoonLabel353})
        f.SetPageLine(line, withDst);
    for (ui::TImage *img : {f.DSTClockImage, f.DSTClockImage2.ifBuilt()})
        if (img)
            img->setVisible(dst);
    ui::TDateTimePicker *planetsDate = f.DateTimePicker6.ifBuilt();
    if (planetsDate && !planetsDate->isVisible()) {
        const QDateTime now = f.HomeNow();
        const QString time =
            Use24HourClock ? now.toString(QStringLiteral("hh:mm")) : now.toString(QStringLiteral("h:mm ap"));
        ui::SetCaption(f.Label12.ifBuilt(), QLocale().toString(now.date(), QStringLiteral("dddd, d MMMM yyyy")) +
                                                QStringLiteral(" at ") + time);
    }
}

// ---- Step 49: the quotations file -------------------------------------------------------------

void AppModule::Startup49OpenQuotations() { form().OpenQuoteFile(); }

// ---- Step 59: the side panel ------------------------------------------------------------------

void AppModule::Startup59SidePanel()
{
    TForm1 &f = form();
    switch (f.SidePanelView) {
    case 0: pressAndClick(f.ToolButton56); break;
    case 1:
    case 2: {
        if (f.ToolButton57)
            f.ToolButton57->setDown(true);
        if (f.MiniCalendarBox)
            f.MiniCalendarBox->setItemIndex(f.SidePanelView);
        f.CalcMiniCalendar();
        if (f.Panel17) {
            f.Panel17->move(285, 246);
            f.Panel17->setVisible(true);
        }
        for (QWidget *w :
             std::initializer_list<QWidget *>{f.Panel19, f.Memo4, f.TransMemo2, f.Panel50, f.Panel51, f.Panel30})
            if (w)
                w->setVisible(false);
        break;
    }
    case 3: pressAndClick(f.ToolButton55); break;
    case 4: pressAndClick(f.ToolButton58); break;
    default: break;
    }
}

// ---- Steps 62 and 63: contacts and the favourite report ---------------------------------------

void AppModule::Startup62Contacts()
{
    TForm1 &f = form();
    if (f.ContactFilter < 0 || f.ContactFilter > 2)
        return;
    // The book is read at the start whether the Contacts page is made or not (a missing or
    // unreadable file is told then); the page lists it, filtered, once it has its controls.
    f.ReadContactBook();
    WhenPageBuilt(pgContacts, &f.ContactsListBox, [&f] {
        ui::TSpeedButton *const filters[3] = {f.PersonalBut, f.BusinessBut, f.AllBut};
        if (ui::TSpeedButton *b = filters[f.ContactFilter])
            b->setDown(true);
        f.ListContactBook();
        if (ui::TListBox *list = f.ContactsListBox.ifBuilt(); list && list->count() > 0) {
            list->setCurrentRow(0);
            RunClick(list);
        }
    });
}

void AppModule::Startup63FavouriteReport()
{
    TForm1 &f = form();
    f.SelectFavouriteReport();
    if (f.ToolButton9)
        f.ToolButton9->setEnabled(true);
}

// ---- Steps 65 and 66: the update banner and On This Day ----------------------------------------

void AppModule::Startup65UpdateBanner()
{
    TForm1 &f = form();
    UpdateBannerText = app::UpdateBannerText(f.LatestVersion, f.LatestBuild, f.LatestDate);
    if (UpdateBannerText.isEmpty())
        return;
    if (f.Label369) {
        f.Label369->setCaption(UpdateBannerText);
        f.Label369->setVisible(true);
    }
    if (f.Shape31)
        f.Shape31->setVisible(true);
}

void AppModule::Startup66OnThisDay()
{
    TForm1 &f = form();
    const QString relative = QStringLiteral("On This Day\\") + OnThisDayFileName;
    f.OnThisDayPath = AppPath(relative);
    const QString path = AppPath(relative + QStringLiteral(".TXT"));
    // A day without its file shows no text; an empty file is made so the day has one.
    f.ShowOnThisDayLines(ReadOrMakeLines(*this, path, QByteArray()));
}

// ---- Step 69: desk clock, start count and the alarm ------------------------------------------

void AppModule::Startup69DeskClockAndAlarm()
{
    TForm1 &f = form();
    if (f.DeskClockOpened) {
        f.OpenDeskClockMinimised();
        f.DeskClockShown = true;
    }
    SetPageLine(&TForm1::Label371, QString::number(TimesUsed));
    // The alarm editor opens on the first alarm (the Options page shows it when built).
    f.SelectedAlarm = 1;
    pressAndClick(f.Alarm1Button);
}

// ---- Step 73: sundial, globe and brightness bars -------------------------------------------------

void AppModule::Startup73SundialAndBrightness()
{
    TForm1 &f = form();
    f.RestoreGlobeView();
    if (f.PopupMenu3) {
        const int item = app::GlobeRegionMenuItem(f.GlobeRegion);
        if (item >= 0 && item < f.PopupMenu3->Count())
            f.PopupMenu3->Items(item)->setChecked(true);
    }
    for (const auto &[bar, brightness] :
         {std::pair{f.TrackBar1.ifBuilt(), EventsBrightness}, std::pair{f.TrackBar3.ifBuilt(), MoonBrightness},
          std::pair{f.TrackBar4.ifBuilt(), AstronomyBrightness}})
        if (bar)
            bar->setPosition(brightness);
}
