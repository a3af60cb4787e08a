// The crawler: from a fresh program folder where only the Calendar page is built (the normal
// start), it does what a user can do everywhere, and looks for no more than that the program
// survives it. It acts on every control a user can reach (shown and enabled) through the
// user-action helpers, which take the path real input takes: clicks, value changes, double
// clicks, mouse presses and releases where a control handles them. A control that becomes
// reachable after an action (a side panel shown, a button enabled) is crawled next, value
// changes before clicks, so that text typed is there when a "Save" is pressed. Message boxes are
// answered by the fake platform; a window or dialog a handler opens, modal ones too, is crawled
// where it opens and then closed. When the program crashes, the last action is written to
// standard error before the process goes.
//
// crawler.cpp holds what the crawl leaves out and the crawl itself (pages, menus, windows, the
// order of the controls); crawler_actions.cpp how it acts on each kind of control.
#pragma once

#include "files_read.h"
#include "print/core/fake_printer_access.h"
#include "print/prev_form.h"
#include "support/form_fixture.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QWidget;

namespace crawltest {

using testsupport::FormFixture;

// What was being done when the process died goes to standard error: the handlers for the fatal
// signals, installed once.
void watchFatalSignals();

// Where one choice says what a button does (the report a "Preview" shows, the task "Execute"
// runs), the buttons are pressed after every choice, once the crawl of their page or window is
// done: a window or page (object name), one control of the choice (all buttons of its group
// are chosen in turn) and the buttons.
struct Sweep {
    const char *root;
    const char *choice;
    std::initializer_list<const char *> buttons;
};

class Crawler {
public:
    // What the crawl types and chooses: values a user would give, or the odd ones a user can
    // give as well (empty and overlong texts, the ends of every range, every item of a list).
    enum class Values { Plain, Odd };

    Crawler(FormFixture &f, QString part, Values values = Values::Plain)
        : f_(f), part_(std::move(part)), odd_(values == Values::Odd)
    {}

    // Every control of the page, the page selected by its tab as a user selects it.
    void crawlPage(int index);

    // The page's controls in a random order, drawn from a fixed seed, each as the crawl acts on
    // it, plain or odd values drawn too, until `budget` actions are done: orders the crawl's own
    // never takes (a button pressed again after other controls changed).
    void monkeyOnPage(int index, quint32 seed, int budget);

    // Every command of a menu and its submenus, the entries made as opening the menu makes them.
    void crawlMenu(QMenu *menu, const QString &where);

    void crawlMenuItem(QAction *a, const QString &where);

    // The commands that end the program, which the crawl kept for its end: the first that is
    // still there ends it. Answers whether one did.
    bool runEnding();

    // Runs one user action: records it for a crash report, keeps a watch for modal dialogs it
    // opens (crawled and closed from inside their own event loop), lets the events it leaves
    // run, and crawls the windows it opened.
    void act(const QString &where, QObject *target, const QString &verb, const std::function<void()> &action);

    // Time passes with the program left as the crawl left it: the one-second tick a second, a
    // minute, an hour later and past midnight.
    void passTime();

    bool ended() const { return ended_; }

private:
    // A menu entry chosen as a user chooses it: the program's own entries through their menu
    // item, others (the toolkit's) by their action.
    static void clickEntry(QAction *a);

    // Replaces what a one-line field holds with `text`, typed; an empty text deletes it.
    static void typeOver(QLineEdit *line, const QString &text);

    // Events the action posted (deferred repaints, single-shot timers) run as the event loop
    // would run them after the user's input.
    static void settle();

    void keepPageShown(int index);

    // The top-level windows a user can see now (menus and tool tips aside, the main window too).
    QList<QPointer<QWidget>> openWindows() const;

    void crawlNewWindows(const QList<QPointer<QWidget>> &before, const QString &where);

    void crawlModal();

    // A window a handler opened: crawled once per kind in this case, then closed by Esc or, when
    // that leaves it open, by its close box.
    void crawlWindow(QPointer<QWidget> w, const QString &where);

    // How the crawl acts on a control, in the order it prefers among those an action revealed
    // together: not at all, a value change, a click, the mouse buttons.
    enum Kind { None, Value, Click, Mouse };

    static bool insideCompound(QWidget *w, QWidget *root);

    static Kind kindOf(QWidget *w);

    static bool reachable(QWidget *w) { return w->isEnabled() && w->isVisibleTo(w->window()); }

    // What a user sees of a button: a button that changes its caption, picture or hint has
    // changed what it does (the side panel's first button is "Save" in the diary views).
    static QString signature(QWidget *w);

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
    QWidget *nextControl(QWidget *root);

    // A control that keeps changing is acted on at most this often.
    static constexpr int kMaxActs = 3;

    void crawlRoot(QWidget *root, const QString &where, const std::function<void()> &keepShown);

    // The choices of a sweep: the buttons of the choice's group, in the order they were made.
    static QList<QPointer<QWidget>> choicesOf(QWidget *choice);

    void runSweep(QWidget *root, const Sweep &sweep, const QString &where, const std::function<void()> &keepShown);

    void crawlControl(QWidget *w, const QString &where);

    void mouseButtons(QWidget *w, const QString &where);

    static void chooseInQtCombo(QComboBox *combo, int index);

    // The items a crawl chooses from a list: all of a short one (odd: of one of up to 60),
    // else its ends and middle.
    QList<int> sample(int count) const;

    // What is typed into a one-line field, in order: the last is what the field keeps for the
    // clicks that follow.
    QStringList editTexts() const;

    QStringList memoTexts() const;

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

// The values of a crawl as a case's parameter shows them.
inline void PrintTo(Crawler::Values values, std::ostream *os)
{
    *os << (values == Crawler::Values::Odd ? "odd" : "plain");
}

// A fresh start on a desktop with a notification area: only the Calendar page is built. What
// the start and the crawl read in the program folder is on the list of the files the program
// reads (files_read.h), which the damage table damages each way: a file read anew fails here
// until it is listed there, and the damage table asks for its row.
struct FreshStart {
    // Before the window, whose making reads the first files; checked when the case ends.
    std::unique_ptr<filesread::Watch> reads = std::make_unique<filesread::Watch>();
    // Printing goes to a fake printer, which paints its pages into pictures: a test prints
    // nothing on a real printer and writes no file. The preview is the program's own window.
    std::unique_ptr<printtest::FakePrinterAccess> printers =
        std::make_unique<printtest::FakePrinterAccess>(printtest::FakePrinterAccess::withPrinter(100, 100));
    std::unique_ptr<print::PreviewWindowRunner> previewer;
    std::unique_ptr<print::TPreviewPrinter> document = std::make_unique<print::TPreviewPrinter>(*printers);
    // A display that lets the program read the screen (the magnifier, the snapshots). The
    // factory's folder has never started: no installation record, and its first start makes
    // the copies File Operations' restores take.
    FormFixture f{[](testsupport::FakePlatform &p) {
                      p.forgetInstallation();
                      p.tray->present = true;
                      p.machine->screenPicture = QImage(1024, 768, QImage::Format_RGB32);
                      p.machine->screenPicture.fill(Qt::darkCyan);
                  },
                  true, true};
    FreshStart();
    ~FreshStart();
    FreshStart(const FreshStart &) = delete;
    FreshStart &operator=(const FreshStart &) = delete;
};

}  // namespace crawltest
