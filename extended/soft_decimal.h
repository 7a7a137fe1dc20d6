// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "extended/soft_extended.h"

namespace ormelage {

// The two exact conversions between decimal numbers and the extended format, computed on
// whole numbers so that every processor gives the C library's x86 answers.

// digits × 10^exponent correctly rounded (to nearest, ties to even), where `digits` are decimal
// digits, the first not zero. Too large a value gives an infinity and an overflow; too small
// a one a subnormal value or zero, silently.
SoftExtended SoftFromDecimal(std::string_view digits, long exponent);

// A finite nonzero magnitude as 0.d1 d2 ... dn × 10^exponent, rounded to n = `count`
// significant digits, ties to even, from its exact decimal expansion.
struct SoftDecimal {
  int exponent;
  std::string digits;
};
SoftDecimal SoftToDecimal(SoftExtended magnitude, int count);

}  // namespace ormelage
