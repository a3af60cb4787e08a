// The heap a start fills, made present beforehand by a thread of its own, and the memory the
// program gives back once the start is over and whenever a page lets go of what it held.
//
// The first touch of each page of memory costs a process a page fault: a few microseconds on
// bare hardware, more on a virtual machine. The kernel makes a whole range present in one call
// for a small part of that per page (MADV_POPULATE_WRITE). So the start reserves the part of
// the heap every start fills before its first frame, and a thread beside the window's makes it
// present while the window's thread runs on. Only that: the libraries' code and constant data
// are left to the faults of the pages the start runs (made present whole, as the start once
// did, they held 16 MiB more at the first frame than the start touches, for no time the start
// benchmark could tell), and the heap grows past the reserve page by page as a start needs.
// Once the window is on the screen the heap keeps only what it uses.
//
// The same thread then lets go of the loader's tables of the large libraries (see
// ReleaseLoaderTables): read while the libraries were linked in before the program began, they
// would stay resident for nothing, some 3 MiB at the first frame.
#pragma once

#include <thread>

class QWidget;

namespace platform {

class StartMemory {
public:
    // Made first thing: reserves the heap and begins.
    StartMemory();
    // Waits for the thread (it ends once the reserve is present).
    ~StartMemory();
    StartMemory(const StartMemory &) = delete;
    StartMemory &operator=(const StartMemory &) = delete;

    // The start is over once the window is drawn (at its next paint; at once when it is not
    // shown): the heap then gives back what the start reserved and did not use, and from then
    // on lets go of free space as a long-running program's heap does.
    static void endAtNextPaint(QWidget &window);

private:
    std::thread thread_;
};

// The free space inside the heap goes back to the system after the window's next paint (at
// once when it is not shown): a page left has let go of pictures the heap would otherwise keep
// the room of. Asked for again before that paint, it is done once.
void GiveBackFreeMemoryAfterPaint(QWidget &window);

// From now on every window of the program that is no longer shown (closed, hidden, put in the
// tray; not minimised) gives back its drawing buffer: the toolkit keeps a picture as large as
// the window for as long as the window exists, shown or not, and a program that keeps its
// secondary windows for their next opening would hold one for every window ever opened. The
// buffer is made anew, and the window drawn whole, when it is shown again. Once is enough.
void GiveBackDrawingBuffersOfHiddenWindows();

// Lets go of the resident pages of the first read-only part of every loaded library of at least
// 256 KiB (the program included): its symbol tables and relocations, which the loader read
// through once when it linked the library in, and, as the linker lays some out, constant data.
// Nothing is lost: those pages are the file's own, never written, and a later read takes them
// again from the system's file cache. What was written to at the link (the relocated data,
// made read-only after) and every writable part are left alone. Each library costs one call that
// every processor running the process's threads has to notice, so the small ones, which hold
// little, are left as they are.
void ReleaseLoaderTables();

}  // namespace platform
