#include "e2e/CloseWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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
