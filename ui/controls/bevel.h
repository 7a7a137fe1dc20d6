// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace ormelage {

// A lowered box frame: shadow on the top and left edges, highlight on the bottom and right.
// It only decorates; clicks pass through it.
class Bevel : public QWidget {
 public:
  explicit Bevel(QWidget* parent = nullptr) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace ormelage
