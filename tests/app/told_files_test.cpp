// What a later start finds wrong with the files it reads, told once, as what it is: the file, why,
// what follows for the program, and the step that mends it. The step is taken as the user takes
// it, and the next start says nothing of the file.
#include "base/steps.h"
#include "support/fake_platform.h"
#include "support/form_fixture.h"
#include "support/ini_keys.h"
#include "support/mend_step.h"
#include "support/test_files.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/user_actions.h"
#include "worldtime/analog_clock.h"
#include "worldtime/compare_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::FormFixture;
using testsupport::ProcessExit;

namespace {

const QString kInstalledGreeting =
    QStringLiteral("Velmiro 2009, v1.00 successfully installed!\rBuild 1, Monday 1st December 2008.");

// A start of the program folder as the user's after some starts (the count `count`), on a
// computer set to Tokyo, with the file `relative` (relative to the program folder) as `bytes`.
struct TellingStart {
    FormFixture f{false};
    int exitCode = -1;  // -1: the start-up returned normally

    explicit TellingStart(const char *count = "7")
    {
        f.fake->clock->setUtc(QDateTime(QDate(2025, 7, 15), QTime(3, 0), Qt::UTC), "Asia/Tokyo");
        testsupport::SetIniKey(file("VL600.INI"), "Settings", "Times VL Used: ", count);
    }
    QString file(const QString &relative) const { return f.fake->file(relative); }
    void put(const QString &relative, const QByteArray &bytes) const
    {
        testsupport::WriteFileBytes(file(relative), bytes);
    }
    void run()
    {
        try {
            f.start();
        } catch (const ProcessExit &e) {
            exitCode = e.code;
        }
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.fake->dialogs->shown)
            out << m.text;
        return out;
    }
    QString menuEntry() const { return f.fake->desktop->applicationsDir() + "/Velmiro 2009/Velmiro 2009.desktop"; }
};

}  // namespace

// A settings file that "Save Settings" writes, found empty: told once, with what follows (the
// factory settings in their place) and the step ("Save Settings"); after the step the next start
// says nothing of it. Once an empty settings file was named only on the program's log.
TEST(ToldFiles, AnEmptySettingsFileIsToldWithWhatFollowsAndAStepThatWorks)
{
    for (const char *name :
         {"VL2002.INI", "VL2003.INI", "VL2004.INI", "VL2005.INI", "VL2006.INI", "CONTRAST.INI", "Data/SCHEMES.INI"}) {
        QByteArray saved;
        {
            TellingStart s;
            s.put(name, QByteArray());
            s.run();
            ASSERT_EQ(s.exitCode, -1) << name << "\n" << s.messages().join("\n").toStdString();
            const QStringList told = s.messages().filter(QFileInfo(name).fileName());
            ASSERT_EQ(told.size(), 1) << name << "\n" << s.messages().join("\n").toStdString();
            EXPECT_EQ(told.first(), QDir::toNativeSeparators(s.file(name)) +
                                        " is empty: it holds none of Velmiro's settings.\r\rVelmiro goes on with the "
                                        "factory settings in their place. To keep settings of your own there again, "
                                        "choose them and press \"Save Settings\" on the Options page.")
                << name;
            // The step.
            s.f->BitBtnApplyClick(nullptr);
            saved = testsupport::FileBytes(s.file(name));
        }
        TellingStart next("8");
        next.put(name, saved);
        next.run();
        ASSERT_EQ(next.exitCode, -1) << name;
        EXPECT_TRUE(next.messages().filter(QFileInfo(name).fileName()).isEmpty())
            << name << "\n"
            << next.messages().join("\n").toStdString();
    }
}

