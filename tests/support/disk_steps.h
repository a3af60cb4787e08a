// The steps a test program takes on the disk, seen from inside: disk_steps.cpp, compiled into a
// test program, stands between the program and the system for each call that changes what the
// disk holds (a file made, written, truncated, renamed, linked or removed, a folder made or
// removed), and for the opens of files and folders. While a probe is on, each such change is a
// step: counted (in memory a forked child shares with its parent), and with a kill set the
// process kills itself with SIGKILL before the step, as a kill from outside at that moment
// would leave the disk. A rename can be made to fail; the opens of a folder by its path, and of
// folders below another, are counted.
#pragma once

#include <QByteArray>

#include <functional>

namespace testsupport::disksteps {

// Turns the probe on or off (off: every call passes straight to the system). While it is on,
// syncs do not wait for the disk, and are no steps: what a kill leaves outlives the process in
// the system's cache, and a probe of kills need not wait for a power cut's safety.
void On(bool on);
// Kills this process before the step (1-based); 0: never.
void KillAtStep(int step);
// Calls before each step (one step at a time, whichever thread takes it), with its number: the
// step waits for the call to return. Empty: none.
void BeforeEachStep(std::function<void(int step)> call);
// The steps seen since the count was last set to zero.
int StepsSeen();
void ResetSteps();
// Makes the count one that the children forked after this call share with this process.
void ShareWithChildren();
// The rename (1-based, counted while on) that fails with EIO; 0: none.
void FailRenameAt(int rename);
// How often the folder at path was opened by that path while on, and how many folders were
// opened below another by a name.
void CountOpensOf(const QByteArray &path);
int OpensOfPath();
int FolderOpensBelow();

}  // namespace testsupport::disksteps
