// The About box, the diagnostics report, the window's snapshots, the panel and display routines
// and the ends of the program other than Exit, on a started main window.
#include "base/text_file_io.h"
#include "support/form_fixture.h"
#include "support/qt_print.h"
#include "support/test_files.h"
#include "ui/buttons.h"
#include "ui/menus.h"
#include "ui/page_control.h"
#include "ui/timer.h"
#include "ui/user_actions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <ostream>

namespace {

class ProgramEnd : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};

    void SetUp() override
    {
        f.start();
        f.fake->dialogs->shown.clear();
        QApplication::processEvents();
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
    QString reportPath() const { return f.fake->file("Diagnostics/DIAGNOSE.TXT"); }
    QString report() const
    {
        QFile file(reportPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void key(int k, Qt::KeyboardModifiers mods)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(f.form.get(), &press);
    }
};

TEST_F(ProgramEnd, AboutBoxFromTheTrayMenu)
{
    f.openMenus();
    ASSERT_NE(f->Close1, nullptr);
    EXPECT_EQ(f->Close1->Caption(), "About Velmiro ...");
    ui::userMenuClick(f->Close1);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Velmiro 2009\rv1.00, ")) << messages()[0].toStdString();
    ASSERT_FALSE(f.fake->sound->played.isEmpty());
    EXPECT_TRUE(f.fake->sound->played.last().endsWith("DRUM.WAV", Qt::CaseInsensitive));
}

TEST_F(ProgramEnd, DiagnosticsReportWrittenAndOffered)
{
    f.fake->screen->screen = QRect(0, 0, 1280, 1024);
    f.fake->screen->depth = 32;
    f.fake->machine->volumes = {{"/", 3 * 1048576, 1048575}};
    QFile::remove(f.fake->file("Data/Memorised Locations.TXT"));
    ui::userSelectTab(f->PageControl1, pgHelp);
    ui::userClick(f->Button45);

    const QString text = report();
    EXPECT_TRUE(text.contains("\r\nVideo Mode: 32 bit, 1280 x 1024, 4294967296\r\n"));
    EXPECT_TRUE(text.contains("\r\n/ Size: 3 MB, Free: 0 MB\r\n"));
    EXPECT_TRUE(text.contains("\r\n\r\n>>> MEMORISED LOCATIONS.TXT MISSING <<<\r\n" + QString(39, QLatin1Char('=')) +
                              "\r\n\r\n"));
    EXPECT_TRUE(text.contains(">>> " + f.fake->appDir() + "VL600.INI <<<\r\n\r\n[")) << text.left(2000).toStdString();

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Velmiro diagnostics successfully saved!\r\rData file DIAGNOSE.TXT can be found in the "
                             "following location: \r" +
                                 f.fake->appDir() +
                                 "Diagnostics\r\rClick the OK button below to view the diagnostics "
                                 "file.");
    EXPECT_EQ(f.fake->dialogs->shown[0].buttons, platform::BtnOk | platform::BtnCancel);
    EXPECT_EQ(f.fake->shell->opened, QStringList{reportPath()});

    f.fake->dialogs->answers = {platform::BtnCancel};
    f.fake->shell->opened.clear();
    f->Button45Click(f.form.get());
    EXPECT_TRUE(f.fake->shell->opened.isEmpty());
}

// A missing Diagnostics folder is made; one that cannot be made is reported as a failure,
// never as "successfully saved!".
TEST_F(ProgramEnd, DiagnosticsFolderMadeOrFailureReported)
{
    QDir(f.fake->file("Diagnostics")).removeRecursively();
    f->Button45Click(f.form.get());
    EXPECT_TRUE(QFile::exists(reportPath()));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Velmiro diagnostics successfully saved!"));

    QDir(f.fake->file("Diagnostics")).removeRecursively();
    ASSERT_TRUE(base::ReplaceFile(f.fake->file("Diagnostics"), "not a folder"));
    f.fake->dialogs->shown.clear();
    f.fake->shell->opened.clear();
    f->Button45Click(f.form.get());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Velmiro diagnostics could not be saved.")) << messages()[0].toStdString();
    EXPECT_EQ(f.fake->dialogs->shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(f.fake->shell->opened.isEmpty());
}

// The installation record lies in the program folder (with --appdir, registry.ini is there),
// so a folder prepared or copied elsewhere may name another folder as the program's: the report
// goes into the program folder in use all the same, and the message names where it went.
TEST_F(ProgramEnd, TheDiagnosticsReportGoesIntoTheProgramFolderInUse)
{
    QTemporaryDir elsewhere;
    const QString otherProgram = elsewhere.path() + "/Velmiro/velmiro";
    ASSERT_TRUE(QDir().mkpath(elsewhere.path() + "/Velmiro"));
    ASSERT_TRUE(f.fake->setMachineValue("Path", otherProgram));
    const std::map<QString, QByteArray> before = testsupport::EverythingUnder(elsewhere.path());
    f->Button45Click(f.form.get());
    EXPECT_EQ(testsupport::EverythingUnder(elsewhere.path()), before) << "written outside the program folder";
    EXPECT_TRUE(QFile::exists(reportPath()));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("following location: \r" + f.fake->appDir() + "Diagnostics\r"))
        << messages()[0].toStdString();
    EXPECT_EQ(f.fake->shell->opened, QStringList{reportPath()});
}

