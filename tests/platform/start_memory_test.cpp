// The heap a start is about to fill, made present beforehand, and what goes back to the system
// afterwards: the thread ends on its own, the libraries keep only the pages the program runs,
// what the start reserved goes back when the start is over (at once when the window is not
// shown, after its next paint when it is), and so does the room a page lets go of.
#include "platform/start_memory.h"
#include "support/qt_app.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLocale>
#include <QWidget>
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The free space at the top of the heap, which the heap could give back.
std::size_t freeTopOfHeap() { return mallinfo2().keepcost; }

constexpr std::size_t kMiB = std::size_t(1) << 20;

// The threads of this process now, by their ids.
std::set<QString> threadsOfProcess()
{
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return {ids.begin(), ids.end()};
}

// The size and the resident part of a library's code (its mapping that may be run), in KiB;
// zeros when it is not mapped.
struct Residence {
    double sizeKiB = 0, residentKiB = 0;
};
Residence codeOf(const char *library)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    Residence r;
    bool inCode = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[0].contains('-')) {
            inCode = fields[1] == "r-xp" && fields[5].contains(library);
        } else if (inCode && fields.size() == 3 && fields[0] == "Size:") {
            r.sizeKiB += fields[1].toDouble();
        } else if (inCode && fields.size() == 3 && fields[0] == "Rss:") {
            r.residentKiB += fields[1].toDouble();
        }
    }
    return r;
}

}  // namespace

// The thread ends once the reserve is present, while the start memory still stands: nothing has to
// wait for it, the destructor's join included. A thread that has ended is gone from the process's
// tasks (/proc/self/task) before anything joins it.
TEST(StartMemory, TheThreadEndsOnItsOwn)
{
    const std::set<QString> before = threadsOfProcess();
    platform::StartMemory memory;
    // The thread it began (none when that has ended already): the process's threads now that it
    // did not have before.
    std::set<QString> begun;
    for (const QString &id : threadsOfProcess())
        if (!before.count(id))
            begun.insert(id);
    // Allocations go on as usual while the thread makes the reserve present.
    auto block = std::make_unique<char[]>(3 * kMiB);
    block[0] = block[3 * kMiB - 1] = 1;
    const auto ended = [&] {
        const std::set<QString> now = threadsOfProcess();
        return std::none_of(begun.begin(), begun.end(), [&](const QString &id) { return now.count(id) > 0; });
    };
    for (int waited = 0; waited < 500 && !ended(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(ended()) << "still running: " << QStringList(begun.begin(), begun.end()).join(", ").toStdString();
}

TEST(StartMemory, TheLibrariesKeepOnlyThePagesTheProgramRuns)
{
    // A start made the whole of every library's code present, 16 MiB more at the first frame
    // than the pages it runs. This program runs little of the toolkit's widgets.
    {
        platform::StartMemory memory;
    }
    const Residence widgets = codeOf("libQt6Widgets.so");
    ASSERT_GT(widgets.sizeKiB, 1024.0);
    EXPECT_LT(widgets.residentKiB, widgets.sizeKiB / 2);
}

TEST(StartMemory, WhatTheStartReservedGoesBackOnceTheWindowIsDrawnOrNotShown)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps no heap of the C library's to give back";
#endif
    testsupport::ensureQtApp();
    for (const bool shown : {false, true}) {
        QWidget window;
        window.resize(200, 100);
        {
            platform::StartMemory memory;
            EXPECT_GE(freeTopOfHeap(), 3 * kMiB) << shown;
            if (shown) {
                window.show();
                platform::StartMemory::endAtNextPaint(window);
                // Not before the window is drawn.
                EXPECT_GE(freeTopOfHeap(), 3 * kMiB);
                ASSERT_TRUE(testsupport::waitFor([] { return freeTopOfHeap() < kMiB; }));
            } else {
                platform::StartMemory::endAtNextPaint(window);
                EXPECT_LT(freeTopOfHeap(), kMiB);
            }
        }
    }
}

TEST(StartMemory, TheRoomAPageLetGoOfGoesBackAfterTheNextPaint)
{
    testsupport::ensureQtApp();
    // Pictures the heap holds (below the size at which malloc maps a block on its own), and one
    // kept behind them, so that the room they leave lies inside the heap, not at its top.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    std::vector<std::unique_ptr<char[]>> pictures;
    for (int i = 0; i < 9; ++i) {
        pictures.push_back(std::make_unique<char[]>(kMiB));
        std::fill_n(pictures.back().get(), kMiB, char(i));
    }
    const std::unique_ptr<char[]> kept = std::move(pictures.back());
    pictures.pop_back();
    const auto freeInside = [] { return mallinfo2().fordblks - mallinfo2().keepcost; };
    const auto resident = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.simplified().split(' ').value(1).toDouble() / 1024;
        return 0.0;
    };
    for (const bool shown : {false, true}) {
        QWidget window;
        window.resize(200, 100);
        if (shown) {
            window.show();
            ASSERT_TRUE(testsupport::waitFor([&] { return window.isVisible(); }));
        }
        const double before = resident();
        pictures.resize(shown ? 0 : 4);
        ASSERT_GE(freeInside(), 4 * kMiB);
        platform::GiveBackFreeMemoryAfterPaint(window);
        if (shown)
            window.update();
        ASSERT_TRUE(testsupport::waitFor([&] { return resident() < before - 3; })) << shown;
    }
}

namespace {

// Written before the release: the writable data of the program.
int writtenBefore = 0;

struct Shape {
    virtual ~Shape() = default;
    virtual int corners() const = 0;
};
struct Square : Shape {
    int corners() const override { return 4; }
};

// The resident part of a library's first read-only mapping (its symbol tables), in KiB.
double tablesOf(const char *library)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    bool inTables = false, seen = false;
    double residentKiB = 0;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[0].contains('-')) {
            inTables =
                !seen && fields[1] == "r--p" && fields[2].toULongLong(nullptr, 16) == 0 && fields[5].contains(library);
            seen = seen || inTables;
        } else if (inTables && fields.size() == 3 && fields[0] == "Rss:") {
            residentKiB += fields[1].toDouble();
        }
    }
    return residentKiB;
}

}  // namespace

// The loader's tables of the large libraries go back once they have been read through, and
// everything the program holds still works: its written data, its calls through tables the
// loader relocated, its exceptions, the toolkit's code and constants, a library loaded after.
TEST(StartMemory, TheLoaderTablesGoBackAndTheProgramRunsOn)
{
    testsupport::ensureQtApp();
    ASSERT_GT(tablesOf("libQt6Core.so"), 0.0);
    writtenBefore = 42;
    const std::unique_ptr<Shape> shape = std::make_unique<Square>();
    const QString before = QStringLiteral("Mondays %1").arg(7);
    platform::ReleaseLoaderTables();
    EXPECT_LT(tablesOf("libQt6Core.so"), 64.0);
    EXPECT_EQ(writtenBefore, 42);
    EXPECT_EQ(shape->corners(), 4);
    EXPECT_EQ(before, QStringLiteral("Mondays 7"));
    EXPECT_EQ(QDate(2024, 2, 29).addYears(1), QDate(2025, 2, 28));
    EXPECT_EQ(QLocale::c().toString(1234567.5, 'f', 1), QStringLiteral("1234567.5"));
    EXPECT_THROW(throw std::runtime_error("thrown after"), std::runtime_error);
    QLibrary library(QStringLiteral("libQt6Network.so.6"));
    EXPECT_NE(library.resolve("_ZN10QTcpSocketC1EP7QObject"), nullptr) << library.errorString().toStdString();
}
