// Utilities and online services: the Convert and RSS pages, tools, backups, news.
#pragma once

#include "app/core/page_index.h"
#include "ui/control.h"
#include "ui/forward.h"
#include "ui/page_member.h"
#include "utilities/core/conversions.h"
#include "utilities/core/euro_rate_cache.h"
#include "utilities/core/rss_feed.h"
#include "utilities/core/tool_launchers.h"
#include "utilities/core/unit_converters.h"
#include "utilities/core/utilities_settings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TConvertForm1;
class TFc_Form1;
namespace base {
class IniFile;
}
namespace print {
class PrinterAccess;
}
class TForm1;
class TForm5;
class TNewAutoRunForm;
class TForm11;
class TSystemInfoForm;

namespace platform {
enum class PowerAction;
struct DownloadResult;
}  // namespace platform

// Where the rate file's server is set, beside the news server.
inline constexpr char kEuroRatesServerFile[] = "VL2006.INI";
inline constexpr char kEuroRatesServerSection[] = "Internet";
inline constexpr char kEuroRatesServerKey[] = "Euro Rates Server: ";

class UtilitiesModule : public utilities::UtilitiesSettings {
public:
    // The window that builds this module's pages when code first needs their controls
    // (ui/page_member.h).
    ui::PageBuilds pageBuilds_;

    // Registers the standard conversion families and the euro currencies.
    UtilitiesModule();
    UtilitiesModule(const UtilitiesModule &) = delete;
    UtilitiesModule &operator=(const UtilitiesModule &) = delete;

    // Euros per unit of each currency and their rounding; read by every currency conversion.
    utilities::EuroRates EuroRates = utilities::DefaultEuroRates();
    // The date of the rates read from the cache at start-up.
    QString RateDateText;
    utilities::ConversionRegistry Conversions;
    int EuroFamily = -1;
    // "Conversion Calculator", made on the first "Currency Converter" click.
    TConvertForm1 *ConvertForm1 = nullptr;
    // "Currency Converter" (the button is the main window's BitBtn4).
    void BitBtn4Click(QObject *Sender);

    // Convert page: six converter groups, each a box with its input, the input's up-down, a
    // radio button, a result field and a unit label per unit (in the order of the group's
    // table in utilities/core/unit_converters.h).
    struct ConvertGroupControls {
        ui::TGroupBox *Box = nullptr;
        ui::TEdit *Input = nullptr;
        ui::TUpDown *InputUpDown = nullptr;
        std::vector<ui::TRadioButton *> Units;
        std::vector<ui::TEdit *> Results;
        std::vector<ui::TLabel *> UnitLabels;
    };
    std::array<ConvertGroupControls, utilities::ConvertGroupCount> ConvertGroups;
    ui::PageMember<ui::TEdit> PrecisionEdit{pageBuilds_, pgConvert};
    ui::PageMember<ui::TUpDown> UpDown11{pageBuilds_, pgConvert};
    // Decimals of every result; not saved.
    int ConvertPrecision = utilities::DefaultConvertPrecision;

    void BuildConvertPage();
    // Converts the group's input into all its units (the input's change, a unit's click).
    void ConvertGroupChange(utilities::ConvertGroup group);
    // The right button on an input's up-down resets its group to 0.
    void ConvertUpDownMouseDown(utilities::ConvertGroup group, ui::MouseButton Button);
    void PrecisionEditChange(QObject *Sender);
    // Any button on the precision up-down shows every group with the decimals it now holds.
    void UpDown11Click(QObject *Sender, ui::UpDownButton Button);
    void UpDown11MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ConvertAllGroups();

