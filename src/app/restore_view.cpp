// Restoring the saved view: the start page, the favourite locations and the home place, the
// location list, the side panel, contacts, the favourite report, the update banner, the On
// This Day text of the day, the desk clock and the sundial's view.
#include "app/form1.h"

#include "app/core/startup_rules.h"
#include "app/startup_controls.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "ui/buttons.h"
#include "ui/containers.h"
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

#include <stdexcept>

using startup::Named;
using startup::ReadOrMakeLines;
using startup::ReadRequiredLines;
using startup::RunClick;

QStringList startup::ReadRequiredLines(AppModule &m, const QString &windowsPath)
{
    m.FileError(windowsPath);
    QStringList lines;
    if (!base::ReadTextLines(m.AppPath(windowsPath), lines))
        throw std::runtime_error(("Unable to read " + m.AppPath(windowsPath)).toStdString());
    return lines;
}

QStringList startup::ReadOrMakeLines(AppModule &m, const QString &path, const QByteArray &whenMissing)
{
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(path, base::kMaxDataFileBytes, bytes, &error)) {
    case base::FileRead::Read:
        return base::DecodeTextLines(bytes);
    case base::FileRead::Missing:
        QDir().mkpath(QFileInfo(path).absolutePath());
        base::WriteFileAtomically(path, whenMissing);
        return base::DecodeTextLines(whenMissing);
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge:
        m.ReportUnreadFile(error);
        break;
    }
    return {};
}

namespace {

worldtime::LocalMoment momentNow(TForm1 &f)
{
    const QDateTime now = f.Platform().clock->now();
    return {now.date().year(), now.date().month(), now.date().day(), now.time().hour()};
}

void setCaption(const QObject &w, const char *name, const QString &text)
{
    if (auto *label = Named<ui::TLabel>(w, name))
        label->setCaption(text);
}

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
    const QStringList lines = ReadRequiredLines(*this, QLatin1String(worldtime::FavouritesPath));
    const worldtime::LocationListFile file = worldtime::ParseLocationList(lines, 16, 0, worldtime::FavouriteCount);
    worldtime::LoadFavourites(file.records, f.TimeZoneLabels, momentNow(f), f, f.Home, f.Favourites);
    f.HomePlaceText = f.Home.HomeTitle;
}

