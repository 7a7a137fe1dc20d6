/*
 * Keeps one password-hash string from libsodium in a function-local static, which Load or LoadFrom
 * fill and Matches reads; Hash makes new hash strings without touching it. Each read of a setting
 * replaces the stored hash, so the last read decides, and Load stops at the first source that
 * yields a non-empty value. libsodium is started only when Matches or Hash needs it, so loading
 * works without it.
 */
#include "ui/dialogs/access_code.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <cstdio>
#include <stdexcept>

#include "ui/main_window/application.h"

namespace ormelage {
namespace {

// Built on first use and shared by every call in this file.
std::string& StoredHash() {
  static std::string hash;
  return hash;
}

void EnsureSodium() {
  // sodium_init returns -1 only on failure and 1 when already started, so calling it before each
  // use is harmless.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

bool Take(const QVariant& value) {
  StoredHash() = value.toString().toStdString();
  return !StoredHash().empty();
}

}  // namespace

bool AccessCode::LoadFrom(const QString& iniFile) {
  // A missing file still replaces the stored hash with an empty one and reports nothing found.
  if (!QFileInfo::exists(iniFile)) return Take({});
  return Take(QSettings(iniFile, QSettings::IniFormat).value(kSettingKey));
}

bool AccessCode::Load() {
  // The user's file, with the system's behind it.
  QSettings own(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ormelage"), QStringLiteral("ormelage"));
  // The user's value wins; otherwise the data directories are tried in order and the first with a
  // non-empty value is kept.
  if (Take(own.value(kSettingKey))) return true;
  for (const QString& directory : DataDirectories()) {
    if (LoadFrom(directory + QStringLiteral("/ormelage.ini"))) return true;
  }
  std::fputs("ormelage: no access-code setting found; the teacher's commands stay locked\n", stderr);
  return false;
}

bool AccessCode::Matches(const QString& typed) {
  const std::string& hash = StoredHash();
  if (hash.empty()) return false;
  EnsureSodium();
  const QByteArray code = typed.toUtf8();
  // The salt and the cost are read from the stored string itself, so a hash of either cost
  // verifies.
  return crypto_pwhash_str_verify(hash.c_str(), code.constData(), static_cast<unsigned long long>(code.size())) == 0;
}

std::string AccessCode::Hash(const QString& code, Cost cost) {
  EnsureSodium();
  const QByteArray bytes = code.toUtf8();
  const bool interactive = cost == Cost::Interactive;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                        interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN) != 0) {
    throw std::runtime_error("out of memory while hashing the access code");
  }
  // libsodium ends the string with a NUL, where the copy into the returned string stops.
  return hash;
}

}  // namespace ormelage
