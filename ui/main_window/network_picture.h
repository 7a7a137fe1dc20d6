// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPainter;

namespace ormelage {

// The picture of the heating network behind the results: the pump, the main pipe with its
// balancing valve, and five risers, each with its valve and a panel radiator. It is vector
// drawing, sharp at any screen density; nothing is drawn where the picture is empty, so the
// window's colour forms its ground. It takes clicks and does nothing with them.
class NetworkPicture : public QWidget {
 public:
  // Where the picture lies in the window's client area.
  static constexpr QRect kPlace{10, 75, 528, 186};

  explicit NetworkPicture(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Draws the picture in window coordinates (the caller translates to the widget).
void PaintNetworkPicture(QPainter& painter);

// Centres of the five risers, circuit 1 to 5, in window coordinates.
inline constexpr int kRiserX[5] = {140, 222, 304, 388, 470};

}  // namespace ormelage
