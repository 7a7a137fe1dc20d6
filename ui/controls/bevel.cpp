// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/bevel.h"

#include <QPainter>

#include "ui/controls/system_colors.h"

namespace ormelage {

void Bevel::paintEvent(QPaintEvent*) {
  // Each edge is a rectangle one pixel of the layout thick, inside the widget: a line drawn
  // on the widget's edge would lie half outside it, and vanish at 125 % or 150 % scaling.
  QPainter painter(this);
  const int right = width() - 1;
  const int bottom = height() - 1;
  painter.fillRect(QRect(0, 0, right, 1), kButtonShadow);
  painter.fillRect(QRect(0, 0, 1, bottom), kButtonShadow);
  painter.fillRect(QRect(right, 0, 1, height()), kButtonHighlight);
  painter.fillRect(QRect(0, bottom, width(), 1), kButtonHighlight);
}

}  // namespace ormelage
