// The diagnostics report's parts in their formats: the memory, drive and video lines, the
// copied files with their headers and MISSING markers, the folder listings and the error log;
// and the snapshot names and desktop-panel edges.
#include "app/core/diagnostics_report.h"
#include "app/core/snapshot_rules.h"
#include "support/program_folder.h"
#include "support/qt_print.h"
#include "support/unreadable_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <ostream>

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList reportLines(const QByteArray &report)
{
    EXPECT_TRUE(report.endsWith("\r\n"));
    QStringList lines = QString::fromUtf8(report).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

app::DiagnosticsFacts someFacts()
{
    app::DiagnosticsFacts f;
    f.systemName = "Debian GNU/Linux 12 (bookworm)";
    f.totalMemoryBytes = 8ll * 1024 * 1024 * 1024;
    f.windowsFolder = "/p/Windows/";
    f.tempFolder = "/tmp/";
    f.pathValue = "/p/velmiro";
    f.volumes = {{"/", 1048575, 1048575}, {"/home", 10ll * 1048576 + 5, -1}};
    f.mouse = true;
    f.defaultPrinter = "Laser";
    f.colourDepth = 32;
    f.screenWidth = 1280;
    f.screenHeight = 1024;
    f.languageName = "English";
    f.longDateFormat = "dddd, d MMMM yyyy";
    f.shortTimeFormat = "HH:mm";
    f.longTimeFormat = "HH:mm:ss";
    f.currencyString = "$";
    f.thousandSeparator = ",";
    f.buildValue = "1";
    return f;
}

}  // namespace

TEST(DiagnosticsReport, Figures)
{
    // (bytes + 655360) / 1048576 with an exact half to the even number.
    EXPECT_EQ(app::TotalMemoryMBText(8ll * 1024 * 1024 * 1024), "8193");         // 8192.625
    EXPECT_EQ(app::TotalMemoryMBText(1048576 / 2 - 655360 + 1048576), "2");      // 1.5 -> 2
    EXPECT_EQ(app::TotalMemoryMBText(1048576 / 2 - 655360 + 2 * 1048576), "2");  // 2.5 -> 2
    EXPECT_EQ(app::TotalMemoryMBText(-1), "0");
    EXPECT_EQ(app::WholeMegabytes(1048575), 0);
    EXPECT_EQ(app::WholeMegabytes(1048576), 1);
    EXPECT_EQ(app::VideoModeText(32, 1280, 1024), "32 bit, 1280 x 1024, 4294967296");
    EXPECT_EQ(app::VideoModeText(16, 800, 600), "16 bit, 800 x 600, 65536");
    EXPECT_EQ(app::ListingLine(QDateTime(QDate(2008, 12, 1), QTime(9, 5)), "VL600.INI", 1234),
              "01/12/2008 09:05" + QString(31, QLatin1Char(' ')) + "VL600.INI - 1234");
    // Longer names are not cut; sizes wrap as a signed 32-bit number.
    EXPECT_EQ(
        app::ListingLine(QDateTime(QDate(2009, 1, 2), QTime(23, 59)), QString(41, QLatin1Char('n')), 3000000000ll),
        "02/01/2009 23:59" + QString(41, QLatin1Char('n')) + " - -1294967296");
}

