/*
 * Finds a process's window by the process id that the window publishes, and sends it the window
 * manager's close message over a short-lived X connection. Only direct children of the root window
 * are searched, up to the first message sent. True means the message was sent, not that the window
 * has closed.
 */
#include "e2e/CloseWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

bool CloseWindowOf(const std::string& display, pid_t pid) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  // Looked up without creating it: None means that no window can carry the property, and the
  // search is skipped.
  Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
  Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int count = 0;
  bool sent = false;
  if (pidAtom != None && XQueryTree(d, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !sent; ++i) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      // Xlib returns 32-bit property items as longs, hence the cast.
      if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                             &data) == Success &&
          data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = children[i];
        ev.xclient.message_type = protocols;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(deleteWindow);
        ev.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(d, children[i], False, NoEventMask, &ev) != 0;
      }
      if (data) XFree(data);
    }
    if (children) XFree(children);
  }
  XFlush(d);
  XCloseDisplay(d);
  return sent;
}
