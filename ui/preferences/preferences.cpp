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

// Whether a settings file may be handed to QSettings: looked at first, as QSettings would
// wait on a FIFO and read a file of any size.
bool Readable(const QString& file) {
  return !file.isEmpty() && ReadRegularFile(QFile::encodeName(file).toStdString(), kSettingsFileLimit).failure == 0;
}

// The zoom a settings file holds, or 0.
int ZoomIn(const QString& file) {
  if (!Readable(file)) return 0;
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

Student Preferences::LastStudent() const {
  if (!Readable(file_)) return {};
  const QSettings settings(file_, QSettings::IniFormat);
  return {settings.value(QString::fromLatin1(kStudentNameKey)).toString(),
          settings.value(QString::fromLatin1(kStudentGroupKey)).toString()};
}

QString Preferences::SetLastStudent(const Student& student) const {
  QDir().mkpath(QFileInfo(file_).absolutePath());
  return WriteSettings(file_, {{QString::fromLatin1(kStudentNameKey), student.name},
                               {QString::fromLatin1(kStudentGroupKey), student.group}});
}

}  // namespace ormelage
