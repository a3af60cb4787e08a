// The operations a user sets going that read and write below the program folder (a start, a
// button, a start-up mode), each prepared and run as the user would: shared by the tables of the
// disk door, which plant links on the way of what they write and what they read.
#pragma once

#include "support/form_fixture.h"
#include "support/program_folder.h"
#include "ui/buttons.h"
#include "utilities/file_operations_form.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace doortest {

using testsupport::FormFixture;

// What the user does that reads or writes.
enum class Op {
    OrdinaryStart,  // a later start: the day's On This Day file and the diary made where missing
    FirstStart,     // the first start of a folder the factory tree was copied into
    UpgradeStart,   // the first start after an upgrade: the markers cleared, old schemes converted
    PictureGone,    // a start whose chosen calendar picture cannot be read: the choice cleared
    TracedStart,    // a start with the start-up trace switched on
    StoppedStart,   // a start stopped for a missing file: the error log
    Seed,           // a first start cut short, finished by the next: the factory tree copied in
    InstanceLock,   // the start's claim of the folder
    HardDiskBackup,
    FirstBackup,     // the same with no backup there yet
    PeriodicBackup,  // the backup every 21st start makes
    DatedCopy,       // the backup folder copied into Data Copy
    RestorePreferences,
    RestoreLocations,
    RestoreSchemes,
    FactorySettings,   // --factory-settings
    LocationsAtStart,  // --restore-locations
    SaveSettings,      // the Options page's "Save Settings"
    SaveAppearanceScheme,
    SaveReportLayout,
    NewEventScheme,
    EventTicked,  // an event switched on or off in the Event Editor
    StoreFavourite,
    NewPlace,  // a user-defined location added
    RuleTool,  // the Location page's hidden daylight-saving tool
    SaveContact,
    ExportContacts,
    SaveQuotation,
    ExportQuotations,
    SaveDiary,  // the day view's Save
    JoinOld2010Diary,
    SaveOnThisDay,
    RestoreOnThisDay,
    PickOnThisDay,  // a date picked whose day has no file yet
    DiagnosticsReport,
    BitmapSnapshot,
    JpegSnapshot,
    LatestNews,   // the Help page's "Velmiro News"
    InternetRun,  // the tick's Internet task
    UpdateDownload,
    EuroRates,
    RssFeed,
    MortgageSchedule,
    DeskClockSave,
    SyncSettings,  // the clock synchronisation's window closed
    SyncStamp,
    SyncLog,
    // What only reads.
    ShowDiary,        // the day view of another year's diary
    ShowContacts,     // the Contacts page
    ShowQuotation,    // On This Day's quotation
    ShowEventEditor,  // the Event Editor page
    ShowLocation,     // the Location page, its lists and favourites
    ShowRates,        // the RSS page with the euro rates
    OpenDeskClock,    // the desk clock's window
    OpenAtomicClock,  // the clock synchronisation's window
    OpenHelp,         // a topic of the manual
    // What loads a picture or looks at a sound to show or play it.
    TrayAtStart,       // a start with a notification area, and its first tick's icon
    TwilightTrayIcon,  // the tray's twilight picture, which a start at noon does not show
    NewsTrayIcon,      // the news icon in the notification area
    AboutBox,          // "About Velmiro ..."
    TimeZoneMap,       // the Location page's time zone map
};

// Each operation's name, what it says once it has done its work (null: nothing of its own),
// and whether it tells what it could not do on the program's log only: a log line that cannot
// be written has nowhere else to go, and the first run's factory copies are made without a
// word to the user.
struct Operation {
    Op op;
    const char *name;
    const char *success;
    bool toldOnLog;
};

const Operation &operation(Op op);

// The moment every case runs at, and the names the program gives its files then.
inline const QDateTime kNow(QDate(2009, 3, 1), QTime(12, 0, 0));
inline const QString kDayFile = QStringLiteral("On This Day/061 - 091 March/061MAR01");
inline const QString kDated = QStringLiteral("Data Copy/01_03_2009/");
inline const QString kKeptBeforeRestore = kDated + QStringLiteral("Before Restore 12_00_00/");
inline const QString kBackup = QStringLiteral("Windows/VL2003 BACKUP/");
inline const QString kServer = QStringLiteral("https://news.example");

// Each folder on the way to the path, and the path itself.
QStringList placesOn(const QString &path);

void writeLines(const QString &path, const QStringList &lines);

// One case: the program folder with its window (none for a seed), and what the operation
// answered besides its boxes (the words a start shows when the seed or the claim fails).
struct Case {
    std::unique_ptr<FormFixture> f;
    QString app;  // the program folder, with its trailing slash
    QTemporaryDir seedRoot;
    std::optional<testsupport::ProgramFolderScope> seedFolder;
    QString answered;
    // What the test plants before a start that meets it, the window started first; none: the
    // operations that need no start run on a window not started.
    std::function<void()> atStart;

    QString file(const QString &relative) const { return app + relative; }
    void setKey(const QString &relative, const char *section, const char *key, const QString &value);
    // A window over a copy of the factory tree, as a start would find the folder.
    void makeWindow(bool show = true);
    // A window over a folder that has started before: its own start count, so its start is no
    // first start.
    void startedBefore();
    // A later start (planting atStart's first).
    void laterStart(const std::function<void()> &before = {});
    // makeWindow, or with atStart a later start.
    void window();
    // The start-up as the program runs it, the window shown; a stop ends it.
    void start();
    void news();
    // The factory copies a first run made, which the restores take their files from.
    void factoryCopies();
    void backUp();
    void fileOperation(ui::TRadioButton *TForm5::*option);
    void startupMode(bool factorySettings);
    void pickOnThisDay();
    void writeDayFile(const char *extension, const QString &text);

    // Sets up what the operation works on, before the link is planted.
    void prepare(Op op);
    // Runs the operation.
    void run(Op op);
};

}  // namespace doortest
