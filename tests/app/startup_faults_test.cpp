// The faults a start meets in its folder and goes on from: files missing (made again), files
// that cannot be read or are far too large (told, logged and left as they are), values out of
// range (read as the program's own), and the warnings of them, held until the window is
// painted and shown in the order they arose, with a step that mends each.
#include "startup_fixture.h"

#include "app/core/startup_rules.h"
#include "base/text_file_io.h"
#include "support/form_fixture.h"
#include "support/mend_step.h"
#include "support/unreadable_file.h"
#include "ui/buttons.h"
#include "ui/edits.h"
#include "ui/graphics.h"
#include "ui/lists.h"
#include "ui/user_actions.h"
#include "worldtime/core/favourites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using startuptest::readLines;
using startuptest::Start;
using startuptest::writeLines;

}  // namespace

TEST(Startup, MissingDiaryAndDayFilesAreEmptyAndMadeAgain)
{
    Start s;
    ASSERT_TRUE(QFile::remove(s.file("Data/DIARY.TXT")));
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    EXPECT_EQ(readLines(s.file("Data/DIARY.TXT")).size(), 3660);
    EXPECT_TRUE(s.f->Diary2000Table[0][1].isEmpty());
    // 1 March of a common year is day 61 on the 366-day scale.
    EXPECT_EQ(s.f->OnThisDayFileName, "061 - 091 March\\061MAR01");
    EXPECT_TRUE(QFileInfo(s.file("On This Day/061 - 091 March/061MAR01.TXT")).isFile());
    EXPECT_EQ(s.f->OnThisDayPath, s.file("On This Day/061 - 091 March/061MAR01"));
}

// A file the start-up reads that is there but cannot be read, or is far larger than any the
// program writes, is neither read nor taken for missing: the start goes on without it, says so
// naming the file, logs it, and leaves the file exactly as it was.
TEST(Startup, AFileThatCannotBeReadOrIsFarTooLargeIsReportedAndLeftAsItIs)
{
    enum Fault { NoReadPermission, FarTooLarge };
    struct Case {
        const char *file;
        Fault fault;
        qint64 largeBytes;  // for FarTooLarge: above the limit of that kind of file
    };
    const Case cases[] = {
        {"Data/DIARY.TXT", NoReadPermission, 0},
        {"Data/DIARY.TXT", FarTooLarge, base::kMaxDataFileBytes + 1},
        {"On This Day/061 - 091 March/061MAR01.TXT", NoReadPermission, 0},
        {"VL2004.INI", NoReadPermission, 0},
        {"VL2004.INI", FarTooLarge, base::kMaxSettingsFileBytes + 1},
    };
    for (const Case &c : cases) {
        const std::string name =
            std::string(c.file) + (c.fault == NoReadPermission ? ", no read permission" : ", too large");
        Start s;
        const QString path = s.file(c.file);
        QByteArray before = "1 March: an entry the user wrote\r\n";
        if (c.fault == FarTooLarge)
            before = QByteArray(c.largeBytes, '\n');
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(before) == before.size()) << name;
        }
        if (c.fault == NoReadPermission) {
            ASSERT_TRUE(testsupport::MakeUnreadable(path));
        }
        {
            testsupport::ScopedNoFileOverride asAnyUser;
            s.run();
        }
        EXPECT_EQ(s.exitCode, -1) << name << ": " << s.messages().join("\n").toStdString();
        EXPECT_EQ(s.messages().filter(path).size(), 1) << name << ": " << s.messages().join("\n").toStdString();
        const QStringList log = readLines(s.file("Diagnostics/VLERRLOG.TXT"));
        EXPECT_EQ(log.filter("File Not Read: 01/03/2009 12:00:00, ").filter(path).size(), 1)
            << name << ": " << log.join("\n").toStdString();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(after.readAll() == before) << name << ": the file was changed";
    }
}

