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

// A value of a settings file, or `otherwise`. The file is looked at first: QSettings would
// wait on a FIFO, and read a file of any size.
QVariant ValueIn(const QString& file, const char* key, const QVariant& otherwise) {
  if (file.isEmpty()) return otherwise;
  if (ReadRegularFile(QFile::encodeName(file).toStdString(), kSettingsFileLimit).failure != 0) return otherwise;
  return QSettings(file, QSettings::IniFormat).value(QString::fromLatin1(key), otherwise);
}

int ZoomIn(const QString& file) { return ValueIn(file, Preferences::kZoomKey, 0).toInt(); }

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
  return {ValueIn(file_, kStudentNameKey, QString()).toString(),
          ValueIn(file_, kStudentGroupKey, QString()).toString()};
}

QString Preferences::SetLastStudent(const Student& student) const {
  QDir().mkpath(QFileInfo(file_).absolutePath());
  return WriteSettings(file_, {{QString::fromLatin1(kStudentNameKey), student.name},
                               {QString::fromLatin1(kStudentGroupKey), student.group}});
}

}  // namespace ormelage
