// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "extended/extended.h"

namespace ormelage {

inline constexpr int kExtendedDigits = 18;

// A value as 0.d1 d2 ... x 10^exponent with d1 not zero; an empty digit string is zero
// (exponent 0, no sign).
struct DecimalExpansion {
  bool negative = false;
  int exponent = 0;
  std::string digits;
};

// Raises the last digit by one, carrying through nines; a carry out of the first digit
// leaves 1 followed by zeros (the same number of digits, at least one) and raises the exponent.
void RoundUpLastDigit(DecimalExpansion& d);

// The exact decimal expansion of a finite value rounded to 18 significant digits, half to
// even at the 18th digit. Uses 128-bit integer arithmetic where the value allows it (every
// value the program shows) and the slow exact conversion below elsewhere.
DecimalExpansion ExpandDecimal(Extended value);

// The same by the slow exact route alone, the reference for the fast path: the C library's
// printf where long double is the extended format, whole numbers of any size elsewhere.
DecimalExpansion ExpandDecimalSlowly(Extended value);

}  // namespace ormelage
