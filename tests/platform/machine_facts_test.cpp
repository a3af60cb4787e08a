// The readers of the kernel's text files behind the diagnostics report, and the signal watch
// that turns a SIGTERM into a call on the main thread.
#include "platform/machine_facts.h"
#include "platform/real_services.h"
#include "platform/termination_signals.h"
#include "support/qt_app.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

// The line is found by its key wherever it stands, and its number counts only with the unit kB:
// 16318800 kB gives 16318800 * 1024 = 16710451200 bytes. Whatever else is met gives -1, which no
// real size can be.
TEST(MachineFacts, TotalMemory)
{
    // The 17-digit case times 1024 is about 1.0e20, past the 9.2e18 a qint64 holds, so it must be
    // refused rather than wrap round. The second case ends without a newline and still counts.
    const struct {
        const char *text;
        qint64 bytes;
    } cases[] = {
        {"MemTotal:       16318800 kB\nMemFree:  1 kB\n", 16318800ll * 1024},
        {"MemFree:  1 kB\nMemTotal: 1024 kB", 1024ll * 1024},
        {"MemTotal:       16318800 MB\n", -1},
        {"MemTotal: -5 kB\n", -1},
        {"MemTotal: 99999999999999999 kB\n", -1},
        {"MemAvailable: 5 kB\n", -1},
        {"", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::ParseMemTotalBytes(c.text), c.bytes) << c.text;
}

// The kernel's files tell no size: they are read to their end, whatever their length, up to
// a limit of 1 MB.
TEST(MachineFacts, KernelFilesAreReadWhole)
{
    QTemporaryDir dir;
    struct Case {
        const char *what;
        QByteArray bytes;
        QByteArray read;
    };
    // A file one byte longer than this block loses its "x" if a reader stops after its first 4096
    // bytes.
    const QByteArray block(4096, 'b');
    // Six bytes past the limit: the first 1048576 are expected back and "beyond" is dropped, so a
    // file too long is cut, not refused.
    const QByteArray overLimit = QByteArray(1024 * 1024, 'm') + "beyond";
    const Case cases[] = {
        {"short", "12345.67 890.12\n", "12345.67 890.12\n"},
        {"one block and a byte", block + "x", block + "x"},
        {"over the limit", overLimit, overLimit.left(1024 * 1024)},
        {"empty", QByteArray(), QByteArray()},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.what));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(c.bytes) == c.bytes.size());
        // Closing writes out what QFile still buffers; procFile opens the path by itself and could
        // otherwise find the file short.
        f.close();
        EXPECT_EQ(platform::procFile(QFile::encodeName(path).constData()), c.read) << c.what;
    }
    // A missing file reads as an empty one does, so a caller cannot tell the two apart by the
    // result.
    EXPECT_TRUE(platform::procFile(QFile::encodeName(dir.filePath("missing")).constData()).isEmpty());
    // A file of the kernel's own, which says its size is 0.
    const QByteArray status = platform::procFile("/proc/self/status");
    // The first key and the final newline together show that neither end of the file was lost.
    EXPECT_TRUE(status.startsWith("Name:")) << status.left(40).constData();
    EXPECT_TRUE(status.endsWith('\n'));
}

TEST(MachineFacts, DiskMountsOnly)
{
    // Three of these twelve lines are kept, in table order. The /dev/sdc1 line lacks the two
    // trailing numbers and still counts; a mount point that is not absolute does not.
    const QByteArray table = "sysfs /sys sysfs rw,nosuid 0 0\n"
                             "proc /proc proc rw 0 0\n"
                             "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
                             "tmpfs /run tmpfs rw 0 0\n"
                             "/dev/loop3 /snap/core/1 squashfs ro,nodev 0 0\n"
                             "/dev/sdb1 /media/user/My\\040Photos vfat rw,nosuid 0 0\n"
                             "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
                             "/dev/sda1 /boot/efi vfat ro 0 0\n"
                             "server:/export /mnt/share nfs4 rw 0 0\n"
                             "/dev/sdc1 /data btrfs rw\n"
                             "/dev/sdd1 relative ext4 rw 0 0\n"
                             "garbage\n";
    const QList<platform::MountEntry> m = platform::ParseDiskMounts(table);
    // The checks below index up to m[2], so a wrong count has to end the test here.
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].mountPoint, "/");
    EXPECT_EQ(m[0].device, "/dev/nvme0n1p2");
    // The table separates its fields by spaces, so a space inside a path is written as \040, octal
    // for 32, and must be turned back.
    EXPECT_EQ(m[1].mountPoint, "/media/user/My Photos");
    EXPECT_EQ(m[1].type, "vfat");
    EXPECT_EQ(m[2].mountPoint, "/data");
}

TEST(MachineFacts, MouseAndSoundCard)
{
    const QByteArray keyboardOnly = "I: Bus=0011\nN: Name=\"AT Translated Set 2 keyboard\"\nH: Handlers=sysrq kbd "
                                    "event0 leds\n\n";
    // The touchpad counts through "mouse0" among its handlers, though its name has no "mouse" in
    // it; line order within the device's block stays as the kernel writes it.
    const QByteArray withMouse = keyboardOnly + "I: Bus=0011\nN: Name=\"SynPS/2 Synaptics TouchPad\"\n"
                                                "H: Handlers=mouse0 event4 \n";
    EXPECT_FALSE(platform::ParseHasMouse(keyboardOnly));
    EXPECT_TRUE(platform::ParseHasMouse(withMouse));
    // A device merely named "mouse", with no handler line, is not one.
    EXPECT_FALSE(platform::ParseHasMouse("N: Name=\"mouse\"\n"));

    EXPECT_TRUE(platform::ParseHasSoundCard(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                                            "                      HDA Intel PCH at 0xf7f10000 irq 33\n"));
    // Text alone is not enough: the kernel's own notice that there are no cards must read as none.
    EXPECT_FALSE(platform::ParseHasSoundCard("--- no soundcards ---\n"));
    EXPECT_FALSE(platform::ParseHasSoundCard(""));
}

// A SIGTERM raised in the process reaches the callback through the event loop, with its number.
TEST(TerminationSignals, SignalRunsCallbackOnEventLoop)
{
    testsupport::ensureQtApp();
    // Declared outside the block so that it outlives the watch, whose callback holds a reference
    // to it.
    QList<int> received;
    {
        const std::unique_ptr<platform::TerminationSignals> watch =
            platform::TerminationSignals::watch([&](int s) { received << s; });
        // This must hold before the raise below: with no watch in place, SIGTERM's default action
        // would end the whole test program.
        ASSERT_NE(watch, nullptr);
        // One watch at a time.
        EXPECT_EQ(platform::TerminationSignals::watch([](int) {}), nullptr);
        // raise() returns only after the handler has run, so a list still empty on the next line
        // proves that the callback was put off to the event loop.
        std::raise(SIGTERM);
        EXPECT_TRUE(received.isEmpty()) << "the handler itself runs nothing";
        QElapsedTimer t;
        t.start();
        // The limit of 5 seconds turns a lost signal into a failed check instead of a test that
        // hangs.
        while (received.isEmpty() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(received, QList<int>{SIGTERM});
    }
    // Without a watch the default action is back: a new watch can be made.
    const std::unique_ptr<platform::TerminationSignals> again = platform::TerminationSignals::watch([](int) {});
    EXPECT_NE(again, nullptr);
}
