// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/meter/test_points.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace ormelage {
namespace {

// At 100 %, beside a spinner 20 pixels high: two points of 5 pixels, side by side.
constexpr int kSpinnerHeight = 20;
constexpr QSize kSize{13, 7};

}  // namespace

TestPoints::TestPoints(QWidget& valveSpinner, int valve)
    : QAbstractButton(valveSpinner.parentWidget()), spinner_(&valveSpinner), valve_(valve) {
  setObjectName(QStringLiteral("PointsMesure%1").arg(valve));
  setCursor(Qt::PointingHandCursor);
  // The keyboard connects the meter from the valve itself (M) or from the meter's list.
  setFocusPolicy(Qt::NoFocus);
  const QString which = valve == 0 ? QStringLiteral("la vanne principale") : QStringLiteral("la vanne %1").arg(valve);
  setAccessibleName(QStringLiteral("Prises de pression de %1").arg(which));
  setToolTip(QStringLiteral("Brancher le débitmètre sur %1").arg(which));
  valveSpinner.installEventFilter(this);
  FollowSpinner();
}

void TestPoints::FollowSpinner() {
  if (spinner_ == nullptr) return;
  const QRect spinner = spinner_->geometry();
  const double scale = spinner.height() / double(kSpinnerHeight);
  const QSize size(qRound(kSize.width() * scale), qRound(kSize.height() * scale));
  // Under the spinner, on the valve's body at its left.
  setGeometry(QRect(QPoint(spinner.left() - size.width() / 2, spinner.bottom() + 1), size));
  raise();
}

bool TestPoints::eventFilter(QObject* watched, QEvent* event) {
  if (watched == spinner_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) FollowSpinner();
  return false;
}

void TestPoints::paintEvent(QPaintEvent*) {
  // The picture's own colours, whatever the desktop's palette: the picture keeps its own.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double diameter = std::min(width() / 2.0, double(height())) - 1;
  const auto point = [&](double centreX, const QColor& colour) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(centreX, height() / 2.0), diameter / 2, diameter / 2);
  };
  point(width() / 4.0, QColor(0xd0, 0x20, 0x20));
  point(3 * width() / 4.0, QColor(0x20, 0x40, 0xd0));
  if (isDown()) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace ormelage
