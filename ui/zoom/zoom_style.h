// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace ormelage {

// A style that draws what it fixes in pixels at the zoom of the window it draws in: the
// circles of radio buttons, the boxes of check boxes and the focus marks grow with the
// window's layout and fonts. At 100 % it is the style it wraps, exactly.
class ZoomStyle : public QProxyStyle {
 public:
  explicit ZoomStyle(QStyle* base) : QProxyStyle(base) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace ormelage
