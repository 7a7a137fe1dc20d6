// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/preferences/preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "files/checked_file.h"
#include "settings/settings_file.h"

namespace ormelage {
namespace {

// The zoom a settings file holds, or 0. Looked at first: QSettings would wait on a FIFO.
int ZoomIn(const QString& file) {
  if (file.isEmpty()) return 0;
  if (ReadRegularFile(QFile::encodeName(file).toStdString(), kSettingsFileLimit).failure != 0) return 0;
  return QSettings(file, QSettings::IniFormat).value(QString::fromLatin1(Preferences::kZoomKey), 0).toInt();
}

}  // namespace

Preferences Preferences::Default() {
  const QString name = QStringLiteral("ormelage");
  return Preferences(
      QSettings(QSettings::IniFormat, QSettings::UserScope, name, QStringLiteral("preferences")).fileName(),
      QSettings(QSettings::IniFormat, QSettings::UserScope, name, name).fileName());
}

int Preferences::Zoom() const {
  const int zoom = ZoomIn(file_);
  return zoom != 0 ? zoom : ZoomIn(earlier_);
}

QString Preferences::SetZoom(int percent) const {
  QDir().mkpath(QFileInfo(file_).absolutePath());
  return WriteSetting(file_, QString::fromLatin1(kZoomKey), percent);
}

}  // namespace ormelage
