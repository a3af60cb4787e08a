#include "app/form1.h"

#include "app/brightness_bars.h"
#include "app/page_table.h"
#include "app/startup_modes.h"
#include "app/startup_pictures.h"

#include "app/core/log_files.h"
#include "base/file_looks.h"
#include "base/own_folder.h"
#include "base/picture_file.h"
#include "base/steps.h"
#include "base/text_file_io.h"
#include "base/text_helpers.h"
#include "calendar/core/microca3.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "platform/start_memory.h"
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
#include "ui/timer.h"
#include "worldtime/core/location_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>

using Steps = AppModule::PageShowSteps;

TForm1 &AppModule::form() { return static_cast<TForm1 &>(*this); }
const TForm1 &AppModule::form() const { return static_cast<const TForm1 &>(*this); }

namespace {

// Window handles of hidden pages are a Windows resource; Qt widgets hold none worth freeing.
void FreeControlHandle(ui::TTabSheet *) {}

}  // namespace

void AppModule::BuildAppModulePages()
{
    TForm1 &f = form();
    PageControl1 = new ui::TPageControl(f.ClientArea(), QStringLiteral("PageControl1"));
    for (const PageRow &row : PageTable()) {
        auto *sheet = new ui::TTabSheet(PageControl1, QString::fromLatin1(row.sheetName));
        sheet->setCaption(QString::fromLatin1(row.caption));
        this->*row.sheet = sheet;
        const auto show = row.show;
        sheet->OnShow = [this, show](QObject *s) { (this->*show)(s); };
    }
    PageControl1->OnChanging = [this](QObject *s, bool &allow) { PageControl1Changing(s, allow); };
    PageControl1->OnChange = [this](QObject *s) { PageControl1Change(s); };
    PageControl1->OnActivating = [this](int page) {
        if (page >= 0 && page < PageCount)
            BuildPage(PageIndex(page));
        RunKeptPageWork(page);
        // The page left lets go of its pictures and its labels' laid-out texts as it hides;
        // their room goes back to the system once the page shown is drawn.
        platform::GiveBackFreeMemoryAfterPaint(form());
    };
    PageControl1->setMultiLine(true);
    PageControl1->setAlignClient(true);

    Timer1 = new ui::TTimer(&f, QStringLiteral("Timer1"));
    Timer1->OnTimer = [this](QObject *) { Timer1Fired(); };
    // Timer2 runs a handler that does nothing; it is kept for the stops that disable it, but
    // never woken every millisecond for nothing.
    Timer2 = new ui::TTimer(&f, QStringLiteral("Timer2"));
    Timer2->setInterval(1);
    Timer2->setEnabled(false);
    Timer2->OnTimer = [this](QObject *s) { Timer2Timer(s); };
    ScheduleNextTick();
    BuildTrayMenu();
    BuildMainMenu();

    // The two image lists of menu and button glyphs (16 x 16 cells side by side), as the
    // factory tree ships them; a list whose file is missing stays empty. One that is there but
    // cannot be read takes the copy installed with Velmiro, and is told by the start.
    auto imageList = [this, &f](const char *name, const char *file) {
        auto *list = new ui::TImageList(&f, QLatin1String(name));
        const QString path = AppPath(QLatin1String(file));
        QImage strip;
        if (!base::ReadPictureFile(path, strip) && SomethingAt(path)) {
            strip = InstalledPicture(QLatin1String(file));
            unreadAtBuild_.append({path, !strip.isNull()});
        }
        if (!strip.isNull())
            list->AddStrip(QPixmap::fromImage(strip));
        return list;
    };
    ImageList1 = imageList("ImageList1", "Resources\\ImageList1.png");
    ImageList2 = imageList("ImageList2", "Resources\\ImageList2.png");
}

// ---- Pages built when first shown ---------------------------------------------------------

void AppModule::BuildPage(PageIndex page)
{
    if (page < 0 || page >= PageCount || PageBuilt(page))
        return;
    builtPages_ |= 1u << page;
    const PageRow &row = PageTable()[std::size_t(page)];
    if (!row.build)
        return;
    // A page's labels are fitted to their faces when built: the program's fonts come first,
    // except for a page the start builds that needs none of them (its first paint need not wait).
    const bool startUnderWay = StartingUp != 0 || startupStepsRun_ == 0;
    if (!startUnderWay || row.usesProgramFonts)
        EnsureProgramFonts();
    row.build(form());
    // What the steps already run gave every page's controls, this one's get now (a window the
    // page's build makes too).
    if (startupStepsRun_ >= 30)
        GiveButtonImages();
    // The Options page's build and step 73 gave the pages built then their brightness bars.
    GiveBrightnessBar(page);
    // The lines written while the page was not built.
    TForm1 &f = form();
    for (auto it = keptPageLines_.begin(); it != keptPageLines_.end();)
        if (ui::TLabel *label = it->first.ifBuilt(f)) {
            label->setCaption(it->second);
            it = keptPageLines_.erase(it);
        } else {
            ++it;
        }
    // What came for its controls while it had none, in the order it came.
    std::vector<WorkForBuild> kept;
    std::erase_if(workForBuild_, [&](WorkForBuild &w) {
        if (w.page != page)
            return false;
        kept.push_back(std::move(w));
        return true;
    });
    for (WorkForBuild &w : kept)
        w.work();
}

