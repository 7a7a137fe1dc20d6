// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFocusEvent>
#include <QRadioButton>

namespace ormelage {

// A pump speed button: a radio button with an accessible interface of the program's own,
// which acts only when a click could (see accessibility.cpp). The speeds are one stop of the
// tab order, and Tab lands on the selected one, from which the arrow keys move.
class SpeedButton : public QRadioButton {
  Q_OBJECT

 public:
  using QRadioButton::QRadioButton;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    const bool tabbed = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && !isChecked()) {
      for (auto* speed : parentWidget()->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly)) {
        if (speed->isChecked() && speed->isVisible() && speed->isEnabled()) {
          speed->setFocus(event->reason());
          return;
        }
      }
    }
    QRadioButton::focusInEvent(event);
  }
};

}  // namespace ormelage