void AppModule::Startup42ShowSavedLocation()
{
    TForm1 &f = form();
    const int list = f.LocationListIndex;
    if (auto *box = Named<ui::TComboBox>(f, "ContinentCombo"))
        box->setItemIndex(list);
    if (auto *b = Named<QWidget>(f, "Button5"))
        b->setEnabled(list == worldtime::UserDefinedList);
    for (const char *name : {"MemoriseButton", "Button4"})
        if (auto *b = Named<QWidget>(f, name))
            b->setEnabled(list != worldtime::MemorisedList);

    const int linesPerRecord = worldtime::LocationList(list).linesPerRecord;
    const QStringList lines = ReadRequiredLines(*this, worldtime::LocationListPath(list));
    f.LocationCityNames = worldtime::ReadListCityNames(lines, linesPerRecord);
    if (auto *box = Named<ui::TComboBox>(f, "CityCombo"))
        box->setItems(f.LocationCityNames);

    f.CurrentCity = worldtime::ReadListRecord(lines, f.LocationCode, linesPerRecord);
    const worldtime::TLocationRec &rec = f.CurrentCity;
    if (auto *edit = Named<ui::TEdit>(f, "CountryEdit"))
        edit->setText(rec.Country);
    if (auto *box = Named<ui::TComboBox>(f, "CityCombo"))
        box->setItemIndex(f.LocationCode);
    const double lat = worldtime::TextToDouble(rec.Latitude), lon = worldtime::TextToDouble(rec.Longitude);
    if (auto *edit = Named<ui::TEdit>(f, "LatitudeEdit"))
        edit->setText(worldtime::HomeLatitudeText(lat, f.ShowDegreesMinutes));
    if (auto *edit = Named<ui::TEdit>(f, "LongitudeEdit"))
        edit->setText(worldtime::HomeLongitudeText(lon, f.ShowDegreesMinutes));
    if (auto *edit = Named<ui::TEdit>(f, "BearingNSEdit"))
        edit->setText(rec.BearingNS);
    if (auto *edit = Named<ui::TEdit>(f, "BearingWEEdit"))
        edit->setText(rec.BearingWE);
    if (auto *box = Named<ui::TComboBox>(f, "TimeZoneCombo"))
        box->setItemIndex(worldtime::TimeZoneLine(rec) - 1);
    if (auto *edit = Named<ui::TEdit>(f, "TimeZoneEdit"))
        edit->setText(worldtime::ZoneLabelAt(f.TimeZoneLabels, worldtime::TimeZoneLine(rec)));

    // The rule boxes: "N/A" without daylight saving, else the rule's six numbers.
    const bool hasRule = worldtime::HasDstRule(rec);
    const worldtime::TDstRule rule = worldtime::DstRuleOf(rec);
    const struct {
        const char *box;
        int noRule;
        int value;
    } boxes[] = {{"DSTStartDayCombo", 32, rule.StartDay},  {"DSTStartWeekCombo", 7, rule.StartWeekday},
                 {"DSTStartMonthCombo", 12, rule.StartMonth - 1}, {"DSTEndDayCombo", 32, rule.EndDay},
                 {"DSTEndWeekCombo", 7, rule.EndWeekday},    {"DSTEndMonthCombo", 12, rule.EndMonth - 1}};
    for (const auto &b : boxes)
        if (auto *box = Named<ui::TComboBox>(f, b.box))
            box->setItemIndex(hasRule ? b.value : b.noRule);

    // The home place follows the shown city: position, zone, rule and whether daylight saving
    // is in force now.
    worldtime::ApplyHomePlace(rec, f.TimeZoneLabels, momentNow(f), f.CalYear, f.HomeDstMode, f.Home);
}

