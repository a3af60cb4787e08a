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
#include "ui/user_actions.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSystemTrayIcon>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <execinfo.h>
#include <functional>
#include <set>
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

struct LeftOut {
    const char *name;
    const char *reason;
};

// Controls the crawler does not act on, by object name, each with its reason.
const LeftOut kLeftOut[] = {
    {"PageControl1", "the main page control: each page is crawled by its own case, selected by its tab"},
};

// Commands that end the program: each is triggered last in its crawl and must end it through
// the fake platform's exitProcess (which throws ProcessExit) with status 0.
const LeftOut kEndsProgram[] = {
    {"Exit1", "the main menu's \"Exit\""},
    {"About1", "the tray menu's \"Exit\""},
};

bool inList(const QString &name, const auto &list)
{
    for (const LeftOut &l : list)
        if (name == QLatin1String(l.name))
            return true;
    return false;
}

// ---- The crawler --------------------------------------------------------------------------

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
    return QLatin1String(o->metaObject()->className()) + QLatin1Char(' ') + name;
}

// Qt's own dialogs (print, page setup, files, colours, fonts) are the toolkit's, not the
// program's: they are closed as a user who cancels them would, not crawled.
bool isToolkitWindow(const QWidget *w)
{
    const char *cls = w->metaObject()->className();
    return cls[0] == 'Q' && cls[1] != '_';
}

