#include "app/core/settings_store.h"

#include "app/core/ini_file.h"
#include "platform/platform.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

namespace app {

namespace {

constexpr int kShortStringMax = 255;

// A text variable of the short-string kind: at most 255 characters are kept.
struct ShortText {
    QString *text;
};
// A byte used as a boolean (0 or 1).
struct ByteFlag {
    std::uint8_t *flag;
};

using Target = std::variant<int *, bool *, QString *, ShortText, QDate *, std::int16_t *,
                            std::uint16_t *, ByteFlag>;

struct Field {
    QString key;
    Target target;
};

struct SectionFields {
    QString section;
    std::vector<Field> fields;
};

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

template <class Int>
Int ReadRanged(const IniFile &ini, const QString &section, const QString &key, Int current) {
    const int n = ini.readInteger(section, key, current);
    if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max())
        return current;  // does not fit the variable: malformed, keep the default
    return static_cast<Int>(n);
}

// Every read passes the variable's current value as its default.
void ReadField(const IniFile &ini, const QString &section, const Field &f) {
    std::visit(Overloaded{
                   [&](int *v) { *v = ini.readInteger(section, f.key, *v); },
                   [&](bool *v) { *v = ini.readBool(section, f.key, *v); },
                   [&](QString *v) { *v = ini.readString(section, f.key, *v); },
                   [&](ShortText v) {
                       *v.text = ini.readString(section, f.key, *v.text).left(kShortStringMax);
                   },
                   [&](QDate *v) { *v = ini.readDate(section, f.key, *v); },
                   [&](std::int16_t *v) { *v = ReadRanged(ini, section, f.key, *v); },
                   [&](std::uint16_t *v) { *v = ReadRanged(ini, section, f.key, *v); },
                   [&](ByteFlag v) { *v.flag = ini.readBool(section, f.key, *v.flag) ? 1 : 0; },
               },
               f.target);
}

void WriteField(IniFile &ini, const QString &section, const Field &f) {
    std::visit(Overloaded{
                   [&](int *v) { ini.writeInteger(section, f.key, *v); },
                   [&](bool *v) { ini.writeBool(section, f.key, *v); },
                   [&](QString *v) { ini.writeString(section, f.key, *v); },
                   [&](ShortText v) { ini.writeString(section, f.key, *v.text); },
                   [&](QDate *v) { ini.writeDate(section, f.key, *v); },
                   [&](std::int16_t *v) { ini.writeInteger(section, f.key, *v); },
                   [&](std::uint16_t *v) { ini.writeInteger(section, f.key, *v); },
                   [&](ByteFlag v) { ini.writeBool(section, f.key, *v.flag != 0); },
               },
               f.target);
}

void ReadSections(const IniFile &ini, const std::vector<SectionFields> &sections) {
    for (const SectionFields &s : sections)
        for (const Field &f : s.fields)
            ReadField(ini, s.section, f);
}

QString Numbered(const char *key, int n) {
    return QLatin1String(key) + QString::number(n);
}

// Report layout keys put a colon after the number: "X Offset 5:".
QString NumberedColon(const char *key, int n) {
    return Numbered(key, n) + QLatin1Char(':');
}

// --- The key tables ---------------------------------------------------------------------------

SectionFields Vl600Settings(const SettingsRefs &s) {
    AppSettings &a = s.app;
    worldtime::WorldTimeSettings &w = s.worldtime;
    return {"Settings",
            {{"Distance Type: ", &s.astronomy.DistanceUnit},
             {"Twilight Type: ", &s.astronomy.TwilightType},
             {"24 Hour Clock: ", &a.Use24HourClock},
             {"Wallpapers By: ", &a.NaturePack},
             {"Location Code: ", &w.LocationCode},
             {"Continent: ", &w.LocationListIndex},
             {"Daylight Type: ", &w.HomeDstMode},
             {"Mem Location: ", &w.MemLocationSlot},
             {"Mem Continent: ", &w.MemLocationList},
             {"Sunday Monday: ", &a.WeekStartsSunday},
             {"Page Index: ", &a.StartPageIndex},
             {"Scheme Count: ", &s.organiser.SchemeCount},
             {"Scheme Chosen: ", &s.organiser.SchemeChosen},
             {"System Clock: ", &a.SystemClockSetting},
             {"Always On Top: ", &a.AlwaysOnTop},
             {"Hide Icons: ", &s.utilities.HideDesktopIcons},
             {"Hide Title Bar: ", &a.HideTitleBar},
             {"Run At Startup: ", &a.RunAtStartup},
             {"Times VL Used: ", &a.TimesUsed},
             {"Show At Startup: ", &a.ShowAtStartup},
             {"Disable Sundial: ", &s.astronomy.DisableSundial},
             {"One Click: ", &a.OneClickOpen},
             {"Auto Centre: ", &a.AutoCentre}}};
}

SectionFields Vl600Pictures(const SettingsRefs &s) {
    return {"Pictures",
            {{"Wallpapers By: ", &s.app.PicturesWallpaperText},
             {"Events Image ", ShortText{&s.app.EventsPicturePath}},
             {"Astronomy Image ", ShortText{&s.app.AstronomyPicturePath}},
             {"Moon Phase Image ", ShortText{&s.app.MoonPhasePicturePath}}}};
}

SectionFields Vl600Statistics(const SettingsRefs &s) {
    return {"Statistics",
            {{"Current Date ", &s.calendar.DiffBaseIsToday},
             {"Chosen Date ", &s.calendar.DiffBaseDate}}};
}

SectionFields Vl600Chimes(const SettingsRefs &s) {
    return {"Chimes",
            {{"Chime ", &s.app.ChimeSound}, {"Chime Path ", ShortText{&s.app.ChimeUserPath}}}};
}

SectionFields Vl600MsInfo(utilities::UtilitiesSettings &u) {
    return {"MSINFO", {{"MSInfo Path ", &u.MsInfoPath}}};
}

std::vector<SectionFields> Vl2002Sections(const SettingsRefs &s) {
    return {{"Horoscope", {{"Starsign: ", &s.utilities.StarSign}}},
            {"Saints", {{"Show Saints: ", &s.organiser.ShowSaints}}}};
}

SectionFields Prefs2003(const SettingsRefs &s) {
    AppSettings &a = s.app;
    return {"Prefs 2003",
            {{"Big Sundial: ", &a.UseEnlargedSundial},
             {"Solar Event: ", &s.calendar.CountdownSolarEvent},
             {"Win 95 Compatibility: ", &s.utilities.FullScreenBrowser},
             {"Auto-Detect News: ", &a.AutoDetectNews},
             {"Night-Day Icon: ", &a.NightDayIcon},
             {"Mini Calendar: ", &s.calendar.SidePanelView},
             {"Clock Face: ", &a.ClockFaceColour},
             {"Clock Hands: ", &a.ClockHandsColour},
             {"Clock Digits: ", &a.ClockShowDigits},
             {"Clock Text: ", &a.ClockWhiteText},
             {"Restart Prompt: ", &s.utilities.PromptOnRestart},
             {"Show Quotes: ", &s.calendar.ShowQuotations},
             {"Hide Quote Editor: ", &s.organiser.HideQuoteEditor},
             {"Real Time Astronomy: ", &a.RealTimeAstronomy},
             {"Favourite Contact: ", &s.organiser.ContactFilter},
             {"Favourite Report: ", &s.print.FavouriteReport}}};
}

SectionFields AlarmSection(const QString &section, organiser::TAlarmClock &c) {
    return {section,
            {{"Day: ", &c.Day},
             {"Month: ", &c.Month},
             {"Year: ", &c.Year},
             {"Hours: ", &c.Hours},
             {"Minutes: ", &c.Minutes},
             {"Seconds: ", &c.Seconds},
             {"Sound: ", &c.Sound},
             {"Path: ", ShortText{&c.Path}},
             {"Note: ", ShortText{&c.Note}},
             {"Alarm On: ", &c.AlarmOn},
             {"Alarm Date: ", &c.AlarmDate},
             {"Alarm Time: ", &c.AlarmTime}}};
}

std::vector<SectionFields> Vl2004Sections(const SettingsRefs &s) {
    std::vector<SectionFields> sections = {
        {"Zone", {{"Zone Map: ", &s.astronomy.ShowZoneMap}}},
        {"Cursor", {{"Cursor Position: ", &s.astronomy.ShowCursorPosition}}},
        {"Labels", {{"City Labels: ", &s.app.ShowCityLabels}}},
        {"Contrast", {{"Sundial Brightness: ", &s.astronomy.SundialBrightness}}},
        {"Location", {{"Holiday: ", &s.worldtime.HolidayLocation}}},
        {"Julian Calendar", {{"AD1752: ", ByteFlag{&s.reform1752}}}},
    };
    for (int n = 1; n <= 4; ++n)
        sections.push_back(AlarmSection(Numbered("Alarm Clock ", n), s.organiser.AlarmClocks[n]));
    return sections;
}

std::vector<SectionFields> Vl2005Sections(const SettingsRefs &s) {
    worldtime::WorldTimeSettings &w = s.worldtime;
    return {{"Location",
             {{"3D:", &w.Globe3D},
              {"Locked Zoom:", &w.GlobeZoomLocked},
              {"Show Time Zone Map:", &w.ShowTimeZoneMap},
              {"X:", &w.LocationMapX},
              {"Y:", &w.LocationMapY},
              {"DMS:", &w.ShowDegreesMinutes},
              {"Outlook:", &s.organiser.OutlookAccess}}},
            {"Sundial", {{"3D:", &w.Sundial3D}, {"Chosen Map:", &w.GlobeRegion}}},
            {"Image",
             {{"User:", &s.app.UserCalendarImage},
              {"Report Path:", &s.app.UserCalendarImagePath}}}};
}

SectionFields ContrastSection(const SettingsRefs &s) {
    return {"Contrast",
            {{"AutoBrightness: ", &s.app.ShowBrightnessControls},
             {"Moon Contrast: ", &s.app.MoonBrightness},
             {"Events Contrast: ", &s.app.EventsBrightness},
             {"Astronomy Contrast: ", &s.app.AstronomyBrightness}}};
}

std::vector<SectionFields> Vl2006Sections(const SettingsRefs &s) {
    return {{"Atomic Clock", {{"Synchro:", &s.app.SynchroniseClock}}},
            {"Auto Backups", {{"Automatic:", &s.utilities.AutomaticBackups}}}};
}

// The location and scheme keys of Data\SCHEMES.INI, in the order "Save Settings" writes them.
std::vector<Field> SchemesLocationLocationKeys(worldtime::WorldTimeSettings &w) {
    return {{"Location Code: ", &w.LocationCode},
            {"Continent: ", &w.LocationListIndex},
            {"Mem Location: ", &w.MemLocationSlot},
            {"Mem Continent: ", &w.MemLocationList}};
}

std::vector<Field> SchemesLocationSchemeKeys(organiser::OrganiserSettings &o) {
    return {{"Scheme Count: ", &o.SchemeCount}, {"Scheme Chosen: ", &o.SchemeChosen}};
}

SectionFields SchemesLocationWriteOrder(const SettingsRefs &s) {
    SectionFields loc{"Location", SchemesLocationLocationKeys(s.worldtime)};
    for (Field &f : SchemesLocationSchemeKeys(s.organiser))
        loc.fields.push_back(f);
    return loc;
}

// Only names 1..10 exist; a larger stored count must not reach past the table.
int SchemeNameCount(int schemeCount) {
    return std::clamp(schemeCount, 0, 10);
}

SectionFields SchemeNameSection(organiser::OrganiserSettings &o) {
    SectionFields events{"Events", {}};
    for (int n = 1; n <= SchemeNameCount(o.SchemeCount); ++n)
        events.fields.push_back({Numbered("Scheme Name: ", n), ShortText{&o.SchemeNames[n]}});
    return events;
}

std::vector<SectionFields> AppearanceSections(AppSettings &a, int lastRecord) {
    SectionFields fonts{"Fonts", {}}, colours{"Colours", {}};
    for (int n = 1; n <= lastRecord; ++n) {
        TAppearanceScheme &r = a.AppearanceSchemes[n];
        fonts.fields.push_back({Numbered("Font Name: ", n), ShortText{&r.FontName}});
        fonts.fields.push_back({Numbered("Font Size: ", n), &r.FontSize});
        colours.fields.push_back({Numbered("Top Text: ", n), &r.TopText});
        colours.fields.push_back({Numbered("Top Back: ", n), &r.TopBack});
        colours.fields.push_back({Numbered("Bottom Text: ", n), &r.BottomText});
        colours.fields.push_back({Numbered("Bottom Back: ", n), &r.BottomBack});
    }
    return {fonts, colours};
}

SectionFields PrintPreviewSlot(print::PrintSettings &p, int n) {
    print::TReportLayoutRec &r = p.ReportLayouts[n];
    return {"Print Preview",
            {{NumberedColon("X Offset ", n), ShortText{&r.XOffset}},
             {NumberedColon("Y Offset ", n), ShortText{&r.YOffset}},
             {NumberedColon("FontName ", n), ShortText{&r.FontName}},
             {NumberedColon("Font Bit ", n), &r.FontNumber}}};
}

SectionFields PrintSelectionSlot(print::PrintSettings &p, int n) {
    return {"Print Selection",
            {{NumberedColon("Italic ", n), ByteFlag{&p.ReportItalic[n]}},
             {NumberedColon("Centre ", n), ByteFlag{&p.ReportCentre[n]}}}};
}

SectionFields ReportDpi(print::PrintSettings &p) {
    return {"Print Preview", {{"DPI:", &p.ReportDPI}}};
}

// --- Files ------------------------------------------------------------------------------------

// A missing file reads as empty: defaults. So does one that cannot be read or is far too
// large, and that is added to problems (when given) with its reason.
IniFile OpenForRead(const SettingsFolder &folder, const char *name, QStringList *problems = nullptr) {
    IniFile ini;
    QString error;
    base::FileRead found = base::FileRead::Read;
    if (!ini.load(folder.path(QLatin1String(name)), &error, &found) && found != base::FileRead::Missing && problems)
        problems->append(error);
    return ini;
}

// Writes the given keys, in order, into one file: its other sections and keys are kept and
// the whole file is replaced at once. A file that exists but cannot be read is left alone, so
// keys this write does not own are never lost.
void WriteFile(const SettingsFolder &folder, const char *name,
               const std::vector<SectionFields> &sections, SaveResult &result) {
    const QString path = folder.path(QLatin1String(name));
    IniFile ini;
    QString error;
    if (!ini.loadForUpdate(path, &error)) {
        result.failures.append(QStringLiteral("Unable to write to %1: %2").arg(path, error));
        return;
    }
    for (const SectionFields &s : sections)
        for (const Field &f : s.fields)
            WriteField(ini, s.section, f);
    if (!ini.save(path, &error))
        result.failures.append(error);
}

// The writers below write from the caller's variables; the tables hold non-const pointers
// because the same tables serve the reads.
template <class T>
T &Writable(const T &v) {
    return const_cast<T &>(v);
}

}  // namespace

