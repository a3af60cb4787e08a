// The tray icons and menu, the window's show, close and destroy handlers, the news balloon and
// the Exit command.
#include "app/tray.h"

#include "app/form1.h"
#include "app/internet_task.h"
#include "platform/platform.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/timer.h"

#include <QCursor>
#include <QPixmap>

// ---- The icons ------------------------------------------------------------------------------

TrayIcons::TrayIcons(TForm1 &form) : form_(form)
{
    balloonTimer_.setSingleShot(true);
    connect(&balloonTimer_, &QTimer::timeout, this, [this] { form_.NewsIconMessage(AppModule::NewsBalloonTimedOut); });
}

TrayIcons::~TrayIcons()
{
    balloonTimer_.stop();
    news_.reset();
    main_.reset();
}

int TrayIcons::mouseEventOf(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return AppModule::TrayLeftDown;
    case QSystemTrayIcon::DoubleClick: return AppModule::TrayLeftDoubleClick;
    case QSystemTrayIcon::Context: return AppModule::TrayRightUp;
    default: return AppModule::TrayMouseMove;
    }
}

QIcon TrayIcons::resourceIcon(const QString &name)
{
    auto it = icons_.find(name);
    if (it == icons_.end()) {
        // Read once a run: a picture that cannot be read is told once, not at every tick. The
        // desktop picks the size it shows among the icon's.
        QIcon icon;
        for (const QImage &picture : form_.ResourceIconPictures(
                 name, true,
                 QStringLiteral("Velmiro's icon in the notification area shows no picture in its place, and Velmiro "
                                "leaves the file as it is.")))
            icon.addPixmap(QPixmap::fromImage(picture));
        it = icons_.insert(name, icon);
    }
    return *it;
}

bool TrayIcons::addMain(const QString &resource, const QString &tip)
{
    platform::Tray &tray = *form_.Platform().tray;
    if (!tray.available())
        return false;
    if (!main_) {
        main_ = tray.createIcon();
        // The menu is not handed to the icon: the window decides at each right click whether it
        // is offered at all.
        main_->onActivated = [this](QSystemTrayIcon::ActivationReason r) { form_.TrayIconMessage(mouseEventOf(r)); };
    }
    mainResource_ = resource;
    mainTip_ = tip;
    main_->setIcon(resourceIcon(resource));
    main_->setToolTip(tip);
    main_->setVisible(true);
    return true;
}

void TrayIcons::updateMain(const QString &resource, const QString &tip)
{
    if (!main_)
        return;
    if (resource != mainResource_) {
        mainResource_ = resource;
        main_->setIcon(resourceIcon(resource));
    }
    if (tip != mainTip_) {
        mainTip_ = tip;
        main_->setToolTip(tip);
    }
}

// An icon removed from inside its own event goes once that event is handled.
void TrayIcons::discard(std::unique_ptr<platform::TrayIcon> icon)
{
    if (!icon)
        return;
    icon->setVisible(false);
    std::shared_ptr<platform::TrayIcon> gone(std::move(icon));
    QTimer::singleShot(0, this, [gone] {});
}

void TrayIcons::removeMain() { discard(std::move(main_)); }

bool TrayIcons::addNews(const QString &resource, const QString &tip)
{
    // The news icon goes where the main icon went.
    if (!form_.TrayAvailable)
        return false;
    if (!news_) {
        news_ = form_.Platform().tray->createIcon();
        news_->onMessageClicked = [this] { form_.NewsIconMessage(AppModule::NewsBalloonClicked); };
    }
    news_->setIcon(resourceIcon(resource));
    news_->setToolTip(tip);
    news_->setVisible(true);
    newsShown_ = true;
    return true;
}

void TrayIcons::showNewsBalloon(const QString &title, const QString &text)
{
    if (!news_)
        return;
    news_->showMessage(title, text, kBalloonTimeoutMs);
    balloonTimer_.start(kBalloonTimeoutMs);
}

void TrayIcons::removeNews()
{
    balloonTimer_.stop();
    newsShown_ = false;
    // Removed from inside its own balloon click too.
    discard(std::move(news_));
}