// VL600.INI, which holds the count of starts, found empty: the start is told as what it is, not
// greeted as a fresh installation, and a first start's work that changes the user's files (the
// home made from the computer's time zone among the favourite places, the shortcuts) is not done.
// After the step the next start says nothing of it. Once the emptiness was only on the log and
// the start said "successfully installed".
TEST(ToldFiles, AnEmptyMainSettingsFileIsToldAsWhatItIsNotAsAFreshInstallation)
{
    QByteArray saved;
    {
        TellingStart s;
        const QByteArray favourites = testsupport::FileBytes(s.file("Data/Memorised Locations.TXT"));
        s.put("VL600.INI", QByteArray());
        s.run();
        ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
        EXPECT_FALSE(s.messages().contains(kInstalledGreeting)) << s.messages().join("\n").toStdString();
        const QStringList told = s.messages().filter("VL600.INI");
        ASSERT_EQ(told.size(), 1) << s.messages().join("\n").toStdString();
        EXPECT_EQ(told.first(),
                  QDir::toNativeSeparators(s.file("VL600.INI")) +
                      " is empty: it holds none of Velmiro's settings, not even how many times Velmiro has "
                      "started.\r\rVelmiro goes on with the factory settings in their place, and does not take this "
                      "start for its first: your favourite places and shortcuts stay as they are. To keep settings "
                      "of your own there again, choose them and press \"Save Settings\" on the Options page.");
        EXPECT_EQ(testsupport::FileBytes(s.file("Data/Memorised Locations.TXT")), favourites);
        EXPECT_FALSE(QFileInfo::exists(s.menuEntry()));
        // The count goes on from the fewest starts the folder can have had: this one and one before.
        EXPECT_EQ(testsupport::IniKey(s.file("VL600.INI"), "Settings", "Times VL Used: "), "2");
        // The step.
        s.f->BitBtnApplyClick(nullptr);
        saved = testsupport::FileBytes(s.file("VL600.INI"));
    }
    TellingStart next("8");
    next.put("VL600.INI", saved);
    next.run();
    ASSERT_EQ(next.exitCode, -1);
    EXPECT_TRUE(next.messages().filter("VL600.INI").isEmpty()) << next.messages().join("\n").toStdString();
}

// A data file of the user's found empty, where the last data backup (File Operations) holds a
// copy of it: the step is to copy that back, which gives the file's entries back, and the next
// start says nothing of it. (Without a backup the step is the factory settings, which the damaged
// folder tests try.) Once these files were read as holding nothing, without a word.
TEST(ToldFiles, AnEmptyDataFileWithABackupIsToldWithTheCopyToPutBack)
{
    struct Case {
        const char *name;
        const char *holds;
        const char *list = "10";  // the list the home place is saved in: the favourites
    };
    const Case cases[] = {
        {"Data/Memorised Locations.TXT", "none of your favourite places"},
        {"Data/Europe.TXT", "none of its places, your home place among them", "1"},
        {"Data/DIARY.TXT", "none of your diary's entries of 2000 to 2009"},
        {"Data/DIARY_2010.TXT", "none of your diary's entries of 2010"},
        {"Data/CONTACTS.TXT", "none of your contacts"},
        {"Data/TimeZones.TXT", "no time zones"},
    };
    for (const Case &c : cases) {
        QByteArray mended;
        QByteArray kept;
        {
            TellingStart s;
            testsupport::SetIniKey(s.file("Data/SCHEMES.INI"), "Location", "Continent: ", QLatin1String(c.list));
            const QString backup = s.file(QStringLiteral("Windows/VL2003 BACKUP/") + c.name);
            kept = testsupport::FileBytes(s.file(c.name));
            ASSERT_FALSE(kept.isEmpty()) << c.name;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(backup).absolutePath()));
            testsupport::WriteFileBytes(backup, kept);
            s.put(c.name, QByteArray());
            s.run();
            ASSERT_EQ(s.exitCode, -1) << c.name << "\n" << s.messages().join("\n").toStdString();
            const QStringList told = s.messages().filter(QFileInfo(c.name).fileName());
            ASSERT_EQ(told.size(), 1) << c.name << "\n" << s.messages().join("\n").toStdString();
            EXPECT_TRUE(told.first().startsWith(QDir::toNativeSeparators(s.file(c.name)) + " is empty: it holds " +
                                                QLatin1String(c.holds) + "."))
                << told.first().toStdString();
            const QString step = testsupport::StepCommand(told.first());
            EXPECT_EQ(step, base::ShellCommand(QStringLiteral("cp"), {backup, s.file(c.name)}))
                << told.first().toStdString();
            ASSERT_TRUE(testsupport::RunStep(step)) << step.toStdString();
            mended = testsupport::FileBytes(s.file(c.name));
        }
        EXPECT_EQ(mended, kept) << c.name;
        TellingStart next("8");
        testsupport::SetIniKey(next.file("Data/SCHEMES.INI"), "Location", "Continent: ", QLatin1String(c.list));
        next.put(c.name, mended);
        next.run();
        ASSERT_EQ(next.exitCode, -1) << c.name;
        EXPECT_TRUE(next.messages().filter(QFileInfo(c.name).fileName()).isEmpty())
            << c.name << "\n"
            << next.messages().join("\n").toStdString();
    }
}

