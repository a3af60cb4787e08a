// The real shell's hand-over to the desktop's opener, xdg-open, played by small scripts on a PATH
// of the test's own: what it is given, and why it failed, by xdg-open's exit statuses as its
// manual lists them (1 syntax, 2 no such file, 3 no tool found, 4 the action failed).
#include "base/own_folder.h"
#include "platform/platform.h"
#include "platform/platform_options.h"
#include "support/program_folder.h"
#include "support/qt_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// PATH holds only the given folder while it lives.
class OnlyPath {
public:
    explicit OnlyPath(const QString &folder) : before_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(folder)); }
    ~OnlyPath() { qputenv("PATH", before_); }

private:
    QByteArray before_;
};

// Runs the events until the shell's opener has ended (it leaves no process behind).
void waitForTheOpener()
{
    EXPECT_TRUE(testsupport::waitFor(
        [] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return QCoreApplication::instance()->findChildren<QProcess *>().isEmpty();
        },
        20000));
}

}  // namespace

TEST(DesktopOpener, TellsWhyXdgOpenCouldNotOpenALinkOrAFileOnce)
{
    testsupport::ensureQtApp();
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString file = bin.filePath(QStringLiteral("report.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char *what;
        const char *script;  // the body of xdg-open, or null for none on the PATH
        bool link;           // a link, else the file
        const char *target;  // a link; null: the file
        const char *why;     // a text of the reason told, or null when nothing is told
        const char *step;    // the step told with it, whole; empty when there is none
        bool run = true;     // whether xdg-open is given the target
    };
    const char *const noBrowser =
        "To mend it, install a web browser (on Debian: sudo apt install firefox-esr), or make "
        "an installed one the desktop's default: xdg-settings set default-web-browser "
        "NAME.desktop, NAME being the program's desktop entry (firefox-esr, chromium ...).";
    const char *const noViewer = "To mend it, install a program for this kind of file (text/plain), or make an "
                                 "installed one the desktop's default: xdg-mime default NAME.desktop text/plain, NAME "
                                 "being the program's desktop entry.";
    const char *const noOpener = "To mend it, install it: sudo apt install xdg-utils";
    const Case cases[] = {
        {"a link opened", "exit 0", true, "https://example.org/a?b=c", nullptr, ""},
        {"a file opened", "exit 0", false, nullptr, nullptr, ""},
        {"a link xdg-open refuses", "exit 1", true, "https://example.org/", "exit status 1", ""},
        {"a file xdg-open does not find", "exit 2", false, nullptr, "exit status 2", ""},
        {"no browser", "exit 3", true, "https://example.org/", "exit status 3", noBrowser},
        {"no viewer", "exit 3", false, nullptr, "exit status 3", noViewer},
        {"no mail program", "exit 3", true, "mailto:ann@example.org", "exit status 3",
         "To mend it, install a mail program (on Debian: sudo apt install thunderbird), or make an installed one the "
         "desktop's default: xdg-mime default NAME.desktop x-scheme-handler/mailto, NAME being the program's desktop "
         "entry."},
        {"the mail program failed", "exit 4", true, "mailto:ann@example.org", "exit status 4",
         "To mend it, make another installed program the desktop's default: xdg-mime default NAME.desktop "
         "x-scheme-handler/mailto, NAME being the program's desktop entry."},
        {"a status of its own", "exit 9", true, "tel:+441632960001", "exit status 9", ""},
        {"xdg-open killed", "kill -9 $$", true, "https://example.org/", "stopped", ""},
        {"no xdg-open", nullptr, true, "https://example.org/", "not installed", noOpener, false},
        {"no xdg-open for a file", nullptr, false, nullptr, "not installed", noOpener, false},
        {"a link of another kind", "exit 0", true, "file:///etc/passwd", "only web, mail and telephone", "", false},
        {"a file that is not there", "exit 0", false, "", "not there", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString opener = bin.filePath(QStringLiteral("xdg-open")), asked = bin.filePath(QStringLiteral("asked"));
        QFile::remove(opener);
        QFile::remove(asked);
        if (c.script) {
            QFile f(opener);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + QFile::encodeName(asked) + "\"\n" + c.script + "\n");
            f.close();
            ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QString target = c.target ? QString::fromUtf8(c.target) : file;
        if (!c.link && c.target)
            target = bin.filePath(QStringLiteral("gone.txt"));
        QStringList told, steps;
        {
            OnlyPath path(bin.path());
            std::unique_ptr<platform::Shell> shell = platform::makeRealShell();
            auto failed = [&told, &steps](const QString &why, const QString &step) {
                told << why;
                steps << step;
            };
            if (c.link)
                shell->openUrl(target, failed);
            else
                shell->openPath(target, failed);
            waitForTheOpener();
        }
        QFile given(asked);
        if (c.run) {
            ASSERT_TRUE(given.open(QIODevice::ReadOnly));
            EXPECT_EQ(given.readAll().trimmed(), QFile::encodeName(target));
        } else {
            EXPECT_FALSE(given.exists());
        }
        if (!c.why) {
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            continue;
        }
        ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
        EXPECT_TRUE(told[0].contains(QLatin1String(c.why))) << told[0].toStdString();
        EXPECT_EQ(steps[0], QLatin1String(c.step));
    }
}

// A file the program wrote in its folder (a snapshot, a report) is opened by the viewer later,
// by the name it is given: what it is given is a copy of the file as the program wrote it, in a
// folder of the user's own, so that nothing put at the name in the program folder meanwhile (a
// link to another file, a named pipe) is what the viewer shows. What stands at the name that is
// no plain file is not handed on, and why is told.
TEST(DesktopOpener, AFileOfTheProgramFolderIsHandedOnAsTheFileTheProgramWrote)
{
    testsupport::ensureQtApp();
    QTemporaryDir bin, app, elsewhere;
    ASSERT_TRUE(bin.isValid() && app.isValid() && elsewhere.isValid());
    const testsupport::ProgramFolderScope programFolder(app.path());
    const QString given = bin.filePath(QStringLiteral("given")), seen = bin.filePath(QStringLiteral("seen"));
    {
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + QFile::encodeName(given) + "\"\n/bin/cat \"$1\" > \"" +
                QFile::encodeName(seen) + "\"\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString secret = elsewhere.filePath(QStringLiteral("secret.txt"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("another file");
    }
    const QString report = app.filePath(QStringLiteral("Diagnostics/DIAGNOSE.TXT"));
    const struct {
        const char *what;
        std::function<bool()> place;  // what stands at the report's name
        const char *why;              // a text of the reason told; null: handed on
    } cases[] = {
        {"the file written", [&] { return base::ReplaceFileMakingFolders(report, "the report"); }, nullptr},
        {"a link", [&] { return QFile::remove(report) && QFile::link(secret, report); }, " is a link"},
        {"a named pipe", [&] { return QFile::remove(report) && ::mkfifo(QFile::encodeName(report), 0600) == 0; },
         "named pipe"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(given);
        QFile::remove(seen);
        ASSERT_TRUE(c.place());
        QStringList told;
        {
            OnlyPath path(bin.path());
            std::unique_ptr<platform::Shell> shell = platform::makeRealShell();
            shell->openPath(report, [&told](const QString &why, const QString &) { told << why; });
            waitForTheOpener();
            if (!c.why) {
                EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
                QFile handed(given);
                ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
                const QString to = QFile::decodeName(handed.readAll().trimmed());
                EXPECT_FALSE(base::InProgramFolder(to)) << to.toStdString();
                EXPECT_EQ(QFileInfo(to).fileName(), QLatin1String("DIAGNOSE.TXT"));
                QFile bytes(seen);
                ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
                EXPECT_EQ(bytes.readAll(), QByteArray("the report"));
                continue;
            }
        }
        EXPECT_FALSE(QFile::exists(given)) << "handed on";
        ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
        EXPECT_TRUE(told[0].contains(QLatin1String(c.why))) << told[0].toStdString();
    }
}

// Where no desktop environment runs, xdg-open runs the browser itself until it is closed: the
// program ending leaves it running (the application's children are killed with it) and tells
// nothing of it.
TEST(DesktopOpener, AnOpenerStillRunningOutlivesTheProgramsEnd)
{
    testsupport::ensureQtApp();
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString ended = bin.filePath(QStringLiteral("ended"));
    {
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n/usr/bin/sleep 0.5\n: > \"" + QFile::encodeName(ended) + "\"\nexit 4\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QStringList told;
    {
        OnlyPath path(bin.path());
        std::unique_ptr<platform::Shell> shell = platform::makeRealShell();
        shell->openUrl(QStringLiteral("https://example.org/"),
                       [&told](const QString &why, const QString &) { told << why; });
    }
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QProcess *>().isEmpty())
        << "the application would kill the opener as it ends";
    EXPECT_TRUE(testsupport::waitFor([&] { return QFile::exists(ended); }, 20000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
}
