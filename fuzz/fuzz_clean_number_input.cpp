// SPDX-License-Identifier: GPL-3.0-or-later
// The cleaning of a typed number: only digits, commas, minus signs and backspaces remain,
// nothing is added, cleaning twice changes nothing, and the result reads or is rejected.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/main_window/number_input.h"
#include "ui/main_window/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const std::string cleaned = ormelage::CleanNumberInput(typed);
  if (cleaned.size() > typed.size()) std::abort();
  for (const char c : cleaned) {
    if (!((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '\b')) std::abort();
  }
  if (ormelage::CleanNumberInput(cleaned) != cleaned) std::abort();
  try {
    ormelage::ParseDecimal(cleaned);
  } catch (const ormelage::ConversionError&) {
  }
  return 0;
}
