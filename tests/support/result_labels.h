// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "ui/main_window/label_names.h"

namespace ormelage::testing {

// The nineteen result labels of the main window, in the order the display writes them.
inline const QStringList kResultLabels = [] {
  QStringList names;
  for (const std::string_view name : labels::kResults)
    names << QString::fromLatin1(name.data(), qsizetype(name.size()));
  return names;
}();

}  // namespace ormelage::testing
