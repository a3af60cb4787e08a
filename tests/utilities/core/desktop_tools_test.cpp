// The readers and writers under the startup programs list, the shortcuts and the links, and the
// system figures: desktop entries, ".url" files, the bookmarks file, the drive panel's lines,
// the magnifier's rectangle and the list's height.
#include "platform/platform.h"
#include "utilities/core/desktop_entry.h"
#include "utilities/core/internet_links.h"
#include "utilities/core/system_figures.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopEntry, ALauncherGivesItsNameAndCommand)
{
    const utilities::DesktopEntry e = utilities::ParseDesktopEntry(
        "# comment\n[Desktop Entry]\nType=Application\nName=Clock\nName[de]=Uhr\nExec=/usr/bin/clock\\s--tray\n"
        "[Desktop Action New]\nExec=other\nHidden=true\n");
    EXPECT_TRUE(e.launcher);
    EXPECT_EQ(e.name, QLatin1String("Clock"));
    EXPECT_EQ(e.exec, QLatin1String("/usr/bin/clock --tray"));
    EXPECT_FALSE(e.hidden);
}

TEST(DesktopEntry, FilesThatAreNoLaunchersAreTold)
{
    const char *cases[] = {
        "just some text",
        "[Desktop Entry]\nType=Link\nURL=https://example.org/\n",
        "[Desktop Entry]\nType=Application\nName=No command\n",
        "[Other]\nType=Application\nExec=x\n[Desktop Entry]\nType=Application\nExec=y\n",
    };
    for (const char *c : cases)
        EXPECT_FALSE(utilities::ParseDesktopEntry(c).launcher) << c;
    EXPECT_FALSE(utilities::ParseDesktopEntry(QByteArray(utilities::kMaxDesktopEntryBytes + 1, 'x')).launcher);
}

TEST(DesktopEntry, SwitchedOffEntriesAreHidden)
{
    EXPECT_TRUE(utilities::ParseDesktopEntry("[Desktop Entry]\nType=Application\nExec=a\nHidden=true\n").hidden);
    EXPECT_TRUE(
        utilities::ParseDesktopEntry("[Desktop Entry]\nType=Application\nExec=a\nX-GNOME-Autostart-enabled=false\n")
            .hidden);
    EXPECT_FALSE(utilities::ParseDesktopEntry("[Desktop Entry]\nType=Application\nExec=a\nHidden=false\n").hidden);
}

