// The program's writers killed (SIGKILL) at random points of their writes: every file is left
// wholly old or wholly new, and what the cut-off writes left behind is only their temporary
// files, which the start-up's clean-up removes.
#include "base/text_file_io.h"
#include "support/qt_app.h"
#include "write_loop.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <random>

TEST(CrashSafety, AWriterKilledAtAnyPointLeavesTheOldFileOrTheNewOneWhole)
{
    testsupport::ensureQtApp();
    std::mt19937 random(20261214);  // fixed: the same kill points on every run
    std::uniform_int_distribution<int> pauseUs(0, 15000);
    constexpr int kKillsPerWriter = 12;
    for (writeloop::Writer w : {writeloop::Writer::Diary, writeloop::Writer::Schemes, writeloop::Writer::Settings,
                                writeloop::Writer::Registry}) {
        QTemporaryDir dir;
        for (int round = 0; round < kKillsPerWriter; ++round) {
            QProcess child;
            child.start(QStringLiteral(VELMIRO_WRITE_LOOP_HELPER), {writeloop::NameOf(w), dir.path()});
            ASSERT_TRUE(child.waitForStarted()) << writeloop::NameOf(w);
            // The first generation is whole on the disk before any kill.
            while (!child.canReadLine() && child.state() == QProcess::Running)
                child.waitForReadyRead(10000);
            ASSERT_EQ(child.readLine(), "ready\n")
                << writeloop::NameOf(w) << ": " << child.readAllStandardError().constData();
            QThread::usleep(static_cast<unsigned long>(pauseUs(random)));
            child.kill();
            ASSERT_TRUE(child.waitForFinished()) << writeloop::NameOf(w);
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit)
                << writeloop::NameOf(w) << " ended by itself: " << child.readAllStandardError().constData();

            EXPECT_TRUE(writeloop::WholeGeneration(w, dir.path()).has_value())
                << writeloop::NameOf(w) << ", kill " << round << ": the file is torn";
            // Beside the file only what the clean-up at start removes.
            base::RemoveInterruptedWrites(dir.path());
            const QString folder = QFileInfo(dir.path() + "/" + writeloop::FileOf(w)).absolutePath();
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QFileInfo(writeloop::FileOf(w)).fileName()})
                << writeloop::NameOf(w) << ", kill " << round;
        }
    }
}

// Files written together (the On This Day day files) land together: a kill among their renames
// leaves a commit record, and the clean-up at the next start finishes them. Before the record
// is on the disk, a kill leaves every file as it was.
TEST(CrashSafety, FilesWrittenTogetherAreAllOfOneGenerationAfterAKill)
{
    testsupport::ensureQtApp();
    std::mt19937 random(20261215);  // fixed: the same kill points on every run
    std::uniform_int_distribution<int> pauseUs(0, 20000);
    constexpr int kKills = 40;
    const writeloop::Writer w = writeloop::Writer::Batch;
    QTemporaryDir dir;
    for (int round = 0; round < kKills; ++round) {
        QProcess child;
        child.start(QStringLiteral(VELMIRO_WRITE_LOOP_HELPER), {writeloop::NameOf(w), dir.path()});
        ASSERT_TRUE(child.waitForStarted());
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(10000);
        ASSERT_EQ(child.readLine(), "ready\n") << child.readAllStandardError().constData();
        QThread::usleep(static_cast<unsigned long>(pauseUs(random)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished());
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().constData();

        base::RemoveInterruptedWrites(dir.path());
        EXPECT_TRUE(writeloop::WholeGeneration(w, dir.path()).has_value())
            << "kill " << round << ": the files are of different generations";
        // Nothing but the files is left: no commit record, no temporary file.
        QStringList left;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            left << it.next();
        EXPECT_EQ(left.size(), writeloop::kBatchFiles) << "kill " << round << ": " << left.join(", ").toStdString();
    }
}
