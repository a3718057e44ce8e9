#pragma once
// Kept apart from the tests: Xlib's macros clash with GoogleTest's names.
#include <sys/types.h>

#include <string>

// Asks the top-level window of process `pid` on `display` to close, as a
// window manager does for the close button or Alt+F4: the one on the
// screen, or with `minimised` the one taken off it (a taskbar's close).
// False when the process has no such window there.
bool CloseWindowOf(const std::string& display, pid_t pid, bool minimised = false);
// The top-level windows on `display`, whose they are and whether they are
// on the screen: for a test's failure message.
std::string WindowsOn(const std::string& display);

// Sees the windows put on the screen of a display from its making on, as a
// window manager does.
class MapWatch {
 public:
  explicit MapWatch(const std::string& display);
  ~MapWatch();
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;
  // Waits up to `seconds` for a top-level window to come on the screen,
  // and asks it to close at once, as a player quick on the close button
  // would. Its id, or 0 when none came.
  unsigned long CloseFirstMapped(double seconds);

 private:
  void* m_display = nullptr;  // Xlib's Display, kept out of the tests' names
};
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
