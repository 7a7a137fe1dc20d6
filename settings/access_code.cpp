// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/access_code.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSettings>
#include <cerrno>
#include <cinttypes>
#include <cstdio>

#include "files/checked_file.h"
#include "settings/application.h"
#include "settings/settings_file.h"

namespace ormelage {
namespace {

AccessCodeSetting Failure(const QString& file, const QString& what) { return {file, {}, what.arg(file)}; }

void EnsureSodium() {
  if (sodium_init() < 0) throw AccessCodeError("La bibliothèque de chiffrement n'a pas pu démarrer");
}

}  // namespace

AccessCodeLocations AccessCodeLocations::Default() {
  AccessCodeLocations locations;
  const QString name = QStringLiteral("ormelage");
  // Compiled in: the session's variables (XDG_CONFIG_DIRS) must not lead past the teacher's file.
  locations.machine = QStringLiteral(ORMELAGE_MACHINE_SETTINGS);
  locations.user = QSettings(QSettings::IniFormat, QSettings::UserScope, name, name).fileName();
  for (const QString& directory : DataDirectories(false))
    locations.installed << directory + QStringLiteral("/ormelage.ini");
  return locations;
}

bool IsValidAccessCodeHash(const std::string& hash) {
  static constexpr char kPrefix[] = "$argon2id$";
  if (hash.rfind(kPrefix, 0) != 0 || hash.find('\0') != std::string::npos) return false;
  if (hash.size() >= crypto_pwhash_STRBYTES || sodium_init() < 0) return false;
  // libsodium decodes the whole string and checks every parameter against its own limits.
  if (crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) < 0) {
    return false;
  }
  std::uintmax_t memoryKiB = 0;
  std::uintmax_t passes = 0;
  if (std::sscanf(hash.c_str(), "$argon2id$v=%*u$m=%" SCNuMAX ",t=%" SCNuMAX ",", &memoryKiB, &passes) != 2) {
    return false;
  }
  return memoryKiB <= crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 && passes <= crypto_pwhash_OPSLIMIT_SENSITIVE;
}

AccessCodeSetting ReadAccessCodeSetting(const QString& file) {
  // Looked at before QSettings opens it: a FIFO there would hold the window for good, and
  // QSettings would not say why a file cannot be read.
  const FileContent content = ReadRegularFile(QFile::encodeName(file).toStdString(), kSettingsFileLimit);
  if (content.failure != 0) {
    return Failure(file, QStringLiteral("Le réglage du code d'accès est illisible : %1 (") +
                             QString::fromStdString(FileFailureReason(content.failure)) + ").");
  }
  QSettings settings(file, QSettings::IniFormat);
  const QVariant value = settings.value(kAccessCodeSettingKey);
  if (settings.status() == QSettings::FormatError) {
    return Failure(file, QStringLiteral("Le réglage du code d'accès n'est pas un fichier de réglages valide : %1."));
  }
  if (settings.status() != QSettings::NoError) {
    return Failure(file, QStringLiteral("Le réglage du code d'accès est illisible : %1."));
  }
  if (!value.isValid() || value.toString().isEmpty()) {
    AccessCodeSetting none = Failure(file, QStringLiteral("Le réglage du code d'accès ne contient aucun code : %1."));
    none.withoutCode = true;
    return none;
  }
  // A value with commas that is not quoted reads as a list: not what the command writes.
  if (value.typeId() != QMetaType::QString) {
    return Failure(file, QStringLiteral("Le code d'accès enregistré est endommagé : %1."));
  }
  std::string hash = value.toString().toStdString();
  if (!IsValidAccessCodeHash(hash)) {
    return Failure(file, QStringLiteral("Le code d'accès enregistré est endommagé : %1."));
  }
  return {file, std::move(hash), {}};
}

AccessCodeSetting LoadAccessCodeSetting(const AccessCodeLocations& locations) {
  // A path that exists in any form (a file, a dangling link, a folder) is a setting that
  // decides: what cannot be read keeps the lock shut rather than falling through.
  // A path that cannot even be looked at (a folder on the way is closed) may hide a setting:
  // it decides too.
  const auto present = [](const QString& file) {
    struct stat status {};
    if (file.isEmpty()) return false;
    return ::lstat(QFile::encodeName(file).constData(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR);
  };
  if (present(locations.machine)) return ReadAccessCodeSetting(locations.machine);
  if (present(locations.user)) {
    AccessCodeSetting user = ReadAccessCodeSetting(locations.user);
    if (!user.withoutCode) return user;
  }
  for (const QString& file : locations.installed) {
    if (present(file)) return ReadAccessCodeSetting(file);
  }
  return {};
}

bool AccessCodeMatches(const std::string& hash, const QString& typed) {
  EnsureSodium();
  const QByteArray code = typed.toUtf8();
  return crypto_pwhash_str_verify(hash.c_str(), code.constData(), static_cast<unsigned long long>(code.size())) == 0;
}

std::string HashAccessCode(const QString& code, HashCost cost) {
  EnsureSodium();
  const QByteArray bytes = code.toUtf8();
  const bool interactive = cost == HashCost::Interactive;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                        interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN) != 0) {
    throw AccessCodeError("Mémoire insuffisante pour chiffrer le code d'accès");
  }
  return hash;
}

std::string AccessCodeLock::HashInForce() const {
  const AccessCodeSetting setting = LoadAccessCodeSetting(locations_);
  if (!setting.error.isEmpty()) throw AccessCodeError(setting.error.toStdString());
  if (setting.hash.empty()) {
    throw AccessCodeError(
        "Aucun réglage du code d'accès n'est installé : les commandes de l'enseignant restent verrouillées.");
  }
  return setting.hash;
}

}  // namespace ormelage
