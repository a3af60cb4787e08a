// The shell's part of the main window: the page control and its nineteen pages, the page
// show rule, the form events, the Mini-View shortcuts, the timers, the stops and the logs.
#pragma once

#include "app/app_module_controls.h"
#include "app/core/app_settings.h"
#include "app/core/page_index.h"
#include "app/core/tick_rules.h"
#include "base/deferred_picture.h"
#include "base/text_file_io.h"
#include "ui/forward.h"
#include "ui/page_member.h"

#include <QCursor>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <QIcon>
#include <QImage>
#include <QRect>
#include <Qt>
#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;
class QTimer;
class TForm1;
namespace platform {
enum class MsgKind;
}

// A control member of the window, whether its page is built with the window or when first shown.
template <class T>
using FormMember = ui::MemberOf<T, TForm1>;
namespace app {
class InternetTask;
struct SaveResult;
}  // namespace app
namespace platform {
class SeedRest;
}
class TrayIcons;
class TNewTipForm;
class HelpWindow;
struct StartupPictures;

class AppModule : public app::AppSettings, public AppModuleControls {
public:
    // The program folder, ending in '/'. Windows-style relative paths are resolved under it
    // with AppPath().
    QString AppDir;

    // Shell state read across the program.
    int TopTaskbarOffset = 0;  // 56 with a top taskbar on a screen at most 480 high
    int FormShowCount = 0;
    bool NeedsFullRefresh = false;
    bool CaptionClockOn = false;
    int Terminating = 0;
    int StartingUp = 0;
    // From the start's first step until its first date change (step 60): the Calendar page shown
    // before it leaves the date to that change, which comes once the settings, the events and
    // the diaries the page shows are read.
    bool FirstDateChangeDue = false;
    bool LunarDllLoaded = false;
    bool StartupTraceOn = false;
    // Read by the display routines (bits per pixel of the screen).
    int ScreenColourDepth = 32;

    // Page show handlers.
    void CalendarTabSheetShow(QObject *Sender);
    void MoonTabSheetShow(QObject *Sender);
    void EventsTabSheetShow(QObject *Sender);
    void AstronomyTabSheetShow(QObject *Sender);
    void OnThisDayTabSheetShow(QObject *Sender);
    void LocationTabSheetShow(QObject *Sender);
    void SunDialTabSheetShow(QObject *Sender);
    void ClockFacesTabSheetShow(QObject *Sender);
    void ConversionTabSheetShow(QObject *Sender);
    void ReportsTabSheetShow(QObject *Sender);
    void EventEditorTabSheetShow(QObject *Sender);
    void ContactsTabSheetShow(QObject *Sender);
    void VLOriginalTabSheetShow(QObject *Sender);
    void RSSTabSheetShow(QObject *Sender);
    void PlanetsTabSheetShow(QObject *Sender);
    void PreferencesTabSheetShow(QObject *Sender);
    void CatalogTabSheetShow(QObject *Sender);
    void HelpTabSheetShow(QObject *Sender);
    void AboutTabSheetShow(QObject *Sender);

    void PageControl1Changing(QObject *Sender, bool &AllowChange);
    void PageControl1Change(QObject *Sender);
    void UnhighlightTabs();

    void FormShow(QObject *Sender);
    void FormPaint(QObject *Sender);
    void FormDblClick(QObject *Sender);

    // Turns to a page from a shortcut (the Mini-View toolbar, its lines): the tabs in several
    // rows again, then the page.
    void ShowPageByShortcut(int index);
    // The origin that centres a size on a screen's length (rounded toward zero).
    static int CentredOrigin(int screen, int size);

    // The one-second tick (kept on the second boundary) and the idle timer.
    void Timer1Timer(QObject *Sender);
    void Timer2Timer(QObject *Sender);