void AppModule::Startup43ShowHomeLine()
{
    TForm1 &f = form();
    const worldtime::TLocationRec &rec = f.CurrentCity;
    const QString label = worldtime::ZoneLabelAt(f.TimeZoneLabels, worldtime::TimeZoneLine(rec));
    HomeLineText = rec.City + QStringLiteral(", ") + rec.Country + QStringLiteral(" [") +
                   app::HomeLineCoordinate(worldtime::TextToDouble(rec.Latitude), rec.BearingNS, f.ShowDegreesMinutes) +
                   QStringLiteral(", ") +
                   app::HomeLineCoordinate(worldtime::TextToDouble(rec.Longitude), rec.BearingWE, f.ShowDegreesMinutes) +
                   QStringLiteral("], TZ: ") + worldtime::ZoneTextOf(label);
    if (NeedsFullRefresh || !RealTimeAstronomy)
        setCaption(f, "Label492", HomeLineText);
    const bool dst = f.Home.DstInForceNow == 1;
    const QString withDst = HomeLineText + (dst ? QStringLiteral(", DST: Active") : QStringLiteral(", DST: Inactive"));
    for (const char *name : {"Label11", "AstroLabel319", "MoonLabel353"})
        setCaption(f, name, withDst);
    for (const char *name : {"DSTClockImage", "DSTClockImage2"})
        if (auto *img = Named<ui::TImage>(f, name))
            img->setVisible(dst);
    auto *planetsDate = Named<QWidget>(f, "DateTimePicker6");
    if (planetsDate && !planetsDate->isVisible()) {
        const QDateTime now = f.Platform().clock->now();
        const QString time = Use24HourClock ? now.toString(QStringLiteral("hh:mm"))
                                            : now.toString(QStringLiteral("h:mm ap"));
        setCaption(f, "Label12", QLocale().toString(now.date(), QStringLiteral("dddd, d MMMM yyyy")) +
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
    case 0:
        pressAndClick(f.ToolButton56);
        break;
    case 1:
    case 2: {
        if (auto *b = Named<ui::TToolButton>(f, "ToolButton57"))
            b->setDown(true);
        if (auto *box = Named<ui::TComboBox>(f, "MiniCalendarBox"))
            box->setItemIndex(f.SidePanelView);
        f.CalcMiniCalendar();
        if (auto *panel = Named<QWidget>(f, "Panel17")) {
            panel->move(285, 246);
            panel->setVisible(true);
        }
        for (const char *name : {"Panel19", "Memo4", "TransMemo2", "Panel50", "Panel51", "Panel30"})
            if (auto *w = Named<QWidget>(f, name))
                w->setVisible(false);
        break;
    }
    case 3:
        pressAndClick(Named<ui::TToolButton>(f, "ToolButton55"));
        break;
    case 4:
        pressAndClick(Named<ui::TToolButton>(f, "ToolButton58"));
        break;
    default:
        break;
    }
}

// ---- Steps 62 and 63: contacts and the favourite report ---------------------------------------

void AppModule::Startup62Contacts()
{
    TForm1 &f = form();
    const char *const filters[3] = {"PersonalBut", "BusinessBut", "AllBut"};
    if (f.ContactFilter < 0 || f.ContactFilter > 2)
        return;
    if (auto *b = Named<ui::GroupButton>(f, filters[f.ContactFilter]))
        b->setDown(true);
    f.ReadContacts();
    if (auto *list = Named<ui::TListBox>(f, "ContactsListBox"); list && list->count() > 0) {
        list->setCurrentRow(0);
        RunClick(list);
    }
}

void AppModule::Startup63FavouriteReport()
{
    TForm1 &f = form();
    // The selector of each report is its button's click handler; index = report number.
    static const char *const kReportButtons[24] = {
        nullptr,         "SpeedButton28", "SpeedButton34", "SpeedButton52", "SpeedButton35", "SpeedButton36",
        "SpeedButton21", "SpeedButton61", "SpeedButton43", "SpeedButton62", "SpeedButton4",  "SpeedButton63",
        nullptr,         "SpeedButton66", "SpeedButton3",  "SpeedButton12", "SpeedButton10", "SpeedButton11",
        "SpeedButton64", "SpeedButton20", "SpeedButton55", "SpeedButton19", "SpeedButton22", "SpeedButton24"};
    const int n = f.FavouriteReport;
    if (n >= 1 && n <= 23 && kReportButtons[n])
        pressAndClick(Named<ui::TSpeedButton>(f, kReportButtons[n]), n <= 5);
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
    if (auto *label = Named<ui::TLabel>(f, "Label369")) {
        label->setCaption(UpdateBannerText);
        label->setVisible(true);
    }
    if (auto *shape = Named<ui::TShape>(f, "Shape31"))
        shape->setVisible(true);
}

void AppModule::Startup66OnThisDay()
{
    TForm1 &f = form();
    const QString relative = QStringLiteral("On This Day\\") + OnThisDayFileName;
    f.OnThisDayPath = AppPath(relative);
    const QString path = AppPath(relative + QStringLiteral(".TXT"));
    // A day without its file shows no text; an empty file is made so the day has one.
    const QStringList lines = ReadOrMakeLines(*this, path, QByteArray());
    if (auto *memo = Named<ui::TMemo>(f, "Memo1")) {
        memo->setLines(lines);
        memo->setScrollBars(lines.value(18).isEmpty() ? ui::ssNone : ui::ssVertical);
    }
}

// ---- Step 69: desk clock, start count and the alarm ------------------------------------------

void AppModule::Startup69DeskClockAndAlarm()
{
    TForm1 &f = form();
    if (f.DeskClockOpened) {
        f.OpenDeskClockMinimised();
        f.DeskClockShown = true;
    }
    setCaption(f, "Label371", QString::number(TimesUsed));
    pressAndClick(Named<ui::TSpeedButton>(f, "Alarm1Button"));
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
    TrackBar1->setPosition(EventsBrightness);
    TrackBar3->setPosition(MoonBrightness);
    TrackBar4->setPosition(AstronomyBrightness);
}
