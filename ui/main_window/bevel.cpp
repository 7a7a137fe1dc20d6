// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/bevel.h"

#include <QPainter>

#include "ui/main_window/system_colors.h"

namespace ormelage {

// Draws a sunken one-pixel frame: shadow on the top and left edges, highlight on the right and
// bottom edges, the highlight drawn last over the corners they share.
void Bevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int right = width() - 1;
  const int bottom = height() - 1;
  painter.setPen(kButtonShadow);
  painter.drawLine(0, 0, right - 1, 0);
  painter.drawLine(0, 0, 0, bottom - 1);
  painter.setPen(kButtonHighlight);
  painter.drawLine(right, 0, right, bottom);
  painter.drawLine(0, bottom, right, bottom);
}

}  // namespace ormelage
