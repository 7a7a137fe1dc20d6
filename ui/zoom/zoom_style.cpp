// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/zoom/zoom_style.h"

#include <QPainter>
#include <QStyleOption>
#include <cmath>

#include "ui/zoom/zoom.h"

namespace ormelage {
namespace {

bool Indicator(QStyle::PixelMetric metric) {
  switch (metric) {
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_CheckBoxLabelSpacing:
      return true;
    default:
      return false;
  }
}

// Calls `draw` with a copy of `option`, of its own kind, placed at `rect`. (Style options
// are copied by value: they have no virtual destructor.)
template <typename Draw>
void DrawAt(const QStyleOption* option, const QRect& rect, Draw draw) {
  if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
    QStyleOptionButton copy(*button);
    copy.rect = rect;
    return draw(&copy);
  }
  if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
    QStyleOptionFocusRect copy(*focus);
    copy.rect = rect;
    return draw(&copy);
  }
  QStyleOption copy(*option);
  copy.rect = rect;
  draw(&copy);
}

}  // namespace

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  const int percent = ZoomOf(widget);
  if (percent == 100 || !Indicator(metric)) return base;
  return static_cast<int>(std::lround(base * percent / 100.0));
}

void ZoomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  const int percent = ZoomOf(widget);
  if (percent == 100) return QProxyStyle::drawPrimitive(element, option, painter, widget);
  switch (element) {
    case PE_IndicatorRadioButton:
    case PE_IndicatorCheckBox: {
      // The style's own drawing, at its own size, magnified into the larger place.
      const qreal scale = percent / 100.0;
      const QRect ownSize(0, 0, static_cast<int>(std::lround(option->rect.width() / scale)),
                          static_cast<int>(std::lround(option->rect.height() / scale)));
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      painter->translate(option->rect.topLeft());
      painter->scale(scale, scale);
      DrawAt(option, ownSize,
             [&](const QStyleOption* placed) { QProxyStyle::drawPrimitive(element, placed, painter, widget); });
      painter->restore();
      return;
    }
    case PE_FrameFocusRect: {
      // One mark per pixel of its width at the zoom, each inside the last.
      const int width = std::max(1, static_cast<int>(std::lround(percent / 100.0)));
      for (int i = 0; i < width; ++i) {
        DrawAt(option, option->rect.adjusted(i, i, -i, -i),
               [&](const QStyleOption* placed) { QProxyStyle::drawPrimitive(element, placed, painter, widget); });
      }
      return;
    }
    default:
      return QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

}  // namespace ormelage