// ---- The tray menu --------------------------------------------------------------------------

void AppModule::BuildTrayMenu()
{
    PopupMenu1 = new ui::TPopupMenu(&form(), QStringLiteral("PopupMenu1"));
    // Most starts never open the menu; its entries cost nothing until it is.
    PopupMenu1->setItemsMaker([this] { MakeTrayMenuItems(); });
}

void AppModule::MakeTrayMenuItems()
{
    TForm1 &f = form();
    Details1 = new ui::TMenuItem(PopupMenu1, QStringLiteral("Details1"), QStringLiteral("Velmiro 2009"));
    Details1->setDefault(true);
    Details1->OnClick = [this](QObject *s) { Details1Click(s); };
    PopupMenu1->add(Details1);
    AtomicClock1 = new ui::TMenuItem(PopupMenu1, QStringLiteral("AtomicClock1"), QStringLiteral("Atomic Clock ..."));
    AtomicClock1->OnClick = [&f](QObject *s) { f.AtomicClock1Click(s); };
    PopupMenu1->add(AtomicClock1);
    // The desktop's browser, opened at a search engine.
    InternetExplorer2 =
        new ui::TMenuItem(PopupMenu1, QStringLiteral("InternetExplorer2"), QStringLiteral("Web Browser"));
    InternetExplorer2->OnClick = [&f](QObject *s) { f.InternetExplorer2Click(s); };
    PopupMenu1->add(InternetExplorer2);
    Close1 = new ui::TMenuItem(PopupMenu1, QStringLiteral("Close1"), QStringLiteral("About Velmiro ..."));
    Close1->OnClick = [this](QObject *s) { Close1Click(s); };
    PopupMenu1->add(Close1);
    PopupMenu1->add(new ui::TMenuItem(PopupMenu1, QStringLiteral("N1"), QStringLiteral("-")));
    f.BuildToolsMenu(PopupMenu1);
    About1 = new ui::TMenuItem(PopupMenu1, QStringLiteral("About1"), QStringLiteral("Exit"));
    About1->OnClick = [this](QObject *s) { About1Click(s); };
    PopupMenu1->add(About1);
    ApplyKeptMenuEntries();
}

// The main menu holds the tray menu's commands under one item, so that every command is at hand
// on a desktop without a notification area. The item shows in the bar from the start; its
// commands are made when it is first opened.
void AppModule::BuildMainMenu()
{
    auto *top = new ui::TMenuItem(MainMenu1, QStringLiteral("VL2009Menu1"), QStringLiteral("VL 2009 Menu"));
    top->setItemsMaker([this, top] { MakeMainMenuItems(top); });
    MainMenu1->add(top);
}

void AppModule::MakeMainMenuItems(ui::TMenuItem *top)
{
    TForm1 &f = form();
    auto item = [top](const char *name, const char *caption, ui::TNotifyEvent click) {
        auto *it = new ui::TMenuItem(top, QLatin1String(name), QLatin1String(caption));
        it->OnClick = std::move(click);
        top->add(it);
    };
    item("Velmiro20021", "Velmiro 2009", [this](QObject *s) { Details1Click(s); });
    item("AtomicClock2", "Atomic Clock ...", [&f](QObject *s) { f.AtomicClock1Click(s); });
    item("InternetExplorer1", "Web Browser", [&f](QObject *s) { f.InternetExplorer1Click(s); });
    item("AboutVL20021", "About Velmiro ...", [this](QObject *s) { Close1Click(s); });
    top->add(new ui::TMenuItem(top, QStringLiteral("N41"), QStringLiteral("-")));
    f.BuildToolsMenu(top);
    item("Exit1", "Exit", [this](QObject *s) { About1Click(s); });
    ApplyKeptMenuEntries();
}

// ---- What is set on the menus' entries -------------------------------------------------------

