// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

namespace {
// Xlib's Display is kept out of the header behind a void pointer; this casts it back.
Display* D(void* display) { return static_cast<Display*>(display); }
}  // namespace

// XOpenDisplay gives null when the server cannot be reached. connected() reports that, and the
// destructor closes only a display that opened.
X11Probe::X11Probe(const std::string& display, int keyPaceMs)
    : display_(XOpenDisplay(display.c_str())), keyPaceMs_(keyPaceMs) {}

X11Probe::~X11Probe() {
  if (display_ != nullptr) XCloseDisplay(D(display_));
}

unsigned long X11Probe::findWindow(const std::string& title) const {
  Display* display = D(display_);
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  // Only the root's direct children are searched. With no window manager to reparent them, these
  // are the program's top-level windows.
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* value = nullptr;
    // Reads _NET_WM_NAME as UTF-8, at most 1024 32-bit units. A window without that property is
    // skipped.
    if (XGetWindowProperty(display, children[i], name, 0, 1024, False, utf8, &type, &format, &items, &after, &value) !=
            Success ||
        value == nullptr) {
      continue;
    }
    XWindowAttributes attributes;
    // The title must match exactly and the window must be viewable. An unmapped dialog therefore
    // counts as gone, which waiting for a window to disappear relies on.
    if (std::string(reinterpret_cast<char*>(value), items) == title &&
        XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
      found = children[i];
    }
    // Each property value is freed inside the loop; the child list is freed once after it.
    XFree(value);
  }
  if (children != nullptr) XFree(children);
  return found;
}

std::pair<int, int> X11Probe::size(unsigned long window) const {
  XWindowAttributes attributes;
  XGetWindowAttributes(D(display_), window, &attributes);
  return {attributes.width, attributes.height};
}

void X11Probe::requestClose(unsigned long window) const {
  Display* display = D(display_);
  XEvent close{};
  // Builds the WM_DELETE_WINDOW message a window manager sends for a close box, and sends it
  // straight to the window since none runs here.
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &close);
  XFlush(display);
}

void X11Probe::typeKey(unsigned long window, const std::string& key) const {
  Display* display = D(display_);
  // Focus is set directly because, with no window manager, nothing else hands the window the
  // keyboard.
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  const bool alt = key.rfind("Alt+", 0) == 0;
  const std::string name = alt ? key.substr(4) : key;
  const KeyCode altCode = XKeysymToKeycode(display, XK_Alt_L);
  const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name.c_str()));
  // Alt is pressed before the key and released after it, so the key arrives as Alt+key.
  if (alt) XTestFakeKeyEvent(display, altCode, True, CurrentTime);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  if (alt) XTestFakeKeyEvent(display, altCode, False, CurrentTime);
  XFlush(display);
  // The pause lets the program handle each key before the next arrives; it is longer under the
  // slow setting.
  usleep(static_cast<useconds_t>(keyPaceMs_) * 1000);
}
