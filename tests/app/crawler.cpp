// What the crawl leaves out, and the crawl itself: the pages, menus and windows it goes
// through, each action recorded for a crash report with the modal dialogs it opens crawled from
// inside their own event loop, the order in which it takes the controls an action revealed, the
// sweeps of the buttons that act on a choice, and the fresh start each case crawls.
#include "crawler.h"

#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/date_controls.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/range_controls.h"
#include "ui/timer.h"
#include "ui/user_actions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <functional>
#include <optional>
#include <typeinfo>
#include <unistd.h>

namespace crawltest {

using testsupport::ProcessExit;

namespace {

// ---- What was being done when the process died ------------------------------------------

char lastAction[1024];
struct sigaction previousHandlers[NSIG];

void noteFatalSignal(int sig)
{
    static const char head[] = "\ncrawler: fatal signal during: ";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, head, sizeof head - 1);
    n = write(STDERR_FILENO, lastAction, strnlen(lastAction, sizeof lastAction));
    n = write(STDERR_FILENO, "\n", 1);
    void *frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    // The handler that was there (the sanitizers' own, or the default) takes the signal when
    // the fault happens again on return, or when abort() raises it again.
    sigaction(sig, &previousHandlers[sig], nullptr);
}

void setLastAction(const QString &what)
{
    const QByteArray bytes = what.toUtf8().left(sizeof lastAction - 1);
    std::memcpy(lastAction, bytes.constData(), std::size_t(bytes.size()));
    lastAction[bytes.size()] = '\0';
}

// ---- Controls and commands left out ------------------------------------------------------

struct Listed {
    const char *name;
    const char *reason;
};

// What the crawl leaves out, and why:
// - controls a user cannot reach: hidden or disabled ones (until an action shows or enables
//   them), menu entries hidden on this system (the desktop-icon and Windows-backup commands);
// - the main page control's tabs inside a page's crawl: each page is its own case, and a page
//   an action turns away from is selected again by its tab;
// - the toolkit's own dialogs (print, page setup): closed as cancelled, not crawled; printing
//   goes to the fake printer of the print tests, so its dialog is the fake's answer;
// - the preview's hook that takes the main window out of the top layer: the crawl's preview
//   document is the fake printer's, not the print engine's, which holds that hook;
// - file, folder and colour choosers and input boxes: the fake platform answers them (no file
//   chosen, cancelled, the offered text confirmed);
// - the commands that end the program and the questions answered "No" below: run by their
//   own cases at the end.

// Commands that end the program: each is triggered last in its crawl and must end it through
// the fake platform's exitProcess (which throws ProcessExit) with status 0.
const Listed kEndsProgram[] = {
    {"Exit1", "the main menu's \"Exit\""},
    {"About1", "the tray menu's \"Exit\""},
};

const Sweep kSweeps[] = {
    {"ReportsTabSheet", "SpeedButton28", {"SpeedButton37", "SpeedButton14"}},  // reports: Preview, Print
    {"Form5", "Restore5", {"Button2"}},                                        // File Operations: Execute
};

// Questions the crawl answers "No": each would end the program, which its own case below does.
const Listed kAnsweredNo[] = {
    {"Are you sure you want to restore",
     "File Operations' restores end the program after restoring (RestoresEndTheProgram)"},
};

bool inList(const QString &name, const auto &list)
{
    for (const Listed &l : list)
        if (name == QLatin1String(l.name))
            return true;
    return false;
}

// ---- The crawler --------------------------------------------------------------------------

// The class a widget really is: one without its own meta-object (a drawn box of the program's)
// shows its base's name there.
QString className(const QObject *o)
{
    int status = 0;
    char *name = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
    const QString out = status == 0 && name ? QString::fromLatin1(name) : QLatin1String(o->metaObject()->className());
    std::free(name);
    return out;
}

QString describe(const QObject *o)
{
    if (!o)
        return QStringLiteral("<gone>");
    QString name = o->objectName();
    if (name.isEmpty()) {
        if (auto *a = qobject_cast<const QAction *>(o))
            name = QLatin1Char('"') + a->text() + QLatin1Char('"');
        else if (auto *b = qobject_cast<const QAbstractButton *>(o))
            name = QLatin1Char('"') + b->text() + QLatin1Char('"');
    }
    return className(o) + QLatin1Char(' ') + name;
}

// Qt's own dialogs (print, page setup, files, colours, fonts) are the toolkit's, not the
// program's: they are closed as a user who cancels them would, not crawled.
bool isToolkitWindow(const QWidget *w)
{
    return qobject_cast<const QDialog *>(w) && className(w).startsWith(QLatin1Char('Q'));
}

}  // namespace

