// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/network_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ormelage {
namespace {

const QColor kPipe{168, 168, 168};
const QColor kPipeEdge{105, 105, 105};
const QColor kBrass{214, 170, 52};
const QColor kBrassDark{150, 112, 20};
const QColor kMaroon{128, 0, 0};
const QColor kPumpRed{214, 30, 30};
const QColor kRadiatorBlue{16, 32, 128};
const QColor kRadiatorEdge{6, 12, 70};

// Main pipe, y 232..235, from the pump to the last riser; risers from the main up to y 147.
void PaintPipes(QPainter& p) {
  p.setPen(QPen(kPipeEdge, 0.8));
  p.setBrush(kPipe);
  for (const int x : kRiserX) p.drawRect(QRectF(x - 2, 147, 4, 88));
  p.drawRect(QRectF(33, 232, 439, 4));
  p.setPen(QPen(QColor(225, 225, 225), 1));
  p.drawLine(QPointF(34, 232.8), QPointF(471, 232.8));  // highlight along the top of the main
}

// Pump within x 10..49, y 225..259: a black motor behind a red volute casing on a base.
void PaintPump(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 60, 60));
  p.drawRect(QRectF(12, 255, 36, 4));  // base plate
  p.setBrush(Qt::black);
  p.drawRoundedRect(QRectF(10, 231, 14, 22), 2, 2);  // motor
  p.setPen(QPen(QColor(90, 90, 90), 1));
  for (int y = 234; y <= 250; y += 4) p.drawLine(11, y, 20, y);  // cooling fins
  p.setPen(QPen(QColor(120, 0, 0), 1));
  QRadialGradient casing(QPointF(28, 237), 16);
  casing.setColorAt(0, QColor(255, 110, 110));
  casing.setColorAt(1, kPumpRed);
  p.setBrush(casing);
  p.drawEllipse(QPointF(32, 242), 12.5, 12.5);  // volute
  p.drawRect(QRectF(40, 230, 9, 8));            // outlet into the main
  p.setBrush(QColor(90, 0, 0));
  p.drawEllipse(QPointF(32, 242), 3.5, 3.5);  // hub
}

// A brass valve body with a maroon hand-wheel, on the main pipe (x 75..103, y 209..236).
void PaintMainValve(QPainter& p) {
  p.setPen(QPen(kBrassDark, 1));
  p.setBrush(kBrass);
  p.drawRoundedRect(QRectF(79, 225, 20, 11), 3, 3);  // body around the pipe
  p.drawRect(QRectF(86.5, 215, 5, 10));              // bonnet
  p.setPen(QPen(kMaroon.darker(130), 1));
  p.setBrush(kMaroon);
  p.drawEllipse(QRectF(75, 209, 28, 7));  // hand-wheel seen from the side
  p.setBrush(QColor(200, 200, 200));
  p.drawEllipse(QPointF(89, 212.5), 2, 1.5);  // spindle nut
}

// A balancing valve on riser `x`, its hand-wheel pointing left (within y 170..204).
void PaintRiserValve(QPainter& p, int x) {
  p.setPen(QPen(kBrassDark, 1));
  p.setBrush(kBrass);
  p.drawRoundedRect(QRectF(x - 5, 179, 10, 18), 2.5, 2.5);  // body around the riser
  p.drawRect(QRectF(x - 13, 185.5, 8, 5));                  // bonnet to the left
  p.setPen(QPen(kMaroon.darker(130), 1));
  p.setBrush(kMaroon);
  p.drawEllipse(QRectF(x - 20, 172, 7, 30));  // hand-wheel seen edge-on
}

// A panel radiator in perspective, its left edge on the riser and tallest (x0..x0+66,
// y 77..157), with horizontal slots receding to the right and a grey inlet at its foot.
void PaintRadiator(QPainter& p, int riserX) {
  const qreal left = riserX - 3;
  const qreal right = left + 66;
  const qreal top = 77, bottom = 157, rightTop = 89, rightBottom = 146;
  QPainterPath panel;
  panel.moveTo(left, top);
  panel.lineTo(right, rightTop);
  panel.lineTo(right, rightBottom);
  panel.lineTo(left, bottom);
  panel.closeSubpath();
  QLinearGradient shade(left, 0, right, 0);
  shade.setColorAt(0, kRadiatorBlue.lighter(135));
  shade.setColorAt(1, kRadiatorBlue);
  p.setPen(QPen(kRadiatorEdge, 1));
  p.setBrush(shade);
  p.drawPath(panel);
  // Slots: lines from the left edge to the right edge, converging with the panel.
  p.setPen(QPen(QColor(70, 90, 190), 1));
  constexpr int kSlots = 9;
  for (int i = 1; i < kSlots; ++i) {
    const qreal t = static_cast<qreal>(i) / kSlots;
    p.drawLine(QPointF(left + 3, top + t * (bottom - top)),
               QPointF(right - 2, rightTop + t * (rightBottom - rightTop)));
  }
  // Inlet fitting where the riser joins the radiator.
  p.setPen(QPen(kPipeEdge, 0.8));
  p.setBrush(QColor(190, 190, 190));
  p.drawRect(QRectF(riserX - 4, 150, 8, 7));
}

}  // namespace

NetworkPicture::NetworkPicture(QWidget* parent) : QWidget(parent) { setGeometry(kPlace); }

void NetworkPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Drawn at the layout's size, then scaled to the widget's (the window's zoom).
  painter.scale(width() / qreal(kPlace.width()), height() / qreal(kPlace.height()));
  painter.translate(-kPlace.topLeft());
  PaintNetworkPicture(painter);
}

void PaintNetworkPicture(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  PaintPipes(painter);
  for (const int x : kRiserX) PaintRadiator(painter, x);
  for (const int x : kRiserX) PaintRiserValve(painter, x);
  PaintMainValve(painter);
  PaintPump(painter);
  painter.restore();
}

}  // namespace ormelage
