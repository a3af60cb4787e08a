// "File Operations": the hard-disk backup with its Previous copy and stamp, the every-21st-start
// backup, the three factory restores, and what each does when the disk is full or a file cannot
// be read.
#include "support/form_fixture.h"
#include "support/full_disk.h"
#include "support/test_files.h"
#include "support/unreadable_file.h"

#include "base/ini_file.h"
#include "ui/buttons.h"
#include "ui/label.h"
#include "utilities/file_operations_form.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::FileBytes;
using testsupport::WriteFileBytes;

// Every file under a folder, by its path inside it, with its bytes.
std::map<QString, QByteArray> treeOf(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = FileBytes(path);
    }
    return files;
}

// The files of one folder by their names as bytes, with what they hold.
std::map<QByteArray, QByteArray> filesByName(const QString &folder)
{
    std::map<QByteArray, QByteArray> files;
    const QByteArray top = QFile::encodeName(folder);
    DIR *listing = ::opendir(top.constData());
    if (!listing)
        return files;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray path = top + '/' + entry->d_name;
        struct stat there {};
        if (::lstat(path.constData(), &there) != 0 || !S_ISREG(there.st_mode))
            continue;
        QByteArray bytes;
        if (const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, n);
            ::close(fd);
        }
        files[entry->d_name] = bytes;
    }
    ::closedir(listing);
    return files;
}

