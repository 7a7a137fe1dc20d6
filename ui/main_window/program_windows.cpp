/*
 * A single event filter watches each added window and, on every activation, reports that window
 * and the previously active one through activated.
 */
#include "ui/main_window/program_windows.h"

#include <QEvent>

namespace ormelage {

ProgramWindows& ProgramWindows::instance() {
  static ProgramWindows windows;
  return windows;
}

void ProgramWindows::add(QWidget* window) { window->installEventFilter(this); }

bool ProgramWindows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    auto* window = static_cast<QWidget*>(watched);
    // QPointer turns a deleted window into null, so previous never dangles.
    QWidget* previous = last_;
    last_ = window;
    emit activated(window, previous);
  }
  // Returning false lets the window still receive the event.
  return false;
}

}  // namespace ormelage