AppModule::KeptMenuEntry &AppModule::keptMenuEntry(MenuEntry entry)
{
    for (KeptMenuEntry &kept : keptMenuEntries_)
        if (kept.entry == entry)
            return kept;
    keptMenuEntries_.push_back({entry, {}, {}, {}, {}});
    return keptMenuEntries_.back();
}

void AppModule::SetMenuEntryVisible(MenuEntry entry, bool visible)
{
    keptMenuEntry(entry).visible = visible;
    if (ui::TMenuItem *item = form().*entry)
        item->setVisible(visible);
}

void AppModule::SetMenuEntryChecked(MenuEntry entry, bool checked)
{
    keptMenuEntry(entry).checked = checked;
    if (ui::TMenuItem *item = form().*entry)
        item->setChecked(checked);
}

bool AppModule::MenuEntryChecked(MenuEntry entry) const
{
    if (const ui::TMenuItem *item = form().*entry)
        return item->Checked();
    for (const KeptMenuEntry &kept : keptMenuEntries_)
        if (kept.entry == entry)
            return kept.checked.value_or(false);
    return false;
}

void AppModule::SetMenuEntryCaption(MenuEntry entry, const QString &caption)
{
    keptMenuEntry(entry).caption = caption;
    if (ui::TMenuItem *item = form().*entry)
        item->setCaption(caption);
}

void AppModule::SetMenuEntryIcon(MenuEntry entry, const QIcon &icon)
{
    keptMenuEntry(entry).icon = icon;
    if (ui::TMenuItem *item = form().*entry)
        item->setIcon(icon);
}

void AppModule::ApplyKeptMenuEntries()
{
    TForm1 &f = form();
    for (const KeptMenuEntry &kept : keptMenuEntries_) {
        ui::TMenuItem *item = f.*kept.entry;
        if (!item)
            continue;
        if (kept.visible)
            item->setVisible(*kept.visible);
        if (kept.checked)
            item->setChecked(*kept.checked);
        if (kept.caption)
            item->setCaption(*kept.caption);
        if (kept.icon)
            item->setIcon(*kept.icon);
    }
}

// ---- The main icon --------------------------------------------------------------------------

void AppModule::AddTrayIcon()
{
    TForm1 &f = form();
    if (!tray_)
        tray_ = std::make_shared<TrayIcons>(f);
    TrayIconName = QStringLiteral("NVLICON");
    if (tray_->addMain(TrayIconName, QStringLiteral("2009"))) {
        TrayAvailable = true;
        return;
    }
    // One silent retry a second later: a desktop that starts its panel after the program gets
    // the icon then. Without it the program runs on with its window (see FormClose).
    QTimer::singleShot(999, &f, [this] {
        if (tray_ && tray_->addMain(TrayIconName, form().windowTitle().left(63)))
            TrayAvailable = true;
    });
}

void AppModule::RefreshTrayIcon(const QString &Resource)
{
    TForm1 &f = form();
    TrayIconName = Resource;
    TrayIconTip = f.windowTitle().left(63);
    if (!tray_)
        tray_ = std::make_shared<TrayIcons>(f);
    tray_->updateMain(Resource, TrayIconTip);
    // The window's icon holds the picture the tray shows, also where the desktop has no
    // notification area; a picture that cannot be read leaves the one shown.
    const QIcon icon = tray_->resourceIcon(Resource);
    if (icon.cacheKey() != f.windowIcon().cacheKey() && !icon.availableSizes().isEmpty())
        f.setWindowIcon(icon);
}

void AppModule::TrayIconMessage(int Event)
{
    TForm1 &f = form();
    if (f.DeskClockShown)
        f.ShowDeskClockWindow();
    if (Event == TrayRightUp && !Terminating) {
        const QPoint at = QCursor::pos();
        f.activateWindow();
        PopupMenu1->Popup(at.x(), at.y());
    }
    if ((OneClickOpen && Event == TrayLeftDown) || (!OneClickOpen && Event == TrayLeftDoubleClick))
        Details1Click(&f);
}

void AppModule::Details1Click(QObject *)
{
    if (Terminating)
        return;
    TForm1 &f = form();
    // A hidden window shows in its normal state, which runs the form's Show.
    f.showNormal();
    f.raise();
    f.activateWindow();
}

