// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/window_icon.h"

#include <QPainter>
#include <QPixmap>

namespace ormelage {
namespace {

// One ruler along the x axis of the painter, centred on the origin, `length` long.
void PaintRuler(QPainter& p, qreal length, qreal width) {
  // The ruler spans -length/2 to length/2 on x, so the caller's translation and rotation place its
  // centre.
  const QRectF body(-length / 2, -width / 2, length, width);
  p.setPen(QPen(QColor(120, 90, 0), width / 12));
  p.setBrush(QColor(250, 210, 30));
  p.drawRect(body);
  p.setPen(QPen(Qt::black, width / 14));
  const int marks = 12;
  // Eleven inner ticks divide the ruler into twelve equal parts; the outline draws the two ends.
  for (int i = 1; i < marks; ++i) {
    const qreal x = body.left() + body.width() * i / marks;
    // Even ticks reach 45% of the width and odd ones 25%, so every second tick is long; all hang
    // from the top edge.
    const qreal depth = (i % 2 == 0 ? 0.45 : 0.25) * width;
    p.drawLine(QPointF(x, body.top()), QPointF(x, body.top() + depth));
  }
}

}  // namespace

void PaintWindowIcon(QPainter& p, int size) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 150, 150));
  p.drawRoundedRect(QRectF(0, 0, size, size), size / 10.0, size / 10.0);
  // With the origin at the centre, both rulers rotate about the middle of the icon.
  p.translate(size / 2.0, size / 2.0);
  for (const qreal angle : {45.0, -45.0}) {
    p.save();
    p.rotate(angle);
    PaintRuler(p, size * 1.15, size * 0.24);
    p.restore();
  }
  p.restore();
}

QIcon MakeWindowIcon() {
  QIcon icon;
  // Each listed size is drawn afresh rather than scaled, and QIcon picks the closest pixmap for
  // each request.
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    // A transparent ground leaves the rounded corners showing what lies behind.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintWindowIcon(painter, size);
    // The painter is ended before the pixmap is copied into the icon.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace ormelage
