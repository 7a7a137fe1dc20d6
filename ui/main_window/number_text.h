// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended/extended.h"
#include "model/errors.h"

namespace ormelage {

// The number texts of the main window, in both directions. Every text is UTF-8, uses the
// decimal comma and carries no thousands separator. What the writers produce, the readers
// read back to the value shown.

// At most `precision` significant digits (clamped to 2..18) and exactly `decimals` digits
// after the comma (0..18), rounded half away from zero on the decimal digits of the value;
// a value too large for that many digits takes the form 1,5E6.
std::string FormatFixed(Extended value, int precision, int decimals);

// At most 15 significant digits, no trailing zeros; plain digits from 1E-4 up to below
// 1E15, the form 2E-5 outside.
std::string FormatShortest(Extended value);

std::string FormatInteger(std::int32_t value);

// Spaces around, an optional sign, digits with an optional comma and fraction, an optional
// exponent ("E" or "e", optional sign, digits; it stops growing at 500). A lone comma is
// zero. Returns the correctly rounded extended value; throws ConversionError otherwise.
Extended ParseDecimal(std::string_view text);

// Leading spaces, an optional sign, then decimal digits, or hexadecimal digits after "$",
// "x", "X", "0x" or "0X". Nothing may follow. A decimal value must lie in the signed 32-bit
// range; a hexadecimal one may use all 32 bits ("$FFFFFFFF" is -1). Throws ConversionError.
std::int32_t ParseInteger(std::string_view text);

}  // namespace ormelage