void watchFatalSignals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction a {};
        a.sa_handler = noteFatalSignal;
        sigemptyset(&a.sa_mask);
        sigaction(sig, &a, &previousHandlers[sig]);
    }
}

void Crawler::crawlPage(int index)
{
    TForm1 &form = *f_;
    ui::TTabSheet *sheet = form.PageControl1->Pages(index);
    const QString where = QStringLiteral("page ") + sheet->objectName();
    act(where, form.PageControl1, QStringLiteral("tab"), [&] { ui::userSelectTab(form.PageControl1, index); });
    if (ended_)
        return;
    EXPECT_EQ(form.PageControl1->ActivePageIndex(), index) << where.toStdString();
    crawlRoot(sheet, where, [this, index] { keepPageShown(index); });
}

void Crawler::monkeyOnPage(int index, quint32 seed, int budget)
{
    TForm1 &form = *f_;
    ui::TTabSheet *sheet = form.PageControl1->Pages(index);
    const QString where = QStringLiteral("page ") + sheet->objectName() + QStringLiteral(" (random)");
    QRandomGenerator random(seed);
    const int end = actions_ + budget;
    while (actions_ < end && !ended_) {
        keepPageShown(index);
        QList<QWidget *> controls;
        for (QWidget *w : sheet->findChildren<QWidget *>())
            if (reachable(w) && !w->isWindow() && kindOf(w) != None && !insideCompound(w, sheet))
                controls << w;
        if (controls.isEmpty())
            return;
        QWidget *w = controls[int(random.bounded(quint32(controls.size())))];
        odd_ = random.bounded(2) == 1;
        crawlControl(w, where);
    }
}

