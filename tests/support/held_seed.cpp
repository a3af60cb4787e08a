/*
 * Slows a seed's background copy so that a test sees its waits: the constructor's hook sleeps on
 * the copying thread, start() tells the hook which copy to ask for waiting readers, and the
 * destructor undoes both.
 */
#include "support/held_seed.h"

#include <chrono>

namespace testsupport {

HeldSeed::HeldSeed() : starter_(std::this_thread::get_id())
{
    platform::setSeedStepHookForTesting([this](const QString &) {
        // The files the window reads are copied before start() answers: only the rest is held.
        while (std::this_thread::get_id() != starter_ && !letGo_ && running_.load() &&
               running_.load()->readersWaiting() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
}

HeldSeed::~HeldSeed()
{
    // Set before rest_ goes, so that a step held in the hook can leave its loop.
    letGo_ = true;
    rest_.reset();
    platform::setSeedStepHookForTesting(nullptr);
}

platform::SeedOutcome HeldSeed::start(const QString &factory, const QString &app, QString *error,
                                      const platform::SeedCopies &alsoCopy, const platform::SeedPieces &pieces)
{
    const platform::SeedOutcome outcome =
        platform::seedProgramFolderForWindow(factory, app, error, &rest_, alsoCopy, pieces);
    // Until this is set the hook holds nothing.
    running_ = rest_.get();
    return outcome;
}

}  // namespace testsupport
