// The crawler: from a fresh program folder where only the Calendar page is built (the normal
// start), it does what a user can do everywhere, and looks for no more than that the program
// survives it. For every page, every window or dialog a handler opens, the main menu, the tray
// menu and icon, and the window's keys, it acts on every control a user can reach (shown and
// enabled) through the user-action helpers, which take the path real input takes: clicks,
// value changes, double clicks, mouse presses and releases where a control handles them. A
// control that becomes reachable after an action (a side panel shown, a button enabled) is
// crawled next, value changes before clicks, so that text typed is there when a "Save" is
// pressed. Message boxes are answered by the fake platform; a window or dialog a handler
// opens, modal ones too, is crawled where it opens and then closed.
//
// Each case crawls one part in its own fresh start (CTest runs the cases in parallel). When
// the program crashes, the last action is written to standard error before the process goes.
#include "support/form_fixture.h"

#include "print/core/fake_printer_access.h"
#include "print/prev_form.h"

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
#include "ui/user_actions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QSystemTrayIcon>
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
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>
#include <typeinfo>
#include <unistd.h>

namespace {

using testsupport::FormFixture;
using testsupport::ProcessExit;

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

// Where one choice says what a button does (the report a "Preview" shows, the task "Execute"
// runs), the buttons are pressed after every choice, once the crawl of their page or window is
// done: a window or page (object name), one control of the choice (all buttons of its group
// are chosen in turn) and the buttons.
struct Sweep {
    const char *root;
    const char *choice;
    std::initializer_list<const char *> buttons;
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

class Crawler {
public:
    // What the crawl types and chooses: values a user would give, or the odd ones a user can
    // give as well (empty and overlong texts, the ends of every range, every item of a list).
    enum class Values { Plain, Odd };

    Crawler(FormFixture &f, QString part, Values values = Values::Plain)
        : f_(f), part_(std::move(part)), odd_(values == Values::Odd)
    {}

    // Every control of the page, the page selected by its tab as a user selects it.
    void crawlPage(int index)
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

    // The page's controls in a random order, drawn from a fixed seed, each as the crawl acts on
    // it, plain or odd values drawn too, until `budget` actions are done: orders the crawl's own
    // never takes (a button pressed again after other controls changed).
    void monkeyOnPage(int index, quint32 seed, int budget)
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

    // Every command of a menu and its submenus, the entries made as opening the menu makes them.
    void crawlMenu(QMenu *menu, const QString &where)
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

    void crawlMenuItem(QAction *a, const QString &where)
    {
        if (auto *item = qobject_cast<ui::TMenuItem *>(a))
            item->MakeItems();
        if (a->menu()) {
            crawlMenu(a->menu(), where + QStringLiteral(" > ") + a->text());
            return;
        }
        act(where, a, QStringLiteral("click"), [&] { clickEntry(a); });
    }

    // The commands that end the program, which the crawl kept for its end: the first that is
    // still there ends it. Answers whether one did.
    bool runEnding()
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