    // The loan and mortgage calculator, made on the first "Loan Calculator" or "Mortgage
    // Calculator" click (the buttons are the main window's BitBtn2 and BitBtn5) and kept.
    TFc_Form1 *Fc_Form1 = nullptr;
    void BitBtn2Click(QObject *Sender);
    void BitBtn5Click(QObject *Sender);
    // The page's tool bar: "Print" (the window as it looks, on the default printer) and
    // "Calculator" (the desktop's calculator, hidden when there is none).
    ui::PageMember<ui::TToolBar> ConvertToolBar{pageBuilds_, pgConvert};
    ui::PageMember<ui::TToolButton> ToolButton30{pageBuilds_, pgConvert}, ToolButton32{pageBuilds_, pgConvert};
    ui::PageMember<ui::TToolButton> ToolButton31{pageBuilds_, pgConvert};  // the stock market of the home time zone
    void ToolButton30Click(QObject *Sender);
    void ToolButton32Click(QObject *Sender);
    // The printers of the calculator's printout and the window's print; the program's unless a
    // test gives its own first.
    print::PrinterAccess *UtilityPrinters = nullptr;
    print::PrinterAccess &Printers();

    // RSS page
    ui::PageMember<ui::TBitBtn> BitBtn18{pageBuilds_, pgRSS};  // "Download RSS Feeds"
    ui::PageMember<ui::TBitBtn> RSSRefresh{pageBuilds_, pgRSS};
    // The rate line at the page's foot, the picture at its right end and the menu of base
    // currencies it opens.
    ui::PageMember<ui::TLabel> Label64{pageBuilds_, pgRSS};
    ui::PageMember<ui::TImage> Image9{pageBuilds_, pgRSS};
    ui::TPopupMenu *PopupMenu6 = nullptr;
    ui::TMenuItem *GBP1 = nullptr, *EURO1 = nullptr, *USD1 = nullptr, *JPY1 = nullptr;

    // Filled with the currency page: checks EURORATE2.INI and reads the stored euro rates.
    void ReadCurrencyRatesOffline();
    // The program's shortcuts, at the first start (1: also the Read Me shortcut on the desktop)
    // and at the version upgrade (0); failures go to the program's output.
    void GenerateXPShortcuts(int WithReadMe);
    struct ShortcutReport {
        QStringList made, failed;  // paths made; failures, each naming its file
        QString menuFolder;        // where the menu entries go
        QString desktopFolder;     // where the desktop's launchers go; empty: none go there
        QStringList foldersMade;   // the desktop's own folders made for them
    };
    // makeDesktopFolder: the desktop folder is made, as the desktop makes it, when it is missing
    // (when the user asked for the shortcuts); otherwise launchers go only to one that is there.
    ShortcutReport MakeProgramShortcuts(bool withReadMe, bool makeDesktopFolder);
    // "Create Shortcuts/URLs": the shortcuts again, the old links folders to the trash and the
    // links as a bookmarks file; the user is told what happened.
    void CreateShortcut1Click(QObject *Sender);
    // "File Operations", made on first use. "Backup Data to Hard Disk" of it, run unseen (the
    // every-21st-start backup).
    TForm5 *Form5 = nullptr;
    void BackupDataToHardDisk();
    // Makes the File Operations window when needed, with "Backup Data to Hard Disk" chosen.
    TForm5 &FileOperationsForm();
    // Help page "Backups": the left button opens File Operations; another button would copy the
    // browser's favourites, which no browser keeps where a program could copy them (the user is
    // told so).
    void Button19MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The right button on "Save Desktop": the backup folder copied into a dated folder of
    // "Data Copy".
    void BitBtn31MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void CopyBackupFolderDated();
    // "Startup Applications", made on the first click of the Options page's button of that name
    // and shown modeless.
    TNewAutoRunForm *NewAutoRunForm = nullptr;
    void BitBtn24Click(QObject *Sender);

