// A first start's seed whose copy of the rest moves only while a reader waits for one of its
// files, or once let go: what a start reads that is not copied yet shows as a wait, never as
// a file that happened to be there already.
#pragma once

#include "platform/platform_options.h"

#include <atomic>
#include <memory>
#include <thread>

namespace testsupport {

class HeldSeed {
public:
    HeldSeed();
    // Lets the copy go on, ends it and takes the hook away.
    ~HeldSeed();
    HeldSeed(const HeldSeed &) = delete;
    HeldSeed &operator=(const HeldSeed &) = delete;

    // seedProgramFolderForWindow from the calling thread (its steps are never held).
    platform::SeedOutcome start(const QString &factory, const QString &app, QString *error = nullptr,
                                const platform::SeedCopies &alsoCopy = {}, const platform::SeedPieces &pieces = {});
    // The copy of the rest, or null when nothing was left for it.
    platform::SeedRest *rest() const { return rest_.get(); }
    void letGo() { letGo_ = true; }

private:
    std::thread::id starter_;
    std::atomic<platform::SeedRest *> running_{nullptr};
    std::atomic<bool> letGo_{false};
    std::unique_ptr<platform::SeedRest> rest_;
};

}  // namespace testsupport