    // Stops and logs.
    void FileError(const QString &Path) { RequireFile(Path); }
    // FileError with the path LookUpFiles found for the file, when it found one. Only a look: a
    // file a first start's seed lays after the window counts as there without waiting for it.
    void RequireFile(const QString &windowsPath, const QString &lookedUp = QString());
    // FileError's test, answering the file's path: resolved once, for the caller to read.
    // lookedUp: the path LookUpFiles found for it, when it found one (nothing left to test).
    QString RequiredFilePath(const QString &windowsPath, const QString &lookedUp = QString());
    // Many files of the program looked at together, one reading of each of their folders: each
    // one's path when it is a plain file there as written, else an empty string.
    QStringList LookUpFiles(const QStringList &windowsPaths) const;
    // FileError for each file, in order.
    void RequireFiles(const QStringList &windowsPaths);
    // A picture the program ships: a missing one stops the program (FileError); one that
    // cannot be read as a picture is replaced by the copy installed with the program (with a
    // log line), and without a readable installed copy the program stops, naming the file.
    // installedCopy, when given, tells whether the installed copy stood in; bytes, when given,
    // receives the bytes the picture was decoded from (left empty for the installed copy).
    QImage LoadProgramPicture(const QString &windowsPath, bool *installedCopy = nullptr, QByteArray *bytes = nullptr);
    // The same tests at once on the file's header, the pixels decoded when the picture is first
    // read: a file whose header does not read is decoded (or replaced, or stops the program)
    // now, as LoadProgramPicture does; one damaged past its header meets the same rules when
    // first read.
    base::DeferredPicture DeferProgramPicture(const QString &windowsPath, const QString &lookedUp = QString());
    // A file that is there but could not be read, or not used (path: where it is; problem names
    // it and says why): the user is told, with what follows for the program (by default, that it
    // goes on without the file and leaves it as it is) and the step that mends it
    // (UnreadFileStep), and the error log gets a line; a file is told once a run,
    // whatever it is found to lack. step, when given, takes the place of UnreadFileStep's.
    void ReportUnreadFile(const QString &path, const QString &problem, const QString &consequence = QString(),
                          const QString &step = QString());
    // A file the program reads that is there but holds no text (the lines read from it are
    // blank), where the program never writes it so: told as ReportUnreadFile tells ("<path> is
    // empty: it holds " + holdsNone), with the step EmptyFileStep gives.
    void ReportEmptyFile(const QString &path, const QString &holdsNone, const QString &consequence);
    // A picture file that is there but could not be shown (path: where it is): told as
    // ReportUnreadFile tells, once a run for each file, with the true reason (empty, far too
    // large, not readable, no picture at all) and what follows (consequence).
    void ReportUnreadPicture(const QString &path, const QString &consequence);
    // Why a picture file that is there cannot be shown, naming it ("<path> is empty", ...).
    static QString UnreadPictureReason(const QString &path);
    // What follows for a picture of the program's that cannot be shown.
    static constexpr char kInstalledPictureShown[] =
        "Velmiro shows the copy installed with it in its place and leaves the file as it is.";
    // The copy installed with Velmiro of a picture of the program folder (windowsPath), which
    // stands in for one that cannot be read; a null image where none can be read.
    QImage InstalledPicture(const QString &windowsPath) const;
    // The pictures of the icon resource name ("NVLICON": Resources\NVLICON.ico), each size it
    // holds or its first only, read as every picture is read: one that is there but cannot be
    // read is told, and the copy installed with Velmiro stands in (withoutIt: what follows where
    // none can be read either); none where none can be had.
    QList<QImage> ResourceIconPictures(const QString &name, bool everySize, const QString &withoutIt);
    // Whether anything stands at path (a file, or whatever is in its place, a link on the way
    // included): a picture that is there but cannot be read is told, one that is not is not.
    static bool SomethingAt(const QString &path);
    static bool HoldsNoText(const QStringList &lines);
    // The step for such a file: UnreadFileStep's (which copies back the last data backup's copy
    // where there is one).
    QString EmptyFileStep(const QString &path) const;
    // Hands a web, mail or telephone link to the desktop to open. When the desktop cannot, one
    // box names the link and why; `lead`, when given, is the box's first line in place of the
    // plain one.
    void OpenLinkWithDesktop(const QString &url, const QString &lead = QString());
    // Hands a file of the computer to the desktop, to open in the program the user chose for its
    // kind; when the desktop cannot, one box names the file and why.
    void OpenFileWithDesktop(const QString &path);
    // A message of something that does not stop the program (a file that could not be read,
    // values out of range, a picture replaced), in a box with OK. While the start is under way
    // the box waits: the start shows the boxes it held, in the order they arose, once its window
    // has had its first paint, before the start's own messages or else after its last step. A
    // stop of the start goes without them (the error log keeps what they said of the files).
    void TellWhenWhole(platform::MsgKind kind, const QString &text);
    // Names, in one box, every link in the program folder the door met and no message named
    // yet (base::LinksNotYetNamed): the door words each link it meets, and most are told by the
    // work that met them; one left out without a word is named here, once.
    void TellLinksMet();
    // Tells what the start's clean-up found of the writes a kill or a power cut interrupted:
    // files saved together put in place, files left as they were before their save.
    void TellInterruptedWrites(const base::InterruptedWrites &cut);
    // Whether TellLinksMet is asked for already; shared with the door's call from any thread.
    std::shared_ptr<std::atomic<bool>> linkSweepDue_ = std::make_shared<std::atomic<bool>>(false);
    // The step that mends a file of the program folder that is there but cannot be read or used
    // (path absolute), a sentence beginning "To mend it, ", with the commands to type: a plain
    // file without read permission is made readable; anything else is moved out of the way (an
    // empty file holds nothing to keep) and only this file comes back: the last data backup's
    // copy of a data file where it holds one, else the copy installed with Velmiro (the favourite
    // places with the start that restores the locations, since the settings name the home among
    // them), else the program starts the file afresh.
    QString UnreadFileStep(const QString &path) const;
    // What a step that moves a damaged file out of the way puts after its name.
    static constexpr char kMovedOutOfTheWay[] = ".unread";
    // The copy of a file of the Data folder that the last data backup holds, where it holds lines
    // other than the file's own; else an empty string.
    QString DataBackupCopyOf(const QString &path) const;
    // A file every start reads, or writes, is there but could not be read (problem names it and
    // says why): the program stops, saying what mends it (UnreadFileStep).
    [[noreturn]] void StopForUnreadFile(const QString &path, const QString &problem);
    // The data backup's stamp found unusable at the start (problem names it and says why): told
    // as ReportUnreadFile tells, with the step that mends it.
    void ReportBackupStamp(const QString &problem);
    // Values of a file that were out of range and read as their fallback (each fault
    // "line <n>: ..."): the user is told which file and lines, with the step that mends it
    // (UnreadFileStep), once a run as ReportUnreadFile tells, and the error log gets a line for
    // each. Nothing when faults is empty.
    void ReportFileFaults(const QString &path, const QStringList &faults);
    void FileError2(const QString &MoonPhasePicture, const QString &AstronomyPicture, const QString &EventsPicture);
    void AppException(const QString &Message);
    // The first part of every stop, before its message: Terminating is set and the tick and
    // every other timer of the program (the desk clock's, the clock synchronisation's, the
    // magnifier's, the clock faces', the About page's fade) are halted, so that nothing runs,
    // and no second box opens, while the user reads the message.
    void HaltPeriodicWork();
    void LogStartupCheckpoint(int Number);
    // Appends a line to the error log, Diagnostics\VLERRLOG.TXT, never through a link in the
    // program folder.
    void AppendErrorLogLine(const QString &Line);

    // Reads the display (size and colour depth).
    void GetResolution();
    // The About page's fade-in, started here and run a step at a time by FadeOutStep.
    void FadeOut();
    void FadeOutStep();
    // Works out TopTaskbarOffset from where the desktop's panel sits.
    void UpdateTopTaskbarOffset();

    // The absolute path of a Windows-style path under the program folder.
    QString AppPath(const QString &windowsPath) const;
    // Exists under the program folder, whatever the letter case (or is still to be laid there
    // by a first start's seed: SeedLaysLater).
    bool AppFileExists(const QString &windowsPath) const;
    // A file a first start's seed has still to lay under the program folder, with nothing in its
    // place: as good as there for a look, which need not wait for its copy (a reader does).
    // Asked before the path, whose resolving would wait.
    bool SeedLaysLater(const QString &windowsPath) const;
    // The factory's copy of a file or folder a first start's seed is still laying under the
    // program folder (seedSourceOf); empty when there is none. Asked before the path, whose
    // resolving would wait.
    QString SeedSourceOf(const QString &windowsPath) const;

    // The Options page's controls (run by the page table).
    void BuildOptionsPage();
    void BuildNaturePackPage();