    // Runs one user action: records it for a crash report, keeps a watch for modal dialogs it
    // opens (crawled and closed from inside their own event loop), lets the events it leaves
    // run, and crawls the windows it opened.
    void act(const QString &where, QObject *target, const QString &verb, const std::function<void()> &action)
    {
        if (ended_)
            return;
        const QString what = part_ + QStringLiteral(": ") + where + QStringLiteral(": ") + describe(target) +
                             QStringLiteral(": ") + verb;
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

    // Time passes with the program left as the crawl left it: the one-second tick a second, a
    // minute, an hour later and past midnight.
    void passTime()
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

    bool ended() const { return ended_; }

private:
    // A menu entry chosen as a user chooses it: the program's own entries through their menu
    // item, others (the toolkit's) by their action.
    static void clickEntry(QAction *a)
    {
        if (auto *item = qobject_cast<ui::TMenuItem *>(a))
            ui::userMenuClick(item);
        else
            a->trigger();
    }

    // Replaces what a one-line field holds with `text`, typed; an empty text deletes it.
    static void typeOver(QLineEdit *line, const QString &text)
    {
        line->setFocus(Qt::OtherFocusReason);
        ui::userKey(line, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            ui::userKey(line, Qt::Key_Delete);
        else
            ui::userType(line, text);
    }

    // Events the action posted (deferred repaints, single-shot timers) run as the event loop
    // would run them after the user's input.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void keepPageShown(int index)
    {
        TForm1 &form = *f_;
        if (!form.isVisible())
            form.showNormal();  // what the tray's "Velmiro 2009" does
        if (form.PageControl1->ActivePageIndex() != index)
            act(QStringLiteral("page back"), form.PageControl1, QStringLiteral("tab"),
                [&] { ui::userSelectTab(form.PageControl1, index); });
    }

    // The top-level windows a user can see now (menus and tool tips aside, the main window too).
    QList<QPointer<QWidget>> openWindows() const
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

    void crawlNewWindows(const QList<QPointer<QWidget>> &before, const QString &where)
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

    void crawlModal()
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

    // A window a handler opened: crawled once per kind in this case, then closed by Esc or, when
    // that leaves it open, by its close box.
    void crawlWindow(QPointer<QWidget> w, const QString &where)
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

    // How the crawl acts on a control, in the order it prefers among those an action revealed
    // together: not at all, a value change, a click, the mouse buttons.
    enum Kind { None, Value, Click, Mouse };

    static bool insideCompound(QWidget *w, QWidget *root)
    {
        for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
            if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p) ||
                qobject_cast<QAbstractItemView *>(p))
                return true;
            if (dynamic_cast<ui::Control *>(p) && !dynamic_cast<ui::TPanel *>(p) && !dynamic_cast<ui::TGroupBox *>(p) &&
                !dynamic_cast<ui::TScrollBox *>(p) && !dynamic_cast<ui::TTabSheet *>(p) &&
                !dynamic_cast<ui::TPageControl *>(p) && !dynamic_cast<ui::TToolBar *>(p))
                return true;
        }
        return false;
    }

