// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cerrno>

#include "files/checked_file.h"

namespace ormelage {

// Wraps the pair in a one-item list, so a single key goes through the same copy-and-replace steps
// as several.
QString WriteSetting(const QString& file, const QString& key, const QVariant& value, std::optional<mode_t> mode) {
  return WriteSettings(file, {{key, value}}, mode);
}

QString WriteSettings(const QString& file, const QList<std::pair<QString, QVariant>>& values,
                      std::optional<mode_t> mode) {
  // The file-system encoding of the name serves twice: to read the old content and for the final
  // replacement.
  const std::string path = QFile::encodeName(file).toStdString();
  const FileContent old = ReadRegularFile(path, kSettingsFileLimit);
  // A file that exists but cannot be read is not replaced: what it holds would be lost.
  if (old.failure != 0 && old.failure != ENOENT) return QString::fromStdString(FileFailureReason(old.failure));

  // QSettings writes the INI text, on a private copy; the copy then replaces the file.
  QTemporaryDir scratch;
  // The QTemporaryDir removes its folder and the copy on every return from here on.
  if (!scratch.isValid()) return QStringLiteral("aucun dossier temporaire n'est disponible");
  const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
  // The copy starts as the old file's bytes, so that QSettings keeps every key it does not set.
  if (const int failure = WriteFileAtomically(QFile::encodeName(copy).toStdString(), old.bytes); failure != 0) {
    return QString::fromStdString(FileFailureReason(failure));
  }
  {
    // The block ends the QSettings object before its copy is read back.
    QSettings settings(copy, QSettings::IniFormat);
    for (const auto& [key, value] : values) settings.setValue(key, value);
    // Only sync() flushes. FormatError then means the old text was not valid INI, and the file is
    // left as it was.
    settings.sync();
    if (settings.status() == QSettings::FormatError)
      return QStringLiteral("ce n'est pas un fichier de réglages valide");
    if (settings.status() != QSettings::NoError) return QStringLiteral("le dossier temporaire ne peut pas être écrit");
  }
  // The copy is read back under the same limit. A result grown past kSettingsFileLimit is refused
  // rather than written.
  const FileContent updated = ReadRegularFile(QFile::encodeName(copy).toStdString(), kSettingsFileLimit);
  if (updated.failure != 0) return QString::fromStdString(FileFailureReason(updated.failure));
  // `mode` is given only to this final write. The scratch copy keeps the default.
  const int failure = WriteFileAtomically(path, updated.bytes, mode);
  return failure == 0 ? QString() : QString::fromStdString(FileFailureReason(failure));
}

}  // namespace ormelage
