// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

namespace ormelage {

// The exercise window's light yellow ground.
inline const QColor kExerciseBackground{255, 255, 230};

// The colours of the exercise window, whatever the desktop's: black texts on its light
// ground, white fields and light grey buttons, as the layout was drawn. The window fixes
// its ground, so it must fix the inks that go on it too, or a dark desktop theme would
// write light texts on it.
inline QPalette ExercisePalette() {
  const QColor button(240, 240, 240);
  QPalette palette(Qt::black, button, Qt::white, QColor(160, 160, 160), QColor(200, 200, 200), Qt::black, Qt::white,
                   Qt::white, kExerciseBackground);
  palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
  palette.setColor(QPalette::ToolTipText, Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::PlaceholderText, QColor(110, 110, 110));
  return palette;
}

}  // namespace ormelage