TEST(DiagnosticsReport, SectionsInOrder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    const testsupport::ProgramFolderScope programFolder(dir.path());
    write(root + "VL600.INI", "[Fonts]\r\nFont Name: 1=Arial\r\n");
    write(root + "VL2004.INI", "[A]\r\nB=1\r\n\x1a"
                               "after the end");
    write(root + "DIAGNOSTICS/VLERRLOG.TXT", "Last Program Termination: 01/01/2009\r\n");
    write(root + "Data/x.TXT", "12345");

    const QStringList lines = reportLines(app::BuildDiagnosticsReport(someFacts(), root));
    int i = 0;
    const QStringList head = {
        "Debian GNU/Linux 12 (bookworm)", "8193 MB", "", "v1.00", "Build 1", "1st December 2008", "", "/p/Windows/",
        "/tmp/", "", "/p/velmiro", "", "/ Size: 0 MB, Free: 0 MB", "/home Size: 10 MB, Free: 0 MB", "",
        "Web Browser not found!", "", "Mouse located.", "Sound Card not found!", "Default Printer: Laser",
        "Video Mode: 32 bit, 1280 x 1024, 4294967296", "", "LanguageID        = English", "DateSeparator     = /",
        "ShortDateFormat   = dd/mm/yyyy", "LongDateFormat    = dddd, d MMMM yyyy",
        "TimeSeparator     = :", "ShortTimeFormat   = HH:mm", "LongTimeFormat    = HH:mm:ss", "CurrencyString    = $",
        "ThousandSeparator = ,", "DecimalSeparator  = .", "", "", "30: 1", "31: ", "34: /p/velmiro", "35: ", "36: ", "",
        // The first file: no blank line before it.
        ">>> " + root + "VL600.INI <<<", "", "[Fonts]", "Font Name: 1=Arial", "", ">>> VL2002.INI MISSING <<<",
        "==========================", "", "", ">>> VL2003.INI MISSING <<<", "==========================", "", "",
        ">>> VL2003UP.INI MISSING <<<", "============================", "",
        // VL2004.INI present: no blank line before its header; its copy
        // ends at the Ctrl-Z.
        ">>> " + root + "VL2004.INI <<<", "", "[A]", "B=1", "", ">>> VL2005.INI MISSING <<<"};
    for (const QString &expected : head) {
        ASSERT_LT(i, lines.size());
        EXPECT_EQ(lines[i], expected) << "line " << i;
        ++i;
    }
    const qsizetype memorised = lines.indexOf(">>> MEMORISED LOCATIONS.TXT MISSING <<<");
    ASSERT_GT(memorised, 0);
    EXPECT_EQ(lines[memorised - 1], "");
    EXPECT_EQ(lines[memorised + 1], QString(39, QLatin1Char('=')));
    EXPECT_FALSE(lines.join('\n').contains("after the end"));

    // The listings: three blank lines, the folder, its files (not its plain sub-folders).
    const qsizetype listing = lines.indexOf(root);
    ASSERT_GT(listing, 3);
    EXPECT_EQ(lines.mid(listing - 3, 3), QStringList({"", "", ""}));
    int listedInRoot = 0;
    for (qsizetype k = listing + 1; k < lines.size() && !lines[k].isEmpty(); ++k) {
        ++listedInRoot;
        EXPECT_FALSE(lines[k].endsWith(" Data - 0")) << "a plain folder is not listed";
    }
    EXPECT_EQ(listedInRoot, 2);  // VL600.INI and VL2004.INI
    const qsizetype data = lines.indexOf(root + "Data");
    ASSERT_GT(data, listing);
    EXPECT_EQ(lines[data - 1], "");
    EXPECT_TRUE(lines[data + 1].endsWith(QString(35, QLatin1Char(' ')) + "x.TXT - 5")) << lines[data + 1].toStdString();
    EXPECT_TRUE(lines.contains(root + "On This Day/336 - 366 December"));

    // The error log last.
    EXPECT_EQ(lines[lines.size() - 4], "");
    EXPECT_EQ(lines[lines.size() - 3], ">>> " + root + "Diagnostics/VLERRLOG.TXT <<<");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.last(), "Last Program Termination: 01/01/2009");
    EXPECT_TRUE(QString::fromUtf8(app::BuildDiagnosticsReport(someFacts(), root))
                    .endsWith("\r\n\r\nLast Program Termination: 01/01/2009\r\n"));
}

TEST(DiagnosticsReport, ReadOnlyFolderListedAndNoDriveListStopsEarly)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    const testsupport::ProgramFolderScope programFolder(dir.path());
    QDir().mkpath(root + "Locked");
    QFile::setPermissions(root + "Locked", QFile::ReadOwner | QFile::ExeOwner);
    const QStringList lines = reportLines(app::BuildDiagnosticsReport(someFacts(), root));
    const qsizetype listing = lines.indexOf(root);
    ASSERT_GT(listing, 0);
    EXPECT_TRUE(lines[listing + 1].endsWith("Locked - 0")) << lines[listing + 1].toStdString();
    QFile::setPermissions(root + "Locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    app::DiagnosticsFacts facts = someFacts();
    facts.hasVolumeList = false;
    const QStringList first = reportLines(app::BuildDiagnosticsReport(facts, root));
    ASSERT_EQ(first.size(), 12);
    EXPECT_EQ(first[10], "/p/velmiro");
}