void AppModule::WhenPageBuilt(PageIndex page, const void *what, std::function<void()> work)
{
    if (PageBuilt(page)) {
        work();
        return;
    }
    std::erase_if(workForBuild_, [what](const WorkForBuild &w) { return w.what == what; });
    workForBuild_.push_back({page, what, std::move(work)});
}

void AppModule::SetPageLine(FormMember<ui::TLabel> label, const QString &text)
{
    if (ui::TLabel *l = label.ifBuilt(form())) {
        l->setCaption(text);
        return;
    }
    for (auto &[kept, keptText] : keptPageLines_)
        if (kept == label) {
            keptText = text;
            return;
        }
    keptPageLines_.emplace_back(label, text);
}

QString AppModule::PageLine(FormMember<ui::TLabel> label) const
{
    if (const ui::TLabel *l = label.ifBuilt(form()))
        return l->Caption();
    for (const auto &[kept, keptText] : keptPageLines_)
        if (kept == label)
            return keptText;
    return QString();
}

// ---- Work kept for pages off screen ------------------------------------------------------

void AppModule::RunForPages(PageWork kind, std::initializer_list<PageIndex> pages, bool full,
                            std::function<void(bool full)> work)
{
    KeptPageWork &kept = keptPageWork_[std::size_t(kind)];
    full = full || (kept.work && kept.full);
    unsigned mask = 0;
    for (PageIndex page : pages)
        mask |= 1u << page;
    const int active = PageControl1 ? PageControl1->ActivePageIndex() : -1;
    if (!PageControl1 || (active >= 0 && (mask & (1u << active)))) {
        kept = KeptPageWork();
        work(full);
        return;
    }
    kept = KeptPageWork{mask, full, std::move(work)};
}

void AppModule::RunKeptPageWork(int page)
{
    if (page < 0 || page >= PageCount)
        return;
    for (std::size_t kind = 0; kind < keptPageWork_.size(); ++kind)
        if (keptPageWork_[kind].pages & (1u << page))
            RunKeptWork(PageWork(kind));
}

void AppModule::RunKeptWork(PageWork kind)
{
    KeptPageWork &kept = keptPageWork_[std::size_t(kind)];
    if (!kept.work)
        return;
    // Taken out first: the work may keep new work of its own kind.
    const KeptPageWork run = std::exchange(kept, KeptPageWork());
    run.work(run.full);
}

// ---- Page show rule ---------------------------------------------------------------------

void AppModule::ShowRuleFrame(ui::TTabSheet *, bool keepAlignment, bool topBeforeLeft)
{
    TForm1 &f = form();
    if (!keepAlignment)
        PageControl1->setAlignClient(false);
    if (AutoCentre) {
        const QRect s = f.Platform().screen->geometry();
        const int left = CentredOrigin(s.width(), 576);
        const int top = (s.height() - 480 + TopTaskbarOffset) / 2;
        if (topBeforeLeft) {
            f.setTop(top);
            f.setLeft(left);
        } else {
            f.setLeft(left);
            f.setTop(top);
        }
    }
    f.setClientHeight(454);
    f.setClientWidth(576);
}

void AppModule::ShowRuleEnd(ui::TTabSheet *sheet, bool clearJulian)
{
    (void)sheet;
    if (clearJulian)
        form().ClearJulianCalendar();
}

void AppModule::ShowOrdinaryPage(ui::TTabSheet *sheet, const PageShowSteps &steps)
{
    ShowRuleFrame(sheet, steps.keepAlignment, false);
    if (!steps.keepAlignment)
        PageControl1->setAlignClient(true);
    if (steps.sheetWidth > 0)
        sheet->setWidth(steps.sheetWidth);
    UnhighlightTabs();
    sheet->setHighlighted(true);
    if (steps.ownStep)
        steps.ownStep();
    ShowRuleEnd(sheet, steps.clearJulian);
}

void AppModule::UnhighlightTabs()
{
    for (int i = 0; i < PageControl1->PageCount(); ++i)
        PageControl1->Pages(i)->setHighlighted(false);
}

void AppModule::SunDialTabSheetShow(QObject *) { ShowOrdinaryPage(SunDialTabSheet, {}); }
void AppModule::ClockFacesTabSheetShow(QObject *) { ShowOrdinaryPage(ClockFacesTabSheet, {}); }
void AppModule::ConversionTabSheetShow(QObject *) { ShowOrdinaryPage(ConversionTabSheet, {}); }
void AppModule::ContactsTabSheetShow(QObject *) { ShowOrdinaryPage(ContactsTabSheet, {}); }
void AppModule::AboutTabSheetShow(QObject *) { ShowOrdinaryPage(AboutTabSheet, {}); }

