// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>

namespace ormelage {

// A pump speed button: a radio button with an accessible interface of the program's own,
// which acts only when a click could (see accessibility.cpp). The speeds are one stop of the
// tab order: only the selected one (the first when none is) takes Tab, so that Tab lands on
// it and a screen reader is told of it alone; the arrow keys move between them as a click
// would. Focus is never passed on from one speed to another while it arrives, which would
// leave a screen reader announcing the one it left.
class SpeedButton : public QRadioButton {
  Q_OBJECT

 public:
  using QRadioButton::QRadioButton;

 protected:
  void checkStateSet() override {
    QRadioButton::checkStateSet();
    const QList<SpeedButton*> speeds = parentWidget()->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly);
    // While a speed is being selected, the one it replaces is still marked selected.
    const SpeedButton* selected = isChecked() ? this : nullptr;
    for (const SpeedButton* speed : speeds) {
      if (selected == nullptr && speed->isChecked()) selected = speed;
    }
    if (selected == nullptr && !speeds.isEmpty()) selected = speeds.first();
    for (SpeedButton* speed : speeds) {
      speed->setFocusPolicy(speed == selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
  }
};

}  // namespace ormelage