// A copied file or the error log that cannot be read or is not text has why in its content's
// place, and is handed back to be told; the report takes in nothing that is not text, and the
// files around it are copied as ever. A missing log is no log yet. A listed folder that cannot be
// listed has why in its listing's place, and is handed back with the step that mends it: done
// as it stands, the next report lists the folder and hands back nothing.
TEST(DiagnosticsReport, AFileItCannotTakeInIsNamedWithWhyAndHandedBack)
{
    const struct {
        const char *what;
        const char *file;  // relative to the program folder
        std::function<bool(const QString &)> damage;
        const char *why;             // words of the reason; empty: the file is taken in
        const char *step = nullptr;  // the command of the step handed back with it, when it has one
    } cases[] = {
        {"a log of random bytes", "Diagnostics/VLERRLOG.TXT",
         [](const QString &p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray("\x01\x02\xff\x00junk\x7f\r\n", 10)) == 10;
         },
         "not text at all"},
        {"an unreadable log", "Diagnostics/VLERRLOG.TXT", testsupport::MakeUnreadable, "Permission denied"},
        {"a folder in the log's place", "Diagnostics/VLERRLOG.TXT",
         [](const QString &p) { return QFile::remove(p) && QDir().mkpath(p + "/inside"); }, "folder"},
        {"a log far too large", "Diagnostics/VLERRLOG.TXT",
         [](const QString &p) { return QFile(p).resize(64ll * 1024 * 1024); }, "larger than"},
        {"a link in the log's place", "Diagnostics/VLERRLOG.TXT",
         [](const QString &p) { return QFile::rename(p, p + ".kept") && QFile::link(p + ".kept", p); }, "is a link"},
        {"a settings file of random bytes", "VL2005.INI",
         [](const QString &p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray("[A]\r\n\x05\x06\x00\x1b\r\n", 11)) == 11;
         },
         "not text at all"},
        {"an empty log", "Diagnostics/VLERRLOG.TXT", [](const QString &p) { return QFile(p).resize(0); }, ""},
        {"no log yet", "Diagnostics/VLERRLOG.TXT", [](const QString &p) { return QFile::remove(p); }, ""},
        // (No folder for a log, so no log: the report's own writing tells what stands there.)
        {"a file where the log's folder belongs", "Diagnostics/VLERRLOG.TXT",
         [](const QString &p) {
             const QString folder = QFileInfo(p).path();
             QFile f(folder);
             return QDir(folder).removeRecursively() && f.open(QIODevice::WriteOnly) && f.write("a file\r\n") == 8;
         },
         ""},
        {"a listed folder that cannot be listed", "On This Day/336 - 366 December",
         [](const QString &p) { return QDir().mkpath(p) && QFile::setPermissions(p, {}); }, "Permission denied",
         "chmod u+rwx '%1'"},
        {"a listed folder that can be read but not entered", "On This Day/336 - 366 December",
         [](const QString &p) {
             QFile f(p + "/18 December.txt");
             return QDir().mkpath(p) && f.open(QIODevice::WriteOnly) && f.write("On this day\r\n") == 13 &&
                    QFile::setPermissions(p, QFile::ReadOwner);
         },
         "Permission denied", "chmod u+rwx '%1'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString root = dir.path() + "/";
        const testsupport::ProgramFolderScope programFolder(dir.path());
        write(root + "VL2004.INI", "[Four]\r\nB=1\r\n");
        write(root + "VL2005.INI", "[Five]\r\nC=2\r\n");
        write(root + "VL2006.INI", "[Six]\r\nD=3\r\n");
        write(root + "Diagnostics/VLERRLOG.TXT", "Last Program Termination: 01/01/2009\r\n");
        const QString path = root + QLatin1String(c.file);
        ASSERT_TRUE(c.damage(path));
        QList<app::DiagnosticsUnreadFile> unread;
        QByteArray report;
        {
            const testsupport::ScopedNoFileOverride asAUser;
            report = app::BuildDiagnosticsReport(someFacts(), root, &unread);
        }
        if (!c.step)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QString text = QString::fromUtf8(report);
        // Text only: no control character but the line ends, and valid UTF-8.
        EXPECT_TRUE(text.toUtf8() == report) << "not UTF-8";
        const qsizetype control =
            std::distance(text.begin(), std::find_if(text.begin(), text.end(), [](QChar ch) {
                              return ch.unicode() < 0x20 && ch != QLatin1Char('\r') && ch != QLatin1Char('\n');
                          }));
        EXPECT_EQ(control, text.size()) << "a control character in the report: " << text.mid(control, 1).toStdString();
        // The files around it, as ever.
        EXPECT_TRUE(text.contains(">>> " + root + "VL2004.INI <<<\r\n\r\n[Four]\r\nB=1\r\n"));
        EXPECT_TRUE(text.contains(">>> " + root + "VL2006.INI <<<\r\n\r\n[Six]\r\nD=3\r\n"));
        const QString header =
            c.step ? root + QLatin1String(c.file) + "\r\n" : ">>> " + root + QLatin1String(c.file) + " <<<\r\n\r\n";
        if (!*c.why) {
            EXPECT_TRUE(unread.isEmpty()) << unread.first().problem.toStdString();
            continue;
        }
        ASSERT_EQ(unread.size(), 1) << text.toStdString();
        EXPECT_EQ(unread[0].path, path);
        EXPECT_TRUE(unread[0].problem.contains(QDir::toNativeSeparators(path))) << unread[0].problem.toStdString();
        EXPECT_TRUE(unread[0].problem.contains(QLatin1String(c.why), Qt::CaseInsensitive))
            << unread[0].problem.toStdString();
        // Why, in the content's place.
        EXPECT_TRUE(text.contains(header + unread[0].problem + "\r\n")) << text.right(600).toStdString();
        if (!c.step) {
            EXPECT_TRUE(unread[0].step.isEmpty()) << unread[0].step.toStdString();
            continue;
        }
        // The step, done as it stands in a shell, and the next report lists the folder.
        const QString command = QString::fromLatin1(c.step).arg(path);
        EXPECT_TRUE(unread[0].step.endsWith(command)) << unread[0].step.toStdString();
        EXPECT_EQ(QProcess::execute("/bin/sh", {"-c", command}), 0);
        write(path + "/18 December.txt", "On this day\r\n");
        unread.clear();
        {
            const testsupport::ScopedNoFileOverride asAUser;
            report = app::BuildDiagnosticsReport(someFacts(), root, &unread);
        }
        EXPECT_TRUE(unread.isEmpty()) << unread.value(0).problem.toStdString();
        EXPECT_TRUE(QString::fromUtf8(report).contains(
            QRegularExpression(QRegularExpression::escape(header) + "[0-9/: ]+ +18 December.txt - 13\r\n")))
            << QString::fromUtf8(report).right(600).toStdString();
    }
}

