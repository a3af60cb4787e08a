// The creation handler of the main window: the whole start-up, in a fixed order of named
// steps. Three conditions stop the program from inside it (a missing required file, missing
// fonts, a system date before 2000); everything else falls back or carries on.
#include "app/form1.h"

#include "app/core/log_files.h"
#include "app/core/settings_store.h"
#include "app/core/startup_rules.h"
#include "app/core/system_info.h"
#include "app/startup_controls.h"
#include "app/startup_pictures.h"
#include "app/system_helpers.h"
#include "base/file_looks.h"
#include "base/file_names.h"
#include "base/ini_file.h"
#include "base/own_folder.h"
#include "base/picture_file.h"
#include "base/steps.h"
#include "base/text_file_io.h"
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "organiser/core/diary_store.h"
#include "organiser/core/diary_tables.h"
#include "platform/box_owner.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/label.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/named_colours.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/timer.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

using startup::RunClick;

namespace {

// The registry value that traces one start (Diagnostics\VLRUNLOG.TXT) when it reads "1".
const QString kTraceValue = QStringLiteral("Startup Trace");

const QDate kFirstCalendarDate(1753, 1, 1);
const QDate kLastCalendarDate(2150, 12, 31);

// Notes the window's first paint from the start of the creation handler on, and can run the
// events until it has come. A window that is not shown (it starts in the tray), is minimised or
// is hidden again (a close during the start) gets no paint: then there is nothing to wait for.
class FirstPaintWait : public QObject {
public:
    explicit FirstPaintWait(QWidget &window) : window_(window) { window_.installEventFilter(this); }
    ~FirstPaintWait() override { window_.removeEventFilter(this); }

    // Input and the single-instance socket wait, as they did for the whole start: a click or a
    // second instance's "show" is handled once the start is complete, not between its steps.
    void wait()
    {
        if (painted_ || !window_.isVisible() || window_.isMinimized())
            return;
        // A window shown where nobody sees it (another workspace) may get no paint until the
        // user goes there: the start goes on after a second all the same.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &loop_, &QEventLoop::quit);
        giveUp.start(kLongestWaitMs);
        loop_.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    }

    static constexpr int kLongestWaitMs = 1000;

    // Whether the window was painted while it was watched.
    bool painted() const { return painted_; }

    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool painted = event->type() == QEvent::Paint;
        painted_ = painted_ || painted;
        // Queued: the children painted in the same pass are finished first.
        if ((painted || event->type() == QEvent::Hide) && loop_.isRunning())
            QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget &window_;
    QEventLoop loop_;
    bool painted_ = false;
};

}  // namespace

void AppModule::FormCreate(QObject *)
{
    using Step = void (AppModule::*)();
    // From the first step on, any escaped failure stops the program through AppException: a
    // message and a log line, never an abort.
    static constexpr Step steps[] = {
        &AppModule::Startup01SetStartingUp,
        &AppModule::Startup02FixSeparators,
        &AppModule::Startup03ClearDiary2010,
        &AppModule::Startup04FillMonthAndRuleNames,
        &AppModule::Startup05MakeWorkBitmaps,
        &AppModule::Startup06ReadTraceSwitch,
        &AppModule::Startup07LoadGlobeLayers,
        &AppModule::Startup08SetProgramFolder,
        &AppModule::Startup09BindQuotations,
        &AppModule::Startup10CursorAndPickerFormats,
        &AppModule::Startup11ToolWindowStyle,
        &AppModule::Startup12ColourListsAndInitialValues,
        &AppModule::Startup13LoadCategoryBitmaps,
        &AppModule::Startup14LoadMoonBitmaps,
        &AppModule::Startup15PlaceWindow,
        &AppModule::Startup16SystemMenu,
        &AppModule::Startup17SystemMenus,
        &AppModule::Startup18PickerRangesAndBackupStamp,
        &AppModule::Startup19PowerMenuImages,
        &AppModule::Startup20CheckDisplay,
        &AppModule::Startup21InstallExceptionHandler,
        &AppModule::Startup22IconsAndTray,
        &AppModule::Startup23LoadAstronomyLibrary,
        &AppModule::Startup24TodayIntoCalendar,
        &AppModule::Startup25CheckSystemDate,
        &AppModule::Startup26DateControlsAndOnThisDayName,
        &AppModule::Startup27CheckSettingsFiles,
        &AppModule::Startup28OpenSettingsFiles,
        &AppModule::Startup29ReadSettings,
        &AppModule::Startup30MenuAndButtonImages,
        &AppModule::Startup31CheckFonts,
        &AppModule::Startup32FirstRunWork,
        &AppModule::Startup33CountStart,
        &AppModule::Startup34SetOptionControls,
        &AppModule::Startup35ChooseStartPage,
        &AppModule::Startup36LoadPagePictures,
        &AppModule::Startup37SetReportAndSyncControls,
        &AppModule::Startup38AddOptionalSounds,
        &AppModule::Startup39LoadChosenPictures,
        &AppModule::Startup40ReadTimeZones,
        &AppModule::Startup41LoadFavouriteLocations,
        &AppModule::Startup42ShowSavedLocation,
        &AppModule::Startup43ShowHomeLine,
        &AppModule::Startup44SetRemainingControls,
        &AppModule::Startup45ReadSchemeNames,
        &AppModule::Startup46ApplyAlwaysOnTop,
        &AppModule::Startup47VersionUpgrade,
        &AppModule::Startup48ReleaseSettingsFiles,
        &AppModule::Startup49OpenQuotations,
        &AppModule::Startup50VersionLabels,
        &AppModule::Startup51LoadEventScheme,
        &AppModule::Startup52FirstTick,
        &AppModule::Startup53SetCalendarOptions,
        &AppModule::Startup54WriteStartCount,
        &AppModule::Startup55DeskClockAndWorldClocks,
        &AppModule::Startup56EventsOfTheYear,
        &AppModule::Startup57MiniCalendarAndQuotation,
        &AppModule::Startup58LoadDiaries,
        &AppModule::Startup59SidePanel,
        &AppModule::Startup60FirstDateChange,
        &AppModule::Startup61ShowQuotation,
        &AppModule::Startup62Contacts,
        &AppModule::Startup63FavouriteReport,
        &AppModule::Startup64SidePanelAfter2010,
        &AppModule::Startup65UpdateBanner,
        &AppModule::Startup66OnThisDay,
        &AppModule::Startup67UpgradeMessage,
        &AppModule::Startup68RunPrompts,
        &AppModule::Startup69DeskClockAndAlarm,
        &AppModule::Startup70FreeHiddenPages,
        &AppModule::Startup71TraceSwitchOff,
        &AppModule::Startup72SetProgramFolderAgain,
        &AppModule::Startup73SundialAndBrightness,
        &AppModule::Startup74PeriodicBackup,
        &AppModule::Startup75ClearStartingUp,
    };
    // The trace numbers the steps: the last number in the file tells how far a failed start
    // came. Checkpoint 0 (the new trace) is written by step 6 itself.
    int number = 0;
    FirstPaintWait firstPaint(form());
    afterPaintPending_ = true;
    // The boxes of what does not stop the start wait for the whole window; a stop, which ends
    // the start through an exception or the process, goes without them.
    holdingBoxes_ = true;
    const auto heldGo = qScopeGuard([this] {
        holdingBoxes_ = false;
        heldBoxes_.clear();
    });
    for (Step s : steps) {
        // The messages and prompts come over the painted window: before them the window (shown
        // by the first tick) gets its first paint, which would otherwise wait for the message
        // box's own event loop, with the box and its sound built first. A start without them
        // runs on to its end before its first paint, as it always did.
        if (s == &AppModule::Startup67UpgradeMessage && StartMessagesDue()) {
            firstPaint.wait();
            startMessagesUp_ = true;
            // The warnings met so far come before them, in their order; later ones at once.
            ShowHeldBoxes();
        }
        try {
            (this->*s)();
        } catch (const std::exception &e) {
            if (Terminating)
                throw;  // a stop already under way ends the process
            AppException(QString::fromLocal8Bit(e.what()));
        }
        startupStepsRun_ = ++number;
        if (number >= 6)
            LogStartupCheckpoint(number);
    }
    if (!heldBoxes_.empty())
        firstPaint.wait();
    ShowHeldBoxes();
    ScheduleWorkAfterFirstPaint(firstPaint.painted());
    startOver_ = true;
}

