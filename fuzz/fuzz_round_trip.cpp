// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the program writes read back: FormatShortest of any finite value parses to the
// same value at 15 significant digits, and FormatFixed in fixed form always parses.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/main_window/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return 0;
  // The 80 bits of an x87 extended value, made canonical: arithmetic never yields the
  // encodings whose explicit integer bit disagrees with the exponent (x87 rejects them).
  std::uint8_t bits[10];
  std::memcpy(bits, data, 10);
  const int exponent = (bits[8] | (bits[9] << 8)) & 0x7FFF;
  if (exponent == 0x7FFF) return 0;  // infinities and NaNs
  bits[7] = exponent == 0 ? (bits[7] & 0x7F) : (bits[7] | 0x80);
  long double value = 0;
  std::memcpy(&value, bits, 10);
  const int precision = data[10] % 21 - 1;  // -1..19: clamped inside
  const int decimals = data[11] % 21 - 1;

  const std::string shortest = ormelage::FormatShortest(value);
  const long double back = ormelage::ParseDecimal(shortest);  // must not throw
  if (ormelage::FormatShortest(back) != shortest) std::abort();

  const std::string fixed = ormelage::FormatFixed(value, precision, decimals);
  if (fixed.find('E') == std::string::npos) ormelage::ParseDecimal(fixed);  // must not throw
  return 0;
}