// A file of any name, its name as bytes.
void putByName(const QString &folder, const QByteArray &name, const QByteArray &bytes)
{
    const int fd =
        ::open((QFile::encodeName(folder) + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << name.toHex().toStdString();
    ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
    ::close(fd);
}

class FileOperations : public ::testing::Test {
protected:
    testsupport::FormFixture f{false};
    std::vector<std::unique_ptr<QTemporaryDir>> outsideDirs;
    std::unique_ptr<testsupport::ScopedFileSizeLimit> sizeLimit;

    void SetUp() override
    {
        f->AppDir = f.fake->appDir();
        // The factory copies that the first start makes.
        QDir().mkpath(file("Backups/Data"));
        QDir().mkpath(file("Backups/INI"));
        WriteFileBytes(file("Backups/INI/DATA.INI"), "[Data Backup]\r\nDate: =\r\nTime: =\r\n");
        f.fake->clock->current = QDateTime(QDate(2009, 3, 2), QTime(14, 5, 9));
    }
    QString file(const char *relative) const { return f.fake->file(QLatin1String(relative)); }
    QString backup(const char *relative = "") const { return file("Windows/VL2003 BACKUP/") + QLatin1String(relative); }
    TForm5 &window() { return f->FileOperationsForm(); }
    void run(ui::TRadioButton *TForm5::*option)
    {
        TForm5 &w = window();
        (w.*option)->setChecked(true);
        w.Button2Click(w.Button2);
    }
    // Runs a restore that is to end the program; answers the exit code, or -1 when it went on.
    int runRestore(ui::TRadioButton *TForm5::*option)
    {
        try {
            run(option);
        } catch (const testsupport::ProcessExit &e) {
            return e.code;
        }
        return -1;
    }
    const testsupport::ShownMessage &lastMessage() const { return f.fake->dialogs->shown.back(); }
    QString ini(const char *relative, const char *section, const char *key)
    {
        base::IniFile i;
        EXPECT_TRUE(i.load(file(relative)));
        return i.readString(QLatin1String(section), QLatin1String(key), QStringLiteral("(none)"));
    }
};

TEST_F(FileOperations, TheWindowHasTheFiveOptionsAndTwoButtons)
{
    TForm5 &w = window();
    EXPECT_EQ(w.windowTitle(), QLatin1String("File Operations"));
    // Wider where the window manager needs more room to write the title whole (the window
    // titles test reads it as written).
    EXPECT_EQ(w.height(), 124);
    EXPECT_GE(w.width(), 196);
    EXPECT_EQ(w.Restore5->Caption(), QLatin1String("Backup Data to Floppy Disk"));
    EXPECT_EQ(w.Restore6->Caption(), QLatin1String("Backup Data to Hard Disk"));
    EXPECT_EQ(w.Restore4->Caption(), QLatin1String("Restore Original Event Schemes"));
    EXPECT_EQ(w.Restore2->Caption(), QLatin1String("Restore Locations"));
    EXPECT_EQ(w.Restore1->Caption(), QLatin1String("Restore All Preferences"));
    EXPECT_LT(w.Restore5->y(), w.Restore6->y());
    EXPECT_LT(w.Restore2->y(), w.Restore1->y());
    EXPECT_EQ(w.Button1->Caption(), QLatin1String("Cancel"));
    EXPECT_EQ(w.Button2->Caption(), QLatin1String("Execute"));
    EXPECT_TRUE(w.Restore6->Checked());
}

TEST_F(FileOperations, TheFirstBackupLeavesPreviousEmptyAndTheSecondFillsIt)
{
    WriteFileBytes(file("Data/DIARY.TXT"), "first diary\r\n");
    run(&TForm5::Restore6);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 2);
    EXPECT_EQ(f.fake->dialogs->shown[0].text,
              QLatin1String("No backup of Velmiro data found on hard-disk!\rClick the OK button to backup your "
                            "Velmiro data."));
    EXPECT_EQ(f.fake->dialogs->shown[0].kind, platform::MsgKind::Warning);
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Information);
    EXPECT_EQ(lastMessage().text, QLatin1String("Data files successfully backed up to the folder\r") +
                                      backup().chopped(1) + QLatin1String("\r\rMonday, 2 March 2009 - 14:05:09"));
    EXPECT_TRUE(QDir(backup("Previous")).isEmpty());
    EXPECT_EQ(FileBytes(backup("Data/DIARY.TXT")), "first diary\r\n");
    EXPECT_EQ(ini("Windows/VL2003 BACKUP/DATA.INI", "Data Backup", "Date: "), QLatin1String("Monday, 2 March 2009"));
    EXPECT_EQ(ini("Windows/VL2003 BACKUP/DATA.INI", "Data Backup", "Time: "), QLatin1String("14:05:09"));
    EXPECT_EQ(f->Help526 ? f->Help526->Caption() : f->LastBackupText,
              QLatin1String("Last Backup: Monday, 2 March 2009 - 14:05:09"));

    WriteFileBytes(file("Data/DIARY.TXT"), "second diary\r\n");
    f.fake->clock->current = QDateTime(QDate(2009, 3, 23), QTime(9, 0, 1));
    run(&TForm5::Restore6);
    EXPECT_EQ(f.fake->dialogs->shown[2].text,
              QLatin1String("Last Velmiro backup on hard-disk: Monday, 2 March 2009 - 14:05:09\rClick the OK button "
                            "to overwrite this previous backup of your data."));
    EXPECT_EQ(FileBytes(backup("Previous/Data/DIARY.TXT")), "first diary\r\n");
    EXPECT_EQ(ini("Windows/VL2003 BACKUP/Previous/DATA.INI", "Data Backup", "Time: "), QLatin1String("14:05:09"));
    EXPECT_EQ(FileBytes(backup("Data/DIARY.TXT")), "second diary\r\n");
    EXPECT_EQ(ini("Windows/VL2003 BACKUP/DATA.INI", "Data Backup", "Date: "), QLatin1String("Monday, 23 March 2009"));
    // No half-made folders are left beside the backup.
    EXPECT_FALSE(QFileInfo::exists(backup("Data.new")));
    EXPECT_FALSE(QFileInfo::exists(backup("Data.old")));
}

