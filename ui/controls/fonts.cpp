// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/fonts.h"

#include <QStringList>

namespace ormelage {

// Gives each of three family names two substitutes, a free font and then a DejaVu font, which
// QFont tries in that order.
void RegisterFontSubstitutes() {
  const auto substitute = [](const char* family, const char* free, const char* fallback) {
    QStringList substitutes;
    substitutes << QString::fromLatin1(free) << QString::fromLatin1(fallback);
    QFont::insertSubstitutions(QString::fromLatin1(family), substitutes);
  };
  substitute("Book Antiqua", "P052", "DejaVu Serif");
  substitute("MS Sans Serif", "Nimbus Sans", "DejaVu Sans");
  substitute("comic sans ms", "Comic Neue", "DejaVu Sans");
}

QFont PixelFont(const QString& family, int pixelHeight, bool bold) {
  QFont font(family);
  // Sized in pixels rather than points, so the text keeps the pixel height the layout was drawn
  // with.
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

}  // namespace ormelage