    // ---- Start-up (startup_*.cpp, first_run.cpp, restore_view.cpp) ----------------------
    // The whole start-up of the window, step by step in this order. Returns normally only on
    // the normal path: every stop ends the process inside it.
    void FormCreate(QObject *Sender);
    // A. Early state
    void Startup01SetStartingUp();
    void Startup02FixSeparators();
    void Startup03ClearDiary2010();
    void Startup04FillMonthAndRuleNames();
    void Startup05MakeWorkBitmaps();
    void Startup06ReadTraceSwitch();
    // B. Globe and program folder
    void Startup07LoadGlobeLayers();
    void Startup08SetProgramFolder();
    void Startup09BindQuotations();
    void Startup10CursorAndPickerFormats();
    void Startup11ToolWindowStyle();
    void Startup12ColourListsAndInitialValues();
    // C. Pictures, window and menus
    void Startup13LoadCategoryBitmaps();
    void Startup14LoadMoonBitmaps();
    void Startup15PlaceWindow();
    void Startup16SystemMenu();
    void Startup17SystemMenus();
    void Startup18PickerRangesAndBackupStamp();
    void Startup19PowerMenuImages();
    void Startup20CheckDisplay();
    void Startup21InstallExceptionHandler();
    void Startup22IconsAndTray();
    // D. Astronomy library and date check
    void Startup23LoadAstronomyLibrary();
    void Startup24TodayIntoCalendar();
    void Startup25CheckSystemDate();
    void Startup26DateControlsAndOnThisDayName();
    // E. Required files and settings
    void Startup27CheckSettingsFiles();
    void Startup28OpenSettingsFiles();
    void Startup29ReadSettings();
    void Startup30MenuAndButtonImages();
    void Startup31CheckFonts();
    // Maps the program's font names (Arial, Times New Roman, Courier New, MS Sans Serif) to
    // the metric-compatible faces that stand in for them, so texts fit where the pages place
    // them. Done before the first page is built, and again when the fonts are registered.
    static void MapProgramFontNames();
    // Registers the font files of the program's fonts folder, once per process, except those
    // the system's font folders hold byte for byte, and maps the program's font names to them.
    // Without renamedToo the two fonts kept under Windows file names wait.
    // What the last comparisons with the system's fonts found is kept in verdictFile (none:
    // every file is compared).
    // Each font is read as every file of the program folder is (never through a link). Answers,
    // path and what is wrong, each file there that cannot be read, and the two under Windows
    // file names when they hold no font the toolkit can read.
    static QList<QPair<QString, QString>> RegisterProgramFonts(const QString &folder,
                                                               const QStringList &systemFontDirs = {},
                                                               bool renamedToo = true, const QString &verdictFile = {});
    // The fonts folder under the program's Windows folder, and its fonts registered before the
    // window's first control takes a font: all but the two kept under Windows file names, which
    // nothing on a start page needs unless EnsureProgramFonts says so.
    QString ProgramFontsFolder();
    void RegisterProgramFontsEarly();
    // Registers the two fonts kept under Windows file names, once: after the first paint, and
    // before anything that uses them or lists the font faces is made. Registering drops every
    // font the toolkit has loaded, which is why a start page without them leaves it until then.
    void EnsureProgramFonts();
    // A damaged one of the two is told (ReportUnreadFile).
    void RegisterProgramFontsFromTheirFolder(bool renamedToo);
    static bool ProgramFontsComplete();
    // The file in the user's cache folder that keeps which program fonts the system holds (empty
    // without a cache folder); whether this process found what it does not hold yet, and the
    // writing of it, once the first page is on the screen.
    QString FontVerdictsFile();
    static bool FontVerdictsUnsaved();
    static void SaveFontVerdicts();
    void Startup32FirstRunWork();
    void Startup33CountStart();
    void Startup34SetOptionControls();
    void Startup35ChooseStartPage();
    // F. Pictures, locations and the rest of the settings
    void Startup36LoadPagePictures();
    void Startup37SetReportAndSyncControls();
    void Startup38AddOptionalSounds();
    void Startup39LoadChosenPictures();
    void Startup40ReadTimeZones();
    void Startup41LoadFavouriteLocations();
    void Startup42ShowSavedLocation();
    void Startup43ShowHomeLine();
    void Startup44SetRemainingControls();
    void Startup45ReadSchemeNames();
    void Startup46ApplyAlwaysOnTop();
    // G. Upgrade and the event scheme
    void Startup47VersionUpgrade();
    void Startup48ReleaseSettingsFiles();
    void Startup49OpenQuotations();
    void Startup50VersionLabels();
    void Startup51LoadEventScheme();
    void Startup52FirstTick();
    void Startup53SetCalendarOptions();
    void Startup54WriteStartCount();
    void Startup55DeskClockAndWorldClocks();
    // H. Displays
    void Startup56EventsOfTheYear();
    void Startup57MiniCalendarAndQuotation();
    void Startup58LoadDiaries();
    void Startup59SidePanel();
    void Startup60FirstDateChange();
    void Startup61ShowQuotation();
    void Startup62Contacts();
    void Startup63FavouriteReport();
    void Startup64SidePanelAfter2010();
    void Startup65UpdateBanner();
    void Startup66OnThisDay();
    void Startup67UpgradeMessage();
    void Startup68RunPrompts();
    bool StartMessagesDue() const;  // steps 67 and 68 show a message on this start
    // A first start's copy of the rest of the factory files, under way beside the window (to
    // be begun after FormCreate): the window is told when it ends. A first run's message that
    // the program is installed waits for the copy's end, and one that fails is told instead:
    // which files, why, and what the next start does.
    void FollowSeedRest(platform::SeedRest &rest);
    // On the main thread, when that copy has ended.
    void SeedRestEnded(bool ok, const QString &error);
    void Startup69DeskClockAndAlarm();
    void Startup70FreeHiddenPages();
    void Startup71TraceSwitchOff();
    void Startup72SetProgramFolderAgain();
    void Startup73SundialAndBrightness();
    void Startup74PeriodicBackup();
    void Startup75ClearStartingUp();
    // What the start leaves until its window is on the screen, since the first page shows
    // nothing of it: step 54's write of the count of starts (a synced write), the tick's
    // question for the screen saver's state (which loads the message-bus module and starts its
    // thread), a first run's font lists, shortcuts and installation record, and what the start
    // learnt of the system's fonts (SaveFontVerdicts). Run once, a moment after the first paint
    // that follows the start, or at once after a start whose window gets no paint (one that
    // starts in the tray).
    void RunWorkAfterFirstPaint();
    // A later start's request to show the window: shows it and answers true once the start is
    // over, its last step run and the warnings it held for the window's first paint shown;
    // false before (the later start then says the program is still starting).
    bool AnswerShowRequest();
    // Whether the start is over and has left that work (the window's paint asks).
    bool WorkAfterFirstPaintDue() const { return afterPaintPending_ && StartingUp == 0 && startupStepsRun_ > 0; }
    // Step 54's write of the count, when it is still due: with the read-only warning, and a
    // throw when it fails. At an end of the program `quietly`: no warning, a failure logged.
    // A first run's shortcuts and installation record come first (FirstRunWorkIfDue).
    void WriteStartCountIfDue(bool quietly = false);
    // Step 32's shortcuts and installation record, when still due (the record also when a later
    // start found it gone, CheckInstallationRecord). They go before the count: a start that ends
    // between the paint and them leaves the count at 0, so the next start is a first run again
    // and makes them. A record that cannot be written throws (at an end, `quietly`: is logged)
    // and returns false: the count is then not written either. A registry file that could not be
    // read is not written: the start told of it (step 6).
    bool FirstRunWorkIfDue(bool quietly);
    // Step 33, on a start after the first: a registry file without the installation record (the
    // file missing, emptied or holding none) is said once, and the record written anew with the
    // count.
    void CheckInstallationRecord();
    // Whether the program folder has started before: its installation record is in the registry,
    // and this start did not set the folder up. A registry that could not be read says nothing.
    bool HasStartedBefore();
    // A settings file found holding no settings (step 29), by its name as the program gives it:
    // told once, with what follows and the step that mends it.
    void ReportEmptySettingsFile(const QString &name);
    // A settings file found with lines that are not settings (step 29), by its name as the
    // program gives it: told once, with what follows and how it is written anew.
    void ReportDamagedSettingsFile(const QString &name, int strayLines);
    // Step 32's font lists, when still due: the calendar font boxes filled from every installed
    // font, which loads the whole font database. Done after the first paint, or before by what
    // first shows or saves the font box's name.
    void FillFirstRunFontListsIfDue();
    // Tick point 17: the "Prevent Screen Saver" marks follow a change made outside the program,
    // once the desktop has answered; one question at a time. An answer that comes after this
    // returns shows in the tray icon at once.
    void FollowScreenSaverState();
    // The busy cursor of the program's resources, decoded when first shown; the system's busy
    // cursor when the file cannot be read.
    QCursor ProgramBusyCursor();

