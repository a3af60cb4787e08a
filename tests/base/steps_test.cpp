// The commands the messages give: each path one word of the shell whatever it holds, and
// Velmiro started on the program folder in use.
#include "base/own_folder.h"
#include "base/steps.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What the shell makes of a command's words: each word ended by a zero byte.
QStringList wordsTheShellSees(const QString &command)
{
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + command});
    EXPECT_TRUE(shell.waitForFinished(10000));
    QStringList words = QString::fromUtf8(shell.readAllStandardOutput()).split(QChar(0));
    words.removeLast();
    return words;
}

TEST(Steps, EachPathIsOneWordOfTheShellWhateverItHolds)
{
    const QStringList paths = {"/home/ann/Velmiro",
                               "/x y/Data/Memorised Locations.TXT",
                               "/it's/here",
                               "/$HOME/`date`/\"q\"",
                               "/back\\slash/*.TXT",
                               "/a;b|c&d/e(f)",
                               "/new\nline/VL600.INI",
                               "/tab\there/~/!x",
                               "/''/'"};
    for (const QString &path : paths)
        EXPECT_EQ(wordsTheShellSees(base::ShellCommand(QString(), {path}).mid(1)), QStringList{path})
            << path.toStdString();
    EXPECT_EQ(base::ShellCommand(QStringLiteral("mv"), {"/a b/c", "/a b/c.unread"}), "mv '/a b/c' '/a b/c.unread'");
}

TEST(Steps, VelmiroIsStartedOnTheFolderInUse)
{
    const QString before = base::ProgramFolder();
    base::SetProgramFolder(QStringLiteral("/tmp/it's a folder"));
    base::SetHowVelmiroStarts(QStringLiteral("velmiro"), true);
    EXPECT_EQ(base::VelmiroCommand(QStringLiteral("--restore-locations")),
              "velmiro --appdir '/tmp/it'\\''s a folder' --restore-locations");
    EXPECT_EQ(wordsTheShellSees(base::VelmiroCommand(QStringLiteral("--factory-settings"))),
              (QStringList{"velmiro", "--appdir", "/tmp/it's a folder", "--factory-settings"}));
    // The user's default folder is the one a start without --appdir finds.
    base::SetHowVelmiroStarts(QStringLiteral("velmiro"), false);
    EXPECT_EQ(base::VelmiroCommand(QStringLiteral("--factory-settings")), "velmiro --factory-settings");
    // A program the shell would not find by its name is named by its path.
    base::SetHowVelmiroStarts(QStringLiteral("/opt/my build/velmiro"), false);
    EXPECT_EQ(base::VelmiroCommand(QStringLiteral("--factory-settings")), "'/opt/my build/velmiro' --factory-settings");
    base::SetHowVelmiroStarts(QStringLiteral("velmiro"), true);
    base::SetProgramFolder(before);
}

}  // namespace