TEST_F(FileOperations, TheBackupCopiesTheDataFolderByteForByteAndKeepsFilesNoLongerThere)
{
    QDir().mkpath(file("Data/DIARIES"));
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 7 % 256));
    WriteFileBytes(file("Data/DIARIES/DIARY_2009.TXT"), binary);
    WriteFileBytes(file("Data/Gone Soon.TXT"), "old\r\n");
    run(&TForm5::Restore6);
    const auto data = treeOf(file("Data"));
    EXPECT_EQ(treeOf(backup("Data")), data);

    QFile::remove(file("Data/Gone Soon.TXT"));
    run(&TForm5::Restore6);
    EXPECT_EQ(FileBytes(backup("Data/Gone Soon.TXT")), "old\r\n");
    EXPECT_EQ(FileBytes(backup("Data/DIARIES/DIARY_2009.TXT")), binary);
}

TEST_F(FileOperations, CancelAtTheQuestionBacksNothingUp)
{
    f.fake->dialogs->answers = {platform::BtnCancel};
    run(&TForm5::Restore6);
    EXPECT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(backup("Data")));
}

TEST_F(FileOperations, TheTwentyFirstStartWithAutomaticBackupsAsksNothing)
{
    // Ticked on the Options page.
    ASSERT_NE(f->AutoBackCheckBox, nullptr);
    f->AutoBackCheckBox->setChecked(true);
    EXPECT_TRUE(f->AutomaticBackups);
    f->TimesUsed = 20;
    f->Startup74PeriodicBackup();
    EXPECT_TRUE(f.fake->dialogs->shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(backup("Data")));

    f->TimesUsed = 21;
    f->Startup74PeriodicBackup();
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Information);
    EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String("Data files successfully backed up")));
    EXPECT_TRUE(QFileInfo(backup("Data")).isDir());
    EXPECT_FALSE(f->Form5->isVisible());
}

TEST_F(FileOperations, AFullDiskIsReportedAndTheLastBackupStaysWhole)
{
    WriteFileBytes(file("Data/DIARY.TXT"), "kept diary\r\n");
    run(&TForm5::Restore6);
    const auto before = treeOf(backup());
    // A data file larger than the room left on the disk.
    WriteFileBytes(file("Data/DIARY.TXT"), QByteArray(300 * 1024, 'x'));
    {
        testsupport::ScopedFileSizeLimit limit(200 * 1024);
        run(&TForm5::Restore6);
    }
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Error);
    EXPECT_TRUE(
        lastMessage().text.startsWith(QLatin1String("Unable to backup data files - Please check for disk space.")));
    // The backup before (now also in Previous) and its stamp are as they were.
    auto after = treeOf(backup());
    for (auto it = after.begin(); it != after.end();)
        it = it->first.startsWith(QLatin1String("Previous/")) ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(QFileInfo::exists(backup("Data.new")));
    EXPECT_EQ(FileBytes(file("Data/DIARY.TXT")).size(), 300 * 1024);
}

// The last backup moves on to Previous before the new one is made: on a disk too full for its
// data, Previous gets no stamp either, since a stamp there would name a backup that is not.
TEST_F(FileOperations, ABackupThatCannotMoveTheLastOneOnLeavesNoStampInPrevious)
{
    WriteFileBytes(file("Data/DIARY.TXT"), QByteArray(300 * 1024, 'x'));
    run(&TForm5::Restore6);
    ASSERT_TRUE(QFileInfo::exists(backup("DATA.INI")));
    ASSERT_FALSE(QFileInfo::exists(backup("Previous/DATA.INI")));
    {
        testsupport::ScopedFileSizeLimit limit(200 * 1024);
        run(&TForm5::Restore6);
    }
    EXPECT_TRUE(
        lastMessage().text.startsWith(QLatin1String("Unable to backup data files - Please check for disk space.")))
        << lastMessage().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(backup("Previous/Data")));
    EXPECT_FALSE(QFileInfo::exists(backup("Previous/DATA.INI"))) << "a stamp names a backup that is not there";
}