    // The program folder by its rule: the folder of the registry's "Path" when it is set,
    // else the folder the program runs from.
    QString ProgramFolderByRule() const;
    // The stand-in for the program file inside the program folder, as "Path" records it.
    QString ProgramFilePath() const;
    // Writes one key of a settings file at once (the file is replaced whole); answers why it
    // could not, or nothing. The caller tells it with what was not saved.
    QString WriteStoredSetting(const QString &File, const QString &Section, const QString &Key, const QString &Value);
    // Relative path of the month's picture in the chosen nature pack.
    QString GetSeasonalPicturePath(int month) const;
    // "061 - 091 March\061MAR01": today's On This Day file, without folder or extension.
    QString OnThisDayFileName;
    // The home line of the Location page (city, country, coordinates and zone) without its
    // daylight-saving part.
    QString HomeLineText;
    // HomeLineText again from the shown city, which start-up and "Use" make the home place, and
    // on the Calendar page's header unless real-time astronomy holds it.
    void RebuildHomeLine();
    // "New version ..." when the news file announces a newer build; empty otherwise.
    QString UpdateBannerText;
    bool UpgradeRanThisStart = false;
    // The pictures the start-up loads (event categories, moon pictures, page pictures).
    std::shared_ptr<StartupPictures> Pictures;
    ui::TImageList *ImageList1 = nullptr, *ImageList2 = nullptr;

    // Filled by the tray: adds the main tray icon (one retry after 999 ms when it fails).
    void AddTrayIcon();
    // Filled by the tray: "Details" shows and activates the main window.
    void Details1Click(QObject *Sender);
    // The stored options that show beyond their own setting (the enlarged sundial, the
    // brightness labels, the hidden caption bar), applied without the Options page.
    void SetOptionControlsFromSettings();
    // The Options page's option boxes, pickers and preview headers from the settings, without
    // running their handlers (the page built late, or a step that changed the settings).
    void ShowGeneralOptions();
    // "Calendar Stats" from the settings: the base date's picker and today or that date.
    void ShowStatisticsBase();
    // The apply code the option boxes' handlers share with the start-up.
    void SetAlwaysOnTop(bool on);
    void ApplyWeekStart();
    QString PreviewHeaderText(int column) const;  // the preview's weekday header by the week start
    void ShowBrightnessLabels();
    void ApplyHideTitleBar();
    void SetRealTimeAstronomy(bool on);
    void ApplyRealTimeAstronomy();
    // The optional sounds whose files exist, appended to the chime and alarm sound lists.
    void AddOptionalSounds(ui::TComboBox *chimes, ui::TComboBox *alarms);
    // Filled with the appearance schemes: the stored schemes to the font and colour controls,
    // or, with none stored yet, the first scheme from the current calendar font.
    void ApplyStoredAppearance(bool firstScheme);
    // Puts the scheme shown in the next slot and writes the schemes; answers what failed.
    app::SaveResult SaveShownScheme();
    // Filled with the pictures' brightness: redraw a page picture at its brightness.
    void ApplyEventsImageBrightness();
    void ApplyMoonImageBrightness();
    void ApplySunMoonImageBrightness();

    // ---- The one-second tick (tick.cpp) ---------------------------------------------------
    // The clock at the end of the last pass; start-up sets it before the first pass. While it
    // is not set, a pass finds neither a clock jump nor a new day.
    QDateTime PrevTickTime;
    // Today's date from the clock, read at the start of every pass.
    int TodayYear = 0, TodayMonth = 0, TodayDay = 0;
    // 0 night, 1 day, 2 twilight: the tray icon's state.
    int NightDayState = 0;
    // Fractions of the local day, written by the real-time astronomy step and read by the tray
    // step; they keep their last values between computations.
    double SunriseTimeOfDay = 0.0, SunsetTimeOfDay = 0.0;
    double TwilightStartTimeOfDay = 0.0, TwilightEndTimeOfDay = 0.0;
    // 1 while the screen saver may run, 0 while the program holds it off.
    int ScreenSaverEnabled = 1;
    // Ticks left until the next full redraw of the Sundial globe.
    int GlobeRedrawCountdown = 0;
    // The screen's size, stored every tick for the desktop-icon position saver.
    int IconScreenWidth = 0, IconScreenHeight = 0;
    // The wake of Timer1: runs the pass once per second of the clock and re-arms the timer.
    void Timer1Fired();
    // The menu entries the screen's height shows or hides, with the names the rules use.
    std::vector<std::pair<QString, MenuEntry>> ScreenMenuEntries() const;

    // ---- Hourly chime (chime.cpp) ---------------------------------------------------------
    ui::PageMember<ui::TGroupBox> ChimeGroupBox{pageBuilds_, pgOptions};  // "Chime Selection" on the Options page
    ui::PageMember<ui::TComboBox> ChimeComboBox{pageBuilds_, pgOptions};
    ui::PageMember<ui::TButton> SoundButton{pageBuilds_, pgOptions};  // "New"
    ui::PageMember<ui::TBitBtn> BitBtn21{pageBuilds_, pgOptions};     // test
    // Plays a chime code's sound without waiting; "None" and unknown codes play nothing.
    void PlayChime(int Code);
    void ChimeComboBoxChange(QObject *Sender);
    void SoundButtonClick(QObject *Sender);
    void BitBtn21Click(QObject *Sender);
    // The picker and "New" from ChimeSound, for the start-up after the settings are read.
    void ShowChimeChoice();