void Crawler::crawlMenu(QMenu *menu, const QString &where)
{
    if (auto *popup = qobject_cast<ui::TPopupMenu *>(menu)) {
        popup->MakeItems();
        if (popup->OnPopup)
            act(where, popup, QStringLiteral("open"), [&] { popup->OnPopup(popup); });
    }
    QList<QPointer<QAction>> items;
    for (QAction *a : menu->actions())
        items << a;
    QList<QPointer<QAction>> ending;
    for (const QPointer<QAction> &a : items) {
        if (ended_)
            return;
        if (!a || a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        if (inList(a->objectName(), kEndsProgram)) {
            ending << a;
            continue;
        }
        crawlMenuItem(a, where);
    }
    endings_ << ending;
}

void Crawler::crawlMenuItem(QAction *a, const QString &where)
{
    if (auto *item = qobject_cast<ui::TMenuItem *>(a))
        item->MakeItems();
    if (a->menu()) {
        crawlMenu(a->menu(), where + QStringLiteral(" > ") + a->text());
        return;
    }
    act(where, a, QStringLiteral("click"), [&] { clickEntry(a); });
}

bool Crawler::runEnding()
{
    for (const QPointer<QAction> &a : endings_) {
        if (!a)
            continue;
        const QString name = a->objectName();
        endExpected_ = true;
        act(part_, a, QStringLiteral("click (ends the program)"), [&] { clickEntry(a); });
        EXPECT_TRUE(ended_) << name.toStdString() << " did not end the program";
        EXPECT_EQ(exitCode_, 0) << name.toStdString();
        return ended_;
    }
    return false;
}

void Crawler::act(const QString &where, QObject *target, const QString &verb, const std::function<void()> &action)
{
    if (ended_)
        return;
    const QString what =
        part_ + QStringLiteral(": ") + where + QStringLiteral(": ") + describe(target) + QStringLiteral(": ") + verb;
    setLastAction(what);
    if (trace_)
        fprintf(stderr, "crawl: %s\n", qPrintable(what));
    ++actions_;
    const QList<QPointer<QWidget>> before = openWindows();
    QTimer modalWatch;
    modalWatch.setInterval(10);
    QObject::connect(&modalWatch, &QTimer::timeout, [this] { crawlModal(); });
    modalWatch.start();
    try {
        action();
        settle();
    } catch (const ProcessExit &e) {
        if (!endExpected_)
            ADD_FAILURE() << "the program ended (status " << e.code << ") on " << what.toStdString();
        ended_ = true;
        exitCode_ = e.code;
    } catch (const std::exception &e) {
        ADD_FAILURE() << "exception \"" << e.what() << "\" from " << what.toStdString();
    }
    modalWatch.stop();
    if (!ended_)
        crawlNewWindows(before, where);
}

void Crawler::passTime()
{
    testsupport::FakeClock &clock = *f_.fake->clock;
    const QDateTime now = clock.now();
    const qint64 toMidnight = now.msecsTo(now.date().addDays(1).startOfDay()) + 1000;
    for (qint64 step : {qint64(1000), qint64(60'000), qint64(3'600'000), toMidnight}) {
        clock.advance(step);
        act(QStringLiteral("time passes"), f_->Timer1, QStringLiteral("tick after %1 ms").arg(step),
            [&] { f_->Timer1Timer(f_->Timer1); });
    }
}

void Crawler::clickEntry(QAction *a)
{
    if (auto *item = qobject_cast<ui::TMenuItem *>(a))
        ui::userMenuClick(item);
    else
        a->trigger();
}

void Crawler::settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void Crawler::keepPageShown(int index)
{
    TForm1 &form = *f_;
    if (!form.isVisible())
        form.showNormal();  // what the tray's "Velmiro 2009" does
    if (form.PageControl1->ActivePageIndex() != index)
        act(QStringLiteral("page back"), form.PageControl1, QStringLiteral("tab"),
            [&] { ui::userSelectTab(form.PageControl1, index); });
}

QList<QPointer<QWidget>> Crawler::openWindows() const
{
    QList<QPointer<QWidget>> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w == f_.form.get())
            continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::ToolTip || type == Qt::Desktop)
            continue;
        if (type == Qt::Popup && !qobject_cast<QMenu *>(w))
            continue;
        out << w;
    }
    return out;
}

void Crawler::crawlNewWindows(const QList<QPointer<QWidget>> &before, const QString &where)
{
    for (const QPointer<QWidget> &w : openWindows()) {
        if (ended_ || !w || !w->isVisible() || before.contains(w))
            continue;
        if (auto *menu = qobject_cast<QMenu *>(w.data())) {
            const QString at = where + QStringLiteral(" > menu ") + describe(menu);
            if (crawledMenus_.contains(menu)) {
                menu->hide();
                continue;
            }
            crawledMenus_.insert(menu);
            menu->hide();
            crawlMenu(menu, at);
            continue;
        }
        crawlWindow(w, where);
    }
}

void Crawler::crawlModal()
{
    QWidget *m = QApplication::activeModalWidget();
    if (!m || modalsInCrawl_.contains(m))
        return;
    modalsInCrawl_.insert(m);
    QPointer<QWidget> alive(m);
    crawlWindow(alive, QStringLiteral("modal"));
    // Closed by Esc, as a user closes a dialog, or else as its close box closes it.
    if (alive && alive->isVisible()) {
        setLastAction(part_ + QStringLiteral(": Esc on ") + describe(alive));
        ui::userKey(alive, Qt::Key_Escape);
    }
    if (alive && alive->isVisible()) {
        setLastAction(part_ + QStringLiteral(": closing ") + describe(alive));
        if (auto *d = qobject_cast<QDialog *>(alive.data()))
            d->reject();
        else
            alive->close();
    }
    modalsInCrawl_.remove(m);
}

