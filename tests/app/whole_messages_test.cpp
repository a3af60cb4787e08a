// Messages that once ended where their point should be: a colon with nothing after it (a program
// added to the startup without a title), "Please try again later" where trying later cannot help
// (no web browser installed, a news server that answers the wrong thing), a file type refused
// without saying which types are taken. Each is read whole, as the user reads it, with what it
// is about and a step that works.
#include "base/ini_file.h"
#include "platform/platform.h"
#include "support/fake_platform.h"
#include "support/form_fixture.h"
#include "support/qt_app.h"
#include "support/scoped_env.h"
#include "utilities/autorun_form.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The same text goes into VL2006.INI and into the message expected of the news case, which adds
// "/news2009.ini" to it.
const QString kServer = QStringLiteral("http://127.0.0.1:9/news");

}  // namespace

// All cases run in order in one running program, so what a case leaves behind is there for the
// next: the entry the first case adds is why the second expects "xclock 2.desktop".
TEST(WholeMessages, EachSaysWhatItIsAboutAndAStepThatWorks)
{
    testsupport::FormFixture f{false};
    f.start();
    testsupport::FakePlatform &fake = *f.fake;
    base::IniFile settings;
    const QString vl2006 = fake.file("VL2006.INI");
    ASSERT_TRUE(settings.loadForUpdate(vl2006));
    settings.writeString(QStringLiteral("Internet"), QStringLiteral("News Server: "), kServer);
    ASSERT_TRUE(settings.save(vl2006));
    // A desktop whose opener finds no web browser (xdg-open's exit status 3).
    QTemporaryDir bin;
    {
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 3\n");
        // Closing writes out what QFile still buffers, so the script is complete before anything
        // runs it.
        opener.close();
        // The call replaces the whole set of permissions, so reading and writing are named again
        // beside the execute right, without which a search of PATH would pass the script over.
        ASSERT_TRUE(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString autostart = fake.desktop->userAutostartDir();
    const QString common = fake.desktop->systemAutostartDirs().first();
    ASSERT_TRUE(QDir().mkpath(common));
    // Each expected text is built with the table, before any case acts, so it can use only paths
    // known by now. The actions capture by reference and run later, in the loop.
    const struct {
        const char *what;
        std::function<void()> act;
        QString said;
    } cases[] = {
        {"a program added to the user's startup without a title",
         [&] {
             fake.dialogs->fileAnswers = {QStringLiteral("/usr/bin/xclock")};
             // With a null title the message has to take its name from the file: "/usr/bin/xclock"
             // gives "xclock".
             fake.dialogs->inputAnswers = {QString()};
             f->BitBtn24Click(nullptr);
             f->NewAutoRunForm->Button5Click(nullptr);
         },
         "Program successfully added to your autostart folder:\r\rxclock (/usr/bin/xclock)\r\rIts entry: " + autostart +
             "/xclock.desktop"},
        {"a program added to every user's startup without a title",
         [&] {
             fake.dialogs->fileAnswers = {QStringLiteral("/usr/bin/xclock")};
             // A title of blanks alone counts as none, so "xclock" is expected here too.
             fake.dialogs->inputAnswers = {QStringLiteral("  ")};
             f->BitBtn24Click(nullptr);
             f->NewAutoRunForm->Button4Click(nullptr);
         },
         // (Named so that the user's entry added before does not hide it.)
         "Program successfully added to the common autostart folder:\r\rxclock (/usr/bin/xclock)\r\rIts entry: " +
             common + "/xclock 2.desktop"},
        {"a web page with no web browser installed",
         [&] {
             // The real shell takes the fake one's place so that the xdg-open script is really
             // run; its exit status 3 ends up in the expected text. It stays in place for the
             // cases after this one.
             f->Platform().shell = platform::makeRealShell();
             // PATH holds only the script's folder, so no xdg-open of the machine can be found. It
             // has to last through the wait below. The script itself needs no PATH: it names
             // /bin/sh in full, and exit is built into the shell.
             const testsupport::ScopedEnv path("PATH", bin.path());
             f->NewsLinks[QStringLiteral("Convert")] = QStringLiteral("https://convert.example/more");
             f->BitBtn3Click(nullptr);
             // The message may come after the click has returned. If it never does, the count in
             // the loop fails.
             testsupport::waitFor([&] { return !fake.dialogs->shown.isEmpty(); }, 20000);
         },
         "Unable to access default Internet browser.\r\rhttps://convert.example/more\r\rThe desktop could not open it: "
         "xdg-open found no program to open it with, no web browser for a web page (exit status 3).\r\rTo mend it, "
         "install a web browser (on Debian: sudo apt install firefox-esr), or make an installed one the desktop's "
         "default: xdg-settings set default-web-browser NAME.desktop, NAME being the program's desktop entry "
         "(firefox-esr, chromium ...)."},
        {"an alarm's sound that is no wave file",
         [&] {
             // No such file is made by the test: the name's ending alone is refused, and the
             // message gives the name without its folder.
             fake.dialogs->fileAnswers = {QStringLiteral("/music/song.mp3")};
             f->ToolButton59Click(nullptr);
         },
         "Not a recognized file type: song.mp3\r\rVelmiro plays wave files, whose names end in .wav (in any letter "
         "case). Please choose a .wav file."},
        {"a chime that is no wave file",
         [&] {
             fake.dialogs->fileAnswers = {QStringLiteral("/music/Big Ben.ogg")};
             f->SoundButtonClick(nullptr);
         },
         "Not a recognized file type: Big Ben.ogg\r\rVelmiro plays wave files, whose names end in .wav (in any letter "
         "case). Please choose a .wav file."},
        {"a page picture that is no .jpg file",
         [&] {
             // Even ".jpeg" is refused, since only names ending in .jpg are taken.
             fake.dialogs->fileAnswers = {QStringLiteral("/pictures/mars.jpeg")};
             QString path;
             f->ChoosePicture(path);
         },
         "Not a recognized file type: mars.jpeg\r\rVelmiro takes JPEG pictures whose names end in .jpg (in any letter "
         "case). Please choose a .jpg file."},
        {"a news file that did not arrive", [&] { f->BitBtn7Click(nullptr); },
         "Unable to download news file: " + kServer +
             "/news2009.ini\rnot found.\r\rIf the connection or the news server is down, try again later. If it keeps "
             "failing, the news server set may be the wrong one. The news server is set in the program folder's "
             "VL2006.INI:\r" +
             vl2006 + "\runder [Internet], in the line \"News Server: =https://your.server/path\"."},
        {"an update that did not arrive",
         [&] {
             // These values stand in for a news file already read, so the click gets as far as the
             // question answered Yes below.
             f->NewsFileRead = true;
             f->LatestVersion = QStringLiteral("1.00");
             f->LatestBuild = QStringLiteral("2");
             fake.dialogs->answers.push_back(platform::BtnYes);
             f->BitBtn9Click(nullptr);
             // Taken off so that the failure message is the only one left for the loop to count
             // and compare.
             fake.dialogs->shown.removeFirst();  // the question
         },
         "Unable to download the update: not found.\r\rIf the connection or the server is down, try again later. If "
         "it keeps failing, open the page of updates instead: hold Shift and press \"Latest Updates\"."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The list is shared by all cases, so an earlier message would spoil the count and be
        // compared in place of this one.
        fake.dialogs->shown.clear();
        c.act();
        // Exactly one message: none would make the index below invalid, and a second would be a
        // box too many. A wrong count ends the whole test, while a wrong text lets the remaining
        // cases run.
        ASSERT_EQ(fake.dialogs->shown.size(), 1);
        EXPECT_EQ(fake.dialogs->shown[0].text.toStdString(), c.said.toStdString());
    }
}