    // System facts. The drive lines: one per volume holding files of its own.
    QStringList DriveSpaceLines() const;
    // What the system information window shows.
    QStringList SystemFacts() const;
    TSystemInfoForm *SystemInfoForm = nullptr;
    // The right button on the Help page's "Diagnostics": the program's own system information
    // window (the left button belongs to the diagnostics report).
    void Button45MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // About page: the right button on the system line shows the start counter, another button
    // tells when the session started; the right button on About274 shows the processor; the
    // right button on About651 the language, another button runs the benchmark.
    void About348MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void About274MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void About651MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Ten years of the Sun's and the Moon's rise, transit and set at the home place, timed.
    void Benchmark();
    ui::TProgressBar *ProgressBar2 = nullptr;  // made on the About page by the first benchmark
    int BenchmarkYearsShown = 0;               // the bar's position when the result was shown
    // "Zoom" (the Sundial page's magnifier button), made on first use; opened only where the
    // screen can be read.
    TForm11 *Form11 = nullptr;
    void ShowMagnifier();
    // A stop halts the magnifier's timer (AppModule::HaltPeriodicWork).
    void HaltMagnifier();
    // The Calendar page's drive panel: the right button on "Home Location" (ToolButton52)
    // shows it, filled, or hides it.
    ui::TToolButton *ToolButton52 = nullptr;
    ui::TPanel *Panel21 = nullptr;
    ui::TListBox *ListBox1 = nullptr;
    void BuildDrivePanel(QWidget *calendarPage);
    void ToolButton52MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void FillDriveSpaceList();
    // The Options page's "Automatic Backups" (the every-21st-start backup asks nothing while it
    // is ticked) and "Startup Applications".
    ui::PageMember<ui::TCheckBox> AutoBackCheckBox{pageBuilds_, pgOptions};
    void AutoBackCheckBoxClick(QObject *Sender);
    // The Help page's "Backups".
    ui::PageMember<ui::TButton> Button19{pageBuilds_, pgHelp};

