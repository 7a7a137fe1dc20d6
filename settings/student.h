// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace ormelage {

// Who a student says they are: the name and class their reports and work carry.
struct Student {
  QString name;
  QString group;  // the class ("1re MFER")
  bool operator==(const Student&) const = default;
};

}  // namespace ormelage