void Crawler::crawlWindow(QPointer<QWidget> w, const QString &where)
{
    if (!w)
        return;
    const QString key = className(w) + QLatin1Char('/') + w->objectName();
    if (!isToolkitWindow(w) && !crawledWindows_.contains(key) && depth_ < 4) {
        crawledWindows_.insert(key);
        ++depth_;
        const QString at = where + QStringLiteral(" > window ") + describe(w);
        crawlRoot(w, at, [this, w, at] {
            // A window the crawl closed is opened again, as the user would, for its other
            // controls.
            if (w && !w->isVisible() && !ended_)
                act(at, w, QStringLiteral("show again"), [&] { w->show(); });
        });
        --depth_;
    }
    if (w && w->isVisible() && !ended_ && !w->isModal())
        act(where, w, QStringLiteral("Esc"), [&] { ui::userKey(w, Qt::Key_Escape); });
    if (w && w->isVisible() && !ended_ && !w->isModal())
        act(where, w, QStringLiteral("close"), [&] { w->close(); });
}

bool Crawler::insideCompound(QWidget *w, QWidget *root)
{
    for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractItemView *>(p))
            return true;
        if (dynamic_cast<ui::Control *>(p) && !dynamic_cast<ui::TPanel *>(p) && !dynamic_cast<ui::TGroupBox *>(p) &&
            !dynamic_cast<ui::TScrollBox *>(p) && !dynamic_cast<ui::TTabSheet *>(p) &&
            !dynamic_cast<ui::TPageControl *>(p) && !dynamic_cast<ui::TToolBar *>(p))
            return true;
    }
    return false;
}

Crawler::Kind Crawler::kindOf(QWidget *w)
{
    if (qobject_cast<QLineEdit *>(w) || dynamic_cast<ui::TMemo *>(w) || qobject_cast<QComboBox *>(w) ||
        dynamic_cast<ui::TListBox *>(w) || dynamic_cast<ui::TListView *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
        dynamic_cast<ui::TUpDown *>(w) || dynamic_cast<ui::TTrackBar *>(w) || dynamic_cast<ui::TScrollBar *>(w) ||
        dynamic_cast<ui::TCheckBox *>(w) || dynamic_cast<ui::TRadioButton *>(w) || dynamic_cast<ui::TColorGrid *>(w) ||
        dynamic_cast<ui::TMonthCalendar *>(w))
        return Value;
    // A button of a group chooses, as a radio button does.
    if (auto *g = dynamic_cast<ui::GroupButton *>(w)) {
        auto *tool = dynamic_cast<ui::TToolButton *>(w);
        if (g->GroupIndex() > 0 || (tool && tool->Style() == ui::tbsCheck))
            return Value;
    }
    if (qobject_cast<QAbstractButton *>(w) || dynamic_cast<ui::TPageControl *>(w) || qobject_cast<QTabBar *>(w))
        return Click;
    if (auto *c = dynamic_cast<ui::Control *>(w)) {
        if (c->OnClick || c->OnDblClick || c->OnMouseDown || c->OnMouseUp || c->OnMouseMove || c->PopupMenu())
            return Mouse;
        return None;
    }
    // The program's own drawn widgets (the preview's page) take the mouse themselves.
    return className(w).startsWith(QLatin1Char('Q')) ? None : Mouse;
}

QString Crawler::signature(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text() + QLatin1Char('|') + QString::number(b->icon().cacheKey()) + QLatin1Char('|') + b->toolTip();
    return QString();
}

