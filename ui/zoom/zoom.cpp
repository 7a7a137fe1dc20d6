// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/zoom/zoom.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/form_label.h"

namespace ormelage {

// Finds the last step not above `percent`, then moves by `direction` and clamps; e.g. 140 with +1
// stops at 125, then gives 150, and any value below 100 counts as 100.
int ZoomStep(int percent, int direction) {
  if (direction == 0) return kZoomSteps.front();
  int index = 0;
  while (index + 1 < static_cast<int>(kZoomSteps.size()) && kZoomSteps[index + 1] <= percent) ++index;
  index = std::clamp(index + direction, 0, static_cast<int>(kZoomSteps.size()) - 1);
  return kZoomSteps[index];
}

int ZoomOf(const QWidget* widget) {
  if (widget == nullptr) return 100;
  const int percent = widget->window()->property(kZoomProperty).toInt();
  return percent > 0 ? percent : 100;
}

QSize FrameOf(const QWidget& window) {
  // The frame is the outer size minus the client size; it stays empty until the desktop has framed
  // the window, so hidden or unframed windows get `kFrameGuess`.
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  return window.isVisible() && !frame.isEmpty() ? frame : kFrameGuess;
}

QFont ScaledFont(const QFont& base, int percent) {
  QFont font = base;
  if (font.pixelSize() > 0) {
    // Pixel sizes must stay whole, so they are rounded: 13 px at 125 % is 16.25, giving 16.
    font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * percent / 100.0)));
  } else {
    font.setPointSizeF(font.pointSizeF() * percent / 100.0);
  }
  return font;
}

int LargestZoomThatFits(const std::function<QSize(int)>& outerAt, const QSize& available) {
  // Tries the largest step first, so the first one that fits is the answer.
  for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
    const QSize outer = outerAt(*step);
    if (outer.width() <= available.width() && outer.height() <= available.height()) return *step;
  }
  return kZoomSteps.front();
}

QPoint KeptOnScreen(const QRect& frame, const QRect& available) {
  const auto place = [](int start, int length, int first, int room) {
    // `max` is applied after `min`, so a window longer than the room starts at `first`.
    return std::max(first, std::min(start, first + room - length));
  };
  return {place(frame.left(), frame.width(), available.left(), available.width()),
          place(frame.top(), frame.height(), available.top(), available.height())};
}

QRect ZoomedLayout::Scaled(const QRect& place, int percent) {
  const auto scale = [percent](int value) { return static_cast<int>(std::lround(value * percent / 100.0)); };
  const int left = scale(place.left());
  const int top = scale(place.top());
  // Edges are scaled rather than widths: at 125 %, a control 10 wide at 10 spans 13 to 25, and its
  // neighbour at 20 starts at 25, with no gap or overlap.
  return {left, top, scale(place.left() + place.width()) - left, scale(place.top() + place.height()) - top};
}

// The base places and fonts are taken once here, so controls added to `root` later are never
// scaled.
ZoomedLayout::ZoomedLayout(QWidget* root) : root_(root), rootSize_(root->size()) {
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (widget->isWindow()) continue;  // a window of its own is not part of this layout
    bases_.push_back({widget, widget->geometry(), widget->font()});
  }
}

void ZoomedLayout::Apply(int percent) {
  percent_ = percent;
  if (root_) root_->setFixedSize(Scaled(QRect(QPoint(), rootSize_), percent).size());
  for (const Base& base : bases_) {
    // The QPointer is null once its control is deleted.
    if (!base.widget) continue;
    base.widget->setGeometry(Scaled(base.geometry, percent));
    base.widget->setFont(ScaledFont(base.font, percent));
    if (auto* label = qobject_cast<FormLabel*>(base.widget)) {  // its text's width and its font's height again
      label->fitWidth();
      label->fitHeight();
    }
  }
}

}  // namespace ormelage
