// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace ormelage {

// The exercise was drawn with "Book Antiqua", "MS Sans Serif" and "comic sans ms". The code
// names them so; on Linux they resolve to free fonts of the same character heights (URW's
// P052, a Palatino design; Nimbus Sans; Comic Neue). Safe to call more than once.
void RegisterFontSubstitutes();

// A font of the given family and character height in pixels (96 dpi pixels).
QFont PixelFont(const QString& family, int pixelHeight, bool bold = false);

}  // namespace ormelage
