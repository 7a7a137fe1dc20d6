// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QPointer>

namespace ormelage {

// A balancing valve's two test points on the network picture, where the meter is connected:
// a red one (upstream) and a blue one (downstream). They sit just below the valve's spinner
// and follow its place and size, so they keep to the picture at every zoom.
class TestPoints : public QAbstractButton {
  Q_OBJECT

 public:
  TestPoints(QWidget& valveSpinner, int valve);
  int valve() const { return valve_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowSpinner();

  QPointer<QWidget> spinner_;
  int valve_;
};

}  // namespace ormelage
