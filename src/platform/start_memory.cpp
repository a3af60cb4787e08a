#include "platform/start_memory.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <vector>

namespace platform {

namespace {

// What a start allocates before its first frame, with room to spare: a later start has about
// 6 MiB of heap in use by then.
constexpr std::size_t kReserve = std::size_t(8) << 20;
// A mapping larger than this (the ICU data, 30 MiB) is read a little here and there: made
// present whole it would cost more than its faults.
constexpr std::uintptr_t kLargestMapping = std::uintptr_t(8) << 20;

// The order in which a start first runs the code it maps: the program's own, the toolkit's
// core and the C and C++ runtimes from its first instructions, the rest of the toolkit when it
// makes the application object. A library named here comes before the others, which follow
// from the last mapped to the first: those the program names itself before those they need.
int runOrder(const char *path, bool program)
{
    if (program)
        return 0;
    const char *name = std::strrchr(path, '/');
    name = name ? name + 1 : path;
    static const char *const first[] = {"libQt6Core.so",  "libc.so",      "libstdc++.so",    "libm.so",
                                        "libglib-2.0.so", "libQt6Gui.so", "libQt6Widgets.so"};
    for (std::size_t i = 0; i < std::size(first); ++i)
        if (std::strncmp(name, first[i], std::strlen(first[i])) == 0)
            return 1 + int(i);
    return 1 + int(std::size(first));
}

// Makes present the read-only mappings of files not seen before (the libraries' code and
// constant data, the program's own), in the order the start runs them; remembers them.
void populateLibraries(std::set<std::uintptr_t> &seen)
{
    struct Range {
        int order;
        std::uintptr_t from, to;
    };
    std::vector<Range> ranges;
    char self[4096] = {};
    const ssize_t selfLength = readlink("/proc/self/exe", self, sizeof self - 1);
    std::FILE *maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        char perms[5] = {};
        int pathAt = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &from, &to, perms, &pathAt) < 3 || pathAt <= 0)
            continue;
        char *path = line + pathAt;
        path[std::strcspn(path, "\n")] = '\0';
        const bool readOnlyFile = path[0] == '/' && perms[0] == 'r' && perms[1] != 'w' && perms[3] == 'p';
        if (!readOnlyFile || to - from > kLargestMapping || !seen.insert(from).second)
            continue;
        const bool program = selfLength > 0 && std::strcmp(path, self) == 0;
        ranges.push_back({runOrder(path, program), from, to});
    }
    std::fclose(maps);
    // Within an order, the last mapped (the highest) first.
    std::stable_sort(ranges.begin(), ranges.end(), [](const Range &a, const Range &b) {
        return a.order != b.order ? a.order < b.order : a.from > b.from;
    });
    for (const Range &r : ranges)
        madvise(reinterpret_cast<void *>(r.from), r.to - r.from, MADV_POPULATE_READ);
}

void populateHeap(std::uintptr_t from, std::uintptr_t to)
{
    if (from && to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
}

void endOfStart()
{
    // As glibc's own adjustment settles for a program that has freed pictures of a few MiB:
    // larger blocks are mapped on their own, and free space at the heap's top above 16 MiB
    // goes back to the system.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    mallopt(M_TOP_PAD, 128 << 10);
    malloc_trim(128 << 10);
}

class NextPaint : public QObject {
public:
    explicit NextPaint(QWidget &window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After the paint, and the work it sets off at once.
            QTimer::singleShot(0, this, [this] {
                endOfStart();
                deleteLater();
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

}  // namespace

StartMemory::StartMemory()
{
    // While the start runs, every allocation below 32 MiB comes from the heap, which keeps
    // what is freed and grows a megabyte at a time.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 1 << 20);
    // The reserve, freed at once, stays the top of the heap: the next allocations are cut
    // from it while the thread makes it present.
    void *reserve = std::malloc(kReserve);
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (std::uintptr_t(reserve) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (std::uintptr_t(reserve) + kReserve) & ~(page - 1);
    thread_ = std::thread([this, from, to] {
        // What the start allocates first, the libraries it runs, then the rest of the reserve.
        const std::uintptr_t first = std::min(to, from + (std::uintptr_t(2) << 20));
        populateHeap(from, first);
        std::set<std::uintptr_t> seen;
        populateLibraries(seen);
        populateHeap(first, to);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return toolkitLoaded_ || ending_; });
        if (!toolkitLoaded_)
            return;
        lock.unlock();
        populateLibraries(seen);
    });
    std::free(reserve);
}

StartMemory::~StartMemory()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void StartMemory::toolkitLoaded()
{
    {
        const std::lock_guard lock(mutex_);
        toolkitLoaded_ = true;
    }
    changed_.notify_all();
}

void StartMemory::endAtNextPaint(QWidget &window)
{
    if (window.isVisible())
        new NextPaint(window);
    else
        endOfStart();
}

}  // namespace platform
