// SPDX-License-Identifier: GPL-3.0-or-later
// ParseInteger on any text: a value or a ConversionError; what FormatInteger writes of the
// value reads back to it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/main_window/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::int32_t value = ormelage::ParseInteger(text);
    if (ormelage::ParseInteger(ormelage::FormatInteger(value)) != value) std::abort();
  } catch (const ormelage::ConversionError&) {
  }
  return 0;
}