// What the report lists and copies is the program folder in use, whatever folder the record
// names: one another user chose (their private folder) gives the report none of its names or
// contents, and a program folder moved since the record was written reports its files as there.
TEST_F(ProgramEnd, TheDiagnosticsReportListsAndCopiesOnlyTheProgramFolderInUse)
{
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.path() + "/.ssh";
    ASSERT_TRUE(QDir().mkpath(chosen + "/Data"));
    for (const char *name : {"/id_key", "/VL600.INI", "/Data/SCHEMES.INI"})
        testsupport::WriteFileBytes(chosen + name, "PRIVATE-MARKER in the chosen folder\r\n");
    for (const QString &named : {chosen + "/velmiro", elsewhere.path() + "/moved away/velmiro"}) {
        SCOPED_TRACE(named.toStdString());
        ASSERT_TRUE(f.fake->setMachineValue("Path", named));
        f->Button45Click(f.form.get());
        const QString report = QString::fromUtf8(testsupport::FileBytes(reportPath()));
        EXPECT_FALSE(report.contains("PRIVATE-MARKER")) << "a chosen folder's file was copied";
        EXPECT_FALSE(report.contains("id_key")) << "a chosen folder was listed";
        EXPECT_FALSE(report.contains("MISSING")) << report.toStdString();
        EXPECT_TRUE(report.contains("34: " + named)) << "the record is a line of the report";
        EXPECT_TRUE(report.contains(">>> " + f.fake->appDir() + "VL600.INI <<<"));
        EXPECT_TRUE(report.contains("\r\n" + f.fake->appDir() + "Data\r\n"));
    }
}

// The report's web browser is the desktop's: the application its file-type defaults open web
// addresses with, by the name its entry gives; none set, or none installed, says so.
TEST_F(ProgramEnd, DiagnosticsNameTheDesktopsWebBrowser)
{
    const QString home = f.fake->desktop->home;
    const struct {
        const char *what;
        QByteArray mimeApps;  // the user's mimeapps.list; empty: none
        const char *line;
    } cases[] = {
        {"none set", "", "Web Browser not found!"},
        {"one not installed", "[Default Applications]\nx-scheme-handler/https=gone.desktop\n",
         "Web Browser not found!"},
        {"the default", "[Default Applications]\nx-scheme-handler/https=gone.desktop;firefox-esr.desktop\n",
         "Web Browser: Firefox ESR"},
    };
    QDir().mkpath(home + ".local/share/applications");
    ASSERT_TRUE(base::ReplaceFile(home + ".local/share/applications/firefox-esr.desktop",
                                  "[Desktop Entry]\nType=Application\nName=Firefox ESR\nExec=firefox-esr %u\n"));
    QDir().mkpath(home + ".config");
    for (const auto &c : cases) {
        QFile::remove(home + ".config/mimeapps.list");
        if (!c.mimeApps.isEmpty()) {
            ASSERT_TRUE(base::ReplaceFile(home + ".config/mimeapps.list", c.mimeApps));
        }
        f->Button45Click(f.form.get());
        const QString text = report();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\n%1\r\n\r\nMouse ").arg(QLatin1String(c.line))))
            << c.what << "\n"
            << text.left(1000).toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Internet Explorer"))) << c.what;
    }
}

TEST_F(ProgramEnd, DiagnosticsWithoutDriveListStopsSilently)
{
    f.fake->machine->hasVolumeTable = false;
    f->Button45Click(f.form.get());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(report().count("\r\n"), 12);
}

