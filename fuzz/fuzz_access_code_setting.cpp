// SPDX-License-Identifier: GPL-3.0-or-later
// The access-code setting read from any file content: it never crashes, and it fails shut:
// either it gives a hash that libsodium accepts within the cost limits, or a French error
// that names the file, never both and never a hash that was not checked.
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/access_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString folder = [] {
    QString path = QDir::tempPath() + QStringLiteral("/ormelage-fuzz-%1").arg(::getpid());
    QDir().mkpath(path);
    return path;
  }();
  static unsigned long long count = 0;
  // A new name each time: QSettings keeps what it read of a file by name.
  const QString file = folder + QStringLiteral("/%1.ini").arg(++count);
  {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) std::abort();
    out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const ormelage::AccessCodeSetting setting = ormelage::ReadAccessCodeSetting(file);
  QFile::remove(file);
  if (setting.file != file) std::abort();
  if (setting.error.isEmpty() == setting.hash.empty()) std::abort();
  if (!setting.error.isEmpty() && !setting.error.contains(file)) std::abort();
  if (!setting.hash.empty() && !ormelage::IsValidAccessCodeHash(setting.hash)) std::abort();

  // The same bytes taken as the stored hash string itself.
  ormelage::IsValidAccessCodeHash(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
