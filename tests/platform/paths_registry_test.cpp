#include "platform/platform_options.h"
#include "platform/registry_file.h"
#include "support/program_folder.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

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

// A file made after an earlier look at its folder is found at once in any case; hidden names and
// links (even a link whose target is gone) are names of the folder like any other.
TEST(Paths, NamesMadeLaterAndHiddenOrLinkedNamesAreMatched)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir().mkpath(root + "Data");
    EXPECT_EQ(Paths::resolveUnder(root, "data\\notes.txt"), QDir::cleanPath(root + "Data/notes.txt"));
    touch(root + "Data/Notes.TXT");
    EXPECT_EQ(Paths::resolveUnder(root, "data\\notes.txt"), QDir::cleanPath(root + "Data/Notes.TXT"));
    touch(root + "Data/.Hidden.ini");
    EXPECT_EQ(Paths::resolveUnder(root, "DATA\\.HIDDEN.INI"), QDir::cleanPath(root + "Data/.Hidden.ini"));
    ASSERT_TRUE(QFile::link(root + "Data/gone.txt", root + "Data/Broken.lnk"));
    EXPECT_EQ(Paths::resolveUnder(root, "Data\\broken.LNK"), QDir::cleanPath(root + "Data/Broken.lnk"));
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

// Each name is matched on its own: one there as written is taken as written, one there in
// another case takes the folder's spelling, and from the first name not there at all the rest
// keep the spelling given. Two names differing in case alone: the one written wins, else the
// first in code order (upper-case letters before lower-case ones).
TEST(Paths, EachNameTakesTheFolderSpellingWhereverItStands)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "Data/SCHEMES.INI");
    touch(root + "Data/Diaries/Diary_2013.TXT");
    touch(root + "Data/Notes.txt");
    touch(root + "Data/NOTES.TXT");
    QDir().mkpath(root + "Data/Empty");
    struct Case {
        const char *asked;
        const char *found;  // under root; nullptr: an empty answer
    };
    const Case cases[] = {
        {"Data\\SCHEMES.INI", "Data/SCHEMES.INI"},                         // as written
        {"Data\\schemes.INI", "Data/SCHEMES.INI"},                         // wrong case at the end
        {"DATA\\Diaries\\Diary_2013.TXT", "Data/Diaries/Diary_2013.TXT"},  // wrong case first
        {"Data\\DIARIES\\Diary_2013.TXT", "Data/Diaries/Diary_2013.TXT"},  // wrong case in the middle
        {"data\\diaries\\diary_2013.txt", "Data/Diaries/Diary_2013.TXT"},  // wrong case everywhere
        {"Data\\Diaries\\Diary_2014.TXT", "Data/Diaries/Diary_2014.TXT"},  // file not made yet
        {"data\\empty\\new.txt", "Data/Empty/new.txt"},                    // in an empty folder
        {"DATA\\New Folder\\Notes.txt", "Data/New Folder/Notes.txt"},      // folder not made yet
        {"Nowhere\\Data\\SCHEMES.INI", "Nowhere/Data/SCHEMES.INI"},        // first name missing
        {"Data\\SCHEMES.INI\\x", "Data/SCHEMES.INI/x"},                    // below a file
        {".\\Data\\.\\schemes.ini", "Data/SCHEMES.INI"},                   // "." is passed over
        {"Data/", "Data"},
        {"Data\\Notes.txt", "Data/Notes.txt"},  // as written, though another case is there too
        {"Data\\NOTES.TXT", "Data/NOTES.TXT"},
        {"data\\notes.TXT", "Data/NOTES.TXT"},  // neither as written: code order
        {"Data\\Diaries\\..\\SCHEMES.INI", nullptr},
        {"..\\", nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Paths::resolveUnder(root, QLatin1String(c.asked)),
                  c.found ? QDir::cleanPath(root + QLatin1String(c.found)) : QString())
            << c.asked;
    // An absolute path in or at the folder, in any case, is matched like a relative one.
    EXPECT_EQ(Paths::resolveUnder(root, dir.path() + "/data/diaries/DIARY_2013.txt"),
              QDir::cleanPath(root + "Data/Diaries/Diary_2013.TXT"));
    EXPECT_EQ(Paths::resolveUnder(root, dir.path()), QDir::cleanPath(dir.path()));
    EXPECT_EQ(Paths::resolveUnder(root, dir.path() + "/../x/Data"), QDir::cleanPath(dir.path() + "/../x/Data"));
}

