// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>
#include <cstdio>
#include <string>

Q_DECLARE_METATYPE(long double)

namespace ormelage::testing {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// Full-precision text of an extended value, for failure messages.
inline QString Exact(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
  return QString::fromLatin1(buffer);
}

// A value written to three significant digits, as the reference figures are given.
inline QString ThreeDigits(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3Lg", value);
  return QString::fromLatin1(buffer);
}

}  // namespace ormelage::testing