    // ---- Tray icons and news balloon (tray.cpp) ------------------------------------------
    ui::TPopupMenu *PopupMenu1 = nullptr;  // the tray menu
    ui::TMenuItem *Details1 = nullptr;     // "Velmiro 2009"
    ui::TMenuItem *About1 = nullptr;       // "Exit"
    // The tray menu and the main menu make their entries when first opened. What the program
    // sets on an entry is kept and given to it when it is made; reading the mark reads the
    // entry once made, the kept mark before.
    void SetMenuEntryVisible(MenuEntry entry, bool visible);
    void SetMenuEntryChecked(MenuEntry entry, bool checked);
    bool MenuEntryChecked(MenuEntry entry) const;
    void SetMenuEntryCaption(MenuEntry entry, const QString &caption);
    void SetMenuEntryIcon(MenuEntry entry, const QIcon &icon);
    // Whether the desktop has a notification area that holds our icon (found by AddTrayIcon).
    bool TrayAvailable = false;
    // The mouse events of the main icon, as the tray reports them.
    enum TrayMouseEvent { TrayMouseMove, TrayLeftDown, TrayLeftDoubleClick, TrayRightUp };
    void TrayIconMessage(int Event);
    // The tick's refresh: the icon of a resource name ("NVLICON" ...) and the caption as tip.
    void RefreshTrayIcon(const QString &Resource);
    QString TrayIconName, TrayIconTip;  // the picture and tip shown now
    // Closing the window: hides it while the tray holds the program; without a tray, offers
    // to end the program instead. Close is set to false when the window stays.
    void FormClose(QObject *Sender, bool &Close);
    void FormDestroy(QObject *Sender);
    // The short-lived news icon and its balloon.
    void AddNewsTrayIcon();
    void ShowNewsBalloon(const QString &Day, const QString &Month, const QString &Year, const QString &Version);
    // Balloon notifications: 1027 hidden, 1028 timed out, 1029 clicked.
    enum NewsIconCode { NewsBalloonHidden = 1027, NewsBalloonTimedOut = 1028, NewsBalloonClicked = 1029 };
    void NewsIconMessage(int Code);
    void RemoveNewsTrayIcon();
    bool NewsIconShown() const;
    QString NewsBalloonTitleShown, NewsBalloonTextShown;  // of the balloon shown last
    // The Exit command.
    void About1Click(QObject *Sender);

    // ---- About box, diagnostics, snapshots, display and the program's end -----------------
    // (program_end.cpp, diagnostics.cpp)
    ui::PageMember<ui::TButton> Button45{pageBuilds_, pgHelp};  // the Help page's "Diagnostics"
    // The About box ("About Velmiro ..." of the tray menu).
    void Close1Click(QObject *Sender);
    // Writes the diagnostics report and offers to show it.
    void Button45Click(QObject *Sender);
    // The window's keys: Shift+Esc and Shift+F1 take a snapshot of the window, Esc hides it.
    // Key is a Qt::Key value.
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    // The desktop panel's edge (0 bottom, 1 top, 2 left, 3 right) and rectangle; both stay as
    // the caller set them when the desktop has no panel that takes room from the screen.
    void GetTaskbarEdge(int &Edge, QRect &Rect);
    bool IsTaskbarAutoHide();
    // The display's size and colour depth; answers the refresh rate.
    int GetResolution(int &Width, int &Height, int &Bits);
    // The session ends: the first run's autostart entry, as Exit writes it, and the diary text.
    void QueryEndSessionMessage();
    // A request to end by a signal (SIGTERM, SIGHUP, SIGINT): saves what Exit saves and ends.
    void EndOnSignal(int Signal);