bool AppModule::AnswerShowRequest()
{
    if (!startOver_ || StartingUp)
        return false;
    Details1Click(nullptr);
    return true;
}

void AppModule::ScheduleWorkAfterFirstPaint(bool painted)
{
    TForm1 &f = form();
    // A window painted during the start (under its messages), or one that gets no paint, runs
    // it at once; a shown window, a moment after its paint (TForm1::paintEvent), or after the
    // longest wait for a paint when none comes (it was shown on another workspace).
    const bool paintComing = !painted && f.isVisible() && !f.isMinimized();
    QTimer::singleShot(paintComing ? FirstPaintWait::kLongestWaitMs : 0, &f, [this] { RunWorkAfterFirstPaint(); });
}

void AppModule::RunWorkAfterFirstPaint()
{
    if (!afterPaintPending_)
        return;
    afterPaintPending_ = false;
    if (Terminating)
        return;
    if (screenSaverCheckDue_) {
        screenSaverCheckDue_ = false;
        FollowScreenSaverState();
        // The tray icon, which the tick left as it was, shows the state told (when it is told
        // later, the answer shows it).
        if (!screenSaverAsked_)
            RefreshTrayIcon(app::TrayIconResource(NightDayState, ScreenSaverEnabled != 0, NightDayIcon));
    }
    FillFirstRunFontListsIfDue();
    // Reported as a failed step of the start would be.
    try {
        WriteStartCountIfDue();
    } catch (const std::exception &e) {
        AppException(QString::fromLocal8Bit(e.what()));
    }
    SaveFontVerdicts();
}

// ---- A. Early state ---------------------------------------------------------------------------

void AppModule::Startup01SetStartingUp()
{
    TForm1 &f = form();
    StartingUp = 1;
    FirstDateChangeDue = true;
    // This instance holds the single-instance lock, so no write of the program is under way:
    // what writes cut off by a kill or a power cut left behind goes.
    const QString appDir = QDir::cleanPath(f.Platform().paths->appDir());
    const QString configDir = QDir::cleanPath(f.Platform().paths->configDir());
    base::InterruptedWrites cut = base::FinishInterruptedWrites(appDir);
    // A chosen program folder keeps the settings folder inside it: that walk already went there.
    if (configDir != appDir && !configDir.startsWith(appDir + QLatin1Char('/'))) {
        const base::InterruptedWrites settings = base::FinishInterruptedWrites(configDir);
        cut.finished << settings.finished;
        cut.leftAsBefore << settings.leftAsBefore;
    }
    TellInterruptedWrites(cut);
    Pictures = std::make_shared<StartupPictures>();
    const QDateTime now = f.HomeNow();
    if (f.DateTimePicker6)
        f.DateTimePicker6->setDate(now.date());
    if (f.DateTimePicker7)
        f.DateTimePicker7->setTime(now.time());
}

