// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace ormelage {

// The 3-D colours the exercise window's frames and disabled texts are drawn with.
inline const QColor kButtonHighlight{255, 255, 255};
inline const QColor kButtonShadow{128, 128, 128};

}  // namespace ormelage