void AppModule::CalendarTabSheetShow(QObject *)
{
    // Top is set before Left here, and the page control is re-attached only after the
    // calendar has been redrawn.
    ShowRuleFrame(CalendarTabSheet, false, true);
    UnhighlightTabs();
    CalendarTabSheet->setHighlighted(true);
    TForm1 &f = form();
    if (!FirstDateChangeDue)
        f.DateTimePicker1Change(f.DateTimePicker1);
    if (f.SidePanelView == 0)
        f.MoonPhaseDisplayA();
    PageControl1->setAlignClient(true);
    ShowRuleEnd(CalendarTabSheet, true);
}

void AppModule::MoonTabSheetShow(QObject *)
{
    ShowOrdinaryPage(MoonTabSheet, Steps::own([this] { form().MoonPhaseDisplayB(); }));
}

void AppModule::EventsTabSheetShow(QObject *)
{
    ShowOrdinaryPage(EventsTabSheet, Steps::own([this] {
                         TForm1 &f = form();
                         f.ResortEvents();
                         f.EventDisplay2(/*ReRead=*/false, /*DayLines=*/false, /*ListRows=*/true);
                         if (f.EventLabel100) {
                             const int n = f.SchemeListIndex() + 1;
                             f.EventLabel100->setCaption(QStringLiteral("Scheme: ") +
                                                         (n >= 1 && n <= 10 ? f.SchemeNames[n] : QString()));
                         }
                     }));
}

// The sheet keeps the page control's whole width: its picture fills it, with no strip beside.
void AppModule::AstronomyTabSheetShow(QObject *) { ShowOrdinaryPage(AstronomyTabSheet, {}); }

void AppModule::OnThisDayTabSheetShow(QObject *)
{
    ShowOrdinaryPage(OnThisDayTabSheet, Steps::own([this] {
                         TForm1 &f = form();
                         if (f.OnThisDayPicker && f.DateTimePicker1) {
                             f.OnThisDayPicker->setDate(f.DateTimePicker1->Date());
                             f.OnThisDayPickerChange(f.OnThisDayPicker.ifBuilt());
                         }
                     }));
}

void AppModule::LocationTabSheetShow(QObject *)
{
    ShowOrdinaryPage(LocationTabSheet, Steps::own([this] {
                         if (NeedsFullRefresh)
                             form().UpdateWorldLocations();
                     }));
}

// The page control keeps its alignment on the Reports page.
void AppModule::ReportsTabSheetShow(QObject *) { ShowOrdinaryPage(ReportsTabSheet, Steps::keepAligned()); }

void AppModule::EventEditorTabSheetShow(QObject *)
{
    ShowOrdinaryPage(EventEditorTabSheet, Steps::own([this] { SelectFirstEditorRow(); }));
}

void AppModule::SelectFirstEditorRow()
{
    TForm1 &f = form();
    if (f.EventEditorListBox && f.EventEditorListBox->count() > 0) {
        f.EventEditorListBox->setItemIndex(0);
        f.EventEditorListBoxClick(f.EventEditorListBox.ifBuilt());
    }
}

void AppModule::VLOriginalTabSheetShow(QObject *)
{
    TForm1 &f = form();
    PageControl1->setAlignClient(true);
    const QRect s = f.Platform().screen->geometry();
    if (AutoCentre)
        f.setLeft(CentredOrigin(s.width(), 236));
    f.setClientWidth(260);
    if (f.Panel11 && f.Panel11->Visible()) {
        f.setClientHeight(288);
        if (f.GroupBox11)
            f.GroupBox11->setTop(26);
    } else {
        if (f.GroupBox11)
            f.GroupBox11->setTop(-4);
        f.setClientHeight(258);
    }
    if (AutoCentre)
        f.setTop(CentredOrigin(s.height(), f.ClientHeight()));
    // The row moves on by two tabs, but never past the Mini-View's own tab, which stays in view.
    PageControl1->scrollTabs(std::min(2, pgMiniView - PageControl1->FirstVisibleTab()));
    UnhighlightTabs();
    VLOriginalTabSheet->setHighlighted(true);
    f.DateTimePicker3Change(f.DateTimePicker3.ifBuilt());
}

void AppModule::RSSTabSheetShow(QObject *) { ShowOrdinaryPage(RSSTabSheet, Steps::keepJulian()); }
void AppModule::PlanetsTabSheetShow(QObject *) { ShowOrdinaryPage(PlanetsTabSheet, Steps::keepJulian()); }

void AppModule::PreferencesTabSheetShow(QObject *)
{
    ShowOrdinaryPage(PreferencesTabSheet, Steps::own([this] { PageControl1->setMultiLine(true); }));
}

// The sheet keeps the page control's whole width, as the Astronomy page does: its sky fills it.
void AppModule::CatalogTabSheetShow(QObject *) { ShowOrdinaryPage(CatalogTabSheet, {}); }

void AppModule::HelpTabSheetShow(QObject *)
{
    ShowOrdinaryPage(HelpTabSheet, Steps::own([this] { PageControl1->setMultiLine(true); }));
}

// ---- Tab clicks -------------------------------------------------------------------------