void AppModule::TellInterruptedWrites(const base::InterruptedWrites &cut)
{
    if (cut.finished.isEmpty() && cut.leftAsBefore.isEmpty())
        return;
    const auto listed = [](QStringList paths) {
        paths.removeDuplicates();
        paths.sort();
        // A name may hold a line break or a byte that is no text: escaped, one line a file.
        for (QString &path : paths)
            path = base::ShownName(QDir::toNativeSeparators(path));
        return paths.join(QLatin1Char('\r'));
    };
    QString text = QStringLiteral("Velmiro was ended while it was saving files.");
    if (!cut.finished.isEmpty())
        text += QStringLiteral("\r\rThese files, saved together, were all on the disk already; they are now in "
                               "place:\r") +
                listed(cut.finished);
    if (!cut.leftAsBefore.isEmpty())
        text += QStringLiteral("\r\rThese files were not saved: each holds what it held before that save:\r") +
                listed(cut.leftAsBefore);
    TellWhenWhole(platform::MsgKind::Information, text);
}

// Every date and number the program writes or parses goes through its own formatting helpers,
// which always use "/", ":", "." and "dd/mm/yyyy" whatever the user's locale: nothing to set.
void AppModule::Startup02FixSeparators() {}

void AppModule::Startup03ClearDiary2010() { form().Diary2010Table.fill(QString()); }

void AppModule::Startup04FillMonthAndRuleNames()
{
    TForm1 &f = form();
    for (int m = 1; m <= 12; ++m)
        if (ui::TMenuItem *item = f.MonthSelectorItems[std::size_t(m - 1)])
            item->setCaption(base::LongMonthName(m));
    // The Location page's rule boxes take the same names when the page is made.
}

void AppModule::Startup05MakeWorkBitmaps()
{
    TForm1 &f = form();
    const QSize size = OrganiserModule::EventsPictureSize;
    // Made when first drawn: the page pictures replace them before their pages are shown.
    const base::DeferredPicture grey([size] {
        QImage work(size, QImage::Format_RGB888);
        // Mid grey is the byte 128 in every channel: one memset, where the painter fills a
        // 24-bit picture pixel by pixel.
        if (!work.isNull())
            std::memset(work.bits(), 128, std::size_t(work.sizeInBytes()));
        return work;
    });
    Pictures->EventsWork = grey;
    Pictures->MoonWork = grey;
    ApplyEventsImageBrightness();
    ApplyMoonImageBrightness();
    if (f.StaticText1)
        f.StaticText1->setCaption(QString());
}

void AppModule::Startup06ReadTraceSwitch()
{
    TForm1 &f = form();
    QString value;
    int status = 0;
    // A registry file that is there but could not be read answers nothing and is never written
    // over: said once, with the step that mends it.
    platform::Registry &registry = *f.Platform().registry;
    bool unread = false;
    if (const QString problem = registry.storeProblem(&unread); unread)
        ReportUnreadFile(registry.storeFile(), problem,
                         QStringLiteral("Velmiro goes on without the values it keeps there (its installation record) "
                                        "and leaves the file as it is."));
    app::ReadMachineRegString(f.Platform(), QLatin1String(app::kVelmiroRegKey), kTraceValue, value, status);
    StartupTraceOn = status == 0 && value == QLatin1String("1");
    LogStartupCheckpoint(0);
    // Outlook does not exist on Linux: its link stays off.
    f.PrefGridPending = 1;  // the first date change fills the Options page's preview
    calendar::JulianMode = 0;
    f.ClearJulianCalendar();
    // SpeedButton4 and SpeedButton12 stay where the Reports page placed them, in catalogue order:
    // moved to the tops of the old form they would lie over the month row and another report.
    if (f.Compass)
        f.Compass->setCaption(QString());
}

// ---- B. Globe and program folder --------------------------------------------------------------

void AppModule::Startup07LoadGlobeLayers()
{
    TForm1 &f = form();
    f.OpenGlobeEnvironment(QStringLiteral("tglobe.env"));
    RequireFiles({"Data\\TGWorld_Green.lyr", "Data\\TGStates_Green.lyr", "Data\\TGCities_80G.lyr",
                  "Data\\Statecap_Black_72.lyr", "Data\\Other_Capitals76.lyr", "Data\\Other_Cities64.lyr",
                  "Data\\Australasia5.lyr", "Data\\Can_Caps3.lyr", "Data\\Mx_Caps4.lyr"});
    // Only the Location and Sundial pages draw the layers: they are read when one of them is
    // first shown.
    RunForPages(PageWork::GlobeLayers, {pgLocation, pgSundial}, false,
                [this](bool) { form().LoadGlobeLayers(ProgramFolderByRule()); });
}

// The Windows program took its folder from the registry's "Path" when it was set, else from
// the program file. Here the folder is chosen before the window exists (--appdir, or the
// per-user folder seeded from the factory tree) and every service resolves paths under it, so
// that folder is the program folder whatever "Path" holds; an empty "Path" never leads to the
// current folder.
QString AppModule::ProgramFolderByRule() const { return form().Platform().paths->appDir(); }

QString AppModule::ProgramFilePath() const { return form().Platform().paths->appDir() + QStringLiteral("velmiro"); }

void AppModule::Startup08SetProgramFolder()
{
    AppDir = ProgramFolderByRule();
    QDir::setCurrent(AppDir);
}

void AppModule::Startup09BindQuotations() { FileError(QStringLiteral("Data\\QUOTES.DAT")); }

