/*
 * Checks the writers of two text logs against real files in a temporary folder. One adds a line
 * with CR LF and reports failure when the folder is missing; the other records numbered start-up
 * checkpoints. The tests set a program folder scope before the first write and then compare the
 * bytes on the disk.
 */
#include "app/core/log_files.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace app;

TEST(LogFiles, AppendReportsFailureAndNeverCreatesTheFolder)
{
    QTemporaryDir dir;
    const testsupport::ProgramFolderScope programFolder(dir.path());
    const QString log = dir.path() + "/DIAGNOSTICS/VLERRLOG.TXT";
    EXPECT_FALSE(AppendLogLine(log, "lost"));
    EXPECT_FALSE(QDir(dir.path() + "/DIAGNOSTICS").exists());
    QDir().mkpath(dir.path() + "/DIAGNOSTICS");
    EXPECT_TRUE(AppendLogLine(log, "first"));
    EXPECT_TRUE(AppendLogLine(log, "second"));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "first\r\nsecond\r\n");
    // A folder where the file should be cannot take a line.
    QDir().mkpath(dir.path() + "/DIAGNOSTICS/DIR.TXT");
    EXPECT_FALSE(AppendLogLine(dir.path() + "/DIAGNOSTICS/DIR.TXT", "x"));
}

TEST(LogFiles, StartupTraceStartsAnewAtCheckpointZero)
{
    QTemporaryDir dir;
    const testsupport::ProgramFolderScope programFolder(dir.path());
    const QString trace = dir.path() + "/VLRUNLOG.TXT";
    ASSERT_TRUE(WriteStartupCheckpoint(trace, 0, "01/03/2009 12:00:00"));
    ASSERT_TRUE(WriteStartupCheckpoint(trace, 18768, "ignored"));
    // Number 0 discards the earlier trace, so 18768 is gone, and writes its text, an empty line
    // and 0. Later numbers add just themselves; the text passed with them is not written.
    ASSERT_TRUE(WriteStartupCheckpoint(trace, 0, "02/03/2009"));
    ASSERT_TRUE(WriteStartupCheckpoint(trace, 21521, "ignored"));
    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "02/03/2009\r\n\r\n0\r\n21521\r\n");
}
