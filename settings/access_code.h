// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "model/errors.h"

namespace ormelage {

// The teacher's access code is a setting, kept only as a salted argon2id hash: the code
// itself is never stored, logged or shown. The hash is the key "AccessCode/Hash" of an INI
// file; which file decides is fixed by AccessCodeLocations.
inline constexpr const char* kAccessCodeSettingKey = "AccessCode/Hash";

// The files that may hold the setting, in order of authority. When the machine's file
// exists, it alone decides; otherwise the user's does if it holds a code (it may hold only
// the display settings); otherwise the first installed file that exists. A student can write their own file but not the
// machine's, so a teacher who sets the code for the machine cannot be overridden.
struct AccessCodeLocations {
  QString machine;        // /etc/xdg/ormelage/ormelage.ini, fixed at build time
  QString user;           // ~/.config/ormelage/ormelage.ini (or under XDG_CONFIG_HOME)
  QStringList installed;  // ormelage.ini in each data folder, in DataDirectories() order

  // Where the program and ormelage-access-code look.
  static AccessCodeLocations Default();
};

// What one reading of the setting found. Either `hash` is a valid argon2id hash, or `error`
// says in French which file is wrong and why; with neither, no file exists at all.
struct AccessCodeSetting {
  QString file;  // the file that decides; empty when none exists
  std::string hash;
  QString error;
  bool withoutCode = false;  // a readable settings file that holds no code (only other settings)
};

// A setting that cannot be used: the lock stays shut and the user is told why.
class AccessCodeError : public Error {
 public:
  using Error::Error;
};

// Reads the setting from one file. A file that cannot be read, is not an INI file, lacks the
// key or holds anything but a valid argon2id hash gives an error naming the file.
AccessCodeSetting ReadAccessCodeSetting(const QString& file);

// Reads the setting from the file that decides (see AccessCodeLocations).
AccessCodeSetting LoadAccessCodeSetting(const AccessCodeLocations& locations);

// True when `hash` is an argon2id hash string that libsodium accepts, with a cost no higher
// than libsodium's "sensitive" limits: a costlier one would freeze the window at every check.
bool IsValidAccessCodeHash(const std::string& hash);

// True exactly when `typed` is the code whose hash is `hash`: same characters, case and
// length. `hash` must be valid.
bool AccessCodeMatches(const std::string& hash, const QString& typed);

// The hash to store for a new code. The interactive cost is what the program ships with;
// the minimum cost keeps tests fast and must not be used otherwise. Throws AccessCodeError
// when libsodium cannot hash (out of memory).
enum class HashCost { Interactive, Minimum };
std::string HashAccessCode(const QString& code, HashCost cost = HashCost::Interactive);

// The lock of the teacher's commands: reads the setting anew at each use, so that a teacher
// who repairs it need not restart the program.
class AccessCodeLock {
 public:
  explicit AccessCodeLock(AccessCodeLocations locations) : locations_(std::move(locations)) {}

  // The hash in force; throws AccessCodeError when no usable setting decides.
  std::string HashInForce() const;
  const AccessCodeLocations& locations() const { return locations_; }

 private:
  AccessCodeLocations locations_;
};

}  // namespace ormelage
