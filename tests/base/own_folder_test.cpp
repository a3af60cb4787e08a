// The one place that removes, renames, copies into and appends to the program's own folders:
// each operation with a link (or something else that is not the program's) where it works, the
// files the link leads to unchanged, the link removed as a link or refused with its name.
#include "base/own_folder.h"
#include "support/program_folder.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using base::EntryKind;
using base::OwnFolder;

// Returns nothing because gtest's ASSERT macros leave a function with a plain return. A failed one
// ends this helper alone and marks the test as failed; the caller runs on.
void put(const QString &path, const QByteArray &bytes)
{
    // Lets a case name a file several folders deep, such as "t/own.txt", without making the
    // folders first. Folders that already exist do no harm.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray bytesOf(const QString &path) { return testsupport::FileBytes(path, "<none>"); }

// Asks the system directly, not through base::KindAt, so the answers of the code under test are
// checked against an independent look. Whatever makes lstat fail, not just an absent name, counts
// as Missing.
EntryKind kindOf(const QString &path)
{
    struct stat st {};
    // lstat describes the link itself. With stat, a link to a file would come back as File and one
    // leading nowhere as Missing, and no check for a link left in place could work.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return EntryKind::Missing;
    return S_ISLNK(st.st_mode)   ? EntryKind::Link
           : S_ISDIR(st.st_mode) ? EntryKind::Folder
           : S_ISREG(st.st_mode) ? EntryKind::File
                                 : EntryKind::Other;
}

// A program folder and a separate folder standing for the user's files, both new for each scene.
// The order of the members matters: the temporary folders come first because the later members
// take their paths, and they are destroyed last, after programFolder has ended.
struct Scene {
    QTemporaryDir topDir, outsideDir;
    QString top, outside;
    testsupport::ProgramFolderScope programFolder{topDir.path()};
    Scene() : top(topDir.path()), outside(outsideDir.path())
    {
        // Paths such as "d/canary.txt" use this same name, so an operation that followed a link to
        // the folder would reach a real file, and the comparison of contents would show the
        // damage.
        put(outside + "/folder/canary.txt", "the user's own\n");
        put(outside + "/folder/inner/deep.txt", "the user's own, deeper\n");
        put(outside + "/file.txt", "the user's own file\n");
    }
    QString at(const QString &relative) const { return top + "/" + relative; }
    // The target is not checked and may be absent, which is how the cases get links that lead
    // nowhere. The name itself must be free, since QFile::link does not replace what stands there.
    void linkTo(const QString &relative, const QString &target) const
    {
        QDir().mkpath(QFileInfo(at(relative)).absolutePath());
        ASSERT_TRUE(QFile::link(target, at(relative))) << relative.toStdString();
    }
    // Opens without creating, as the temporary folder already exists. Each call opens it anew, so
    // a rename within the top works with two separate OwnFolder objects for one folder.
    OwnFolder root() const { return OwnFolder::open(top, false); }
};

// Each operation where a link (or a stranger) stands in its way: what it answers, what is left
// at the name, and the words of a refusal.
TEST(OwnFolder, NoOperationFollowsALinkBelowTheTop)
{
    struct Case {
        const char *what;
        // Runs before the outside files are recorded, while act runs after. A link or file that is
        // meant to be there at the start belongs here.
        std::function<void(Scene &)> setUp;
        std::function<bool(Scene &, QString &error)> act;
        bool succeeds;
        const char *place;    // relative to the top: what is checked afterwards
        EntryKind leftThere;  // what stands at place afterwards
        // False for the operations that succeed, and also for refusals whose words are not checked
        // here, such as the rename that must not replace.
        bool namesPlace;      // a refusal's words name the place
    };
    const Case cases[] = {
        {"a folder made through a link on the way", [](Scene &s) { s.linkTo("a", s.outside + "/folder"); },
         [](Scene &s, QString &e) { return OwnFolder::open(s.at("a/b/c"), true, &e).isOpen(); }, false, "a",
         EntryKind::Link, true},
        {"a folder opened through a file on the way", [](Scene &s) { put(s.at("a"), "a file"); },
         [](Scene &s, QString &e) { return OwnFolder::open(s.at("a/b"), true, &e).isOpen(); }, false, "a",
         EntryKind::File, true},
        {"a tree removed with a link inside",
         [](Scene &s) {
             // A plain file beside two links, one of them a level deeper: the removal has to go
             // down into real folders yet unlink "t/sub/inner" without emptying the folder behind
             // it.
             put(s.at("t/own.txt"), "ours");
             s.linkTo("t/sub/inner", s.outside + "/folder");
             s.linkTo("t/file", s.outside + "/file.txt");
         },
         [](Scene &s, QString &e) { return s.root().removeTree("t", &e); }, true, "t", EntryKind::Missing, false},
        {"a tree removed that is a link", [](Scene &s) { s.linkTo("t", s.outside + "/folder"); },
         [](Scene &s, QString &e) { return s.root().removeTree("t", &e); }, true, "t", EntryKind::Missing, false},
        {"a file removed that is a link", [](Scene &s) { s.linkTo("f", s.outside + "/file.txt"); },
         [](Scene &s, QString &e) { return s.root().removeFile("f", &e); }, true, "f", EntryKind::Missing, false},
        {"a rename over a link",
         [](Scene &s) {
             // A rename acts on the name and not on what a link there leads to, so "f" ends as the
             // plain file that was "new" and the outside file keeps its bytes.
             put(s.at("new"), "ours");
             s.linkTo("f", s.outside + "/file.txt");
         },
         [](Scene &s, QString &e) { return s.root().rename("new", s.root(), "f", &e); }, true, "f", EntryKind::File,
         false},
        {"a rename that must not replace",
         [](Scene &s) {
             // The same start as the case before, but with true as the last argument. A link
             // already counts as something standing at the name, so the rename fails and the link
             // stays.
             put(s.at("new"), "ours");
             s.linkTo("f", s.outside + "/file.txt");
         },
         [](Scene &s, QString &e) { return s.root().rename("new", s.root(), "f", &e, true); }, false, "f",
         EntryKind::Link, false},
        {"a write over a link", [](Scene &s) { s.linkTo("f", s.outside + "/file.txt"); },
         [](Scene &s, QString &e) { return s.root().writeFile("f", "ours", &e); }, true, "f", EntryKind::File, false},
        {"a write over a link that leads nowhere", [](Scene &s) { s.linkTo("f", s.outside + "/gone"); },
         [](Scene &s, QString &e) { return s.root().writeFile("f", "ours", &e); }, true, "f", EntryKind::File, false},
        {"a write into a folder that is a link", [](Scene &s) { s.linkTo("d", s.outside + "/folder"); },
         [](Scene &s, QString &e) { return base::ReplaceFile(s.at("d/canary.txt"), "ours", &e); }, false, "d",
         EntryKind::Link, true},
        {"a write over a folder", [](Scene &s) { QDir().mkpath(s.at("f/inside")); },
         [](Scene &s, QString &e) { return s.root().writeFile("f", "ours", &e); }, false, "f", EntryKind::Folder, true},
        {"a write over a read-only file",
         [](Scene &s) {
             // Filled first, then made read-only, since the file could not be opened for writing
             // afterwards. Putting a new file in place by rename needs write permission on the
             // folder alone, so the file's mode would not stop it by itself: the refusal needs a
             // look at the file.
             put(s.at("f"), "kept");
             ::chmod(QFile::encodeName(s.at("f")).constData(), 0444);
         },
         [](Scene &s, QString &e) { return s.root().writeFile("f", "ours", &e); }, false, "f", EntryKind::File, true},
        {"a copy over a link", [](Scene &s) { s.linkTo("f", s.outside + "/file.txt"); },
         [](Scene &s, QString &e) {
             // The source lies in the program folder, so writing it after the outside files were
             // recorded does not disturb their comparison.
             put(s.at("source"), "ours");
             return s.root().copyFileIn(s.at("source"), "f", &e);
         },
         true, "f", EntryKind::File, false},
        {"an append to a link", [](Scene &s) { s.linkTo("log", s.outside + "/file.txt"); },
         [](Scene &s, QString &e) { return s.root().append("log", "a line\n", &e); }, false, "log", EntryKind::Link,
         true},
        {"an append to a named pipe", [](Scene &s) { ::mkfifo(QFile::encodeName(s.at("log")).constData(), 0600); },
         [](Scene &s, QString &e) { return s.root().append("log", "a line\n", &e); }, false, "log", EntryKind::Other,
         true},
        {"an append through a folder that is a link", [](Scene &s) { s.linkTo("d", s.outside + "/folder"); },
         [](Scene &s, QString &e) {
             // openParent hands back the last part of the path in name and opens the folder above
             // it. Here that folder is the link "d", so the && stops before append and error keeps
             // the words of the failed open.
             QString name;
             const OwnFolder d = OwnFolder::openParent(s.at("d/canary.txt"), false, name, &e);
             return d.isOpen() && d.append(name, "a line\n", &e);
         },
         false, "d", EntryKind::Link, true},
        {"a log started anew over a link", [](Scene &s) { s.linkTo("log", s.outside + "/file.txt"); },
         [](Scene &s, QString &e) { return s.root().rewrite("log", "0\n", &e); }, true, "log", EntryKind::File, false},
        {"a new file where a link leads nowhere", [](Scene &s) { s.linkTo("f", s.outside + "/gone"); },
         [](Scene &s, QString &) {
             // A plain creating open would follow the link and make "gone" outside. The answer is
             // a file descriptor that the caller must close; 0 is a valid one, hence the test for
             // >= 0.
             const int fd = s.root().createNew("f", 0600);
             if (fd >= 0)
                 ::close(fd);
             return fd >= 0;
         },
         false, "f", EntryKind::Link, false},
        {"a path that leads up and out", [](Scene &) {},
         [](Scene &s, QString &e) { return OwnFolder::open(s.at("../elsewhere"), true, &e).isOpen(); }, false,
         "../elsewhere", EntryKind::Missing, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so nothing one operation leaves behind can help or hinder the
        // next.
        Scene s;
        c.setUp(s);
        // Comparing whole maps catches files added or removed as well as changed ones: a write
        // through the link to "gone" would show as a new entry.
        const std::map<QString, QByteArray> before = testsupport::EverythingUnder(s.outside);
        QString error;
        EXPECT_EQ(c.act(s, error), c.succeeds) << error.toStdString();
        EXPECT_EQ(testsupport::EverythingUnder(s.outside), before);
        // For "../elsewhere" this looks beside the temporary folder: Missing there shows that the
        // open created nothing, although it was asked to create.
        EXPECT_EQ(kindOf(s.at(QLatin1String(c.place))), c.leftThere);
        if (c.namesPlace) {
            EXPECT_TRUE(error.contains(QDir::cleanPath(s.at(QLatin1String(c.place))))) << error.toStdString();
        }
        // The kind alone is not enough: a link replaced by a copy of the outside file would also
        // be a File, so the bytes must differ from that file's.
        if (c.leftThere == EntryKind::File && c.succeeds) {
            EXPECT_NE(bytesOf(s.at(QLatin1String(c.place))), QByteArray("the user's own file\n"));
        }
        // Hidden is needed because entryList otherwise leaves out names that begin with a dot. The
        // top itself is searched, not the folders below it.
        EXPECT_TRUE(QDir(s.top).entryList({"*.vltmp-*"}, QDir::Files | QDir::Hidden).isEmpty())
            << "a temporary file was left";
    }
}

// The path-taking work of the door, each with a link planted in turn at every folder of its path
// and at its own name below the program folder: what the link leads to is never touched, and the
// work is either done with the link gone (a removal) or refused naming the link and the step: a
// file is never written where a link stands, since what it leads to was never read. The same
// work on a path outside the program folder follows the user's own links.
TEST(OwnFolder, EveryPathTakingCallWalksDownFromTheProgramFolder)
{
    // What the work does with a link at its own name.
    enum class AtItsName { Refuses, Removes, Passes };
    struct Call {
        const char *what;
        std::function<bool(const QString &path, QString &error)> act;
        // Consulted only when the link stands at the last name of the path. Passes then asks for
        // nothing more than unchanged outside files; a link at a folder on the way is refused
        // whatever this says.
        AtItsName linkAtItsName;
    };
    const Call calls[] = {
        {"ReplaceFile", [](const QString &p, QString &e) { return base::ReplaceFile(p, "ours", &e); },
         AtItsName::Refuses},
        {"ReplaceFilesTogether",
         [](const QString &p, QString &e) {
             // The second file has no link at its own name, so with the link at the last name it
             // is the first file alone that makes the pair fail.
             return base::ReplaceFilesTogether({{p, "ours"}, {p + ".second", "ours too"}}, &e);
         },
         AtItsName::Refuses},
        {"ReplaceEachFile",
         [](const QString &p, QString &e) {
             // The answer holds one text per file, empty for a file that was replaced. With a
             // single file, the first text serves as both the result and the error.
             e = base::ReplaceEachFile({{p, "ours"}}).front();
             return e.isEmpty();
         },
         AtItsName::Refuses},
        {"ReadWholeFile",
         [](const QString &p, QString &e) {
             // The limit lies well above the 20 bytes of the outside file, so a failed read cannot
             // be put down to size.
             QByteArray bytes;
             return base::ReadWholeFile(p, 1024, bytes, &e) == base::FileRead::Read;
         },
         AtItsName::Refuses},
        {"MakeFolder", [](const QString &p, QString &e) { return base::MakeFolder(p + "/inner", &e); },
         AtItsName::Passes},
        {"RemoveFile", [](const QString &p, QString &e) { return base::RemoveFile(p, &e); }, AtItsName::Removes},
        {"OwnFolder::open with create",
         [](const QString &p, QString &e) { return OwnFolder::open(p, true, &e).isOpen(); }, AtItsName::Passes},
    };
    // Three names give three places for the link: "Data", "Data/DIARIES" and the file itself. With
    // seven calls that makes 21 scenes.
    const QString path = "Data/DIARIES/DIARY.TXT";
    const QStringList names = path.split('/');
    for (const Call &call : calls) {
        for (qsizetype depth = 1; depth <= names.size(); ++depth) {
            const QString place = QStringList(names.mid(0, depth)).join('/');
            SCOPED_TRACE(std::string(call.what) + ", a link at " + place.toStdString());
            Scene s;
            QDir().mkpath(s.at("Data/DIARIES"));
            // Frees the name for the link. At depth 1 this takes away "Data" with "DIARIES" in it;
            // at depth 3 there is nothing to remove, as the file was never made.
            if (depth < names.size())
                QDir(s.at(place)).removeRecursively();
            const bool atItsName = depth == names.size();
            // The target is of the kind the place calls for, a file at the last name and a folder
            // before it, so that following the link would be possible and a refusal is due to the
            // link.
            s.linkTo(place, atItsName ? s.outside + "/file.txt" : s.outside + "/folder");
            const std::map<QString, QByteArray> before = testsupport::EverythingUnder(s.outside);
            QString error;
            const bool done = call.act(s.at(path), error);
            EXPECT_EQ(testsupport::EverythingUnder(s.outside), before) << "what the link leads to was changed";
            if (atItsName && call.linkAtItsName == AtItsName::Removes) {
                EXPECT_TRUE(done) << error.toStdString();
                EXPECT_NE(kindOf(s.at(place)), EntryKind::Link);
            } else if (!atItsName || call.linkAtItsName == AtItsName::Refuses) {
                EXPECT_FALSE(done);
                EXPECT_EQ(kindOf(s.at(place)), EntryKind::Link);
                EXPECT_TRUE(error.contains(QDir::cleanPath(s.at(place)) + " is a link")) << error.toStdString();
                // The expected step comes from base::LinkStep itself, so its wording can change
                // without this test. Its second argument is true for a link on the way and false
                // for one at the last name.
                EXPECT_TRUE(error.contains(base::LinkStep(s.at(place), !atItsName))) << error.toStdString();
            }
        }
    }

    // Outside the program folder a link is the user's own: a file written there lands where
    // it leads.
    Scene s;
    // A third temporary folder, outside the scene's program folder, which stays in force until the
    // end of the test.
    QTemporaryDir mine;
    ASSERT_TRUE(QFile::link(s.outside + "/folder", mine.path() + "/notes"));
    QString error;
    EXPECT_TRUE(base::ReplaceFile(mine.path() + "/notes/new.txt", "mine", &error)) << error.toStdString();
    EXPECT_EQ(bytesOf(s.outside + "/folder/new.txt"), "mine");
    EXPECT_TRUE(base::MakeFolder(mine.path() + "/notes/more", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(s.outside + "/folder/more").isDir());
}

// The top is the user's choice of where the folder lives: a link to it, or above it, is
// followed; a link that refuses is told as a link, with where it leads.
TEST(OwnFolder, TheTopIsReachedThroughTheUsersOwnLinks)
{
    Scene s;
    QTemporaryDir links;
    const QString viaLink = links.path() + "/program";
    ASSERT_TRUE(QFile::link(s.top, viaLink));
    // Names the program folder by the link for the rest of the test. Declared after the scene, it
    // ends before the scene's own setting does.
    const testsupport::ProgramFolderScope programFolder(viaLink);
    const OwnFolder made = OwnFolder::open(viaLink + "/Data/DIARIES", true);
    ASSERT_TRUE(made.isOpen());
    EXPECT_TRUE(made.writeFile("DIARY.TXT", "entry\r\n"));
    // Read back by the real path, which proves that the file went through the link into the real
    // folder, with its CR LF kept byte for byte.
    EXPECT_EQ(bytesOf(s.at("Data/DIARIES/DIARY.TXT")), "entry\r\n");

    s.linkTo("Diagnostics", s.outside + "/folder");
    QString error;
    EXPECT_FALSE(OwnFolder::open(viaLink + "/Diagnostics", false, &error).isOpen());
    // Must directly follow the open, as other calls may set errno. The temporary OwnFolder is
    // already destroyed here, so neither isOpen nor its destructor may disturb the value.
    EXPECT_EQ(errno, ELOOP);
    // The whole text is compared, so a change of wording has to be made here too. It names the
    // folder by the path the caller gave, through the link, not by the real one.
    EXPECT_EQ(error, viaLink + "/Diagnostics is a link to " + s.outside +
                         "/folder, not a folder of Velmiro's own: Velmiro does not write through a link in its "
                         "folder, so it was left as it is. To go on, remove the link (what it leads to stays as it "
                         "is), then do this again: Velmiro makes a folder of its own in its place.");
    EXPECT_EQ(base::KindAt(viaLink + "/Diagnostics"), EntryKind::Link);
    // The file does exist behind the link, and an ordinary lookup would find it. Missing shows
    // that the walk stops at the link.
    EXPECT_EQ(base::KindAt(viaLink + "/Diagnostics/canary.txt"), EntryKind::Missing);
    // The folder the link leads to is known as the program folder too.
    EXPECT_EQ(base::KindAt(s.top + "/Diagnostics/canary.txt"), EntryKind::Missing);
}

}  // namespace

// Reading a file of the program's own: what stands there, and every folder on the way, is taken
// as it is: a link is named and never read through.
TEST(OwnFolder, AReadTakesThePlainFileAndNamesALinkInItsPlace)
{
    struct Case {
        const char *what;
        std::function<void(Scene &)> setUp;
        const char *path;  // relative to the top
        // Missing means that no entry stands at the name or at a folder on the way. A link that
        // leads nowhere is Unreadable instead, so a caller can tell it from a file not yet made.
        base::FileRead answer;
        const char *named;  // relative to the top: the link the words name (null: none)
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a plain file", [](Scene &s) { put(s.at("Data/SCHEMES.INI"), "[Schemes]\r\n"); }, "Data/SCHEMES.INI",
         base::FileRead::Read, nullptr, "[Schemes]\r\n"},
        {"a link to a file",
         [](Scene &s) { s.linkTo("VL600.INI", s.outside + "/file.txt"); },
         "VL600.INI",
         base::FileRead::Unreadable,
         "VL600.INI",
         {}},
        {"a link that leads nowhere",
         [](Scene &s) { s.linkTo("VL600.INI", s.outside + "/gone"); },
         "VL600.INI",
         base::FileRead::Unreadable,
         "VL600.INI",
         {}},
        {"a link to a folder on the way",
         [](Scene &s) { s.linkTo("Data", s.outside + "/folder"); },
         "Data/canary.txt",
         base::FileRead::Unreadable,
         "Data",
         {}},
        {"a link deeper on the way",
         [](Scene &s) {
             QDir().mkpath(s.at("Diagnostics"));
             // The link is at the second level, so the words must name "Diagnostics/Logs", not its
             // parent or the full path asked for.
             s.linkTo("Diagnostics/Logs", s.outside + "/folder");
         },
         "Diagnostics/Logs/canary.txt",
         base::FileRead::Unreadable,
         "Diagnostics/Logs",
         {}},
        {"no file",
         [](Scene &s) { QDir().mkpath(s.at("Data")); },
         "Data/SCHEMES.INI",
         base::FileRead::Missing,
         nullptr,
         {}},
        {"no folder on the way", [](Scene &) {}, "Diagnostics/VLERRLOG.TXT", base::FileRead::Missing, nullptr, {}},
        {"a named pipe",
         [](Scene &s) { ::mkfifo(QFile::encodeName(s.at("VL600.INI")).constData(), 0600); },
         "VL600.INI",
         base::FileRead::Unreadable,
         nullptr,
         {}},
        {"a file too large",
         [](Scene &s) { put(s.at("VL600.INI"), QByteArray(2000, 'x')); },
         "VL600.INI",
         base::FileRead::TooLarge,
         nullptr,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        c.setUp(s);
        // Starts filled, so that the comparison with an empty array proves that a failed read
        // clears what the caller passed in.
        QByteArray bytes = "left over";
        QString error;
        // The limit of 1000 lies between the small files and the one of 2000 bytes, which alone
        // answers TooLarge.
        EXPECT_EQ(base::ReadWholeFile(s.at(QLatin1String(c.path)), 1000, bytes, &error), c.answer);
        EXPECT_EQ(bytes, c.bytes);
        // Both outside files that the links lead to begin with these words, so finding them in the
        // error would mean that their contents had been read.
        EXPECT_FALSE(error.contains("the user's own"));
        if (c.named) {
            EXPECT_TRUE(error.startsWith(QDir::cleanPath(s.at(QLatin1String(c.named))) + " is a link"))
                << error.toStdString();
            EXPECT_TRUE(error.contains("Velmiro does not read through a link in its folder, so what it leads to "
                                       "was left out. To go on, remove the link"))
                << error.toStdString();
        }
    }
}
