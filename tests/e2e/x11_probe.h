// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>

// What a user sees of a program's windows on an X server, kept apart from Qt (Xlib's macros
// clash with Qt's names).
class X11Probe {
 public:
  // `keyPaceMs`: the pause after each key, as a person types.
  X11Probe(const std::string& display, int keyPaceMs);
  ~X11Probe();
  bool connected() const { return display_ != nullptr; }

  // The mapped top-level window with this UTF-8 title, or 0.
  unsigned long findWindow(const std::string& title) const;
  std::pair<int, int> size(unsigned long window) const;
  // Asks the window to close, as its close box does.
  void requestClose(unsigned long window) const;
  // Gives the window the keyboard focus, then types a key: "Alt+f", "Down", "Return",
  // "Escape" (X key names, with an optional "Alt+").
  void typeKey(unsigned long window, const std::string& key) const;

 private:
  void* display_ = nullptr;
  int keyPaceMs_;
};
