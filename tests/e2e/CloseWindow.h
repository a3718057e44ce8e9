#pragma once
// Kept apart from the tests: Xlib's macros clash with GoogleTest's names.
#include <sys/types.h>

#include <string>

// Asks the top-level window of process `pid` on `display` to close, as a
// window manager does for the close button or Alt+F4. False when the
// process has no window there.
bool CloseWindowOf(const std::string& display, pid_t pid);
