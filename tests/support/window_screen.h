// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRadioButton>
#include <QStringList>

#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/main_window/main_window.h"

namespace ormelage::testing {

// What the exercise window shows: its title, every label of record and result, every
// spinner's position and usability, every speed button; sorted, to compare two windows.
inline QStringList Screen(const TForm1& form) {
  QStringList seen{form.windowTitle()};
  for (FormLabel* label : form.findChildren<FormLabel*>()) seen << label->objectName() + '=' + label->text();
  for (UpDown* spinner : form.findChildren<UpDown*>()) {
    seen << spinner->objectName() + QStringLiteral("=%1 %2").arg(spinner->position()).arg(spinner->isEnabled());
  }
  for (QRadioButton* speed : form.findChildren<QRadioButton*>()) {
    seen << speed->objectName() + QStringLiteral("=%1").arg(speed->isChecked());
  }
  seen.sort();
  return seen;
}

}  // namespace ormelage::testing