// The busy cursor is decoded when first shown (ProgramBusyCursor): no start shows it.
void AppModule::Startup10CursorAndPickerFormats()
{
    TForm1 &f = form();
    struct Format {
        ui::TDateTimePicker *picker;
        const char *format;
    };
    const Format formats[] = {{f.DateTimePicker1, "dd MMMM yyyy"},
                              {f.DateTimePicker3.ifBuilt(), "dd MMMM yyyy"},
                              {f.OnThisDayPicker.ifBuilt(), "dd   MMMM   yyyy"},
                              {f.DateTimePicker2.ifBuilt(), "dd/MM/yyyy"}};
    for (const Format &fm : formats)
        if (fm.picker)
            fm.picker->setDisplayFormat(QLatin1String(fm.format));
}

QCursor AppModule::ProgramBusyCursor()
{
    if (!Pictures)
        return QCursor(Qt::BusyCursor);
    if (!Pictures->BusyCursorRead) {
        Pictures->BusyCursorRead = true;
        QImage cursor;
        if (base::ReadPictureFile(AppPath(QStringLiteral("Resources\\BUSY_BEE.cur")), cursor))
            Pictures->BusyCursor = QCursor(QPixmap::fromImage(cursor));
    }
    return Pictures->BusyCursor;
}

// The window keeps its taskbar entry: where no tray exists it is the only way back to it.
void AppModule::Startup11ToolWindowStyle()
{
    if (TForm1 &f = form(); f.QuotePanel)
        f.QuotePanel->setVisible(false);
}

void AppModule::Startup12ColourListsAndInitialValues()
{
    TForm1 &f = form();
    QStringList colours;
    for (const ui::NamedColour &c : ui::NamedColours)
        colours << QLatin1String(c.name);
    // The report colour list has its own names (the Reports page fills it).
    for (ui::TComboBox *box : {f.ComboBox8.ifBuilt(), f.ComboBox20.ifBuilt()})
        if (box && box->Items() != colours)
            box->setItems(colours);
    if (f.ComboBox4)
        f.ComboBox4->setItemIndex(print::kNavyReportColour);
    if (f.ComboBox2)
        f.ComboBox2->setItemIndex(0);
    if (f.ComboBox5) {
        f.ComboBox5->setItemIndex(11);
        f.ComboBox5->setEnabled(false);
    }
    f.EventSortByName = true;
    FormShowCount = 0;
    f.DeskClockShown = false;
    f.SundialBrightness = 128;
    NextSchemeSlot = 1;
}

// ---- C. Window --------------------------------------------------------------------------------

void AppModule::Startup15PlaceWindow()
{
    TForm1 &f = form();
    Terminating = 0;
    TimesUsed = 0;
    PrevTickTime = f.HomeNow();
    const QRect s = f.Platform().screen->geometry();
    f.setClientWidth(536);
    f.setClientHeight(454);
    f.move((s.width() - 536) / 2, (s.height() - 480) / 2);
}

void AppModule::Startup18PickerRangesAndBackupStamp()
{
    TForm1 &f = form();
    for (ui::TDateTimePicker *p :
         {f.DateTimePicker1, f.DateTimePicker3.ifBuilt(), f.OnThisDayPicker.ifBuilt(), f.DateTimePicker2.ifBuilt()}) {
        if (!p)
            continue;
        p->setMinDate(kFirstCalendarDate);
        p->setMaxDate(kLastCalendarDate);
        p->setEnabled(true);
    }
    if (f.CurrentDateButton2)
        f.CurrentDateButton2->setEnabled(true);
    // The stamp itself is read with the settings; the Help page label shows it.
}

void AppModule::Startup20CheckDisplay()
{
    // A display below 16 bits per pixel cannot be switched from a program on Linux.
    GetResolution();
}

// ---- D. Exception handler, astronomy library and date check -------------------------------------

// FormCreate routes every escaped failure of a step to AppException, from the first step on;
// the application object does the same for handlers run from the event loop. The help is our own HTML manual.
void AppModule::Startup21InstallExceptionHandler() {}

// The astronomy library is our own, linked into the program: it is always there.
void AppModule::Startup23LoadAstronomyLibrary() { LunarDllLoaded = true; }

void AppModule::Startup24TodayIntoCalendar()
{
    TForm1 &f = form();
    PageControl1->setMultiLine(true);
    const QDate today = f.HomeNow().date();
    f.CalYear = today.year();
    f.CalMonth = today.month();
    f.CalDay = today.day();
}

void AppModule::Startup25CheckSystemDate()
{
    if (form().Platform().clock->now().date().year() >= 2000)
        return;
    StopProgram(1,
                QStringLiteral("Your PC System date is before 2000 AD! \rPlease change your system date to "
                               "the correct year!\r\rVelmiro will now close down."),
                QString());
}

void AppModule::Startup26DateControlsAndOnThisDayName()
{
    TForm1 &f = form();
    const QDate today = f.HomeNow().date();
    if (f.UpDown10)
        f.UpDown10->setPosition(today.month());
    if (f.UpDown7)
        f.UpDown7->setPosition(today.year());
    f.SetEventsYear(today.year());
    if (f.LeapImage)
        f.LeapImage->setVisible(calendar::IsLeapYear(today.year()));
    OnThisDayFileName = app::OnThisDayFileName(today.year(), today.month(), today.day());
    f.SetOnThisDayDate(today);
    f.SetMiniViewDay(today);
}

// ---- E. Required files and settings ---------------------------------------------------------

void AppModule::Startup27CheckSettingsFiles()
{
    RequireFiles({"VL600.INI", "VL2002.INI", "VL2003.INI", "VL2004.INI", "VL2005.INI", "VL2006.INI", "VL2003UP.INI",
                  "Data\\SCHEMES.INI", "CONTRAST.INI", "VLCLOCK.INI", "news2009.ini", "OLDNEWS9.INI", "TIMEMEMO.INI",
                  "TIMESERVER.TXT", "Sounds\\CHIME.WAV", "Sounds\\CUCKOO.WAV", "Sounds\\DRUM.WAV", "Sounds\\NOTIFY.WAV",
                  "Sounds\\SNAP.WAV"});
}