TEST(SnapshotRules, NamesShareTheSecond)
{
    const QDateTime a(QDate(2009, 3, 5), QTime(14, 7, 9, 10));
    const QDateTime b(QDate(2009, 3, 5), QTime(14, 7, 9, 990));
    EXPECT_EQ(app::SnapshotFileName(a, ".BMP"), "VLSNAP_050309_140709.BMP");
    EXPECT_EQ(app::SnapshotFileName(a, ".JPG"), app::SnapshotFileName(b, ".JPG"));
}

TEST(SnapshotRules, TaskbarEdges)
{
    const struct {
        QRect panel;
        int edge;
    } cases[] = {
        {QRect(960, 0, 64, 768), 3},    // docked at the right of 1024 x 768 (left 960, top 0)
        {QRect(0, 0, 1024, 30), 1},     // along the top (top 0, bottom 30)
        {QRect(0, 738, 1024, 30), 0},   // along the bottom (top 738, right 1024)
        {QRect(0, 0, 60, 768), 2},      // at the left
        {QRect(0, 500, 400, 100), -7},  // none of the rules: unchanged
        {QRect(0, 300, 500, 100), 1},   // the top rule: its bottom (400) within half the width (512)
    };
    for (const auto &c : cases) {
        int edge = -7;
        app::TaskbarEdgeOfRect(c.panel, 1024, 768, edge);
        EXPECT_EQ(edge, c.edge) << c.panel.x() << "," << c.panel.y();
    }
    const QRect screen(0, 0, 1024, 768);
    EXPECT_FALSE(app::PanelRectangle(screen, screen));
    EXPECT_EQ(*app::PanelRectangle(screen, QRect(0, 30, 1024, 738)), QRect(0, 0, 1024, 30));
    EXPECT_EQ(*app::PanelRectangle(screen, QRect(0, 0, 1024, 738)), QRect(0, 738, 1024, 30));
    EXPECT_EQ(*app::PanelRectangle(screen, QRect(0, 0, 960, 768)), QRect(960, 0, 64, 768));
}