// A command as the startup programs list shows it: the program and its arguments the desktop
// starts, the ones that hold a blank or a quote in double quotes. The quoted path with its
// arguments loses nothing.
TEST(DesktopEntry, CommandsShowAsTheDesktopRunsThem)
{
    const struct {
        const char *exec, *shown;
    } cases[] = {
        {"\"/opt/My App/run.sh\" --tray", "\"/opt/My App/run.sh\" --tray"},
        {"\"/opt/tool/run\"", "/opt/tool/run"},
        {"\"/opt/tool/run\" --quiet", "/opt/tool/run --quiet"},
        {"/usr/bin/plain -x %U", "/usr/bin/plain -x"},
        {"sh -c 'sleep 5; exec conky'", "sh -c \"sleep 5; exec conky\""},
        {"echo \"say \\\"hi\\\" for \\$5\"", "echo \"say \\\"hi\\\" for \\$5\""},
        {"run \"\"", "run \"\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utilities::CommandLineText(utilities::SplitExecLine(QString::fromUtf8(c.exec))),
                  QString::fromUtf8(c.shown))
            << c.exec;
}

// The desktop-entry rules of an Exec value, from a file's bytes: the string escapes first, then
// the quoting, then the field codes. The two backslash examples are freedesktop.org's own: a
// literal backslash in a quoted argument is written as four, a literal dollar sign as "\\$".
TEST(DesktopEntry, ExecValuesFollowTheQuotingRulesOfDesktopEntries)
{
    const struct {
        const char *line;  // the Exec line as it stands in the file
        QStringList words;
    } cases[] = {
        {"Exec=prog \"a\\\\\\\\b\"", {"prog", "a\\b"}},
        {"Exec=prog \"\\\\$HOME\"", {"prog", "$HOME"}},
        {"Exec=prog \"\\\\`x\\\\`\"", {"prog", "`x`"}},
        {"Exec=prog\\s--x", {"prog", "--x"}},
        {"Exec=prog %f %F %u %U %d %D %n %N %v %m", {"prog"}},
        {"Exec=prog --file=%f", {"prog", "--file="}},
        {"Exec=prog \"50%%\" 100%%", {"prog", "50%", "100%"}},
        {"Exec=prog %i --name %c --from %k", {"prog", "--icon", "clock", "--name", "Clock", "--from", "/a/b.desktop"}},
    };
    for (const auto &c : cases) {
        const utilities::DesktopEntry e = utilities::ParseDesktopEntry(
            QByteArray("[Desktop Entry]\nType=Application\nName=Clock\nIcon=clock\n") + c.line + "\n");
        EXPECT_EQ(utilities::SplitExecLine(e.exec, {e.name, e.icon, QStringLiteral("/a/b.desktop")}), c.words)
            << c.line;
    }
    // Without an icon %i stands for nothing.
    EXPECT_EQ(utilities::SplitExecLine(QStringLiteral("prog %i"), {}), QStringList{"prog"});
    // What the program writes reads back as the same words.
    const QStringList written{"/opt/My App/run", "50%", "a \"b\" $c `d` \\e", ""};
    EXPECT_EQ(utilities::SplitExecLine(utilities::ParseDesktopEntry("[Desktop Entry]\nType=Application\nExec=" +
                                                                    platform::DesktopExecLine(written).toUtf8() + "\n")
                                           .exec),
              written);
}

// Whether a desktop starts an autostart entry: OnlyShowIn and NotShowIn against the names the
// desktop gives itself, the first name either list holds deciding; TryExec naming a program
// that must be installed; and an entry that names no program, or one its launcher cannot read.
TEST(DesktopEntry, AnEntryTheDesktopWouldNotStartSaysWhy)
{
    const struct {
        const char *keys;
        QStringList desktops;
        const char *reason;  // empty: started
    } cases[] = {
        {"OnlyShowIn=XFCE;", {"GNOME"}, "it is started only on XFCE"},
        {"OnlyShowIn=XFCE;", {}, "it is started only on XFCE"},
        {"OnlyShowIn=XFCE;MATE;", {"ubuntu", "GNOME"}, "it is started only on XFCE, MATE"},
        {"OnlyShowIn=GNOME;XFCE;", {"ubuntu", "GNOME"}, ""},
        {"NotShowIn=GNOME;", {"ubuntu", "GNOME"}, "the desktop does not start it on GNOME"},
        {"NotShowIn=KDE;", {"GNOME"}, ""},
        {"NotShowIn=GNOME;", {}, ""},
        {"OnlyShowIn=XFCE;\nNotShowIn=GNOME;", {"GNOME", "XFCE"}, "the desktop does not start it on GNOME"},
        {"OnlyShowIn=XFCE;\nNotShowIn=GNOME;", {"XFCE", "GNOME"}, ""},
        {"TryExec=conky", {"GNOME"}, ""},
        {"TryExec=missing-tool", {"GNOME"}, "missing-tool is not installed"},
        {"TryExec=/opt/gone/tool", {"GNOME"}, "/opt/gone/tool is not installed"},
    };
    const auto installed = [](const QString &program) {
        return program == QLatin1String("conky") || program == QLatin1String("/usr/bin/conky");
    };
    for (const auto &c : cases) {
        const utilities::DesktopEntry e =
            utilities::ParseDesktopEntry(QByteArray("[Desktop Entry]\nType=Application\nExec=conky\n") + c.keys + "\n");
        const utilities::AutostartVerdict v = utilities::AutostartVerdictOf(e, c.desktops, installed);
        EXPECT_EQ(v.starts, *c.reason == 0) << c.keys << " on " << c.desktops.join(':').toStdString();
        EXPECT_EQ(v.reason, QLatin1String(c.reason)) << c.keys << " on " << c.desktops.join(':').toStdString();
    }
    const struct {
        const char *file, *reason;
    } odd[] = {
        {"[Desktop Entry]\nType=Link\nURL=https://example.org/\n", "it names no program to start"},
        {"[Desktop Entry]\nType=Application\nName=No command\n", "it names no program to start"},
        {"[Desktop Entry]\nType=Application\nExec=\"/opt/tool --x\n", "its command line cannot be read"},
    };
    for (const auto &c : odd) {
        const utilities::AutostartVerdict v =
            utilities::AutostartVerdictOf(utilities::ParseDesktopEntry(c.file), {"GNOME"}, installed);
        EXPECT_FALSE(v.starts) << c.file;
        EXPECT_EQ(v.reason, QLatin1String(c.reason)) << c.file;
    }
}

TEST(DesktopEntry, TheOverrideOfASystemEntrySwitchesItOffAndKeepsTheRest)
{
    const QByteArray over =
        utilities::HiddenOverrideOf("[Desktop Entry]\nType=Application\nExec=a\nHidden=false\n[Extra]\nHidden=x\n");
    EXPECT_EQ(over, "[Desktop Entry]\nHidden=true\nType=Application\nExec=a\n[Extra]\nHidden=x\n");
    EXPECT_TRUE(utilities::ParseDesktopEntry(over).hidden);
    // A file whose first group is another one gets a group of its own in front.
    const QByteArray odd = utilities::HiddenOverrideOf("[Other]\nA=b\n[Desktop Entry]\nExec=a\n");
    EXPECT_EQ(odd, "[Desktop Entry]\nHidden=true\n[Other]\nA=b\n[Desktop Entry]\nExec=a\n");
    EXPECT_TRUE(utilities::ParseDesktopEntry(odd).hidden);
}

TEST(DesktopEntry, ANewEntryReadsBackAndKeepsItsValuesOnOneLine)
{
    utilities::NewDesktopEntry n;
    n.name = QStringLiteral("My\nTool");
    n.execLine = QStringLiteral("/usr/bin/tool");
    n.workingFolder = QStringLiteral("/usr/bin");
    const utilities::DesktopEntry e = utilities::ParseDesktopEntry(utilities::DesktopEntryText(n));
    EXPECT_TRUE(e.launcher);
    EXPECT_EQ(e.name, QLatin1String("My\nTool"));
    EXPECT_EQ(e.exec, QLatin1String("/usr/bin/tool"));
}

TEST(DesktopEntry, FileNamesForTitlesStayInTheirFolder)
{
    EXPECT_EQ(utilities::SafeFileStem(QStringLiteral("../../etc/passwd")), QLatin1String("_.._etc_passwd"));
    EXPECT_EQ(utilities::SafeFileStem(QStringLiteral("My Tool 2")), QLatin1String("My Tool 2"));
    EXPECT_EQ(utilities::SafeFileStem(QStringLiteral("  ")), QLatin1String("program"));
    EXPECT_EQ(utilities::SafeFileStem(QString(100, QLatin1Char('a'))).size(), 64);
}

// The command line of an application's entry as the desktop-entry rules split it.
TEST(DesktopEntry, ExecLinesSplitIntoTheProgramAndItsArguments)
{
    const struct {
        const char *exec;
        QStringList words;
    } cases[] = {
        {"gedit %U", {"gedit"}},
        {"libreoffice --writer %F", {"libreoffice", "--writer"}},
        {"\"/opt/My App/run\" --name \"a \\\"b\\\" c\" %i", {"/opt/My App/run", "--name", "a \"b\" c"}},
        {"printf 100%%", {"printf", "100%"}},
        {"  sol   --variation  freecell ", {"sol", "--variation", "freecell"}},
        {"\"unclosed --x", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utilities::SplitExecLine(QString::fromUtf8(c.exec)), c.words) << c.exec;
}

// The desktop's applications for a file type: its defaults first, then the other associations,
// without those the user removed.
TEST(DesktopEntry, FileTypeDefaultsComeFirstAndRemovedOnesNever)
{
    const QByteArray list = "[Added Associations]\ntext/plain=kate.desktop;vim.desktop;\n"
                            "[Default Applications]\ntext/plain=gedit.desktop;\ntext/html=firefox.desktop;\n"
                            "[Removed Associations]\ntext/plain=vim.desktop;\n";
    EXPECT_EQ(utilities::MimeApplicationIds(list, QStringLiteral("text/plain")),
              (QStringList{"gedit.desktop", "kate.desktop"}));
    EXPECT_EQ(
        utilities::MimeApplicationIds("[MIME Cache]\ntext/plain=mousepad.desktop;\n", QStringLiteral("text/plain")),
        QStringList{"mousepad.desktop"});
    EXPECT_TRUE(utilities::MimeApplicationIds(list, QStringLiteral("image/png")).isEmpty());
}

TEST(AutoRunList, EveryRowShowsUpTo278Pixels)
{
    const struct {
        int rows, rowHeight, chrome, height;
    } cases[] = {
        // Rows of 17 pixels under 23 of header and frame: 11 rows 210, more than 15 scroll.
        {11, 17, 23, 210},
        {15, 17, 23, 278},
        {16, 17, 23, 278},
        {0, 17, 23, 23},
        // Taller rows: 6 rows of 22 under 26 need 158 pixels; 12 would need 290.
        {6, 22, 26, 158},
        {11, 22, 26, 268},
        {12, 22, 26, 278},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utilities::AutoRunListHeight(c.rows, c.rowHeight, c.chrome), c.height)
            << c.rows << " x " << c.rowHeight;
}

TEST(InternetLinks, OnlyWebAddressesAreTakenFromUrlFiles)
{
    EXPECT_EQ(utilities::ParseInternetShortcut("[InternetShortcut]\r\nURL=https://example.org/a?b=1\r\n"),
              QLatin1String("https://example.org/a?b=1"));
    EXPECT_TRUE(utilities::ParseInternetShortcut("[InternetShortcut]\r\nURL=file:///etc/passwd\r\n").isEmpty());
    EXPECT_TRUE(utilities::ParseInternetShortcut("[InternetShortcut]\r\nURL=javascript:alert(1)\r\n").isEmpty());
    EXPECT_TRUE(utilities::ParseInternetShortcut("URL=https://example.org/\r\n").isEmpty());
}

TEST(InternetLinks, TheBookmarksFileEscapesTitlesAndAddresses)
{
    utilities::LinkFolder f{
        QStringLiteral("VL 2009 URLs"), {{QStringLiteral("A <b>"), QStringLiteral("https://x.org/?a=1&b=\"2\"")}}, {}};
    f.folders.append({QStringLiteral("Sub"), {{QStringLiteral("S"), QStringLiteral("http://s.org/")}}, {}});
    const QString html = QString::fromUtf8(utilities::BookmarksHtml(f));
    EXPECT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE NETSCAPE-Bookmark-file-1>")));
    EXPECT_TRUE(html.contains(QLatin1String("<DT><H3>VL 2009 URLs</H3>")));
    EXPECT_TRUE(html.contains(QLatin1String("<A HREF=\"https://x.org/?a=1&amp;b=&quot;2&quot;\">A &lt;b&gt;</A>")));
    EXPECT_TRUE(html.contains(QLatin1String("<DT><H3>Sub</H3>")));
    EXPECT_EQ(utilities::LinkCount(f), 2);
}

TEST(DrivePanel, LinesGiveSizesAndShares)
{
    // 40 of 100 GB free: 60 % used.
    EXPECT_EQ(utilities::DriveSpaceLine(QStringLiteral("/"), 40000000000, 100000000000),
              QLatin1String("/, Free Space: 40,000,000,000, Total Space: 100,000,000,000,  Used: 60%, Free: 40%"));
    // 12.5 % used rounds to the even 12; 37.5 % to 38.
    EXPECT_TRUE(
        utilities::DriveSpaceLine(QStringLiteral("/a"), 875, 1000).contains(QLatin1String("Used: 12%, Free: 88%")));
    EXPECT_TRUE(
        utilities::DriveSpaceLine(QStringLiteral("/a"), 625, 1000).contains(QLatin1String("Used: 38%, Free: 62%")));
    // A volume whose size cannot be read.
    EXPECT_EQ(utilities::DriveSpaceLine(QStringLiteral("/b"), -1, -1),
              QLatin1String("/b, Free Space:           -1, Total Space:           -1,  Used: 0%, Free: 100%"));
}

TEST(Magnifier, PositionFourOnA150ImageCopies18PixelsSquare)
{
    const QRect r = utilities::MagnifierSourceRect({500, 400}, {150, 150}, 4, {1024, 768});
    EXPECT_EQ(r, QRect(491, 391, 18, 18));
    EXPECT_EQ(utilities::MagnifierCrosshair({500, 400}, r, 4), QPoint(72, 72));
}

TEST(Magnifier, AtTheTopLeftCornerTheSourceStartsAtTheOrigin)
{
    const QRect r = utilities::MagnifierSourceRect({0, 0}, {150, 150}, 1, {1024, 768});
    // 150 / 4 = 37.5, rounded to the even 38.
    EXPECT_EQ(r, QRect(0, 0, 76, 76));
    EXPECT_EQ(utilities::MagnifierCrosshair({0, 0}, r, 1), QPoint(0, 0));
    EXPECT_EQ(utilities::MagnifierSourceRect({1023, 767}, {150, 150}, 4, {1024, 768}), QRect(1006, 750, 18, 18));
}

TEST(Benchmark, TheMessageAlwaysSaysTenYears)
{
    EXPECT_EQ(utilities::BenchmarkMessage(1.23456),
              QLatin1String("10 years of Sun and Moon rise times calculated ...\r\rTime elapsed for computations: "
                            "1.235 Seconds."));
}

}  // namespace
