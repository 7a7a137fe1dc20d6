// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon as PNG files of the usual sizes, from the same drawing as the
// window icon:  make_icons <folder>  writes <folder>/<size>x<size>/apps/<name>.png.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "ui/controls/window_icon.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc != 3) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    ormelage::PaintWindowIcon(painter, size);
    painter.end();
    const QString directory = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    QDir().mkpath(directory);
    if (!image.save(directory + "/" + name + ".png")) return 1;
  }
  return 0;
}