// Files looked at together: only a plain file there exactly as written is answered, with the
// path resolveUnder gives it; every other name is left for a look of its own.
TEST(Paths, FilesLookedAtTogetherAnswerOnlyPlainFilesAsWritten)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "VL600.INI");
    touch(root + "Data/SCHEMES.INI");
    touch(root + "Sounds/CHIME.WAV");
    QDir().mkpath(root + "Data/Folder.INI");
    ASSERT_TRUE(QFile::link(root + "VL600.INI", root + "Linked.INI"));
    struct Case {
        const char *asked;
        bool answered;
    };
    const Case cases[] = {
        {"VL600.INI", true},
        {"Data\\SCHEMES.INI", true},
        {"Sounds/CHIME.WAV", true},
        {"vl600.ini", false},
        {"DATA\\SCHEMES.INI", false},
        {"Data\\schemes.ini", false},
        {"Data\\Missing.INI", false},
        {"Nowhere\\SCHEMES.INI", false},
        {"Data\\Folder.INI", false},
        {"Linked.INI", false},
        {"Data\\..\\VL600.INI", false},
        {".\\VL600.INI", false},
        {"Data\\\\SCHEMES.INI", false},
        {"", false},
    };
    QStringList asked;
    for (const Case &c : cases)
        asked.append(QLatin1String(c.asked));
    asked.append(root + "VL600.INI");  // absolute: never answered
    const QStringList found = Paths::plainFilesAsWrittenUnder(root, asked);
    ASSERT_EQ(found.size(), asked.size());
    for (qsizetype i = 0; i + 1 < asked.size(); ++i) {
        if (cases[i].answered)
            EXPECT_EQ(found[i], Paths::resolveUnder(root, asked[i])) << cases[i].asked;
        else
            EXPECT_TRUE(found[i].isEmpty()) << cases[i].asked;
    }
    EXPECT_TRUE(found.last().isEmpty());
    EXPECT_EQ(found[0], QDir::cleanPath(root + "VL600.INI"));
}

// A file removed or put in another case between two looks is followed at the next look.
TEST(Paths, EachLookSeesTheFolderAsItIsThen)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "Data/Events.dat");
    EXPECT_EQ(Paths::resolveUnder(root, "DATA\\EVENTS.DAT"), QDir::cleanPath(root + "Data/Events.dat"));
    ASSERT_TRUE(QFile::rename(root + "Data/Events.dat", root + "Data/EVENTS.DAT"));
    EXPECT_EQ(Paths::resolveUnder(root, "data\\events.dat"), QDir::cleanPath(root + "Data/EVENTS.DAT"));
    ASSERT_TRUE(QFile::remove(root + "Data/EVENTS.DAT"));
    EXPECT_EQ(Paths::resolveUnder(root, "data\\events.dat"), QDir::cleanPath(root + "Data/events.dat"));
    ASSERT_TRUE(QDir(root + "Data").removeRecursively());
    EXPECT_EQ(Paths::resolveUnder(root, "data\\events.dat"), QDir::cleanPath(root + "data/events.dat"));
}
TEST(Registry, StatusesAndTextLeftAloneUnlessFound)
{
    QTemporaryDir dir;
    platform::FileRegistry reg(dir.path() + "/registry.ini");
    QString text = "unchanged";
    EXPECT_EQ(reg.readString(platform::RegRoot::LocalMachine, "Software\\Velmiro\\", "Path", text),
              platform::RegValueMissing);
    EXPECT_EQ(text, "unchanged");

    EXPECT_EQ(reg.writeString(platform::RegRoot::LocalMachine, "Software\\Velmiro\\", "VISTA", "0"), platform::RegDone);
    // The key exists now, the value still does not.
    EXPECT_EQ(reg.readString(platform::RegRoot::LocalMachine, "SOFTWARE\\velmiro", "Path", text),
              platform::RegValueMissing);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(reg.readString(platform::RegRoot::LocalMachine, "software\\VELMIRO\\", "vista", text), platform::RegDone);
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
    ASSERT_EQ(again.readString(platform::RegRoot::CurrentUser, "key", "name=with\\equals", text), platform::RegDone);
    EXPECT_EQ(text, awkward);
    EXPECT_EQ(again.readString(platform::RegRoot::CurrentUser, "Key", "Other", text), platform::RegValueMissing);
}