    // The tools menus (in the tray menu and the main menu): the desktop's own programs that
    // stand for the Windows accessories and settings pages, and the system commands.
    // The command that starts a tool here (the program as found, then its arguments); empty when
    // nothing installed serves.
    QStringList ToolCommand(utilities::Tool tool) const;
    // Starts it, or says that none is installed.
    void StartTool(utilities::Tool tool);
    void BuildToolsMenu(ui::TPopupMenu *menu);
    void BuildToolsMenu(ui::TMenuItem *parent);
    void AddToolItems(QObject *owner, const std::function<void(ui::TMenuItem *)> &add, bool tray);
    // "Set Date/Time ...": the desktop's date and time settings.
    void SetDateTime1Click(QObject *Sender);
    // "Startup Programs ..." (System Configuration's place): the startup programs window.
    void MSConfig321Click(QObject *Sender);
    // The program's own run prompt: a program and its arguments, started without a shell.
    void RunProgram1Click(QObject *Sender);
    // Power: through the desktop's session (programs with unsaved work are asked), never forced.
    void TurnOffComputer1Click(QObject *Sender);
    void RestartWindows3Click(QObject *Sender);
    void HibernateComputer1Click(QObject *Sender);
    void RequestPower(platform::PowerAction action);
    void ActivateScreenSaverClick(QObject *Sender);
    void PreventScreenSaver1Click(QObject *Sender);
    // Holds the screen saver off or lets it run again, and marks "Prevent Screen Saver" so;
    // then runs with whether it did, and the reason and nothing changed when the desktop's
    // screen saver does not answer. It tells the user nothing: its callers do, once.
    void HoldScreenSaver(bool Hold, std::function<void(bool ok, const QString &error)> then);
    bool ScreenSaverHeldOff = false;
    // The requests to the system (power, screen saver) wait for its answer in the background,
    // one at a time, under the busy cursor: a press of any of their commands while one waits
    // (its service may be asking the user for permission) does nothing, and the window goes
    // on meanwhile. The answer of a request runs unless the window has gone by then.
    bool SystemRequestWaiting() const { return systemRequestWaiting_; }
    // Shift: the second drive, Ctrl: the third, else the first.
    void EjectCDClick(QObject *Sender);
    // Save, Restore and Hide Desktop Icons: one message that Linux has no such thing.
    void DesktopIconsClick(QObject *Sender);
    // The right button on the Calendar page's "Mini-Calendars" (the Favorites copy) and "Weekly
    // Diary" (the desktop's icons): each says what Linux has not.
    void ToolButton57MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ToolButton58MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void NoFavoritesToCopy();
    // Downloads the day's rates in the background; when they are rates, rewrites the rate
    // cache, takes the new factors and shows them on the Help page, the RSS page and the open
    // Conversion Calculator. A failed download changes nothing and shows nothing. then, when
    // given, runs once the download has ended (at once when none starts: no address set, or
    // the rates' download already under way, which brings them).
    void DownloadEuroRates(std::function<void()> then = {});
    // What arrived of the rates' download of address into the file wml, taken or not.
    void EuroRatesArrived(const QString &address, const QString &wml, const platform::DownloadResult &r);
    // The rate file's address: the server of VL2006.INI [Internet] "Euro Rates Server: " (the
    // bank's own when the key is missing) and the file's path; empty when the setting is not
    // a web address.
    QString EuroRatesAddress() const;
    // The currency the RSS page's rate line is given in (utilities::BaseCurrencyKind); GBP at
    // every start.
    int BaseCurrency = utilities::bcGBP;
    // "d/m/yyyy at h:mm am" of the last download that brought rates.
    QString EuroRatesTimeText;
    bool EuroRatesDownloading = false;
    void ShowEuroRateLine();
    void Image9MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ChooseBaseCurrency(int currency);
    void GBP1Click(QObject *Sender);
    void EURO1Click(QObject *Sender);
    void USD1Click(QObject *Sender);
    void JPY1Click(QObject *Sender);
    // How long the rates, a feed or the news may take to arrive.
    int DownloadTimeoutMs = 30000;
    // Downloads an address of the online services into a file of the program folder in the
    // background (DownloadTimeoutMs, maxBytes); then runs with the outcome, unless the window
    // has gone by then. Nothing waits for it: the window, its boxes and Exit go on meanwhile.
    void Download(const QString &address, const QString &localPath, qint64 maxBytes,
                  std::function<void(const platform::DownloadResult &)> then);
    // The busy cursor over the window while a download the user asked for runs.
    void DownloadBusy(bool busy);
    int busyDownloads_ = 0;

    // The RSS page: the feed's name and address, the feed box, the headlines.
    ui::PageMember<ui::TLabel> dxfLabel18{pageBuilds_, pgRSS}, dxfLabel19{pageBuilds_, pgRSS};
    ui::PageMember<ui::TComboBox> ComboBox10{pageBuilds_, pgRSS};
    ui::PageMember<ui::TListView> Lv{pageBuilds_, pgRSS};
    std::array<utilities::RSSBlog, utilities::kRssBlogCount> RSSBlogs;
    // The items of the listed feed; row r of the list is item r.
    QList<utilities::RSSFeed> RSSFeeds;
    QString CurrentFeedUrl;
    // Set by "Download RSS Feeds"; until then a refresh does nothing.
    bool FeedListLoaded = false;
    // Set once a feed was listed; until then the tick's internet task presses "Download RSS
    // Feeds".
    bool RssFeedLoaded = false;
    // A feed's download is under way: a refresh asked for meanwhile does nothing.
    bool RssRefreshing = false;
    void BuildRSSPage();
    // "Download RSS Feeds": the feed list of BLOGS.TXT, the first feed listed, then the rates.
    void BitBtn18Click(QObject *Sender);
    void ComboBox10Change(QObject *Sender);
    // "Refresh RSS Feed": the chosen feed downloaded once and its headlines listed.
    void RSSRefreshClick(QObject *Sender);
    // The internet task's "Download RSS Feeds", which nobody asked for: a failure goes to the
    // log, never into a message box; the page keeps the feed's name and address. then runs
    // once the feed and the rates after it have arrived or failed.
    void LoadFeedsInBackground(std::function<void()> then = {});
    // "Download RSS Feeds", its failures told in a box when asked, else only logged; then runs
    // once it is done.
    void LoadFeeds(bool asked, std::function<void()> then);
    // Reads the feed list BLOGS.TXT into RSSBlogs. A list that is there but cannot be used
    // (unreadable, far too large, not text, empty) is told, naming it and why, and gives no
    // feeds (false); entries whose address is no web address are told and left empty. A
    // missing one stops the program (FileError).
    bool ReadFeedListFile();
    // The feed chosen in the box shown and refreshed; then runs once that is done.
    void ChooseFeed(bool asked, std::function<void()> then);
    // Downloads the chosen feed in the background and lists it; then runs once that is done.
    void RefreshFeed(bool asked, std::function<void()> then);
    // Lists the feed downloaded into temp; the message for the user when the download or the
    // feed failed, and in reason what went wrong with the download, when it was the download.
    QString ListDownloadedFeed(const platform::DownloadResult &r, const QString &temp, QString &reason);
    void LvClick(QObject *Sender);