QWidget *Crawler::nextControl(QWidget *root)
{
    QWidget *best = nullptr;
    int bestRevealed = -1;
    Kind bestKind = None;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        auto it = seen_.find(w);
        if (it == seen_.end()) {
            it = seen_.insert(w, Seen{});
            QObject::connect(w, &QObject::destroyed, &context_, [this, w] { seen_.remove(w); });
        }
        Seen &s = *it;
        const bool now = reachable(w) && !w->isWindow();
        if (now && !s.reachable)
            s.revealed = actions_;
        s.reachable = now;
        if (!now || s.acted < 0)
            continue;
        const Kind k = kindOf(w);
        if (k == None || insideCompound(w, root) || w == f_->PageControl1) {
            s.acted = -1;  // never a control of its own
            continue;
        }
        if (s.acted > 0) {
            const QString sig = signature(w);
            if (sig == s.signature || s.acted >= kMaxActs)
                continue;
            s.revealed = actions_;
        }
        if (!best || s.revealed > bestRevealed || (s.revealed == bestRevealed && k < bestKind)) {
            best = w;
            bestRevealed = s.revealed;
            bestKind = k;
        }
    }
    if (best) {
        Seen &s = seen_[best];
        ++s.acted;
        s.signature = signature(best);
    }
    return best;
}

void Crawler::crawlRoot(QWidget *root, const QString &where, const std::function<void()> &keepShown)
{
    QPointer<QWidget> alive(root);
    while (alive && !ended_) {
        keepShown();
        if (!alive || ended_)
            return;
        QWidget *w = nextControl(alive);
        if (!w)
            break;
        crawlControl(w, where);
    }
    for (const Sweep &sweep : kSweeps)
        if (alive && !ended_ && alive->objectName() == QLatin1String(sweep.root))
            runSweep(alive, sweep, where, keepShown);
}

QList<QPointer<QWidget>> Crawler::choicesOf(QWidget *choice)
{
    const auto *group = dynamic_cast<ui::GroupButton *>(choice);
    QList<QPointer<QWidget>> out;
    for (QObject *o : choice->parent()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (auto *g = dynamic_cast<ui::GroupButton *>(w)) {
            if (group && g->GroupIndex() == group->GroupIndex())
                out << w;
        } else if (dynamic_cast<ui::TRadioButton *>(w)) {
            out << w;
        }
    }
    return out;
}

void Crawler::runSweep(QWidget *root, const Sweep &sweep, const QString &where, const std::function<void()> &keepShown)
{
    QPointer<QWidget> alive(root);
    auto *choice = root->findChild<QWidget *>(QLatin1String(sweep.choice));
    ASSERT_NE(choice, nullptr) << sweep.choice;
    for (const QPointer<QWidget> &option : choicesOf(choice)) {
        for (const char *name : sweep.buttons) {
            if (!alive || ended_ || !option)
                return;
            keepShown();
            act(where, option, QStringLiteral("choose (sweep)"), [&] {
                if (auto *radio = dynamic_cast<ui::TRadioButton *>(option.data()))
                    ui::userToggle(radio);
                else
                    ui::userClick(option);
            });
            if (!alive || ended_)
                return;
            keepShown();
            QPointer<QWidget> button = alive->findChild<QWidget *>(QLatin1String(name));
            act(where, button, QStringLiteral("click (sweep)"), [&] {
                if (button)
                    ui::userClick(button);
            });
        }
    }
}

FreshStart::FreshStart()
{
    watchFatalSignals();
    f.fake->dialogs->answerFor = [](const testsupport::ShownMessage &box) -> std::optional<int> {
        for (const Listed &q : kAnsweredNo)
            if (box.text.startsWith(QLatin1String(q.name)) && (box.buttons & platform::BtnNo))
                return platform::BtnNo;
        return std::nullopt;
    };
    previewer = std::make_unique<print::PreviewWindowRunner>(*f.fake->dialogs, f.form.get());
    document->TextOptions.PageNumText = QStringLiteral("Page %d");
    document->SetPreviewRunner(previewer.get());
    f->PreviewPrinter1 = document.get();
    f->UtilityPrinters = printers.get();
    f.start();
    QApplication::processEvents();
}

FreshStart::~FreshStart()
{
    const QString app = f.fake->file(QString());
    // The window's end writes its files, and reads some first.
    f.form.reset();
    const QStringList unlisted = reads->unlisted(app);
    EXPECT_TRUE(unlisted.isEmpty()) << "read, and not on the list of the files the program reads ("
                                    << filesread::kListFile.toStdString() << "):\n"
                                    << unlisted.join(QLatin1Char('\n')).toStdString();
}

}  // namespace crawltest