void AppModule::PageControl1Changing(QObject *, bool &AllowChange)
{
    AllowChange = true;
    if (PageControl1->ActivePageIndex() == pgMiniView)
        return;
    TForm1 &f = form();
    calendar::JulianMode = 0;
    if (f.ToolButton9)
        f.ToolButton9->setDown(false);
    if (f.Panel33)
        f.Panel33->setVisible(false);
    if (f.Panel34)
        f.Panel34->setVisible(false);
    if (f.DateTimePicker3)
        f.DateTimePicker3->setVisible(true);
}

void AppModule::PageControl1Change(QObject *)
{
    TForm1 &f = form();
    const int page = PageControl1->ActivePageIndex();
    for (ui::TTrackBar *t : {f.TrackBar1.ifBuilt(), f.TrackBar3.ifBuilt(), f.TrackBar4.ifBuilt()})
        app::ShowBrightnessBar(f, t, false);
    PageControl1->setMultiLine(page != pgMiniView);
    if (page == pgEventEditor)
        SelectFirstEditorRow();
    ui::TMenuItem *regions[] = {f.Europe1.ifBuilt(),       f.USA1.ifBuilt(),        f.Australasia1.ifBuilt(),
                                f.Asia1.ifBuilt(),         f.MiddleEast1.ifBuilt(), f.Africa1.ifBuilt(),
                                f.SouthAmerica1.ifBuilt(), f.Home1.ifBuilt(),       f.World1.ifBuilt(),
                                f.CentralEurope1.ifBuilt()};
    const bool sundial = page == pgSundial;
    for (ui::TMenuItem *item : regions)
        if (item)
            item->setVisible(sundial);
    const bool fullScreen = sundial && f.ToolButton44 && f.ToolButton44->Down();
    for (ui::TMenuItem *item : {f.AtlanticOcean1.ifBuilt(), f.IndianOcean1.ifBuilt()})
        if (item)
            item->setVisible(fullScreen);
    if (fullScreen && UseEnlargedSundial)
        f.ToolButton44Click(f.ToolButton44.ifBuilt());
    if (page == pgAbout) {
        GetResolution();
        if (ScreenColourDepth >= 8)
            FadeOut();
    }
    for (int i = 0; i <= pgNaturePack; ++i)
        if (i != page)
            FreeControlHandle(PageControl1->Pages(i));
    // A page picture's copy is drawn from by its page alone: while the page is hidden it goes,
    // and is decoded again from its file's bytes when next drawn.
    if (Pictures) {
        const std::pair<int, const base::DeferredPicture *> works[] = {{pgEvents, &Pictures->EventsWork},
                                                                       {pgMoonPhases, &Pictures->MoonWork},
                                                                       {pgAstronomy, &Pictures->SunMoonWork}};
        for (const auto &[shownOn, work] : works)
            if (page != shownOn)
                work->letGo();
    }
}

// ---- Form events ------------------------------------------------------------------------

void AppModule::FormShow(QObject *)
{
    TForm1 &f = form();
    ++FormShowCount;
    PageControl1->setAlignClient(false);
    f.setClientWidth(PageControl1->ActivePageIndex() == pgMiniView ? 260 : 576);
    PageControl1->setAlignClient(true);
}

void AppModule::FormPaint(QObject *)
{
    TForm1 &f = form();
    // The desk clock the user left open comes back whenever the main window is drawn.
    if (f.DeskClockShown)
        f.ShowDeskClockWindow();
    const int page = PageControl1->ActivePageIndex();
    if (FormShowCount == 1 && page != pgMiniView && page != pgSundial && f.ClientWidth() != 576 &&
        f.ClientWidth() != 452) {
        // The About page shows for two seconds, then the page shown before returns; the
        // window goes on handling its events meanwhile.
        ++FormShowCount;
        f.setCursor(Qt::BusyCursor);
        f.show();
        PageControl1->setActivePageIndex(pgAbout);
        QTimer::singleShot(2000, &f, [this, page] {
            PageControl1->setActivePageIndex(page);
            form().unsetCursor();
        });
    }
}

void AppModule::FormDblClick(QObject *)
{
    TForm1 &f = form();
    f.move(f.ClientWidth() / 2, f.ClientHeight() / 2);
}

// ---- Page shortcuts ----------------------------------------------------------------------

void AppModule::ShowPageByShortcut(int index)
{
    PageControl1->setMultiLine(true);
    PageControl1->setActivePageIndex(index);
}

// ---- Timers -----------------------------------------------------------------------------

// Timer1's pass is in tick.cpp.
void AppModule::Timer2Timer(QObject *) {}

// ---- Display ----------------------------------------------------------------------------

void AppModule::GetResolution() { ScreenColourDepth = form().Platform().screen->colourDepth(); }

void AppModule::UpdateTopTaskbarOffset()
{
    const platform::Screen &s = *form().Platform().screen;
    TopTaskbarOffset = (s.taskbarEdge() == platform::TaskbarEdge::Top && s.geometry().height() <= 480) ? 56 : 0;
}

