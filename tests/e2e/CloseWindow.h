#pragma once
// Kept apart from the tests: Xlib's macros clash with GoogleTest's names.
#include <sys/types.h>

#include <string>

// Asks the top-level window of process `pid` on `display` to close, as a
// window manager does for the close button or Alt+F4. False when the
// process has no window there.
bool CloseWindowOf(const std::string& display, pid_t pid);
// Takes that window off the screen (unmapped, as when minimised or hidden)
// or puts it back.
bool MapWindowOf(const std::string& display, pid_t pid, bool mapped);
// Gives that window the keyboard focus, or takes it away, as a window
// manager does when the player clicks it or another one.
bool FocusWindowOf(const std::string& display, pid_t pid, bool focused);

// What the clipboard of `display` holds (its owner asked for UTF-8 text),
// or empty when nobody answers within `seconds`.
std::string ClipboardText(const std::string& display, double seconds = 5);
// Where that window really is on the screen and its size, as the X server
// has it (not as the program believes). False when there is no such window.
bool GeometryOfWindowOf(const std::string& display, pid_t pid, int& x, int& y, int& width, int& height);
