// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

namespace ormelage {

// The zoom steps of the exercise and curve windows, in percent: for a projector.
inline constexpr std::array<int, 5> kZoomSteps{100, 125, 150, 175, 200};

// The step `direction` steps (+1, -1) from `percent`, held within the steps; 0 goes back to
// 100 %. A value between steps counts as the step below it.
int ZoomStep(int percent, int direction);

// A window's contents laid out in pixels at 100 %, scaled as a whole: every control keeps
// the place and font the layout gave it (recorded when this is made) and takes them times
// the zoom, so at 100 % everything is exactly where the layout puts it.
class ZoomedLayout {
 public:
  explicit ZoomedLayout(QWidget* root);
  void Apply(int percent);
  int percent() const { return percent_; }

  // A place of the layout at the zoom: edges scaled, so that neighbours stay neighbours.
  static QRect Scaled(const QRect& place, int percent);

 private:
  struct Base {
    QPointer<QWidget> widget;
    QRect geometry;
    QFont font;
  };
  QPointer<QWidget> root_;
  QSize rootSize_;
  std::vector<Base> bases_;
  int percent_ = 100;
};

}  // namespace ormelage