// A value whose name begins with '[' and whose text ends with ']' is written so that it never
// reads back as a key's header, which would take the key's later values away from it.
TEST(Registry, AValueNamedLikeAKeyStaysAValue)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/registry.ini";
    {
        platform::FileRegistry reg(file);
        ASSERT_EQ(reg.writeString(platform::RegRoot::CurrentUser, "Key", "[Other Key", "text]"), platform::RegDone);
        ASSERT_EQ(reg.writeString(platform::RegRoot::CurrentUser, "Key", "Path", "/opt/velmiro"), platform::RegDone);
    }
    platform::FileRegistry again(file);
    QString text;
    ASSERT_EQ(again.readString(platform::RegRoot::CurrentUser, "Key", "[Other Key", text), platform::RegDone);
    EXPECT_EQ(text, "text]");
    ASSERT_EQ(again.readString(platform::RegRoot::CurrentUser, "Key", "Path", text), platform::RegDone);
    EXPECT_EQ(text, "/opt/velmiro");
}

// What the store says of its file when it read no values from it, for the start to tell: why,
// naming the file, and whether it could not read the file at all (then it never writes it).
TEST(Registry, AStoreThatReadNoValuesSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/registry.ini";
    struct Case {
        const char *what;
        std::function<void()> make;
        QString problem;
        bool unread;
    };
    const Case cases[] = {
        {"missing", [] {}, file + " is missing", false},
        {"empty", [&] { touch(file, ""); }, file + " is empty", false},
        {"blank lines", [&] { touch(file, "\r\n\n  \n"); }, file + " is empty", false},
        {"a key without values", [&] { touch(file, "[HKLM\\Software\\Velmiro]\n\n"); }, file + " holds no values",
         false},
        {"a folder", [&] { QDir().mkpath(file); },
         "Unable to read " + file + ": a folder stands where the file should be", true},
        {"values", [&] { touch(file, "[HKLM\\Software\\Velmiro]\nVISTA=0\n"); }, QString(), false},
    };
    for (const Case &c : cases) {
        QFile::remove(file);
        QDir(file).removeRecursively();
        c.make();
        const platform::FileRegistry registry(file);
        bool unread = !c.unread;
        EXPECT_EQ(registry.storeProblem(&unread), c.problem) << c.what;
        EXPECT_EQ(unread, c.unread) << c.what;
        EXPECT_EQ(registry.storeFile(), file) << c.what;
    }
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

// Several values of a key in one write: all are there after a reopen, a value written before
// keeps its place and takes its new text; a write that cannot reach the disk changes none and
// names the first.
TEST(Registry, SeveralValuesOfAKeyAreWrittenTogether)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/registry.ini";
    {
        platform::FileRegistry reg(file);
        ASSERT_EQ(reg.writeString(platform::RegRoot::LocalMachine, "Software\\Velmiro", "Version", "v0.9"),
                  platform::RegDone);
        QString failed = "none";
        EXPECT_EQ(reg.writeStrings(platform::RegRoot::LocalMachine, "Software\\Velmiro\\",
                                   {{"Path", "/opt/velmiro"}, {"VERSION", "v1.00"}, {"Build", "1"}}, &failed),
                  platform::RegDone);
        EXPECT_EQ(failed, "none");
    }
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // A value a line, a blank line after the key.
    EXPECT_EQ(stored.readAll().toStdString(),
              "[HKLM\\Software\\Velmiro]\nVersion=v1.00\nPath=/opt/velmiro\nBuild=1\n\n");

    touch(dir.path() + "/blocker");  // a file where the store's folder should be
    platform::FileRegistry blocked(dir.path() + "/blocker/registry.ini");
    QString failed;
    EXPECT_EQ(blocked.writeStrings(platform::RegRoot::LocalMachine, "Key", {{"One", "1"}, {"Two", "2"}}, &failed),
              platform::RegKeyFailed);
    EXPECT_EQ(failed, "One");
    QString text = "kept";
    for (const char *name : {"One", "Two"})
        EXPECT_EQ(blocked.readString(platform::RegRoot::LocalMachine, "Key", name, text), platform::RegValueMissing);
    EXPECT_EQ(text, "kept");
}

