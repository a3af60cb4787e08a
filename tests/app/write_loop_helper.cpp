// A child process for the crash-safety test: writes generation after generation of one file
// with one of the program's writers until it is killed. "ready" on its output says the first
// generation is on the disk.
//   write_loop_helper diary|schemes|settings|registry|batch FOLDER
#include "write_loop.h"

#include <cstdio>

int main(int argc, char **argv)
{
    const std::optional<writeloop::Writer> writer = argc == 3 ? writeloop::WriterNamed(argv[1]) : std::nullopt;
    if (!writer) {
        std::fprintf(stderr, "usage: write_loop_helper diary|schemes|settings|registry|batch FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    for (int k = 1;; ++k) {
        QString error;
        if (!writeloop::WriteGeneration(*writer, folder, k, &error)) {
            std::fprintf(stderr, "write failed: %s\n", qPrintable(error));
            return 1;
        }
        if (k == 1) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }
}
