// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <string>

#include "ui/pump_curve/pump_curve_drawing.h"

class QPainter;

namespace ormelage {

// "Courbe de pompe": the pump curve against the network curve, redrawn whole from the
// current values at every paint (activation, click, resize, expose) and at the end of every
// recompute while it is shown. Closing it only hides it.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  // `shutoffHeadText` and `networkResistance` read the main window's head at zero flow and
  // the model's network resistance at the moment of drawing.
  TForm2(std::function<std::string()> shutoffHeadText, std::function<double()> networkResistance,
         QWidget* parent = nullptr);

  // Redraws now, from inside a command (the recompute): an error of the drawing is that
  // command's error and is thrown.
  void RepaintNow();

  // The drawing operations of the client area as it is now, in the pixels of the layout
  // (the client area divided by the zoom).
  PumpCurveDrawing Drawing() const;

  // The zoom, in percent: the window grows with it and the plot is drawn scaled, texts
  // included, so that it is the same plot at any zoom.
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }

  // The client area at 100 %, as the window first shows it.
  static constexpr QSize kClientSize{441, 345};

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::function<std::string()> shutoffHeadText_;
  std::function<double()> networkResistance_;
  bool shownBefore_ = false;
  int zoom_ = 100;
  bool commandRepaint_ = false;
  std::exception_ptr commandError_;
};

// Plays the drawing operations on a painter: lines `lineWidth` device pixels wide whatever
// the painter's scale, texts with their top-left corner at the point on an opaque background
// in the fill colour (white until a fill sets it). Texts are 8 points on the device, or
// `textSize` units of the painter's coordinates when it is given (a page that scales the plot).
void PaintPumpCurve(QPainter& painter, const PumpCurveDrawing& drawing, qreal lineWidth = 1, qreal textSize = 0);

extern TForm2* Form2;

}  // namespace ormelage