    // Web links. Opens a web page (http or https) in the desktop's browser; any other address
    // is refused with a message.
    void OpenWebSite(const QString &Address, QObject *Sender);
    // The news file's [Web] link of that key.
    void OpenNewsFileLink(const char *Key, QObject *Sender);
    // The news server of VL2006.INI [Internet] "News Server: ", empty when none is set; the
    // maker's home page is its root.
    QString NewsServerAddress() const;
    // Said when no news server is set (or the one set is not a web address): what cannot be
    // done, and where the server is set. Trying again later would not help.
    QString NoNewsServerText(const QString &cannot) const;
    // Where the news server is set, and how, for the messages whose step is to check it.
    QString NewsServerSettingText() const;
    // The maker's home page; empty without one, with why and the step that mends it in problem
    // (when given) where the program's own Internet shortcut that names it cannot be read.
    QString MakerHomePage(QString *problem = nullptr) const;
    // The web address of one of the program's ".url" files (path): empty, with why (naming the
    // file) and the step that mends it in problem, when it cannot be read or holds none.
    QString ReadProgramShortcut(const QString &path, QString &problem) const;
    QDate OnThisDayDate() const;
    void OpenCountryLink(const char *UkKey, const char *UsKey, ui::MouseButton Button, QObject *Sender);
    void BitBtn3Click(QObject *Sender);        // "More Conversions"
    void BitBtn6Click(QObject *Sender);        // "Body Mass Index"
    void BitBtn35Click(QObject *Sender);       // units reference
    void BitBtn36Click(QObject *Sender);       // "Tourist Rates"
    void BitBtn37Click(QObject *Sender);       // flexible mortgages
    void BitBtn38Click(QObject *Sender);       // clothing sizes
    void BitBtn39Click(QObject *Sender);       // tax calculator
    void ToolButton31Click(QObject *Sender);   // the stock market of the home time zone
    void SpeedButton45Click(QObject *Sender);  // "CIA"
    void InternetExplorer1Click(QObject *Sender);
    void InternetExplorer2Click(QObject *Sender);
    void BitBtn46Click(QObject *Sender);  // "Birthdays"
    void BitBtn46MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn47Click(QObject *Sender);  // "Horoscope"
    void BitBtn48Click(QObject *Sender);  // "Weather": the weather menu
    void BitBtn48MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn49MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn50MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn51MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn52MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn53MouseDown(QObject *Sender, ui::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ComicsButtonClick(QObject *Sender);
    void BitBtn8Click(QObject *Sender);  // the maker's home page

    // News and updates. "Velmiro News": the news file fetched, its date compared with the news
    // last shown (OLDNEWS9.INI), the news text shown, then the rates fetched.
    void BitBtn7Click(QObject *Sender);
    // The work of "Velmiro News"; then runs with the warning to show when it failed (empty when
    // it did not).
    void ShowLatestNews(std::function<void(const QString &problem)> then);
    // The news text of "Velmiro News", fetched once the news file was (news; seen with the date
    // of its news when isNew, seenBefore what is said of news seen before).
    void ShowLatestNewsText(std::shared_ptr<base::IniFile> news, std::shared_ptr<base::IniFile> seen, bool isNew,
                            const QString &seenBefore, std::function<void(const QString &problem)> then);
    // "Latest Updates": with Shift the updates page; else the version on offer compared with
    // the program's own, and a newer one's download page opened on request.
    void BitBtn9Click(QObject *Sender);
    // Fetches the news file in the background and reads it, checked, without taking it; then
    // runs with it, or with null and why when it did not arrive or is no news file.
    void DownloadNewsFile(std::function<void(std::shared_ptr<base::IniFile> news, const QString &why)> then);
    // The rest of "Latest Updates" once the version on offer is known: said when it is not
    // newer, else offered.
    void OfferNewerVersion();
    // The update of a newer version, fetched into the Updates folder with its progress shown on
    // the Help page's update panel. It is never run: "Install Update ..." opens the download page.
    static constexpr char UpdaterFileName[] = "VL800UP.EXE";
    void DownloadUpdateFile();
    // The update panel's four progress lines emptied.
    void ClearUpdateLines();
    // A progress report of the update download: the bar and the four lines; false once "Cancel"
    // stopped the download.
    bool UpdateDownloadProgress(qint64 Received, qint64 Total);
    void UpdateDownloadDone(bool Ok, const QString &Error);
    void BitBtn63Click(QObject *Sender);  // "Install Update ..."
    void BitBtn64Click(QObject *Sender);  // "Cancel"
    bool UpdateDownloading = false;
    bool UpdateCancelled = false;
    // The download's start (the steady clock's milliseconds), its size as reported and its
    // highest rate in whole kilobytes a second.
    qint64 DownloadStartMs = 0;
    qint64 UpdateTotalBytes = 0;
    int PeakRate = 0;
    // How long the update may take and how large it may be.
    int UpdateTimeoutMs = 15 * 60 * 1000;
    qint64 UpdateMaxBytes = 64 * 1024 * 1024;
    // Set by the tick's internet task when it fetches the news file: "Latest Updates" then
    // compares with the values in memory.
    bool NewsFileRead = false;
    bool NewsDownloading = false;
    // The weather menu and the comics menu, made on first use; each item opens its [Web] link.
    ui::TPopupMenu *PopupMenu4 = nullptr, *PopupMenu5 = nullptr;
    ui::TPopupMenu *WeatherMenu();
    ui::TPopupMenu *ComicsMenu();
    // Filled with the system facts: whether the screen saver is enabled (told when the desktop
    // has answered, see platform::SystemInfo); the free physical memory in MB with two decimals;
    // "Uptime: " and the time since the system started.
    void AskScreenSaverActive(std::function<void(bool active)> told);
    QString GetFreeMemoryText() const;
    QString FormatUptimeText() const;

protected:
    TForm1 &form();
    // Makes the calculator window on first use.
    TFc_Form1 &FinancialCalculator();
    const TForm1 &form() const;

private:
    std::shared_ptr<print::PrinterAccess> ownPrinters_;
    // Answers of a download or a request to the system that arrive after the window went fall
    // on the floor.
    std::shared_ptr<int> downloadsAlive_ = std::make_shared<int>(0);
    bool systemRequestWaiting_ = false;
    // Starts a request to the system unless one waits; `request` is given what runs `then`
    // with its answer once it has come.
    using Answered = std::function<void(bool ok, const QString &error)>;
    void systemRequest(std::function<void(Answered answered)> request, Answered then);
};