// Pascal's div truncates toward zero, as C++ integer division does.
int AppModule::CentredOrigin(int screen, int size) { return (screen - size) / 2; }

// ---- Paths ------------------------------------------------------------------------------

QString AppModule::AppPath(const QString &windowsPath) const { return form().Platform().paths->resolve(windowsPath); }

namespace {

// The absolute path a Windows-style path names under folder, as written (not matched on disk).
QString underAsWritten(const QString &folder, const QString &windowsPath)
{
    QString path = windowsPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.isEmpty() || QDir::isAbsolutePath(path) ? path : folder + QLatin1Char('/') + path;
}

}  // namespace

bool AppModule::SeedLaysLater(const QString &windowsPath) const
{
    return platform::seedWillLay(underAsWritten(form().Platform().paths->appDir(), windowsPath));
}

QString AppModule::SeedSourceOf(const QString &windowsPath) const
{
    return platform::seedSourceOf(underAsWritten(form().Platform().paths->appDir(), windowsPath));
}

bool AppModule::AppFileExists(const QString &windowsPath) const
{
    // A first start's seed lays most files after the first paint.
    if (SeedLaysLater(windowsPath))
        return true;
    return base::PlainFileAt(AppPath(windowsPath));
}

// ---- Stops and logs ---------------------------------------------------------------------

