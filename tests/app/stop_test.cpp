// Every stop of the program shows one message and nothing runs behind it: whether it comes
// before the window's start (the program folder could not be set up), during the start (a
// missing or unreadable file, the fonts, the system date) or while the program runs (an
// unexpected error, a File Operations restore that closes the program), the one-second tick and
// every other timer of the program are halted before the box opens, so that no tick, and no
// second box, comes while the user reads it.
#include "app/startup_modes.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"
#include "support/unreadable_file.h"
#include "ui/buttons.h"
#include "ui/timer.h"
#include "utilities/file_operations_form.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <set>

using testsupport::FormFixture;
using testsupport::ProcessExit;

namespace {

// The timers of the program that run now: the main window's and those of every window of the
// program (the desk clock, the clock synchronisation, ...).
QStringList runningTimers()
{
    std::set<QObject *> seen;
    QStringList running;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (ui::TTimer *t : window->findChildren<ui::TTimer *>())
            if (seen.insert(t).second && t->isRunning())
                running << t->parent()->objectName() + QLatin1Char('.') + t->objectName();
        for (QTimer *t : window->findChildren<QTimer *>())
            if (seen.insert(t).second && t->isActive() && !t->isSingleShot())
                running << t->parent()->objectName() + QStringLiteral(".QTimer");
    }
    return running;
}

// What runs while a stop's box is open. Armed, the first box shown is the stop's: while it is
// open the events run for three seconds of the clock (which moves on a second four times a
// second), as under a modal box a user reads; what shows meanwhile is kept.
struct UnderTheStop {
    UnderTheStop(testsupport::FakePlatform &fake, TForm1 &form) : fake_(fake), form_(form)
    {
        fake_.net->online = false;  // the internet task stays quiet
        fake_.dialogs->whileShown = [this](const testsupport::ShownMessage &box) { opened(box); };
    }

    bool armed = false;
    QString stopBox;           // the stop's own message
    QStringList behind;        // boxes opened while it was open
    QStringList running;       // timers running when it opened
    bool ticked = false;       // a pass of the tick ran while it was open
    bool endedBehind = false;  // something behind it ended the program

private:
    void opened(const testsupport::ShownMessage &box)
    {
        // A question before the stop (a restore's "Are you sure") is no stop.
        if (!armed || (stopBox.isNull() && box.kind == platform::MsgKind::Confirmation))
            return;
        if (!stopBox.isNull()) {
            behind << box.text;
            return;
        }
        stopBox = box.text;
        running = runningTimers();
        const QDateTime lastPass = form_.PrevTickTime;
        QElapsedTimer t;
        t.start();
        int moved = 0;
        try {
            while (t.elapsed() < 3000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                for (; moved < t.elapsed() / 250; ++moved)
                    fake_.clock->advance(1000);
            }
        } catch (const ProcessExit &) {
            endedBehind = true;
        }
        ticked = form_.PrevTickTime != lastPass;
    }

    testsupport::FakePlatform &fake_;
    TForm1 &form_;
};

struct StopCase {
    const char *name;
    bool startFirst;  // the stop comes while the started program runs
    // Prepares the program folder (before the window is made); may be empty.
    std::function<void(testsupport::FakePlatform &)> prepare;
    // Runs what stops the program; answers its exit code (-1: it went on).
    std::function<int(FormFixture &, UnderTheStop &)> stop;
};

int runStart(FormFixture &f, UnderTheStop &under)
{
    under.armed = true;
    try {
        f->FormCreate(f.form.get());
    } catch (const ProcessExit &e) {
        return e.code;
    }
    return -1;
}

void removeFile(testsupport::FakePlatform &p, const char *relative) { ASSERT_TRUE(QFile::remove(p.file(relative))); }

}  // namespace

TEST(Stop, EveryStopShowsOneMessageAndNothingRunsBehindIt)
{
    const StopCase cases[] = {
        {"the program folder cannot be set up before the window's start", false,
         [](testsupport::FakePlatform &p) {
             // A first start on a folder the seed cannot write in: its mark fails.
             QDir(p.appDir()).removeRecursively();
             ASSERT_TRUE(QDir().mkpath(p.appDir()));
         },
         [](FormFixture &f, UnderTheStop &under) {
             const QString app = f.fake->appDir();
             std::unique_ptr<platform::SeedRest> rest;
             ([&] {
                 ASSERT_TRUE(QFile::setPermissions(app, QFile::ReadOwner | QFile::ExeOwner));
                 testsupport::ScopedNoFileOverride asAUser;
                 ASSERT_EQ(platform::startSeedForWindow(f.fake->paths->factoryDir(), app, nullptr, &rest),
                           platform::SeedOutcome::Seeded);
                 QString error;
                 ASSERT_FALSE(rest->waitForWindowFiles(&error));
             })();
             QFile::setPermissions(app, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             under.armed = true;
             try {
                 return app::AwaitSeedForWindow(*f, rest.get());
             } catch (const ProcessExit &e) {
                 return e.code;
             }
         }},
        {"a required file is missing", false, [](testsupport::FakePlatform &p) { removeFile(p, "Data/TimeZones.TXT"); },
         runStart},
        {"the main settings file is far too large", false,
         [](testsupport::FakePlatform &p) {
             QFile f(p.file("VL600.INI"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(2 * 1024 * 1024));
         },
         runStart},
        {"the program's fonts are missing", false,
         [](testsupport::FakePlatform &p) { removeFile(p, "Windows/FONTS/BROADWAY.TTF"); }, runStart},
        {"the system date lies before 2000", false,
         [](testsupport::FakePlatform &p) { p.clock->current = QDateTime(QDate(1999, 12, 31), QTime(23, 0)); },
         runStart},
        {"an unexpected error while the program runs with its clock windows open",
         true,
         {},
         [](FormFixture &f, UnderTheStop &under) {
             f->Image3Click(nullptr);
             f->AtomicForm().show();
             under.armed = true;
             try {
                 f->AppException(QStringLiteral("Access violation"));
             } catch (const ProcessExit &e) {
                 return e.code;
             }
             return -1;
         }},
        {"a File Operations restore that closes the program",
         true,
         {},
         [](FormFixture &f, UnderTheStop &under) {
             f->Image3Click(nullptr);
             QDir().mkpath(f.fake->file("Backups/INI"));
             TForm5 &w = f->FileOperationsForm();
             w.Restore1->setChecked(true);
             under.armed = true;
             try {
                 w.Button2Click(w.Button2);
             } catch (const ProcessExit &e) {
                 return e.code;
             }
             return -1;
         }},
    };
    for (const StopCase &c : cases) {
        FormFixture f(
            [&c](testsupport::FakePlatform &p) {
                if (c.prepare)
                    c.prepare(p);
            },
            false);
        UnderTheStop under(*f.fake, *f);
        if (c.startFirst) {
            f.start();
            ASSERT_EQ(f->Terminating, 0) << c.name;
            ASSERT_TRUE(f->Timer1->isRunning()) << c.name;
        }
        const int code = c.stop(f, under);
        EXPECT_EQ(code, 1) << c.name;
        EXPECT_FALSE(under.stopBox.isEmpty()) << c.name;
        EXPECT_EQ(under.behind, QStringList()) << c.name << ": " << under.stopBox.toStdString();
        EXPECT_EQ(under.running, QStringList()) << c.name;
        EXPECT_FALSE(under.ticked) << c.name;
        EXPECT_FALSE(under.endedBehind) << c.name;
        EXPECT_EQ(f->Terminating, 1) << c.name;
    }
}