// The settings files are read whole by the next step; nothing stays open between steps.
void AppModule::Startup28OpenSettingsFiles() {}

void AppModule::Startup29ReadSettings()
{
    TForm1 &f = form();
    const app::SettingsRefs refs{f, f, calendar::Reform1752, f, f, f, f, f};
    const app::LoadResult loaded = app::LoadSettings(refs, startup::SettingsFolderOf(f));
    // Every start writes its count into VL600.INI, which it cannot do to a file it could not
    // read: that one stops the start, saying what mends it; without the others it goes on.
    const QString vl600 = startup::SettingsFolderOf(f).path(QStringLiteral("VL600.INI"));
    for (qsizetype i = 0; i < loaded.fileProblems.size(); ++i)
        if (loaded.unreadFiles[i] == vl600)
            StopForUnreadFile(vl600, loaded.fileProblems[i]);
    // Without its markers the upgrade cannot know whether the old data waits to be converted: it
    // is left for a start that can read them, which nothing this start does makes harder.
    const QString markers = startup::SettingsFolderOf(f).path(QLatin1String(app::kVl2003UpIni));
    upgradeMarkersUnread_ = loaded.unreadFiles.contains(markers);
    for (qsizetype i = 0; i < loaded.fileProblems.size(); ++i)
        ReportUnreadFile(loaded.unreadFiles[i], loaded.fileProblems[i],
                         loaded.unreadFiles[i] == markers
                             ? QStringLiteral("Velmiro finishes its upgrade at the first start that can read it, and "
                                              "leaves the file as it is.")
                             : QString());
    if (!loaded.backupStampProblem.isEmpty())
        ReportBackupStamp(loaded.backupStampProblem);
    // Without a count of starts this start is no first start, whatever it counts now. Nor is a
    // count of 0 in a folder that has started before: the settings file was put back as it was
    // installed (a step of a message says to copy it back), and nothing in it is damaged to tell.
    startCountLost_ = !loaded.startCountFound || (TimesUsed == 0 && HasStartedBefore());
    bool vl600Told = false;
    for (const auto &[name, stray] : loaded.damaged) {
        ReportDamagedSettingsFile(name, stray);
        vl600Told = vl600Told || name == QLatin1String(app::kVl600Ini);
    }
    for (const QString &name : loaded.empty)
        ReportEmptySettingsFile(name);
    if (!loaded.startCountFound && !vl600Told && !loaded.empty.contains(QLatin1String(app::kVl600Ini)))
        TellWhenWhole(platform::MsgKind::Warning,
                      QStringLiteral("%1 holds no count of Velmiro's starts that Velmiro can use.\r\rVelmiro does "
                                     "not take this start for its first: your favourite places and shortcuts stay "
                                     "as they are. It counts this start as its second, the fewest it can have had, "
                                     "and asks none of the questions of a folder's first starts.")
                          .arg(QDir::toNativeSeparators(vl600)));
    // A setting outside its range is never used: it keeps its value or takes the factory one.
    for (const QString &key : loaded.corrected + app::SettleSettings(refs))
        qCritical("velmiro: the stored setting %s was out of range and is not used", qPrintable(key));
    SetPageLine(&TForm1::Help526,
                QStringLiteral("Support E-Mail: ") + SupportMailAddress + QStringLiteral("; ") + LastBackupText);
    FileError(QStringLiteral("EURORATE2.INI"));
    f.ReadCurrencyRatesOffline();
    if (PageBuilt(pgOptions))
        ShowGeneralOptions();
    // The Julian view opens on the changeover month of the chosen reform.
    f.JulianMonth = calendar::Reform1752 != 0 ? 9 : 10;
    f.JulianYear = calendar::Reform1752 != 0 ? 1752 : 1582;
    if (f.ToolButton49)
        f.ToolButton49->setDown(f.ShowCursorPosition);
    RunClick(f.ToolButton49.ifBuilt());
    ApplyStoredAppearance(loaded.needsFirstAppearanceScheme);
}

// The data backup writes its stamp anew each time: a stamp that is there and cannot be used need
// only be moved out of the way (or, where only its permission is wanting, made readable).
void AppModule::ReportBackupStamp(const QString &problem)
{
    const QString path = startup::SettingsFolderOf(form()).path(QLatin1String(app::kBackupStampIni));
    QByteArray none;
    const bool plain = base::NotAPlainFile(path).isEmpty();
    QString step;
    if (!base::LinkOnTheWay(path).isEmpty())
        step = QString();  // the link is named with its own step
    else if (plain && base::ReadWholeFile(path, 0, none) == base::FileRead::Unreadable)
        step = UnreadFileStep(path);
    else
        step = QStringLiteral("To mend it, move %1 out of the way: ")
                   .arg(plain ? QStringLiteral("it") : QStringLiteral("that")) +
               base::ShellCommand(QStringLiteral("mv"),
                                  {QDir::toNativeSeparators(path),
                                   QDir::toNativeSeparators(path) + QLatin1String(kMovedOutOfTheWay)}) +
               QStringLiteral("\rYour next data backup (File Operations) writes the file anew.");
    ReportUnreadFile(path, problem,
                     QStringLiteral("Velmiro shows the time of the last data backup as not known and leaves the file "
                                    "as it is."),
                     step);
}