namespace {
enum StopKind { StopMissingFile, StopException };

QString momentText(const QDateTime &now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return base::FormatDateTimeText(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}
}  // namespace

void AppModule::ReportUnreadFile(const QString &path, const QString &problem, const QString &consequence,
                                 const QString &step)
{
    // A file read again (by the start and then by its page, or by two readers that each find
    // their fault) is told the first time: one box a file.
    const QString told = QDir::cleanPath(path);
    if (filesTold_.contains(told))
        return;
    filesTold_.insert(told);
    TForm1 &f = form();
    AppendErrorLogLine(QStringLiteral("File Not Read: ") + momentText(f.Platform().clock->now()) +
                       QStringLiteral(", ") + problem);
    QString said = problem;
    while (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    TellWhenWhole(platform::MsgKind::Warning,
                  said + QStringLiteral(".\r\r") +
                      (consequence.isEmpty()
                           ? QStringLiteral("Velmiro goes on without it and leaves the file as it is.")
                           : consequence) +
                      QLatin1Char(' ') + (step.isEmpty() ? UnreadFileStep(path) : step));
}

void AppModule::ReportEmptyFile(const QString &path, const QString &holdsNone, const QString &consequence)
{
    ReportUnreadFile(path, QDir::toNativeSeparators(path) + QStringLiteral(" is empty: it holds ") + holdsNone,
                     consequence, EmptyFileStep(path));
}

QString AppModule::UnreadPictureReason(const QString &path)
{
    QByteArray bytes;
    QString error;
    switch (base::ReadWholeFile(path, base::kMaxPictureFileBytes, bytes, &error)) {
    case base::FileRead::Read:
        return QDir::toNativeSeparators(path) +
               (bytes.isEmpty() ? QStringLiteral(" is empty") : QStringLiteral(" cannot be read as a picture"));
    case base::FileRead::Missing:
    case base::FileRead::Unreadable:
    case base::FileRead::TooLarge: break;
    }
    return error;
}

void AppModule::ReportUnreadPicture(const QString &path, const QString &consequence)
{
    if (!filesTold_.contains(QDir::cleanPath(path)))
        ReportUnreadFile(path, UnreadPictureReason(path), consequence);
}

bool AppModule::HoldsNoText(const QStringList &lines) { return base::HoldsOnlyBlanks(lines); }

QString AppModule::DataBackupCopyOf(const QString &path) const
{
    // The data backup copies the Data folder whole (File Operations, and every 21st start): the
    // file as it stood then is the user's own, where the factory's copy holds none of it.
    const QString data = QDir::cleanPath(AppPath(QStringLiteral("Data")));
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(data + QLatin1Char('/')))
        return QString();
    const QString backup = platform::Paths::resolveUnder(
        form().Platform().paths->windowsDir(), QStringLiteral("VL2003 BACKUP/Data/") + clean.mid(data.size() + 1));
    // A copy that holds lines, other than the file's own (a diary's are mostly blank), and is no
    // damaged copy itself: a step that copies damage back mends nothing.
    QByteArray bytes, now;
    if (!backup.isEmpty() && base::ReadWholeFile(backup, base::kMaxDataFileBytes, bytes) == base::FileRead::Read &&
        !base::DecodeTextLines(bytes).isEmpty() && app::RestoreCopyProblem(backup, bytes).isEmpty() &&
        (base::ReadWholeFile(path, base::kMaxDataFileBytes, now) != base::FileRead::Read || now != bytes))
        return backup;
    return QString();
}

QString AppModule::EmptyFileStep(const QString &path) const { return UnreadFileStep(path); }

namespace {

// Something the desktop could not open: what, and why.
void tellNotOpened(TForm1 &f, const QString &lead, const QString &what, const QString &why, const QString &step)
{
    f.Platform().dialogs->messageBox(
        platform::MsgKind::Warning, QStringLiteral("Velmiro"),
        lead + QStringLiteral("\r\r") + what + QStringLiteral("\r\rThe desktop could not open it: ") + why +
            QLatin1Char('.') + (step.isEmpty() ? QString() : QStringLiteral("\r\r") + step),
        platform::BtnOk);
}

}  // namespace

// The desktop's opener may end, and fail, after the window is gone: then nobody is told.
void AppModule::OpenLinkWithDesktop(const QString &url, const QString &lead)
{
    QPointer<TForm1> window(&form());
    form().Platform().shell->openUrl(url, [window, url, lead](const QString &why, const QString &step) {
        if (window)
            tellNotOpened(*window, lead.isEmpty() ? QStringLiteral("This link could not be opened:") : lead, url, why,
                          step);
    });
}

void AppModule::OpenFileWithDesktop(const QString &path)
{
    QPointer<TForm1> window(&form());
    form().Platform().shell->openPath(path, [window, path](const QString &why, const QString &step) {
        if (window)
            tellNotOpened(*window, QStringLiteral("This file could not be opened:"), QDir::toNativeSeparators(path),
                          why, step);
    });
}

void AppModule::TellWhenWhole(platform::MsgKind kind, const QString &text)
{
    if (holdingBoxes_) {
        heldBoxes_.emplace_back(kind, text);
        return;
    }
    form().Platform().dialogs->messageBox(kind, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

void AppModule::TellLinksMet()
{
    linkSweepDue_->store(false);
    if (Terminating)
        return;
    const QStringList notices = base::LinksNotYetNamed(base::Telling::Box);
    if (!notices.isEmpty())
        TellWhenWhole(platform::MsgKind::Warning, notices.join(QStringLiteral("\r\r")));
}

void AppModule::ShowHeldBoxes()
{
    holdingBoxes_ = false;
    for (const auto &[kind, text] : std::exchange(heldBoxes_, {}))
        if (!Terminating)
            form().Platform().dialogs->messageBox(kind, QStringLiteral("Velmiro"), text, platform::BtnOk);
}

QString AppModule::UnreadFileStep(const QString &path) const
{
    // A link in the file's place or on its way was named with its own step; a step on the path
    // would reach through the link into whatever it leads to.
    if (!base::LinkOnTheWay(path).isEmpty())
        return QString();
    const platform::Paths &paths = *form().Platform().paths;
    const QString shown = QDir::toNativeSeparators(path);
    const QString app = QDir::cleanPath(paths.appDir()) + QLatin1Char('/');
    const QString clean = QDir::cleanPath(path);
    const QString relative = clean.startsWith(app) ? clean.mid(app.size()) : QString();
    const QString factory = paths.factoryDir();
    const QString installed = relative.isEmpty() || factory.isEmpty()
                                  ? QString()
                                  : platform::Paths::resolveUnder(factory, base::InstalledPlaceOf(relative));
    const bool isInstalled = base::PlainFileAt(installed);
    const bool plain = base::NotAPlainFile(path).isEmpty();
    // A plain file the system refuses to open for this user: its permission is all it lacks.
    // (Read with no room for its bytes: only its opening is asked.)
    QByteArray none;
    if (plain && base::ReadWholeFile(path, 0, none) == base::FileRead::Unreadable)
        return QStringLiteral("To mend it, make the file readable: ") +
               base::ShellCommand(QStringLiteral("chmod u+rw"), {shown});
    // What the file holds is kept beside it; an empty one, or none at all, holds nothing to keep.
    qint64 size = -1;
    const bool empty = plain && (!base::PlainFileAt(path, &size) || size == 0);
    const QString moveAside =
        empty ? QString()
              : QStringLiteral("move %1 out of the way: ").arg(plain ? QStringLiteral("it") : QStringLiteral("that")) +
                    base::ShellCommand(QStringLiteral("mv"), {shown, shown + QLatin1String(kMovedOutOfTheWay)});
    const auto then = [&](const QString &next) {
        return QStringLiteral("To mend it, ") +
               (moveAside.isEmpty() ? next : moveAside + QStringLiteral("\rThen ") + next);
    };
    // The user's own copy from the last data backup: only this file comes back.
    if (const QString backup = DataBackupCopyOf(path); !backup.isEmpty())
        return then(QStringLiteral("copy back the file your last data backup holds: ") +
                    base::ShellCommand(QStringLiteral("cp"), {QDir::toNativeSeparators(backup), shown}));
    // The favourite places go with the settings that name the home among them: their own start
    // puts back both (and the user-defined places, which hold no home and come back alone).
    const QString favourites =
        QString::fromLatin1(worldtime::FavouritesPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (isInstalled && relative.compare(favourites, Qt::CaseInsensitive) == 0)
        return then(QStringLiteral("put back the favourite and user-defined places installed with Velmiro, "
                                   "which makes their home your home place again: ") +
                    base::VelmiroCommand(QStringLiteral("--restore-locations")));
    // Else the one installed with Velmiro.
    if (isInstalled)
        return then(QStringLiteral("copy back the one installed with Velmiro: ") +
                    base::ShellCommand(QStringLiteral("cp"), {QDir::toNativeSeparators(installed), shown}));
    // A file of the user's own is started afresh.
    return QStringLiteral("To mend it, move %1 out of the way: ")
               .arg(plain ? QStringLiteral("it") : QStringLiteral("that")) +
           base::ShellCommand(QStringLiteral("mv"), {shown, shown + QLatin1String(kMovedOutOfTheWay)}) +
           QStringLiteral("\rVelmiro then starts the file afresh.");
}

void AppModule::StopForUnreadFile(const QString &path, const QString &problem)
{
    // Every start reads the file whole, so none gets further until it is mended.
    QString said = problem;
    while (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    StopProgram(StopMissingFile,
                said + QStringLiteral(".\r\rVelmiro cannot start without this file. ") + UnreadFileStep(path), path);
}

void AppModule::ReportFileFaults(const QString &path, const QStringList &faults)
{
    if (faults.isEmpty())
        return;
    TForm1 &f = form();
    const QString name = QFileInfo(path).fileName();
    QStringList lines;
    for (const QString &fault : faults) {
        lines.append(name + QStringLiteral(", ") + fault);
        AppendErrorLogLine(QStringLiteral("Bad Value: ") + momentText(f.Platform().clock->now()) +
                           QStringLiteral(", ") + lines.back());
    }
    // Told once a run, as ReportUnreadFile tells a file, with what mends it.
    const QString told = QDir::cleanPath(path);
    if (filesTold_.contains(told))
        return;
    filesTold_.insert(told);
    const QString step = UnreadFileStep(path);
    TellWhenWhole(platform::MsgKind::Warning,
                  QStringLiteral("The file\r%1\rholds values out of range:\r\r").arg(QDir::toNativeSeparators(path)) +
                      lines.join(QLatin1Char('\r')) + (step.isEmpty() ? QString() : QStringLiteral("\r\r") + step));
}

void AppModule::HaltPeriodicWork()
{
    TForm1 &f = form();
    Terminating = 1;
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    if (FadeTimer)
        FadeTimer->stop();
    f.HaltClockTimers();
    f.HaltMagnifier();
}

void AppModule::StopProgram(int kind, const QString &message, const QString &logLine)
{
    TForm1 &f = form();
    HaltPeriodicWork();
    // A stop after step 54 keeps the start's count, as a start that had painted would.
    WriteStartCountIfDue(true);
    // Every stop leaves a line in the program's output (the desktop's journal).
    qCritical("velmiro: stopped: %s", qPrintable(QString(message).replace(QLatin1Char('\r'), QLatin1Char(' '))));
    f.Platform().dialogs->messageBox(platform::MsgKind::Error, QStringLiteral("Velmiro"), message, platform::BtnOk);
    if (kind == StopMissingFile)
        AppendErrorLogLine(QStringLiteral("Last Program Termination: ") + momentText(f.Platform().clock->now()) +
                           QStringLiteral(", ") + logLine);
    // Our astronomy library is linked in: there is nothing to free.
    LunarDllLoaded = false;
    f.Platform().exitProcess(1);
    std::abort();  // exitProcess never returns
}

// A reader waits for a seeded file's copy (through AppPath); a look need not.
void AppModule::RequireFile(const QString &windowsPath, const QString &lookedUp)
{
    if (lookedUp.isEmpty() && SeedLaysLater(windowsPath))
        return;
    RequiredFilePath(windowsPath, lookedUp);
}

QStringList AppModule::LookUpFiles(const QStringList &windowsPaths) const
{
    return form().Platform().paths->plainFilesAsWritten(windowsPaths);
}

void AppModule::RequireFiles(const QStringList &windowsPaths)
{
    const QStringList found = LookUpFiles(windowsPaths);
    for (qsizetype i = 0; i < windowsPaths.size(); ++i)
        RequireFile(windowsPaths[i], found[i]);
}

QString AppModule::RequiredFilePath(const QString &windowsPath, const QString &lookedUp)
{
    if (!lookedUp.isEmpty())
        return lookedUp;
    const QString path = AppPath(windowsPath);
    // A link in the file's place or on its way is no file of the program's, whatever it leads to:
    // the stop names it.
    if (base::PlainFileAt(path))
        return path;
    fileMissing(windowsPath);
    return AppPath(windowsPath);  // made by now, or the program has stopped
}

QString AppModule::MissingFileAdvice(const QString &windowsPath) const
{
    const QString shown = AppPath(windowsPath).isEmpty() ? windowsPath : AppPath(windowsPath);
    // A program file comes back from the installed factory tree, alone: where the tree's own
    // copy is there but cannot be read, only a new installation can bring it back.
    QString relative = QString(windowsPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString app = QDir::cleanPath(form().Platform().paths->appDir()) + QLatin1Char('/');
    if (relative.startsWith(app))
        relative = relative.mid(app.size());
    const QString factory = form().Platform().paths->factoryDir();
    if (!factory.isEmpty() && QFileInfo(factory).isDir() && !QDir::isAbsolutePath(relative)) {  // the installed files
        QByteArray bytes;
        QString error;
        const QString installed = platform::Paths::resolveUnder(factory, relative);
        switch (base::ReadWholeFile(installed, base::kMaxDataFileBytes, bytes, &error)) {
        case base::FileRead::Read:
        case base::FileRead::TooLarge: break;
        case base::FileRead::Missing:
            // A file every installation holds: only a new installation brings it back.
            if (!platform::factoryListNames(factory, relative))
                break;
            error = QStringLiteral("they lack %1").arg(QDir::toNativeSeparators(installed));
            [[fallthrough]];
        case base::FileRead::Unreadable:
            return QStringLiteral("The files installed with Velmiro are damaged: %1.\r\rPlease reinstall Velmiro, "
                                  "then copy back the one installed with it: ")
                       .arg(error) +
                   base::ShellCommand(QStringLiteral("cp"), {QDir::toNativeSeparators(installed), shown});
        }
    }
    // A link on the way to the file, or in its place, was put there by someone else: it is named
    // with its own step, which puts back what belongs there (what it leads to is not read).
    if (const QString link = base::LinkOnTheWay(shown); !link.isEmpty())
        return base::LinkNotRead(link, QDir::cleanPath(link) != QDir::cleanPath(shown));
    // What stands in the file's place is moved aside and the file copied in; a file that is not
    // there is copied in at once.
    if (!base::NotAPlainFile(shown).isEmpty())
        return UnreadFileStep(shown);
    const QString installed = factory.isEmpty() ? QString() : platform::Paths::resolveUnder(factory, relative);
    if (installed.isEmpty() || !QFileInfo(installed).isFile())
        return QStringLiteral("Please re-install Velmiro.");
    return UnreadFileStep(shown);
}

QString AppModule::MissingFileHeading(const QString &path, const QString &missing) const
{
    // What stands there instead is named for what it is.
    const QString there = base::NotAPlainFile(path);
    if (there.isEmpty())
        return missing;
    return there.left(1).toUpper() + there.mid(1) + QStringLiteral(" stands where a Velmiro file should be! ");
}

void AppModule::fileMissing(const QString &Path)
{
    if (AppFileExists(Path))
        return;
    const QString shown = AppPath(Path).isEmpty() ? Path : AppPath(Path);
    // Behind a link on its way the file may well be there: the link is what keeps it from the
    // program, and the advice names it.
    const QString link = AppPath(Path).isEmpty() ? QString() : base::LinkOnTheWay(shown);
    const bool behindALink = !link.isEmpty() && QDir::cleanPath(link) != QDir::cleanPath(shown);
    StopProgram(StopMissingFile,
                (behindALink ? QStringLiteral("Velmiro cannot read its file")
                             : MissingFileHeading(shown, QStringLiteral("Velmiro file missing! "))) +
                    QStringLiteral("\r\r") + shown + QStringLiteral("\r\r") + MissingFileAdvice(Path),
                shown);
}

void AppModule::FileError2(const QString &MoonPhasePicture, const QString &AstronomyPicture,
                           const QString &EventsPicture)
{
    struct Row {
        const QString &given;
        const char *fallback;
        QString *setting;
    };
    const Row rows[] = {
        {MoonPhasePicture, "Backgrounds\\Lunar Surface.JPG", &MoonPhasePicturePath},
        {AstronomyPicture, "Backgrounds\\Mars.JPG", &AstronomyPicturePath},
        {EventsPicture, "Backgrounds\\Seashore.JPG", &EventsPicturePath},
    };
    for (const Row &r : rows) {
        if (AppFileExists(r.given))
            continue;
        const QString fallback = QString::fromLatin1(r.fallback);
        if (AppFileExists(fallback)) {
            *r.setting = AppPath(fallback);
            continue;
        }
        // An empty setting stands for the factory picture: that is the file missing, and named.
        if (r.given.isEmpty())
            fileMissing(fallback);
        const QString shown = AppPath(r.given).isEmpty() ? r.given : AppPath(r.given);
        StopProgram(StopMissingFile,
                    QStringLiteral("Velmiro file missing! \r") + shown + QStringLiteral("\r\rVelmiro's own picture\r") +
                        AppPath(fallback) + QStringLiteral("\ris missing as well. ") + MissingFileAdvice(fallback),
                    shown);
    }
}

void AppModule::AppException(const QString &Message) { StopProgram(StopException, Message, QString()); }

void AppModule::LogStartupCheckpoint(int Number)
{
    if (!StartupTraceOn)
        return;
    app::WriteStartupCheckpoint(AppPath(QStringLiteral("Diagnostics\\VLRUNLOG.TXT")), Number,
                                momentText(form().Platform().clock->now()));
}

void AppModule::AppendErrorLogLine(const QString &Line)
{
    app::AppendLogLine(AppPath(QStringLiteral("DIAGNOSTICS\\VLERRLOG.TXT")), Line);
}
