#pragma once

#include <QString>
#include <string>

namespace ormelage {

// The teacher's access code is a setting, kept only as a salted argon2id hash: the code
// itself is never stored, logged or shown. The setting "AccessCode/Hash" is read at start-up
// from the user's settings (~/.config/ormelage/ormelage.ini), else the system's
// (/etc/xdg/ormelage/ormelage.ini), else the file installed with the program.
class AccessCode {
 public:
  // Reads the setting as start-up does. Without one the lock stays shut, and that is said
  // once on standard error. Returns whether a hash was found.
  static bool Load();
  // Reads the setting from one file (tests, and the installed defaults).
  static bool LoadFrom(const QString& iniFile);

  // True exactly when `typed` is the access code: same characters, case and length.
  static bool Matches(const QString& typed);

  // The hash to store for a new code. The interactive cost is what the program ships with;
  // the minimum cost keeps tests fast and must not be used otherwise.
  enum class Cost { Interactive, Minimum };
  static std::string Hash(const QString& code, Cost cost = Cost::Interactive);

  static constexpr const char* kSettingKey = "AccessCode/Hash";
};

}  // namespace ormelage