TEST(Registry, AValueWrittenAgainAsItStandsLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/registry.ini";
    platform::FileRegistry reg(file);
    auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    ASSERT_EQ(reg.writeString(platform::RegRoot::LocalMachine, "Software\\Velmiro", "VISTA", "0"), platform::RegDone);
    struct Case {
        const char *name, *value;
        bool removedBefore;  // the file taken away first
        bool rewritten;      // a new file (each write renames a new one into place)
    };
    const Case cases[] = {
        {"VISTA", "0", false, false},   // as it stands
        {"vista", "0", false, false},   // the name in another case
        {"VISTA", "1", false, true},    // changed
        {"Path", "/opt", false, true},  // added
        {"Path", "/opt", true, true},   // as it stands, but the file is gone
    };
    for (const Case &c : cases) {
        if (c.removedBefore) {
            ASSERT_TRUE(QFile::remove(file));
        }
        const ino_t before = inode();
        EXPECT_EQ(reg.writeString(platform::RegRoot::LocalMachine, "Software\\Velmiro", c.name, c.value),
                  platform::RegDone)
            << c.name << "=" << c.value;
        EXPECT_EQ(inode() != before, c.rewritten) << c.name << "=" << c.value;
        QString text;
        EXPECT_EQ(
            platform::FileRegistry(file).readString(platform::RegRoot::LocalMachine, "Software\\Velmiro", c.name, text),
            platform::RegDone);
        EXPECT_EQ(text, c.value);
    }
}

TEST(StartOptions, ModesAndFoldersFromTheCommandLine)
{
    const auto o = platform::parseStartOptions(
        {"velmiro", "--appdir", "/tmp/a", "--factory=/tmp/f", "--abandon", "--factory-settings", "--bogus"});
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
    ASSERT_TRUE(testsupport::CopyTreeMissing(from.path(), to.path()));
    QFile a(to.path() + "/Data/A.TXT"), b(to.path() + "/B.INI");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "factory");
    EXPECT_EQ(b.readAll(), "user's own");
}

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A small factory tree: a settings file, a data file and an empty folder.
void makeFactory(const QString &root)
{
    touch(root + "/VL600.INI", "[Settings]\r\nTimes VL Used: =0\r\n");
    touch(root + "/Data/DIARY.TXT", QByteArray(5000, 'd'));
    QDir().mkpath(root + "/Snapshots");
}

}  // namespace

