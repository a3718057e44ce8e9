#include "e2e/CloseWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <functional>

namespace {

// A window that went away meanwhile is no reason to end the program.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Calls `act` on the top-level window of `pid`; false when it has none.
bool WithWindowOf(const std::string& display, pid_t pid, const std::function<void(Display*, Window)>& act) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XSetErrorHandler(IgnoreErrors);
  Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int count = 0;
  bool found = false;
  if (pidAtom != None && XQueryTree(d, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                             &data) == Success &&
          data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
        act(d, children[i]);
        found = true;
      }
      if (data) XFree(data);
    }
    if (children) XFree(children);
  }
  XSync(d, False);
  XCloseDisplay(d);
  return found;
}

}  // namespace

bool CloseWindowOf(const std::string& display, pid_t pid) {
  bool sent = false;
  WithWindowOf(display, pid, [&](Display* d, Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    sent = XSendEvent(d, w, False, NoEventMask, &ev) != 0;
  });
  return sent;
}

bool MapWindowOf(const std::string& display, pid_t pid, bool mapped) {
  return WithWindowOf(display, pid, [&](Display* d, Window w) {
    if (mapped)
      XMapWindow(d, w);
    else
      XUnmapWindow(d, w);
  });
}

bool FocusWindowOf(const std::string& display, pid_t pid, bool focused) {
  return WithWindowOf(display, pid, [&](Display* d, Window w) {
    XSetInputFocus(d, focused ? w : PointerRoot, RevertToPointerRoot, CurrentTime);
  });
}

std::string ClipboardText(const std::string& display, double seconds) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return {};
  XSetErrorHandler(IgnoreErrors);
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
      if (ev.xselection.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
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
    XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
    width = static_cast<int>(uw);
    height = static_cast<int>(uh);
  });
}
