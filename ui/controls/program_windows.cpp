// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/program_windows.h"

#include <QGuiApplication>
#include <QScreen>

#include <QDialog>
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
    QWidget* previous = last_;
    last_ = window;
    emit activated(window, previous);
  }
  return false;
}

void ProgramWindows::returnTo(QWidget* owner, QWidget* from) {
  if (last_ == owner) return;
  last_ = owner;
  emit activated(owner, from);
}

void CentreOnScreen(QWidget& window, const QScreen* screen) {
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // A window never given a size takes, when shown, the one its layout asks for: take it now.
  if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized)) window.adjustSize();
  window.winId();  // the frame's size is known once the window exists
  const QRect desktop = screen->availableGeometry();
  const QSize outer = window.frameGeometry().size().expandedTo(window.size());
  window.move(desktop.left() + (desktop.width() - outer.width()) / 2,
              desktop.top() + (desktop.height() - outer.height()) / 2);
}

int ExecProgramDialog(QDialog& dialog) {
  ProgramWindows::instance().add(&dialog);
  const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  ProgramWindows::instance().enter(&dialog);
  // Centred on the screen, as the layout places the program's dialogs (not on their owner).
  CentreOnScreen(dialog, owner ? owner->screen() : nullptr);
  const int result = dialog.exec();
  if (owner && owner->isVisible()) {
    owner->activateWindow();
    ProgramWindows::instance().returnTo(owner, &dialog);
  }
  return result;
}

}  // namespace ormelage
