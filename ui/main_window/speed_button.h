// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>

namespace ormelage {

// A pump speed button: a radio button with an accessible interface of the program's own,
// which acts only when a click could (see accessibility.cpp).
class SpeedButton : public QRadioButton {
  Q_OBJECT

 public:
  using QRadioButton::QRadioButton;
};

}  // namespace ormelage