// A start after a save that a kill or a power cut cut short says what its clean-up did: the
// files saved together whose record was on the disk are put in place, those of a save cut off
// before it hold what they held before.
TEST(ToldFiles, AStartAfterACutOffSaveSaysWhatItFinishedAndWhatItLeftAsBefore)
{
    TellingStart s;
    s.put("VL2002.INI", "[Settings]\r\nOld=1\r\n");
    s.put("VL2002.INI.vltmp-AbCdEf", "[Settings]\r\nNew=1\r\n");
    s.put("Data/SCHEMES.INI.vltmp-AbCdEf", "[Location]\r\nNew=1\r\n");
    s.put(".velmiro-commit-AbCdEf.txt",
          "Velmiro: these files are being replaced together\r\nVL2002.INI.vltmp-AbCdEf\r\n"
          "Data/SCHEMES.INI.vltmp-AbCdEf\r\nend\r\n");
    s.put("Data/CONTACTS.TXT.vltmp-x1y2z3", "half a contact");
    s.run();
    ASSERT_EQ(s.exitCode, -1);
    EXPECT_EQ(testsupport::FileBytes(s.file("VL2002.INI")), "[Settings]\r\nNew=1\r\n");
    const QStringList told = s.messages().filter("Velmiro was ended while it was saving files.");
    ASSERT_EQ(told.size(), 1) << s.messages().join("\n").toStdString();
    EXPECT_TRUE(told.first().contains("saved together, were all on the disk already; they are now in place:\r" +
                                      s.file("Data/SCHEMES.INI") + "\r" + s.file("VL2002.INI")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().contains("These files were not saved: each holds what it held before that save:\r" +
                                      s.file("Data/CONTACTS.TXT")))
        << told.first().toStdString();
}

// The second start asks whether the home place is right. With the favourite places lost (their
// file found empty, and told) there is no home place: the question says so instead of showing a
// home line of empty fields. Once it read "Current Location: ,  [0°00' , 0°00' ], TZ:".
TEST(ToldFiles, WithoutAHomePlaceTheSecondStartsQuestionShowsNoEmptyHomeLine)
{
    TellingStart s("1");
    s.put("Data/Memorised Locations.TXT", QByteArray());
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    const QStringList asked = s.messages().filter("home location");
    ASSERT_EQ(asked.size(), 1) << s.messages().join("\n").toStdString();
    EXPECT_EQ(asked.first(), "Velmiro has no home location: the sun and the moon are worked out for latitude 0°, "
                             "longitude 0°.\r\rDo you wish to choose your home location?");
    // Nor does a line of the window show the fields of a place that is not there: the home line
    // says there is none, and the world clocks show no places.
    EXPECT_EQ(s.f->Label492->Caption(), "No home location: latitude 0°, longitude 0°");
    ui::userSelectTab(s.f->PageControl1, pgLocation);
    ui::userSelectTab(s.f->PageControl1, pgSundial);
    ui::userSelectTab(s.f->PageControl1, pgClocks);
    s.f->UpdateWorldClocks();
    for (int slot = 1; slot <= worldtime::FavouriteCount; ++slot)
        for (const ui::TLabel *line :
             {s.f->CellCoordinateLabels[slot], s.f->CellZoneLabels[slot], s.f->CellSunLabels[slot],
              s.f->CellDateLabels[slot], s.f->PanelZoneLabels[slot], s.f->PanelTimeLabels[slot],
              s.f->ClockTimeLabels[slot], s.f->ClockZoneLabels[slot]}) {
            ASSERT_NE(line, nullptr) << slot;
            EXPECT_EQ(line->Caption(), "") << "slot " << slot;
        }
}

// Nor do the Clocks page's faces, or the faces of the Compare Locations window opened from it,
// show the time of a place that is not there: a face for no place is as empty as the bands
// around it, with no hands, the same at any time of the day.
TEST(ToldFiles, WithoutPlacesTheClockFacesShowNoTime)
{
    TellingStart s("1");
    s.put("Data/Memorised Locations.TXT", QByteArray());
    s.run();
    ASSERT_EQ(s.exitCode, -1) << s.messages().join("\n").toStdString();
    s.f->show();
    ui::userSelectTab(s.f->PageControl1, pgClocks);
    ui::userMouseDown(s.f->AnalogClocks[3], ui::mbLeft);
    ASSERT_NE(s.f->Form4, nullptr);
    std::vector<TVornakAnalogClock *> faces(s.f->AnalogClocks.begin() + 1, s.f->AnalogClocks.end());
    faces.push_back(s.f->Form4->HomeAnalogClock);
    faces.push_back(s.f->Form4->HolidayAnalogClock);
    std::vector<QImage> before;
    for (TVornakAnalogClock *face : faces) {
        face->Paint();
        before.push_back(face->Frame());
    }
    // Hours, minutes and seconds later, after the world clocks' minute.
    s.f.fake->clock->current = s.f.fake->clock->current.addSecs(3 * 3600 + 17 * 60 + 23);
    s.f->UpdateWorldClocks();
    for (std::size_t k = 0; k < faces.size(); ++k) {
        faces[k]->Paint();
        EXPECT_TRUE(faces[k]->Frame() == before[k]) << faces[k]->objectName().toStdString() << " shows a time";
    }
}
