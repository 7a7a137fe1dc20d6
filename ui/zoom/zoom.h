// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

namespace ormelage {

// The zoom steps of the exercise and curve windows, in percent: for a projector.
inline constexpr std::array<int, 5> kZoomSteps{100, 125, 150, 175, 200};

// The step `direction` steps (+1, -1) from `percent`, held within the steps; 0 goes back to
// 100 %. A value between steps counts as the step below it.
int ZoomStep(int percent, int direction);

// The property of a window that holds its zoom in percent, for what is drawn in it at the
// zoom (radio circles, focus marks). A window without it is at 100 %.
inline constexpr const char* kZoomProperty = "ormelageZoom";
int ZoomOf(const QWidget* widget);

// The frame a desktop gives a window, until the window has one: wide enough that a size
// found to fit before the window shows still fits once it has.
inline constexpr QSize kFrameGuess{16, 48};
// The frame around `window` now, or the guess before it has one.
QSize FrameOf(const QWidget& window);

// `base` at the zoom, in the unit it is given in (pixels or points).
QFont ScaledFont(const QFont& base, int percent);

// The largest step whose window, frame included (`outerAt`), fits within `available`; the
// smallest step when none does.
int LargestZoomThatFits(const std::function<QSize(int)>& outerAt, const QSize& available);

// Where a window whose frame is `frame` goes to lie within `available`: moved as little as it
// can, its top-left corner kept on the screen first when it is larger.
QPoint KeptOnScreen(const QRect& frame, const QRect& available);

// A window's contents laid out in pixels at 100 %, scaled as a whole: every control keeps
// the place and font the layout gave it (recorded when this is made) and takes them times
// the zoom, so at 100 % everything is exactly where the layout puts it.
class ZoomedLayout {
 public:
  explicit ZoomedLayout(QWidget* root);
  void Apply(int percent);
  int percent() const { return percent_; }
  // The root's size at a zoom.
  QSize SizeAt(int percent) const { return Scaled(QRect(QPoint(), rootSize_), percent).size(); }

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