    static Kind kindOf(QWidget *w)
    {
        if (qobject_cast<QLineEdit *>(w) || dynamic_cast<ui::TMemo *>(w) || qobject_cast<QComboBox *>(w) ||
            dynamic_cast<ui::TListBox *>(w) || dynamic_cast<ui::TListView *>(w) ||
            qobject_cast<QAbstractSpinBox *>(w) || dynamic_cast<ui::TUpDown *>(w) || dynamic_cast<ui::TTrackBar *>(w) ||
            dynamic_cast<ui::TScrollBar *>(w) || dynamic_cast<ui::TCheckBox *>(w) ||
            dynamic_cast<ui::TRadioButton *>(w) || dynamic_cast<ui::TColorGrid *>(w) ||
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

    static bool reachable(QWidget *w) { return w->isEnabled() && w->isVisibleTo(w->window()); }

    // What a user sees of a button: a button that changes its caption, picture or hint has
    // changed what it does (the side panel's first button is "Save" in the diary views).
    static QString signature(QWidget *w)
    {
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return b->text() + QLatin1Char('|') + QString::number(b->icon().cacheKey()) + QLatin1Char('|') +
                   b->toolTip();
        return QString();
    }

    // What the crawl knows of a control.
    struct Seen {
        int revealed = 0;  // the action after which it was last found reachable (or changed)
        bool reachable = false;
        int acted = 0;  // times acted on
        QString signature;
    };

    // The next control to act on: of the controls reachable and not acted on yet (or changed
    // since), the ones the latest action revealed first, so that what an action opens is
    // explored before the rest; then value changes before clicks, then the order of creation.
    QWidget *nextControl(QWidget *root)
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

    // A control that keeps changing is acted on at most this often.
    static constexpr int kMaxActs = 3;

    void crawlRoot(QWidget *root, const QString &where, const std::function<void()> &keepShown)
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

    // The choices of a sweep: the buttons of the choice's group, in the order they were made.
    static QList<QPointer<QWidget>> choicesOf(QWidget *choice)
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

    void runSweep(QWidget *root, const Sweep &sweep, const QString &where, const std::function<void()> &keepShown)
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

    void crawlControl(QWidget *w, const QString &where)
    {
        QPointer<QWidget> alive(w);
        auto run = [&](const QString &verb, const std::function<void()> &action) {
            if (alive && !ended_)
                act(where, alive, verb, action);
        };
        if (auto *edit = dynamic_cast<ui::TEdit *>(w)) {
            for (const QString &text : editTexts()) {
                run(QStringLiteral("type \"%1\"").arg(text.left(20)), [&] { ui::userSetText(edit, text); });
                if (alive && (edit->OnKeyDown || edit->OnKeyPress))
                    run(QStringLiteral("Return"), [&] { ui::userKey(edit, Qt::Key_Return); });
            }
        } else if (auto *memo = dynamic_cast<ui::TMemo *>(w)) {
            for (const QString &text : memoTexts())
                run(QStringLiteral("type \"%1\"").arg(text.left(20)), [&] { ui::userSetText(memo, text); });
        } else if (auto *combo = dynamic_cast<ui::TComboBox *>(w)) {
            for (int i : sample(combo->Count()))
                run(QStringLiteral("choose %1").arg(i), [&] { ui::userChoose(combo, i); });
            if (combo->Style() == ui::csDropDown)
                for (const QString &text : editTexts())
                    run(QStringLiteral("type \"%1\"").arg(text.left(20)), [&] { typeOver(combo->lineEdit(), text); });
        } else if (auto *list = dynamic_cast<ui::TListBox *>(w)) {
            for (int i : sample(list->Count())) {
                run(QStringLiteral("choose %1").arg(i), [&] { ui::userChoose(list, i); });
                if (alive && list->item(i) && (list->item(i)->flags() & Qt::ItemIsUserCheckable))
                    run(QStringLiteral("tick %1").arg(i), [&] { ui::userToggleCheck(list, i); });
                if (alive && list->OnDblClick && list->item(i))
                    run(QStringLiteral("double click %1").arg(i), [&] {
                        ui::userDblClick(list,
                                         list->viewport()->mapTo(list, list->visualItemRect(list->item(i)).center()));
                    });
            }
        } else if (auto *view = dynamic_cast<ui::TListView *>(w)) {
            for (int i : sample(view->Count())) {
                auto at = [&] {
                    return view->viewport()->mapTo(view, view->visualItemRect(view->topLevelItem(i)).center());
                };
                run(QStringLiteral("click row %1").arg(i), [&] { ui::userClick(view, at()); });
                if (alive && view->OnDblClick)
                    run(QStringLiteral("double click row %1").arg(i), [&] { ui::userDblClick(view, at()); });
            }
        } else if (auto *picker = dynamic_cast<ui::TDateTimePicker *>(w)) {
            if (picker->Kind() == ui::dtkTime) {
                const QList<QTime> times =
                    odd_ ? QList<QTime>{QTime(23, 59, 59), QTime(0, 0)} : QList<QTime>{picker->Time().addSecs(3600)};
                for (QTime t : times)
                    run(QStringLiteral("time ") + t.toString(), [&] { ui::userSetTime(picker, t); });
            } else {
                const QList<QDate> dates = odd_ ? QList<QDate>{picker->MinDate(), picker->MaxDate(), QDate(2000, 2, 29)}
                                                : QList<QDate>{picker->Date().addDays(40)};
                for (QDate d : dates)
                    run(QStringLiteral("date ") + d.toString(Qt::ISODate), [&] { ui::userSetDate(picker, d); });
            }
        } else if (auto *upDown = dynamic_cast<ui::TUpDown *>(w)) {
            // Plain: a step each way; odd: past the ends of a month, a year and the range.
            for (auto [button, steps] :
                 odd_ ? QList<std::pair<ui::UpDownButton, int>>{{ui::btNext, 15}, {ui::btPrev, 30}}
                      : QList<std::pair<ui::UpDownButton, int>>{{ui::btNext, 1}, {ui::btPrev, 1}})
                run(QStringLiteral("%1 x%2").arg(button == ui::btNext ? "up" : "down").arg(steps), [&] {
                    for (int i = 0; i < steps && alive; ++i)
                        ui::userUpDown(upDown, button);
                });
        } else if (auto *bar = dynamic_cast<ui::TTrackBar *>(w)) {
            for (int p : {bar->minimum(), bar->maximum(), (bar->minimum() + bar->maximum()) / 2})
                run(QStringLiteral("slide %1").arg(p), [&] { ui::userSlide(bar, p); });
        } else if (auto *box = dynamic_cast<ui::TCheckBox *>(w)) {
            run(QStringLiteral("tick"), [&] { ui::userToggle(box); });
            run(QStringLiteral("tick again"), [&] { ui::userToggle(box); });
        } else if (auto *radio = dynamic_cast<ui::TRadioButton *>(w)) {
            run(QStringLiteral("choose"), [&] { ui::userToggle(radio); });
        } else if (auto *pages = dynamic_cast<ui::TPageControl *>(w)) {
            for (int i = 0; i < pages->PageCount(); ++i)
                run(QStringLiteral("tab %1").arg(i), [&] { ui::userSelectTab(pages, i); });
        } else if (auto *qcombo = qobject_cast<QComboBox *>(w)) {
            for (int i : sample(qcombo->count()))
                run(QStringLiteral("choose %1").arg(i), [&] { chooseInQtCombo(qcombo, i); });
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            run(QStringLiteral("up"), [&] { ui::userKey(spin, Qt::Key_Up); });
            run(QStringLiteral("down"), [&] { ui::userKey(spin, Qt::Key_Down); });
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            run(QStringLiteral("type"), [&] { typeOver(line, QStringLiteral("2")); });
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                run(QStringLiteral("tab %1").arg(i), [&] { ui::userClick(tabs, tabs->tabRect(i).center()); });
        } else if (qobject_cast<QAbstractButton *>(w) || kindOf(w) == Click) {
            run(QStringLiteral("click"), [&] { ui::userClick(w); });
            auto *c = dynamic_cast<ui::Control *>(w);
            if (alive && c && (c->OnMouseDown || c->OnMouseUp))
                mouseButtons(w, where);
        } else {
            auto *c = dynamic_cast<ui::Control *>(w);
            if (!c || c->OnClick)
                run(QStringLiteral("click"), [&] { ui::userClick(w); });
            if (alive && (!c || c->OnDblClick))
                run(QStringLiteral("double click"), [&] { ui::userDblClick(w); });
            if (alive && (!c || c->OnMouseDown || c->OnMouseUp || c->OnMouseMove || c->PopupMenu()))
                mouseButtons(w, where);
        }
        // Mouse handlers of value controls (a right click on a list, say).
        if (auto *c = dynamic_cast<ui::Control *>(alive.data());
            c && kindOf(alive) == Value && (c->OnMouseDown || c->OnMouseUp || c->OnDblClick)) {
            if (c->OnDblClick)
                run(QStringLiteral("double click"), [&] { ui::userDblClick(alive); });
            if (alive && (c->OnMouseDown || c->OnMouseUp))
                mouseButtons(alive, where);
        }
    }

    void mouseButtons(QWidget *w, const QString &where)
    {
        QPointer<QWidget> alive(w);
        const QPoint corner(w->width() / 4, w->height() / 4);
        for (ui::MouseButton b : {ui::mbLeft, ui::mbRight, ui::mbMiddle}) {
            const QString name = b == ui::mbLeft    ? QStringLiteral("left")
                                 : b == ui::mbRight ? QStringLiteral("right")
                                                    : QStringLiteral("middle");
            for (QPoint at : {QPoint(-1, -1), corner}) {
                if (!alive || ended_)
                    return;
                act(where, alive, name + QStringLiteral(" down, move, up"), [&] {
                    ui::userMouseDown(alive, b, Qt::NoModifier, at);
                    if (alive)
                        ui::userMouseMove(alive, at + QPoint(3, 2),
                                          b == ui::mbLeft    ? Qt::LeftButton
                                          : b == ui::mbRight ? Qt::RightButton
                                                             : Qt::MiddleButton);
                    if (alive)
                        ui::userMouseUp(alive, b, Qt::NoModifier, at + QPoint(3, 2));
                });
            }
        }
    }

    static void chooseInQtCombo(QComboBox *combo, int index)
    {
        if (!reachable(combo))
            return;
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        view->setCurrentIndex(view->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
        ui::userKey(view, Qt::Key_Return);
        if (view->isVisible())
            combo->hidePopup();
    }

    // The items a crawl chooses from a list: all of a short one (odd: of one of up to 60),
    // else its ends and middle.
    QList<int> sample(int count) const
    {
        if (count <= (odd_ ? 60 : 8)) {
            QList<int> all;
            for (int i = 0; i < count; ++i)
                all << i;
            return all;
        }
        return {0, 1, count / 2, count - 2, count - 1};
    }

    // What is typed into a one-line field, in order: the last is what the field keeps for the
    // clicks that follow.
    QStringList editTexts() const
    {
        if (!odd_)
            return {QStringLiteral("12")};
        return {QString(),
                QStringLiteral("abc;=[]\"\\"),
                QStringLiteral("-99999"),
                QStringLiteral("99999999999999999999"),
                QString(300, QLatin1Char('9')),
                QStringLiteral("1.5e308"),
                QStringLiteral("0")};
    }

    QStringList memoTexts() const
    {
        if (!odd_)
            return {QStringLiteral("A line the crawler typed")};
        QString lines;
        for (int i = 0; i < 400; ++i)
            lines += QStringLiteral("[Line %1]=\"x\";\t\u00e9\u20ac\U0001F600 ").arg(i) + QLatin1Char('\n');
        return {QString(), lines};
    }

    FormFixture &f_;
    QString part_;
    QObject context_;  // the crawler's connections end with it
    bool odd_ = false;
    bool ended_ = false;
    bool endExpected_ = false;
    int exitCode_ = -1;
    int actions_ = 0;
    int depth_ = 0;
    // VELMIRO_CRAWL_TRACE=1 lists every action as it is done.
    const bool trace_ = qEnvironmentVariableIntValue("VELMIRO_CRAWL_TRACE") == 1;
    QHash<QWidget *, Seen> seen_;
    QSet<QString> crawledWindows_;
    QSet<QMenu *> crawledMenus_;
    QSet<QWidget *> modalsInCrawl_;
    QList<QPointer<QAction>> endings_;
};

// A fresh start on a desktop with a notification area: only the Calendar page is built.
struct FreshStart {
    // Printing goes to a fake printer, which paints its pages into pictures: a test prints
    // nothing on a real printer and writes no file. The preview is the program's own window.
    std::unique_ptr<printtest::FakePrinterAccess> printers =
        std::make_unique<printtest::FakePrinterAccess>(printtest::FakePrinterAccess::withPrinter(100, 100));
    std::unique_ptr<print::PreviewWindowRunner> previewer;
    std::unique_ptr<print::TPreviewPrinter> document = std::make_unique<print::TPreviewPrinter>(*printers);
    // A display that lets the program read the screen (the magnifier, the snapshots).
    FormFixture f{[](testsupport::FakePlatform &p) {
                      p.tray->present = true;
                      p.machine->screenPicture = QImage(1024, 768, QImage::Format_RGB32);
                      p.machine->screenPicture.fill(Qt::darkCyan);
                  },
                  true, true};
    FreshStart()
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
};

// ---- The cases -----------------------------------------------------------------------------

// A page's name in a case's name.
std::string pageName(int index)
{
    static const char *const names[PageCount] = {"Calendar",    "MoonPhases", "Events",   "Astronomy", "OnThisDay",
                                                 "Location",    "Sundial",    "Clocks",   "Convert",   "Reports",
                                                 "EventEditor", "Contacts",   "MiniView", "RSS",       "Planets",
                                                 "Options",     "NaturePack", "Help",     "About"};
    return names[index];
}

// A page crawled with plain values or with odd ones.
using PageCrawl = std::tuple<int, Crawler::Values>;

void PrintTo(Crawler::Values values, std::ostream *os) { *os << (values == Crawler::Values::Odd ? "odd" : "plain"); }

class CrawlPage : public ::testing::TestWithParam<PageCrawl> {};

TEST_P(CrawlPage, EveryControlAndEveryWindowItOpens)
{
    const auto [page, values] = GetParam();
    FreshStart s;
    ASSERT_EQ(s.f->PageControl1->ActivePageIndex(), int(pgCalendar));
    Crawler c(s.f, QStringLiteral("page %1").arg(page), values);
    c.crawlPage(page);
    c.passTime();
    EXPECT_FALSE(c.ended()) << "the program ended";
}

std::string pageCrawlName(const ::testing::TestParamInfo<PageCrawl> &info)
{
    return pageName(std::get<0>(info.param)) +
           (std::get<1>(info.param) == Crawler::Values::Odd ? "_OddValues" : "_PlainValues");
}

INSTANTIATE_TEST_SUITE_P(Crawler, CrawlPage,
                         ::testing::Combine(::testing::Range(0, int(PageCount)),
                                            ::testing::Values(Crawler::Values::Plain, Crawler::Values::Odd)),
                         pageCrawlName);

// Each page's controls in a random order of a fixed seed (from the page's index).
class CrawlRandomly : public ::testing::TestWithParam<int> {};

TEST_P(CrawlRandomly, ThePageInARandomOrder)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("random on page %1").arg(GetParam()));
    c.act(QStringLiteral("random"), s.f->PageControl1, QStringLiteral("tab"),
          [&] { ui::userSelectTab(s.f->PageControl1, GetParam()); });
    // VELMIRO_CRAWL_SEED shifts the seeds, to explore other orders by hand.
    const quint32 shift = quint32(qEnvironmentVariableIntValue("VELMIRO_CRAWL_SEED")) * PageCount;
    c.monkeyOnPage(GetParam(), quint32(GetParam()) + 1 + shift, 250);
    c.passTime();
    EXPECT_FALSE(c.ended()) << "the program ended";
}

std::string randomCrawlName(const ::testing::TestParamInfo<int> &info) { return pageName(info.param); }

INSTANTIATE_TEST_SUITE_P(Crawler, CrawlRandomly, ::testing::Range(0, int(PageCount)), randomCrawlName);

// Tours: several pages crawled one after the other in one start, each over what the pages
// before it left (pages built, options changed, windows opened). Tour k takes the pages k,
// k + 3, k + 6 ..., so that each crosses the subsystems.
class CrawlTour : public ::testing::TestWithParam<int> {};

TEST_P(CrawlTour, PagesOneAfterTheOther)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("tour %1").arg(GetParam()));
    for (int page = GetParam(); page < PageCount && !c.ended(); page += 3)
        c.crawlPage(page);
    c.passTime();
    EXPECT_FALSE(c.ended()) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Crawler, CrawlTour, ::testing::Range(0, 3));