TEST_F(FileOperations, AFullTmpfsIsReportedAndTheLastBackupStaysWhole)
{
    WriteFileBytes(file("Data/DIARY.TXT"), "kept diary\r\n");
    const QString windows = file("Windows");
    QDir().mkpath(windows);
    const auto outcome = testsupport::RunOnSmallTmpfs(windows, 6 * 1024 * 1024, [&]() -> std::string {
        run(&TForm5::Restore6);
        const auto before = treeOf(backup());
        WriteFileBytes(file("Data/DIARY.TXT"), QByteArray(3 * 1024 * 1024, 'x'));
        run(&TForm5::Restore6);
        if (!lastMessage().text.startsWith(QLatin1String("Unable to backup data files")))
            return "the failure was not reported: " + lastMessage().text.toStdString();
        auto after = treeOf(backup());
        for (auto it = after.begin(); it != after.end();)
            it = it->first.startsWith(QLatin1String("Previous/")) ? after.erase(it) : std::next(it);
        if (after != before)
            return "the last backup changed";
        return QFileInfo::exists(backup("Data.new")) ? "a half-made folder was left" : "";
    });
    if (!outcome.ran)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << outcome.failure;
    EXPECT_EQ(outcome.failure, "");
}

TEST_F(FileOperations, AStampThatCannotBeReadIsReportedAndNotReplaced)
{
    QDir().mkpath(backup());
    WriteFileBytes(backup("DATA.INI"), "[Data Backup]\r\nDate: =Monday, 2 March 2009\r\n");
    ASSERT_TRUE(testsupport::MakeUnreadable(backup("DATA.INI")));
    testsupport::ScopedNoFileOverride noOverride;
    run(&TForm5::Restore6);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 1);
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Error);
    EXPECT_FALSE(QFileInfo::exists(backup("Data")));
}

