// Loaded into the program users run by peer_memory_bench (LD_PRELOAD), a user's clicks on the
// main window's tabs, from inside the program: on SIGUSR1 it visits every page of the window,
// then the Calendar page again, one click at a time with the event loop turning between them,
// and then writes the names of the pages it showed, in order, to the file
// VELMIRO_VISIT_PAGES_DONE names. With VELMIRO_VISIT_PAGES_TRACE set, each click that shows a
// page is written to standard error.
//
// It knows the window by its name (Form1) and its tabs only by where they are: it clicks points
// of the tab strip in turn, as a user who does not read the captions would, and notes which page
// each click shows. A page shown is given time to be built, painted and to settle before the
// next click. The strip's rows move, and the window narrows on the Mini-View page, so the points
// are worked out again before each click.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <set>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

// How long a page newly shown is left to be built, painted and to do what it starts at once,
// and how long a switch to a page shown before is.
constexpr int kNewPageMs = 1500;
constexpr int kSeenPageMs = 300;
// The steps along and up the strip, how far inside it the clicks land, and how many clicks are
// made before giving up.
constexpr int kStepX = 16, kStepY = 4, kInset = 4, kClicks = 5000;

class Visitor : public QObject {
public:
    void begin()
    {
        form_ = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Form1"))
                form_ = w;
        control_ = form_ ? form_->findChild<QWidget *>(QStringLiteral("PageControl1")) : nullptr;
        stack_ = control_ ? control_->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!stack_ || stack_->count() == 0) {
            finish(QStringLiteral("no page control\n"));
            return;
        }
        calendar_ = stack_->widget(0);
        note(stack_->currentWidget());
        QTimer::singleShot(0, this, [this] { step(); });
    }

private:
    void click(QPoint at)
    {
        const QPointF local(at), global(control_->mapToGlobal(at));
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control_, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(control_, &release);
    }

    bool note(QWidget *page)
    {
        order_ += page->objectName() + QLatin1Char('\n');
        return seen_.insert(page).second;
    }

    // Clicks along the row of tabs next to the page, right to left, until a click shows another
    // page; past its start, up the strip at its left edge until a click shows a page of another
    // row, which then lies next to the page (the row of the tab shown moves there). A page
    // shown is waited for.
    void step()
    {
        if (int(seen_.size()) == stack_->count() && stack_->currentWidget() == calendar_) {
            finish(order_);
            return;
        }
        while (clicks_ < kClicks) {
            const int bottom = stack_->geometry().top() - kInset;
            QPoint at;
            if (x_ >= control_->width()) {
                x_ = control_->width() - kInset;
            }
            if (x_ >= 0) {
                at = QPoint(x_, bottom);
                x_ -= kStepX;
            } else {
                rise_ += kStepY;
                if (bottom - rise_ <= 0) {
                    // No row above: the strip is one row, scrolled (the Mini-View page).
                    x_ = control_->width() - kInset;
                    rise_ = 0;
                    continue;
                }
                at = QPoint(kInset, bottom - rise_);
            }
            ++clicks_;
            QWidget *before = stack_->currentWidget();
            const int width = control_->width();
            click(at);
            QWidget *after = stack_->currentWidget();
            if (trace_ && after != before)
                std::fprintf(stderr, "page_visitor: a click at %d,%d: %s\n", at.x(), at.y(),
                             qPrintable(after->objectName()));
            if (after == before)
                continue;
            // The Mini-View page narrows the window to a strip of one row: that strip is swept
            // from its end until a click widens the window again, and the wide row's sweep
            // then goes on where it was.
            if (control_->width() < width) {
                resumeX_ = x_;
                x_ = control_->width() - kInset;
                rise_ = 0;
            } else if (control_->width() > width && resumeX_ >= 0) {
                x_ = resumeX_;
                resumeX_ = -1;
                rise_ = 0;
            }
            if (rise_ > 0 && !row_.count(after)) {
                x_ = control_->width() - kInset;
                rise_ = 0;
                row_.clear();
            }
            row_.insert(after);
            const bool isNew = note(after);
            QTimer::singleShot(isNew ? kNewPageMs : kSeenPageMs, this, [this] { step(); });
            return;
        }
        finish(order_ + QStringLiteral("gave up\n"));
    }

    void finish(const QString &text)
    {
        QFile file(qEnvironmentVariable("VELMIRO_VISIT_PAGES_DONE"));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    QWidget *form_ = nullptr, *control_ = nullptr, *calendar_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    std::set<QWidget *> seen_, row_;  // the pages shown, and those of the row swept
    QString order_;
    const bool trace_ = qEnvironmentVariableIsSet("VELMIRO_VISIT_PAGES_TRACE");
    int x_ = 1 << 20, rise_ = 0, clicks_ = 0, resumeX_ = -1;
};

void install()
{
    if (qEnvironmentVariableIsEmpty("VELMIRO_VISIT_PAGES_DONE") || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigaction(SIGUSR1, &action, nullptr);
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    auto *visitor = new Visitor;
    visitor->setParent(QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, visitor, [notifier, visitor] {
        char byte;
        while (read(signalPipe[0], &byte, 1) == 1) {}
        notifier->setEnabled(false);
        visitor->begin();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