TEST(Crawler, MainMenu)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("main menu"));
    ui::TMenuItem *top = s.f->MainMenu1->Items(0);
    top->MakeItems();
    c.crawlMenu(top->menu(), QStringLiteral("main menu"));
    ASSERT_FALSE(c.ended()) << "the program ended before its Exit";
    EXPECT_TRUE(c.runEnding());
}

TEST(Crawler, TrayMenuAndIcon)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("tray"));
    // The icon: a click, a double click, the right button (which opens the tray menu, crawled
    // as it opens) and the middle button, each on a window shown and on one hidden.
    ASSERT_FALSE(s.f.fake->tray->icons->isEmpty());
    for (bool hidden : {false, true})
        for (auto reason : {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Context,
                            QSystemTrayIcon::MiddleClick}) {
            if (hidden)
                s.f->hide();
            for (testsupport::FakeTrayIcon *icon : *s.f.fake->tray->icons)
                if (icon->onActivated)
                    c.act(QStringLiteral("tray icon"), s.f.form.get(), QStringLiteral("activated %1").arg(int(reason)),
                          [&] { icon->onActivated(reason); });
        }
    for (testsupport::FakeTrayIcon *icon : *s.f.fake->tray->icons)
        if (icon->onMessageClicked)
            c.act(QStringLiteral("tray icon"), s.f.form.get(), QStringLiteral("balloon click"),
                  [&] { icon->onMessageClicked(); });
    c.crawlMenu(s.f->PopupMenu1, QStringLiteral("tray menu"));
    ASSERT_FALSE(c.ended()) << "the program ended before its Exit";
    EXPECT_TRUE(c.runEnding());
}