// A settings file with lines that are not settings among its own (cut short, or junk): the
// program uses the settings it could read. Written again, it holds them alone, and the damaged
// file is kept beside it first: VL600.INI this start, with its count of starts; the files "Save
// Settings" writes at the user's word; the others are put back as installed.
void AppModule::ReportDamagedSettingsFile(const QString &name, int strayLines)
{
    const QString path = startup::SettingsFolderOf(form()).path(name);
    qCritical("velmiro: the settings file %s holds %d lines that are not settings", qPrintable(name), strayLines);
    const QString damaged = base::StrayLinesProblem(path, strayLines, QStringLiteral("settings"));
    const QString aside = QDir::toNativeSeparators(base::IniFile::KeptAsidePath(path));
    if (name.compare(QLatin1String(app::kVl600Ini), Qt::CaseInsensitive) == 0) {
        TellWhenWhole(platform::MsgKind::Warning,
                      damaged + QStringLiteral(".\r\rVelmiro uses the settings it could read from it, and the factory "
                                               "settings for the rest%1. As every start writes its count of starts "
                                               "there, Velmiro writes the file anew with those settings alone, "
                                               "keeping the damaged file beside it as\r%2")
                                    .arg(startCountLost_ ? QStringLiteral(", and does not take this start for its "
                                                                          "first: your favourite places and "
                                                                          "shortcuts stay as they are")
                                                         : QString(),
                                         aside));
        return;
    }
    if (app::SaveSettingsWrites(name)) {
        TellWhenWhole(platform::MsgKind::Warning,
                      damaged + QStringLiteral(".\r\rVelmiro uses the settings it could read from it, and the factory "
                                               "settings for the rest. To write the file anew with your settings "
                                               "alone, choose them and press \"Save Settings\" on the Options page: "
                                               "Velmiro keeps the damaged file beside it first, as\r%1")
                                    .arg(aside));
        return;
    }
    ReportUnreadFile(path, damaged,
                     QStringLiteral("Velmiro uses the settings it could read from it, and the factory settings for "
                                    "the rest."));
}

// A settings file that holds no settings at all: the program goes on with the factory settings in
// their place. "Save Settings" writes most of them whole again; the others come back with the
// factory settings. VL600.INI also held the count of starts.
void AppModule::ReportEmptySettingsFile(const QString &name)
{
    const QString path = startup::SettingsFolderOf(form()).path(name);
    qCritical("velmiro: the settings file %s is empty; its settings keep their defaults", qPrintable(name));
    const QString empty =
        QStringLiteral("%1 is empty: it holds none of Velmiro's settings").arg(QDir::toNativeSeparators(path));
    if (!app::SaveSettingsWrites(name)) {
        ReportUnreadFile(path, empty,
                         QStringLiteral("Velmiro goes on with the factory settings in their place and leaves the file "
                                        "as it is."));
        return;
    }
    const bool counted = name.compare(QLatin1String(app::kVl600Ini), Qt::CaseInsensitive) == 0;
    TellWhenWhole(platform::MsgKind::Warning,
                  empty +
                      (counted ? QStringLiteral(", not even how many times Velmiro has started.\r\rVelmiro goes on "
                                                "with the factory settings in their place, and does not take this "
                                                "start for its first: your favourite places and shortcuts stay as "
                                                "they are.")
                               : QStringLiteral(".\r\rVelmiro goes on with the factory settings in their place.")) +
                      QStringLiteral(" To keep settings of your own there again, choose them and press \"Save "
                                     "Settings\" on the Options page."));
}

void AppModule::Startup33CountStart()
{
    const bool firstRun = TimesUsed == 0 && !startCountLost_;
    // A lost count belongs to a folder that has started before (its settings file was there):
    // this start is its second at least, and the next asks no first start's question again.
    TimesUsed = startCountLost_ ? kLostCountStart : app::RaisedStartCount(TimesUsed);
    if (!firstRun)
        CheckInstallationRecord();
    // A first start's seed lays the day files itself, once the window shows; a reader of one
    // before then waits for its file. (Asked before the folder's path, which would wait.)
    if (firstRun && !platform::seedCopiesInto(QDir(AppDir).filePath(QStringLiteral("On This Day"))))
        form().SplitOnThisDay();
}

void AppModule::Startup34SetOptionControls()
{
    TForm1 &f = form();
    const QString caption =
        f.HideDesktopIcons ? QStringLiteral("Show Desktop Icons") : QStringLiteral("Hide Desktop Icons");
    for (MenuEntry entry : {&TForm1::HideDesktopIconsInMenu, &TForm1::HideDesktopIcons1})
        SetMenuEntryCaption(entry, caption);
    SetOptionControlsFromSettings();
}

void AppModule::Startup37SetReportAndSyncControls()
{
    TForm1 &f = form();
    if (f.XOffset)
        f.ShowStoredReportLayouts();
    if (PageBuilt(pgOptions)) {
        ShowStatisticsBase();
        ShowGeneralOptions();
    }
}

// The statistics' base on the Options page: today, or the stored date in the picker, which
// is enabled only for that choice.
void AppModule::ShowStatisticsBase()
{
    TForm1 &f = form();
    if (!DateTimePicker2)
        return;
    DateTimePicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker2->setMinDate(kFirstCalendarDate);
    DateTimePicker2->setMaxDate(kLastCalendarDate);
    if (f.DiffBaseDate.isValid())
        DateTimePicker2->setDate(f.DiffBaseDate);
    startup::ShowChecked(CurrentdateButton1, f.DiffBaseIsToday);
    startup::ShowChecked(CurrentDateButton2, !f.DiffBaseIsToday);
    DateTimePicker2->setEnabled(!f.DiffBaseIsToday);
    if (!f.DiffBaseIsToday)
        f.DiffBaseDate = DateTimePicker2->Date();
}

