// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QDialog;
class QScreen;

namespace ormelage {

// The windows of the program itself: the main window, the pump curve window and the
// dialogs, but not the message boxes. The main window's one-shot initialisation runs when
// the user comes back to it from another of these windows, and not when an error box closes
// over it (which would show the same error again and again).
class ProgramWindows : public QObject {
  Q_OBJECT

 public:
  static ProgramWindows& instance();
  void add(QWidget* window);
  // A modal dialog of the program takes over, and later closes, giving the activation back
  // to its owner. The return is announced at once, as the desktop does for an owned dialog,
  // unless the platform has already activated the owner again.
  void enter(QWidget* dialog) { last_ = dialog; }
  // The program window the user is in (message boxes aside), or null.
  QWidget* current() const { return last_; }
  void returnTo(QWidget* owner, QWidget* from);

 signals:
  // `previous` is the program window active before, or null.
  void activated(QWidget* window, QWidget* previous);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> last_;
};

// Centres a window on the screen (the primary one if none is given), frame included as far
// as the platform knows it before the window is shown.
void CentreOnScreen(QWidget& window, const QScreen* screen = nullptr);

// Shows a dialog of the program modally over the window it was opened from (its parent) and
// hands the activation back to that window when it closes, whatever the platform does.
int ExecProgramDialog(QDialog& dialog);

}  // namespace ormelage