namespace {

// Watches a window for its paints.
struct PaintWatch : QObject {
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// One damage the start meets and goes on from with a warning; `mark` is a text of that warning
// alone (its file, mostly).
struct StartDamage {
    const char *what;
    std::function<QString(Start &)> make;  // damages the folder, answers the mark
};

const StartDamage kUserPicture{"the chosen calendar picture is gone", [](Start &s) {
                                   const QString gone = s.file("Pictures/deleted.jpg");
                                   s.setKey("VL2005.INI", "Image", "User:", "1");
                                   s.setKey("VL2005.INI", "Image", "Report Path:", gone);
                                   return gone;
                               }};
const StartDamage kFavourites{"a favourite's latitude is no number", [](Start &s) {
                                  const QString path = s.file("Data/Memorised Locations.TXT");
                                  QStringList lines = readLines(path);
                                  lines[4] = "nan";
                                  writeLines(path, lines);
                                  return QDir::toNativeSeparators(path);
                              }};
const StartDamage kScheme{"the event scheme's count is no number", [](Start &s) {
                              const QString path = s.file("Data/Scheme601.TXT");
                              QStringList lines = readLines(path);
                              lines[1] = "many";
                              writeLines(path, lines);
                              return QString("the event count \"many\" is not a number");
                          }};
const StartDamage kDiary{"the year's diary is a folder", [](Start &s) {
                             const QString path = s.file("Data/DIARIES/DIARY_2026.TXT");
                             QDir().mkpath(path + "/kept");
                             return QDir::toNativeSeparators(path);
                         }};
const StartDamage kMonthPicture{"the month's picture is damaged", [](Start &s) {
                                    const QString path = s.file("Seasons_Nature_01/March.JPG");
                                    writeLines(path, {"this is not a picture any more"});
                                    return QDir::toNativeSeparators(path);
                                }};
const StartDamage kContacts{"the contacts are far too large", [](Start &s) {
                                const QString path = s.file("Data/CONTACTS.TXT");
                                QFile out(path);
                                if (!out.open(QIODevice::WriteOnly) || !out.resize(40 * 1024 * 1024))
                                    ADD_FAILURE() << "cannot make " << path.toStdString();
                                return QDir::toNativeSeparators(path);
                            }};
const StartDamage kReadOnlySettings{"the settings file is read-only", [](Start &s) {
                                        const QString path = s.file("VL600.INI");
                                        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
                                        return QDir::toNativeSeparators(path) + "\ris read-only";
                                    }};

}  // namespace

// A start's warnings (a file that cannot be read or holds values out of range, a picture
// replaced, a scheme with faults, settings that cannot be saved) come once its window is whole:
// no box before the window's first paint, each told once, in the order the start met them
// (the order of its steps), none lost. A stop shows its one box and nothing held before it.
// Until they are shown the start is not over: a later start's request to show the window waits.
TEST(Startup, AStartsWarningsComeAfterTheWindowsFirstPaintInTheOrderTheyArose)
{
    struct Case {
        const char *what;
        std::vector<StartDamage> damages;  // in the order of the steps that meet them
        const char *missing = nullptr;     // a required file that stops the start
    };
    const std::vector<Case> cases = {
        {"the chosen picture", {kUserPicture}},
        {"the favourites", {kFavourites}},
        {"the scheme", {kScheme}},
        {"the diary", {kDiary}},
        {"the month picture", {kMonthPicture}},
        {"the contacts", {kContacts}},
        {"the settings", {kReadOnlySettings}},
        {"the diary and the contacts", {kDiary, kContacts}},
        // (The month's picture is read with the chosen pictures.)
        {"every one", {kUserPicture, kMonthPicture, kFavourites, kScheme, kDiary, kContacts, kReadOnlySettings}},
        {"a stop after warnings", {kUserPicture, kFavourites, kScheme}, "Data/DIARY_2010.TXT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Start s;
        s.f.fake->clock->current = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
        QStringList marks;
        for (const StartDamage &d : c.damages)
            marks << d.make(s);
        QString missing;
        if (c.missing) {
            missing = s.file(c.missing);
            ASSERT_TRUE(QFile::remove(missing));
        }
        PaintWatch watch;
        s.f->installEventFilter(&watch);
        QList<bool> paintedBefore;  // each box, whether the window was painted before it
        s.f.fake->dialogs->whileShown = [&](const testsupport::ShownMessage &) { paintedBefore << watch.painted; };
        s.run();
        s.f->removeEventFilter(&watch);
        const QStringList shown = s.messages();
        const std::string all = shown.join("\n---\n").toStdString();
        if (c.missing) {
            EXPECT_EQ(s.exitCode, 1);
            ASSERT_EQ(shown.size(), 1) << all;
            EXPECT_EQ(shown[0], "Velmiro file missing! \r\r" + missing +
                                    "\r\rTo mend it, copy back the one installed with Velmiro: cp '" +
                                    QDir::cleanPath(VELMIRO_FACTORY_DIR "/" + QString::fromLatin1(c.missing)) + "' '" +
                                    missing + "'");
            continue;
        }
        ASSERT_EQ(s.exitCode, -1) << all;
        for (int i = 0; i < paintedBefore.size(); ++i)
            EXPECT_TRUE(paintedBefore[i]) << shown[i].toStdString();
        QList<int> at;  // where each mark's box came
        for (const QString &mark : marks) {
            QList<int> boxes;
            for (int i = 0; i < shown.size(); ++i)
                if (shown[i].contains(mark))
                    boxes << i;
            ASSERT_EQ(boxes.size(), 1) << mark.toStdString() << "\n" << all;
            at << boxes[0];
        }
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << all;
    }
}

// A later start without prompts of its own shows the warnings it held after its last step, once
// the window is painted. Until they are shown the start is not over: another start's request
// to show the window is refused (that start then says the program is still starting), and
// granted afterwards.
TEST(Startup, AStartAskedToShowItselfBeforeItsHeldWarningsAreShownIsStillStarting)
{
    for (const StartDamage &damage : {kFavourites, kContacts}) {
        Start s;
        s.setKey("VL600.INI", "Settings", "Times VL Used: ", "7");
        const QString mark = damage.make(s);
        QList<bool> answers;  // while a box of the start is up
        s.f.fake->dialogs->whileShown = [&](const testsupport::ShownMessage &) {
            if (s.inStartup)
                answers << s.f->AnswerShowRequest();
        };
        s.run();
        ASSERT_EQ(s.exitCode, -1);
        ASSERT_EQ(s.messages().filter(mark).size(), 1) << mark.toStdString();
        EXPECT_EQ(answers, QList<bool>{false}) << mark.toStdString();
        EXPECT_TRUE(s.f->AnswerShowRequest());
    }
}

// The file of a diary year that is there but cannot be read (a folder in its place, a file far
// too large, one without read permission) is told once, at the start, with the file, why, and
// the step that mends it; showing the diary does not tell it again, the start leaves the file as
// it is, and a save does not write over it. The step, run as the message gives it, gives a start
// that reads the year, and a save that keeps what was typed.
TEST(Startup, ADamagedDiaryYearIsToldWithItsFileWhyAndAStepThatWorks)
{
    enum Damage { AFolder, FarTooLarge, NoReadPermission };
    struct Case {
        Damage damage;
        const char *why;
    };
    const Case cases[] = {
        {AFolder, ": a folder stands where the file should be"},
        {FarTooLarge, " is larger than 33554432 bytes"},
        {NoReadPermission, ": Permission denied"},
    };
    const QDateTime march2026(QDate(2026, 3, 1), QTime(12, 0));
    const QString entry = QStringLiteral("The entry the user wrote for 1 March 2026");  // slot 60
    QStringList yearLines;
    for (int slot = 1; slot <= 366; ++slot)
        yearLines << (slot == 60 ? entry : QString());
    for (const Case &c : cases) {
        Start s;
        s.f.fake->clock->current = march2026;
        const QString path = s.file("Data/DIARIES/DIARY_2026.TXT");
        const std::string name = c.why;
        switch (c.damage) {
        case AFolder: ASSERT_TRUE(QDir().mkpath(path + "/kept")); break;
        case FarTooLarge: {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.resize(40 * 1024 * 1024));
            break;
        }
        case NoReadPermission:
            writeLines(path, yearLines);
            ASSERT_TRUE(testsupport::MakeUnreadable(path));
            break;
        }
        const QByteArray before = c.damage == AFolder ? QByteArray() : [&] {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile in(path);
            const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.read(1024) : QByteArray();
            if (c.damage == NoReadPermission)
                testsupport::MakeUnreadable(path);
            return bytes;
        }();
        {
            testsupport::ScopedNoFileOverride asAnyUser;
            s.run();
            ASSERT_EQ(s.exitCode, -1) << name << ": " << s.messages().join("\n").toStdString();
            // The diary shown, something typed, and saved.
            ui::userClick(s.f->ToolButton55);
            ui::userSetText(s.f->TransMemo2, QStringLiteral("Typed while the year could not be read"));
            ui::userClick(s.f->ToolButton53);
        }
        const QStringList told = s.messages().filter(QDir::toNativeSeparators(path));
        ASSERT_GE(told.size(), 1) << name << ": " << s.messages().join("\n").toStdString();
        const QString message = told.first();
        EXPECT_TRUE(message.contains(c.why)) << name << ": " << message.toStdString();
        EXPECT_TRUE(message.contains("diary of 2026")) << message.toStdString();
        const QString step = testsupport::StepCommand(message);
        EXPECT_FALSE(step.isEmpty()) << message.toStdString();
        // Told at the start and not again when the diary is shown; the save's own refusal
        // gives the step as well.
        EXPECT_TRUE(std::all_of(told.begin() + 1, told.end(), [&](const QString &m) {
            return m.contains("Velmiro does not write over a diary file it could not read") && m.contains(step);
        })) << s.messages().join("\n").toStdString();
        EXPECT_EQ(told.filter("diary of 2026").size(), 1) << s.messages().join("\n").toStdString();
        // Left as it was.
        if (c.damage == AFolder) {
            EXPECT_TRUE(QFileInfo(path).isDir());
        } else {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QFile in(path);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name;
            EXPECT_EQ(in.read(1024), before) << name;
            in.close();
            if (c.damage == NoReadPermission)
                testsupport::MakeUnreadable(path);
        }
        // The step, as the message gives it.
        ASSERT_TRUE(testsupport::RunStep(step)) << step.toStdString();
        Start next;
        next.f.fake->clock->current = march2026;
        QDir(next.file("Data/DIARIES")).removeRecursively();
        ASSERT_TRUE(QDir().rename(s.file("Data/DIARIES"), next.file("Data/DIARIES")));
        {
            testsupport::ScopedNoFileOverride asAnyUser;
            next.run();
            ASSERT_EQ(next.exitCode, -1) << name;
            EXPECT_TRUE(next.messages().filter("DIARY_2026").isEmpty()) << next.messages().join("\n").toStdString();
            if (c.damage == NoReadPermission) {
                EXPECT_EQ(next.f->DiaryCurYear[60], entry);
            }
            ui::userClick(next.f->ToolButton55);
            ui::userSetText(next.f->TransMemo2, QStringLiteral("Typed once it was mended"));
            ui::userClick(next.f->ToolButton53);
        }
        EXPECT_TRUE(next.messages().filter("DIARY_2026").isEmpty()) << next.messages().join("\n").toStdString();
        QStringList saved;
        {
            QFile in(next.file("Data/DIARIES/DIARY_2026.TXT"));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << name;
            saved = base::DecodeTextLines(in.readAll());
        }
        ASSERT_EQ(saved.size(), 366) << name;
        EXPECT_EQ(saved[59], "Typed once it was mended") << name;
    }
}

TEST(Startup, AStoredSchemeNumberOutsideOneToTenFallsBackToSchemeOne)
{
    for (const char *stored : {"0", "11", "-3"}) {
        Start s;
        s.setKey("Data/SCHEMES.INI", "Location", "Scheme Chosen: ", stored);
        s.run();
        ASSERT_EQ(s.exitCode, -1) << stored;
        EXPECT_EQ(s.f->EventSchemeFile, s.file("Data/Scheme601.TXT")) << stored;
    }
}

TEST(Startup, ADamagedSettingsFileNeitherStopsTheStartNorReachesTheFactoryCopies)
{
    struct Case {
        const char *what;
        QByteArray vl600;
    };
    const Case cases[] = {
        {"nature pack out of range", "[Settings]\r\nWallpapers By: =7\r\nTimes VL Used: =3\r\n"},
        {"every number out of range",
         "[Settings]\r\nDistance Type: =99\r\nTwilight Type: =-4\r\nWallpapers By: =0\r\nPage Index: =77\r\n"
         "Continent: =400\r\nScheme Chosen: =12\r\nTimes VL Used: =-9\r\n[Chimes]\r\nChime =1000\r\n"},
        {"empty", QByteArray()},
        {"binary", QByteArrayLiteral("\x00\xff\xfe[\x01=\x02\n\x00\x00garbage\x7f")},
        {"cut short", "[Settings]\r\nDistance Type: =0\r\nTwilight Type: =0\r\nWallp"},
    };
    QFile factory(QStringLiteral(VELMIRO_FACTORY_DIR "/VL600.INI"));
    ASSERT_TRUE(factory.open(QIODevice::ReadOnly));
    const QByteArray factoryVl600 = factory.readAll();
    for (const Case &c : cases) {
        Start s;
        QFile f(s.file("VL600.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.vl600);
        f.close();
        s.run();
        ASSERT_EQ(s.exitCode, -1) << c.what << ": " << s.messages().join("\n").toStdString();
        EXPECT_GE(s.f->NaturePack, 1) << c.what;
        EXPECT_LE(s.f->NaturePack, 3) << c.what;
        EXPECT_GE(s.f->StartPageIndex, 0) << c.what;
        EXPECT_LT(s.f->StartPageIndex, 19) << c.what;
        EXPECT_GE(s.f->TimesUsed, 1) << c.what;
        // A start without a count looks like a first run: its factory copies are still the
        // factory's, never the damaged file.
        QFile backup(s.file("Backups/INI/VL600.INI"));
        if (backup.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(backup.readAll(), factoryVl600) << c.what;
        }
    }
}

// A coordinate of the favourites that is no number of degrees within its range is read as 0:
// the start goes on, tells the user the file and the lines, logs each, and leaves the file as
// it is.
TEST(Startup, FavouriteCoordinatesOutOfRangeReadAsZeroAndAreReported)
{
    Start s;
    const QString path = s.file("Data/Memorised Locations.TXT");
    QStringList lines = readLines(path);
    ASSERT_GT(lines.size(), 23);
    ASSERT_EQ(lines[2], "Cape Town");
    ASSERT_EQ(lines[18], "Dubai");
    lines[4] = "nan";    // Cape Town's latitude, line 5
    lines[22] = "1e27";  // Dubai's longitude, line 23
    writeLines(path, lines);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();

    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    const QStringList shown = s.messages().filter(path);
    ASSERT_EQ(shown.size(), 1) << s.messages().join("\n").toStdString();
    EXPECT_TRUE(shown[0].contains("Memorised Locations.TXT, line 5: ")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Memorised Locations.TXT, line 23: ")) << shown[0].toStdString();
    const QStringList log = readLines(s.file("Diagnostics/VLERRLOG.TXT"));
    EXPECT_EQ(log.filter("Bad Value: 01/03/2009 12:00:00, Memorised Locations.TXT, line 5: ").size(), 1)
        << log.join("\n").toStdString();
    EXPECT_EQ(log.filter("Bad Value: 01/03/2009 12:00:00, Memorised Locations.TXT, line 23: ").size(), 1)
        << log.join("\n").toStdString();
    EXPECT_EQ(s.f->Favourites.FavouriteLatitudes[1], 0.0);
    EXPECT_EQ(s.f->Favourites.FavouriteLongitudes[2], 0.0);
    EXPECT_DOUBLE_EQ(s.f->Favourites.FavouriteLatitudes[2], 25.30);  // the sound fields as they stand
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == before) << "the file was changed";
}

// The time zone of the saved place is a line of the zone list: a number outside that list (the
// lowest integer, which one less would overflow) selects no zone, and the start goes on and
// names the file.
TEST(Startup, ASavedPlacesTimeZoneOutsideTheZoneListSelectsNone)
{
    for (const char *zone : {"-2147483648", "2147483647", "0"}) {
        Start s;
        s.setKey("VL600.INI", "Settings", "Page Index: ", QString::number(pgLocation));
        const QString path = s.file("Data/Memorised Locations.TXT");
        QStringList lines = readLines(path);
        // The saved place is the third record (Location Code 2), 16 lines a record after two
        // lines of heading; its time zone is the record's seventh line.
        ASSERT_EQ(s.key("VL600.INI", "Settings", "Location Code: "), "2");
        ASSERT_GT(lines.size(), 40);
        lines[2 + 2 * 16 + 6] = zone;
        writeLines(path, lines);
        s.run();
        ASSERT_EQ(s.exitCode, -1) << zone << ": " << s.messages().join("\n").toStdString();
        ASSERT_NE(s.f->TimeZoneCombo, nullptr);
        EXPECT_EQ(s.f->TimeZoneCombo->ItemIndex(), -1) << zone;
        const QStringList shown = s.messages().filter(path);
        ASSERT_EQ(shown.size(), 1) << zone << ": " << s.messages().join("\n").toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("the time zone line \"%1\"").arg(zone))) << shown[0].toStdString();
    }
}