TEST_F(ProgramEnd, SnapshotsAsBitmapAndJpeg)
{
    f.fake->clock->current = QDateTime(QDate(2009, 3, 5), QTime(14, 7, 9, 100));
    QImage screen(40, 30, QImage::Format_RGB32);
    screen.fill(Qt::red);
    f.fake->machine->screenPicture = screen;
    key(Qt::Key_Escape, Qt::ShiftModifier);
    const QString bmp = f.fake->file("Snapshots/VLSNAP_050309_140709.BMP");
    QImage saved(bmp);
    ASSERT_FALSE(saved.isNull()) << messages().join('|').toStdString();
    EXPECT_EQ(saved.size(), QSize(40, 30));
    EXPECT_EQ(f.fake->machine->lastGrab, f->frameGeometry());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], "Snapshot successfully taken in BITMAP format!\r\rImage can be found at the following "
                             "location: \r" +
                                 bmp + "\r\rClick the OK button below to view the snapshot.");
    EXPECT_EQ(f.fake->shell->opened, QStringList{bmp});
    ASSERT_FALSE(f.fake->sound->played.isEmpty());
    EXPECT_TRUE(f.fake->sound->played.last().endsWith("SNAP.WAV", Qt::CaseInsensitive));

    // A second snapshot in the same second replaces the first; Ctrl held as well changes nothing.
    f.fake->clock->current = f.fake->clock->current.addMSecs(800);
    screen.fill(Qt::blue);
    f.fake->machine->screenPicture = screen;
    f.fake->dialogs->answers = {platform::BtnCancel};
    key(Qt::Key_Escape, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(QImage(bmp).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(QDir(f.fake->file("Snapshots")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(f.fake->shell->opened.size(), 1);

    // Shift+F1: a JPEG; without a readable screen the window's own picture.
    f.fake->machine->screenPicture = QImage();
    key(Qt::Key_F1, Qt::ShiftModifier);
    QFile jpg(f.fake->file("Snapshots/VLSNAP_050309_140709.JPG"));
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(jpg.readAll().startsWith("\xFF\xD8\xFF"));
    EXPECT_TRUE(messages().last().startsWith("Snapshot successfully taken in JPEG format!\r\r"));
    EXPECT_EQ(QImage(jpg.fileName()).size(), f->grab().size());
}

// A missing Snapshots folder is made; one that cannot be made is reported, and the program goes
// on.
TEST_F(ProgramEnd, MissingSnapshotFolderDoesNotEndTheProgram)
{
    QDir(f.fake->file("Snapshots")).removeRecursively();
    EXPECT_NO_THROW(key(Qt::Key_Escape, Qt::ShiftModifier));
    EXPECT_EQ(QDir(f.fake->file("Snapshots")).entryList(QDir::Files).size(), 1);

    QDir(f.fake->file("Snapshots")).removeRecursively();
    ASSERT_TRUE(base::ReplaceFile(f.fake->file("Snapshots"), "a file"));
    f.fake->dialogs->shown.clear();
    EXPECT_NO_THROW(key(Qt::Key_F1, Qt::ShiftModifier));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("The snapshot could not be saved.")) << messages()[0].toStdString();
    EXPECT_EQ(f->Terminating, 0);
}

TEST_F(ProgramEnd, EscapeHidesTheWindow)
{
    f->TrayAvailable = true;
    key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ProgramEnd, TaskbarEdgeAndResolution)
{
    int edge = -1;
    QRect rect(1, 2, 3, 4);
    f->GetTaskbarEdge(edge, rect);
    EXPECT_EQ(edge, -1) << "no panel: unchanged";
    EXPECT_EQ(rect, QRect(1, 2, 3, 4));
    f.fake->screen->work = QRect(0, 0, 960, 768);
    f->GetTaskbarEdge(edge, rect);
    EXPECT_EQ(edge, 3);
    EXPECT_EQ(rect, QRect(960, 0, 64, 768));
    f.fake->screen->work = QRect(0, 30, 1024, 738);
    f->GetTaskbarEdge(edge, rect);
    EXPECT_EQ(edge, 1);
    EXPECT_FALSE(f->IsTaskbarAutoHide());

    f.fake->screen->screen = QRect(0, 0, 1280, 1024);
    f.fake->screen->depth = 16;
    f.fake->machine->refresh = 75;
    int w = 0, h = 0, bits = 0;
    EXPECT_EQ(f->GetResolution(w, h, bits), 75);
    EXPECT_EQ(QRect(0, 0, w, h), QRect(0, 0, 1280, 1024));
    EXPECT_EQ(bits, 16);
}

// The session's end and a signal leave the first run's autostart entry as Exit does; a signal
// then ends the program with the usual status.
TEST_F(ProgramEnd, SessionEndAndSignalSaveWhatExitSaves)
{
    for (int timesUsed : {1, 2}) {
        f.fake->autostart->permanent = false;
        f->TimesUsed = timesUsed;
        f->RunAtStartup = true;
        f->QueryEndSessionMessage();
        EXPECT_EQ(f.fake->autostart->permanent, timesUsed == 1) << timesUsed;
        EXPECT_TRUE(f->Timer1->Enabled());
    }

    f.fake->autostart->permanent = false;
    f->TimesUsed = 1;
    try {
        f->EndOnSignal(SIGTERM);
        ADD_FAILURE() << "the program did not end";
    } catch (const testsupport::ProcessExit &e) {
        EXPECT_EQ(e.code, 128 + SIGTERM);
    }
    EXPECT_EQ(f->Terminating, 1);
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_TRUE(f.fake->autostart->permanent);
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