    // ---- Help, About and tips (help_page*.cpp) --------------------------------------------
    // The Help page's buttons: "Index", "Latest Features", "Latest Bug Fixes", "Tips"; "Manual"
    // is BitBtn32.
    ui::PageMember<ui::TButton> Button8{pageBuilds_, pgHelp}, Button10{pageBuilds_, pgHelp},
        Button11{pageBuilds_, pgHelp}, Button23{pageBuilds_, pgHelp};
    ui::PageMember<ui::TLabel> Help15{pageBuilds_, pgHelp};  // the further About text
    // The About page's labels besides About83, About348 and Label371.
    ui::PageMember<ui::TLabel> Label645{pageBuilds_, pgAbout}, About651{pageBuilds_, pgAbout},
        About273{pageBuilds_, pgAbout}, About209{pageBuilds_, pgAbout}, About274{pageBuilds_, pgAbout};
    // The About picture as loaded, which a fade-in starts from (taken at its start, let go of
    // at its end).
    QImage AboutBitmap;
    // The fade's next step (-1 before the first fade), the picture each step is drawn into and
    // the timer that runs the steps (made by the first fade).
    int FadeStepNext = -1;
    QImage FadeFrame;
    QTimer *FadeTimer = nullptr;
    // 1 until the tips window is made by the first "Tips".
    int TipsFormPending = 1;
    TNewTipForm *NewTipForm = nullptr;
    HelpWindow *HelpViewer = nullptr;  // made on the first help topic opened
    // How often a help command brought the main window to the front.
    int MainWindowRaisedCount = 0;
    void BuildHelpPage();
    void BuildAboutPage();
    // Opens a topic of the manual, or of the latest-changes pages, in the help window.
    void HelpJump(const QString &Topic);
    void HelpJump2(const QString &Topic);
    // The help window, made once, its steps for a page it cannot show UnreadFileStep's.
    void MakeHelpViewer();
    // F1 and the caption's help: the topic of the page shown; nothing on a page without one.
    void ShowActivePageHelp();
    void Button8Click(QObject *Sender);
    void BitBtn32Click(QObject *Sender);
    void Button10Click(QObject *Sender);
    void Button11Click(QObject *Sender);
    void Button23Click(QObject *Sender);
    void RichEditButtonClick(QObject *Sender);
    void Help19MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ToolButton34Click(QObject *Sender);
    void About83MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label645MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Brings the main window to the front without moving or sizing it (the help commands do
    // so before they open a page).
    void RaiseMainWindow();
    // The random choice of the tips window (1..count); the program's generator unless set.
    std::function<int(int)> TipChooser;

    // ---- Internet task (internet_task.cpp) -------------------------------------------------
    int InternetTaskCount = 0;
    int InternetReached = 0;
    int NewsIsNewsletter = 0;
    int AtomicFormPending = 1;
    int TimerSyncDone = 1;
    // Step 6 of the tick, at second 45.
    void RunInternetTask(int Hour, int Minute, int Second);
    bool InternetTaskRunning() const;

    // ---- Options page (options_page*.cpp) -------------------------------------------------
    // "Calendar Settings" and "General Settings": the simple options set their variable only;
    // the others apply it too. Every handler is safe while the start-up runs it.
    ui::PageMember<ui::TGroupBox> CalendarSettingsBox{pageBuilds_, pgOptions},
        GeneralSettingsBox{pageBuilds_, pgOptions};
    ui::PageMember<ui::TCheckBox> CheckBox17{pageBuilds_, pgOptions};  // "Show Quotations"
    ui::PageMember<ui::TCheckBox> CheckBox15{pageBuilds_, pgOptions};  // "Countdown Solar Event"
    ui::PageMember<ui::TCheckBox> CheckBox20{pageBuilds_, pgOptions};  // "Real-Time Astronomy"
    ui::PageMember<ui::TCheckBox> CheckBox21{pageBuilds_, pgOptions};  // "Enable Night/Day Icon"
    ui::PageMember<ui::TCheckBox> CheckBox2{pageBuilds_, pgOptions};   // "Prompt On Restart"
    ui::PageMember<ui::TCheckBox> CheckBox4{pageBuilds_,
                                            pgOptions};  // "Run at Startup" (right click: "Run Once at Startup")
    ui::PageMember<ui::TCheckBox> CheckBox3{pageBuilds_, pgOptions};   // "Show at Startup"
    ui::PageMember<ui::TCheckBox> CheckBox5{pageBuilds_, pgOptions};   // "Full Screen Web Browser"
    ui::PageMember<ui::TCheckBox> CheckBox6{pageBuilds_, pgOptions};   // "One Click To Open"
    ui::PageMember<ui::TCheckBox> CheckBox10{pageBuilds_, pgOptions};  // "Auto-Centre View"
    ui::PageMember<ui::TCheckBox> CheckBox11{pageBuilds_, pgOptions};  // "View Brightness Controls"
    ui::PageMember<ui::TCheckBox> CheckBox13{pageBuilds_, pgOptions};  // "Disable Sundial"
    ui::PageMember<ui::TCheckBox> CheckBox14{pageBuilds_, pgOptions};  // "Use Enlarged Sundial"
    ui::PageMember<ui::TCheckBox> CheckBox19{pageBuilds_, pgOptions};  // "Hide Title Bar"
    ui::PageMember<ui::TButton> BitBtnApply{pageBuilds_, pgOptions};   // "&Save Settings"
    void CheckBox16Click(QObject *Sender);
    void CheckBox17Click(QObject *Sender);
    void CheckBox15Click(QObject *Sender);
    void CheckBox21Click(QObject *Sender);
    void CheckBox2Click(QObject *Sender);
    void CheckBox4Click(QObject *Sender);
    void CheckBox3Click(QObject *Sender);
    void CheckBox5Click(QObject *Sender);
    void CheckBox6Click(QObject *Sender);
    void CheckBox10Click(QObject *Sender);
    void OnTopCheckBoxClick(QObject *Sender);
    void Hour24CheckBoxClick(QObject *Sender);
    void SunMonCheckBoxClick(QObject *Sender);
    void CheckBox13Click(QObject *Sender);
    void CheckBox14Click(QObject *Sender);
    void CheckBox22Click(QObject *Sender);
    void CheckBox11Click(QObject *Sender);
    void CheckBox19Click(QObject *Sender);
    void CheckBox20Click(QObject *Sender);
    void CheckBox4MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void PageSelectorChange(QObject *Sender);
    void DistanceBoxChange(QObject *Sender);
    void TwilightBoxChange(QObject *Sender);
    void MiniCalendarBoxChange(QObject *Sender);
    void ComboBox6Change(QObject *Sender);
    void DaylightComboChange(QObject *Sender);
    // "Degrees° Minutes'": coordinates in degrees and minutes or in decimals.
    ui::PageMember<ui::TCheckBox> DMS_CheckBox{pageBuilds_, pgOptions};
    void DMS_CheckBoxClick(QObject *Sender);
    // "Horoscope ...": the star sign the "Horoscope" link opens.
    ui::PageMember<ui::TComboBox> HoroscopeList{pageBuilds_, pgOptions};
    void HoroscopeListChange(QObject *Sender);
    // "&Save Settings": every setting to its file; a file that cannot be written is named to
    // the user and keeps what it held.
    void BitBtnApplyClick(QObject *Sender);
    // "Synchronize PC Clock": the scheduled synchronisation of the PC clock, saved with the
    // settings. BitBtn56 beside it opens the synchronisation window.
    ui::PageMember<ui::TCheckBox> SynchCheckBox{pageBuilds_, pgOptions};
    void SynchCheckBoxClick(QObject *Sender);
    // The caption bar's height, by which hiding the bar shortens the window.
    int CaptionHeight() const;
    // The window's outer height: the client area, the menu bar and the caption bar unless it
    // is hidden.
    int WindowHeight() const;

    // ---- Calendar appearance and schemes (appearance.cpp) ---------------------------------
    ui::PageMember<ui::TGroupBox> CalendarFontBox{pageBuilds_, pgOptions};
    ui::PageMember<ui::TEdit> Edit1{pageBuilds_, pgOptions};      // the calendar font size
    ui::PageMember<ui::TUpDown> UpDown4{pageBuilds_, pgOptions};  // 9..15, "Change Font Size"
    ui::PageMember<ui::TButton> Button3{pageBuilds_, pgOptions};  // "Save Scheme"
    ui::PageMember<ui::TShape> Shape7{pageBuilds_, pgOptions},
        Shape8{pageBuilds_, pgOptions};  // the preview's top and bottom samples
    // The preview's weekday headers, left to right: Label282, Label288, Label294, Label300,
    // Label306, Label312, Label322.
    ui::PageMembers<ui::TLabel, 7> PreviewHeaderLabels{pageBuilds_, pgOptions};
    // The colour grids: ColorGrid1 on the Calendar page (one row), ColorGrid2 on this page
    // (two rows); hidden until a panel is left-clicked.
    ui::TColorGrid *ColorGrid1 = nullptr;
    ui::PageMember<ui::TColorGrid> ColorGrid2{pageBuilds_, pgOptions};
    ui::TButton *SaveColourButton = nullptr;
    ui::PageMember<ui::TButton> SaveColourButton2{pageBuilds_, pgOptions};
    // The colours in force (Windows values) and which panel the colour controls edit: 1 top
    // (Calendar page), 2 bottom (Calendar page), 3 top (preview), 4 bottom (preview), 0 none.
    int TopTextColour = 0, TopBackColour = 0, BottomTextColour = 0, BottomBackColour = 0;
    int ColourTarget = 0;
    // The record (1..10) each item of the scheme list stands for, and the item shown.
    QList<int> SchemeListRecords;
    int SchemeRow = -1;
    // The calendar labels' face and size as last given (no face yet: the labels' own; size 0:
    // none given yet), and the name the font list shows (empty: none): the page's build shows
    // them, and a start fits the labels once.
    std::optional<QString> CalendarFontFace;
    int CalendarFontPoints = 0;
    QString FontBoxName;
    // The size the font controls show: the labels' size, or the smallest before one is given.
    int ShownCalendarFontSize() const;
    // A new face and/or size to every calendar label, each fitted once. The window's two month
    // grids take the size asked for where their cells hold it, else the largest that keeps
    // neighbouring texts apart; their lines and markers sit by the size they take.
    void ApplyCalendarFont(const std::optional<QString> &face, std::optional<int> points);
    // The font, size and scheme controls from the members above, handlers not run.
    void ShowAppearanceControls();
    // A page made after the calendar font was given (the Mini-View, the Options page's
    // preview): its calendar labels take the face and size in force, from these members, as
    // the labels of its kind take them.
    void FitNewPageToCalendarFont(PageIndex page);
    // The Calendar page's colour grid, made when first needed.
    void BuildCalendarColourGrid();
    // The panel lines' clicks that open the colour controls, wired with the window.
    void WireColourPanelClicks();
    void dxfFontBoxChange(QObject *Sender);
    void ComboBox1Change(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void Button3Click(QObject *Sender);
    void ComboBox3Change(QObject *Sender);
    void ChangeBackground1Colour(ui::MouseButton Button);
    void Label489MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label279MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label70MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Label71MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Shape45MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ColorGrid1Click(QObject *Sender);
    void ColorGrid2Click(QObject *Sender);
    void SaveColourButtonClick(QObject *Sender);
    void SaveColourButton2Click(QObject *Sender);
    // The 159 calendar labels: the Calendar page's, the Mini-View's and the preview's.
    std::vector<ui::TLabel *> CalendarFontLabels() const;
    // The panel colours to the labels and backgrounds of both panels.
    void ApplyPanelColours();

    // ---- Pictures and brightness (pictures.cpp) --------------------------------------------
    // The value labels of the three brightness bars ("[n]"), on their pages.
    ui::PageMember<ui::TLabel> dxfLabel15{pageBuilds_, pgEvents}, dxfLabel16{pageBuilds_, pgMoonPhases},
        dxfLabel17{pageBuilds_, pgAstronomy};
    // Reloads the nature pack's picture of the month shown.
    void ChangeView();
    void TrackBar1Change(QObject *Sender);
    void TrackBar3Change(QObject *Sender);
    void TrackBar4Change(QObject *Sender);
    void dxfLabel15Click(QObject *Sender);
    void dxfLabel16Click(QObject *Sender);
    void dxfLabel17Click(QObject *Sender);
    void Thumbnail2Click(QObject *Sender);
    void ThumbNail1Click(QObject *Sender);
    void Thumbnail3Click(QObject *Sender);
    void ThumbNail0Click(QObject *Sender);
    // The open-picture dialog: the picture picked, or a null picture when the dialog was
    // cancelled or the file was refused (with its message).
    QImage ChoosePicture(QString &path);
    // A new picture for a page: its path setting, thumbnail, source and brightness routine.
    void ChoosePagePicture(QString &setting, ui::TImage *thumbnail, base::DeferredPicture &source,
                           void (AppModule::*brightness)());

protected:
    // The page control with its sheets from the page table, the timers and the tray menu.
    void BuildAppModulePages();
    void BuildTrayMenu();
    void BuildMainMenu();
    void BuildChimeGroup();
    void BuildOptionControls();
    void BuildClockSyncControls();
    void BuildCalendarStatsGroup();
    void BuildAppearanceControls();
    void BuildPictureControls();
    // Arms Timer1 for the next full second of the clock.
    void ScheduleNextTick();
    // Step 30's pictures from the image lists for every button that shows one, of the pages
    // and of the windows and dialogs made so far, that has none yet: run by step 30 and, after
    // it, whenever a page is built or a window of the form is made ready to show.
    void GiveButtonImages();
    TForm1 &form();
    const TForm1 &form() const;

public:
    // What sets one page's show handler apart from the common rule.
    struct PageShowSteps {
        bool keepAlignment = false;  // leave the page control attached throughout
        int sheetWidth = 0;          // set the sheet's width before its tab is marked
        std::function<void()> ownStep;
        bool clearJulian = true;  // end the Julian view after the page's own step
        static PageShowSteps own(std::function<void()> step)
        {
            PageShowSteps s;
            s.ownStep = std::move(step);
            return s;
        }
        static PageShowSteps width(int w)
        {
            PageShowSteps s;
            s.sheetWidth = w;
            return s;
        }
        static PageShowSteps keepAligned()
        {
            PageShowSteps s;
            s.keepAlignment = true;
            return s;
        }
        static PageShowSteps keepJulian()
        {
            PageShowSteps s;
            s.clearJulian = false;
            return s;
        }
    };

    // Work that only pages off screen need (their globes' layers, their once-a-minute
    // refreshes): RunForPages runs it at once when one of `pages` is the active page, else keeps
    // it until one of them becomes active, so a start or a tick spends nothing on pages nobody
    // sees and a page is up to date when it appears. Of each kind only the latest work is
    // kept; `full` (a full refresh asked) stays asked until the work runs.
    enum class PageWork {
        GlobeLayers,
        Planets,
        Apsides,
        EventsPicture,
        MoonPicture,
        AstronomyPicture,
        EventRows,
        WorldClocks,
        SolarEclipse,
        MoonPhases,
        CalendarClockLine,
        SundialClockLines,
        OptionsDateLine,
        OptionsPreview,
        Count
    };
    void RunForPages(PageWork kind, std::initializer_list<PageIndex> pages, bool full,
                     std::function<void(bool full)> work);
    // The kept work of a page about to become the active one (the page control's
    // OnActivating).
    void RunKeptPageWork(int page);
    // Runs the kept work of `kind` now, for a reader that needs what it makes before one of its
    // pages has been shown (a report drawing a page's picture).
    void RunKeptWork(PageWork kind);

    // Whether the page's controls have been made (PageTable(): most with the window, some
    // when first shown).
    bool PageBuilt(PageIndex page) const { return (builtPages_ >> page) & 1u; }
    // How many start-up steps have run, for a page built part-way through the start.
    int StartupStepsRun() const { return startupStepsRun_; }
    // A page's picture, decoded when it is first drawn: given to the page's image now, or when
    // the page is built (WhenPageBuilt). The file's presence is the caller's to test.
    void ShowPagePicture(PageIndex page, FormMember<ui::TImage> image, const QString &windowsPath);
    // Makes the page's controls now unless they exist, with what the start-up steps already
    // run would have given them: for code that needs a page's controls before it is shown.
    // The page control builds a page as it is about to become the active one.
    void BuildPage(PageIndex page);
    // Runs `work` on the page's controls now when it has them, or else right after it is built
    // (in the order given); a later `work` for the same `what` (the control it gives its state)
    // takes the place of one still kept. For code that only shows something on the page.
    void WhenPageBuilt(PageIndex page, const void *what, std::function<void()> work);
    // A line of text on a page that may not be built yet: written at once on a built page, else
    // kept and shown by the page's build, so the page appears with what it would have shown.
    void SetPageLine(FormMember<ui::TLabel> label, const QString &text);
    // The line's text, built or not.
    QString PageLine(FormMember<ui::TLabel> label) const;
    // The tick's date and time lines, each written while its page is shown (a page that comes
    // back, or is made after the start, shows them at once).
    void DateAndTimeLabels();

private:
    unsigned builtPages_ = 0;  // bit n: page n
    // FileError's stop for a file that is not there (unless it is there by now).
    void fileMissing(const QString &Path);
    // LoadProgramPicture's reading, after the file was found at path.
    QImage readProgramPicture(const QString &windowsPath, const QString &path, bool *installedCopy = nullptr,
                              QByteArray *bytes = nullptr);
    struct WorkForBuild {
        PageIndex page;
        const void *what;
        std::function<void()> work;
    };
    std::vector<WorkForBuild> workForBuild_;
    std::vector<std::pair<FormMember<ui::TLabel>, QString>> keptPageLines_;
    struct KeptMenuEntry {
        MenuEntry entry;
        std::optional<bool> visible, checked;
        std::optional<QString> caption;
        std::optional<QIcon> icon;
    };
    std::vector<KeptMenuEntry> keptMenuEntries_;
    KeptMenuEntry &keptMenuEntry(MenuEntry entry);
    // Gives the entries a menu has just made what was set on them before.
    void ApplyKeptMenuEntries();
    void MakeTrayMenuItems();
    void MakeMainMenuItems(ui::TMenuItem *top);
    // What the Options page's build and step 73 give a picture page's brightness bar, for a
    // page built after them.
    void GiveBrightnessBar(PageIndex page);
    // How many of the start-up steps have run (FormCreate), for a page built part-way.
    int startupStepsRun_ = 0;
    // From the start of FormCreate until RunWorkAfterFirstPaint: what the start left for then.
    bool afterPaintPending_ = false;
    bool startOver_ = false;  // FormCreate has returned
    bool startCountDue_ = false;
    bool firstRunWorkDue_ = false;
    bool installationRecordDue_ = false;
    // VL600.INI held no count of starts (step 29): the start is no first start, whatever it counts.
    bool startCountLost_ = false;
    // The count such a start takes: its second at least, past the first start's questions.
    static constexpr int kLostCountStart = 2;
    // The upgrade's markers (VL2003UP.INI) could not be read (step 29, which told them): the
    // upgrade waits for the first start that can read them.
    bool upgradeMarkersUnread_ = false;
    bool firstRunFontListsDue_ = false;
    // A first run's choice of appearance scheme is written with the count (one write, both or
    // neither): a start that ends before the count is a first run again and chooses it again.
    bool schemesDueWithCount_ = false;
    bool screenSaverCheckDue_ = false;
    bool screenSaverAsked_ = false;  // the desktop has not answered yet
    // The start has come to its messages and prompts, after waiting for its window's first
    // paint (or finding none to wait for): the tick's screen-saver question waits no longer.
    bool startMessagesUp_ = false;
    // From the start of FormCreate to its messages or its end: TellWhenWhole holds its boxes here.
    QSet<QString> filesTold_;  // the files ReportUnreadFile told of this run
    // Pictures the window's making found there but could not read, for the start to tell, each
    // with whether the copy installed with Velmiro stood in.
    QList<QPair<QString, bool>> unreadAtBuild_;
    bool holdingBoxes_ = false;
    std::vector<std::pair<platform::MsgKind, QString>> heldBoxes_;
    void ShowHeldBoxes();
    // A copy followed by FollowSeedRest is under way; the first run's message waits for its end.
    bool seedRestUnderWay_ = false;
    bool installedMessageDue_ = false;
    // Arms RunWorkAfterFirstPaint at the end of the start.
    void ScheduleWorkAfterFirstPaint(bool painted);
    // An About page line whose text ends at x = 565: the label spans the text's estimated width
    // plus `extra` (its measured width when that is wider, so nothing is cut) and right-justifies
    // the text in it.
    void ShowAboutLineEndingAt565(ui::TLabel *label, const QString &text, int extra);

    struct KeptPageWork {
        unsigned pages = 0;  // bit n: page n
        bool full = false;
        std::function<void(bool full)> work;
    };
    std::array<KeptPageWork, std::size_t(PageWork::Count)> keptPageWork_;

    void ShowOrdinaryPage(ui::TTabSheet *sheet, const PageShowSteps &steps);
    void SelectFirstEditorRow();
    // Steps 1 to 5 of the page show rule, shared by the ordinary pages.
    void ShowRuleFrame(ui::TTabSheet *sheet, bool keepAlignment, bool topBeforeLeft);
    void ShowRuleEnd(ui::TTabSheet *sheet, bool clearJulian);
    // Stops the program after a message: the common part of every stop.
    [[noreturn]] void StopProgram(int kind, const QString &message, const QString &logLine);
    // The closing sentence of the stops for a missing program file (a Windows-style path): the
    // step that brings back that file alone, from the installed factory tree (moving aside what
    // stands in its place); a factory tree whose copy of the file cannot be read is damaged, and
    // a new installation mends it.
    QString MissingFileAdvice(const QString &windowsPath) const;
    // The heading of that stop: missing (the file is missing), or what else stands in its place.
    QString MissingFileHeading(const QString &path, const QString &missing) const;

    // The tray's icons; the internet task; the whole second of the clock the timer served last.
    std::shared_ptr<TrayIcons> tray_;
    std::shared_ptr<app::InternetTask> internet_;
    qint64 lastTimerSecond_ = -1;
    // Steps of the pass, in tick.cpp.
    void AdaptMenusToScreen();
    void ChangeOfDay();
    void TodayLabelsOnceAMinute(const app::TickMoment &tick);
};
