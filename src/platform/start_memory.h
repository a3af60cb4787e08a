// The memory a start is about to touch, made present beforehand by a thread of its own.
//
// The first touch of each page of memory costs a process a page fault, and a fault is dear:
// a few microseconds on bare hardware, over ten on a virtual machine whose processor hands it
// to the host (tens when the fault maps the sixteen pages around it from a file). A start
// touches some thousands of pages before its first frame: its heap, and the code and constant
// data of the libraries it runs. The kernel makes a whole range present in one call for a
// small part of that per page (MADV_POPULATE_READ and _WRITE). So the start reserves the heap
// it is about to fill, and a thread beside the window's makes that present, then the libraries
// mapped so far, then those the toolkit loads for the display. It runs ahead of the window's
// thread, which finds its pages there; a page the window's thread reaches first is faulted as
// before. Once the window is on the screen the heap keeps only what it uses.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

class QWidget;

namespace platform {

class StartMemory {
public:
    // Made first thing: reserves the heap and begins.
    StartMemory();
    // Waits for the thread, which ends once the toolkit's libraries are present too, or at
    // once when it was not told of them.
    ~StartMemory();
    StartMemory(const StartMemory &) = delete;
    StartMemory &operator=(const StartMemory &) = delete;

    // The toolkit has loaded what it needs for the display: that too is made present.
    void toolkitLoaded();

    // The start is over once the window is drawn (at its next paint; at once when it is not
    // shown): the heap then gives back what the start reserved and did not use, and from then
    // on lets go of free space as a long-running program's heap does.
    static void endAtNextPaint(QWidget &window);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool toolkitLoaded_ = false, ending_ = false;
    std::thread thread_;
};

}  // namespace platform
