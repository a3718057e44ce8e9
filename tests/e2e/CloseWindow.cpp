/*
 * Drives and inspects the windows of an X server from outside the program that owns them, through
 * plain Xlib calls. Each free function opens its own connection to the named display, does one job
 * and closes it; MapWatch instead holds one connection for its lifetime, so that events queue up
 * between calls. The functions that act on a process's window go through WithWindowOf, which
 * matches the root's children by their _NET_WM_PID and hands the first fit to a callback.
 * IgnoreErrors is installed after each connection is opened, because a window may vanish between
 * being listed and being used.
 */
#include "e2e/CloseWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <sstream>

namespace {

// A window that went away meanwhile is no reason to end the program.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The process that set _NET_WM_PID on `w`, or -1.
long PidOf(Display* d, Window w) {
  // With only_if_exists set, None means that no client has ever named this property, so no window
  // can carry it.
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  // Xlib hands over format 32 items as longs, even where a long has 64 bits, which is why the
  // value is read through unsigned long. The length 1 asks for one 32-bit unit.
  if (pidAtom != None &&
      XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
      data && items == 1)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  // Freed whatever the item count: Xlib may allocate a buffer for an empty property too.
  if (data) XFree(data);
  return pid;
}

// IsViewable needs the window and all its ancestors mapped. A window already gone makes the query
// fail and counts as not viewable.
bool Viewable(Display* d, Window w) {
  XWindowAttributes a{};
  return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

void SendClose(Display* d, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // so this works without a window manager.
  XSendEvent(d, w, False, NoEventMask, &ev);
}

enum class Shown { Any, Yes, No };

// Calls `act` on the top-level window of `pid` (on the screen or not, as
// `shown` asks); false when it has none.
bool WithWindowOf(const std::string& display, pid_t pid, const std::function<void(Display*, Window)>& act,
                  Shown shown = Shown::Any) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  // The handler holds for the whole process, not just for this connection. Xlib's default one
  // would exit the test program on the first BadWindow.
  XSetErrorHandler(IgnoreErrors);
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int count = 0;
  bool found = false;
  // Only direct children of the root are looked at, in stacking order from the bottom, and the
  // search ends at the first match.
  if (XQueryTree(d, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i) {
      if (PidOf(d, children[i]) == pid && (shown == Shown::Any || Viewable(d, children[i]) == (shown == Shown::Yes))) {
        act(d, children[i]);
        found = true;
      }
    }
    if (children) XFree(children);
  }
  // The round trip makes the server process what `act` sent before this returns.
  XSync(d, False);
  XCloseDisplay(d);
  return found;
}

}  // namespace

bool CloseWindowOf(const std::string& display, pid_t pid, bool minimised) {
  // A window that never showed is none a desktop closes: a program may
  // still replace it, as SDL does for a GL renderer.
  return WithWindowOf(display, pid, SendClose, minimised ? Shown::No : Shown::Yes);
}

std::string WindowsOn(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return "no X server answers on " + display;
  XSetErrorHandler(IgnoreErrors);
  std::ostringstream out;
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i)
      out << "window 0x" << std::hex << children[i] << std::dec << " of pid " << PidOf(d, children[i])
          << (Viewable(d, children[i]) ? ", on the screen\n" : ", not on the screen\n");
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  // The count is still 0 when the query failed, so that reads as no windows as well.
  return count ? out.str() : "no windows on " + display;
}

MapWatch::MapWatch(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return;
  XSetErrorHandler(IgnoreErrors);
  // On the root window this mask reports changes of its direct children, which are the top-level
  // windows.
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  // Once this returns the selection is in force, so a window mapped later is queued even if
  // CloseFirstMapped is called only afterwards.
  XSync(d, False);
  m_display = d;
}

MapWatch::~MapWatch() {
  if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
}

unsigned long MapWatch::CloseFirstMapped(double seconds) {
  auto* d = static_cast<Display*>(m_display);
  if (!d) return 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    // XNextEvent would block on an empty queue and overrun the time limit, so it is called only
    // while something is pending.
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      // The root's mask also brings creations, moves and unmappings, which are skipped here.
      // Events behind the returned one stay queued for a later call.
      if (ev.type != MapNotify || ev.xmap.event != DefaultRootWindow(d)) continue;
      SendClose(d, ev.xmap.window);
      XSync(d, False);
      return ev.xmap.window;
    }
    usleep(5000);
  }
  return 0;
}

bool MapWindowOf(const std::string& display, pid_t pid, bool mapped) {
  // Shown::Any applies here, so a window taken off the screen is still found when it is to be put
  // back.
  return WithWindowOf(display, pid, [&](Display* d, Window w) {
    if (mapped)
      XMapWindow(d, w);
    else
      XUnmapWindow(d, w);
  });
}

bool FocusWindowOf(const std::string& display, pid_t pid, bool focused) {
  return WithWindowOf(display, pid, [&](Display* d, Window w) {
    // PointerRoot hands the focus to whatever window is under the pointer, which takes it from `w`
    // without naming another window.
    XSetInputFocus(d, focused ? w : PointerRoot, RevertToPointerRoot, CurrentTime);
  });
}

std::string ClipboardText(const std::string& display, double seconds) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return {};
  XSetErrorHandler(IgnoreErrors);
  // Never mapped: it only serves as the address for the owner's answer and holds the property the
  // text arrives in.
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False),
             into = XInternAtom(d, "QUIZ_TEST_PASTE", False);
  XConvertSelection(d, clipboard, utf8, into, w, CurrentTime);
  XFlush(d);
  std::string text;
  // The owner answers through its event loop: waited for with a bound.
  for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
    XEvent ev;
    if (XCheckTypedWindowEvent(d, w, SelectionNotify, &ev)) {
      // None means that the owner refused or that there is no owner; the text stays empty and the
      // wait ends at once.
      if (ev.xselection.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads up to 65536 units of four bytes, 262144 bytes in all. For 8-bit text `items` is
        // the number of bytes.
        if (XGetWindowProperty(d, w, into, 0, 1 << 16, False, AnyPropertyType, &type, &format, &items, &after, &data) ==
                Success &&
            data)
          text.assign(reinterpret_cast<char*>(data), items);
        if (data) XFree(data);
      }
      break;
    }
    usleep(10000);
  }
  XDestroyWindow(d, w);
  XCloseDisplay(d);
  return text;
}

bool GeometryOfWindowOf(const std::string& display, pid_t pid, int& x, int& y, int& width, int& height) {
  return WithWindowOf(display, pid, [&](Display* d, Window w) {
    Window root = 0, child = 0;
    unsigned int uw = 0, uh = 0, border = 0, depth = 0;
    int wx = 0, wy = 0;
    if (!XGetGeometry(d, w, &root, &wx, &wy, &uw, &uh, &border, &depth)) return;
    // XGetGeometry gives a position relative to the parent, so the window's own corner (0, 0) is
    // translated to root coordinates instead.
    XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
    width = static_cast<int>(uw);
    height = static_cast<int>(uh);
  });
}
