// SPDX-License-Identifier: GPL-3.0-or-later
// ParseDecimal on any text: a value or a ConversionError, nothing else, and never a NaN.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/main_window/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const long double value = ormelage::ParseDecimal(text);
    if (std::isnan(value) || std::isinf(value)) std::abort();
  } catch (const ormelage::ConversionError&) {
  }
  return 0;
}