// The window's keys on every page: F1 (the page's help), Shift+F1 and Shift+Esc (snapshots)
// and Esc, which closes the window to the tray; and the mouse on a free spot of each page.
TEST(Crawler, KeysOnEveryPage)
{
    FreshStart s;
    Crawler c(s.f, QStringLiteral("keys"));
    TForm1 &form = *s.f;
    struct Key {
        int key;
        Qt::KeyboardModifiers mods;
        const char *name;
    };
    const Key keys[] = {{Qt::Key_F1, Qt::NoModifier, "F1"},
                        {Qt::Key_F1, Qt::ShiftModifier, "Shift+F1"},
                        {Qt::Key_Escape, Qt::ShiftModifier, "Shift+Esc"},
                        {Qt::Key_Escape, Qt::NoModifier, "Esc"}};
    for (int page = 0; page < PageCount && !c.ended(); ++page) {
        c.act(QStringLiteral("keys"), form.PageControl1, QStringLiteral("tab %1").arg(page),
              [&] { ui::userSelectTab(form.PageControl1, page); });
        // A spot of the page with no control on it passes the mouse on to the window: the right
        // button returns to today, a double click moves the window.
        ui::TTabSheet *sheet = form.PageControl1->Pages(page);
        QPoint spot(-1, -1);
        for (int y = 4; y < sheet->height() && spot.x() < 0; y += 8)
            for (int x = 4; x < sheet->width() && spot.x() < 0; x += 8)
                if (!sheet->childAt(QPoint(x, y)))
                    spot = QPoint(x, y);
        if (spot.x() >= 0) {
            c.act(QStringLiteral("page %1").arg(page), sheet, QStringLiteral("right click on a free spot"), [&] {
                ui::userMouseDown(sheet, ui::mbRight, Qt::NoModifier, spot);
                ui::userMouseUp(sheet, ui::mbRight, Qt::NoModifier, spot);
            });
            c.act(QStringLiteral("page %1").arg(page), sheet, QStringLiteral("double click on a free spot"),
                  [&] { ui::userDblClick(sheet, spot); });
        }
        for (const Key &k : keys) {
            if (!form.isVisible())
                form.showNormal();
            // Keys go to the control with the focus and, unused there, on to the window.
            QWidget *focus = QApplication::focusWidget();
            QWidget *to = focus && focus->window() == &form ? focus : &form;
            c.act(QStringLiteral("page %1").arg(page), to, QLatin1String(k.name),
                  [&] { ui::userKey(to, k.key, k.mods); });
        }
        EXPECT_FALSE(form.isVisible()) << "Esc did not close the window to the tray on page " << page;
    }
    // The window's close box closes it to the tray as well.
    form.showNormal();
    c.act(QStringLiteral("window"), &form, QStringLiteral("close box"), [&] { form.close(); });
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(c.ended()) << "the program ended";
}

