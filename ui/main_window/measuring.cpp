// SPDX-License-Identifier: GPL-3.0-or-later
// A measuring exercise: the student finds the circuits' flows with the meter, as on site,
// so the window does not give them.

#include <QAction>
#include <QLabel>

#include "ui/controls/form_label.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"

namespace ormelage {

void TForm1::SetMeasuring(bool measuring) {
  measuring_ = measuring;
  for (const auto& [name, label] : labels_) label->setConcealed(measuring && labels::Measured(name));
  // The percentages' row, as "Pourcentages" would leave it: hidden while measuring.
  const bool percentages = !measuring && mAffichelesrapports_->isChecked();
  for (int k = 1; k <= kCircuitCount; ++k) pourcent_[k]->setVisible(percentages);
  cadrePourcentage_->setVisible(percentages);
  pourcentage_->setVisible(percentages);
  mAffichelesrapports_->setEnabled(!measuring);
}

}  // namespace ormelage
