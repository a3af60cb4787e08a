// The desktop's own folders as xdg-user-dirs names them in user-dirs.dirs: the forms of the file
// the desktop writes and reads (user-dirs.dirs(5): XDG_<NAME>_DIR="$HOME/..." or "/...", lines
// with # passed over), and the folder the program takes for each kind on a real home.
#include "platform/platform_options.h"
#include "platform/real_services.h"
#include "support/scoped_env.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::ScopedEnv;

TEST(UserDirs, OnlyTheFormsTheDesktopWritesNameAFolder)
{
    const QString home = QStringLiteral("/home/ann");
    struct Case {
        const char *text;
        const char *documents;  // what XDG_DOCUMENTS_DIR names; empty: none
    };
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "/home/ann/Papers"},
        {"XDG_DOCUMENTS_DIR=\"/srv/papers/ann\"\n", "/srv/papers/ann"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Mes \\\"Papiers\\\" \\$x\"\r\n", "/home/ann/Mes \"Papiers\" $x"},
        {"  XDG_DOCUMENTS_DIR = \"$HOME/Spaced\"\n", "/home/ann/Spaced"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/home/ann"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/ann"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/First\"\nXDG_DOCUMENTS_DIR=\"$HOME/Second\"\n", "/home/ann/Second"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/ann/Docs"},
        // Not the desktop's forms: nothing named.
        {"XDG_DOCUMENTS_DIR=$HOME/Unquoted\n", ""},
        {"XDG_DOCUMENTS_DIR=\"Relative\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$XDG_DATA_HOME/x\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"~/Tilde\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Open\n", ""},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Commented\"\n", ""},
        {"XDG_DOCUMENTS_DIRS=\"$HOME/Other\"\n", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/Desk\"\n", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::ParseUserDir(c.text, "DOCUMENTS", home), QString::fromUtf8(c.documents)) << c.text;
    // No home: a "$HOME" value names nothing.
    EXPECT_EQ(platform::ParseUserDir("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "DOCUMENTS", QString()), QString());
}

// On a real home: the folder the file names when it is there, the home when the file names the
// home or a folder that is gone (xdg-user-dirs-update points such a kind at the home), the usual
// folder when the file names none (the desktop makes it); the file output of a print is offered
// where the documents folder is there, else in the home.
TEST(UserDirs, TheRealDesktopTakesTheFoldersTheUserDirsName)
{
    QTemporaryDir dir;
    const QString home = dir.path() + "/home", config = dir.path() + "/config";
    ASSERT_TRUE(QDir().mkpath(home + "/Papiers"));
    ASSERT_TRUE(QDir().mkpath(home + "/Bureau"));
    ASSERT_TRUE(QDir().mkpath(config));
    ScopedEnv homeVar("HOME", home);
    ScopedEnv configVar("XDG_CONFIG_HOME", config);
    const auto desktop = platform::makeRealDesktop(home, config, dir.path() + "/data");
    EXPECT_EQ(desktop->homeDir(), home);

    struct Case {
        const char *userDirs;  // nullptr: no file
        QString desktop, documents, offered;
        const char *make = nullptr;  // a folder made in the home first
    };
    const QByteArray absolute = "XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(home) + "/Papiers\"\n";
    const Case cases[] = {
        {nullptr, home + "/Desktop", home + "/Documents", home},
        {"XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n", home + "/Bureau", home + "/Papiers",
         home + "/Papiers"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", home, home, home},
        {absolute.constData(), home + "/Desktop", home + "/Papiers", home + "/Papiers"},
        {nullptr, home + "/Desktop", home + "/Documents", home + "/Documents", "/Documents"},
    };
    for (const Case &c : cases) {
        QFile::remove(config + "/user-dirs.dirs");
        if (c.userDirs)
            testsupport::WriteFileBytes(config + "/user-dirs.dirs", c.userDirs);
        if (c.make) {
            ASSERT_TRUE(QDir().mkpath(home + c.make));
        }
        const char *shown = c.userDirs ? c.userDirs : "(no user-dirs.dirs)";
        EXPECT_EQ(desktop->desktopDir(), c.desktop) << shown;
        EXPECT_EQ(desktop->documentsDir(), c.documents) << shown;
        EXPECT_EQ(platform::DocumentsOrHome(*desktop), c.offered) << shown;
    }
    EXPECT_FALSE(QFileInfo::exists(home + "/Gone"));
}

}  // namespace
