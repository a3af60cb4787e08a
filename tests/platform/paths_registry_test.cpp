#include "platform/platform_options.h"
#include "platform/registry_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Paths;

namespace {

void touch(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(Paths, WindowsStylePathsReachOneFileWhateverTheCase)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "Data/SCHEMES.INI");
    const QString expected = QDir::cleanPath(root + "Data/SCHEMES.INI");
    for (const char *p : {"Data\\SCHEMES.INI", "DATA\\schemes.ini", "data/Schemes.Ini", "Data\\\\SCHEMES.INI"})
        EXPECT_EQ(Paths::resolveUnder(root, p), expected) << p;
}

TEST(Paths, NewFilesKeepTheGivenSpellingUnderExistingFolders)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir().mkpath(root + "Data");
    EXPECT_EQ(Paths::resolveUnder(root, "DATA\\DIARIES\\DIARY_2013.TXT"),
              QDir::cleanPath(root + "Data/DIARIES/DIARY_2013.TXT"));
}

TEST(Paths, NeverLeavesTheProgramFolder)
{
    QTemporaryDir dir;
    EXPECT_TRUE(Paths::resolveUnder(dir.path(), "..\\..\\etc\\passwd").isEmpty());
    EXPECT_TRUE(Paths::resolveUnder(dir.path(), "Data\\..\\..\\x").isEmpty());
    EXPECT_TRUE(Paths::resolveUnder(dir.path(), "").isEmpty());
}

TEST(Paths, AbsolutePathsOutsideTheFolderStayAsGiven)
{
    QTemporaryDir dir;
    EXPECT_EQ(Paths::resolveUnder(dir.path(), "/usr/share/pictures/a.jpg"), "/usr/share/pictures/a.jpg");
    touch(dir.path() + "/Backgrounds/Mars.JPG");
    EXPECT_EQ(Paths::resolveUnder(dir.path(), dir.path() + "/BACKGROUNDS/mars.jpg"),
              dir.path() + "/Backgrounds/Mars.JPG");
}

TEST(Registry, StatusesAndTextLeftAloneUnlessFound)
{
    QTemporaryDir dir;
    platform::FileRegistry reg(dir.path() + "/registry.ini");
    QString text = "unchanged";
    EXPECT_EQ(reg.readString(platform::RegRoot::LocalMachine, "Software\\Velmiro\\", "Path", text),
              platform::RegValueMissing);
    EXPECT_EQ(text, "unchanged");

    EXPECT_EQ(reg.writeString(platform::RegRoot::LocalMachine, "Software\\Velmiro\\", "VISTA", "0"),
              platform::RegDone);
    // The key exists now, the value still does not.
    EXPECT_EQ(reg.readString(platform::RegRoot::LocalMachine, "SOFTWARE\\velmiro", "Path", text),
              platform::RegValueMissing);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(reg.readString(platform::RegRoot::LocalMachine, "software\\VELMIRO\\", "vista", text),
              platform::RegDone);
    EXPECT_EQ(text, "0");
    // The two roots are apart.
    EXPECT_EQ(reg.readString(platform::RegRoot::CurrentUser, "Software\\Velmiro\\", "VISTA", text),
              platform::RegValueMissing);
}

TEST(Registry, ValuesSurviveAReopenWithAwkwardCharacters)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/registry.ini";
    const QString awkward = "C:\\Program Files\\Velmiro\\a=b\r\nsecond [line]";
    {
        platform::FileRegistry reg(file);
        ASSERT_EQ(reg.writeString(platform::RegRoot::CurrentUser, "Key", "Name=With\\Equals", awkward),
                  platform::RegDone);
        ASSERT_EQ(reg.writeString(platform::RegRoot::CurrentUser, "Key", "Other", "1"), platform::RegDone);
        ASSERT_EQ(reg.deleteValue(platform::RegRoot::CurrentUser, "Key", "Other"), platform::RegDone);
        EXPECT_EQ(reg.deleteValue(platform::RegRoot::CurrentUser, "Key", "Other"), platform::RegValueMissing);
    }
    platform::FileRegistry again(file);
    QString text;
    ASSERT_EQ(again.readString(platform::RegRoot::CurrentUser, "key", "name=with\\equals", text),
              platform::RegDone);
    EXPECT_EQ(text, awkward);
    EXPECT_EQ(again.readString(platform::RegRoot::CurrentUser, "Key", "Other", text),
              platform::RegValueMissing);
}

TEST(Registry, AWriteThatCannotReachTheDiskReportsKeyFailedAndChangesNothing)
{
    QTemporaryDir dir;
    touch(dir.path() + "/blocker");  // a file where the store's folder should be
    platform::FileRegistry reg(dir.path() + "/blocker/registry.ini");
    EXPECT_EQ(reg.writeString(platform::RegRoot::LocalMachine, "Software\\Velmiro", "Path", "x"),
              platform::RegKeyFailed);
    QString text = "kept";
    EXPECT_EQ(reg.readString(platform::RegRoot::LocalMachine, "Software\\Velmiro", "Path", text),
              platform::RegValueMissing);
    EXPECT_EQ(text, "kept");
}

TEST(StartOptions, ModesAndFoldersFromTheCommandLine)
{
    const auto o = platform::parseStartOptions({"velmiro", "--appdir", "/tmp/a", "--factory=/tmp/f",
                                                "--abandon", "--factory-settings", "--bogus"});
    EXPECT_EQ(o.appDir, "/tmp/a");
    EXPECT_EQ(o.factoryDir, "/tmp/f");
    EXPECT_TRUE(o.abandon);
    EXPECT_TRUE(o.factorySettings);
    EXPECT_FALSE(o.restoreLocations);
    EXPECT_FALSE(o.disableAutostart);
    EXPECT_FALSE(o.diagnosticStart);
    EXPECT_EQ(o.unknown, QStringList{"--bogus"});
}

TEST(Seeding, CopiesOnlyWhatIsMissing)
{
    QTemporaryDir from, to;
    touch(from.path() + "/Data/A.TXT", "factory");
    touch(from.path() + "/B.INI", "factory");
    touch(to.path() + "/B.INI", "user's own");
    ASSERT_TRUE(platform::copyTreeMissing(from.path(), to.path()));
    QFile a(to.path() + "/Data/A.TXT"), b(to.path() + "/B.INI");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "factory");
    EXPECT_EQ(b.readAll(), "user's own");
}

TEST(Shell, OnlyWebMailAndTelephoneLinksOpen)
{
    struct Case { const char *url; bool allowed; };
    const Case cases[] = {
        {"http://example.org/a", true},   {"https://example.org", true},
        {"mailto:a@example.org", true},   {"tel:+441234", true},
        {"file:///etc/passwd", false},    {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},        {"ftp://example.org", false},
        {"http://", false},               {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::Shell::isAllowedLink(c.url), c.allowed) << c.url;
}