QString SettingsFolder::path(const QString &windowsPath) const {
    if (resolver)
        return resolver(windowsPath);
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QString(windowsPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

const QStringList &NewsLinkKeys() {
    static const QStringList keys = [] {
        QStringList k = {"Updates",   "Bugs",      "Revisions", "Nasa",       "Sky",
                         "News",      "NewsUS",    "Sports",    "SportsUS",   "WeatherUK",
                         "Weather",   "Currency",  "TV",        "TVUS",       "History2",
                         "Finance",   "FinanceUS", "Chronicle2", "Chronicle", "Clothing",
                         "Unit",      "Convert",   "Body",      "CIA",        "Getty",
                         "Eclipses",  "Flexible",  "Tax",       "Tourist"};
        for (int n = 1; n <= 12; ++n)
            k.append(QStringLiteral("Weather%1").arg(n, 2, 10, QLatin1Char('0')));
        for (int n = 1; n <= 4; ++n)
            k.append(Numbered("Comic", n));
        k.append(QStringLiteral("Query"));
        k.append(QStringLiteral("Download"));
        return k;
    }();
    return keys;
}

LoadResult LoadSettings(const SettingsRefs &s, const SettingsFolder &folder) {
    LoadResult result;
    AppSettings &a = s.app;

    // The data backup's stamp.
    const QString stampPath = folder.path(QLatin1String(kBackupStampIni));
    if (QFileInfo::exists(stampPath)) {
        IniFile stamp;
        stamp.load(stampPath);
        a.LastBackupText = QStringLiteral("Last Backup: ") +
                           stamp.readString("Data Backup", "Date: ", {}) + QStringLiteral(" - ") +
                           stamp.readString("Data Backup", "Time: ", {});
    } else {
        a.LastBackupText = QStringLiteral("Last Backup: Not Known");
    }

    const IniFile vl600 = OpenForRead(folder, kVl600Ini, &result.fileProblems);
    const IniFile vl2002 = OpenForRead(folder, kVl2002Ini, &result.fileProblems);
    const IniFile vl2003 = OpenForRead(folder, kVl2003Ini, &result.fileProblems);
    const IniFile vl2006 = OpenForRead(folder, kVl2006Ini, &result.fileProblems);
    const IniFile schemes = OpenForRead(folder, kSchemesIni, &result.fileProblems);

    // The news file: [Web] up to "Eclipses", [Latest], then the rest of [Web].
    {
        const IniFile news = OpenForRead(folder, kNewsIni, &result.fileProblems);
        utilities::UtilitiesSettings &u = s.utilities;
        const QStringList &keys = NewsLinkKeys();
        const qsizetype latestAfter = keys.indexOf(QStringLiteral("Eclipses"));
        for (qsizetype i = 0; i < keys.size(); ++i) {
            u.NewsLinks[keys[i]] = news.readString("Web", keys[i], u.NewsLinks.value(keys[i]));
            if (i == latestAfter) {
                u.LatestVersion = news.readString("Latest", "Version", u.LatestVersion);
                u.LatestBuild = news.readString("Latest", "Build", u.LatestBuild);
                u.LatestDate = news.readString("Latest", "Date", u.LatestDate);
            }
        }
        a.SupportMailAddress = u.NewsLinks.value(QStringLiteral("Query"));
    }

    ReadSections(OpenForRead(folder, kVl2005Ini, &result.fileProblems), Vl2005Sections(s));
    s.worldtime.SavedLocationMapX = s.worldtime.LocationMapX;
    s.worldtime.SavedLocationMapY = s.worldtime.LocationMapY;

    ReadSections(OpenForRead(folder, kVl2004Ini, &result.fileProblems), Vl2004Sections(s));

    // Appearance schemes: record 12's size is the next save slot; 0 means none stored yet.
    a.NextSchemeSlot = vl600.readInteger("Fonts", "Font Size: 12", a.AppearanceSchemes[12].FontSize);
    if (a.NextSchemeSlot == 0) {
        a.NextSchemeSlot = 1;
        result.needsFirstAppearanceScheme = true;
    } else {
        a.AppearanceSchemes[12].FontSize = a.NextSchemeSlot;
        ReadSections(vl600, AppearanceSections(a, 11));
    }

    ReadSections(vl600, {Vl600Settings(s)});
    if (a.StartPageIndex == 9)
        a.StartPageIndex = 0;
    if (s.worldtime.HomeDstMode == 1)
        s.worldtime.HomeDstMode = 0;  // "Manual" is kept as "Automatic"

    ReadSections(vl2002, Vl2002Sections(s));
    a.UpgradePending = vl2002.readBool("Upgrade", "Stage: ", a.UpgradePending);

    {
        worldtime::WorldTimeSettings &w = s.worldtime;
        // Read order: the favourite first, then the city, then the schemes.
        const std::vector<Field> readOrder = {{"Mem Location: ", &w.MemLocationSlot},
                                              {"Mem Continent: ", &w.MemLocationList},
                                              {"Location Code: ", &w.LocationCode},
                                              {"Continent: ", &w.LocationListIndex}};
        ReadSections(schemes, {{"Location", readOrder},
                               {"Location", SchemesLocationSchemeKeys(s.organiser)}});
        ReadSections(schemes, {SchemeNameSection(s.organiser)});
    }

    ReadSections(vl600, {Vl600Pictures(s), Vl600MsInfo(s.utilities)});

    for (int n = 1; n <= print::kReportLayoutSlots; ++n) {
        ReadSections(vl2003, {PrintPreviewSlot(s.print, n)});
        ReadSections(vl2006, {PrintSelectionSlot(s.print, n)});
    }
    ReadSections(vl2006, Vl2006Sections(s));
    ReadSections(vl2003, {ReportDpi(s.print)});
    ReadSections(vl600, {Vl600Statistics(s), Vl600Chimes(s)});
    ReadSections(OpenForRead(folder, kContrastIni, &result.fileProblems), {ContrastSection(s)});
    ReadSections(vl2003, {Prefs2003(s), AlarmSection("Alarm Clock", s.organiser.LegacyAlarm)});
    // The internet task always shows the news it finds; the stored value only passes through.
    a.AutoDetectNews = true;

    // The names of VL600.INI win over those of Data\SCHEMES.INI.
    ReadSections(vl600, {SchemeNameSection(s.organiser)});

    {
        const IniFile clock = OpenForRead(folder, kVlClockIni, &result.fileProblems);
        worldtime::WorldTimeSettings &w = s.worldtime;
        w.DeskClockOpened = clock.readBool("Settings", "Opened: ", w.DeskClockOpened);
        w.DeskClockSize = clock.readInteger("Settings", "Clock Size: ", w.DeskClockSize);
    }
    return result;
}

SaveResult SaveSettings(const SettingsRefs &s, const SettingsFolder &folder) {
    SaveResult result;
    WriteFile(folder, kVl600Ini,
              {Vl600Settings(s), Vl600Pictures(s), Vl600Statistics(s), Vl600Chimes(s)}, result);
    WriteFile(folder, kVl2002Ini, Vl2002Sections(s), result);
    WriteFile(folder, kVl2003Ini,
              {Prefs2003(s), AlarmSection("Alarm Clock", s.organiser.LegacyAlarm)}, result);
    WriteFile(folder, kSchemesIni, {SchemesLocationWriteOrder(s)}, result);
    WriteFile(folder, kVl2004Ini, Vl2004Sections(s), result);
    WriteFile(folder, kVl2005Ini, Vl2005Sections(s), result);
    WriteFile(folder, kContrastIni, {ContrastSection(s)}, result);
    WriteFile(folder, kVl2006Ini, Vl2006Sections(s), result);
    s.worldtime.SavedLocationMapX = s.worldtime.LocationMapX;
    s.worldtime.SavedLocationMapY = s.worldtime.LocationMapY;
    return result;
}

bool ApplyAutostart(platform::Autostart &autostart, const AutostartChoice &choice,
                    QString *error) {
    if (!choice.checked)
        return autostart.removePermanent(error);
    return choice.runOnce ? autostart.installRunOnce(error) : autostart.installPermanent(error);
}

bool WriteInstallationRecord(platform::Registry &registry, const QString &programFile,
                             QString *error) {
    const std::pair<const char *, QString> values[] = {{"Path", programFile},
                                                       {"Product", QStringLiteral("2009")},
                                                       {"Version", QStringLiteral("v1.00")},
                                                       {"Build", QStringLiteral("1")},
                                                       {"Date", QStringLiteral("1st December 2008")}};
    for (const auto &[name, text] : values) {
        if (registry.writeString(platform::RegRoot::LocalMachine, QLatin1String(kVelmiroRegKey),
                                 QLatin1String(name), text) != platform::RegDone) {
            if (error)
                *error = QStringLiteral("Unable to write the registry value %1").arg(QLatin1String(name));
            return false;
        }
    }
    return true;
}

SaveResult WriteAppearanceSchemes(const AppSettings &app, const SettingsFolder &folder) {
    SaveResult result;
    WriteFile(folder, kVl600Ini, AppearanceSections(Writable(app), 12), result);
    return result;
}

SaveResult WriteReportLayouts(const print::PrintSettings &print, const SettingsFolder &folder) {
    print::PrintSettings &p = Writable(print);
    std::vector<SectionFields> preview, selection;
    for (int n = 1; n <= print::kReportLayoutSlots; ++n) {
        preview.push_back(PrintPreviewSlot(p, n));
        selection.push_back(PrintSelectionSlot(p, n));
    }
    preview.push_back(ReportDpi(p));
    SaveResult result;
    WriteFile(folder, kVl2003Ini, preview, result);
    WriteFile(folder, kVl2006Ini, selection, result);
    return result;
}

SaveResult WriteEventSchemeList(const organiser::OrganiserSettings &organiser,
                                const SettingsFolder &folder) {
    organiser::OrganiserSettings &o = Writable(organiser);
    const std::vector<Field> countAndChoice = SchemesLocationSchemeKeys(o);
    SaveResult result;
    WriteFile(folder, kVl600Ini, {SchemeNameSection(o), {"Settings", countAndChoice}}, result);
    WriteFile(folder, kSchemesIni, {SchemeNameSection(o), {"Location", countAndChoice}}, result);
    return result;
}

SaveResult WriteLocationKeys(const worldtime::WorldTimeSettings &worldtime,
                             const SettingsFolder &folder) {
    SaveResult result;
    WriteFile(folder, kSchemesIni, {{"Location", SchemesLocationLocationKeys(Writable(worldtime))}},
              result);
    return result;
}

SaveResult WriteMsInfoPath(const utilities::UtilitiesSettings &utilities,
                           const SettingsFolder &folder) {
    SaveResult result;
    WriteFile(folder, kVl600Ini, {Vl600MsInfo(Writable(utilities))}, result);
    return result;
}

SaveResult WriteTimesUsed(int timesUsed, const SettingsFolder &folder) {
    SaveResult result;
    WriteFile(folder, kVl600Ini, {{"Settings", {{"Times VL Used: ", &timesUsed}}}}, result);
    return result;
}

SaveResult ClearUpgradeMarkers(const SettingsFolder &folder, bool &copyData) {
    SaveResult result;
    bool cleared = false;
    WriteFile(folder, kVl2002Ini, {{"Upgrade", {{"Stage: ", &cleared}}}}, result);
    copyData = OpenForRead(folder, kVl2003UpIni).readBool("Upgrade", "Copy Data: ", false);
    if (copyData)
        WriteFile(folder, kVl2003UpIni, {{"Upgrade", {{"Copy Data: ", &cleared}}}}, result);
    return result;
}

}  // namespace app