void AppModule::Startup40ReadTimeZones()
{
    TForm1 &f = form();
    QStringList lines = startup::ReadRequiredLines(*this, QLatin1String(worldtime::TimeZonesPath));
    // A final line end does not start another zone.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Without zones no place has its zone: that is the zone list's fault, and said of it.
    if (HoldsNoText(lines))
        ReportEmptyFile(AppPath(QLatin1String(worldtime::TimeZonesPath)), QStringLiteral("no time zones"),
                        QStringLiteral("Velmiro goes on without time zones, so no place shows its zone, and leaves "
                                       "the file as it is."));
    f.TimeZoneLabels = lines;
    if (f.TimeZoneCombo)
        f.TimeZoneCombo->setItems(lines);
}

void AppModule::Startup44SetRemainingControls()
{
    TForm1 &f = form();
    // The clock faces take their stored look.
    f.ShowClockFaceOptions();
    f.ApplyClockFaceLook();
    // "Maximise Sundial" is down while the zone map flag is off.
    f.SetMaximiseSundial(!f.ShowZoneMap);
    // The quotation editor is shown with its button down, or hidden with it up.
    WhenPageBuilt(pgOnThisDay, &f.QuotePanel, [&f] { f.ShowQuoteEditorBySetting(); });
    // After the home place is known, which the real-time caption names.
    if (RealTimeAstronomy)
        SetRealTimeAstronomy(true);
}

// The names were read with the other settings ("Scheme Name: " of both files); the scheme
// picker lists them.
void AppModule::Startup45ReadSchemeNames() { form().FillSchemeBox(); }

void AppModule::Startup46ApplyAlwaysOnTop()
{
    platform::SetWindowFlagInPlace(&form(), Qt::WindowStaysOnTopHint, AlwaysOnTop);
    startup::ShowChecked(OnTopCheckBox, AlwaysOnTop);
}

// ---- G. The event scheme and the first tick -------------------------------------------------

void AppModule::Startup48ReleaseSettingsFiles() {}

void AppModule::Startup50VersionLabels()
{
    TForm1 &f = form();
    NeedsFullRefresh = true;
    // The first date change (step 60) compares with this: today's month, so the moon
    // panel is not drawn twice.
    f.PrevPickerDate = f.HomeNow();
    if (f.DateTimePicker1)
        f.DateTimePicker1->setDate(f.HomeNow().date());
    WhenPageBuilt(pgAbout, &About83, [this] {
        ShowAboutLineEndingAt565(About83.ifBuilt(), QStringLiteral("v1.00 (Build 1), 1st December 2008"), 1);
    });
    // The running system by its own name (its distribution and version) and architecture.
    const platform::SystemInfo &system = *f.Platform().system;
    SetPageLine(&TForm1::Help19, QStringLiteral("v1.00 (Build 1), ") + system.systemName() + QStringLiteral(" on ") +
                                     system.architecture() + QStringLiteral(", 1st December 2008"));
}

void AppModule::Startup51LoadEventScheme()
{
    TForm1 &f = form();
    // A stored scheme number outside 1..10 names no file; scheme 1 is used instead of
    // stopping every start with the missing-file message.
    int scheme = f.SchemeChosen;
    if (scheme < 1 || scheme > 10)
        scheme = 1;
    if (f.SchemeBox)
        f.SchemeBox->setItemIndex(scheme - 1);
    f.EventSchemeFile = AppPath(f.SchemeFileName(scheme));
    FileError(f.SchemeFileName(scheme));
    f.ReadEvents(true);
}

void AppModule::Startup52FirstTick()
{
    Timer1Timer(Timer1);
    if (ShowAtStartup)
        Details1Click(nullptr);
}

void AppModule::Startup53SetCalendarOptions()
{
    // What ticking the boxes (unticked until now) would do.
    if (WeekStartsSunday)
        ApplyWeekStart();
    if (Use24HourClock)
        NeedsFullRefresh = true;
    if (PageBuilt(pgOptions))
        ShowGeneralOptions();
}

// The count is written once the window is on the screen (RunWorkAfterFirstPaint), before
// then only by an end of the program or a backup that copies the file; a first run's
// shortcuts and installation record just before it.
void AppModule::Startup54WriteStartCount() { startCountDue_ = true; }

void AppModule::WriteStartCountIfDue(bool quietly)
{
    if (!startCountDue_)
        return;
    startCountDue_ = false;
    const bool withSchemes = std::exchange(schemesDueWithCount_, false);
    // The relaunch guard goes with the count, after the window's first paint: on a first start
    // the store's file is new, and the window would otherwise wait for it to reach the disk.
    app::WriteRelaunchGuard(form().Platform());
    if (!FirstRunWorkIfDue(quietly))
        return;
    TForm1 &f = form();
    // A settings file its owner made read-only has been read like any other; it is never
    // replaced, and the start says so once rather than stopping on the count it cannot write.
    const QString vl600 = startup::SettingsFolderOf(f).path(QStringLiteral("VL600.INI"));
    if (base::IsReadOnlyFile(vl600)) {
        if (quietly)
            return;
        TellWhenWhole(platform::MsgKind::Warning,
                      QStringLiteral("The settings file\r%1\ris read-only. Velmiro has read its settings but will "
                                     "not save them.\r\rTo save settings again, make the file writable: ")
                              .arg(QDir::toNativeSeparators(vl600)) +
                          base::ShellCommand(QStringLiteral("chmod u+w"), {QDir::toNativeSeparators(vl600)}));
        return;
    }
    const app::SaveResult r =
        app::WriteTimesUsed(TimesUsed, startup::SettingsFolderOf(f), withSchemes ? this : nullptr);
    if (r.ok())
        return;
    if (!quietly)
        throw std::runtime_error(r.failures.first().toStdString());
    AppendErrorLogLine(QStringLiteral("The count of starts could not be written: ") + r.failures.first());
}

