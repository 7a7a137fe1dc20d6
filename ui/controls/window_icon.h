// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QPainter;

namespace ormelage {

// Two yellow graduated rulers crossing on a grey ground, drawn at every size the desktop
// asks for.
QIcon MakeWindowIcon();
void PaintWindowIcon(QPainter& painter, int size);

}  // namespace ormelage
