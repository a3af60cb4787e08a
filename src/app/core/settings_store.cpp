#include "app/core/settings_store.h"

#include "app/core/chime_table.h"
#include "base/file_set.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "base/text_file_io.h"
#include "platform/platform.h"
#include "worldtime/core/favourites.h"
#include "worldtime/core/location_lists.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

namespace app {

namespace {

constexpr int kShortStringMax = 255;

// The ranges of the stored integers that are not stated beside their keys.
constexpr int kLastPage = 18;          // pages 0..18 of the page control
constexpr int kSchemeMax = 10;         // event schemes 1..10
constexpr int kFactoryList = 10;       // the factory's location list (the favourites)
constexpr int kMaxListRecord = 99999;  // a city's record number in its list
constexpr int kLastNamedColour = 21;   // the 22 entries of the colour lists
constexpr int kMaxAlarmSound = 63;     // an alarm's sound, an item of its list
constexpr int kMaxMapOffset = 4096;    // the enlarged location map's offset, in pixels
constexpr int kMaxFontSize = 400;      // a font size in points
constexpr int kLastSchemeSlot = 11;    // appearance records 1..11 take saved schemes
constexpr int kWhite = 0xFFFFFF;       // colours are Windows values 0x00BBGGRR
constexpr int kMaxClockSize = 4096;    // the desk clock's size

// A text variable of the short-string kind: at most 255 characters are kept.
struct ShortText {
    QString *text;
};
// A byte used as a boolean (0 or 1).
struct ByteFlag {
    std::uint8_t *flag;
};
// An integer with the range its users rely on. A stored value outside lo..hi is not taken: the
// variable keeps its value when that is in range, else it becomes the fallback (the factory
// setting), so a damaged file can never hand the program a value it cannot use.
// A count may instead be clamped into its range.
template <class Int>
struct Ranged {
    Int *value;
    int lo, hi, fallback;
    bool clamp = false;
};
template <class Int>
Ranged<Int> InRange(Int *value, int lo, int hi)
{
    return {value, lo, hi, lo};
}
template <class Int>
Ranged<Int> InRange(Int *value, int lo, int hi, int fallback)
{
    return {value, lo, hi, fallback};
}
template <class Int>
Ranged<Int> Clamped(Int *value, int lo, int hi)
{
    return {value, lo, hi, lo, true};
}
// A date of the calendar's range, 1 January 1753 to 31 December 2150.
struct CalendarDate {
    QDate *date;
};

using Target = std::variant<int *, bool *, QString *, ShortText, CalendarDate, Ranged<int>, Ranged<std::int16_t>,
                            Ranged<std::uint16_t>, ByteFlag>;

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

const QDate kFirstCalendarDate(1753, 1, 1);
const QDate kLastCalendarDate(2150, 12, 31);

// Every read passes the variable's current value as its default. A value that had to be
// replaced is named in `corrected`.
void ReadField(const base::IniFile &ini, const QString &section, const Field &f, QStringList &corrected)
{
    auto note = [&] { corrected.append(QLatin1Char('[') + section + QStringLiteral("] ") + f.key); };
    std::visit(Overloaded{
                   [&](int *v) { *v = ini.readInteger(section, f.key, *v); },
                   [&](bool *v) { *v = ini.readBool(section, f.key, *v); },
                   [&](QString *v) { *v = ini.readString(section, f.key, *v); },
                   [&](ShortText v) { *v.text = ini.readString(section, f.key, *v.text).left(kShortStringMax); },
                   [&](CalendarDate v) {
                       if (!ini.hasKey(section, f.key))
                           return;
                       const QDate d = ini.readDate(section, f.key, *v.date);
                       if (d >= kFirstCalendarDate && d <= kLastCalendarDate)
                           *v.date = d;
                       else
                           note();
                   },
                   [&]<class Int>(Ranged<Int> v) {
                       if (!ini.hasKey(section, f.key))
                           return;
                       const int current = *v.value;
                       const int n = ini.readInteger(section, f.key, current);
                       if (n >= v.lo && n <= v.hi) {
                           *v.value = static_cast<Int>(n);
                           return;
                       }
                       note();
                       if (v.clamp)
                           *v.value = static_cast<Int>(std::clamp(n, v.lo, v.hi));
                       else if (current < v.lo || current > v.hi)
                           *v.value = static_cast<Int>(v.fallback);
                   },
                   [&](ByteFlag v) { *v.flag = ini.readBool(section, f.key, *v.flag) ? 1 : 0; },
               },
               f.target);
}

void WriteField(base::IniFile &ini, const QString &section, const Field &f)
{
    std::visit(Overloaded{
                   [&](int *v) { ini.writeInteger(section, f.key, *v); },
                   [&](bool *v) { ini.writeBool(section, f.key, *v); },
                   [&](QString *v) { ini.writeString(section, f.key, *v); },
                   [&](ShortText v) { ini.writeString(section, f.key, *v.text); },
                   [&](CalendarDate v) { ini.writeDate(section, f.key, *v.date); },
                   [&]<class Int>(Ranged<Int> v) { ini.writeInteger(section, f.key, *v.value); },
                   [&](ByteFlag v) { ini.writeBool(section, f.key, *v.flag != 0); },
               },
               f.target);
}

// A ranged variable outside its range (its key was missing) takes its fallback.
void SettleSections(const std::vector<SectionFields> &sections, QStringList &settled)
{
    for (const SectionFields &s : sections)
        for (const Field &f : s.fields)
            std::visit(Overloaded{[&]<class Int>(Ranged<Int> v) {
                                      if (*v.value >= v.lo && *v.value <= v.hi)
                                          return;
                                      *v.value = static_cast<Int>(v.fallback);
                                      settled.append(QLatin1Char('[') + s.section + QStringLiteral("] ") + f.key);
                                  },
                                  [](const auto &) {}},
                       f.target);
}

void ReadSections(const base::IniFile &ini, const std::vector<SectionFields> &sections, QStringList &corrected)
{
    for (const SectionFields &s : sections)
        for (const Field &f : s.fields)
            ReadField(ini, s.section, f, corrected);
}

QString Numbered(const char *key, int n) { return QLatin1String(key) + QString::number(n); }

// Report layout keys put a colon after the number: "X Offset 5:".
QString NumberedColon(const char *key, int n) { return Numbered(key, n) + QLatin1Char(':'); }

// --- The key tables ---------------------------------------------------------------------------

SectionFields Vl600Settings(const SettingsRefs &s)
{
    AppSettings &a = s.app;
    worldtime::WorldTimeSettings &w = s.worldtime;
    return {"Settings",
            {{"Distance Type: ", InRange(&s.astronomy.DistanceUnit, 0, 3)},
             {"Twilight Type: ", InRange(&s.astronomy.TwilightType, 0, 2)},
             {"24 Hour Clock: ", &a.Use24HourClock},
             {"Wallpapers By: ", InRange(&a.NaturePack, 1, 3)},
             {"Location Code: ", InRange(&w.LocationCode, 0, kMaxListRecord)},
             {"Continent: ", InRange(&w.LocationListIndex, 0, worldtime::LocationListCount - 1, kFactoryList)},
             {"Daylight Type: ", InRange(&w.HomeDstMode, 0, 2)},
             {"Mem Location: ", InRange(&w.MemLocationSlot, 0, worldtime::FavouriteCount)},
             {"Mem Continent: ", InRange(&w.MemLocationList, 0, worldtime::LocationListCount - 1, kFactoryList)},
             {"Sunday Monday: ", &a.WeekStartsSunday},
             {"Page Index: ", InRange(&a.StartPageIndex, 0, kLastPage)},
             {"Scheme Count: ", Clamped(&s.organiser.SchemeCount, 0, kSchemeMax)},
             {"Scheme Chosen: ", InRange(&s.organiser.SchemeChosen, 1, kSchemeMax)},
             {"System Clock: ", &a.SystemClockSetting},
             {"Always On Top: ", &a.AlwaysOnTop},
             {"Hide Icons: ", &s.utilities.HideDesktopIcons},
             {"Hide Title Bar: ", &a.HideTitleBar},
             {"Run At Startup: ", &a.RunAtStartup},
             {"Times VL Used: ", InRange(&a.TimesUsed, 0, std::numeric_limits<int>::max())},
             {"Show At Startup: ", &a.ShowAtStartup},
             {"Disable Sundial: ", &s.astronomy.DisableSundial},
             {"One Click: ", &a.OneClickOpen},
             {"Auto Centre: ", &a.AutoCentre}}};
}

SectionFields Vl600Pictures(const SettingsRefs &s)
{
    return {"Pictures",
            {{"Wallpapers By: ", &s.app.PicturesWallpaperText},
             {"Events Image ", ShortText{&s.app.EventsPicturePath}},
             {"Astronomy Image ", ShortText{&s.app.AstronomyPicturePath}},
             {"Moon Phase Image ", ShortText{&s.app.MoonPhasePicturePath}}}};
}

SectionFields Vl600Statistics(const SettingsRefs &s)
{
    return {"Statistics",
            {{"Current Date ", &s.calendar.DiffBaseIsToday}, {"Chosen Date ", CalendarDate{&s.calendar.DiffBaseDate}}}};
}

SectionFields Vl600Chimes(const SettingsRefs &s)
{
    return {"Chimes",
            {{"Chime ", InRange(&s.app.ChimeSound, 0, ChimeCodeCount - 1)},
             {"Chime Path ", ShortText{&s.app.ChimeUserPath}}}};
}

SectionFields Vl600MsInfo(utilities::UtilitiesSettings &u) { return {"MSINFO", {{"MSInfo Path ", &u.MsInfoPath}}}; }

std::vector<SectionFields> Vl2002Sections(const SettingsRefs &s)
{
    return {{"Horoscope", {{"Starsign: ", InRange(&s.utilities.StarSign, 0, 11)}}},
            {"Saints", {{"Show Saints: ", &s.organiser.ShowSaints}}}};
}

SectionFields Prefs2003(const SettingsRefs &s)
{
    AppSettings &a = s.app;
    return {"Prefs 2003",
            {{"Big Sundial: ", &a.UseEnlargedSundial},
             {"Solar Event: ", &s.calendar.CountdownSolarEvent},
             {"Win 95 Compatibility: ", &s.utilities.FullScreenBrowser},
             {"Auto-Detect News: ", &a.AutoDetectNews},
             {"Night-Day Icon: ", &a.NightDayIcon},
             {"Mini Calendar: ", InRange(&s.calendar.SidePanelView, 0, 4)},
             {"Clock Face: ", InRange(&a.ClockFaceColour, 0, kLastNamedColour)},
             {"Clock Hands: ", InRange(&a.ClockHandsColour, 0, kLastNamedColour)},
             {"Clock Digits: ", &a.ClockShowDigits},
             {"Clock Text: ", &a.ClockWhiteText},
             {"Restart Prompt: ", &s.utilities.PromptOnRestart},
             {"Show Quotes: ", &s.calendar.ShowQuotations},
             {"Hide Quote Editor: ", &s.organiser.HideQuoteEditor},
             {"Real Time Astronomy: ", &a.RealTimeAstronomy},
             {"Favourite Contact: ", InRange(&s.organiser.ContactFilter, 0, 2)},
             {"Favourite Report: ", InRange(&s.print.FavouriteReport, 0, print::kReportLayoutSlots)}}};
}

SectionFields AlarmSection(const QString &section, organiser::TAlarmClock &c)
{
    return {section,
            {{"Day: ", InRange(&c.Day, 0, 31)},
             {"Month: ", InRange(&c.Month, 0, 12)},
             {"Year: ", InRange(&c.Year, 0, 9999)},
             {"Hours: ", InRange(&c.Hours, 0, 23)},
             {"Minutes: ", InRange(&c.Minutes, 0, 59)},
             {"Seconds: ", InRange(&c.Seconds, 0, 59)},
             {"Sound: ", InRange(&c.Sound, 0, kMaxAlarmSound)},
             {"Path: ", ShortText{&c.Path}},
             {"Note: ", ShortText{&c.Note}},
             {"Alarm On: ", &c.AlarmOn},
             {"Alarm Date: ", &c.AlarmDate},
             {"Alarm Time: ", &c.AlarmTime}}};
}

std::vector<SectionFields> Vl2004Sections(const SettingsRefs &s)
{
    std::vector<SectionFields> sections = {
        {"Zone", {{"Zone Map: ", &s.astronomy.ShowZoneMap}}},
        {"Cursor", {{"Cursor Position: ", &s.astronomy.ShowCursorPosition}}},
        {"Labels", {{"City Labels: ", &s.app.ShowCityLabels}}},
        {"Contrast", {{"Sundial Brightness: ", InRange(&s.astronomy.SundialBrightness, 0, 255, 128)}}},
        {"Location", {{"Holiday: ", &s.worldtime.HolidayLocation}}},
        {"Julian Calendar", {{"AD1752: ", ByteFlag{&s.reform1752}}}},
    };
    for (int n = 1; n <= 4; ++n)
        sections.push_back(AlarmSection(Numbered("Alarm Clock ", n), s.organiser.AlarmClocks[n]));
    return sections;
}

std::vector<SectionFields> Vl2005Sections(const SettingsRefs &s)
{
    worldtime::WorldTimeSettings &w = s.worldtime;
    return {{"Location",
             {{"3D:", &w.Globe3D},
              {"Locked Zoom:", &w.GlobeZoomLocked},
              {"Show Time Zone Map:", &w.ShowTimeZoneMap},
              {"X:", InRange(&w.LocationMapX, -kMaxMapOffset, kMaxMapOffset)},
              {"Y:", InRange(&w.LocationMapY, -kMaxMapOffset, kMaxMapOffset)},
              {"DMS:", &w.ShowDegreesMinutes},
              {"Outlook:", &s.organiser.OutlookAccess}}},
            {"Sundial", {{"3D:", &w.Sundial3D}, {"Chosen Map:", InRange(&w.GlobeRegion, 0, 11)}}},
            {"Image", {{"User:", &s.app.UserCalendarImage}, {"Report Path:", &s.app.UserCalendarImagePath}}}};
}

SectionFields ContrastSection(const SettingsRefs &s)
{
    return {"Contrast",
            {{"AutoBrightness: ", &s.app.ShowBrightnessControls},
             {"Moon Contrast: ", InRange(&s.app.MoonBrightness, -75, 75, 0)},
             {"Events Contrast: ", InRange(&s.app.EventsBrightness, -75, 75, 0)},
             {"Astronomy Contrast: ", InRange(&s.app.AstronomyBrightness, -75, 75, 0)}}};
}

std::vector<SectionFields> Vl2006Sections(const SettingsRefs &s)
{
    return {{"Atomic Clock", {{"Synchro:", &s.app.SynchroniseClock}}},
            {"Auto Backups", {{"Automatic:", &s.utilities.AutomaticBackups}}}};
}

// The location and scheme keys of Data\SCHEMES.INI, in the order "Save Settings" writes them.
std::vector<Field> SchemesLocationLocationKeys(worldtime::WorldTimeSettings &w)
{
    return {{"Location Code: ", InRange(&w.LocationCode, 0, kMaxListRecord)},
            {"Continent: ", InRange(&w.LocationListIndex, 0, worldtime::LocationListCount - 1, kFactoryList)},
            {"Mem Location: ", InRange(&w.MemLocationSlot, 0, worldtime::FavouriteCount)},
            {"Mem Continent: ", InRange(&w.MemLocationList, 0, worldtime::LocationListCount - 1, kFactoryList)}};
}

std::vector<Field> SchemesLocationSchemeKeys(organiser::OrganiserSettings &o)
{
    return {{"Scheme Count: ", Clamped(&o.SchemeCount, 0, kSchemeMax)},
            {"Scheme Chosen: ", InRange(&o.SchemeChosen, 1, kSchemeMax)}};
}

SectionFields SchemesLocationWriteOrder(const SettingsRefs &s)
{
    SectionFields loc{"Location", SchemesLocationLocationKeys(s.worldtime)};
    for (Field &f : SchemesLocationSchemeKeys(s.organiser))
        loc.fields.push_back(f);
    return loc;
}

// Only names 1..10 exist; a larger stored count must not reach past the table.
int SchemeNameCount(int schemeCount) { return std::clamp(schemeCount, 0, 10); }

SectionFields SchemeNameSection(organiser::OrganiserSettings &o)
{
    SectionFields events{"Events", {}};
    for (int n = 1; n <= SchemeNameCount(o.SchemeCount); ++n)
        events.fields.push_back({Numbered("Scheme Name: ", n), ShortText{&o.SchemeNames[n]}});
    return events;
}

std::vector<SectionFields> AppearanceSections(AppSettings &a, int lastRecord)
{
    SectionFields fonts{"Fonts", {}}, colours{"Colours", {}};
    for (int n = 1; n <= lastRecord; ++n) {
        TAppearanceScheme &r = a.AppearanceSchemes[n];
        fonts.fields.push_back({Numbered("Font Name: ", n), ShortText{&r.FontName}});
        // Record 12's size is the next save slot.
        const int maxSize = n == 12 ? kLastSchemeSlot : kMaxFontSize;
        fonts.fields.push_back({Numbered("Font Size: ", n), InRange(&r.FontSize, 0, maxSize, 0)});
        colours.fields.push_back({Numbered("Top Text: ", n), InRange(&r.TopText, 0, kWhite)});
        colours.fields.push_back({Numbered("Top Back: ", n), InRange(&r.TopBack, 0, kWhite)});
        colours.fields.push_back({Numbered("Bottom Text: ", n), InRange(&r.BottomText, 0, kWhite)});
        colours.fields.push_back({Numbered("Bottom Back: ", n), InRange(&r.BottomBack, 0, kWhite)});
    }
    return {fonts, colours};
}

SectionFields PrintPreviewSlot(print::PrintSettings &p, int n)
{
    print::TReportLayoutRec &r = p.ReportLayouts[n];
    return {"Print Preview",
            {{NumberedColon("X Offset ", n), ShortText{&r.XOffset}},
             {NumberedColon("Y Offset ", n), ShortText{&r.YOffset}},
             {NumberedColon("FontName ", n), ShortText{&r.FontName}},
             {NumberedColon("Font Bit ", n), InRange(&r.FontNumber, 0, kMaxFontSize)}}};
}

SectionFields PrintSelectionSlot(print::PrintSettings &p, int n)
{
    return {"Print Selection",
            {{NumberedColon("Italic ", n), ByteFlag{&p.ReportItalic[n]}},
             {NumberedColon("Centre ", n), ByteFlag{&p.ReportCentre[n]}}}};
}

SectionFields ReportDpi(print::PrintSettings &p)
{
    return {"Print Preview", {{"DPI:", InRange(&p.ReportDPI, 72, 2400, 300)}}};
}

// --- Files ------------------------------------------------------------------------------------

// A missing file reads as empty: defaults. So does one that cannot be read or is far too
// large, and that is added to the result's problems (when given) with its reason.
base::IniFile OpenForRead(const SettingsFolder &folder, const char *name, LoadResult *result = nullptr)
{
    base::IniFile ini;
    QString error;
    base::FileRead found = base::FileRead::Read;
    const QString path = folder.path(QLatin1String(name));
    if (!ini.load(path, &error, &found) && found != base::FileRead::Missing && result) {
        result->fileProblems.append(error);
        result->unreadFiles.append(path);
    }
    return ini;
}

// Adds the given keys, in order, to one file of the set: its other sections and keys are kept
// and the whole file is replaced with the set. A file that exists but cannot be read fails the
// set, so keys this write does not own are never lost and no file of the set changes alone.
void WriteFile(base::FileSet &set, const SettingsFolder &folder, const char *name,
               const std::vector<SectionFields> &sections)
{
    set.editIni(folder.path(QLatin1String(name)), [&](base::IniFile &ini) {
        for (const SectionFields &s : sections)
            for (const Field &f : s.fields)
                WriteField(ini, s.section, f);
    });
}

// Writes the set's files together: all of them or, on a failure, none.
SaveResult Written(base::FileSet &set)
{
    SaveResult result;
    if (!set.commit())
        result.failures = set.failures();
    return result;
}

// The same folder for one pass over its files, each path resolved once: within the pass
// nothing moves or renames the files, and a file the pass makes is made at the path it was
// resolved to, so the first answer stays right to the end of the pass.
SettingsFolder ResolvingOnce(const SettingsFolder &folder)
{
    if (!folder.resolver)
        return folder;
    auto resolved = std::make_shared<QHash<QString, QString>>();
    return {folder.programDir, [resolve = folder.resolver, resolved](const QString &windowsPath) {
                auto it = resolved->constFind(windowsPath);
                if (it == resolved->cend())
                    it = resolved->insert(windowsPath, resolve(windowsPath));
                return *it;
            }};
}

// The writers below write from the caller's variables; the tables hold non-const pointers
// because the same tables serve the reads.
template <class T>
T &Writable(const T &v)
{
    return const_cast<T &>(v);
}

}  // namespace

QString LastBackupLine(const QString &date, const QString &time)
{
    return QStringLiteral("Last Backup: ") + date + QStringLiteral(" - ") + time;
}

QString SettingsFolder::path(const QString &windowsPath) const
{
    if (resolver)
        return resolver(windowsPath);
    QString dir = programDir;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QString(windowsPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

const QStringList &NewsLinkKeys()
{
    static const QStringList keys = [] {
        QStringList k = {"Updates",   "Bugs",       "Revisions", "Nasa",     "Sky",    "News",    "NewsUS",   "Sports",
                         "SportsUS",  "WeatherUK",  "Weather",   "Currency", "TV",     "TVUS",    "History2", "Finance",
                         "FinanceUS", "Chronicle2", "Chronicle", "Clothing", "Unit",   "Convert", "Body",     "CIA",
                         "Getty",     "Eclipses",   "Flexible",  "Tax",      "Tourist"};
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

LoadResult LoadSettings(const SettingsRefs &s, const SettingsFolder &given)
{
    const SettingsFolder folder = ResolvingOnce(given);
    LoadResult result;
    AppSettings &a = s.app;
    // A settings file that is there but holds no settings, or holds lines that are not
    // settings (cut short, or not text at all), is named once; what it holds is still used.
    QStringList noted;
    auto noteDamage = [&](const base::IniFile &ini, const char *file) {
        if (noted.contains(QLatin1String(file)))
            return;
        const QString path = folder.path(QLatin1String(file));
        // Not read at all (its reason, a link on the way among them, may name another path):
        // reported as such.
        if (base::KindAt(path) != base::EntryKind::File || result.unreadFiles.contains(path))
            return;
        noted.append(QLatin1String(file));
        if (const int stray = ini.strayLineCount())
            result.damaged.append({QLatin1String(file), stray});
        else if (ini.sectionNames().isEmpty())
            result.empty.append(QLatin1String(file));
    };
    auto read = [&](const base::IniFile &ini, const char *file, const std::vector<SectionFields> &sections) {
        noteDamage(ini, file);
        QStringList corrected;
        ReadSections(ini, sections, corrected);
        for (const QString &key : corrected)
            result.corrected.append(QLatin1String(file) + QLatin1Char(' ') + key);
    };

    // The data backup's stamp: one that is there and gives no date and time of a backup is
    // told, and the backup's time is not known.
    const QString stampPath = folder.path(QLatin1String(kBackupStampIni));
    a.LastBackupText = QStringLiteral("Last Backup: Not Known");
    {
        QByteArray bytes;
        QString error;
        switch (base::ReadWholeFile(stampPath, base::kMaxSettingsFileBytes, bytes, &error)) {
        case base::FileRead::Missing: break;
        case base::FileRead::Unreadable:
        case base::FileRead::TooLarge: result.backupStampProblem = error; break;
        case base::FileRead::Read: {
            // A date and a time as a stamp holds them: short lines of text (the backup writes its
            // own forms; a stamp of another program's keeps its own).
            const base::IniFile stamp = base::IniFile::parse(bytes);
            const auto text = [&](const char *key) {
                const QString value = stamp.readString(QStringLiteral("Data Backup"), QLatin1String(key), {}).trimmed();
                const bool shown =
                    !value.isEmpty() && value.size() <= 64 && std::all_of(value.begin(), value.end(), [](QChar c) {
                        return c.isPrint() && c != QChar(QChar::ReplacementCharacter);
                    });
                return shown ? value : QString();
            };
            const QString date = text("Date: "), time = text("Time: ");
            if (!date.isEmpty() && !time.isEmpty())
                a.LastBackupText = LastBackupLine(date, time);
            else
                result.backupStampProblem =
                    QDir::toNativeSeparators(stampPath) +
                    (bytes.trimmed().isEmpty() ? QStringLiteral(" is empty: it holds no date and time of a data backup")
                                               : QStringLiteral(" holds no date and time of a data backup: the file "
                                                                "is damaged"));
            break;
        }
        }
    }

    const base::IniFile vl600 = OpenForRead(folder, kVl600Ini, &result);
    const base::IniFile vl2002 = OpenForRead(folder, kVl2002Ini, &result);
    const base::IniFile vl2003 = OpenForRead(folder, kVl2003Ini, &result);
    const base::IniFile vl2006 = OpenForRead(folder, kVl2006Ini, &result);
    const base::IniFile schemes = OpenForRead(folder, kSchemesIni, &result);

    // The news file: [Web] up to "Eclipses", [Latest], then the rest of [Web].
    {
        const base::IniFile news = OpenForRead(folder, kNewsIni, &result);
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
        noteDamage(news, kNewsIni);
    }

    read(OpenForRead(folder, kVl2005Ini, &result), kVl2005Ini, Vl2005Sections(s));
    s.worldtime.SavedLocationMapX = s.worldtime.LocationMapX;
    s.worldtime.SavedLocationMapY = s.worldtime.LocationMapY;

    read(OpenForRead(folder, kVl2004Ini, &result), kVl2004Ini, Vl2004Sections(s));

    // Appearance schemes: record 12's size is the next save slot; 0 means none stored yet.
    a.NextSchemeSlot = vl600.readInteger("Fonts", "Font Size: 12", a.AppearanceSchemes[12].FontSize);
    if (a.NextSchemeSlot < 0 || a.NextSchemeSlot > kLastSchemeSlot) {
        result.corrected.append(QLatin1String(kVl600Ini) + QStringLiteral(" [Fonts] Font Size: 12"));
        a.NextSchemeSlot = 1;
    }
    if (a.NextSchemeSlot == 0) {
        a.NextSchemeSlot = 1;
        result.needsFirstAppearanceScheme = true;
    } else {
        a.AppearanceSchemes[12].FontSize = a.NextSchemeSlot;
        read(vl600, kVl600Ini, AppearanceSections(a, 11));
    }

    const qsizetype correctedBefore = result.corrected.size();
    read(vl600, kVl600Ini, {Vl600Settings(s)});
    result.startCountFound = vl600.hasKey(QStringLiteral("Settings"), QStringLiteral("Times VL Used: ")) &&
                             result.corrected.mid(correctedBefore).filter(QStringLiteral("Times VL Used: ")).isEmpty();
    if (a.StartPageIndex == 9)
        a.StartPageIndex = 0;
    if (s.worldtime.HomeDstMode == 1)
        s.worldtime.HomeDstMode = 0;  // "Manual" is kept as "Automatic"

    read(vl2002, kVl2002Ini, Vl2002Sections(s));
    a.UpgradePending = vl2002.readBool("Upgrade", "Stage: ", a.UpgradePending);
    // The upgrade's own markers are read by the start that finishes it, which tells their damage.
    if (a.UpgradePending)
        read(OpenForRead(folder, kVl2003UpIni, &result), kVl2003UpIni, {});

    {
        worldtime::WorldTimeSettings &w = s.worldtime;
        // Read order: the favourite first, then the city, then the schemes.
        const std::vector<Field> keys = SchemesLocationLocationKeys(w);
        const std::vector<Field> readOrder = {keys[2], keys[3], keys[0], keys[1]};
        read(schemes, kSchemesIni, {{"Location", readOrder}, {"Location", SchemesLocationSchemeKeys(s.organiser)}});
        read(schemes, kSchemesIni, {SchemeNameSection(s.organiser)});
    }

    read(vl600, kVl600Ini, {Vl600Pictures(s), Vl600MsInfo(s.utilities)});

    for (int n = 1; n <= print::kReportLayoutSlots; ++n) {
        read(vl2003, kVl2003Ini, {PrintPreviewSlot(s.print, n)});
        read(vl2006, kVl2006Ini, {PrintSelectionSlot(s.print, n)});
    }
    read(vl2006, kVl2006Ini, Vl2006Sections(s));
    read(vl2003, kVl2003Ini, {ReportDpi(s.print)});
    read(vl600, kVl600Ini, {Vl600Statistics(s), Vl600Chimes(s)});
    read(OpenForRead(folder, kContrastIni, &result), kContrastIni, {ContrastSection(s)});
    read(vl2003, kVl2003Ini, {Prefs2003(s), AlarmSection("Alarm Clock", s.organiser.LegacyAlarm)});
    // The internet task always shows the news it finds; the stored value only passes through.
    a.AutoDetectNews = true;

    // The names of VL600.INI win over those of Data\SCHEMES.INI.
    read(vl600, kVl600Ini, {SchemeNameSection(s.organiser)});

    {
        const base::IniFile clock = OpenForRead(folder, kVlClockIni, &result);
        worldtime::WorldTimeSettings &w = s.worldtime;
        w.DeskClockOpened = clock.readBool("Settings", "Opened: ", w.DeskClockOpened);
        read(clock, kVlClockIni, {{"Settings", {{"Clock Size: ", InRange(&w.DeskClockSize, 0, kMaxClockSize, 0)}}}});
    }
    return result;
}

QStringList SettleSettings(const SettingsRefs &s)
{
    QStringList settled;
    std::vector<SectionFields> all = {Vl600Settings(s),
                                      Vl600Statistics(s),
                                      Vl600Chimes(s),
                                      Prefs2003(s),
                                      AlarmSection("Alarm Clock", s.organiser.LegacyAlarm),
                                      ContrastSection(s),
                                      ReportDpi(s.print)};
    for (auto *group : {&Vl2002Sections, &Vl2004Sections, &Vl2005Sections, &Vl2006Sections})
        for (SectionFields &section : (*group)(s))
            all.push_back(std::move(section));
    for (SectionFields &section : AppearanceSections(s.app, 11))
        all.push_back(std::move(section));
    for (int n = 1; n <= print::kReportLayoutSlots; ++n)
        all.push_back(PrintPreviewSlot(s.print, n));
    all.push_back({"Settings", {{"Clock Size: ", InRange(&s.worldtime.DeskClockSize, 0, kMaxClockSize, 0)}}});
    SettleSections(all, settled);
    return settled;
}

SaveResult SaveSettings(const SettingsRefs &s, const SettingsFolder &folder)
{
    base::FileSet set;
    WriteFile(set, folder, kVl600Ini, {Vl600Settings(s), Vl600Pictures(s), Vl600Statistics(s), Vl600Chimes(s)});
    WriteFile(set, folder, kVl2002Ini, Vl2002Sections(s));
    WriteFile(set, folder, kVl2003Ini, {Prefs2003(s), AlarmSection("Alarm Clock", s.organiser.LegacyAlarm)});
    WriteFile(set, folder, kSchemesIni, {SchemesLocationWriteOrder(s)});
    WriteFile(set, folder, kVl2004Ini, Vl2004Sections(s));
    WriteFile(set, folder, kVl2005Ini, Vl2005Sections(s));
    WriteFile(set, folder, kContrastIni, {ContrastSection(s)});
    WriteFile(set, folder, kVl2006Ini, Vl2006Sections(s));
    s.worldtime.SavedLocationMapX = s.worldtime.LocationMapX;
    s.worldtime.SavedLocationMapY = s.worldtime.LocationMapY;
    return Written(set);
}

bool SaveSettingsWrites(const QString &name)
{
    for (const char *saved :
         {kVl600Ini, kVl2002Ini, kVl2003Ini, kSchemesIni, kVl2004Ini, kVl2005Ini, kContrastIni, kVl2006Ini})
        if (name.compare(QLatin1String(saved), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ApplyAutostart(platform::Autostart &autostart, const AutostartChoice &choice, QString *error)
{
    if (!choice.checked)
        return autostart.removePermanent(error);
    return choice.runOnce ? autostart.installRunOnce(error) : autostart.installPermanent(error);
}

bool WriteInstallationRecord(platform::Registry &registry, const QString &programFile, QString *error)
{
    // One write for the five values: each write of the store puts its whole file on the disk.
    const QList<QPair<QString, QString>> values = {{QStringLiteral("Path"), programFile},
                                                   {QStringLiteral("Product"), QStringLiteral("2009")},
                                                   {QStringLiteral("Version"), QStringLiteral("v1.00")},
                                                   {QStringLiteral("Build"), QStringLiteral("1")},
                                                   {QStringLiteral("Date"), QStringLiteral("1st December 2008")}};
    QString failed;
    if (registry.writeStrings(platform::RegRoot::LocalMachine, QLatin1String(kVelmiroRegKey), values, &failed) !=
        platform::RegDone) {
        if (error)
            *error = QStringLiteral("Unable to write the value %1 of the installation record").arg(failed) +
                     (registry.writeProblem().isEmpty() ? QString() : QStringLiteral(": ") + registry.writeProblem());
        return false;
    }
    return true;
}

SaveResult WriteAppearanceSchemes(const AppSettings &app, const SettingsFolder &folder)
{
    base::FileSet set;
    WriteFile(set, folder, kVl600Ini, AppearanceSections(Writable(app), 12));
    return Written(set);
}

SaveResult WriteReportLayouts(const print::PrintSettings &print, const SettingsFolder &folder)
{
    print::PrintSettings &p = Writable(print);
    std::vector<SectionFields> preview, selection;
    for (int n = 1; n <= print::kReportLayoutSlots; ++n) {
        preview.push_back(PrintPreviewSlot(p, n));
        selection.push_back(PrintSelectionSlot(p, n));
    }
    preview.push_back(ReportDpi(p));
    base::FileSet set;
    WriteFile(set, folder, kVl2003Ini, preview);
    WriteFile(set, folder, kVl2006Ini, selection);
    return Written(set);
}

void AddEventSchemeList(base::FileSet &set, const organiser::OrganiserSettings &organiser, const SettingsFolder &folder)
{
    organiser::OrganiserSettings &o = Writable(organiser);
    const std::vector<Field> countAndChoice = SchemesLocationSchemeKeys(o);
    WriteFile(set, folder, kVl600Ini, {SchemeNameSection(o), {"Settings", countAndChoice}});
    WriteFile(set, folder, kSchemesIni, {SchemeNameSection(o), {"Location", countAndChoice}});
}

SaveResult WriteEventSchemeList(const organiser::OrganiserSettings &organiser, const SettingsFolder &folder)
{
    base::FileSet set;
    AddEventSchemeList(set, organiser, folder);
    return Written(set);
}

void AddLocationKeys(base::FileSet &set, const worldtime::WorldTimeSettings &worldtime, const SettingsFolder &folder)
{
    WriteFile(set, folder, kSchemesIni, {{"Location", SchemesLocationLocationKeys(Writable(worldtime))}});
}

SaveResult WriteLocationKeys(const worldtime::WorldTimeSettings &worldtime, const SettingsFolder &folder)
{
    base::FileSet set;
    AddLocationKeys(set, worldtime, folder);
    return Written(set);
}

SaveResult WriteMsInfoPath(const utilities::UtilitiesSettings &utilities, const SettingsFolder &folder)
{
    base::FileSet set;
    WriteFile(set, folder, kVl600Ini, {Vl600MsInfo(Writable(utilities))});
    return Written(set);
}

SaveResult WriteTimesUsed(int timesUsed, const SettingsFolder &folder, const AppSettings *schemes)
{
    std::vector<SectionFields> sections;
    if (schemes)
        sections = AppearanceSections(Writable(*schemes), 12);
    sections.push_back({"Settings", {{"Times VL Used: ", &timesUsed}}});
    base::FileSet set;
    WriteFile(set, folder, kVl600Ini, sections);
    return Written(set);
}

SaveResult ClearUpgradeMarkers(const SettingsFolder &folder, bool &copyData)
{
    bool cleared = false;
    base::FileSet set;
    WriteFile(set, folder, kVl2002Ini, {{"Upgrade", {{"Stage: ", &cleared}}}});
    // A marker file that is there but cannot be read (a link, no permission) fails the set: the
    // old data it may ask for would be left unconverted without a word.
    set.editIni(folder.path(QLatin1String(kVl2003UpIni)), [&](base::IniFile &markers) {
        copyData = markers.readBool("Upgrade", "Copy Data: ", false);
        if (copyData)
            markers.writeBool("Upgrade", "Copy Data: ", cleared);
    });
    return Written(set);
}

bool UpgradeCopiesData(const SettingsFolder &folder)
{
    return OpenForRead(folder, kVl2003UpIni).readBool("Upgrade", "Copy Data: ", false);
}

}  // namespace app