void AppModule::Startup55DeskClockAndWorldClocks()
{
    TForm1 &f = form();
    // The desk clock's two keys were read with the other settings; the desk clock keeps its
    // own cities and times.
    f.UpdateWorldClocksWhereShown();
}

// ---- H. Displays ------------------------------------------------------------------------------

void AppModule::Startup56EventsOfTheYear()
{
    TForm1 &f = form();
    f.ResortEvents();
    // The list rows stand on the Events page alone: they are filled when it is first shown.
    RunForPages(PageWork::EventRows, {pgEvents}, false,
                [&f](bool) { f.EventDisplay2(/*ReRead=*/false, /*DayLines=*/false, /*ListRows=*/true); });
    NeedsFullRefresh = false;
}

// The mini calendars are filled by the first date change (step 60), from the month and the
// side panel's view as they stand then: filled here as well, they would be filled twice.
void AppModule::Startup57MiniCalendarAndQuotation()
{
    TForm1 &f = form();
    f.SpeedButton81Click(f.SpeedButton81.ifBuilt());
}

void AppModule::Startup58LoadDiaries()
{
    TForm1 &f = form();
    const QString diary = AppPath(QStringLiteral("DATA\\DIARY.TXT"));
    // A missing diary file is an empty diary; it is made again so the next start finds it. One
    // that cannot be used is not written over.
    bool unusable = false;
    const QStringList lines = startup::ReadOrMakeLines(
        *this, diary, [] { return base::EncodeTextLines(organiser::EmptyDiary2000Lines()); }, &unusable);
    f.NoteDiaryFileUnread(organiser::Diary2000FileName(),
                          unusable ? QDir::toNativeSeparators(diary) + QStringLiteral(" could not be used")
                                   : QString());
    // The diary files are written with a line for every day, written or not: one holding no line
    // at all has lost what it held (a missing one is made anew, an unread one told by its reader).
    if (qint64 size = -1; lines.isEmpty() && base::PlainFileAt(diary, &size) && size == 0)
        ReportEmptyFile(diary, QStringLiteral("none of your diary's entries of 2000 to 2009"),
                        QStringLiteral("Velmiro shows no entries for those years; what you write in them is kept in "
                                       "the file."));
    organiser::ReadDiary2000Lines(lines, f.Diary2000Table);

    unusable = false;
    const QStringList lines2010 = startup::ReadRequiredLines(*this, QStringLiteral("DATA\\DIARY_2010.TXT"), &unusable);
    f.NoteDiaryFileUnread(organiser::Diary2010FileName(),
                          unusable
                              ? QDir::toNativeSeparators(RequiredFilePath(QStringLiteral("DATA\\DIARY_2010.TXT"))) +
                                    QStringLiteral(" could not be used")
                              : QString());
    if (lines2010.isEmpty())
        ReportEmptyFile(RequiredFilePath(QStringLiteral("DATA\\DIARY_2010.TXT")),
                        QStringLiteral("none of your diary's entries of 2010"),
                        QStringLiteral("Velmiro shows no entries for 2010; what you write in it is kept in the file."));
    organiser::ReadDiaryYearLines(lines2010, f.Diary2010Table);
    f.LoadDiaryYear(f.CalYear - 1, f.DiaryPrevYear);
    f.LoadDiaryYear(f.CalYear, f.DiaryCurYear);
    f.LoadDiaryYear(f.CalYear + 1, f.DiaryNextYear);
    organiser::ContinueDiaryYears(f.Diary2000Table);
    f.KeepDiaryFileLines(organiser::Diary2000FileName(), organiser::Diary2000FileLines(f.Diary2000Table));
    f.KeepDiaryFileLines(organiser::Diary2010FileName(), organiser::DiaryYearFileLines(f.Diary2010Table));
}

void AppModule::Startup60FirstDateChange()
{
    TForm1 &f = form();
    FirstDateChangeDue = false;
    f.DateTimePicker1Change(f.DateTimePicker1);
}

void AppModule::Startup61ShowQuotation()
{
    TForm1 &f = form();
    if (f.ShowQuotations)
        f.ShowQuoteOnCalendar();
}

// The diaries now work in every year of the calendar, so the side panel keeps the diary view
// the user left; there is nothing to undo after 2010 any more.
void AppModule::Startup64SidePanelAfter2010() {}

// Qt widgets hold no window-system resources worth freeing while their page is hidden.
void AppModule::Startup70FreeHiddenPages() {}

void AppModule::Startup71TraceSwitchOff()
{
    if (!StartupTraceOn)
        return;
    int status = 0;
    app::WriteMachineRegString(form().Platform(), QLatin1String(app::kVelmiroRegKey), kTraceValue, QStringLiteral("0"),
                               status);
}

void AppModule::Startup72SetProgramFolderAgain() { Startup08SetProgramFolder(); }

void AppModule::Startup75ClearStartingUp() { StartingUp = 0; }

// ---- Settings written at once -------------------------------------------------------------------

QString AppModule::WriteStoredSetting(const QString &File, const QString &Section, const QString &Key,
                                      const QString &Value)
{
    const QString path = AppPath(File);
    base::IniFile ini;
    QString error;
    if (!ini.loadForUpdate(path, &error))
        return error;
    ini.writeString(Section, Key, Value);
    if (!ini.save(path, &error))
        return error;
    return QString();
}
