// A running process's resident memory, read from /proc/<pid>, for the start and memory
// benchmarks, which read the programs they started.
#pragma once

#include <QString>

#include <map>

namespace startbench {

// Where the process's resident memory lies, from /proc/<pid>/smaps: each mapping's resident size
// (Rss) goes to one part by what the mapping is. The parts, in MiB of resident memory:
//   program     the program's own file (code and constant data)
//   libraries   the shared libraries' files (code and constant data, and their written pages)
//   fonts       font files and the font configuration's caches, mapped
//   other_files any other file mapped (the locale archive, ...)
//   heap        the main heap ([heap]) and anonymous mappings not told apart below: the large
//               blocks malloc maps on their own (pictures of 8 MiB or more), the toolkit's and
//               the libraries' own mappings
//   arenas      the heaps of threads other than the main one (malloc's arenas: anonymous
//               mappings aligned to 64 MiB)
//   stacks      the main thread's stack and each thread's (the mapping its stack pointer is in,
//               from /proc/<pid>/task/<tid>/syscall, readable by the process's parent)
//   other       the rest (vdso, ...)
// `threads` is the number of threads. Empty when the process has gone.
std::map<QString, double> memoryParts(long pid, int *threads = nullptr);

// A process's peak and present resident memory (VmHWM and VmRSS of /proc/<pid>/status), in MiB;
// negative when the process has gone.
struct ResidentMemory {
    double peakMiB = -1, residentMiB = -1;
};
ResidentMemory residentMemory(long pid);

}  // namespace startbench