class Crawler {
public:
    explicit Crawler(FormFixture &f, QString part) : f_(f), part_(std::move(part)) {}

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
        auto *item = qobject_cast<ui::TMenuItem *>(a);
        if (item)
            item->MakeItems();
        if (a->menu()) {
            crawlMenu(a->menu(), where + QStringLiteral(" > ") + a->text());
            return;
        }
        act(where, a, QStringLiteral("click"), [&] {
            if (item)
                ui::userMenuClick(item);
            else
                a->trigger();
        });
    }

    // The commands that end the program, which the crawl kept for its end: the first that is
    // still there ends it. Answers whether one did.
    bool runEnding()
    {
        for (const QPointer<QAction> &a : endings_) {
            if (!a)
                continue;
            const QString name = a->objectName();
            act(part_, a, QStringLiteral("click (ends the program)"), [&] {
                if (auto *item = qobject_cast<ui::TMenuItem *>(a.data()))
                    ui::userMenuClick(item);
                else
                    a->trigger();
            });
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
            if (!QString(what).contains(QLatin1String("(ends the program)")))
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

    bool ended() const { return ended_; }
    int actions() const { return actions_; }

private:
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
        if (alive) {
            setLastAction(part_ + QStringLiteral(": closing ") + describe(alive));
            if (auto *d = qobject_cast<QDialog *>(alive.data()))
                d->reject();
            else
                alive->close();
        }
        modalsInCrawl_.remove(m);
    }

    // A window a handler opened: crawled once per kind in this case, then closed as its close
    // box closes it.
    void crawlWindow(QPointer<QWidget> w, const QString &where)
    {
        if (!w)
            return;
        const QString key = QLatin1String(w->metaObject()->className()) + QLatin1Char('/') + w->objectName();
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
            act(where, w, QStringLiteral("close"), [&] { w->close(); });
    }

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
            dynamic_cast<ui::TListBox *>(w) || dynamic_cast<ui::TListView *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
            dynamic_cast<ui::TUpDown *>(w) || dynamic_cast<ui::TTrackBar *>(w) || dynamic_cast<ui::TScrollBar *>(w) ||
            dynamic_cast<ui::TCheckBox *>(w) || dynamic_cast<ui::TRadioButton *>(w) ||
            dynamic_cast<ui::TColorGrid *>(w) || dynamic_cast<ui::TMonthCalendar *>(w))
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
        const char *cls = w->metaObject()->className();
        return cls[0] == 'Q' ? None : Mouse;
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
            if (k == None || insideCompound(w, root) || inList(w->objectName(), kLeftOut)) {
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
                return;
            crawlControl(w, where);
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
            run(QStringLiteral("type"), [&] { ui::userSetText(edit, QStringLiteral("12")); });
            if (edit->OnKeyDown || edit->OnKeyPress)
                run(QStringLiteral("Return"), [&] { ui::userKey(edit, Qt::Key_Return); });
        } else if (auto *memo = dynamic_cast<ui::TMemo *>(w)) {
            run(QStringLiteral("type"), [&] { ui::userSetText(memo, QStringLiteral("A line the crawler typed")); });
        } else if (auto *combo = dynamic_cast<ui::TComboBox *>(w)) {
            for (int i : sample(combo->Count()))
                run(QStringLiteral("choose %1").arg(i), [&] { ui::userChoose(combo, i); });
            if (combo->Style() == ui::csDropDown)
                run(QStringLiteral("type"), [&] { ui::userType(combo->lineEdit(), QStringLiteral("1")); });
        } else if (auto *list = dynamic_cast<ui::TListBox *>(w)) {
            for (int i : sample(list->Count())) {
                run(QStringLiteral("choose %1").arg(i), [&] { ui::userChoose(list, i); });
                if (alive && list->item(i) && (list->item(i)->flags() & Qt::ItemIsUserCheckable))
                    run(QStringLiteral("tick %1").arg(i), [&] { ui::userToggleCheck(list, i); });
                if (alive && list->OnDblClick && list->item(i))
                    run(QStringLiteral("double click %1").arg(i), [&] {
                        ui::userDblClick(list, list->viewport()->mapTo(list, list->visualItemRect(list->item(i)).center()));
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
            if (picker->Kind() == ui::dtkTime)
                run(QStringLiteral("time"), [&] { ui::userSetTime(picker, picker->Time().addSecs(3600)); });
            else
                run(QStringLiteral("date"), [&] { ui::userSetDate(picker, picker->Date().addDays(40)); });
        } else if (auto *upDown = dynamic_cast<ui::TUpDown *>(w)) {
            run(QStringLiteral("up"), [&] { ui::userUpDown(upDown, ui::btNext); });
            run(QStringLiteral("down"), [&] { ui::userUpDown(upDown, ui::btPrev); });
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
            run(QStringLiteral("type"), [&] {
                line->setFocus(Qt::OtherFocusReason);
                ui::userKey(line, Qt::Key_A, Qt::ControlModifier);
                ui::userKey(line, 0, Qt::NoModifier, QStringLiteral("2"));
            });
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
            const QString name = b == ui::mbLeft ? QStringLiteral("left") : b == ui::mbRight ? QStringLiteral("right")
                                                                                              : QStringLiteral("middle");
            for (QPoint at : {QPoint(-1, -1), corner}) {
                if (!alive || ended_)
                    return;
                act(where, alive, name + QStringLiteral(" down, move, up"), [&] {
                    ui::userMouseDown(alive, b, Qt::NoModifier, at);
                    if (alive)
                        ui::userMouseMove(alive, at + QPoint(3, 2),
                                          b == ui::mbLeft ? Qt::LeftButton : b == ui::mbRight ? Qt::RightButton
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

    // The items a crawl chooses from a list: all of a short one, else its ends and middle.
    static QList<int> sample(int count)
    {
        if (count <= 8) {
            QList<int> all;
            for (int i = 0; i < count; ++i)
                all << i;
            return all;
        }
        return {0, 1, count / 2, count - 1};
    }

    FormFixture &f_;
    QString part_;
    QObject context_;  // the crawler's connections end with it
    bool ended_ = false;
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
    FormFixture f{[](testsupport::FakePlatform &p) { p.tray->present = true; }, true, true};
    FreshStart()
    {
        watchFatalSignals();
        f.start();
        QApplication::processEvents();
    }
};

// ---- The cases -----------------------------------------------------------------------------

class CrawlPage : public ::testing::TestWithParam<int> {};

TEST_P(CrawlPage, EveryControlAndEveryWindowItOpens)
{
    FreshStart s;
    ASSERT_EQ(s.f->PageControl1->ActivePageIndex(), int(pgCalendar));
    Crawler c(s.f, QStringLiteral("page %1").arg(GetParam()));
    c.crawlPage(GetParam());
    EXPECT_FALSE(c.ended()) << "the program ended";
    EXPECT_GT(c.actions(), 1);
}

std::string pageName(const ::testing::TestParamInfo<int> &info)
{
    static const char *const names[PageCount] = {
        "Calendar", "MoonPhases", "Events", "Astronomy", "OnThisDay", "Location",   "Sundial",
        "Clocks",   "Convert",    "Reports", "EventEditor", "Contacts", "MiniView", "RSS",
        "Planets",  "Options",    "NaturePack", "Help", "About"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Crawler, CrawlPage, ::testing::Range(0, int(PageCount)), pageName);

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
// and Esc, which closes the window to the tray.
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
