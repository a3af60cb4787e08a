// The memory a start is about to touch, made present beforehand: the thread ends whether or not
// the toolkit was announced, and what the start reserved goes back to the system when the start
// is over: at once when the window is not shown, after its next paint when it is.
#include "platform/start_memory.h"
#include "support/qt_app.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <memory>

namespace {

// The free space at the top of the heap, which the heap could give back.
std::size_t freeTopOfHeap() { return mallinfo2().keepcost; }

constexpr std::size_t kMiB = std::size_t(1) << 20;

}  // namespace

TEST(StartMemory, TheThreadEndsWithOrWithoutTheToolkitAnnounced)
{
    for (const bool announced : {false, true}) {
        platform::StartMemory memory;
        if (announced)
            memory.toolkitLoaded();
        // Allocations go on as usual while the thread makes the reserve present.
        auto block = std::make_unique<char[]>(3 * kMiB);
        block[0] = block[3 * kMiB - 1] = 1;
    }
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
            memory.toolkitLoaded();
            EXPECT_GE(freeTopOfHeap(), 4 * kMiB) << shown;
            if (shown) {
                window.show();
                platform::StartMemory::endAtNextPaint(window);
                // Not before the window is drawn.
                EXPECT_GE(freeTopOfHeap(), 4 * kMiB);
                ASSERT_TRUE(testsupport::waitFor([] { return freeTopOfHeap() < kMiB; }));
            } else {
                platform::StartMemory::endAtNextPaint(window);
                EXPECT_LT(freeTopOfHeap(), kMiB);
            }
        }
    }
}
