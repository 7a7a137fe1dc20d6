#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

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

 signals:
  // `previous` is the program window active before, or null.
  void activated(QWidget* window, QWidget* previous);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> last_;
};

}  // namespace ormelage
