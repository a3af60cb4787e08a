#include "platform/start_memory.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace platform {

namespace {

// The heap every start fills before its first frame: a later start's heap holds 4.5 MiB then
// (the toolkit's, the window's controls, the settings and the first page's pictures). Made
// present, a larger reserve would only add what the start never touches to its peak.
constexpr std::size_t kReserve = std::size_t(4) << 20;

// Every free page inside the heap, not only at its top.
void giveBackFreeMemory() { malloc_trim(128 << 10); }

void endOfStart()
{
    // As glibc's own adjustment settles for a program that has freed pictures of a few MiB:
    // larger blocks are mapped on their own, and free space at the heap's top above 16 MiB
    // goes back to the system.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
    mallopt(M_TOP_PAD, 128 << 10);
    giveBackFreeMemory();
}

// Runs `work` once after the window's next paint and what that paint sets off at once.
class AfterNextPaint : public QObject {
public:
    AfterNextPaint(QWidget &window, std::function<void()> work) : QObject(&window), work_(std::move(work))
    {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
    bool seen_ = false;
};

// The give-back waiting for a paint; null once it has run (or its window has gone).
QPointer<QObject> givingBack;

// Watches the whole program for windows hidden by the program or the user.
class HiddenWindowBuffers : public QObject {
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // A minimised window's hide comes from the window system and leaves it visible: its
        // buffer stays for the window coming back.
        if (event->type() != QEvent::Hide || event->spontaneous() || !object->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(object);
        if (!window->isWindow())
            return false;
        // Once the hide is done, and only if nothing showed the window again meanwhile.
        QTimer::singleShot(0, window, [window] {
            QBackingStore *buffer = window->isVisible() ? nullptr : window->backingStore();
            if (!buffer || buffer->size().isEmpty())
                return;
            buffer->resize(QSize(0, 0));
            giveBackFreeMemory();
        });
        return false;
    }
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
    thread_ = std::thread([from, to] {
        if (from && to > from)
            madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
        ReleaseLoaderTables();
    });
    std::free(reserve);
}

StartMemory::~StartMemory() { thread_.join(); }

void StartMemory::endAtNextPaint(QWidget &window)
{
    if (window.isVisible())
        new AfterNextPaint(window, endOfStart);
    else
        endOfStart();
}

void GiveBackFreeMemoryAfterPaint(QWidget &window)
{
    if (!window.isVisible()) {
        giveBackFreeMemory();
        return;
    }
    if (!givingBack)
        givingBack = new AfterNextPaint(window, giveBackFreeMemory);
}

void ReleaseLoaderTables()
{
    std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // The loader's list of libraries is held while the callback runs: none is unloaded, and its
    // range given to other memory, between the look and the release.
    dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *data) {
            const std::uintptr_t page = *static_cast<const std::uintptr_t *>(data);
            constexpr ElfW(Xword) kSmallest = 256 << 10;
            std::uintptr_t relroFrom = 0, relroTo = 0;
            const ElfW(Phdr) *first = nullptr;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr) &segment = info->dlpi_phdr[i];
                if (segment.p_type == PT_GNU_RELRO) {
                    relroFrom = info->dlpi_addr + segment.p_vaddr;
                    relroTo = relroFrom + segment.p_memsz;
                }
                if (segment.p_type == PT_LOAD && segment.p_offset == 0)
                    first = &segment;
                // A library relocated in its code and constants has written to them.
                if (segment.p_type == PT_DYNAMIC)
                    for (auto *entry = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + segment.p_vaddr);
                         entry->d_tag != DT_NULL; ++entry)
                        if (entry->d_tag == DT_TEXTREL ||
                            (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
                            return 0;
            }
            if (!first || first->p_flags != PF_R || first->p_filesz < kSmallest)
                return 0;
            const std::uintptr_t start = info->dlpi_addr + first->p_vaddr;
            const std::uintptr_t from = (start + page - 1) & ~(page - 1);
            const std::uintptr_t to = (start + first->p_filesz) & ~(page - 1);
            if (to > from && (relroTo <= from || relroFrom >= to))
                madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
            return 0;
        },
        &page);
}

void GiveBackDrawingBuffersOfHiddenWindows()
{
    static QPointer<QObject> watching;
    if (watching || !QCoreApplication::instance())
        return;
    watching = new HiddenWindowBuffers;
    watching->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watching);
}

}  // namespace platform