// ---- Close and destroy ----------------------------------------------------------------------

void AppModule::FormClose(QObject *, bool &Close)
{
    TForm1 &f = form();
    Close = false;
    if (TrayAvailable) {
        f.hide();
        return;
    }
    // Without a notification area a hidden window could not be brought back from the desktop.
    const int answer = f.Platform().dialogs->messageBox(
        platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
        QStringLiteral("This desktop has no notification area to keep Velmiro in while its window is "
                       "closed.\r\rDo you want to exit Velmiro?"),
        platform::BtnYes | platform::BtnNo, platform::BtnNo);
    if (answer == platform::BtnYes)
        About1Click(&f);
}

void AppModule::FormDestroy(QObject *)
{
    if (internet_)
        internet_->cancel();
    RemoveNewsTrayIcon();
    tray_.reset();
}

// ---- The news icon --------------------------------------------------------------------------

void AppModule::AddNewsTrayIcon()
{
    TForm1 &f = form();
    if (!tray_)
        tray_ = std::make_shared<TrayIcons>(f);
    if (!tray_->addNews(QStringLiteral("QNEWS"), QStringLiteral("Velmiro update ready for download!")))
        f.Platform().dialogs->messageBox(platform::MsgKind::Information, QStringLiteral("Velmiro"),
                                         QStringLiteral("Velmiro tray icon creation failure!"), platform::BtnOk);
}

void AppModule::ShowNewsBalloon(const QString &Day, const QString &Month, const QString &Year, const QString &Version)
{
    const bool newsletter = NewsIsNewsletter != 0;
    NewsBalloonTextShown = app::NewsBalloonText(newsletter);
    NewsBalloonTitleShown = app::NewsBalloonTitle(newsletter, Day, Month, Year, Version);
    if (tray_)
        tray_->showNewsBalloon(NewsBalloonTitleShown, NewsBalloonTextShown);
}

void AppModule::NewsIconMessage(int Code)
{
    TForm1 &f = form();
    switch (Code) {
    case NewsBalloonHidden:
        // The balloon went away by itself or was closed: the icon stays, nothing is shown.
        return;
    case NewsBalloonTimedOut: RemoveNewsTrayIcon(); return;
    case NewsBalloonClicked:
        RemoveNewsTrayIcon();
        PageControl1->setActivePageIndex(pgHelp);
        // Shown in its normal state, brought to the front and above every other window.
        Details1Click(&f);
        return;
    default: return;
    }
}

void AppModule::RemoveNewsTrayIcon()
{
    if (tray_)
        tray_->removeNews();
}

bool AppModule::NewsIconShown() const { return tray_ && tray_->newsShown(); }

// ---- Exit -----------------------------------------------------------------------------------

void AppModule::About1Click(QObject *)
{
    TForm1 &f = form();
    // Diary text typed and not saved is written first, as a move to another date would; when
    // it cannot be, one box says why and lets the user choose between keeping the program open
    // with the text and ending without it.
    QString failure;
    if (!f.SaveTypedDiaryText(&failure) &&
        f.Platform().dialogs->messageBox(platform::MsgKind::Confirmation, QStringLiteral("Velmiro"),
                                         failure +
                                             QStringLiteral("\r\rDo you want to exit Velmiro anyway and lose it?"),
                                         platform::BtnYes | platform::BtnNo, platform::BtnNo) != platform::BtnYes) {
        Details1Click(&f);
        return;
    }
    Terminating = 1;
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    // A window closed before its first paint still counts its start.
    WriteStartCountIfDue(true);
    // The first run with "Run At Startup" on leaves the autostart entry behind; a failure is
    // not reported.
    if (TimesUsed == 1 && RunAtStartup)
        f.Platform().autostart->installPermanent(nullptr);
    // The astronomy library is linked in: nothing to free.
    LunarDllLoaded = false;
    // A normal end: status 0, so launchers and scripts see no failure.
    f.Platform().exitProcess(0);
}