TEST(Seeding, AFolderWithoutProgramFilesIsSeeded)
{
    QTemporaryDir factory, parent;
    makeFactory(factory.path());
    struct Case {
        const char *what;
        const char *folder;
        const char *othersFile;  // a file of the user's already there, or nullptr
    };
    const Case cases[] = {
        {"missing", "/new/Velmiro", nullptr},
        {"existing and empty", "/empty", nullptr},
        {"holding only other files", "/other", "notes.txt"},
    };
    QDir().mkpath(parent.path() + "/empty");
    touch(parent.path() + "/other/notes.txt", "mine");
    for (const Case &c : cases) {
        const QString app = parent.path() + c.folder;
        const testsupport::ProgramFolderScope programFolder(app);
        QString error;
        EXPECT_EQ(platform::seedProgramFolder(factory.path(), app, &error), platform::SeedOutcome::Seeded) << c.what;
        EXPECT_EQ(readAll(app + "/VL600.INI"), "[Settings]\r\nTimes VL Used: =0\r\n") << c.what;
        EXPECT_EQ(readAll(app + "/Data/DIARY.TXT"), QByteArray(5000, 'd')) << c.what;
        EXPECT_TRUE(QFileInfo(app + "/Snapshots").isDir()) << c.what;
        EXPECT_TRUE(platform::holdsProgramFiles(factory.path(), app)) << c.what;
        // Complete: nothing marks it as under way.
        EXPECT_EQ(QDir(app).entryList(QDir::Hidden | QDir::Files).filter(".velmiro").size(), 0) << c.what;
        if (c.othersFile) {
            EXPECT_EQ(readAll(app + "/" + c.othersFile), "mine") << c.what;
        }
    }
}

TEST(Seeding, AProgramFolderIsNeverOverwritten)
{
    QTemporaryDir factory, app;
    const testsupport::ProgramFolderScope programFolder(app.path());
    makeFactory(factory.path());
    // The user's folder, with a settings file of another letter case and no diary.
    touch(app.path() + "/vl600.ini", "[Settings]\r\nTimes VL Used: =7\r\n");
    EXPECT_EQ(platform::seedProgramFolder(factory.path(), app.path(), nullptr), platform::SeedOutcome::Untouched);
    EXPECT_EQ(readAll(app.path() + "/vl600.ini"), "[Settings]\r\nTimes VL Used: =7\r\n");
    EXPECT_FALSE(QFileInfo::exists(app.path() + "/Data/DIARY.TXT"));
    EXPECT_FALSE(QFileInfo::exists(app.path() + "/VL600.INI"));
}

TEST(Seeding, ASeedCutShortIsRedoneOnTheNextStart)
{
    QTemporaryDir factory, app;
    const testsupport::ProgramFolderScope programFolder(app.path());
    makeFactory(factory.path());
    // What a start killed while seeding leaves: its mark, one file torn, the rest not there.
    touch(app.path() + "/.velmiro-seed-incomplete", "");
    touch(app.path() + "/Data/DIARY.TXT", QByteArray(4096, 'd'));
    ASSERT_TRUE(platform::holdsProgramFiles(factory.path(), app.path()));
    EXPECT_EQ(platform::seedProgramFolder(factory.path(), app.path(), nullptr), platform::SeedOutcome::Seeded);
    EXPECT_EQ(readAll(app.path() + "/Data/DIARY.TXT"), QByteArray(5000, 'd'));
    EXPECT_EQ(readAll(app.path() + "/VL600.INI"), "[Settings]\r\nTimes VL Used: =0\r\n");
    EXPECT_FALSE(QFileInfo::exists(app.path() + "/.velmiro-seed-incomplete"));
    // Complete now: the next start leaves it alone.
    touch(app.path() + "/VL600.INI", "[Settings]\r\nTimes VL Used: =1\r\n");
    EXPECT_EQ(platform::seedProgramFolder(factory.path(), app.path(), nullptr), platform::SeedOutcome::Untouched);
    EXPECT_EQ(readAll(app.path() + "/VL600.INI"), "[Settings]\r\nTimes VL Used: =1\r\n");
}

TEST(Seeding, WithoutAFactoryTreeAnEmptyFolderIsReported)
{
    QTemporaryDir app;
    QString error;
    EXPECT_EQ(platform::seedProgramFolder(QString(), app.path(), &error), platform::SeedOutcome::Failed);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(app.path()))) << error.toStdString();
}

TEST(Shell, OnlyWebMailAndTelephoneLinksOpen)
{
    struct Case {
        const char *url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://example.org/a", true},
        {"https://example.org", true},
        {"mailto:a@example.org", true},
        {"tel:+441234", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"ftp://example.org", false},
        {"http://", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::Shell::isAllowedLink(c.url), c.allowed) << c.url;
}