// Without a notification area Esc asks whether to end the program: "No" keeps it, "Yes" ends it.
TEST(Crawler, EscWithoutTray)
{
    watchFatalSignals();
    FormFixture f{[](testsupport::FakePlatform &) {}, true, true};
    f.start();
    f.fake->dialogs->answers = {platform::BtnNo, platform::BtnYes};
    Crawler c(f, QStringLiteral("Esc without tray"));
    c.act(QStringLiteral("keys"), f.form.get(), QStringLiteral("Esc, answered No"),
          [&] { ui::userKey(f.form.get(), Qt::Key_Escape); });
    ASSERT_FALSE(c.ended());
    EXPECT_TRUE(f->isVisible());
    try {
        ui::userKey(f.form.get(), Qt::Key_Escape);
        ADD_FAILURE() << "Esc answered Yes did not end the program";
    } catch (const ProcessExit &e) {
        EXPECT_EQ(e.code, 0);
    }
}

}  // namespace

namespace {

// File Operations' restores, answered "Yes", restore and end the program (status 1), through
// the fake platform's exitProcess.
TEST(Crawler, RestoresEndTheProgram)
{
    for (const char *option : {"Restore1", "Restore2", "Restore4"}) {
        SCOPED_TRACE(option);
        FreshStart s;
        s.f.fake->dialogs->answerFor = nullptr;
        ui::userSelectTab(s.f->PageControl1, pgHelp);
        ui::userClick(s.f->findChild<ui::TButton *>(QStringLiteral("Button19")));
        QWidget *operations = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Form5") && w->isVisible())
                operations = w;
        ASSERT_NE(operations, nullptr);
        ui::userToggle(operations->findChild<ui::TRadioButton *>(QLatin1String(option)));
        try {
            ui::userClick(operations->findChild<ui::TButton *>(QStringLiteral("Button2")));
            ADD_FAILURE() << "the restore did not end the program";
        } catch (const ProcessExit &e) {
            EXPECT_EQ(e.code, 1);
        }
    }
}

}  // namespace
