// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace ormelage {

// The program's own dialogs and its help at the zoom of its windows: each is scaled as it
// shows (fonts, and places where the dialog lays its controls out in pixels), keeping its
// centre and staying on its screen. Qt's standard dialogs (files, printing) keep their size.
// Watches every window of the application while it lives.
class DialogZoom : public QObject {
  Q_OBJECT

 public:
  DialogZoom();
  ~DialogZoom() override;

  // The zoom in percent; the dialogs and help shown now follow it at once.
  void SetPercent(int percent);
  int percent() const { return percent_; }

  // Whether `window` follows the zoom: a dialog of the program's own, or a document window.
  static bool Follows(const QWidget* window);
  // Scales `window` to `percent`, from the size and fonts it had when first scaled.
  static void Apply(QWidget& window, int percent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int percent_ = 100;
};

}  // namespace ormelage
