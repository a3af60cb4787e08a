// One QApplication for a whole test executable, created on first use (offscreen under CTest).
#include <functional>
#pragma once

namespace testsupport {
void ensureQtApp();
// Runs the event loop until pred() holds or timeoutMs passes; answers pred().
bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000);
}  // namespace testsupport