// A user who keeps a file private (mode 600) finds its copies as private: the backup, the one
// before it kept in Previous, and the dated copy of the backup folder each keep each file's mode.
TEST_F(FileOperations, EveryCopyOfTheDataKeepsTheModeOfEachFile)
{
    for (const char *name : {"Data/CONTACTS.TXT", "Data/DIARY.TXT"})
        ASSERT_EQ(::chmod(QFile::encodeName(file(name)).constData(), 0600), 0);
    auto modeOf = [](const QString &path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    run(&TForm5::Restore6);
    run(&TForm5::Restore6);
    f->BitBtn31MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0);
    const QString dated = QDir(file("Data Copy")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
    ASSERT_FALSE(dated.isEmpty());
    for (const char *name : {"CONTACTS.TXT", "DIARY.TXT"}) {
        for (const QString &copy : {backup("Data/") + name, backup("Previous/Data/") + name,
                                    file("Data Copy/") + dated + "/VL2003 BACKUP/Data/" + name})
            EXPECT_EQ(modeOf(copy), 0600) << copy.toStdString();
    }
    EXPECT_EQ(modeOf(backup("Data/SCHEMES.INI")), modeOf(file("Data/SCHEMES.INI")));
}

// A backup that fails says why: the disk-space sentence only where the disk is full (or nothing
// says what went wrong), else what stood in the way, naming it.
TEST_F(FileOperations, AFailedBackupTellsItsCauseAndBlamesTheDiskOnlyWhenItIsFull)
{
    struct Case {
        const char *what;
        std::function<void()> setUp;
        bool periodic;      // the backup of the 21st start, else File Operations' hard-disk backup
        const char *named;  // relative to the program folder: what the message names (null: nothing)
        bool diskFull;
    };
    auto linkAt = [this](const char *relative) {
        return [this, relative] {
            outsideDirs.push_back(std::make_unique<QTemporaryDir>());
            QDir().mkpath(QFileInfo(file(relative)).absolutePath());
            ASSERT_TRUE(QFile::link(outsideDirs.back()->path(), file(relative)));
        };
    };
    const Case cases[] = {
        {"Previous a link", linkAt("Windows/VL2003 BACKUP/Previous"), false, "Windows/VL2003 BACKUP/Previous", false},
        {"the backup folder a link", linkAt("Windows/VL2003 BACKUP"), false, "Windows/VL2003 BACKUP", false},
        {"Previous a link, at the 21st start", linkAt("Windows/VL2003 BACKUP/Previous"), true,
         "Windows/VL2003 BACKUP/Previous", false},
        {"a file where the backup's Data belongs",
         [this] {
             QDir().mkpath(backup());
             WriteFileBytes(backup("Data"), "not a folder");
         },
         false, "Windows/VL2003 BACKUP/Data", false},
        {"a data file that cannot be read",
         [this] {
             WriteFileBytes(file("Data/DIARY.TXT"), "kept diary\r\n");
             ASSERT_TRUE(testsupport::MakeUnreadable(file("Data/DIARY.TXT")));
         },
         false, "Data/DIARY.TXT", false},
        {"a full disk",
         [this] {
             WriteFileBytes(file("Data/DIARY.TXT"), QByteArray(300 * 1024, 'x'));
             sizeLimit = std::make_unique<testsupport::ScopedFileSizeLimit>(200 * 1024);
         },
         false, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.fake->dialogs->shown.clear();
        QDir(file("Windows")).removeRecursively();
        QFile::remove(file("Windows"));
        WriteFileBytes(file("Data/DIARY.TXT"), "kept diary\r\n");
        {
            testsupport::ScopedNoFileOverride noOverride;
            ASSERT_NO_FATAL_FAILURE(c.setUp());
            if (c.periodic) {
                f->TimesUsed = 21;
                f->Startup74PeriodicBackup();
            } else {
                run(&TForm5::Restore6);
            }
            sizeLimit.reset();
        }
        ASSERT_FALSE(f.fake->dialogs->shown.isEmpty());
        const testsupport::ShownMessage &told = lastMessage();
        EXPECT_EQ(told.kind, platform::MsgKind::Error);
        const QString diskSpace = QStringLiteral("Unable to backup data files - Please check for disk space.");
        if (c.diskFull) {
            EXPECT_TRUE(told.text.startsWith(diskSpace)) << told.text.toStdString();
        } else {
            EXPECT_TRUE(told.text.startsWith("Unable to backup data files.\r\r")) << told.text.toStdString();
            EXPECT_FALSE(told.text.contains("disk space")) << told.text.toStdString();
        }
        if (c.named) {
            EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(file(c.named)))) << told.text.toStdString();
        }
        QFile::setPermissions(file("Data/DIARY.TXT"), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(FileOperations, RestoreLocationsPointsBothSetsOfCodesAtTheFactoryHomeAndEndsTheProgram)
{
    // The factory favourites: Cape Town, Dubai, London (the home, Slot "8"), ...
    const QByteArray factory = FileBytes(f.fake->paths->factoryDir() + QStringLiteral("Data/Memorised Locations.TXT"));
    ASSERT_TRUE(factory.startsWith("8\r\n\r\nCape Town\r\n"));
    WriteFileBytes(file("Backups/Data/Memorised Locations.TXT"), factory);
    WriteFileBytes(file("Backups/Data/User Defined.TXT"), "factory user\r\n");
    WriteFileBytes(file("Data/Memorised Locations.TXT"), "mine\r\n");
    EXPECT_EQ(runRestore(&TForm5::Restore2), 1);
    ASSERT_EQ(f.fake->dialogs->shown.size(), 2);
    EXPECT_EQ(f.fake->dialogs->shown[0].caption, QLatin1String("Velmiro Restore Settings"));
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Warning);
    EXPECT_EQ(lastMessage().text, QLatin1String("All location settings restored! Velmiro will now close down. "
                                                "\r\rClick Ok and then start Velmiro again from your applications "
                                                "menu or with the command velmiro."));
    EXPECT_EQ(FileBytes(file("Data/Memorised Locations.TXT")), factory);
    EXPECT_EQ(FileBytes(file("Data/User Defined.TXT")), "factory user\r\n");
    const struct {
        const char *file, *section, *key, *value;
    } expected[] = {
        {"VL600.INI", "Settings", "Location Code: ", "2"},
        {"VL600.INI", "Settings", "Continent: ", "10"},
        {"VL600.INI", "Settings", "Mem Location: ", "3"},
        {"VL600.INI", "Settings", "Mem Continent: ", "10"},
        {"Data/SCHEMES.INI", "Location", "Location Code: ", "2"},
        {"Data/SCHEMES.INI", "Location", "Continent: ", "10"},
        {"Data/SCHEMES.INI", "Location", "Mem Location: ", "3"},
        {"Data/SCHEMES.INI", "Location", "Mem Continent: ", "10"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(ini(e.file, e.section, e.key), QLatin1String(e.value)) << e.file << " " << e.key;
    EXPECT_EQ(f->Terminating, 1);
}

TEST_F(FileOperations, NoAtTheQuestionRestoresNothing)
{
    WriteFileBytes(file("Backups/Data/Memorised Locations.TXT"), "factory\r\n");
    WriteFileBytes(file("Data/Memorised Locations.TXT"), "mine\r\n");
    f.fake->dialogs->answers = {platform::BtnNo};
    EXPECT_EQ(runRestore(&TForm5::Restore2), -1);
    EXPECT_EQ(FileBytes(file("Data/Memorised Locations.TXT")), "mine\r\n");
}

TEST_F(FileOperations, RestoreOriginalEventSchemesLeavesNamesSevenToTenEmpty)
{
    WriteFileBytes(file("Backups/Data/Scheme601.TXT"), "factory scheme\r\n");
    WriteFileBytes(file("Data/Scheme601.TXT"), "my scheme\r\n");
    EXPECT_EQ(runRestore(&TForm5::Restore4), 1);
    EXPECT_EQ(FileBytes(file("Data/Scheme601.TXT")), "factory scheme\r\n");
    EXPECT_EQ(ini("VL600.INI", "Settings", "Scheme Count: "), QLatin1String("6"));
    EXPECT_EQ(ini("VL600.INI", "Settings", "Scheme Chosen: "), QLatin1String("1"));
    const char *names[] = {"Great Britain", "U.S.A.", "Australasia", "Europe", "Canada", "World", "", "", "", ""};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(ini("VL600.INI", "Events", qPrintable(QStringLiteral("Scheme Name: %1").arg(i))),
                  QLatin1String(names[i - 1]))
            << i;
    EXPECT_EQ(f->SchemeCount, 6);
    EXPECT_TRUE(f->SchemeNames[7].isEmpty());
}

// The factory copies replace the diary and the contacts too: what the user had is kept first.
TEST_F(FileOperations, RestoreAllPreferencesKeepsADatedCopyOfTheFilesItReplaces)
{
    WriteFileBytes(file("Backups/Data/DIARY.TXT"), "factory diary\r\n");
    WriteFileBytes(file("Backups/INI/VL600.INI"), "[Settings]\r\n");
    WriteFileBytes(file("Data/DIARY.TXT"), "my diary\r\n");
    const auto dataBefore = treeOf(file("Data"));
    const QByteArray settingsBefore = FileBytes(file("VL600.INI"));
    EXPECT_EQ(runRestore(&TForm5::Restore1), 1);
    EXPECT_EQ(FileBytes(file("Data/DIARY.TXT")), "factory diary\r\n");
    EXPECT_EQ(FileBytes(file("VL600.INI")), "[Settings]\r\n");
    const QString kept = file("Data Copy/02_03_2009/Before Restore 14_05_09/");
    EXPECT_EQ(treeOf(kept + "Data"), dataBefore);
    EXPECT_EQ(FileBytes(kept + "VL600.INI"), settingsBefore);
    // How to start the program again on this desktop (a new desktop has no program icon on it).
    EXPECT_EQ(lastMessage().text,
              QLatin1String("Initial file settings restored! Velmiro will now close down. \r\rClick "
                            "Ok and then start Velmiro again from your applications menu or with "
                            "the command velmiro."));
}

// A step that fails is reported and the program goes on, instead of a success message and the
// end of the program.
TEST_F(FileOperations, ARestoreThatCannotWriteASettingsFileSaysSoAndKeepsRunning)
{
    WriteFileBytes(file("Backups/Data/Memorised Locations.TXT"), "factory\r\n");
    WriteFileBytes(file("Backups/Data/User Defined.TXT"), "factory\r\n");
    const QByteArray settings = FileBytes(file("VL600.INI"));
    ASSERT_TRUE(testsupport::MakeUnreadable(file("VL600.INI")));
    testsupport::ScopedNoFileOverride noOverride;
    EXPECT_EQ(runRestore(&TForm5::Restore2), -1);
    EXPECT_EQ(lastMessage().kind, platform::MsgKind::Error);
    EXPECT_TRUE(lastMessage().text.contains(QLatin1String("VL600.INI")));
    EXPECT_EQ(f->Terminating, 0);
    QFile(file("VL600.INI")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(FileBytes(file("VL600.INI")), settings);
}

// Names are bytes: a file in Data whose name holds a line break, a carriage return, a tab, a
// byte that is not UTF-8 (as older systems wrote names in Latin-1), 255 bytes or a leading dash
// is backed up, kept in Previous, copied into the dated folder, kept before a restore and put
// back by it, each under its own name byte for byte.
TEST_F(FileOperations, NamesOfAnyBytesSurviveTheBackupTheDatedCopyAndTheRestore)
{
    const std::vector<QByteArray> names = {"Notes\nfor 2009.TXT",         "Notes\rfor 2009.TXT",
                                           "Notes\tfor 2009.TXT",         "Notizen f\xfcr 2009.TXT",
                                           QByteArray(251, 'n') + ".TXT", "-Notes for 2009.TXT"};
    for (const QByteArray &name : names) {
        putByName(file("Data"), name, "mine: " + name + "\r\n");
        putByName(file("Backups/Data"), name, "kept: " + name + "\r\n");
    }
    const auto mine = filesByName(file("Data"));
    run(&TForm5::Restore6);
    run(&TForm5::Restore6);
    EXPECT_TRUE(lastMessage().text.startsWith(QLatin1String("Data files successfully backed up")))
        << lastMessage().text.toStdString();
    EXPECT_EQ(filesByName(backup("Data")), mine);
    EXPECT_EQ(filesByName(backup("Previous/Data")), mine);
    f->BitBtn31MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0);
    EXPECT_EQ(filesByName(file("Data Copy/02_03_2009/VL2003 BACKUP/Data")), mine);

    EXPECT_EQ(runRestore(&TForm5::Restore1), 1) << lastMessage().text.toStdString();
    EXPECT_EQ(filesByName(file("Data Copy/02_03_2009/Before Restore 14_05_09/Data")), mine);
    const auto restored = filesByName(file("Data"));
    for (const QByteArray &name : names) {
        ASSERT_TRUE(restored.count(name)) << name.toHex().toStdString();
        EXPECT_EQ(restored.at(name), "kept: " + name + "\r\n");
    }
    // Names the toolkit cannot give back to the system: removed by a program that takes bytes.
    EXPECT_EQ(std::system(("rm -rf -- '" + QFile::encodeName(QDir::cleanPath(f.fake->appDir())) + "'").constData()), 0);
}

TEST_F(FileOperations, TheBackupFolderIsCopiedIntoADatedFolder)
{
    run(&TForm5::Restore6);
    f->BitBtn31MouseDown(nullptr, ui::mbRight, Qt::NoModifier, 0, 0);
    EXPECT_EQ(lastMessage().text, QLatin1String("Velmiro Data copied successfully to:\r") + file("Data Copy"));
    EXPECT_EQ(treeOf(file("Data Copy/02_03_2009/VL2003 BACKUP")), treeOf(backup()));
}

}  // namespace
